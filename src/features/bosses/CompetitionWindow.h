#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "data/records/ArenaRankInfoData.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class ArenaKingData;
class CompetitionElement;
class CompetitionRankElement;
class ScrollListView;
class StageSvrData;
class Table;

// The arena (window 61): tab 1 the rank list with the king's panel (his
// details, the worship), tab 2 the player's challengers with the player's
// rank and combat score and the ways to the player's own equipment, pets and
// skills. Challenging asks for confirmation, or offers to buy a challenge
// when none is left; the arena listener's events redraw the tabs and start
// the fight. The rank list is virtualised: rows only for the entries on
// screen. Made once by the window manager and kept; opened by the main
// screen and by the arena result. Main thread only.
class CompetitionWindow : public Window {
 public:
  static constexpr int32_t kRankTab = 1;
  static constexpr int32_t kChallengeTab = 2;
  static constexpr int32_t kHelpRow = 20;
  static constexpr int32_t kConfirmFightText = 10009;
  static constexpr int32_t kNoGoldText = 10029;
  static constexpr int32_t kBoughtText = 10064;
  static constexpr int32_t kWorshipSelfText = 10065;
  static constexpr int32_t kBuyDialogType = 4;
  static constexpr const char* kRankRowTemplate = "UI/Element/c_CompetitionRankElement";
  static constexpr const char* kChallengerTemplate = "UI/Element/c_CompetitionElement";

  // The tab shown; 0 before the first tab is chosen after opening.
  int32_t winType = 0;
  // The rank list's entries as last drawn, copies of the stored ones.
  std::vector<ArenaRankInfoData> listRankerData;
  std::vector<engine::Handle<CompetitionElement>> listChallenger;
  // A copy of the king record as the rank list was last drawn; empty when
  // the store held none.
  std::shared_ptr<const ArenaKingData> arenaKingData;
  engine::Handle<engine::GameObject> firstModel;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<Table> table;
  engine::Handle<engine::ui::Text> leftTimes;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::GameObject> Rank;
  engine::Handle<engine::GameObject> Challenge;
  engine::Handle<engine::Transform> modelParent;
  engine::Handle<engine::ui::Text> firstName;
  engine::Handle<engine::ui::Text> firstLv;
  engine::Handle<engine::ui::Text> firstScore;
  engine::Handle<engine::ui::Text> firstTime;
  engine::Handle<engine::ui::Text> firstAdore;
  engine::Handle<engine::ui::Button> btnInfo;
  engine::Handle<engine::ui::Button> btnAdore;
  engine::Handle<engine::ui::Button> btnChall;
  engine::Handle<engine::RectTransform> rankListGrid;
  // The rank rows' list (its content is rankListGrid): rows only for the
  // entries on screen.
  engine::Handle<ScrollListView> rankList;
  engine::Handle<engine::RectTransform> challListGrid;
  engine::Handle<engine::GameObject> myFirst;
  engine::Handle<engine::ui::Text> myName;
  engine::Handle<engine::ui::Text> myScore;
  engine::Handle<engine::ui::Button> btnRefresh;
  engine::Handle<engine::ui::Button> btnEquip;
  engine::Handle<engine::ui::Button> btnPet;
  engine::Handle<engine::ui::Button> btnSkill;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ShowArenaRank();
  void ShowArenaList();

  bool ArenaBuyNum(const std::string& code, const NotifierManager::Args& args);
  bool ArenaList(const std::string& code, const NotifierManager::Args& args);
  bool ArenaRank(const std::string& code, const NotifierManager::Args& args);
  bool ArenaWorship(const std::string& code, const NotifierManager::Args& args);
  bool UserBasePropUpdate(const std::string& code, const NotifierManager::Args& args);
  bool ArenaFightBegin(const std::string& code, StageSvrData record);

 private:
  void ChangeTab(int32_t index);
  void ShowLeftTimes();
  void ClearKingPanel();
  void ShowKing(const ArenaRankInfoData& entry);
  void Worship();
  void ChallengeOne(const ArenaRankInfoData& entry);
};
