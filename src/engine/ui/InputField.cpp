#include "engine/ui/InputField.h"

#include "engine/CloneMap.h"
#include "engine/PropertyReader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t CodePoints(std::string_view text) {
  size_t count = 0;
  Utf8Reader reader(text);
  while (!reader.AtEnd()) {
    reader.Next();
    ++count;
  }
  return count;
}

}  // namespace

bool InputAccepts(InputField::ContentType type, std::string_view existing, char32_t c) {
  using Type = InputField::ContentType;
  switch (type) {
    case Type::IntegerNumber:
    case Type::Pin:
      return IsDigit(c) || (c == U'-' && existing.empty() && type == Type::IntegerNumber);
    case Type::DecimalNumber:
      return IsDigit(c) || (c == U'-' && existing.empty()) ||
             (c == U'.' && existing.find('.') == std::string_view::npos);
    case Type::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case Type::Name:
      return c != U'\n' && c != U'\t' && (c != U' ' || (!existing.empty() && existing.back() != ' '));
    case Type::EmailAddress:
      return IsDigit(c) || IsAsciiLetter(c) || (c == U'@' && existing.find('@') == std::string_view::npos) ||
             std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
    case Type::Standard:
    case Type::Autocorrected:
    case Type::Password:
    case Type::Custom:
      return true;
  }
  return true;
}

bool InputField::Masked() const { return contentType_ == ContentType::Password || contentType_ == ContentType::Pin; }

std::string InputField::Filter(std::string_view input, std::string_view existing) const {
  std::string result(existing);
  size_t count = CodePoints(existing);
  Utf8Reader reader(input);
  while (!reader.AtEnd()) {
    const char32_t c = reader.Next();
    if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
    if ((c == U'\n' || c == U'\r') && lineType_ != LineType::MultiLineNewline) continue;
    if (!InputAccepts(contentType_, result, c)) continue;
    AppendUtf8(result, c);
    ++count;
  }
  return result;
}

void InputField::Apply(std::string text, bool notify) {
  std::string filtered = Filter(text, "");
  if (filtered == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(filtered);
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
  return std::string(CodePoints(text_), asteriskChar_);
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
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::AppendTyped(std::string_view utf8) {
  if (!focused_ || readOnly_) return;
  const std::string next = Filter(utf8, text_);
  if (next == text_) return;
  text_ = next;
  UpdateLabel();
  onValueChanged_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (Accepts(eventData)) ActivateInputField();
}

void InputField::OnUpdateSelected(PointerEventData&) {
  EventSystem* system = EventSystem::Current();
  if (!focused_ || !system) return;
  const InputState& input = system->GetInput();
  if (!input.TextThisFrame().empty()) AppendTyped(input.TextThisFrame());
  if (input.SubmitThisFrame()) {
    if (lineType_ == LineType::MultiLineNewline) {
      AppendTyped("\n");
    } else {
      DeactivateInputField();
    }
  }
}

void InputField::OnDeselect(PointerEventData& eventData) {
  Selectable::OnDeselect(eventData);
  DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::LoadProperties(const PropertyReader& properties) {
  Selectable::LoadProperties(properties);
  contentType_ = ReadEnum(properties, "contentType", contentType_,
                          {"Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name",
                           "EmailAddress", "Password", "Pin", "Custom"});
  lineType_ = ReadEnum(properties, "lineType", lineType_, {"SingleLine", "MultiLineSubmit", "MultiLineNewline"});
  characterLimit_ = std::max(0, properties.Int("characterLimit", characterLimit_));
  readOnly_ = properties.Bool("readOnly", readOnly_);
  const std::string asterisk = properties.String("asteriskChar", std::string(1, asteriskChar_));
  if (asterisk.size() == 1) asteriskChar_ = asterisk[0];
  if (auto text = ReadComponentRef<Text>(properties, "textComponent")) textComponent_ = text;
  if (auto placeholder = ReadComponentRef<Graphic>(properties, "placeholder")) placeholder_ = placeholder;
  text_ = Filter(properties.String("text", text_), "");
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(textComponent_);
  map.Remap(placeholder_);
}

}  // namespace engine::ui
