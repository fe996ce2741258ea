#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// This program, as the system names it.
inline constexpr const char* kSelf = "/proc/self/exe";

// A program started as a child, in one of its child modes (this benchmark
// program itself, BenchMain.cpp, unless another is named), with a pipe each
// way: the child reads its stdin and
// writes lines to its stdout; its stderr goes to a log file. The child ends
// with the parent (SIGTERM when the parent dies) and with this object. Main
// thread only.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log,
               const std::filesystem::path& program = kSelf);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line the child writes, without its end; throws when the child
  // ends first or says nothing for `seconds`.
  [[nodiscard]] std::string ReadLine(double seconds);
  void WriteLine(const std::string& line);
  // Waits for the child to end: its exit status (or 128 + signal) and what
  // it used.
  int Wait(rusage& usage);

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffered_;
};

// The program the measured clients run in (child/), beside this one.
[[nodiscard]] std::filesystem::path ClientChildProgram();

// The arguments that start a child mode: the mode's name, then its own.
inline constexpr const char* kChildFlag = "--bench-child";

}  // namespace bench
