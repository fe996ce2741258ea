/*
 * Reads the sample tables from the source tree and feeds them to the store, and takes the store
 * fingerprints that targets compare before and after an input.
 */
#include "FuzzSupport.h"

#include <google/protobuf/stubs/logging.h>

#include <algorithm>

#include "data/DataManager.h"

namespace fuzz {

// The protocol library reports every body that is not UTF-8 where text should be.
void QuietLibraryLogs() { google::protobuf::SetLogHandler(nullptr); }

std::vector<std::pair<std::string, std::vector<std::string>>> SampleTables() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CLIENT_SOURCE_DIR) /
                                                               "resources" / "tables")) {
    if (entry.path().extension() == ".csv") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes each run load the tables in the same order.
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, std::vector<std::string>>> tables;
  for (const auto& file : files) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      // getline drops only the line feed, so a file with CRLF ends would leave a carriage return
      // in the last column.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
    }
    tables.emplace_back(file.stem().string(), std::move(lines));
  }
  return tables;
}

StoreFingerprint TakeStoreFingerprint() {
  StoreFingerprint print;
  DataManager::ForEachTable([&print](std::type_index type, const RecordTable& table) {
    if (CsvTypeRegistry::Global().IsRowType(type)) return;
    // The entry holds the record's address, not its contents: a record edited in place leaves the
    // fingerprint equal.
    table.ForEach([&](const RecordKey& key, QuillData& record) { print.emplace(type, key.ToString(), &record); });
  });
  return print;
}

void LoadSampleTables() {
  for (const auto& [name, lines] : SampleTables()) DataManager::FillCsvData(name, lines);
}

}  // namespace fuzz
