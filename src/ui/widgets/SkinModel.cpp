/*
 * The name is parsed, compared with the shown object's name and the template loaded before the old
 * model is destroyed, so a failure on the way leaves the old one standing. The object's own name
 * is the only record of which model is shown, so renaming the object elsewhere would force a
 * reload.
 */
#include "ui/widgets/SkinModel.h"

#include "assets/ResourceManager.h"
#include "engine/Destroy.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace SkinModel {

std::optional<std::string> ModelName(std::string_view resource) {
  const size_t slash = resource.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // Further parts are ignored: "zl/chaotian/x" still gives "chaotian", while "zl/" gives nothing.
  const size_t end = resource.find('/', slash + 1);
  std::string_view name = resource.substr(slash + 1, end == std::string_view::npos ? end : end - slash - 1);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

void ShowFront(engine::Handle<engine::GameObject>& shown, engine::Transform& holder, const std::string& resource,
               std::string_view owner) {
  const std::optional<std::string> name = ModelName(resource);
  if (!name) {
    engine::Log::Warning(std::string(owner) + ": the skin resource \"" + resource + "\" names no model; the model stays");
    return;
  }
  if (engine::GameObject* current = shown.Get(); current && current->Name() == *name) return;
  // The whole resource stays in the path and the name is added twice more: "zl/chaotian" loads
  // "Art/Char/zl/chaotian/chaotian_front_idle".
  const std::string path = kFolder + resource + "/" + *name + "_front_idle";
  const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(path);
  if (!source) {
    engine::Log::Error(std::string(owner) + ": no model at \"" + path + "\"; the model stays");
    return;
  }
  if (engine::GameObject* old = shown.Get()) engine::Destroy(*old);
  engine::GameObject& created = engine::Instantiate(*source);
  created.SetName(*name);
  created.GetTransform().SetParent(&holder, false);
  created.GetTransform().SetLocalPosition({0, 0, 0});
  created.GetTransform().SetLocalScale({1, 1, 1});
  shown = &created;
}

}  // namespace SkinModel
