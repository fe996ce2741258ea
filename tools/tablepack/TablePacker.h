#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"

// Turns the readable table sources (one "<name>.csv" per table, the same text
// as a table file) into what the resource server publishes and the client
// ships in its read-only raw folder: the scrambled "<name>.cb" files, the
// manifest "ZZZQLCBFILE" listing each with its MD5, size and preload flag, and
// "ZZZhash", the MD5 of the manifest. Run by the build; single-threaded.
class TablePacker {
 public:
  static constexpr const char* kManifestName = "ZZZQLCBFILE";
  static constexpr const char* kManifestHashName = "ZZZhash";

  struct Entry {
    std::string key;
    std::string md5;
    uint32_t size = 0;
  };

  // The table-file key, the same the client unscrambles with.
  explicit TablePacker(std::string tableKey) : tableKey_(std::move(tableKey)) {}

  // Packs every source of the folder, in file-name order (the order the
  // preload loads them), and removes ".cb" files of the output folder that no
  // source produces any more. Fails on a source whose name is not a known
  // table, so a misspelt file cannot silently drop a table.
  [[nodiscard]] platform::Result<std::vector<Entry>> Pack(const std::filesystem::path& sourceFolder,
                                                          const std::filesystem::path& outputFolder) const;

  // One manifest line per entry, "key|MD5|size|1", joined by "\n".
  [[nodiscard]] static std::string ManifestText(const std::vector<Entry>& entries);

 private:
  std::string tableKey_;
};
