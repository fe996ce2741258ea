#pragma once

namespace engine::ui {

// The line-breaking rules of Chinese text that the wrapping keeps: a line
// never starts with closing punctuation (。，、；：？！）」』 and their kin) and
// never ends with opening punctuation (（「『 and their kin), so each of
// these stays with the character it belongs to. Pure; any thread.
namespace LineBreakRules {

// Punctuation that closes what comes before it: full-width and ideographic
// stops, commas, colons, closing brackets and quotes, the ellipsis, and
// their ASCII forms.
[[nodiscard]] bool IsClosingPunctuation(char32_t c);
// Punctuation that opens what follows it: opening brackets and quotes.
[[nodiscard]] bool IsOpeningPunctuation(char32_t c);
// Whether a line may break between two neighbouring code points, as far as
// punctuation is concerned (spaces and widths are the wrapper's matter).
[[nodiscard]] bool MayBreakBetween(char32_t before, char32_t after);

}  // namespace LineBreakRules
}  // namespace engine::ui
