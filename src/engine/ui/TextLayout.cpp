#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/ui/LineBreakRules.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// A piece that is never broken unless it alone overflows a line: a word, one
// space, or one wide character, with the punctuation that may not be parted
// from it. Offsets are into the whole text; first and last are its first and
// last code points.
struct Token {
  size_t start;
  size_t end;
  bool space;
  char32_t first;
  char32_t last;
};

// Reads a paragraph's pieces one at a time, so that a wrap which stops at
// its last line reads no further than that line. Each piece is joined to the
// ones after it where no line may break between them: closing punctuation
// stays with what it closes, opening punctuation with what it opens. Spaces
// remain breaks.
class TokenReader {
 public:
  TokenReader(std::string_view text, size_t begin, size_t end)
      : reader_(text.substr(begin, end - begin)), base_(begin) {}

  std::optional<Token> Next() {
    std::optional<Token> token = pending_ ? std::exchange(pending_, std::nullopt) : Raw();
    if (!token || token->space) return token;
    while (std::optional<Token> next = Raw()) {
      if (next->space || LineBreakRules::MayBreakBetween(token->last, next->first)) {
        pending_ = next;
        break;
      }
      token->end = next->end;
      token->last = next->last;
    }
    return token;
  }

 private:
  static bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

  // One space, one wide character or one word of narrow characters.
  std::optional<Token> Raw() {
    if (reader_.AtEnd()) return std::nullopt;
    const size_t start = base_ + reader_.Position();
    const char32_t c = reader_.Next();
    Token token{start, base_ + reader_.Position(), IsSpace(c), c, c};
    if (token.space || IsWideCodePoint(c)) return token;
    while (!reader_.AtEnd()) {
      Utf8Reader ahead = reader_;
      const char32_t next = ahead.Next();
      if (IsSpace(next) || IsWideCodePoint(next)) break;
      reader_ = ahead;
      token.end = base_ + reader_.Position();
      token.last = next;
    }
    return token;
  }

  Utf8Reader reader_;
  size_t base_;
  std::optional<Token> pending_;
};

class ParagraphWrapper {
 public:
  ParagraphWrapper(std::string_view text, int fontSize, float maxWidth, size_t maxLines, const FontMetrics& metrics,
                   std::vector<LineRange>& lines)
      : text_(text), fontSize_(fontSize), maxWidth_(maxWidth), maxLines_(maxLines), metrics_(metrics), lines_(lines) {}

  void Wrap(size_t begin, size_t end) {
    first_ = lines_.size();
    start_ = stop_ = begin;
    lastToken_ = kNone;
    TokenReader tokens(text_, begin, end);
    while (const std::optional<Token> next = tokens.Next()) {
      const Token& token = *next;
      if (stop_ == start_ && token.space && wrapped_) {  // no leading space on a wrapped line
        start_ = stop_ = token.end;
        continue;
      }
      if (stop_ == start_ || Fits(start_, token.end)) {
        stop_ = token.end;
      } else {
        Emit();
        if (Full()) return;
        start_ = stop_ = token.space ? token.end : token.start;
        if (!token.space) stop_ = token.end;
      }
      if (!token.space && stop_ == token.end) lastToken_ = token.start;
      CutOverlongWord();
      if (Full()) return;
    }
    Push(start_, stop_);
    AvoidLoneLastCharacter();
  }

 private:
  static constexpr size_t kNone = std::string_view::npos;
  // Bytes of the first prefix measured when a piece may be far longer than
  // a line; each next prefix is twice as long.
  static constexpr size_t kFirstProbe = 64;

  [[nodiscard]] bool Full() const { return lines_.size() >= maxLines_; }

  float Width(size_t from, size_t to) const { return metrics_.LineWidth(text_.substr(from, to - from), fontSize_); }

  // The first code point boundary at or after the offset.
  size_t Boundary(size_t at) const {
    while (at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) ++at;
    return at;
  }

  // Where a prefix of [from, to) first measures wider than a line, measuring
  // prefixes that double in length, so a piece far longer than a line costs
  // about twice what a line holds, never all of it; `to` when none of the
  // probes is too wide.
  size_t FirstTooWideProbe(size_t from, size_t to) const {
    for (size_t probe = kFirstProbe; to - from > probe; probe *= 2) {
      const size_t at = Boundary(from + probe);
      if (at < to && Width(from, at) > maxWidth_) return at;
    }
    return to;
  }

  bool Fits(size_t from, size_t to) const { return FirstTooWideProbe(from, to) == to && Width(from, to) <= maxWidth_; }

  size_t TrimmedEnd(size_t from, size_t to) const {
    while (to > from && (text_[to - 1] == ' ' || text_[to - 1] == '\t')) --to;
    return to;
  }
  void Push(size_t from, size_t to) {
    lines_.push_back({from, TrimmedEnd(from, to) - from});
    lastTokens_.push_back(lastToken_);
  }
  void Emit() {
    Push(start_, stop_);
    wrapped_ = true;
    lastToken_ = kNone;
  }

  // The end of the longest run of whole code points from `from` that fits a
  // line, one code point at least: a binary search over the code points up
  // to where a prefix was found too wide.
  size_t LongestFittingPrefix(size_t from, size_t to) const {
    const size_t limit = FirstTooWideProbe(from, to);
    std::vector<size_t> ends;
    Utf8Reader reader(text_.substr(from, limit - from));
    while (!reader.AtEnd()) {
      reader.Next();
      ends.push_back(from + reader.Position());
    }
    size_t kept = 0;  // index into ends of the longest prefix known to fit
    size_t low = 1;
    size_t high = ends.size();
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (Width(from, ends[middle]) <= maxWidth_) {
        kept = middle;
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return ends.empty() ? to : ends[kept];
  }

  // A word wider than a whole line is cut between characters; its pieces
  // cannot give a character to the line after them.
  void CutOverlongWord() {
    while (!Full() && !Fits(start_, stop_)) {
      const size_t cut = LongestFittingPrefix(start_, stop_);
      if (cut >= stop_) return;
      lastToken_ = kNone;
      Push(start_, cut);
      wrapped_ = true;
      start_ = cut;
      lastToken_ = start_;
    }
  }

  // A wrapped paragraph does not end on a line of one character alone: the
  // line before gives it its last piece, where both still fit.
  void AvoidLoneLastCharacter() {
    if (lines_.size() - first_ < 2) return;
    LineRange& last = lines_.back();
    LineRange& previous = lines_[lines_.size() - 2];
    const size_t moved = lastTokens_[lastTokens_.size() - 2];
    if (CodePointCount(text_.substr(last.start, last.length)) != 1) return;
    if (moved == kNone || moved <= previous.start) return;
    const size_t lastEnd = last.start + last.length;
    if (!Fits(moved, lastEnd)) return;
    previous.length = TrimmedEnd(previous.start, moved) - previous.start;
    last = {moved, lastEnd - moved};
  }

  std::string_view text_;
  int fontSize_;
  float maxWidth_;
  size_t maxLines_;
  const FontMetrics& metrics_;
  std::vector<LineRange>& lines_;
  // Where the last whole piece of each line of this paragraph starts (kNone
  // when the line holds none), at the same positions as its lines.
  std::vector<size_t> lastTokens_;
  size_t first_ = 0;
  size_t start_ = 0;
  size_t stop_ = 0;
  size_t lastToken_ = kNone;
  bool wrapped_ = false;
};

}  // namespace

std::vector<LineRange> WrapTextRanges(std::string_view plain, int fontSize, float maxWidth, const FontMetrics& metrics,
                                      size_t maxLines) {
  std::vector<LineRange> lines;
  size_t start = 0;
  while (lines.size() < maxLines) {
    const size_t found = plain.find('\n', start);
    const size_t end = found == std::string_view::npos ? plain.size() : found;
    if (maxWidth <= 0) {
      lines.push_back({start, end - start});
    } else {
      ParagraphWrapper(plain, fontSize, maxWidth, maxLines, metrics, lines).Wrap(start, end);
    }
    if (found == std::string_view::npos) break;
    start = found + 1;
  }
  return lines;
}

std::vector<std::string> WrapText(std::string_view plain, int fontSize, float maxWidth, const FontMetrics& metrics) {
  std::vector<std::string> lines;
  for (const LineRange& range : WrapTextRanges(plain, fontSize, maxWidth, metrics)) {
    lines.emplace_back(plain.substr(range.start, range.length));
  }
  return lines;
}

Vector2 MeasureLines(const std::vector<std::string>& lines, int fontSize, float lineSpacing,
                     const FontMetrics& metrics) {
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return {};
  float widest = 0;
  for (const auto& line : lines) widest = std::max(widest, metrics.LineWidth(line, fontSize));
  const float height = static_cast<float>(lines.size()) * metrics.LineHeight(fontSize) * lineSpacing;
  return {widest, height};
}

}  // namespace engine::ui
