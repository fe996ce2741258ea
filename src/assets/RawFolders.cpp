/*
 * Turns manifest keys into paths below the two raw folders. Paths are built by JoinKey, which
 * answers an unsafe key or an unset folder with an empty path, and the lookups take that as no
 * file. CurrentHash digests whichever copy FindFile picks.
 */
#include "assets/RawFolders.h"

#include <filesystem>
#include <system_error>

#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "app/Hasher.h"
#include "app/UrlUtil.h"
#include "platform/FileUtil.h"

namespace {

bool IsFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string JoinKey(const std::string& folder, std::string_view key) {
  if (folder.empty() || !RawFolders::IsSafeKey(key)) return {};
  return UrlUtil::Combine(folder, key);
}

}  // namespace

bool RawFolders::IsSafeKey(std::string_view key) {
  if (key.empty() || key.front() == '/') return false;
  // Refuses two dots anywhere, so a name such as "a..b" is turned down too.
  if (key.find("..") != std::string_view::npos) return false;
  size_t stepStart = 0;
  for (size_t i = 0; i <= key.size(); ++i) {
    // The pass at key.size() closes the last step as a slash would: "a/" leaves an empty step at i
    // = 2 and is refused.
    if (i == key.size() || key[i] == '/') {
      const std::string_view step = key.substr(stepStart, i - stepStart);
      if (step.empty() || step == ".") return false;
      stepStart = i + 1;
      continue;
    }
    // Without the cast, UTF-8 bytes from 0x80 up could be negative and count as control
    // characters.
    const auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  }
  return true;
}

std::string RawFolders::WritablePath(std::string_view key) { return JoinKey(GameSettings::RAW_FOLDER(), key); }

std::string RawFolders::ReadOnlyPath(std::string_view key) {
  return JoinKey(GameSettings::RAW_READONLY_FOLDER(), key);
}

std::string RawFolders::FindFile(std::string_view key) {
  if (std::string writable = WritablePath(key); IsFile(writable)) return writable;
  if (std::string readOnly = ReadOnlyPath(key); IsFile(readOnly)) return readOnly;
  return {};
}

platform::Result<std::vector<std::uint8_t>> RawFolders::ReadFile(std::string_view key) {
  // A writable copy that cannot be read also falls through to the read-only one.
  for (const std::string& path : {WritablePath(key), ReadOnlyPath(key)}) {
    if (path.empty()) continue;
    if (auto bytes = platform::ReadRegularFileBytes(path)) return std::move(*bytes);
  }
  return platform::Result<std::vector<std::uint8_t>>::Fail("not in either raw folder");
}

std::string RawFolders::CurrentHash(std::string_view key) {
  const std::string path = FindFile(key);
  if (path.empty()) return {};
  auto hash = Hasher::CalcFileHash(path);
  if (!hash) {
    Debuger::LogError("读取文件失败 " + path + ": " + hash.Error());
    return {};
  }
  return hash.Value();
}
