#pragma once

#include <string>
#include <string_view>
#include <vector>

// The table-file format on disk: the whole file is UTF-8 CSV text scrambled
// with Encrypter::EncodeXor under the table key, lines ended by LF or CR LF.
namespace TableFile {

// Unscrambles the bytes and splits them into lines: every "\r\n" counts as
// "\n" (a lone "\r" stays in its line) and a final line break leaves an empty
// last line, which the loader skips.
[[nodiscard]] std::vector<std::string> DecodeLines(std::string bytes, std::string_view key);

// The table name of a file path: the file name without folder and extension
// ("raw/sub/item.cb" gives "item").
[[nodiscard]] std::string TableName(std::string_view path);

// Reads, unscrambles and loads one table file into the store under its table
// name. False (and an error log) when the file cannot be read.
[[nodiscard]] bool LoadIntoStore(const std::string& path, std::string_view key);

}  // namespace TableFile
