// Table files: the key stream, the CSV reader and the row type of the table
// name, and the list readers the rows and the reward strings share. Input: a
// table name, a line break, then the plain text of the file (scrambled here
// first, so that the fuzzer's edits stay edits of the text).
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Encrypter.h"
#include "data/CsvCells.h"
#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/DataParseError.h"
#include "data/TableFile.h"

namespace {

constexpr std::string_view kKey = "fuzz-table-key";

// The list readers either give a value or throw their one error type; the
// non-throwing group reader agrees with the throwing one.
void ReadLists(std::string_view cell) {
  for (auto* read : {&DataHelper::TranStringToIntArray, &DataHelper::TranStringToIntArraySplitLine}) {
    try {
      static_cast<void>(read(cell));
    } catch (const DataParseError&) {
    }
  }
  bool groupsRead = true;
  try {
    static_cast<void>(DataHelper::TranStringToIntArrayArray(cell));
  } catch (const DataParseError&) {
    groupsRead = false;
  }
  fuzz::Check(DataHelper::TryTranStringToIntArrayArray(cell).has_value() == groupsRead,
              "the non-throwing group reader disagrees with the throwing one");
  try {
    static_cast<void>(DataHelper::TranStringToLongArrayArray(cell));
  } catch (const DataParseError&) {
  }
  try {
    static_cast<void>(DataHelper::ParseInt32(cell));
  } catch (const DataParseError&) {
  }
  try {
    static_cast<void>(DataHelper::ParseFloat(cell));
  } catch (const DataParseError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const std::string name = input.Line();
  std::string bytes = input.RestText();
  Encrypter::EncodeXor(bytes, kKey);
  const std::vector<std::string> lines = TableFile::DecodeLines(std::move(bytes), kKey);

  DataManager::ReleaseStore();
  DataManager::FillCsvData(name, lines);
  // The cells of the first rows through the shared list readers as well.
  for (std::size_t row = 4; row < lines.size() && row < 8; ++row) {
    const CsvCells cells = CsvCells::Split(lines[row]);
    for (std::size_t column = 0; column < cells.Count(); ++column) ReadLists(cells.Raw(column));
  }
  return 0;
}
