#include "platform/SystemInfo.h"

#include <sched.h>
#include <unistd.h>

#include <thread>

namespace platform {

int ProcessorCount() {
  // The affinity mask is what a container or taskset leaves us, which may be fewer
  // than the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int>(hardware) : 1;
}

}  // namespace platform
