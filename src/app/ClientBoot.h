#pragma once

#include "app/ClientConfig.h"

namespace engine {
class GameObject;
}
namespace platform {
class DataFolders;
}

// Boots the client on the current engine: installs the configuration (keys
// included), sets up the data folders (the persistent one is the writable
// folder) and the hidden modes, and creates the boot object GameStart on a
// new scene object, which creates the managers at once and opens the first
// window before the first frame. Fill BootServices first. Main thread.
engine::GameObject& BootClient(const ClientConfig& config, const platform::DataFolders& folders);
