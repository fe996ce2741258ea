#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/BaseBehaviour.h"

namespace engine {
class Sprite;
}

// The component on each atlas template: its sprites and, at the same
// positions, their names, both filled by the template's designers
// ("spriteList": sprite paths, "list": names). Lives on the atlas copy that
// ResourceManager keeps; main thread.
class SpriteMap : public BaseBehaviour {
 public:
  SpriteMap() = default;
  SpriteMap(const SpriteMap& other) = default;

  // The sprite at the position of the first entry of list equal to name.
  [[nodiscard]] const engine::Sprite* GetSprite(std::string_view name) const;
  void AddSprite(const engine::Sprite* sprite);
  void ClearSprite();
  [[nodiscard]] int Count() const { return static_cast<int>(spriteList.size()); }
  // Destroys the atlas copy.
  void Release();

  void LoadProperties(const engine::PropertyReader& properties) override;
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SpriteMap>(*this); }

  std::vector<const engine::Sprite*> spriteList;
  std::vector<std::string> list;
};
