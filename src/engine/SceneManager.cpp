/*
 * Switches between registered scenes and moves objects out of a load's reach. A load request is
 * checked, then run at once or, inside a frame, kept in pending_ until RunPendingLoad; both ways
 * end in Load, which empties the active scene, replaces it and runs the builder. Kept objects move
 * to persistent_, which Load does not empty, and VisitObjects walks both scenes.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/ExceptionText.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Destroys every root of the scene with its hooks. Hooks may create or destroy
// other roots, so this runs until the scene is empty.
void DestroyRoots(Scene& scene) {
  while (!scene.Roots().empty()) {
    detail::Lifecycle::DestroyNow(*scene.Roots().front());
  }
}

}  // namespace

// An unnamed empty scene stands in from the start, so active_ can be dereferenced before the first
// load.
SceneManager::SceneManager() : active_(std::make_unique<Scene>("")) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
  entries_.push_back({std::move(name), std::move(builder)});
}

void SceneManager::LoadScene(std::string_view name) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) {
      LoadScene(static_cast<int>(i));
      return;
    }
  }
  Log::Error("no scene named " + std::string(name));
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
    Log::Error("no scene with index " + std::to_string(buildIndex));
    return;
  }
  if (inFrame_) {
    // A later request in the same frame replaces this one: after asking for 1 and then 2, only
    // scene 2 loads.
    pending_ = static_cast<size_t>(buildIndex);
    return;
  }
  Load(entries_[static_cast<size_t>(buildIndex)]);
}

void SceneManager::RunPendingLoad() {
  if (!pending_) return;
  const size_t index = *pending_;
  // Cleared before loading, so that a request stored by a hook or the builder meanwhile is not
  // wiped.
  pending_.reset();
  Load(entries_[index]);
}

void SceneManager::Load(const Entry& entry) {
  // The old scene is still the active one while its destroy hooks run; the new one is in place
  // before the builder starts.
  DestroyRoots(*active_);
  active_ = std::make_unique<Scene>(entry.name);
  if (!entry.builder) return;
  try {
    entry.builder();
  } catch (...) {
    detail::LogCurrentException("loading scene " + entry.name);
  }
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (object.GetTransform().Parent()) {
    Log::Warning("only root objects can be kept across scene loads: " + object.Name());
    return;
  }
  if (&object.GetScene() == &persistent_) return;
  auto& roots = active_->Roots();
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if (it->get() == &object) {
      // Only ownership moves between the two lists, so the object keeps its address and references
      // to it stay valid.
      std::unique_ptr<GameObject> owned = std::move(*it);
      roots.erase(it);
      owned->scene_ = &persistent_;
      persistent_.Roots().push_back(std::move(owned));
      return;
    }
  }
}

void SceneManager::DestroyAll() {
  DestroyRoots(*active_);
  DestroyRoots(persistent_);
}

void DontDestroyOnLoad(GameObject& object) { Engine::Current().Scenes().DontDestroyOnLoad(object); }

namespace detail {
namespace {
bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
  if (!visit(object)) return false;
  Transform& transform = object.GetTransform();
  // The count is read again at each step, so children appended during the visit are visited too.
  for (int i = 0; i < transform.ChildCount(); ++i) {
    if (!VisitTree(transform.GetChild(i)->GetGameObject(), visit)) return false;
  }
  return true;
}
}  // namespace

void VisitObjects(const std::function<bool(GameObject&)>& visit) {
  SceneManager& scenes = Engine::Current().Scenes();
  for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
    // This walks a copied list of plain pointers: roots added to this scene meanwhile are not
    // reached, and visit must not destroy a root still to come.
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (!VisitTree(*root, visit)) return;
    }
  }
}
}  // namespace detail

}  // namespace engine
