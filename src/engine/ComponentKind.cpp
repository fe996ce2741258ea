/*
 * Works out which engine classes and layout interfaces a component's dynamic type matches and
 * stamps the answer on the component as a word of bits and two byte offsets. Classify is the way
 * in: it looks the class up in a per-thread table, and only on a miss runs the chain of
 * dynamic_casts in KindsOf and measures the offsets. Later components of the same class cost one
 * hash lookup and three copied numbers.
 */
#include "engine/ComponentKind.h"

#include <typeindex>
#include <unordered_map>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::detail {
namespace {

template <typename T>
uint32_t BitIf(Component& component, uint32_t bit) {
  // A cast to a base succeeds too, so bits add up: a component that casts to Behaviour, Graphic
  // and Image gets 1 | 8 | 16 = 25.
  return dynamic_cast<T*>(&component) ? bit : 0;
}

uint32_t KindsOf(Component& component) {
  uint32_t kinds = 0;
  kinds |= BitIf<Behaviour>(component, kind::kBehaviour);
  kinds |= BitIf<Transform>(component, kind::kTransform);
  kinds |= BitIf<RectTransform>(component, kind::kRectTransform);
  kinds |= BitIf<ui::Graphic>(component, kind::kGraphic);
  kinds |= BitIf<ui::Image>(component, kind::kImage);
  kinds |= BitIf<ui::Text>(component, kind::kText);
  kinds |= BitIf<ui::Outline>(component, kind::kOutline);
  kinds |= BitIf<ui::Canvas>(component, kind::kCanvas);
  kinds |= BitIf<ui::CanvasScaler>(component, kind::kCanvasScaler);
  kinds |= BitIf<ui::CanvasGroup>(component, kind::kCanvasGroup);
  kinds |= BitIf<ui::RectMask2D>(component, kind::kRectMask2D);
  kinds |= BitIf<ui::Mask>(component, kind::kMask);
  kinds |= BitIf<ui::LayoutElement>(component, kind::kLayoutElement);
  kinds |= BitIf<ui::LayoutGroup>(component, kind::kLayoutGroup);
  kinds |= BitIf<ui::ContentSizeFitter>(component, kind::kContentSizeFitter);
  kinds |= BitIf<ui::ILayoutElement>(component, kind::kLayoutElementInterface);
  kinds |= BitIf<ui::ILayoutController>(component, kind::kLayoutControllerInterface);
  kinds |= BitIf<ui::ILayoutGroup>(component, kind::kLayoutGroupInterface);
  kinds |= BitIf<ui::ILayoutSelfController>(component, kind::kSelfControllerInterface);
  return kinds;
}

}  // namespace

// Needs a fully constructed component: inside a base class constructor, typeid and dynamic_cast
// would see only that base.
void Classify(Component& component) {
  // The kinds and the interfaces' offsets are the class's: worked out once
  // per class (a screenful of list rows attaches hundreds of components of a
  // dozen classes).
  struct ClassKinds {
    uint32_t kinds = 0;
    // Stays 0 when the interface is absent, and 0 is also a possible real offset, so the kind bit
    // must be tested first.
    int32_t layoutElementAt = 0;
    int32_t layoutControllerAt = 0;
  };
  // One table per thread, so filling it needs no lock.
  thread_local std::unordered_map<std::type_index, ClassKinds> known;
  const std::type_index type(typeid(component));
  auto found = known.find(type);
  if (found == known.end()) {
    // Measured from the Component part, not from the start of the whole object. The distance is
    // the same in every object of one dynamic type, and signed because the interface may lie
    // before the Component part.
    const auto offsetOf = [&](const void* part) {
      return static_cast<int32_t>(static_cast<const char*>(part) - reinterpret_cast<const char*>(&component));
    };
    ClassKinds made{KindsOf(component)};
    if ((made.kinds & kind::kLayoutElementInterface) != 0) {
      made.layoutElementAt = offsetOf(dynamic_cast<ui::ILayoutElement*>(&component));
    }
    if ((made.kinds & kind::kLayoutControllerInterface) != 0) {
      made.layoutControllerAt = offsetOf(dynamic_cast<ui::ILayoutController*>(&component));
    }
    found = known.emplace(type, made).first;
  }
  component.kinds_ = found->second.kinds;
  component.layoutElementAt_ = found->second.layoutElementAt;
  component.layoutControllerAt_ = found->second.layoutControllerAt;
}

}  // namespace engine::detail
