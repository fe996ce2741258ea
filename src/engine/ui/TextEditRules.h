#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/InputState.h"

namespace engine::ui {

// What an input field lets into its text. Mirrors the field's settings so the
// rules stay pure.
struct InputConstraints {
  enum class Content { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Pin };
  Content content = Content::Standard;
  // Whether a line break may be typed (multi-line fields that take Enter as one).
  bool newlines = false;
  // In characters (code points); 0 for none.
  int characterLimit = 0;
};

// Editing a field's text with a caret, as pure functions of UTF-8 text. The
// caret counts characters (code points), never bytes, so no edit splits a
// character. Main thread or any: no state.
namespace TextEditRules {

// The text and where the caret stands in it, in characters.
struct Caret {
  std::string text;
  size_t caret = 0;
  friend bool operator==(const Caret&, const Caret&) = default;
};

// Whether `c` may go in between `before` and `after` under a content type:
// digits, a sign only in front, one decimal point, one '@', no doubled space
// in a name.
[[nodiscard]] bool Accepts(InputConstraints::Content content, std::string_view before, std::string_view after,
                           char32_t c);

// The state after one edit. Insert puts in what the constraints let through,
// up to the character limit, and moves the caret past it; Backspace and
// Delete take away the character before or after the caret; Left and Right
// move it one character; Home and End to the start and end of its line.
// Submit changes nothing here: the field decides what Enter means.
[[nodiscard]] Caret Apply(const Caret& state, const TextEdit& edit, const InputConstraints& constraints);

// Text set from code, as the field keeps it: what typing it would leave.
[[nodiscard]] std::string Filter(std::string_view text, const InputConstraints& constraints);

}  // namespace TextEditRules
}  // namespace engine::ui
