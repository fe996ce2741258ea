#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a text file into lines the way the data files are written: "\r\n" and
// "\n" both end a line, and a final line break gives an empty last line, so
// callers skip the empty entries they do not want. Stateless; any thread.
[[nodiscard]] inline std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      continue;
    }
    current += c;
  }
  lines.push_back(std::move(current));
  return lines;
}

// The text without a leading UTF-8 byte-order mark, which some editors put
// at the start of a manifest and which would otherwise stick to its first key.
[[nodiscard]] inline std::string_view WithoutUtf8Bom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}
