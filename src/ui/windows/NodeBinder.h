#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

// The typed look-ups a window or an element makes of the objects of its
// template, once, when it is created. Each look-up that finds nothing is
// remembered, so a test can open every window and list what its code asked
// for that the template lacks (a hit needs no record: windows and elements
// live for the run, thousands of them); a miss is logged as an error with the
// template and the path, and the caller gets nullptr. Owned by the window or
// element; main thread.
class NodeBinder {
 public:
  struct Binding {
    std::string path;
    std::string type;  // the component class, or "GameObject"
    bool found = false;
  };

  // root: the object the paths start from; owner names it in the log.
  void SetRoot(engine::Transform& root) { root_ = &root; }

  // The object at a path relative to the root ("" is the root), inactive ones
  // included.
  engine::GameObject* Object(std::string_view path);
  // The component T on the object at the path.
  template <typename T>
  T* Component(std::string_view path) {
    engine::GameObject* object = Lookup(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    Record(path, typeid(T), component != nullptr);
    return component;
  }

  // The look-ups that found nothing.
  [[nodiscard]] const std::vector<Binding>& Missing() const { return missing_; }

 private:
  engine::GameObject* Lookup(std::string_view path) const;
  void Record(std::string_view path, const std::type_info& type, bool found);

  engine::Handle<engine::Transform> root_;
  std::vector<Binding> missing_;
};

namespace engine::ui {
class Text;
}
namespace engine {
class PropertyReader;
}

// The template's list of texts to localise ("listText": paths relative to the
// object), read with the properties and looked up through the binder once
// the tree exists. Shared by windows and elements.
class TemplateTexts {
 public:
  void Load(const engine::PropertyReader& properties);
  [[nodiscard]] std::vector<engine::Handle<engine::ui::Text>> Bind(NodeBinder& binder) const;

 private:
  std::vector<std::string> paths_;
};
