#pragma once

#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}
class HandBookAdpater;
class ScrollListView;
class Table;

// The collection book (window 58): for each tab the groups of equipment
// pieces or pets of the handbook table, each a row of icons with those not
// yet collected covered and the collected count. Reads the collection
// record on every tab drawing; sends nothing. Made once by the window
// manager and kept; opened by the main screen. Main thread only.
class HandbookWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 19;
  static constexpr int32_t kFirstTab = 1;

  engine::Handle<Table> table;
  engine::Handle<engine::RectTransform> List;
  engine::Handle<engine::RectTransform> Grid;
  engine::Handle<ScrollListView> scrollListView;
  // The tab shown; 0 right after opening, so the first selection draws.
  int32_t winType = 1;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnHelp;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  [[nodiscard]] HandBookAdpater* Adapter() const { return adapter_.get(); }

 private:
  void changeTab(int32_t index);

  std::shared_ptr<HandBookAdpater> adapter_;
};
