/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Bad input never stops a
 * conversion: the replacement character takes its place and decoding goes on behind it.
 */
#include "app/Utf16.h"

#include <cstdint>

#include "engine/ui/Utf8.h"

namespace Utf16 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; rejects overlong forms,
// surrogates and values above U+10FFFF.
char32_t DecodeOne(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  size_t k = i + 1;
  for (int n = 1; n < length; ++n, ++k) {
    if (k >= text.size() || (byte(k) & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, so it is decoded afresh: E4 41 gives
      // U+FFFD and then "A". As k starts at i + 1, the loop in FromUtf8 still moves on.
      i = k;
      return kReplacement;
    }
    value = (value << 6) | (byte(k) & 0x3F);
  }
  i = k;
  // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and both bytes become one
  // U+FFFD.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

}  // namespace

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  // Enough for any input, since no byte yields more than one unit.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = DecodeOne(text, i);
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      // U+1F600 leaves v = 0xF600, giving the pair D83D DE00.
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      engine::ui::AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      // Skips the low half, which the pair has already used.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      engine::ui::AppendUtf8(out, kReplacement);
    } else {
      engine::ui::AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace Utf16
