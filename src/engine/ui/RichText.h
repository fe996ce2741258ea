#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// One stretch of text drawn in one colour.
struct TextRun {
  std::string text;
  Color color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Colour tags of rich text: "<color=#RRGGBB>…</color>" (an alpha pair
// "#RRGGBBAA" is read too). Tags nest. An opening tag that is never closed
// colours the rest of the text, so text revealed a character at a time shows
// its colour before the closing tag arrives. Anything that is not a well-formed
// colour tag, and a closing tag with nothing open, is plain text. Between
// "<noparse>" and "</noparse>" (or the end) everything is plain text.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// A text shown exactly as written wherever it is put into rich text: every
// "<" is wrapped in a noparse block, so nothing in it can open, close or end
// a tag around it. For texts a player or the server chose (names above all),
// never for the game's own markup.
[[nodiscard]] std::string EscapeRichText(std::string_view text);

// The text a reader sees: the tags taken out.
[[nodiscard]] std::string StripRichText(std::string_view text);

// "#RRGGBB" or "#RRGGBBAA" (the "#" included); empty when malformed.
[[nodiscard]] std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace engine::ui
