/*
 * Each step cuts a longer prefix from the stored text and writes it out whole.
 * TypeWriterShowContent resets the state and arms beginWrite, Update gathers time, and Step moves
 * showindex on. Positions and lengths are counted in code points throughout, so showindex and
 * length_ can be compared directly although the text is UTF-8.
 */
#include "ui/widgets/TypewriterShow.h"

#include <algorithm>

#include "engine/PropertyReader.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {

int CountCharacters(std::string_view text) {
  engine::ui::Utf8Reader reader(text);
  int count = 0;
  while (!reader.AtEnd()) {
    reader.Next();
    ++count;
  }
  return count;
}

// The code point at character index `index`, or 0 past the end.
char32_t CharacterAt(std::string_view text, int index) {
  engine::ui::Utf8Reader reader(text);
  for (int i = 0; !reader.AtEnd(); ++i) {
    const char32_t c = reader.Next();
    if (i == index) return c;
  }
  return 0;
}

}  // namespace

std::string TypewriterShow::VisiblePart(std::string_view text, int characters) {
  engine::ui::Utf8Reader reader(text);
  for (int i = 0; i < characters && !reader.AtEnd(); ++i) reader.Next();
  // Position gives the byte offset after the last character read. Replacing "$" byte by byte is
  // sound in UTF-8, where that byte never occurs inside a longer character.
  std::string shown(text.substr(0, reader.Position()));
  std::replace(shown.begin(), shown.end(), '$', '\n');
  return shown;
}

void TypewriterShow::Awake() {
  showText = GetComponent<engine::ui::Text>();
  Show("");
}

void TypewriterShow::Show(std::string text) {
  if (engine::ui::Text* target = showText.Get()) target->SetText(std::move(text));
}

void TypewriterShow::TypeWriterShowContent(const std::string& content, std::function<void()> call, bool typewriter) {
  beginWrite = false;
  intenval = 0;
  showindex = 1;
  showContent.clear();
  Show("");
  // This return comes before the callback is stored, so call does not run for an empty text.
  if (content.empty()) return;
  callback = std::move(call);
  if (typewriter) {
    showContent = content;
    length_ = CountCharacters(showContent);
    beginWrite = true;
    return;
  }
  Show(VisiblePart(content, CountCharacters(content)));
  // Cleared before the call, so a callback that starts a new text keeps it.
  std::function<void()> done = std::move(callback);
  callback = nullptr;
  if (done) done();
}

void TypewriterShow::Update() {
  if (!beginWrite) return;
  intenval += engine::Time::DeltaTime();
  if (intenval < writeGap) return;
  // The surplus is dropped, not carried over: with a gap of 0.018 a frame of 0.05 seconds still
  // reveals one step.
  intenval = 0;
  Step();
}

void TypewriterShow::Step() {
  const int i = showindex - 1;
  if (i < length_) {
    // The tag lengths are fixed, so colours must be written with six hex digits. A tag at index 2
    // makes 2 + 15 = 17 characters visible at once. Any other "<" counts as one ordinary
    // character.
    int advance = 1;
    if (CharacterAt(showContent, i) == U'<') {
      const char32_t next = CharacterAt(showContent, i + 1);
      if (next == U'c') advance = kOpenTagLength;
      if (next == U'/') advance = kCloseTagLength;
    }
    Show(VisiblePart(showContent, i + advance));
    showindex += advance;
    return;
  }
  // With 10 characters, i runs through 10, 11, 12 and 13 while the text holds, and the step at 14
  // ends the reveal.
  if (i - length_ < kHoldSteps) {
    Show(VisiblePart(showContent, length_));
    ++showindex;
    return;
  }
  beginWrite = false;
  // Kept for the owner, who may read it again; copied so a callback that
  // starts another text does not pull the function from under its own call.
  std::function<void()> done = callback;
  if (done) done();
}

// A reveal cut off here is given up: its callback does not run, and enabling the object again does
// not resume it.
void TypewriterShow::OnDisable() {
  beginWrite = false;
  showContent.clear();
}

std::unique_ptr<engine::Component> TypewriterShow::Clone() const {
  return std::unique_ptr<TypewriterShow>(new TypewriterShow(*this));
}

void TypewriterShow::LoadProperties(const engine::PropertyReader& properties) {
  writeGap = properties.Float("writeGap", writeGap);
}
