#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class ExchangeElement;
class Table;

// The score exchange (window 45): a tab per kind of goods (equipment, items,
// pets and, only when the table has such offers, a fourth kind), the offers
// of the tab by id, and the player's score, which only a player-record update
// redraws. Exchanging goes through each row (ExchangeElement). Opened by the
// main screen and the task window with no arguments or [tab]; closing it
// brings back the top bar. Made once by the window manager and kept; main
// thread.
class ExchangeWindow : public Window {
 public:
  static constexpr int32_t kFirstTab = 1;
  static constexpr std::size_t kFourthTab = 3;

  // The tab shown (an offer Type); 0 at every open, so the first selection draws.
  int32_t winType = 1;
  std::vector<engine::Handle<ExchangeElement>> listExchange;
  engine::Handle<Table> table;
  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Text> Score;
  engine::Handle<engine::RectTransform> ListGrid;
  engine::Handle<engine::RectTransform> listRect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  // Observer of "UserBasePropUpdate": the score text only.
  bool GameItemExchange(const std::string& code, const NotifierManager::Args& args);
  void SetTeamBtnState() {}

 private:
  void ChangeTab(int32_t index);
  void ShowScore();
};
