/*
 * Hands web addresses to the desktop's opener as a separate process. Open checks the scheme,
 * copies the installed launcher under a lock and calls it, or SpawnDetached if none is set.
 * SpawnDetached starts the program and leaves a detached thread to collect its exit. Success
 * therefore means that the program started, not that a page was shown.
 */
#include "platform/WebOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/PlatformLog.h"

// POSIX leaves it to the program to declare this; it passes our environment on to the opener.
extern char** environ;

namespace platform {
namespace {

std::mutex& LauncherMutex() {
  static std::mutex mutex;
  return mutex;
}

// Empty until SetLauncher is called; read and written under LauncherMutex.
WebOpener::Launcher& InstalledLauncher() {
  static WebOpener::Launcher launcher;
  return launcher;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool WebOpener::IsWebAddress(std::string_view address) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
  }
  return false;
}

Status WebOpener::Open(std::string_view address) {
  // The address itself stays out of the log: a store link may carry a
  // player's referral or session parameters.
  if (!IsWebAddress(address)) {
    LogWarning("web opener: refused an address that is not http:// or https://");
    return Status::Fail("not a web address");
  }
  Launcher launcher;
  {
    // The lock covers only the copy, so a launcher may take its time, or call SetLauncher itself,
    // without a deadlock.
    std::lock_guard lock(LauncherMutex());
    launcher = InstalledLauncher();
  }
  const std::vector<std::string> argv{kOpenerProgram, std::string(address)};
  Status started = launcher ? launcher(argv) : SpawnDetached(argv);
  if (!started) LogWarning("web opener: " + started.Error());
  return started;
}

void WebOpener::SetLauncher(Launcher launcher) {
  std::lock_guard lock(LauncherMutex());
  InstalledLauncher() = std::move(launcher);
}

Status WebOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return Status::Fail("no program to start");
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  // posix_spawnp wants char* but does not write to the strings. The pointers refer into argv,
  // which outlives the call.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t pid = 0;
  // Returns the error number itself instead of setting errno.
  const int error = ::posix_spawnp(&pid, arguments.front(), nullptr, nullptr, arguments.data(), environ);
  if (error != 0) return Status::Fail("cannot start " + argv.front() + ": " + std::strerror(error));
  // Reaped when it ends, so no finished opener lingers as a zombie.
  std::thread([pid] {
    // The exit status is discarded; a wait interrupted by a signal is simply repeated.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Status::Ok();
}

}  // namespace platform
