#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/DateTime.h"
#include "app/NotifierManager.h"
#include "data/records/RankInfoData.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class RankElement;
class ScrollListView;
class Table;

// The leaderboards (window 37): player level, tower layers and achievement
// points, one tab each, with the player's own place below the list. A board
// is asked of the server when it was last asked more than two minutes ago
// (never, after the store dropped the server records); otherwise the stored
// rows are drawn. Tapping another player's row asks for that player's
// details, which open the detail view. The rows are a virtualised list that
// makes views only for the rows on screen. Made once by the window manager
// and kept, with its request times; opened by the main screen. Main thread
// only.
class RankWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 10;
  static constexpr int32_t kNoDetailText = 10105;
  static constexpr const char* kRowTemplate = "UI/Element/c_RankElement";
  // The row template's size.
  static constexpr engine::Vector2 kRowSize{700, 76};

  // The rank type shown, 0 to 2; -1 while opening.
  int32_t winType = -1;
  // When each board was last asked for; the zero date means never.
  DateTime rankLvTime;
  DateTime rankTowerTime;
  DateTime rankAchieveTime;
  // The rows drawn, copies of the stored ones, in the store's order.
  std::vector<RankInfoData> listRankData;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<Table> table;
  engine::Handle<engine::ui::Text> myRank;
  // The rows' list; its content is the row parent.
  engine::Handle<ScrollListView> rankList;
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
  // Hands the list the rows of listRankData.
  void ShowRows();
};
