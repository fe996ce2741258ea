/*
 * Scans text once from left to right and cuts it into runs of one colour, keeping the colours of
 * the open tags on a stack. Text is gathered as a span between two positions and handed on only
 * when a tag or a noparse block ends it, so a stray "<" simply stays in the span. Stripping runs
 * the same parser and joins the runs, so both agree on what is a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine::ui {
namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A tag found at the start of `text`: its length and, for an opening tag, its colour.
struct Tag {
  size_t length = 0;
  std::optional<Color> open;
};

std::optional<Tag> TagAt(std::string_view text) {
  if (text.starts_with(kClose)) return Tag{kClose.size(), std::nullopt};
  if (!text.starts_with(kOpenPrefix)) return std::nullopt;
  // The closing tag was ruled out above, so only an opening tag gets here. In "<color=#FF0000>"
  // the ">" is at 14, which gives a length of 15.
  const size_t end = text.find('>', kOpenPrefix.size());
  if (end == std::string_view::npos) return std::nullopt;
  auto color = ParseHexColor(text.substr(kOpenPrefix.size(), end - kOpenPrefix.size()));
  if (!color) return std::nullopt;
  return Tag{end + 1, color};
}

void Append(std::vector<TextRun>& runs, std::string_view piece, Color color) {
  if (piece.empty()) return;
  // Neighbours of one colour are joined, so "a<noparse>b</noparse>c" gives the single run "abc".
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text += piece;
    return;
  }
  runs.push_back({std::string(piece), color});
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three channels and leave alpha at 1; nine give four. "#FF8000" becomes
  // 1, 128/255, 0, 1.
  for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    const int high = HexDigit(hex[1 + i * 2]);
    const int low = HexDigit(hex[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color> open;
  size_t plainStart = 0;
  size_t i = 0;
  auto current = [&] { return open.empty() ? baseColor : open.back(); };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    if (text.substr(i).starts_with(kNoParse)) {
      // The block's content stays plain, in the colour around it.
      Append(runs, text.substr(plainStart, i - plainStart), current());
      const size_t start = i + kNoParse.size();
      // Without an end tag find returns npos; the minimum turns that into the end of the text, and
      // the step past the end tag below is clamped likewise.
      const size_t end = std::min(text.find(kNoParseEnd, start), text.size());
      Append(runs, text.substr(start, end - start), current());
      i = std::min(end + kNoParseEnd.size(), text.size());
      plainStart = i;
      continue;
    }
    auto tag = TagAt(text.substr(i));
    if (!tag || (!tag->open && open.empty())) {
      ++i;
      continue;
    }
    // The text before the tag must be added before the stack changes, or it would take the new
    // colour.
    Append(runs, text.substr(plainStart, i - plainStart), current());
    if (tag->open) {
      open.push_back(*tag->open);
    } else {
      open.pop_back();
    }
    i += tag->length;
    plainStart = i;
  }
  Append(runs, text.substr(plainStart), current());
  return runs;
}

// Wraps one "<" at a time: "a<b" becomes "a<noparse><</noparse>b". The result is markup, so
// escaping it again would show the tags.
std::string EscapeRichText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '<') {
      escaped += kNoParse;
      escaped += '<';
      escaped += kNoParseEnd;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  // Only the text of the runs is used, so the base colour does not matter.
  for (const auto& run : ParseRichText(text, Color{})) plain += run.text;
  return plain;
}

}  // namespace engine::ui
