#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The world boss's reward table (window 63): the participation reward, the
// final-blow reward and the rewards by damage rank, all from the tables.
// Talks to no server. Made once by the window manager and kept; opened by
// the world boss window. Main thread only.
class WorldBossRewardWindow : public Window {
 public:
  static constexpr std::size_t kSlots = 3;
  static constexpr std::size_t kRankRows = 7;

  std::array<engine::Handle<engine::ui::Image>, kSlots> joinIcon;
  std::array<engine::Handle<engine::ui::Text>, kSlots> joinVal;
  std::array<engine::Handle<engine::ui::Image>, kSlots> killicon;
  std::array<engine::Handle<engine::ui::Text>, kSlots> killval;
  std::array<engine::Handle<engine::ui::Text>, kRankRows> listRank;
  std::array<engine::Handle<engine::ui::Image>, kRankRows> listIcon1;
  std::array<engine::Handle<engine::ui::Text>, kRankRows> listVal1;
  std::array<engine::Handle<engine::ui::Image>, kRankRows> listIcon2;
  std::array<engine::Handle<engine::ui::Text>, kRankRows> listVal2;
  engine::Handle<engine::ui::Button> btnClose;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowWinData();

 private:
  void ShowSlots(int32_t constantId, std::array<engine::Handle<engine::ui::Image>, kSlots>& icons,
                 std::array<engine::Handle<engine::ui::Text>, kSlots>& counts);
};
