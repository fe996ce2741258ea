#pragma once

#include <cstddef>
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

// True for code points drawn at full width and breakable anywhere (CJK
// ideographs, kana, hangul, full-width forms).
[[nodiscard]] bool IsWideCodePoint(char32_t c);

}  // namespace engine::ui
