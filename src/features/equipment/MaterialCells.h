#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class PropElement;

// The row of material cells the development dialogs share: each cell an item
// icon with a "held/needed" text below, green when the player's stack holds
// enough and red when not. Owned by the dialog that binds them; main thread.
class MaterialCells {
 public:
  using Materials = std::vector<std::pair<int32_t, int32_t>>;

  std::vector<engine::Handle<PropElement>> cells;
  std::vector<engine::Handle<engine::ui::Text>> texts;

  // Makes count item icons under grid, named "c_PropElement1" and on, so the
  // owner can bind them by path.
  static void Make(engine::GameObject* grid, int32_t count);

  // Hides every cell and its text, and empties the text.
  void Hide() const;
  // One cell per material as far as there are cells; true when every shown
  // material is held in the needed count. shorten writes large counts in
  // the short form.
  [[nodiscard]] bool Show(const Materials& materials, bool shorten) const;

  // "<color=#RRGGBB>held</color>/need".
  [[nodiscard]] static std::string CountText(int64_t held, int64_t need, bool shorten);
  // The count of the player's stack of the item, 0 without one.
  [[nodiscard]] static int64_t Held(int32_t itemId);
};
