#include "engine/ui/TextLayout.h"

#include <algorithm>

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

// Joins each token to the one before it where no line may break between
// them: closing punctuation stays with what it closes, opening punctuation
// with what it opens. Spaces remain breaks.
std::vector<Token> KeepPunctuationAttached(const std::vector<Token>& tokens) {
  std::vector<Token> joined;
  for (const Token& token : tokens) {
    if (!joined.empty() && !token.space && !joined.back().space &&
        !LineBreakRules::MayBreakBetween(joined.back().last, token.first)) {
      joined.back().end = token.end;
      joined.back().last = token.last;
      continue;
    }
    joined.push_back(token);
  }
  return joined;
}

std::vector<Token> Tokenize(std::string_view text, size_t begin, size_t end) {
  std::vector<Token> tokens;
  Utf8Reader reader(text.substr(0, end));
  // Utf8Reader reads from the start; skip to the paragraph.
  while (!reader.AtEnd() && reader.Position() < begin) reader.Next();
  size_t wordStart = std::string_view::npos;
  char32_t wordFirst = 0;
  char32_t wordLast = 0;
  auto closeWord = [&](size_t at) {
    if (wordStart == std::string_view::npos) return;
    tokens.push_back({wordStart, at, false, wordFirst, wordLast});
    wordStart = std::string_view::npos;
  };
  while (!reader.AtEnd()) {
    const size_t start = reader.Position();
    const char32_t c = reader.Next();
    const size_t stop = reader.Position();
    if (c == U' ' || c == U'\t') {
      closeWord(start);
      tokens.push_back({start, stop, true, c, c});
    } else if (IsWideCodePoint(c)) {
      closeWord(start);
      tokens.push_back({start, stop, false, c, c});
    } else {
      if (wordStart == std::string_view::npos) {
        wordStart = start;
        wordFirst = c;
      }
      wordLast = c;
    }
  }
  closeWord(end);
  return KeepPunctuationAttached(tokens);
}

class ParagraphWrapper {
 public:
  ParagraphWrapper(std::string_view text, int fontSize, float maxWidth, const FontMetrics& metrics,
                   std::vector<LineRange>& lines)
      : text_(text), fontSize_(fontSize), maxWidth_(maxWidth), metrics_(metrics), lines_(lines) {}

  void Wrap(size_t begin, size_t end) {
    first_ = lines_.size();
    start_ = stop_ = begin;
    lastToken_ = kNone;
    for (const Token& token : Tokenize(text_, begin, end)) {
      if (stop_ == start_ && token.space && wrapped_) {  // no leading space on a wrapped line
        start_ = stop_ = token.end;
        continue;
      }
      if (stop_ == start_ || Width(start_, token.end) <= maxWidth_) {
        stop_ = token.end;
      } else {
        Emit();
        start_ = stop_ = token.space ? token.end : token.start;
        if (!token.space) stop_ = token.end;
      }
      if (!token.space && stop_ == token.end) lastToken_ = token.start;
      CutOverlongWord();
    }
    Push(start_, stop_);
    AvoidLoneLastCharacter();
  }

 private:
  static constexpr size_t kNone = std::string_view::npos;

  float Width(size_t from, size_t to) const { return metrics_.LineWidth(text_.substr(from, to - from), fontSize_); }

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

  // A word wider than a whole line is cut between characters; its pieces
  // cannot give a character to the line after them.
  void CutOverlongWord() {
    while (Width(start_, stop_) > maxWidth_) {
      Utf8Reader reader(text_.substr(0, stop_));
      while (reader.Position() < start_) reader.Next();
      size_t cut = start_;
      while (!reader.AtEnd()) {
        reader.Next();
        if (cut != start_ && Width(start_, reader.Position()) > maxWidth_) break;
        cut = reader.Position();
      }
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
    if (Width(moved, lastEnd) > maxWidth_) return;
    previous.length = TrimmedEnd(previous.start, moved) - previous.start;
    last = {moved, lastEnd - moved};
  }

  std::string_view text_;
  int fontSize_;
  float maxWidth_;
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

std::vector<LineRange> WrapTextRanges(std::string_view plain, int fontSize, float maxWidth,
                                      const FontMetrics& metrics) {
  std::vector<LineRange> lines;
  size_t start = 0;
  while (true) {
    const size_t found = plain.find('\n', start);
    const size_t end = found == std::string_view::npos ? plain.size() : found;
    if (maxWidth <= 0) {
      lines.push_back({start, end - start});
    } else {
      ParagraphWrapper(plain, fontSize, maxWidth, metrics, lines).Wrap(start, end);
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
