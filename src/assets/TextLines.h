#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Splits a text file into lines the way the data files are written: "\r\n" and
// "\n" both end a line (a lone "\r" stays in its line), and a final line
// break gives an empty last line, so callers skip the empty entries they do
// not want. The views look into text. Stateless; any thread.
[[nodiscard]] inline std::vector<std::string_view> SplitTextLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  while (true) {
    const auto* found = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
    if (!found) break;
    const char* lineEnd = found > start && found[-1] == '\r' ? found - 1 : found;
    lines.emplace_back(start, static_cast<size_t>(lineEnd - start));
    start = found + 1;
  }
  lines.emplace_back(start, static_cast<size_t>(end - start));
  return lines;
}

// The same lines as strings of their own.
[[nodiscard]] inline std::vector<std::string> SplitTextLines(std::string_view text) {
  const std::vector<std::string_view> views = SplitTextLineViews(text);
  return {views.begin(), views.end()};
}

// The text without a leading UTF-8 byte-order mark, which some editors put
// at the start of a manifest and which would otherwise stick to its first key.
[[nodiscard]] inline std::string_view WithoutUtf8Bom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}
