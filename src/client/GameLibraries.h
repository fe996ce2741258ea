#pragma once

#include <span>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
class NetListenerRegistry;
struct BootServices;

// One library of the game as the boot hooks it in: the listener factories it
// adds to the registry (false when the registry refused one, which it logs),
// its component classes, the boot services it serves and the links that
// reach it from the layers below, which are filled once the managers exist.
// Each step may be empty.
struct GameLibrary {
  std::string_view name;
  bool (*addListeners)(NetListenerRegistry& registry) = nullptr;
  void (*registerClasses)(engine::ComponentRegistry& registry) = nullptr;
  void (*addServices)(BootServices& services) = nullptr;
  void (*link)() = nullptr;
};

// The game's libraries in the order of their layers, the feature libraries
// last. A new feature library is one more entry here (GameLibraries.cpp),
// with its link function in FeatureLinks.cpp; the boot, its link check and
// the every-window test then pick it up. Main thread.
[[nodiscard]] std::span<const GameLibrary> GameLibraries();
// The game's server-message listeners, in the order the network manager
// makes them. The boot declares them to the registry before the libraries
// add their factories, and refuses to start while one of them is missing.
[[nodiscard]] std::span<const std::string_view> GameListenerOrder();
// The library of that name; nullptr for none.
[[nodiscard]] const GameLibrary* FindGameLibrary(std::string_view name);
