// The start-up benchmark's child program: the client's own libraries and the
// benchmark's scripted road, nothing of the benchmark framework nor of the
// local servers, so the process measured loads what the client loads.
//   client_startup_child --bench-child startup <config> <data folder> first|returning
//   client_startup_child --bench-child empty
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "../ChildProcess.h"
#include "StartUpChild.h"

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  if (argc >= 3 && std::strcmp(argv[1], bench::kChildFlag) == 0) {
    const std::string_view mode = argv[2];
    const std::vector<std::string_view> arguments(argv + 3, argv + argc);
    if (mode == "startup") return bench::RunStartUpChild(arguments);
    if (mode == "empty") return bench::RunEmptyChild();
  }
  std::fprintf(stderr, "client_startup_child: expects %s startup|empty ...\n", bench::kChildFlag);
  return 2;
}
