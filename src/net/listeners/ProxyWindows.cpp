/*
 * Reloads the first scene through the engine's scene manager, doing nothing while no engine
 * exists.
 */
#include "net/listeners/ProxyWindows.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

void ProxyWindows::LoadFirstScene() {
  if (engine::Engine::Exists()) engine::Engine::Current().Scenes().ReloadFirstScene();
}
