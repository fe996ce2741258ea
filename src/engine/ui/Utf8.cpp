/*
 * Decodes and encodes UTF-8 by hand. Counting and offset lookup both step through the same reader,
 * so they agree on how malformed bytes are counted, and both take time linear in the text.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

char32_t Utf8Reader::Next() {
  constexpr char32_t kReplacement = 0xFFFD;
  // The caller must check AtEnd first, since the byte at the current position is read without a
  // bounds test.
  const auto lead = static_cast<unsigned char>(text_[pos_]);
  size_t length = 1;
  char32_t value = lead;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0x80) {
    // Reached by 0x80 to 0xC1: continuation bytes without a lead, and two leads that could only
    // begin overlong forms.
    ++pos_;
    return kReplacement;
  }
  if (pos_ + length > text_.size()) {
    ++pos_;
    return kReplacement;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text_[pos_ + i]);
    if ((next & 0xC0) != 0x80) {
      // Moves past the lead alone, so a valid character right after a broken sequence is still
      // read.
      ++pos_;
      return kReplacement;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    value = (value << 6) | (next & 0x3F);
  }
  pos_ += length;
  return value;
}

// The value's size picks the byte count; U+4E2D takes three bytes, E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  for (Utf8Reader reader(text); !reader.AtEnd(); reader.Next()) ++count;
  return count;
}

size_t CodePointOffset(std::string_view text, size_t index) {
  Utf8Reader reader(text);
  for (size_t i = 0; i < index && !reader.AtEnd(); ++i) reader.Next();
  return reader.Position();
}

bool IsWideCodePoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine::ui
