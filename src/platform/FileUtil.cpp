#include "platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {

std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor when the scope ends, whatever path leaves it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

Status EnsureFolder(const std::filesystem::path& folder, mode_t mode) {
  if (folder.empty()) {
    return Status::Fail("no folder given");
  }
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    return Status::Ok();
  }
  std::filesystem::path partial;
  for (const auto& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) {
      return Status::Fail(ErrnoText("cannot create folder", partial));
    }
  }
  if (!std::filesystem::is_directory(folder, error)) {
    return Status::Fail("not a folder: " + folder.string());
  }
  return Status::Ok();
}

Status EnsureParentFolder(const std::filesystem::path& file, mode_t mode) {
  const auto parent = file.parent_path();
  return parent.empty() ? Status::Ok() : EnsureFolder(parent, mode);
}

namespace {

// The bytes of an open file: sized by its length, so a whole file is one
// read into its buffer; a file that grows meanwhile is read to its end.
Result<std::vector<std::uint8_t>> ReadOpenFile(int fd, const struct stat& info, const std::filesystem::path& path) {
  using R = Result<std::vector<std::uint8_t>>;
  std::vector<std::uint8_t> bytes(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 64 * 1024);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (count < 0) {
      if (errno == EINTR) continue;
      return R::Fail(ErrnoText("cannot read", path));
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return R::Ok(std::move(bytes));
}

}  // namespace

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  using R = Result<std::vector<std::uint8_t>>;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    return R::Fail(ErrnoText("cannot open", path));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) info.st_size = 0;
  return ReadOpenFile(fd.Get(), info, path);
}

std::optional<Result<std::vector<std::uint8_t>>> ReadRegularFileBytes(const std::filesystem::path& path) {
  using R = Result<std::vector<std::uint8_t>>;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return R::Fail(ErrnoText("cannot open", path));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return R::Fail(ErrnoText("cannot read", path));
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return ReadOpenFile(fd.Get(), info, path);
}

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode) {
  if (path.filename().empty()) {
    return Status::Fail("no file name in " + path.string());
  }
  auto temporary = path;
  temporary += ".tmp";
  // A left-over from an earlier crash is removed so that the exclusive create below
  // applies the mode to a file of our own, never to one someone else prepared.
  ::unlink(temporary.c_str());
  {
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.Get() < 0) {
      return Status::Fail(ErrnoText("cannot create", temporary));
    }
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) {
      Status failed = Status::Fail(ErrnoText("cannot write", temporary));
      ::unlink(temporary.c_str());
      return failed;
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Status failed = Status::Fail(ErrnoText("cannot replace", path));
    ::unlink(temporary.c_str());
    return failed;
  }
  // The rename itself lives in the folder: flush it too, or a power loss may undo it.
  auto folder = path.parent_path();
  FileDescriptor folderFd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.Get() >= 0) {
    ::fsync(folderFd.Get());
  }
  return Status::Ok();
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view text, mode_t mode) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
  auto aside = path;
  aside += ".damaged";
  std::error_code error;
  // A rename replaces an older file but not an older folder, nor a file by a folder.
  std::filesystem::remove_all(aside, error);
  std::filesystem::rename(path, aside, error);
  if (error) return std::nullopt;
  return aside;
}

}  // namespace platform
