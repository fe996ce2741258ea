#pragma once

#include <string>

#include "engine/ui/InputCaret.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEditRules.h"

namespace engine::ui {

// A one-line (or multi-line) text entry. A tap focuses it with the caret at
// the end of its text; while focused, typed, pasted and input-method text goes
// in at the caret, Backspace and Delete take a character away, Left, Right,
// Home and End move the caret, all by characters, never bytes. Enter (single
// line) or losing the focus ends the edit and tells the end-edit listeners.
// Its text component shows the text, or a row of asterisks for passwords and
// pins, so a password is never put on screen; the placeholder shows while it
// is empty, the blinking caret while it is focused. Content types and the
// character limit (in characters, 0 for none) apply to typed text and to text
// set from code alike. Nothing it is given is logged.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class ContentType {
    Standard = 0, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom
  };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

  [[nodiscard]] const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  [[nodiscard]] ContentType GetContentType() const { return contentType_; }
  void SetContentType(ContentType type);
  [[nodiscard]] LineType GetLineType() const { return lineType_; }
  void SetLineType(LineType type) { lineType_ = type; }
  [[nodiscard]] int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  [[nodiscard]] bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  [[nodiscard]] Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  [[nodiscard]] Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* graphic);

  // What the text component shows.
  [[nodiscard]] std::string DisplayedText() const;
  [[nodiscard]] bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Where typing goes, in characters from the start of the text.
  [[nodiscard]] size_t CaretPosition() const { return caret_; }
  void SetCaretPosition(size_t characters);
  // The caret's object below the text component once it has shown.
  [[nodiscard]] GameObject* CaretObject() const { return caretView_.Object(); }

  UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnUpdateSelected(PointerEventData& eventData) override;
  void OnDeselect(PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override;
  void LoadProperties(const PropertyReader& properties) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  [[nodiscard]] bool Masked() const;
  [[nodiscard]] InputConstraints Constraints() const;
  void Apply(std::string text, bool notify);
  // One typed text or editing key, while focused.
  void Edit(const TextEdit& edit);
  void UpdateLabel();
  void UpdateCaret();

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  char asteriskChar_ = '*';
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  bool focused_ = false;
  size_t caret_ = 0;
  InputCaret caretView_;
  UiEvent<const std::string&> onValueChanged_;
  UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine::ui
