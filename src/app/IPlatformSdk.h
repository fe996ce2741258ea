#pragma once

#include "app/eLanguage.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// What the boot asks of the platform-SDK bridge (GameSDK and its callback
// receiver LumenSDKListener, written by the login layer).
class IPlatformSdk {
 public:
  virtual ~IPlatformSdk() = default;

  // GameSDK.GetLanguage: the saved language, or Debuger::language when none is.
  [[nodiscard]] virtual eLanguage GetLanguage() = 0;
  // The LumenSDKListener component of the object, added when it has none.
  virtual engine::Component& GetOrAddListener(engine::GameObject& host) = 0;
};
