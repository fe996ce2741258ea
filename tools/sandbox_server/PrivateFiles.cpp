/*
 * Gives data paths owner-only access in two steps: create what is missing with a narrow mode, then
 * narrow what was already there, since a creation mode does nothing to an existing path. The first
 * failure is returned at once with the system's reason.
 */
#include "PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/FileUtil.h"

namespace sandbox {
namespace {

using platform::Status;

constexpr mode_t kFolderMode = S_IRWXU;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;

// Reads errno, so it must be called straight after the failed system call.
Status Failed(const std::filesystem::path& path, const char* what) {
  return Status::Fail(path.string() + ": " + what + ": " + std::strerror(errno));
}

// Narrows the mode to the owner's bits of the one given; a path that is not
// there is left so.
Status Narrow(const std::filesystem::path& path, mode_t most) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? Status::Ok() : Failed(path, "cannot be read");
  // Only bits beyond most count. With most 0600, a 0644 file has 0044 too many and becomes 0600,
  // while a 0400 file stays as it is: access is never widened.
  if ((info.st_mode & 0777 & ~most) == 0) return Status::Ok();
  if (::chmod(path.c_str(), info.st_mode & most) != 0) return Failed(path, "cannot be made private");
  return Status::Ok();
}

}  // namespace

Status MakeFolderPrivate(const std::filesystem::path& folder) {
  if (folder.empty()) return Status::Ok();
  if (Status made = platform::EnsureFolder(folder, kFolderMode); !made) return made;
  return Narrow(folder, kFolderMode);
}

Status MakeFilePrivate(const std::filesystem::path& file) {
  if (Status made = platform::EnsureParentFolder(file, kFolderMode); !made) return made;
  // Without O_TRUNC an existing file keeps its contents; opening it merely makes sure that it
  // exists.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kFileMode);
  if (fd < 0) return Failed(file, "cannot be made");
  ::close(fd);
  if (Status narrowed = Narrow(file, kFileMode); !narrowed) return narrowed;
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    if (Status narrowed = Narrow(file.string() + companion, kFileMode); !narrowed) return narrowed;
  }
  return Status::Ok();
}

}  // namespace sandbox
