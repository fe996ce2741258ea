#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}
class ItemCsvData;
class MonsterSourceElement;

// The drop sources of one item (window 53): a row per stage and monster
// pair of the item's table row, each leading to its stage's chapter once
// the player has reached it. Opened from the item popup's Source button with
// [item table id]; without an id it closes again at once. The mask and the
// close button close it; Go leaves it open under the chapter window. Made
// once by the window manager and kept; main thread.
class MonsterSourceWindow : public Window {
 public:
  const ItemCsvData* itemCsvData = nullptr;
  std::vector<engine::Handle<MonsterSourceElement>> listSource;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::RectTransform> gridRT;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  // Fills the rows from itemCsvData; the rows beyond its sources are hidden.
  void ShowSource();
};
