#pragma once

#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ComponentKind.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class CloneMap;
class PropertyReader;
namespace detail {
class Lifecycle;
}

// The base of everything attached to a scene object. The object owns its
// components; a component lives until it or its object is destroyed. A
// component's constructor runs before it is attached: work that needs the
// object belongs in the creation hook (Behaviour::Awake). Main thread only.
class Component : public Object {
 public:
  ~Component() override;

  [[nodiscard]] GameObject& GetGameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& GetTransform() const;
  // nullptr when the object has a plain transform.
  [[nodiscard]] RectTransform* GetRectTransform() const;
  [[nodiscard]] const std::string& Name() const;

  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const;

  // A copy of this component for a clone of its object, or nullptr when the
  // class cannot be copied (the clone then lacks it and the log says so). A
  // copyable class overrides this as `return std::make_unique<T>(*this);`.
  [[nodiscard]] virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a clone is built: point handles that named objects inside the
  // original tree at their copies (CloneMap::Remap).
  virtual void RemapReferences(const CloneMap& map) {}
  // Reads designer-set data from a template; runs before the creation hook.
  virtual void LoadProperties(const PropertyReader& properties) {}

  // Destroy was called and the end of the frame has not yet come.
  [[nodiscard]] bool IsDestroying() const { return destroying_; }
  // The class name, for logs.
  [[nodiscard]] std::string TypeName() const;

  // Whether it is any of the kinds (kind::k...), as classified on attach.
  [[nodiscard]] bool IsKind(uint32_t kinds) const { return (kinds_ & kinds) != 0; }
  // This component as T, or nullptr: a bit test for the engine's own
  // classes and the layout interfaces, a dynamic_cast for any other type.
  template <typename T>
  [[nodiscard]] T* As() {
    if constexpr (KindOf<T>::value != 0) {
      return (kinds_ & KindOf<T>::value) ? static_cast<T*>(this) : nullptr;
    } else if constexpr (std::is_same_v<T, ui::ILayoutElement>) {
      return (kinds_ & kind::kLayoutElementInterface) ? Interface<T>(layoutElementAt_) : nullptr;
    } else if constexpr (std::is_same_v<T, ui::ILayoutController>) {
      return (kinds_ & kind::kLayoutControllerInterface) ? Interface<T>(layoutControllerAt_) : nullptr;
    } else if constexpr (std::is_same_v<T, ui::ILayoutGroup>) {
      return (kinds_ & kind::kLayoutGroupInterface) ? static_cast<T*>(Interface<ui::ILayoutController>(layoutControllerAt_))
                                                     : nullptr;
    } else if constexpr (std::is_same_v<T, ui::ILayoutSelfController>) {
      return (kinds_ & kind::kSelfControllerInterface)
                 ? static_cast<T*>(Interface<ui::ILayoutController>(layoutControllerAt_))
                 : nullptr;
    } else {
      return dynamic_cast<T*>(this);
    }
  }

 protected:
  Component() = default;
  // A copy belongs to no object until it is attached.
  Component(const Component& other) : Object(other) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class detail::Lifecycle;
  friend void detail::Classify(Component& component);
  // A layout interface of this component, found at its offset from the
  // component (the same for every object of a class: Classify works it out
  // once per class). Offsets in place of pointers keep every component, most
  // of which have no layout interface, eight bytes smaller.
  template <typename I>
  [[nodiscard]] I* Interface(int32_t offset) {
    return std::launder(reinterpret_cast<I*>(reinterpret_cast<char*>(this) + offset));
  }

  GameObject* gameObject_ = nullptr;
  uint32_t kinds_ = 0;
  int32_t layoutElementAt_ = 0;     // with kind::kLayoutElementInterface
  int32_t layoutControllerAt_ = 0;  // with kind::kLayoutControllerInterface
  bool destroying_ = false;
};

}  // namespace engine
