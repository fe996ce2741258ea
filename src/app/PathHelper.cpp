/*
 * Treats paths purely as text and never touches the disk; both slash kinds count as separators on
 * input. The name helpers build on one another, each cutting down the previous one's result. The
 * persistent-folder join asks a replaceable callback for its base folder, kept in a static shared
 * by all threads under one mutex. Until a callback is set, the one-argument join yields an empty
 * text.
 */
#include "app/PathHelper.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& SourceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<std::string()>& FolderSource() {
  static std::function<std::string()> source;
  return source;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A drive letter with its colon is enough, so "C:raw" counts as rooted without a slash.
bool IsRooted(std::string_view path) {
  if (!path.empty() && IsSeparator(path.front())) return true;
  return path.size() >= 2 && path[1] == PathHelper::VolumeSeparatorChar &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

std::string PathHelper::NormalizePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == DirectorySeparatorChar) c = AltDirectorySeparatorChar;
  }
  return out;
}

std::string PathHelper::GetFileName(std::string_view path) {
  const std::string normal = NormalizePath(path);
  const size_t slash = normal.rfind('/');
  return slash == std::string::npos ? normal : normal.substr(slash + 1);
}

std::string PathHelper::GetFileNameWithoutExt(std::string_view path) {
  std::string name = GetFileName(path);
  // The last dot decides: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty name.
  const size_t dot = name.rfind(ExtensionSeparatorChar);
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

std::string PathHelper::GetPathFromPersistentPath(std::string_view relativePath) {
  const std::string folder = PersistentDataPath();
  if (folder.empty()) return {};
  return GetPathFromPersistentPath(folder, relativePath);
}

std::string PathHelper::GetPathFromPersistentPath(std::string_view persistentFolder, std::string_view relativePath) {
  if (relativePath.empty()) return std::string(persistentFolder);
  std::string relative(relativePath);
  if (!IsSeparator(relative.back())) relative += '/';
  std::string joined;
  if (IsRooted(relative) || persistentFolder.empty()) {
    joined = relative;
  } else {
    joined = std::string(persistentFolder);
    if (!IsSeparator(joined.back())) joined += '/';
    joined += relative;
  }
  // Folder "D:\data" with "raw" is joined as "D:\data/raw/" and leaves here as "D:/data/raw/".
  return NormalizePath(joined);
}

void PathHelper::SetPersistentFolderSource(std::function<std::string()> source) {
  std::lock_guard lock(SourceMutex());
  FolderSource() = std::move(source);
}

bool PathHelper::HasPersistentFolderSource() {
  std::lock_guard lock(SourceMutex());
  return static_cast<bool>(FolderSource());
}

std::string PathHelper::PersistentDataPath() {
  std::function<std::string()> source;
  {
    // The source is copied under the lock but called after its release, so a source that itself
    // sets or queries the source cannot deadlock on this non-recursive mutex.
    std::lock_guard lock(SourceMutex());
    source = FolderSource();
  }
  return source ? source() : std::string();
}
