#include "engine/Template.h"

#include <fstream>
#include <sstream>

#include "engine/ComponentRegistry.h"
#include "engine/ExceptionText.h"
#include "engine/GameObject.h"
#include "engine/Behaviour.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/PropertyReader.h"
#include "engine/SceneAccess.h"
#include "engine/TemplateData.h"

namespace engine {
namespace {

using nlohmann::json;

class NodeParser {
 public:
  explicit NodeParser(std::string file) : file_(std::move(file)) {}

  [[nodiscard]] bool Parse(const json& value, const std::string& parentPath, TemplateNode& node) {
    if (!value.is_object()) {
      Report(parentPath.empty() ? "(root)" : parentPath, "a node must be an object; skipped");
      return false;
    }
    auto name = value.find("name");
    if (name == value.end() || !name->is_string()) {
      Report(parentPath.empty() ? "(root)" : parentPath + "/?", "a node needs a \"name\" text; skipped");
      return false;
    }
    node.name = name->get<std::string>();
    node.path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    node.active = Read(value, node.path, "active", node.active);
    node.tag = Read(value, node.path, "tag", node.tag);
    node.layer = Read(value, node.path, "layer", node.layer);
    node.position = ReadVector(value, node.path, "position", node.position);
    node.rotation = ReadVector(value, node.path, "rotation", node.rotation);
    node.scale = ReadVector(value, node.path, "scale", node.scale);
    if (auto rect = value.find("rect"); rect != value.end()) {
      if (rect->is_object()) {
        node.hasRect = true;
        TemplateNode::RectValues& r = node.rect;
        r.anchorMin = ReadVector2(*rect, node.path, "anchorMin", r.anchorMin);
        r.anchorMax = ReadVector2(*rect, node.path, "anchorMax", r.anchorMax);
        r.pivot = ReadVector2(*rect, node.path, "pivot", r.pivot);
        r.sizeDelta = ReadVector2(*rect, node.path, "sizeDelta", r.sizeDelta);
        r.anchoredPosition = ReadVector2(*rect, node.path, "anchoredPosition", r.anchoredPosition);
      } else {
        Report(node.path, "\"rect\" must be an object; ignored");
      }
    }
    if (auto components = value.find("components"); components != value.end()) {
      if (!components->is_array()) {
        Report(node.path, "\"components\" must be an array; ignored");
      } else {
        for (const json& entry : *components) ParseComponent(entry, node);
      }
    }
    if (auto children = value.find("children"); children != value.end()) {
      if (!children->is_array()) {
        Report(node.path, "\"children\" must be an array; ignored");
      } else {
        for (const json& child : *children) {
          TemplateNode parsed;
          if (Parse(child, node.path, parsed)) node.children.push_back(std::move(parsed));
        }
      }
    }
    return true;
  }

 private:
  void ParseComponent(const json& entry, TemplateNode& node) {
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      Report(node.path, "a component needs a \"type\" text; skipped");
      return;
    }
    TemplateNode::ComponentEntry component;
    component.type = type->get<std::string>();
    component.enabled = Read(entry, node.path, "enabled", true);
    component.properties = &entry;
    node.components.push_back(std::move(component));
  }

  template <typename T>
  T Read(const json& object, const std::string& path, const char* key, T fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const bool fits = std::is_same_v<T, bool>          ? it->is_boolean()
                      : std::is_same_v<T, std::string> ? it->is_string()
                                                       : it->is_number_integer();
    if (!fits) {
      Report(path, std::string("\"") + key + "\" has the wrong type; ignored");
      return fallback;
    }
    return it->get<T>();
  }

  bool ReadFloats(const json& object, const std::string& path, const char* key, float* out, size_t count) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_array() || it->size() < count) {
      Report(path, std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers; ignored");
      return false;
    }
    for (size_t i = 0; i < count; ++i) {
      if (!(*it)[i].is_number()) {
        Report(path, std::string("\"") + key + "\" must hold numbers; ignored");
        return false;
      }
    }
    for (size_t i = 0; i < count; ++i) out[i] = (*it)[i].get<float>();
    return true;
  }

  Vector3 ReadVector(const json& object, const std::string& path, const char* key, Vector3 fallback) {
    auto it = object.find(key);
    float values[3] = {fallback.x, fallback.y, fallback.z};
    // A two-number position or scale leaves z as it was.
    const size_t count = it != object.end() && it->is_array() && it->size() == 2 ? 2 : 3;
    if (!ReadFloats(object, path, key, values, count)) return fallback;
    return {values[0], values[1], values[2]};
  }

  Vector2 ReadVector2(const json& object, const std::string& path, const char* key, Vector2 fallback) {
    float values[2];
    if (!ReadFloats(object, path, key, values, 2)) return fallback;
    return {values[0], values[1]};
  }

  void Report(const std::string& path, const std::string& problem) {
    Log::Warning(file_ + ": " + path + ": " + problem);
  }

  std::string file_;
};

struct BuiltComponent {
  Handle<Component> component;
  const TemplateNode* node;
  const TemplateNode::ComponentEntry* entry;
};

void BuildNode(const TemplateNode& node, GameObject& object, const ComponentRegistry& registry,
               const std::string& file, bool report, std::vector<BuiltComponent>& built) {
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  detail::SceneAccess::SetActiveSelf(object, node.active);
  if (node.hasRect) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(node.rect.anchorMin);
    rect.SetAnchorMax(node.rect.anchorMax);
    rect.SetPivot(node.rect.pivot);
    rect.SetSizeDelta(node.rect.sizeDelta);
    rect.SetAnchoredPosition3D({node.rect.anchoredPosition.x, node.rect.anchoredPosition.y, node.position.z});
  } else {
    object.GetTransform().SetLocalPosition(node.position);
  }
  object.GetTransform().SetLocalEulerAngles(node.rotation);
  object.GetTransform().SetLocalScale(node.scale);
  for (const TemplateNode::ComponentEntry& entry : node.components) {
    std::unique_ptr<Component> component = registry.Create(entry.type);
    if (!component) {
      if (report) Log::Warning(file + ": " + node.path + ": unknown component type \"" + entry.type + "\"; skipped");
      continue;
    }
    Component& added = object.AddComponent(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) behaviour->SetEnabled(entry.enabled);
    built.push_back({Handle<Component>(added), &node, &entry});
  }
  for (const TemplateNode& child : node.children) {
    GameObject& childObject = detail::SceneAccess::AddChild(object, detail::SceneAccess::NewDetached(child.name));
    BuildNode(child, childObject, registry, file, report, built);
  }
}

}  // namespace

Template::Template(std::string path, std::filesystem::path file, std::unique_ptr<Data> data)
    : Resource(std::move(path)), file_(std::move(file)), data_(std::move(data)) {}

Template::~Template() = default;

const std::string& Template::Name() const { return data_->root.name; }

std::unique_ptr<Template> Template::FromFile(std::string path, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning(file.string() + ": cannot be read");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  return FromText(std::move(path), text.str(), file);
}

std::unique_ptr<Template> Template::FromText(std::string path, std::string_view text, const std::filesystem::path& file) {
  const std::string where = file.empty() ? path : file.string();
  auto data = std::make_unique<Data>();
  data->document = json::parse(text, nullptr, false);
  if (data->document.is_discarded()) {
    Log::Warning(where + ": not valid JSON");
    return nullptr;
  }
  NodeParser parser(where);
  if (!parser.Parse(data->document, "", data->root)) return nullptr;
  return std::make_unique<Template>(std::move(path), file.empty() ? std::filesystem::path(path) : file,
                                    std::move(data));
}

GameObject& Template::Build(const ComponentRegistry& registry, Transform* parent) const {
  const std::string where = file_.string();
  std::unique_ptr<GameObject> root = detail::SceneAccess::NewDetached(data_->root.name + "(Clone)");
  std::vector<BuiltComponent> built;
  BuildNode(data_->root, *root, registry, where, !data_->reported, built);
  data_->reported = true;
  GameObject& placed = detail::SceneAccess::Place(std::move(root), parent);
  // Properties may name any object of the tree, so they are read once the
  // whole tree exists, and before any creation hook.
  for (const BuiltComponent& part : built) {
    Component* component = part.component.Get();
    if (!component) continue;
    PropertyReader reader(part.entry->properties, where + ": " + part.node->path + " (" + part.entry->type + ")",
                          &placed);
    detail::Lifecycle::Guarded(*component, "LoadProperties", [&] { component->LoadProperties(reader); });
  }
  detail::SceneAccess::Wake(placed);
  return placed;
}

}  // namespace engine
