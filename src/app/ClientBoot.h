#pragma once

#include "app/ClientConfig.h"

namespace engine {
class GameObject;
}
namespace platform {
class DataFolders;
}

// Puts the configuration in force: installs it (keys included) and sets up
// the data folders (the persistent one is the writable folder) and the
// hidden modes. Once per run, before the boot object. Main thread.
void ConfigureClient(const ClientConfig& config, const platform::DataFolders& folders);

// The first scene's content: the boot object GameStart on a new scene
// object, which creates the managers at once and opens the first window
// before the first frame (a second one, as when the first scene is loaded
// again, destroys itself). Fill BootServices first. Main thread.
engine::GameObject& CreateBootObject(const ClientConfig& config);

// Both, for a boot that needs no scene of its own.
engine::GameObject& BootClient(const ClientConfig& config, const platform::DataFolders& folders);
