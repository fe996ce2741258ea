#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/Element.h"

// What a player sees of a window, and the layout rules it keeps: no two of
// its texts lie over each other, each text stays inside its box, no two
// controls cover each other, what an element draws stays inside the element,
// no panel of the window half covers a picture or a text, and no mark of a
// cell (a text beside its picture, not the picture's own caption) lies over
// the middle of the picture of the thing it shows. Something of
// the window that an opaque panel of its own drawn later lies over (a page
// laid over the form) is out of sight and out of the rules. The window walks
// of the tests (every window of the sample world, every window over a
// sample role) hold every window to them.
namespace testsupport {

inline std::string LayoutPath(const engine::GameObject& object) {
  std::string path;
  for (const engine::Transform* node = &object.GetTransform(); node; node = node->Parent()) {
    path = node->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
  }
  return path;
}

inline bool LayoutBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::Transform* node = &object.GetTransform(); node; node = node->Parent()) {
    if (node == &ancestor.GetTransform()) return true;
  }
  return false;
}

// The rectangle clipped by every mask above the object; empty when the
// masks hide it all.
inline engine::Rect ClippedByMasks(engine::Rect shown, const engine::GameObject& object) {
  for (const engine::Transform* node = object.GetTransform().Parent(); node; node = node->Parent()) {
    const engine::GameObject& above = node->GetGameObject();
    const auto* rectMask = above.GetComponent<engine::ui::RectMask2D>();
    const auto* mask = above.GetComponent<engine::ui::Mask>();
    if (!(rectMask && rectMask->Enabled()) && !(mask && mask->Enabled())) continue;
    const engine::Rect clip = engine::ui::RectUtility::ScreenRect(*above.GetRectTransform());
    const float left = std::max(shown.x, clip.x);
    const float bottom = std::max(shown.y, clip.y);
    const float right = std::min(shown.xMax(), clip.xMax());
    const float top = std::min(shown.yMax(), clip.yMax());
    shown = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
  }
  return shown;
}

inline engine::Rect ShownBox(const engine::GameObject& object) {
  return ClippedByMasks(engine::ui::RectUtility::ScreenRect(*object.GetRectTransform()), object);
}

// Whether two rectangles share more than an edge.
inline bool LayoutOverlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kEdge = 1.0f;
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kEdge &&
         std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kEdge;
}

// A control that takes taps (button, toggle, input field, drop-down) and is
// active, enabled and interactable.
inline const engine::ui::Selectable* TapTaker(const engine::GameObject& object) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    const auto* control = dynamic_cast<const engine::ui::Selectable*>(&object.ComponentAt(i));
    if (!control || !dynamic_cast<const engine::ui::IPointerClickHandler*>(control)) continue;
    if (control->Enabled() && control->IsInteractable()) return control;
  }
  return nullptr;
}

inline bool ShowsText(const engine::GameObject& object) {
  const auto* text = object.GetComponent<engine::ui::Text>();
  return text && text->Enabled() && text->GetColor().a > 0.05f && !text->PlainText().empty();
}

// The shown objects with a rect of one window, or of windows shown
// together in the order they are drawn, in draw order (parents before
// children, children in order).
class WindowLayout {
 public:
  explicit WindowLayout(const engine::GameObject& window) { Collect(window); }
  explicit WindowLayout(const std::vector<const engine::GameObject*>& windows) {
    for (const engine::GameObject* window : windows) Collect(*window);
  }

  // Every rule's findings, each under its name; empty when all hold.
  [[nodiscard]] std::string Faults() const {
    std::string faults;
    const auto add = [&faults](const char* rule, const std::string& found) {
      if (!found.empty()) faults += std::string(rule) + ": " + found + "\n";
    };
    add("texts over texts", TextsOverOneAnother());
    add("texts out of their boxes", TextsOutOfTheirBoxes());
    add("controls over controls", ControlsCoveringEachOther());
    add("parts out of their elements", PartsOutOfTheirElements());
    add("things half under a panel", PartlyUnderPanels());
    add("marks over the middle of a picture", MarksOverPictures());
    return faults;
  }

  // "<path>; " for each shown text or control that lies under the area (a
  // strip another window draws over this one).
  [[nodiscard]] std::string ShownUnder(const engine::Rect& area) const {
    std::string report;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      const engine::GameObject& object = *drawn_[at];
      if ((!ShowsText(object) && !TapTaker(object)) || OutOfSight(at)) continue;
      if (LayoutOverlap(ShownBox(object), area)) report += LayoutPath(object) + "; ";
    }
    return report;
  }

  // "<text> over <text>; " for each two texts of the window of which one
  // lies over the other: their boxes overlap, or, for a text the template
  // nests inside another's box on purpose (a value inside its caption's
  // row), what they draw does.
  [[nodiscard]] std::string TextsOverOneAnother() const {
    std::vector<size_t> texts;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      if (ShowsText(*drawn_[at]) && !OutOfSight(at)) texts.push_back(at);
    }
    std::string report;
    for (size_t a = 0; a < texts.size(); ++a) {
      for (size_t b = a + 1; b < texts.size(); ++b) {
        const engine::GameObject& first = *drawn_[texts[a]];
        const engine::GameObject& second = *drawn_[texts[b]];
        const bool nested = LayoutBelow(second, first) || LayoutBelow(first, second);
        const bool over = nested ? LayoutOverlap(Ink(first), Ink(second)) : LayoutOverlap(ShownBox(first), ShownBox(second));
        if (over) report += Named(first) + (nested ? " draws over " : " over ") + Named(second) + "; ";
      }
    }
    return report;
  }

  // "<text>; " for each text whose lines leave its box.
  [[nodiscard]] std::string TextsOutOfTheirBoxes() const {
    constexpr float kSlack = 0.5f;
    std::string report;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      const engine::GameObject& object = *drawn_[at];
      if (!ShowsText(object) || OutOfSight(at)) continue;
      const auto& text = *object.GetComponent<engine::ui::Text>();
      const engine::Rect box = object.GetRectTransform()->GetRect();
      for (const engine::ui::Text::Line& line : text.Lines()) {
        if (line.range.length == 0) continue;
        const bool wide = line.rect.x < box.x - kSlack || line.rect.xMax() > box.xMax() + kSlack;
        const bool high = line.rect.y < box.y - kSlack || line.rect.yMax() > box.yMax() + kSlack;
        if (wide || high) {
          report += Named(object) + (wide ? " wider" : " higher") + " than its box; ";
          break;
        }
      }
    }
    return report;
  }

  // "<part> covers <part>; " for each two controls of which something shown
  // of one lies over something shown of the other.
  [[nodiscard]] std::string ControlsCoveringEachOther() const {
    struct Control {
      const engine::GameObject* object;
      std::vector<std::pair<const engine::GameObject*, engine::Rect>> parts;
    };
    std::vector<Control> controls;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      if (!TapTaker(*drawn_[at]) || OutOfSight(at)) continue;
      Control control{drawn_[at], {}};
      CollectParts(*drawn_[at], *drawn_[at], control.parts);
      controls.push_back(std::move(control));
    }
    std::string report;
    for (size_t a = 0; a < controls.size(); ++a) {
      for (size_t b = a + 1; b < controls.size(); ++b) {
        if (LayoutBelow(*controls[a].object, *controls[b].object) || LayoutBelow(*controls[b].object, *controls[a].object)) {
          continue;
        }
        bool reported = false;
        for (const auto& [partA, rectA] : controls[a].parts) {
          for (const auto& [partB, rectB] : controls[b].parts) {
            if (reported || !LayoutOverlap(rectA, rectB)) continue;
            report += LayoutPath(*partA) + " covers " + LayoutPath(*partB) + "; ";
            reported = true;
          }
        }
      }
    }
    return report;
  }

  // "<button>; " for each shown button drawn as a plain opaque box, with no
  // picture and no text of its own or below it (a close button without its
  // "X"): a player cannot tell what it does. A see-through button (a mask
  // that closes the window on a tap) draws nothing and is not one. Only
  // where the sample art is drawn: without it every picture is missing.
  [[nodiscard]] std::string BlankButtons() const {
    std::string report;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      const engine::GameObject& object = *drawn_[at];
      const auto* button = object.GetComponent<engine::ui::Button>();
      if (!button || !TapTaker(object) || !Opaque(object) || OutOfSight(at)) continue;
      std::vector<std::pair<const engine::GameObject*, engine::Rect>> parts;
      CollectParts(object, object, parts);
      const bool says = std::any_of(parts.begin(), parts.end(), [](const auto& part) {
        const auto* image = part.first->template GetComponent<engine::ui::Image>();
        return ShowsText(*part.first) || (image && image->Enabled() && image->ActiveSprite());
      });
      if (!says) report += LayoutPath(object) + "; ";
    }
    return report;
  }

  // "<part> out of <element>; " for each element (a list item, a cell, an
  // icon) of which a picture or text it draws itself (not one of its
  // controls, nor of the elements it holds) leaves its rect: a highlight
  // bigger than its cell covers the cells beside it.
  [[nodiscard]] std::string PartsOutOfTheirElements() const {
    std::string report;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      const engine::GameObject& element = *drawn_[at];
      if (!element.GetComponent<Element>() || OutOfSight(at)) continue;
      const engine::Rect outer = ShownBox(element);
      for (size_t part = at + 1; part < drawn_.size() && LayoutBelow(*drawn_[part], element); ++part) {
        const engine::GameObject& object = *drawn_[part];
        if (!Visible(object) || HeldApart(object, element)) continue;
        const engine::Rect inner = ShownBox(object);
        if (inner.width <= 0 || inner.height <= 0) continue;
        constexpr float kSlack = 0.5f;
        if (inner.x < outer.x - kSlack || inner.xMax() > outer.xMax() + kSlack || inner.y < outer.y - kSlack ||
            inner.yMax() > outer.yMax() + kSlack) {
          report += LayoutPath(object) + " out of " + LayoutPath(element) + "; ";
          break;
        }
      }
    }
    return report;
  }

  // "<text> over <picture>; " for each text of an element (a cell) drawn
  // over the middle half of the picture of a thing (an item, a piece, a
  // title) the element draws before it: a mark such as "必掉" belongs beside
  // what the picture shows. A text held below the picture is its own
  // caption, and the got stamp ("已获得") is laid over a thing already taken
  // on purpose; both may lie over it.
  [[nodiscard]] std::string MarksOverPictures() const {
    std::string report;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      const engine::GameObject& element = *drawn_[at];
      if (!element.GetComponent<Element>() || OutOfSight(at)) continue;
      for (size_t picture = at + 1; picture < drawn_.size() && LayoutBelow(*drawn_[picture], element); ++picture) {
        const engine::GameObject& shown = *drawn_[picture];
        if (!ThingPicture(shown) || HeldApart(shown, element)) continue;
        const engine::Rect box = ShownBox(shown);
        const engine::Rect middle{box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2};
        for (size_t mark = picture + 1; mark < drawn_.size() && LayoutBelow(*drawn_[mark], element); ++mark) {
          const engine::GameObject& text = *drawn_[mark];
          if (!ShowsText(text) || LayoutBelow(text, shown) || HeldApart(text, element) || text.Name() == "txt_Got") {
            continue;
          }
          if (LayoutOverlap(Ink(text), middle)) report += Named(text) + " over " + LayoutPath(shown) + "; ";
        }
      }
    }
    return report;
  }

  // "<thing> partly under <panel>; " for each picture or text of the window
  // that a panel of the window drawn after it (a plain opaque box at least as
  // large as what it covers, not a mark on it) covers in part: a name half
  // under the panel beside it. What a page covers whole is out of sight.
  [[nodiscard]] std::string PartlyUnderPanels() const {
    std::string report;
    for (size_t at = 0; at < drawn_.size(); ++at) {
      const engine::GameObject& object = *drawn_[at];
      const auto* image = object.GetComponent<engine::ui::Image>();
      const bool picture = image && image->Enabled() && image->ActiveSprite() && image->GetColor().a > 0.05f;
      if ((!picture && !ShowsText(object)) || OutOfSight(at)) continue;
      const engine::Rect box = ShownBox(object);
      for (size_t later = at + 1; later < drawn_.size(); ++later) {
        const engine::GameObject& over = *drawn_[later];
        if (LayoutBelow(over, object) || !Opaque(over) || over.GetComponent<engine::ui::Image>()->ActiveSprite()) continue;
        const engine::Rect cover = ShownBox(over);
        if (cover.width * cover.height < box.width * box.height || !LayoutOverlap(box, cover)) continue;
        report += LayoutPath(object) + " partly under " + LayoutPath(over) + "; ";
        break;
      }
    }
    return report;
  }

 private:
  static bool Visible(const engine::GameObject& object) {
    const auto* image = object.GetComponent<engine::ui::Image>();
    return ShowsText(object) || (image && image->Enabled() && image->GetColor().a >= 0.05f);
  }

  // Whether the object shows the picture of a thing from the atlases of
  // items, pieces and titles (not a frame, a backdrop or a button).
  static bool ThingPicture(const engine::GameObject& object) {
    const auto* image = object.GetComponent<engine::ui::Image>();
    const engine::Sprite* sprite = image && image->Enabled() && image->GetColor().a >= 0.05f ? image->ActiveSprite() : nullptr;
    if (!sprite) return false;
    const std::string& path = sprite->Path();
    return path.starts_with("Art/Atlas/icon/") || path.starts_with("Art/Atlas/equip/") ||
           path.starts_with("Art/Atlas/title/");
  }

  // Whether the object belongs to a control or an element held below the
  // element, which keep their own bounds.
  static bool HeldApart(const engine::GameObject& object, const engine::GameObject& element) {
    for (const engine::Transform* node = &object.GetTransform(); node && node != &element.GetTransform();
         node = node->Parent()) {
      const engine::GameObject& step = node->GetGameObject();
      if (TapTaker(step) || step.GetComponent<Element>()) return true;
    }
    return false;
  }

  void Collect(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (object.GetRectTransform()) drawn_.push_back(&object);
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i) Collect(object.GetTransform().GetChild(i)->GetGameObject());
  }

  static std::string Named(const engine::GameObject& object) {
    return LayoutPath(object) + " \"" + object.GetComponent<engine::ui::Text>()->PlainText().substr(0, 24) + "\"";
  }

  static bool Opaque(const engine::GameObject& object) {
    const auto* image = object.GetComponent<engine::ui::Image>();
    return image && image->Enabled() && image->GetColor().a >= 0.99f;
  }

  // Whether an opaque image of the window drawn later, of another branch,
  // lies over the object's centre: a page laid over it hides it.
  [[nodiscard]] bool OutOfSight(size_t at) const {
    const engine::GameObject& object = *drawn_[at];
    const engine::Rect shown = ShownBox(object);
    if (shown.width <= 0 || shown.height <= 0) return true;
    const engine::Vector2 centre{shown.x + shown.width / 2, shown.y + shown.height / 2};
    for (size_t later = at + 1; later < drawn_.size(); ++later) {
      const engine::GameObject& over = *drawn_[later];
      if (LayoutBelow(over, object) || !Opaque(over)) continue;
      if (ShownBox(over).Contains(centre)) return true;
    }
    return false;
  }

  // The box of what the text draws: its lines, each as high as the font (the
  // glyphs, not the line's spacing).
  static engine::Rect Ink(const engine::GameObject& object) {
    const auto& text = *object.GetComponent<engine::ui::Text>();
    const engine::RectTransform& rect = *object.GetRectTransform();
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any = false;
    for (const engine::ui::Text::Line& line : text.Lines()) {
      if (line.range.length == 0) continue;
      const float middle = line.rect.y + line.rect.height / 2;
      const float half = static_cast<float>(text.FontSize()) / 2;
      const engine::Vector3 a = rect.TransformPoint({line.rect.x, middle - half, 0});
      const engine::Vector3 b = rect.TransformPoint({line.rect.xMax(), middle + half, 0});
      if (!any) {
        left = right = a.x;
        bottom = top = a.y;
        any = true;
      }
      left = std::min({left, a.x, b.x});
      right = std::max({right, a.x, b.x});
      bottom = std::min({bottom, a.y, b.y});
      top = std::max({top, a.y, b.y});
    }
    return any ? ClippedByMasks({left, bottom, right - left, top - bottom}, object) : engine::Rect{};
  }

  // What a control shows: itself and what it draws below it, but for the
  // controls it holds, each with its shown rectangle.
  static void CollectParts(const engine::GameObject& control, const engine::GameObject& object,
                           std::vector<std::pair<const engine::GameObject*, engine::Rect>>& parts) {
    if (!object.ActiveInHierarchy() || !object.GetRectTransform()) return;
    if (&object != &control && TapTaker(object)) return;
    const engine::Rect shown = ShownBox(object);
    if ((&object == &control || Visible(object)) && shown.width > 0 && shown.height > 0) parts.emplace_back(&object, shown);
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
      CollectParts(control, object.GetTransform().GetChild(i)->GetGameObject(), parts);
    }
  }

  std::vector<const engine::GameObject*> drawn_;
};

}  // namespace testsupport
