#include "engine/ui/InputCaret.h"

#include <cmath>
#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Rect InputCaret::Locate(const Text& text, size_t at) {
  const RectTransform* rectTransform = text.GetRectTransform();
  const Rect box = rectTransform ? rectTransform->GetRect() : Rect{};
  const FontMetrics& metrics = FontMetrics::Current();
  const std::vector<Text::Line> lines = text.Lines();
  if (lines.empty()) {
    // Nothing typed yet: where the first character would go.
    const float height = metrics.LineHeight(text.FontSize()) * text.LineSpacing();
    const float x = box.width * AlignmentOnAxis(text.Alignment(), 0);
    const float top = box.height - (box.height - height) * AlignmentOnAxis(text.Alignment(), 1);
    return {x - kWidth / 2, top - height, kWidth, height};
  }
  // The last line starting at or before the caret holds it; past a line's
  // end (a break or the space at a wrap) it stays at that end.
  const Text::Line* holder = &lines.front();
  for (const Text::Line& line : lines) {
    if (line.range.start <= at) holder = &line;
  }
  const size_t start = holder->range.start;
  const size_t stop = std::min(at, start + holder->range.length);
  const std::string plain = text.PlainText();
  const float prefix = stop > start ? metrics.LineWidth(std::string_view(plain).substr(start, stop - start),
                                                        text.FontSize())
                                    : 0;
  const Rect& line = holder->rect;
  return {line.x - box.x + prefix - kWidth / 2, line.y - box.y, kWidth, line.height};
}

void InputCaret::Show(Text& text, size_t at) {
  GameObject* object = object_.Get();
  if (!object) {
    // A child of the text, so it is drawn after it, over it.
    object = &GameObject::Create("Caret", &text.GetGameObject().GetTransform());
    auto& rect = object->AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    object->AddComponent<Image>().SetRaycastTarget(false);
    object_ = Handle<GameObject>(object);
  }
  const Rect place = Locate(text, at);
  RectTransform* rect = object->GetRectTransform();
  rect->SetAnchoredPosition(place.min());
  rect->SetSizeDelta(place.size());
  Color color = text.GetColor();
  color.a = 1;
  object->GetComponent<Image>()->SetColor(color);
  object->SetActive(BlinkOn());
}

void InputCaret::Hide() {
  if (GameObject* object = object_.Get()) object->SetActive(false);
}

void InputCaret::RestartBlink() { blinkStart_ = Time::UnscaledTime(); }

bool InputCaret::BlinkOn() const {
  const float period = 1 / kBlinkRate;
  return std::fmod(Time::UnscaledTime() - blinkStart_, period) < period / 2;
}

void InputCaret::RemapReferences(const CloneMap& map) {
  // A copy outside the cloned tree keeps no hold on the original's caret.
  object_ = Handle<GameObject>(dynamic_cast<GameObject*>(map.Find(object_.Get())));
}

}  // namespace engine::ui
