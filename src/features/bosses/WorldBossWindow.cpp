/*
 * Shows the world boss, its damage ranking and the opening state, and leads the player into the
 * fight. Opening subscribes to three events, starts a one-second tick and asks for the panel; the
 * reply handler draws from the WorldBossData record in the store. The tick updates the times and
 * asks for the panel again once refreshTime is too old. A challenge sends a fight request, whose
 * reply event starts the battle; during a cooldown it first offers to clear the wait for gold. The
 * record can be replaced at any reply, so methods look it up afresh instead of keeping a pointer.
 */
#include "features/bosses/WorldBossWindow.h"

#include <memory>

#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "app/StringUtil.h"
#include "app/TimeManager.h"
#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/WorldBossCsvData.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/bosses/BossFightStart.h"
#include "features/bosses/BossRules.h"
#include "features/bosses/CompetitionRankElement.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/DialogData.h"
#include "ui/lists/RowAdapter.h"
#include "ui/lists/ScrollListView.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kPictureFolder = "Art/Handbook/";
constexpr int32_t kCleanCdPopup = 5;
constexpr float kTickSeconds = 1.0f;


DateTime ServerNow() { return TimeManager::GetSingleton()->GetServerNowTime(); }

// Null when the store holds no such record, for example before the first panel reply.
WorldBossData* Record() { return DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey)); }

}  // namespace

void WorldBossWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnReward = Bind<engine::ui::Button>("Bottom/Btns/Reward");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  bossIcon = Bind<engine::ui::Image>("Center/BossGroup/Boss/Image");
  bossLv = Bind<engine::ui::Text>("Center/BossGroup/Level/Value");
  bossHp = Bind<engine::ui::Slider>("Center/BossGroup/Life/Slider");
  bossHpVal = Bind<engine::ui::Text>("Center/BossGroup/Life/Slider/Value");
  rankGrid = Bind<engine::RectTransform>("Center/Rank/scroll_CompetitionRankElement/Viewport/Content");
  rankList = Bind<ScrollListView>("Center/Rank/scroll_CompetitionRankElement");
  // Assigned only when found; a missing object leaves the handle as it was.
  if (engine::GameObject* tips = BindObject("Center/Rank/Tips")) noRank = tips;
  totalFight = Bind<engine::ui::Text>("Center/Info/Member/Value");
  leftTime = Bind<engine::ui::Text>("Center/Info/TimeRemaining/Value");
  totalHurt = Bind<engine::ui::Text>("Center/Info/Hurt/Value");
  myRank = Bind<engine::ui::Text>("Center/Info/Rank/Value");
  if (engine::GameObject* group = BindObject("Center/State/Open")) openState = group;
  if (engine::GameObject* group = BindObject("Center/State/Close")) closeState = group;
  btnChallenge = Bind<engine::ui::Button>("Center/State/Open/Challenge");
  coolDown = Bind<engine::ui::Text>("Center/State/Open/TimeRemaining/Value");
  closeLeftTime = Bind<engine::ui::Text>("Center/State/Close/TimeRemaining/Value");
  openTime = Bind<engine::ui::Text>("Center/State/Close/OpenTime/Value");

  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::Wire(btnReward.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::WorldBossRewardWindow); });
}

void WorldBossWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::WorldBossPanel, this, &WorldBossWindow::WorldBossPanel);
  Observers().Add(GameStageEvents::WorldBossFightPanel, this, &WorldBossWindow::WorldBossFightPanel);
  Observers().Add(GameStageEvents::WorldBossCleanCd, this, &WorldBossWindow::WorldBossCleanCd);
  RepeatWhileOpen(kTickSeconds, TickClock::Game, [this] { Tick(); });
  // Counts the request below as fresh, so the tick does not send a second one before the refresh
  // interval has passed.
  refreshTime = ServerNow();
  NetAPI::WorldBossPanel();
}

void WorldBossWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void WorldBossWindow::Tick() {
  ShowTimeLeft();
  // Asked again at every tick until a reply moves refreshTime.
  if (ServerNow().SecondsSince(refreshTime) > BossRules::kPanelRefreshSeconds) NetAPI::WorldBossPanel();
}

bool WorldBossWindow::WorldBossPanel(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Restarts the refresh interval, which stops the tick from asking again.
  refreshTime = ServerNow();
  ShowWinData();
  return false;
}

bool WorldBossWindow::WorldBossCleanCd(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Redraws from the store without touching refreshTime, so the regular panel refresh keeps its
  // schedule.
  ShowWinData();
  return false;
}

bool WorldBossWindow::WorldBossFightPanel(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  static_cast<void>(BossFightStart::Open(StageSvrData::kWorldBossFight, ePVEType::Demon));
  return false;
}

void WorldBossWindow::ShowWinData() {
  // This method runs at every panel reply and wires the button again below. Without the removal,
  // listeners would pile up and one tap would send several challenges. When there is no record the
  // button stays without an action.
  if (btnChallenge) btnChallenge->OnClick().RemoveAllListeners();
  listRankData.clear();
  // ShowBoss and ShowRanking dereference the record without a check of their own, so they may be
  // called only under this test. ShowTimeLeft, between them, can replace the record in the store,
  // which is why ShowRanking fetches it again.
  if (Record()) {
    ShowBoss();
    ShowTimeLeft();
    ShowRanking();
    ControlSteps::Wire(btnChallenge.Get(), *this, eSEType::ui_Button01, [this] { OnChallenge(); });
  } else {
    // The vector was just emptied, so the list has to be bound again to match its new size.
    ShowRows();
  }
  // The hours come from a constant and not from the record, so they are shown even before the
  // server has answered.
  if (const std::optional<std::string> hours = DialogData::ConstantText(BossRules::kOpeningHoursConstant)) {
    ControlSteps::SetText(openTime.Get(), BossRules::OpeningHours(*hours));
  }
}

void WorldBossWindow::ShowBoss() {
  const WorldBossData& boss = *Record();
  const auto* row = DataManager::Get<WorldBossCsvData>(RecordKey::Int(boss.BossLv));
  if (row && bossIcon) {
    bossIcon->SetSprite(ResourceManager::GetSingleton()->Load<engine::Sprite>(kPictureFolder + row->Img));
  }
  // Without a table row for the boss's level the full value counts as 0: the text ends in the
  // short form of 0 and the picture keeps its last sprite.
  const int64_t fullHp = row ? row->Hp : 0;
  ControlSteps::SetText(bossHpVal.Get(),
                        StringUtil::ChangeNumSimStyle(boss.BossHp) + "/" + StringUtil::ChangeNumSimStyle(fullHp));
  if (bossHp) bossHp->SetValue(BossRules::HpFraction(boss.BossHp, fullHp));
  ControlSteps::SetText(bossLv.Get(), std::to_string(boss.BossLv));
  ControlSteps::SetText(totalFight.Get(), std::to_string(boss.joinNum));
  ControlSteps::SetText(totalHurt.Get(), StringUtil::ChangeNumSimStyle(boss.totalHurt));
  ControlSteps::SetText(myRank.Get(), BossRules::RankText(boss.Rank));
}

void WorldBossWindow::ShowRanking() {
  const WorldBossData& boss = *Record();
  ControlSteps::SetActive(noRank.Get(), boss.listRank.empty());
  // A copy, because the row callback reads it later, when the store may already hold another
  // record.
  listRankData = boss.listRank;
  ShowRows();
}

void WorldBossWindow::ShowRows() {
  ScrollListView* list = rankList.Get();
  if (!list) return;
  // The count is fixed at binding while the callback reads listRankData by index, so each change
  // of the vector needs a new binding.
  list->BindAdapter(std::make_shared<RowAdapter<CompetitionRankElement>>(
      static_cast<int>(listRankData.size()), CompetitionRankElement::kSize, CompetitionRankElement::kTemplatePath,
      "WorldBossWindow", [this](CompetitionRankElement& row, int index) {
        row.ShowBossRank(listRankData[static_cast<std::size_t>(index)]);
      }));
}

// Runs at every tick as well as after replies. Without a record it leaves the time texts and both
// state groups untouched.
void WorldBossWindow::ShowTimeLeft() {
  WorldBossData* boss = Record();
  if (!boss) return;
  const BossRules::WorldBossTimes times =
      BossRules::WorldBossTimed(ServerNow(), boss->startTime, boss->endTime, boss->cdTime);
  ControlSteps::SetText(leftTime.Get(), times.periodText);
  ControlSteps::SetActive(openState.Get(), times.open);
  ControlSteps::SetActive(closeState.Get(), !times.open);
  // The value's parent also holds whatever stands beside the number, so the line is shown and
  // hidden as a whole.
  engine::GameObject* cooldownLine = nullptr;
  if (coolDown) {
    if (engine::Transform* parent = coolDown->GetGameObject().GetTransform().Parent()) {
      cooldownLine = &parent->GetGameObject();
    }
  }
  ControlSteps::SetActive(cooldownLine, times.cooldownShown);
  if (times.cooldownShown) ControlSteps::SetText(coolDown.Get(), times.cooldownText);
  if (times.cooldownOver) {
    // The stored record is not edited in place: a copy with the cooldown set to 0 goes into the
    // store. The boss pointer may be stale after that and is not used again.
    auto cleared = std::make_shared<WorldBossData>(*boss);
    cleared->cdTime = 0;
    DataManager::AddOrUpdateSvrData(std::move(cleared));
  }
  if (times.untilText) ControlSteps::SetText(closeLeftTime.Get(), *times.untilText);
  // Read again so that the test below sees a cooldown cleared just above; an expired wait can then
  // lead to a fight request in the same pass.
  const WorldBossData* now = Record();
  // With this setting on, the fight is requested without a tap, provided the period is open, no
  // cooldown is left and the boss still has health.
  if (GameSettings::Eggshell() && times.open && now && now->cdTime == 0 && now->BossHp > 0) {
    NetAPI::WorldBossFightPanel();
  }
}

void WorldBossWindow::OnChallenge() {
  const WorldBossData* boss = Record();
  if (!boss) return;
  // No cooldown is left, so the fight is requested at once. The opening period is not tested here;
  // the button sits inside the open-state group, which ShowTimeLeft hides outside the period.
  if (boss->cdTime < 1) {
    NetAPI::WorldBossFightPanel();
    return;
  }
  Windows().OpenAdventure(
      kCleanCdPopup, "立即挑战",
      [this] {
        // Gold and price are read when the player confirms, not when the popup opens, since the
        // balance may have changed in between.
        const UserInfoData* user = DataManager::Get<UserInfoData>();
        const int32_t price =
            DialogData::ConstantIntOr(BossRules::kCleanCdPriceConstant, BossRules::kDefaultCleanCdPrice);
        // Having exactly the price is enough. Nothing is deducted here; the request goes to the
        // server, and its reply event redraws the window.
        if (user && user->gold >= price) {
          // Asks for the cooldown to be cleared and nothing more; the fight needs a request of its
          // own afterwards.
          NetAPI::WorldBossCleanCd();
          return;
        }
        Windows().ShowTips(BossRules::kNoGoldText);
      },
      {});
}
