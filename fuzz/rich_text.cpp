// Text from the server (names, notices, marquee broadcasts, mail) as the
// client shows it: rich-text colour tags parsed, a name escaped inside the
// game's own markup, the typewriter's reveal and the lines a text wraps into.
// Input: one byte for the font size (1 to 64), one for the wrap width (0: no
// limit, else 4 units a step), then the text (any bytes, UTF-8 or not).
// Besides not crashing:
// - an escaped text reads back as itself and, placed between the game's own
//   colour tags, can neither end nor open a tag: it is drawn wholly in their
//   colour and the game's text after it in the colour around them;
// - the typewriter only ever shows a growing prefix of the text, and all of
//   it at the end;
// - the wrapped lines lie in order inside the text, leave out nothing but
//   line breaks and spaces, and none is wider than the width unless it holds
//   a single character.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "ui/widgets/TypewriterShow.h"

namespace {

const engine::Color kBase{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

void CheckEscaping(std::string_view text) {
  const std::string escaped = engine::ui::EscapeRichText(text);
  fuzz::Check(engine::ui::StripRichText(escaped) == text, "an escaped text does not read back as itself");
  const std::vector<engine::ui::TextRun> runs =
      engine::ui::ParseRichText("<color=#FF0000>" + escaped + "</color>|", kBase);
  std::string inside;
  for (size_t i = 0; i + 1 < runs.size(); ++i) {
    fuzz::Check(runs[i].color == kRed, "an escaped text left the colour it was put in");
    inside += runs[i].text;
  }
  fuzz::Check(!runs.empty() && runs.back().color == kBase && runs.back().text == "|",
              "an escaped text changed the colour of the text after it");
  fuzz::Check(inside == text, "an escaped text was not drawn whole");
}

int CountCharacters(std::string_view text) {
  engine::ui::Utf8Reader reader(text);
  int count = 0;
  for (; !reader.AtEnd(); ++count) reader.Next();
  return count;
}

void CheckReveal(std::string_view text) {
  std::string whole(text);
  for (char& c : whole) {
    if (c == '$') c = '\n';
  }
  const int characters = CountCharacters(text);
  std::string previous;
  // Every step of a short text; a long one in a few dozen steps.
  const int step = characters / 64 + 1;
  for (int shown = 0; shown <= characters + step; shown += step) {
    const std::string part = TypewriterShow::VisiblePart(text, shown);
    fuzz::Check(whole.starts_with(part), "the typewriter showed what the text does not begin with");
    fuzz::Check(part.starts_with(previous), "the typewriter took back what it had shown");
    previous = part;
  }
  fuzz::Check(TypewriterShow::VisiblePart(text, characters) == whole, "the typewriter never showed the whole text");
}

void CheckLines(std::string_view plain, int fontSize, float width) {
  const engine::ui::FakeFontMetrics metrics;
  const std::vector<engine::ui::LineRange> lines = engine::ui::WrapTextRanges(plain, fontSize, width, metrics);
  size_t covered = 0;
  for (const engine::ui::LineRange& line : lines) {
    fuzz::Check(line.start >= covered && line.start + line.length <= plain.size(), "a line lies outside its text");
    for (size_t i = covered; i < line.start; ++i) {
      fuzz::Check(plain[i] == '\n' || plain[i] == ' ' || plain[i] == '\t', "wrapping left out a character");
    }
    const std::string_view shown = plain.substr(line.start, line.length);
    if (width > 0 && CountCharacters(shown) > 1) {
      fuzz::Check(metrics.LineWidth(shown, fontSize) <= width, "a wrapped line is wider than its width");
    }
    covered = line.start + line.length;
  }
  for (size_t i = covered; i < plain.size(); ++i) {
    fuzz::Check(plain[i] == '\n' || plain[i] == ' ' || plain[i] == '\t', "wrapping left out the end of the text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const int fontSize = input.Byte() % 64 + 1;
  const float width = static_cast<float>(input.Byte()) * 4;
  const std::string text = input.RestText();
  CheckEscaping(text);
  CheckReveal(text);
  const std::string plain = engine::ui::StripRichText(text);
  CheckLines(plain, fontSize, width);
  static_cast<void>(engine::ui::ParseRichText(text, kBase));
  return 0;
}
