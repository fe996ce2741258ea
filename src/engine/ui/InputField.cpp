/*
 * Turns queued keyboard edits and text set from code into one filtered string, and keeps a label,
 * a placeholder and a caret in step with it. Text from code goes through Apply and typed text
 * through Edit; both filter with the rules built by Constraints and refresh the label before the
 * value listeners hear of a change. A click gives focus, OnUpdateSelected feeds the frame's edits
 * to Edit, and Submit, deselection or disabling ends the edit. The caret is kept in characters and
 * turned into a byte offset just for drawing.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/PropertyReader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

bool InputField::Masked() const { return contentType_ == ContentType::Password || contentType_ == ContentType::Pin; }

InputConstraints InputField::Constraints() const {
  using Content = InputConstraints::Content;
  Content content = Content::Standard;
  switch (contentType_) {
    case ContentType::IntegerNumber: content = Content::IntegerNumber; break;
    case ContentType::DecimalNumber: content = Content::DecimalNumber; break;
    case ContentType::Alphanumeric: content = Content::Alphanumeric; break;
    case ContentType::Name: content = Content::Name; break;
    case ContentType::EmailAddress: content = Content::EmailAddress; break;
    case ContentType::Pin: content = Content::Pin; break;
    // These types put no rule on the characters; Password differs from Standard in how it is
    // displayed, while Pin is both masked and restricted.
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
    case ContentType::Custom: break;
  }
  return {content, lineType_ == LineType::MultiLineNewline, characterLimit_};
}

// The comparison uses the filtered text, so input that filters down to what is already there
// raises no event. The label is refreshed even then, because SetContentType comes through here and
// may have switched masking on or off.
void InputField::Apply(std::string text, bool notify) {
  std::string filtered = TextEditRules::Filter(text, Constraints());
  if (filtered == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(filtered);
  // A shorter text may leave the caret past its end: at 5 in a text cut to 3 characters, it moves
  // to 3.
  caret_ = std::min(caret_, CodePointCount(text_));
  UpdateLabel();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  Apply(text_, true);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Apply(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = Handle<Text>(text);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder_ = Handle<Graphic>(graphic);
  UpdateLabel();
}

std::string InputField::DisplayedText() const {
  if (!Masked()) return text_;
  // One asterisk per character, not per byte: "añb" is four bytes in UTF-8 but shows as three
  // asterisks.
  return std::string(CodePointCount(text_), asteriskChar_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.Get()) {
    // Typed text is shown as typed, never read as markup.
    label->SetSupportRichText(false);
    label->SetText(DisplayedText());
  }
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable() || readOnly_) return;
  // Only gaining focus moves the caret to the end; a further click on a focused field leaves it
  // where it is.
  if (!focused_) caret_ = CodePointCount(text_);
  focused_ = true;
  caretView_.RestartBlink();
  UpdateCaret();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so a second call, from a listener or from OnDeselect
  // followed by OnDisable, returns early and the end of the edit is told once.
  focused_ = false;
  UpdateCaret();
  onEndEdit_.Invoke(text_);
}

void InputField::SetCaretPosition(size_t characters) {
  caret_ = std::min(characters, CodePointCount(text_));
  caretView_.RestartBlink();
  UpdateCaret();
}

void InputField::Edit(const TextEdit& edit) {
  if (!focused_ || readOnly_) return;
  if (edit.kind == TextEdit::Kind::Submit) {
    if (lineType_ == LineType::MultiLineNewline) {
      // Goes round again as an insert, so the newline passes the same filter and character limit
      // as typed text. The other two line types end the edit instead.
      Edit({TextEdit::Kind::Insert, "\n"});
    } else {
      DeactivateInputField();
    }
    return;
  }
  TextEditRules::Caret next = TextEditRules::Apply({text_, caret_}, edit, Constraints());
  // Stored before the listeners run, so a listener that calls SetText has the new position clamped
  // to its own text.
  caret_ = next.caret;
  caretView_.RestartBlink();
  if (next.text != text_) {
    text_ = std::move(next.text);
    UpdateLabel();
    onValueChanged_.Invoke(text_);
  }
  // Comes after the listeners and reads the state afresh, so a listener that ended the edit gets a
  // hidden caret.
  UpdateCaret();
}

// The offset depends on what is displayed: with "añb" and the caret at 2, the plain text needs
// byte 3, the masked one byte 2.
void InputField::UpdateCaret() {
  Text* label = textComponent_.Get();
  if (!focused_ || !label) {
    caretView_.Hide();
    return;
  }
  // A masked text shows one one-byte asterisk per character.
  caretView_.Show(*label, Masked() ? caret_ : CodePointOffset(text_, caret_));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (Accepts(eventData)) ActivateInputField();
}

void InputField::OnUpdateSelected(PointerEventData&) {
  EventSystem* system = EventSystem::Current();
  if (!focused_ || !system) return;
  // A copy: a listener may end the edit or change the field.
  const std::vector<TextEdit> edits = system->GetInput().EditsThisFrame();
  for (const TextEdit& edit : edits) {
    // Submit can end the focus halfway through the list. Insert "a", Submit, Insert "b" adds just
    // the "a".
    if (!focused_) break;
    Edit(edit);
  }
}

// SetText and SetTextComponent do not touch the caret bar themselves; this call moves it to match.
void InputField::Update() { UpdateCaret(); }

void InputField::OnDeselect(PointerEventData& eventData) {
  Selectable::OnDeselect(eventData);
  DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
  UpdateCaret();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::LoadProperties(const PropertyReader& properties) {
  Selectable::LoadProperties(properties);
  // Content type, line type and limit are read before the text, because Constraints uses them to
  // filter it. No listener is called and the label is left alone; OnEnable refreshes it.
  contentType_ = ReadEnum(properties, "contentType", contentType_,
                          {"Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name",
                           "EmailAddress", "Password", "Pin", "Custom"});
  lineType_ = ReadEnum(properties, "lineType", lineType_, {"SingleLine", "MultiLineSubmit", "MultiLineNewline"});
  characterLimit_ = std::max(0, properties.Int("characterLimit", characterLimit_));
  readOnly_ = properties.Bool("readOnly", readOnly_);
  const std::string asterisk = properties.String("asteriskChar", std::string(1, asteriskChar_));
  // An empty or multi-byte string keeps the current character, since the masked caret offset
  // counts on one byte per asterisk.
  if (asterisk.size() == 1) asteriskChar_ = asterisk[0];
  if (auto text = ReadComponentRef<Text>(properties, "textComponent")) textComponent_ = text;
  if (auto placeholder = ReadComponentRef<Graphic>(properties, "placeholder")) placeholder_ = placeholder;
  text_ = TextEditRules::Filter(properties.String("text", text_), Constraints());
}

std::unique_ptr<Component> InputField::Clone() const {
  auto copy = std::make_unique<InputField>(*this);
  // A copy starts unfocused; it shows the copied caret object only once focused.
  copy->focused_ = false;
  return copy;
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(textComponent_);
  map.Remap(placeholder_);
  caretView_.RemapReferences(map);
}

}  // namespace engine::ui
