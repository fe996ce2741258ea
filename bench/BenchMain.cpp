// The benchmark program's entry. Run plainly it runs the benchmarks; run as
// `client_bench --bench-child servers ...` it is the local servers' child
// process some benchmarks start (ChildProcess.h), and as `--bench-child
// holders ...` the load some of the servers' benchmarks put on them
// (LoadHolders.h). The start-up benchmark's
// children are a program of their own (startup/).
#include <benchmark/benchmark.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "HeavyServers.h"
#include "LoadHolders.h"

int main(int argc, char** argv) {
  // A child that ended must not take the parent with it on the next write.
  ::signal(SIGPIPE, SIG_IGN);
  if (argc >= 3 && std::strcmp(argv[1], bench::kChildFlag) == 0) {
    const std::string_view mode = argv[2];
    const std::vector<std::string_view> arguments(argv + 3, argv + argc);
    if (mode == "servers") return bench::RunServerChild(arguments);
    if (mode == "holders") return bench::RunHoldersChild(arguments);
    std::fprintf(stderr, "client_bench: unknown child mode %s\n", argv[2]);
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
