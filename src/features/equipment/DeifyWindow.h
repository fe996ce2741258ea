#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace engine::ui
class DeifyElement;

// The deify window (18): one row per deify attribute, where the player
// spends the unspent deify points in levels of ten points, confirms the
// allocation with the server, or resets every allocated point for the gold
// price the constants name. An allocation lives in the rows until it is
// confirmed; every server reply fills the window again and drops it. Made
// once by the window manager and kept; main thread.
class DeifyWindow : public Window {
 public:
  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnReset;
  engine::Handle<engine::ui::Button> btnCheck;
  engine::Handle<engine::ui::Text> Ticket;
  engine::Handle<engine::ui::Text> Point;
  engine::Handle<engine::RectTransform> listRect;
  engine::Handle<engine::RectTransform> GridRt;
  std::vector<engine::Handle<DeifyElement>> listDeifyElement;
  int32_t MaxPoint = 0;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  // Adds point to the free points and redraws every row.
  void ChangePoint(int32_t point);
  // Attribute id to levels added, for every row with levels added, in row
  // order.
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> Allocation() const;

 private:
  void TapCheck();
  void TapReset();
  bool Filled(const std::string& code, const std::vector<std::any>& args);

  engine::Handle<engine::ui::ScrollRect> scroll_;
};
