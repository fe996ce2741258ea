#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;
class Component;
class Transform;
class RectTransform;
namespace ui {
class Graphic;
class Image;
class Text;
class Outline;
class Canvas;
class CanvasScaler;
class CanvasGroup;
class RectMask2D;
class Mask;
class LayoutElement;
class LayoutGroup;
class ContentSizeFitter;
class ILayoutElement;
class ILayoutController;
class ILayoutGroup;
class ILayoutSelfController;
}  // namespace ui

// What a component is, worked out once when it is attached, so the checks of
// the per-frame paths (layout, drawing, raycasts, updates) are a bit test or
// a stored pointer rather than a dynamic_cast through the type names.
namespace kind {
inline constexpr uint32_t kBehaviour = 1u << 0;
inline constexpr uint32_t kTransform = 1u << 1;
inline constexpr uint32_t kRectTransform = 1u << 2;
inline constexpr uint32_t kGraphic = 1u << 3;
inline constexpr uint32_t kImage = 1u << 4;
inline constexpr uint32_t kText = 1u << 5;
inline constexpr uint32_t kOutline = 1u << 6;
inline constexpr uint32_t kCanvas = 1u << 7;
inline constexpr uint32_t kCanvasScaler = 1u << 8;
inline constexpr uint32_t kCanvasGroup = 1u << 9;
inline constexpr uint32_t kRectMask2D = 1u << 10;
inline constexpr uint32_t kMask = 1u << 11;
inline constexpr uint32_t kLayoutElement = 1u << 12;
inline constexpr uint32_t kLayoutGroup = 1u << 13;
inline constexpr uint32_t kContentSizeFitter = 1u << 14;
// The layout interfaces, whichever class implements them.
inline constexpr uint32_t kLayoutElementInterface = 1u << 15;
inline constexpr uint32_t kLayoutControllerInterface = 1u << 16;
inline constexpr uint32_t kLayoutGroupInterface = 1u << 17;
inline constexpr uint32_t kSelfControllerInterface = 1u << 18;
}  // namespace kind

// The bit of a class whose pointer a Component* can be static_cast to; 0 for
// the others, which keep the dynamic_cast.
template <typename T>
struct KindOf : std::integral_constant<uint32_t, 0> {};
template <>
struct KindOf<Behaviour> : std::integral_constant<uint32_t, kind::kBehaviour> {};
template <>
struct KindOf<Transform> : std::integral_constant<uint32_t, kind::kTransform> {};
template <>
struct KindOf<RectTransform> : std::integral_constant<uint32_t, kind::kRectTransform> {};
template <>
struct KindOf<ui::Graphic> : std::integral_constant<uint32_t, kind::kGraphic> {};
template <>
struct KindOf<ui::Image> : std::integral_constant<uint32_t, kind::kImage> {};
template <>
struct KindOf<ui::Text> : std::integral_constant<uint32_t, kind::kText> {};
template <>
struct KindOf<ui::Outline> : std::integral_constant<uint32_t, kind::kOutline> {};
template <>
struct KindOf<ui::Canvas> : std::integral_constant<uint32_t, kind::kCanvas> {};
template <>
struct KindOf<ui::CanvasScaler> : std::integral_constant<uint32_t, kind::kCanvasScaler> {};
template <>
struct KindOf<ui::CanvasGroup> : std::integral_constant<uint32_t, kind::kCanvasGroup> {};
template <>
struct KindOf<ui::RectMask2D> : std::integral_constant<uint32_t, kind::kRectMask2D> {};
template <>
struct KindOf<ui::Mask> : std::integral_constant<uint32_t, kind::kMask> {};
template <>
struct KindOf<ui::LayoutElement> : std::integral_constant<uint32_t, kind::kLayoutElement> {};
template <>
struct KindOf<ui::LayoutGroup> : std::integral_constant<uint32_t, kind::kLayoutGroup> {};
template <>
struct KindOf<ui::ContentSizeFitter> : std::integral_constant<uint32_t, kind::kContentSizeFitter> {};

namespace detail {
// Sets the component's kind bits and interface pointers; called once as it
// is attached to its object.
void Classify(Component& component);
}  // namespace detail

}  // namespace engine
