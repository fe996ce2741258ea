#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// Steps through UTF-8 text one code point at a time. A malformed byte counts as
// one code point of its own (U+FFFD), so measuring and wrapping never stall on
// bad text from a table or the server.
class Utf8Reader {
 public:
  explicit Utf8Reader(std::string_view text) : text_(text) {}

  [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] size_t Position() const { return pos_; }

  // Reads the next code point and moves past it.
  char32_t Next();

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Appends one code point, UTF-8 encoded.
void AppendUtf8(std::string& out, char32_t c);

// How many code points the text holds, read as Utf8Reader reads it.
[[nodiscard]] size_t CodePointCount(std::string_view text);

// The byte offset where the code point at `index` starts; the text's size for
// an index at or past its end.
[[nodiscard]] size_t CodePointOffset(std::string_view text, size_t index);

// True for code points drawn at full width and breakable anywhere (CJK
// ideographs, kana, hangul, full-width forms).
[[nodiscard]] bool IsWideCodePoint(char32_t c);

}  // namespace engine::ui
