/*
 * Resolves template paths to objects and components, logging and remembering the misses. SetRoot
 * has to come before the look-ups, since without a root each one counts as a miss.
 */
#include "ui/windows/NodeBinder.h"

#include "app/TypeName.h"
#include "engine/Log.h"
#include "engine/PropertyReader.h"
#include "engine/ui/Text.h"

engine::GameObject* NodeBinder::Object(std::string_view path) {
  engine::GameObject* object = Lookup(path);
  Record(path, typeid(engine::GameObject), object != nullptr);
  return object;
}

// Leaves the recording to its callers, so Component reports one miss under the component's type,
// whether the object or only the component is absent.
engine::GameObject* NodeBinder::Lookup(std::string_view path) const {
  engine::Transform* root = root_.Get();
  if (!root) return nullptr;
  if (path.empty()) return &root->GetGameObject();
  engine::Transform* node = root->Find(path);
  return node ? &node->GetGameObject() : nullptr;
}

void NodeBinder::Record(std::string_view path, const std::type_info& type, bool found) {
  if (found) return;
  Binding binding{std::string(path), ClassNameOf(type), found};
  const engine::Transform* root = root_.Get();
  const std::string owner = root ? root->GetGameObject().Name() : std::string("(no template)");
  engine::Log::Error(owner + ": the template has no " + binding.type + " at \"" + binding.path + "\"");
  missing_.push_back(std::move(binding));
}

void TemplateTexts::Load(const engine::PropertyReader& properties) { paths_ = properties.StringList("listText"); }

std::vector<engine::Handle<engine::ui::Text>> TemplateTexts::Bind(NodeBinder& binder) const {
  std::vector<engine::Handle<engine::ui::Text>> texts;
  for (const std::string& path : paths_) {
    // A missing text is skipped, so the result can be shorter than paths_ and its indexes need not
    // match.
    if (engine::ui::Text* text = binder.Component<engine::ui::Text>(path)) texts.emplace_back(text);
  }
  return texts;
}
