/*
 * Creates missing folders and files and deletes folder trees. EnsureFile relies on
 * EnsureFileParent, and DeleteFolder calls itself for each subfolder. The first failure ends the
 * work and comes back as a status, so what was deleted before it stays deleted.
 */
#include "app/FileUtil.h"

#include "platform/FileUtil.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

platform::Status Failed(const std::string& what, const std::string& path, const std::error_code& error) {
  return platform::Status::Fail(what + " " + path + ": " + error.message());
}

}  // namespace

platform::Status FileUtil::EnsureFolder(const std::string& folder) {
  if (folder.empty()) return platform::Status::Ok();
  return platform::EnsureFolder(folder);
}

platform::Status FileUtil::EnsureFileParent(const std::string& file) { return platform::EnsureParentFolder(file); }

platform::Status FileUtil::EnsureFile(const std::string& file) {
  std::error_code error;
  // Anything at the path counts as existing, a folder included.
  if (fs::exists(file, error)) return platform::Status::Ok();
  if (auto status = EnsureFileParent(file); !status) return status;
  // Append mode creates the file without truncating one that appeared since the check.
  std::ofstream stream(file, std::ios::binary | std::ios::app);
  if (!stream) return platform::Status::Fail("cannot create file " + file);
  return platform::Status::Ok();
}

platform::Status FileUtil::DeleteFolder(const std::string& folder, bool deleteSelf) {
  std::error_code error;
  // The status of the link itself is read, so a link to a folder is refused, as is a missing
  // folder.
  if (!fs::is_directory(fs::symlink_status(folder, error))) {
    return platform::Status::Fail("not a folder: " + folder);
  }
  // List first, then delete: files directly in the folder, then subfolders.
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // A link to a folder is sorted among the files, so only the link is removed and its target
    // keeps its contents.
    const fs::file_status status = it->symlink_status(error);
    if (error) break;
    (fs::is_directory(status) ? folders : files).push_back(it->path());
  }
  if (error) return Failed("cannot list", folder, error);
  for (const fs::path& file : files) {
    fs::remove(file, error);
    if (error) return Failed("cannot delete", file.string(), error);
  }
  for (const fs::path& sub : folders) {
    if (auto result = DeleteFolder(sub.string(), true); !result) return result;
  }
  // The folder has to be empty by now, because fs::remove fails on one that still has entries.
  if (deleteSelf) {
    fs::remove(folder, error);
    if (error) return Failed("cannot delete", folder, error);
  }
  return platform::Status::Ok();
}
