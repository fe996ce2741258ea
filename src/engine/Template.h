#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Resource.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Transform;

// A template loaded from a JSON file under the resource folder: a tree of
// named objects with active flags, tags, layers, transforms or rects and
// components with their properties. Instantiate (Instantiate.h) builds live
// copies; the template itself is never part of a scene. Owned by the
// resource cache for the run.
//
// File format, one object per node:
//   { "name": "p_Bag", "active": true, "tag": "Untagged", "layer": 5,
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//               "sizeDelta": [0, 0], "anchoredPosition": [0, 0] },
//     "components": [ { "type": "Image", "enabled": true, ...properties } ],
//     "children": [ ...nodes ] }
// Every key but "name" may be left out. A component type the registry does
// not know is reported with the file and node path and skipped.
class Template final : public Resource {
 public:
  struct Data;

  Template(std::string path, std::filesystem::path file, std::unique_ptr<Data> data);
  ~Template() override;

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  // The root node's name.
  [[nodiscard]] const std::string& Name() const;

  // Parses a template file. nullptr (logged with the file and where it failed)
  // when the file is unreadable or not a template.
  [[nodiscard]] static std::unique_ptr<Template> FromFile(std::string path, const std::filesystem::path& file);
  [[nodiscard]] static std::unique_ptr<Template> FromText(std::string path, std::string_view text, const std::filesystem::path& file = {});

  // Engine-internal: builds the tree (inactive for hooks) and returns its root.
  [[nodiscard]] GameObject& Build(const ComponentRegistry& registry, Transform* parent) const;

 private:
  std::filesystem::path file_;
  std::unique_ptr<Data> data_;
};

}  // namespace engine
