#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "data/records/WildBossData.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/icon/MonsterElement.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class CompetitionRankElement;
class FieldBossHistoryElement;
class PropElement;
class ScrollListView;

// The wild bosses (window 69): a cell per boss the server reports, the
// chosen boss's picture, name, level, HP and drops, the player's tickets
// with Buy, the chosen boss's countdown (its revive, or the player's
// challenge cooldown), Challenge, and the boss's damage ranking and kill
// history popups. Reads the wild boss records the boss listener keeps; asks
// for them on opening and every 300 seconds, asks for a dead boss again each
// second once its revive time has passed; an accepted attack starts the wild
// boss fight. The choice survives closing and goes by boss id, as the store
// may replace the records. Made once by the window manager and kept; opened
// by the main screen and by the battle result with the boss fought. Main
// thread only.
class FieldBossWindow : public Window, public IBossChooser {
 public:
  static constexpr int32_t kHelpRow = 21;

  // The chosen boss, a copy: look it up again by Id.
  std::shared_ptr<const WildBossData> curWildBoss;
  engine::Handle<MonsterElement> curChoose;
  bool EnterAuto = false;
  std::vector<engine::Handle<MonsterElement>> listMonster;
  std::vector<engine::Handle<PropElement>> listDrop;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Image> bossIcon;
  engine::Handle<engine::ui::Text> bossLv;
  engine::Handle<engine::ui::Text> bossName;
  engine::Handle<engine::ui::Slider> bossHp;
  engine::Handle<engine::ui::Text> bossHpVal;
  engine::Handle<engine::ui::Button> btnRank;
  engine::Handle<engine::ui::Button> btnHistory;
  engine::Handle<engine::ui::Text> leftTime;
  engine::Handle<engine::ui::Button> btnBuyTime;
  engine::Handle<engine::ui::Button> btnChallenge;
  engine::Handle<engine::ui::Text> coolDown;
  engine::Handle<engine::ui::Text> coolDownTitle;
  engine::Handle<engine::RectTransform> RewardGrid;
  engine::Handle<engine::GameObject> btnLeft;
  engine::Handle<engine::GameObject> btnRight;
  engine::Handle<engine::RectTransform> MonsterGrid;
  engine::Handle<engine::GameObject> PopupRank;
  engine::Handle<engine::RectTransform> RankGrid;
  // The ranking and history popups' rows (their contents are RankGrid and
  // HistoryGrid): rows only for the entries on screen.
  engine::Handle<ScrollListView> rankList;
  engine::Handle<ScrollListView> historyList;
  engine::Handle<engine::GameObject> NoBoss;
  engine::Handle<engine::GameObject> NoRank;
  engine::Handle<engine::GameObject> PopupHistory;
  engine::Handle<engine::RectTransform> HistoryGrid;
  engine::Handle<engine::GameObject> NoHistory;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void ShowChooseBoss(MonsterElement* boss) override;
  void ShowTimeLeft();
  void ShowLeftNum();
  void ResetBossInfo();
  void ShowRank();
  void ShowHistory();

  bool WildBossAttackPanel(const std::string& code, const NotifierManager::Args& args);
  bool WildBossBuy(const std::string& code, const NotifierManager::Args& args);
  bool WildBossEnd(const std::string& code, bool killed, int32_t bossId);
  bool WildBossOne(const std::string& code, const WildBossData& boss);
  bool WildBossPanel(const std::string& code, const NotifierManager::Args& args);
  bool WildBossRank(const std::string& code, const NotifierManager::Args& args);
  bool WildBossHistory(const std::string& code, const NotifierManager::Args& args);

 private:
  // The stored record of the chosen boss, or nothing.
  [[nodiscard]] const WildBossData* Chosen() const;
  // Takes the stored record of the chosen boss as the choice again.
  const WildBossData* RefreshChosen();
  void ShowDrops(const std::vector<int32_t>& fixed, const std::vector<int32_t>& others);
  void OnChallenge();
  void OnBuy();
};
