/*
 * Turns JSON text into a tree of plain nodes once, then builds live copies from it as often as
 * asked. Parsing puts names, flags and placement into the nodes, while a component keeps just an
 * index into the template's property tree. A faulty value or part is logged and left out; a
 * template is refused when the file cannot be opened, the JSON is invalid or the root is no named
 * object. A build creates the whole tree detached, places it, loads the properties and wakes it
 * last, in that order.
 */
#include "engine/Template.h"

#include <nlohmann/json.hpp>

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

// Walks the JSON document and the property tree side by side, so that each component entry can be
// tied to its index. It holds the tree by reference, so the tree must outlive the parser and be
// complete before Parse is called.
class NodeParser {
 public:
  NodeParser(std::string file, const detail::PropertyTree& tree) : file_(std::move(file)), tree_(tree) {}

  // value is at index in the tree of the whole document.
  [[nodiscard]] bool Parse(const json& value, detail::PropertyTree::Index index, const std::string& parentPath,
                           TemplateNode& node) {
    // Both refusals come before anything is written to node, and false tells the caller to drop it
    // together with its subtree.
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
    // The path is handed down as text because parent links do not exist yet while parsing: "p_Bag"
    // and a child "Info" give "p_Bag/Info".
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    // The node's own initial value goes in as the fallback, so a key that is missing or has the
    // wrong type leaves the default of TemplateNode.
    node.active = Read(value, path, "active", node.active);
    node.tag = Read(value, path, "tag", node.tag);
    node.layer = Read(value, path, "layer", node.layer);
    node.position = ReadVector(value, path, "position", node.position);
    node.rotation = ReadVector(value, path, "rotation", node.rotation);
    node.scale = ReadVector(value, path, "scale", node.scale);
    if (auto rect = value.find("rect"); rect != value.end()) {
      if (rect->is_object()) {
        // An empty object is enough to make this a rect node; it then keeps the default anchors
        // and the size of 100 by 100.
        node.hasRect = true;
        TemplateNode::RectValues& r = node.rect;
        r.anchorMin = ReadVector2(*rect, path, "anchorMin", r.anchorMin);
        r.anchorMax = ReadVector2(*rect, path, "anchorMax", r.anchorMax);
        r.pivot = ReadVector2(*rect, path, "pivot", r.pivot);
        r.sizeDelta = ReadVector2(*rect, path, "sizeDelta", r.sizeDelta);
        r.anchoredPosition = ReadVector2(*rect, path, "anchoredPosition", r.anchoredPosition);
      } else {
        Report(path, "\"rect\" must be an object; ignored");
      }
    }
    if (auto components = value.find("components"); components != value.end()) {
      if (!components->is_array()) {
        Report(path, "\"components\" must be an array; ignored");
      } else {
        const detail::PropertyTree::Index list = tree_.Find(index, "components");
        // The counter advances for entries that get skipped too. If the second of three is faulty,
        // the third must still be looked up as element 2, or it would get another component's
        // properties.
        uint32_t i = 0;
        for (const json& entry : *components) ParseComponent(entry, tree_.Element(list, i++), path, node);
      }
    }
    if (auto children = value.find("children"); children != value.end()) {
      if (!children->is_array()) {
        Report(path, "\"children\" must be an array; ignored");
      } else {
        const detail::PropertyTree::Index list = tree_.Find(index, "children");
        uint32_t i = 0;
        for (const json& child : *children) {
          // The child is parsed into a local first, so a refused one leaves no half-filled node
          // behind and its siblings are still read.
          TemplateNode parsed;
          if (Parse(child, tree_.Element(list, i++), path, parsed)) node.children.push_back(std::move(parsed));
        }
      }
    }
    return true;
  }

 private:
  void ParseComponent(const json& entry, detail::PropertyTree::Index index, const std::string& path,
                      TemplateNode& node) {
    // Anything that is not an object stops at the first test below, before the iterator is
    // compared or followed.
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      Report(path, "a component needs a \"type\" text; skipped");
      return;
    }
    TemplateNode::ComponentEntry component;
    component.type = type->get<std::string>();
    component.enabled = Read(entry, path, "enabled", true);
    // Only the index is kept. The values are read from the property tree anew for each copy that
    // is built.
    component.properties = index;
    node.components.push_back(std::move(component));
  }

  // Meant for bool, std::string and integer types: any other T falls through to the integer test.
  // That test is strict, so "layer": 5.0 is reported and ignored, while 5 is taken. A missing key
  // gives the fallback without a message.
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

  // Checks all count elements before writing the first, so out is untouched whenever false is
  // returned and the caller's fallback stays whole. A longer array is accepted and its extra
  // elements are ignored; a missing key is no error and is not logged.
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

  // The fallback is loaded into the buffer first, so a scale of [2, 3] over the default (1, 1, 1)
  // becomes (2, 3, 1). Only a length of exactly two selects the short form; one number is reported
  // as an array that needs three.
  Vector3 ReadVector(const json& object, const std::string& path, const char* key, Vector3 fallback) {
    auto it = object.find(key);
    float values[3] = {fallback.x, fallback.y, fallback.z};
    // A two-number position or scale leaves z as it was.
    const size_t count = it != object.end() && it->is_array() && it->size() == 2 ? 2 : 3;
    if (!ReadFloats(object, path, key, values, count)) return fallback;
    return {values[0], values[1], values[2]};
  }

  Vector2 ReadVector2(const json& object, const std::string& path, const char* key, Vector2 fallback) {
    // Left unset on purpose of speed or not, the values are read only after ReadFloats has filled
    // both.
    float values[2];
    if (!ReadFloats(object, path, key, values, 2)) return fallback;
    return {values[0], values[1]};
  }

  void Report(const std::string& path, const std::string& problem) {
    Log::Warning(file_ + ": " + path + ": " + problem);
  }

  std::string file_;
  const detail::PropertyTree& tree_;
};

// Children are in place for good once the whole tree is parsed.
void LinkParents(TemplateNode& node) {
  for (TemplateNode& child : node.children) {
    // The pointer is the address of a node that holds the children by value, so from here on no
    // children list may grow and no node may be moved or copied elsewhere.
    child.parent = &node;
    LinkParents(child);
  }
}

// Remembers a created component until its properties can be loaded. The handle allows for the
// component being gone by then; the two pointers lead into the template's data, which must stay
// unchanged during the build.
struct BuiltComponent {
  Handle<Component> component;
  const TemplateNode* node;
  const TemplateNode::ComponentEntry* entry;
};

// Fills an object the caller has already created and named, then goes down into the children.
// Components are appended to built parent before child and in file order, which is also the order
// their properties are loaded in.
void BuildNode(const TemplateNode& node, GameObject& object, const ComponentRegistry& registry,
               const std::string& file, bool report, std::vector<BuiltComponent>& built) {
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  detail::SceneAccess::SetActiveSelf(object, node.active);
  // The kind of transform is settled first, so that the rotation and scale below are set on the
  // one the object keeps.
  if (node.hasRect) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(node.rect.anchorMin);
    rect.SetAnchorMax(node.rect.anchorMax);
    rect.SetPivot(node.rect.pivot);
    rect.SetSizeDelta(node.rect.sizeDelta);
    // Only z is taken from "position" here: a position of [10, 20, 5] with an anchoredPosition of
    // [1, 2] gives (1, 2, 5).
    rect.SetAnchoredPosition3D({node.rect.anchoredPosition.x, node.rect.anchoredPosition.y, node.position.z});
  } else {
    object.GetTransform().SetLocalPosition(node.position);
  }
  object.GetTransform().SetLocalEulerAngles(node.rotation);
  object.GetTransform().SetLocalScale(node.scale);
  for (const TemplateNode::ComponentEntry& entry : node.components) {
    std::unique_ptr<Component> component = registry.Create(entry.type);
    // No component means the registry has no such type. It never enters built, so its properties
    // are not read either, and the rest of the node goes on.
    if (!component) {
      if (report) Log::Warning(file + ": " + node.Path() + ": unknown component type \"" + entry.type + "\"; skipped");
      continue;
    }
    Component& added = object.AddComponent(std::move(component));
    // Only a Behaviour can be switched off, so "enabled" has no effect on other components. It is
    // set before the tree is woken.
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
  // Without a file, the resource path names the template in messages and below also stands in for
  // its file.
  const std::string where = file.empty() ? path : file.string();
  auto data = std::make_unique<Data>();
  // The parsed document goes once the nodes are read; the components'
  // properties stay in the compact tree.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    Log::Warning(where + ": not valid JSON");
    return nullptr;
  }
  // The tree goes into its final place before the parser takes a reference to it. Index 0 in the
  // call below is the document's root.
  data->properties = detail::PropertyTree(document);
  NodeParser parser(where, data->properties);
  if (!parser.Parse(document, 0, "", data->root)) return nullptr;
  LinkParents(data->root);
  // std::move is only a cast here, so path is still whole when the file path is made from it; its
  // text is taken later, inside make_unique. Moving data keeps the parent links right, because the
  // nodes stay where they are on the heap.
  return std::make_unique<Template>(std::move(path), file.empty() ? std::filesystem::path(path) : file,
                                    std::move(data));
}

namespace {

// What a component's properties are read for, for messages.
struct ReadingPlace {
  const std::string* file;
  const TemplateNode* node;
  const TemplateNode::ComponentEntry* entry;
};

// Called through a plain function pointer with the ReadingPlace as context, so the text is put
// together only when wanted, such as "bag.json: p_Bag/Icon (Image)".
std::string WhereOf(const void* context) {
  const auto& place = *static_cast<const ReadingPlace*>(context);
  return *place.file + ": " + place.node->Path() + " (" + place.entry->type + ")";
}

}  // namespace

GameObject& Template::Build(const ComponentRegistry& registry, Transform* parent) const {
  const std::string where = file_.string();
  // Only the live root gets the suffix. Messages use the node's path, which stays without it.
  std::unique_ptr<GameObject> root = detail::SceneAccess::NewDetached(data_->root.name + "(Clone)");
  std::vector<BuiltComponent> built;
  BuildNode(data_->root, *root, registry, where, !data_->reported, built);
  // Set after the first build even if nothing was unknown, so later copies skip unknown types
  // silently.
  data_->reported = true;
  GameObject& placed = detail::SceneAccess::Place(std::move(root), parent);
  // Properties may name any object of the tree, so they are read once the
  // whole tree exists, and before any creation hook.
  for (const BuiltComponent& part : built) {
    Component* component = part.component.Get();
    if (!component) continue;
    // Both place and reader last for one turn of the loop, so a component must not keep the reader
    // after LoadProperties returns.
    const ReadingPlace place{&where, part.node, part.entry};
    PropertyReader reader(&data_->properties, part.entry->properties, &WhereOf, &place, &placed);
    detail::Lifecycle::Guarded(*component, "LoadProperties", [&] { component->LoadProperties(reader); });
  }
  detail::SceneAccess::Wake(placed);
  return placed;
}

}  // namespace engine
