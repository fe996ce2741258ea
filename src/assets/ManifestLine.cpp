/*
 * Turns one manifest line into a checked entry and back into text. Parse splits at the bars, then
 * tests field count, size and key in that order, and the first failure ends it with a log entry.
 */
#include "assets/ManifestLine.h"

#include <charconv>

#include "app/Debuger.h"
#include "assets/RawFolders.h"

namespace {

// Empty fields are kept: "a||b" gives three, and a closing bar adds an empty last one.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t bar = line.find('|', start);
    fields.emplace_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

// The whole text must be digits: "12x" stops short of the end, "4294967296" overflows 32 bits, and
// a sign or leading space is refused.
std::optional<uint32_t> ParseSize(std::string_view text) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || next != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ManifestLine> ManifestLine::Parse(std::string_view line, std::string_view origin, size_t lineNumber) {
  if (line.empty()) return std::nullopt;
  const std::string where = std::string(origin) + " 第" + std::to_string(lineNumber) + "行";
  ManifestLine entry;
  entry.fields = SplitFields(line);
  if (entry.fields.size() < 4) {
    Debuger::LogError(where + " 字段不足，已跳过: " + std::string(line));
    return std::nullopt;
  }
  const std::optional<uint32_t> size = ParseSize(entry.fields[2]);
  if (!size) {
    Debuger::LogError(where + " 文件大小不是数字，已跳过: " + std::string(line));
    return std::nullopt;
  }
  if (!RawFolders::IsSafeKey(entry.fields[0])) {
    Debuger::LogError(where + " 文件名不安全，已拒绝: " + entry.fields[0]);
    return std::nullopt;
  }
  entry.key = entry.fields[0];
  entry.hash = entry.fields[1];
  entry.size = *size;
  // Any flag but exactly "1" means no preload.
  entry.preload = entry.fields[3] == "1";
  return entry;
}

// Built from fields alone, so a change to key, hash, size or preload does not show here.
std::string ManifestLine::Join() const {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += '|';
    text += fields[i];
  }
  return text;
}
