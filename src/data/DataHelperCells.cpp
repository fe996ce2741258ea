/*
 * Turns the text of table cells into integers, integer lists, groups of integers and floats, and
 * tells a file's encoding from its first bytes. The list readers cut a cell at its separators and
 * hand the parts to one integer parser, which tries a short path for plain digits before the full
 * rules. Both integer widths share the same templates, so a change to the rules reaches every
 * integer reader. Nothing is kept between calls.
 */
#include "data/DataHelperCells.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <system_error>

#include "data/DataParseError.h"

namespace DataHelper {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The usual cell: up to nine plain digits, which no type of ours overflows.
// Anything else (blanks, signs, long numbers, errors) takes the full rules.
template <typename Int>
bool ParsePlainDigits(std::string_view text, Int& value) {
  if (text.empty() || text.size() > 9) return false;
  Int result = 0;
  for (char c : text) {
    // A character below '0' wraps to a large unsigned value, so one comparison rejects both sides
    // of the digits: '-' gives 253.
    const auto digit = static_cast<unsigned char>(c - '0');
    if (digit > 9) return false;
    result = static_cast<Int>(result * 10 + digit);
  }
  value = result;
  return true;
}

template <typename Int>
Int ParseInteger(std::string_view text) {
  if (Int plain = 0; ParsePlainDigits(text, plain)) return plain;
  std::string_view digits = TrimBlanks(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Catches a blank cell and a lone sign, which the digit loop below would pass as 0.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
    throw DataParseError("\"" + std::string(text) + "\" 不是整数");
  }
  // Accumulate negatively so that the most negative value parses too.
  Int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw DataParseError("\"" + std::string(text) + "\" 不是整数");
    const Int digit = static_cast<Int>(c - '0');
    // Tested before the multiplication, since signed overflow is undefined. In 32 bits with
    // -214748364 so far, digit 8 compares with -214748364 and passes, giving -2147483648; digit 9
    // compares with -214748363 and throws.
    if (value < (std::numeric_limits<Int>::min() + digit) / 10) {
      throw DataParseError("\"" + std::string(text) + "\" 超出整数范围");
    }
    value = static_cast<Int>(value * 10 - digit);
  }
  if (!negative) {
    // In 32 bits, 2147483648 without a minus gets this far as the minimum, which has no positive
    // counterpart.
    if (value == std::numeric_limits<Int>::min()) {
      throw DataParseError("\"" + std::string(text) + "\" 超出整数范围");
    }
    value = static_cast<Int>(-value);
  }
  return value;
}

// A separator at the end leaves one more empty part, so "5;" gives 5, 0 when empty parts count as
// zero. Only a part with no characters counts so; one made of blanks reaches the parser and
// throws.
template <typename Int>
std::vector<Int> SplitIntegers(std::string_view cell, char separator, bool emptyPartIsZero) {
  std::vector<Int> result;
  result.reserve(static_cast<std::size_t>(std::count(cell.begin(), cell.end(), separator)) + 1);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = cell.find(separator, start);
    const std::string_view part = cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() && emptyPartIsZero) {
      result.push_back(0);
    } else {
      result.push_back(ParseInteger<Int>(part));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

// An exact match: "00" or " 0" is a list holding one zero.
bool IsNoList(std::string_view cell) { return cell.empty() || cell == "0"; }

template <typename Int>
std::vector<std::vector<Int>> ParseGroups(std::string_view cell) {
  std::vector<std::vector<Int>> groups;
  if (IsNoList(cell)) return groups;
  groups.reserve(static_cast<std::size_t>(std::count(cell.begin(), cell.end(), ';')) + 1);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = cell.find(';', start);
    const std::string_view group = cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Kept as an entry so that later groups hold their index; the splitter would throw on it,
    // being called without the zero rule.
    if (group.empty()) {
      groups.emplace_back();
    } else {
      groups.push_back(SplitIntegers<Int>(group, '|', false));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return groups;
}

}  // namespace

std::vector<int32_t> TranStringToIntArray(std::string_view cell) {
  if (IsNoList(cell)) return {};
  return SplitIntegers<int32_t>(cell, ';', true);
}

std::vector<int32_t> TranStringToIntArraySplitLine(std::string_view cell) {
  if (IsNoList(cell)) return {};
  return SplitIntegers<int32_t>(cell, '|', true);
}

std::vector<std::vector<int32_t>> TranStringToIntArrayArray(std::string_view cell) { return ParseGroups<int32_t>(cell); }

std::vector<std::vector<int64_t>> TranStringToLongArrayArray(std::string_view cell) { return ParseGroups<int64_t>(cell); }

// Other exceptions, such as a failed allocation, still pass through.
std::optional<std::vector<std::vector<int32_t>>> TryTranStringToIntArrayArray(std::string_view cell) {
  try {
    return ParseGroups<int32_t>(cell);
  } catch (const DataParseError&) {
    return std::nullopt;
  }
}

int32_t ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }

int64_t ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

float ParseFloat(std::string_view text) {
  std::string_view number = TrimBlanks(text);
  // std::from_chars takes a leading minus but no plus.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  float value = 0.0f;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value, std::chars_format::general);
  // A partial read is an error too: for "1.5x" the parser stops at the x, short of last.
  if (number.empty() || error != std::errc() || end != last) {
    throw DataParseError("\"" + std::string(text) + "\" 不是小数");
  }
  return value;
}

std::optional<TextEncoding> GetFileEncodeType(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  char bytes[2] = {};
  file.read(bytes, 2);
  const std::streamsize count = file.gcount();
  if (count < 1) return std::nullopt;
  const auto first = static_cast<unsigned char>(bytes[0]);
  // One byte settles this case, so a one-byte file can get an answer here; only a higher first
  // byte needs the second.
  if (first <= 238) return TextEncoding::Default;
  if (count < 2) return std::nullopt;
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (first == 0xFF && second == 0xFE) return TextEncoding::Utf16LittleEndian;
  if (first == 0xFE && second == 0xFF) return TextEncoding::Utf16BigEndian;
  if (first == 0xEF && second == 0xBB) return TextEncoding::Utf8;
  return TextEncoding::Default;
}

}  // namespace DataHelper
