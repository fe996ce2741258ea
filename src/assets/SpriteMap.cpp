/*
 * Keeps an atlas as two parallel vectors and finds a sprite by the position of its name. Loading,
 * adding and clearing touch both vectors, so that an index means the same entry in each. The
 * search is linear.
 */
#include "assets/SpriteMap.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/PropertyReader.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

const engine::Sprite* SpriteMap::GetSprite(std::string_view name) const {
  const auto found = std::find(list.begin(), list.end(), name);
  if (found == list.end()) return nullptr;
  const auto index = static_cast<size_t>(found - list.begin());
  // The two lists are loaded separately and may differ in length; a name beyond the last sprite
  // gives nullptr.
  return index < spriteList.size() ? spriteList[index] : nullptr;
}

void SpriteMap::AddSprite(const engine::Sprite* sprite) {
  const std::string name = sprite ? sprite->Name() : std::string();
  // A repeated sprite only causes a warning; it is still appended to both lists below.
  if (std::find(spriteList.begin(), spriteList.end(), sprite) != spriteList.end()) {
    engine::Log::Warning("图片名称不能相同" + name);
  }
  spriteList.push_back(sprite);
  list.push_back(name);
}

void SpriteMap::ClearSprite() {
  spriteList.clear();
  list.clear();
}

void SpriteMap::Release() { engine::Destroy(GetGameObject()); }

void SpriteMap::LoadProperties(const engine::PropertyReader& properties) {
  spriteList.clear();
  for (const std::string& path : properties.StringList("spriteList")) {
    // A missing picture keeps its place, so the names stay in step.
    spriteList.push_back(engine::Resources::Load<engine::Sprite>(path));
  }
  list = properties.StringList("list");
}
