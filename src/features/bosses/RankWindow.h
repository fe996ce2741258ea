#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class RankElement;
class Table;

// The leaderboards (window 37): player level, tower layers and achievement
// points, one tab each, with the player's own place below the list. A board
// is asked of the server when it was last asked more than two minutes ago
// (never, after the store dropped the server records); otherwise the stored
// rows are drawn. Tapping another player's row asks for that player's
// details, which open the detail view. Made once by the window manager and
// kept, with its pool and request times; opened by the main screen. Main
// thread only.
class RankWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 10;
  static constexpr int32_t kNoDetailText = 10105;
  static constexpr const char* kRowTemplate = "UI/Element/c_RankElement";

  // The rank type shown, 0 to 2; -1 while opening.
  int32_t winType = -1;
  // When each board was last asked for; the zero date means never.
  DateTime rankLvTime;
  DateTime rankTowerTime;
  DateTime rankAchieveTime;
  std::vector<engine::Handle<RankElement>> listRankElement;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<Table> table;
  engine::Handle<engine::ui::Text> myRank;
  engine::Handle<engine::RectTransform> rankGrid;
  engine::Handle<engine::ui::Text> rankVal;
  engine::Handle<engine::RectTransform> listRect;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ResetTime();
  void ShowWinData();
  void ShowRankList();

  bool GameRankUpdate(const std::string& code, const NotifierManager::Args& args);
  bool RankDetailFail(const std::string& code, const NotifierManager::Args& args);

 private:
  void ChangeTab(int32_t index);
  DateTime& RequestTime();
};
