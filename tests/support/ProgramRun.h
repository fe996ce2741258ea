/*
 * Spawns a child process with its stdout and stderr tied to two pipes, and collects both streams
 * in the parent until each reaches end of file or the time runs out. The environment and argument
 * arrays are built first, since the spawn call takes null-terminated pointer arrays. After the
 * read loop the child is reaped, and its status becomes the exit code.
 */
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// What a program run printed and how it ended.
struct ProgramResult {
  int exitCode = -1;  // -1 when it was killed or did not start
  std::string out;
  std::string err;
  bool timedOut = false;
};

// Runs one of the build's programs with arguments and extra environment
// ("NAME=value", or "NAME=" alone to remove NAME), waits at most `limit`
// (then kills it), and returns what it printed. For the tests of the
// programs' command lines; main thread.
inline ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment = {},
                                std::chrono::seconds limit = std::chrono::seconds(30)) {
  ProgramResult result;
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string line(*entry);
    bool replaced = false;
    for (const std::string& change : environment) {
      // The comparison includes the '=', so "PATH=/x" replaces "PATH=/bin" but leaves "PATHEXT=1"
      // alone.
      if (line.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0) replaced = true;
    }
    if (!replaced) env.push_back(line);
  }
  for (const std::string& change : environment) {
    if (change.back() != '=') env.push_back(change);
  }
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers borrow from env, so env must not change until the spawn call returns.
  for (std::string& line : env) envp.push_back(line.data());
  envp.push_back(nullptr);

  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or the reads below would not see end of file when the
  // child exits.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    // posix_spawn returns the error number itself, so errno is not consulted.
    result.err = std::strerror(spawned);
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Both pipes are polled together, so a child that fills one while the other is silent does not
  // block.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe may report POLLHUP without POLLIN; the read then returns 0 and ends that
      // stream.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else {
        close(fds[i].fd);
        // poll ignores negative descriptors, and the cleanup after the loop skips them.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace testsupport
