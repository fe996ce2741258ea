#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace engine {

class GameObject;

// The scenes of the run. Scenes are registered by name with a function that
// builds their objects (the first registered is scene 0, the one the client
// starts in). Loading a scene destroys every root of the active scene except
// those kept across scene loads, then builds the new one. Inside a frame the
// load happens at the end of the frame, after deferred destruction, as the
// engine does; outside a frame at once. Owned by the Engine; main thread.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  SceneManager();
  ~SceneManager();

  void RegisterScene(std::string name, Builder builder);
  // Unknown names and indexes are logged and ignored.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  void ReloadFirstScene() { LoadScene(0); }

  [[nodiscard]] Scene& ActiveScene() { return *active_; }
  [[nodiscard]] const std::string& ActiveSceneName() const { return active_->Name(); }
  // The scene that holds the objects kept across scene loads.
  [[nodiscard]] Scene& PersistentScene() { return persistent_; }

  // Keeps a root object (and so its tree) across scene loads. Only roots can
  // be kept, as in the engine; for others a warning is logged.
  void DontDestroyOnLoad(GameObject& object);

  // Engine-internal: runs a load requested during the frame.
  void RunPendingLoad();
  // Engine-internal: whether the engine is inside a frame.
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  // Engine-internal: destroys every object of every scene.
  void DestroyAll();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  void Load(const Entry& entry);

  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  Scene persistent_{"DontDestroyOnLoad"};
  std::optional<size_t> pending_;
  bool inFrame_ = false;
};

// Shorthands on the current engine's scene manager.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
