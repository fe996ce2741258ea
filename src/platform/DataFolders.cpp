#include "platform/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/FileUtil.h"

namespace platform {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return home;
  }
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  // No home at all (a bare container): stay usable rather than write into "/".
  return std::filesystem::temp_directory_path();
}

// Keeps "a/b/" and "a/b" the same folder, so joining names never doubles a separator.
std::filesystem::path Normalised(std::filesystem::path folder) {
  folder = folder.lexically_normal();
  if (folder.has_relative_path() && !folder.has_filename()) {
    folder = folder.parent_path();
  }
  return folder;
}

}  // namespace

DataFolders::DataFolders(std::filesystem::path writable, std::filesystem::path readOnly)
    : writable_(Normalised(std::move(writable))), readOnly_(Normalised(std::move(readOnly))) {}

std::filesystem::path DataFolders::DefaultWritable(std::string_view appName) {
  // The XDG rules say a relative value is invalid and must be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base = (dataHome != nullptr && dataHome[0] == '/')
                                   ? std::filesystem::path(dataHome)
                                   : HomeFolder() / ".local" / "share";
  return Normalised(base / appName);
}

std::filesystem::path DataFolders::ExecutableFolder() {
  std::error_code error;
  auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return std::filesystem::current_path(error);
  }
  return executable.parent_path();
}

void DataFolders::SetWritable(std::filesystem::path folder) { writable_ = Normalised(std::move(folder)); }

void DataFolders::SetReadOnly(std::filesystem::path folder) { readOnly_ = Normalised(std::move(folder)); }

Status DataFolders::EnsureWritable() const {
  if (Status made = EnsureFolder(writable_); !made) {
    return made;
  }
  return EnsureFolder(WritableRaw());
}

}  // namespace platform
