#pragma once

#include <span>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
class NetListenerRegistry;
struct BootServices;

// One library of the game as the boot hooks it in: the listener factories it
// adds to the registry, its component classes, the boot services it serves
// and the links that reach it from the layers below, which are filled once
// the managers exist. Each step may be empty.
struct GameLibrary {
  std::string_view name;
  void (*addListeners)(NetListenerRegistry& registry) = nullptr;
  void (*registerClasses)(engine::ComponentRegistry& registry) = nullptr;
  void (*addServices)(BootServices& services) = nullptr;
  void (*link)() = nullptr;
};

// The game's libraries in the order of their layers, the feature libraries
// last. A new feature library is one more entry here (GameLibraries.cpp),
// with its link function in FeatureLinks.cpp; the boot, its link check and
// the every-window test then pick it up. Main thread.
[[nodiscard]] std::span<const GameLibrary> GameLibraries();
// The library of that name; nullptr for none.
[[nodiscard]] const GameLibrary* FindGameLibrary(std::string_view name);
