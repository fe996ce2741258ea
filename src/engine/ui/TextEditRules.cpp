/*
 * Applies one edit at a time to UTF-8 text with a caret, and decides which typed characters may go
 * in. Apply turns the caret's character index into a byte offset for cutting and searching, and
 * returns a new state, leaving the one passed in as it was. Typing and Filter both go through
 * InsertAt, which asks Accepts about the characters one by one.
 */
#include "engine/ui/TextEditRules.h"

#include "engine/ui/Utf8.h"

namespace engine::ui::TextEditRules {
namespace {

using Content = InputConstraints::Content;
using Kind = TextEdit::Kind;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// Puts what the constraints let through of `typed` in at byte `at`; returns
// how many characters went in.
size_t InsertAt(std::string& text, size_t at, std::string_view typed, const InputConstraints& constraints) {
  // Accepted characters join head at once, so the next one is judged against them too: "1.2.3"
  // typed into an empty decimal field leaves "1.23".
  std::string head = text.substr(0, at);
  const std::string_view tail = std::string_view(text).substr(at);
  size_t count = CodePointCount(text);
  size_t inserted = 0;
  for (Utf8Reader reader(typed); !reader.AtEnd();) {
    const char32_t c = reader.Next();
    // The limit counts the whole text, tail included, so a full text takes nothing more. Refused
    // characters use up none of it.
    if (constraints.characterLimit > 0 && count >= static_cast<size_t>(constraints.characterLimit)) break;
    if ((c == U'\n' || c == U'\r') && !constraints.newlines) continue;
    if (!Accepts(constraints.content, head, tail, c)) continue;
    AppendUtf8(head, c);
    ++count;
    ++inserted;
  }
  // tail still views the old bytes of text, so it is copied into head before text is replaced.
  if (inserted > 0) text = head.append(tail);
  return inserted;
}

// The character index where the caret's line starts or ends.
size_t LineStart(std::string_view text, size_t caretBytes) {
  // At byte 0, caretBytes - 1 would wrap round and search the whole text. In "ab\ncd" with the
  // caret at byte 4, the search back from byte 3 finds the break at 2, so the line starts at index
  // 3.
  const size_t breakAt = caretBytes == 0 ? std::string_view::npos : text.rfind('\n', caretBytes - 1);
  return breakAt == std::string_view::npos ? 0 : CodePointCount(text.substr(0, breakAt + 1));
}
size_t LineEnd(std::string_view text, size_t caretBytes) {
  const size_t breakAt = text.find('\n', caretBytes);
  return CodePointCount(text.substr(0, breakAt == std::string_view::npos ? text.size() : breakAt));
}

}  // namespace

bool Accepts(Content content, std::string_view before, std::string_view after, char32_t c) {
  // Nothing goes in front of a leading minus sign.
  const bool beforeSign = before.empty() && !after.empty() && after.front() == '-';
  switch (content) {
    case Content::IntegerNumber:
      return !beforeSign && (IsDigit(c) || (c == U'-' && before.empty()));
    case Content::Pin:
      return IsDigit(c);
    case Content::DecimalNumber:
      return !beforeSign && (IsDigit(c) || (c == U'-' && before.empty()) ||
                             (c == U'.' && !Contains(before, '.') && !Contains(after, '.')));
    case Content::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case Content::Name:
      if (c == U'\n' || c == U'\t') return false;
      // A space is refused at the start and on either side of another space.
      return c != U' ' || (!before.empty() && before.back() != ' ' && (after.empty() || after.front() != ' '));
    case Content::EmailAddress:
      return IsDigit(c) || IsAsciiLetter(c) || (c == U'@' && !Contains(before, '@') && !Contains(after, '@')) ||
             std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
    case Content::Standard:
      return true;
  }
  return true;
}

Caret Apply(const Caret& state, const TextEdit& edit, const InputConstraints& constraints) {
  Caret next = state;
  const size_t length = CodePointCount(state.text);
  if (next.caret > length) next.caret = length;
  const size_t at = CodePointOffset(state.text, next.caret);
  switch (edit.kind) {
    case Kind::Insert:
      next.caret += InsertAt(next.text, at, edit.text, constraints);
      break;
    case Kind::Backspace:
      if (next.caret == 0) break;
      --next.caret;
      // In "aé" with the caret at 2, from is 1 and at is 3, so both bytes of the "é" go.
      if (const size_t from = CodePointOffset(state.text, next.caret); from < at) next.text.erase(from, at - from);
      break;
    case Kind::Delete:
      if (next.caret < length) next.text.erase(at, CodePointOffset(state.text, next.caret + 1) - at);
      break;
    case Kind::Left:
      if (next.caret > 0) --next.caret;
      break;
    case Kind::Right:
      if (next.caret < length) ++next.caret;
      break;
    case Kind::Home:
      next.caret = LineStart(state.text, at);
      break;
    case Kind::End:
      next.caret = LineEnd(state.text, at);
      break;
    case Kind::Submit:
      break;
  }
  return next;
}

std::string Filter(std::string_view text, const InputConstraints& constraints) {
  std::string result;
  // Starting from empty text, an integer field with a limit of 3 turns "12a45" into "124".
  InsertAt(result, 0, text, constraints);
  return result;
}

}  // namespace engine::ui::TextEditRules
