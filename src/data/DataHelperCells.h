#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Readers of the list-valued cells of the table files, also used at run time
// on reward strings. An empty text or the text "0" is "no list", returned as an
// empty vector (a non-empty cell always gives at least one element). A part
// that is not an integer throws DataParseError; callers reading server data
// use the Try form of the group list.
namespace DataHelper {

// "5;;7" gives 5, 0, 7: an empty part reads as 0.
[[nodiscard]] std::vector<int32_t> TranStringToIntArray(std::string_view cell);
// The same with "|" as the separator.
[[nodiscard]] std::vector<int32_t> TranStringToIntArraySplitLine(std::string_view cell);
// Groups joined by ";", each of integers joined by "|". An empty group gives an
// empty entry ("1|2;;3|4" has three entries); an empty part inside a group is
// an error ("1||2").
[[nodiscard]] std::vector<std::vector<int32_t>> TranStringToIntArrayArray(std::string_view cell);
[[nodiscard]] std::vector<std::vector<int64_t>> TranStringToLongArrayArray(std::string_view cell);
// The group list without throwing: nothing when a part does not parse.
[[nodiscard]] std::optional<std::vector<std::vector<int32_t>>> TryTranStringToIntArrayArray(std::string_view cell);

// Integer cells: an optional sign, decimal digits, blanks (and a stray "\r")
// around them allowed; out of range or anything else throws DataParseError.
[[nodiscard]] int32_t ParseInt32(std::string_view text);
[[nodiscard]] int64_t ParseInt64(std::string_view text);
// Decimal cells with "." as the separator, read in single precision.
[[nodiscard]] float ParseFloat(std::string_view text);

enum class TextEncoding { Default, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The encoding a file's first two bytes announce: FF FE, FE FF and EF BB after a
// first byte above 238; anything else is the platform default. Nothing when the
// file cannot be opened or ends before a byte the test needs.
[[nodiscard]] std::optional<TextEncoding> GetFileEncodeType(const std::string& path);

}  // namespace DataHelper
