#pragma once

#include <cstdint>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui
class InstanceAdpater;
class ScrollListView;
class Table;

// The dungeon window (window 41): one tab per dungeon kind (2, 3 and 4),
// each a list of its dungeons (InstanceElement) with a filter for those the
// player may enter; the third tab shows the entries left today. The second
// and third tabs open at their feature levels. Opened by the main screen and
// by the end of a dungeon series, on the tab of its first argument (1 when
// none). Made once by the window manager and kept; main thread only.
class InstanceWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 12;
  static constexpr int32_t kDailyConstant = 9;
  static constexpr int32_t kLockedTabText = 10063;
  // Tab i from the second on opens with feature i + 3.
  static constexpr int32_t kTabFeatureOffset = 3;

  // The tab shown; 0 while opening, so the tab asked for is always drawn.
  int32_t winType = 0;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Toggle> SortUse;
  engine::Handle<engine::ui::Text> bossTime;
  engine::Handle<engine::ui::Text> Ticket;
  engine::Handle<Table> tabs;
  engine::Handle<ScrollListView> listView;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ShowList();
  void SetTeamBtnState() {}

  [[nodiscard]] const InstanceAdpater* Adapter() const { return adapter_.get(); }

 private:
  void ChangeTab(int32_t index);
  void ShowDailyCount();
  void ScrollToTop();

  std::shared_ptr<InstanceAdpater> adapter_;
};
