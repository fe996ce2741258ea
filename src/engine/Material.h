#pragma once

#include <string>

#include "engine/Resource.h"

namespace engine {

// How a graphic is shaded: as drawn, greyed out (disabled controls), or
// flashed white (a hit).
enum class RenderState { Normal, Grey, White };

// A material loaded by path ("Material/Grey", "Material/White"): a named
// render state. Owned by the resource cache for the run.
class Material final : public Resource {
 public:
  Material(std::string path, RenderState state) : Resource(std::move(path)), state_(state) {}
  [[nodiscard]] RenderState State() const { return state_; }

 private:
  RenderState state_;
};

}  // namespace engine
