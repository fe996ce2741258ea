/*
 * Starts a program with one pipe to its stdin and one from its stdout, and trades whole lines with
 * it. The constructor forks and executes, then ReadLine and WriteLine carry the exchange under the
 * parent's control. The child is reaped once: by Wait, which clears pid_, or else by the
 * destructor.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace bench {
ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                           const std::filesystem::path& program) {
  int in[2];
  int out[2];
  // The close-on-exec flag drops these descriptors at the exec, while the dup2 copies on 0 and 1
  // stay open. A child that kept the write end of its own stdin would never see end of file there.
  if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the child");
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    throw std::runtime_error("no pipe for the child");
  }
  const std::string name = program == kSelf ? "client_bench" : program.filename().string();
  std::vector<std::string> argv = {name, kChildFlag};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The pointers lead into argv's strings, so argv must not change from here on. All of this is
  // built before the fork because allocating after it is not safe.
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const std::string logPath = log.string();
  const std::string programPath = program.string();
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start a child");
  if (pid_ == 0) {
    // Only calls that are safe after fork until the exec.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before the prctl call would send no death signal; the changed parent id
    // reveals that case.
    if (::getppid() != parent) ::_exit(1);
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    const int err = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) ::dup2(err, 2);
    ::execv(programPath.c_str(), pointers.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
}

ChildProcess::~ChildProcess() {
  if (toChild_ >= 0) ::close(toChild_);
  if (fromChild_ >= 0) ::close(fromChild_);
  // After Wait there is no process left to signal, and its id may already belong to another.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

std::filesystem::path ClientChildProgram() {
  return std::filesystem::read_symlink(kSelf).parent_path() / "client_child";
}

std::string ChildProcess::ReadLine(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      // Bytes after the newline stay for the next call: "a\nb\n" returns "a" and keeps "b\n".
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The cast drops fractions, so less than one millisecond left counts as time out.
    if (left.count() <= 0) throw std::runtime_error("the child said nothing in time");
    pollfd wait{fromChild_, POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char chunk[4096];
    const ssize_t got = ::read(fromChild_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("the child ended: " + buffered_);
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

void ChildProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t put = ::write(toChild_, text.data() + written, text.size() - written);
    if (put < 0 && errno == EINTR) continue;
    // A closed pipe arrives here as an error only because main ignores SIGPIPE.
    if (put <= 0) throw std::runtime_error("the child no longer listens");
    written += static_cast<std::size_t>(put);
  }
}

int ChildProcess::Wait(rusage& usage) {
  int status = 0;
  const pid_t ended = ::wait4(pid_, &status, 0, &usage);
  // Cleared before the throw below, so the destructor skips a child already waited for.
  pid_ = -1;
  if (ended < 0) throw std::runtime_error("the child was lost");
  // A child ended by SIGTERM (15) gives 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace bench
