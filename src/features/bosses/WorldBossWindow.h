#pragma once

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
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class CompetitionRankElement;
class ScrollListView;

// The world boss (window 62): the boss's picture, level and HP, the
// player's damage, rank and the players who joined, the damage ranking, the
// time left of the open period or until the next one, the challenge cooldown
// and the Challenge button. Reads the world boss record the boss listener
// keeps; asks for a fresh panel on opening and, while shown, once a second
// when the last one is more than five seconds of server time old; a fight
// panel reply starts the world boss fight. Made once by the window manager
// and kept; opened by the main screen and the battle's exits. Main thread.
class WorldBossWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 15;

  // The damage ranking as last drawn, a copy of the record's.
  std::vector<RankInfoData> listRankData;
  // Server time of the last panel request made on opening or of the last
  // panel reply.
  DateTime refreshTime;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnReward;
  engine::Handle<engine::ui::Image> bossIcon;
  engine::Handle<engine::ui::Text> bossLv;
  engine::Handle<engine::ui::Slider> bossHp;
  engine::Handle<engine::ui::Text> bossHpVal;
  engine::Handle<engine::RectTransform> rankGrid;
  // The ranking rows' list (its content is rankGrid): rows only for the
  // entries on screen.
  engine::Handle<ScrollListView> rankList;
  engine::Handle<engine::GameObject> noRank;
  engine::Handle<engine::ui::Text> totalFight;
  engine::Handle<engine::ui::Text> leftTime;
  engine::Handle<engine::ui::Text> totalHurt;
  engine::Handle<engine::ui::Text> myRank;
  engine::Handle<engine::GameObject> openState;
  engine::Handle<engine::GameObject> closeState;
  engine::Handle<engine::ui::Button> btnChallenge;
  engine::Handle<engine::ui::Text> coolDown;
  engine::Handle<engine::ui::Text> closeLeftTime;
  engine::Handle<engine::ui::Text> openTime;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ShowTimeLeft();

  bool WorldBossPanel(const std::string& code, const NotifierManager::Args& args);
  bool WorldBossFightPanel(const std::string& code, const NotifierManager::Args& args);
  bool WorldBossCleanCd(const std::string& code, const NotifierManager::Args& args);

 private:
  // Once a second of game time while open: the timed texts, and the panel
  // asked for again once the last one is old.
  void Tick();
  void ShowBoss();
  void ShowRanking();
  // Hands the list the rows of listRankData.
  void ShowRows();
  void OnChallenge();
};
