/*
 * Turns a folder of .csv tables into scrambled .cb files plus a manifest and its hash. Pack drives
 * it all: each source is read whole, scrambled in memory, measured and hashed in that form, and
 * written out before the next is read. The entries gathered on the way become the manifest text,
 * so their order is the order of its lines. The manifest and then its hash are written last, and a
 * run that fails on a table returns before reaching them.
 */
#include "TablePacker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>

#include "app/Encrypter.h"
#include "data/DataManager.h"
#include "platform/Md5.h"

namespace fs = std::filesystem;

namespace {

// An empty file gives an empty string, not a failure.
platform::Result<std::string> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return platform::Result<std::string>::Fail("cannot read " + path.string());
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return platform::Result<std::string>::Fail("cannot read " + path.string());
  return platform::Result<std::string>::Ok(std::move(bytes));
}

// Written beside the target and renamed over it, so that a client or test
// server reading the folder never sees half a file.
platform::Status WriteBytes(const fs::path& path, const std::string& bytes) {
  // The suffix is appended, so Item.cb becomes Item.cb.tmp in the same folder, where the rename
  // need not cross file systems.
  const fs::path temporary = path.string() + ".tmp";
  {
    // The inner block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) return platform::Status::Fail("cannot write " + temporary.string());
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) return platform::Status::Fail("cannot replace " + path.string() + ": " + error.message());
  return platform::Status::Ok();
}

}  // namespace

platform::Result<std::vector<TablePacker::Entry>> TablePacker::Pack(const fs::path& sourceFolder,
                                                                    const fs::path& outputFolder) const {
  using Result = platform::Result<std::vector<Entry>>;
  if (tableKey_.empty()) return Result::Fail("the table key is empty");

  std::error_code error;
  std::vector<fs::path> sources;
  // If the folder cannot be opened, the iterator starts at its end, the loop is skipped and the
  // check below reports the error. The extension is compared with case: A.CSV is passed over.
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceFolder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".csv") sources.push_back(entry.path());
  }
  if (error) return Result::Fail("cannot list " + sourceFolder.string() + ": " + error.message());
  // Directory order is unspecified, so without the sort the manifest could differ between
  // machines. Names are compared bytewise with their extension: B.csv comes before a.csv.
  std::sort(sources.begin(), sources.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });

  fs::create_directories(outputFolder, error);
  if (error) return Result::Fail("cannot create " + outputFolder.string() + ": " + error.message());

  std::vector<Entry> entries;
  std::set<std::string> keys;
  for (const fs::path& source : sources) {
    const std::string tableName = source.stem().string();
    if (DataManager::TryFindCsvDataType(tableName) == nullptr) {
      return Result::Fail(source.string() + ": \"" + tableName + "\" is not a table name the client knows");
    }
    auto bytes = ReadBytes(source);
    if (!bytes) return Result::Fail(bytes.Error());
    // Entry holds the size in 32 bits: 4294967295 bytes pass, while one more is refused instead of
    // wrapping to 0 in the cast below.
    if (bytes.Value().size() > std::numeric_limits<uint32_t>::max()) {
      return Result::Fail(source.string() + " is too large");
    }
    std::string scrambled = std::move(bytes.Value());
    Encrypter::EncodeXor(scrambled, tableKey_);

    // Hash and size describe the scrambled bytes, as they lie in the output folder, not the .csv
    // text.
    Entry entry{tableName + ".cb", platform::Md5Hex(scrambled, true), static_cast<uint32_t>(scrambled.size())};
    if (auto written = WriteBytes(outputFolder / entry.key, scrambled); !written) return Result::Fail(written.Error());
    // Must come before the move below, which leaves entry.key without a dependable value.
    keys.insert(entry.key);
    entries.push_back(std::move(entry));
  }

  // A table whose source was deleted must not linger in the shipped folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(outputFolder, error)) {
    if (entry.path().extension() == ".cb" && !keys.contains(entry.path().filename().string())) {
      fs::remove(entry.path(), error);
    }
  }

  const std::string manifest = ManifestText(entries);
  if (auto written = WriteBytes(outputFolder / kManifestName, manifest); !written) return Result::Fail(written.Error());
  // Hashes the same string that was just written in binary mode, so the digest matches the
  // manifest's bytes on disk.
  if (auto written = WriteBytes(outputFolder / kManifestHashName, platform::Md5Hex(manifest, true)); !written) {
    return Result::Fail(written.Error());
  }
  return Result::Ok(std::move(entries));
}

// Two entries of 10 and 0 bytes give "a.cb|<md5>|10|1", a newline, then "b.cb|<md5>|0|1", with no
// newline at the end. No entries give an empty text.
std::string TablePacker::ManifestText(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& entry : entries) {
    if (!text.empty()) text += '\n';
    text += entry.key + '|' + entry.md5 + '|' + std::to_string(entry.size) + "|1";
  }
  return text;
}
