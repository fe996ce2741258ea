#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PropertyTree.h"
#include "engine/Template.h"

namespace engine {

// The parsed tree of a template. Engine-internal (only Template.cpp and its
// tests see it), which keeps the JSON header out of the public ones. The
// components' properties live in the template's PropertyTree; a node knows
// its parent, so its path is worked out only for messages.
struct TemplateNode {
  struct ComponentEntry {
    std::string type;
    bool enabled = true;
    detail::PropertyTree::Index properties = detail::PropertyTree::kNone;
  };
  struct RectValues {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
  };

  // From the root, for messages.
  [[nodiscard]] std::string Path() const {
    return parent ? parent->Path() + "/" + name : name;
  }

  std::string name;
  const TemplateNode* parent = nullptr;
  bool active = true;
  std::string tag = "Untagged";
  int layer = 0;
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};
  Vector3 scale{1, 1, 1};
  bool hasRect = false;
  RectValues rect;
  std::vector<ComponentEntry> components;
  std::vector<TemplateNode> children;
};

struct Template::Data {
  detail::PropertyTree properties;
  TemplateNode root;
  // Unknown component types are reported once per template, not per copy.
  mutable bool reported = false;
};

}  // namespace engine
