// The client benchmarks' child program: the client's own libraries and the
// benchmarks' scripted road, nothing of the benchmark framework nor of the
// local servers, so the process measured holds what the client holds.
//   client_child --bench-child startup <config> <data folder> first|returning
//   client_child --bench-child empty
//   client_child --bench-child every-window <config> <empty data folder>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "../ChildProcess.h"
#include "EveryWindowChild.h"
#include "StartUpChild.h"

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  if (argc >= 3 && std::strcmp(argv[1], bench::kChildFlag) == 0) {
    const std::string_view mode = argv[2];
    const std::vector<std::string_view> arguments(argv + 3, argv + argc);
    if (mode == "startup") return bench::RunStartUpChild(arguments);
    if (mode == "empty") return bench::RunEmptyChild();
    if (mode == "every-window") return bench::RunEveryWindowChild(arguments);
  }
  std::fprintf(stderr, "client_child: expects %s startup|empty|every-window ...\n", bench::kChildFlag);
  return 2;
}
