#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {

// The parsed tree of a template. Engine-internal (only Template.cpp and its
// tests see it), which keeps the JSON header out of the public ones.
struct TemplateNode {
  struct ComponentEntry {
    std::string type;
    bool enabled = true;
    const nlohmann::json* properties = nullptr;
  };
  struct RectValues {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
  };

  std::string name;
  std::string path;  // from the root, for messages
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
  nlohmann::json document;
  TemplateNode root;
  // Unknown component types are reported once per template, not per copy.
  mutable bool reported = false;
};

}  // namespace engine
