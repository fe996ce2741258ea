/*
 * Checks the tower window against a stored stage record: the layers and monster shown, the buttons
 * offered, the number and price of resets, and the hand-over to the battle. Tower() stores a
 * record, and Open() or a GameStageEvents notification makes the window read it, so the record has
 * to be in place first. Results are read from the window's own handles, from the requests sent and
 * from the windows it asked to open.
 */
#include "features/stages/TowerWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "StageWindowFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "battle/core/FightManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "proto/client/MessageType.pb.h"
#include "support/AnyClips.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"

namespace stagetest {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr const char* kTowerWindow = "Normal/p_TowerWindow/";
constexpr const char* kResetConfirm = "Dialog/p_PopupWindow/Center/Reborn/btnGrid/btnOk";

// Every picture path loads as a placeholder of its own name, so a test sees
// which monster the window drew.
class NamedSprites final : public engine::ResourceLoader {
 public:
  // The name is what follows the last slash, so "a/m10910_s" becomes "m10910_s". A path without a
  // slash is kept whole, because rfind then returns npos and npos + 1 wraps to 0.
  std::unique_ptr<engine::Resource> Load(const std::filesystem::path&, const std::string& path) override {
    return std::make_unique<engine::Sprite>(path, path.substr(path.rfind('/') + 1), std::filesystem::path(), 1, 1);
  }
};

class TowerWindowTest : public StageWindowTest {
 protected:
  TowerWindowTest() {
    LoadSampleTables({"item", "monster1", "SoundConfig"});
    engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<NamedSprites>());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<testsupport::AnyClips>());
  }

  // A failed open leaves the cast null; the throw then fails the test here instead of handing out
  // a null reference.
  TowerWindow& Open() {
    auto* tower = dynamic_cast<TowerWindow*>(Manager().OpenWindow(WindowID::TowerWindow));
    if (!tower) throw std::runtime_error("the tower window did not open");
    return *tower;
  }
  // The record has one fixed id, so a later call replaces the earlier one. stageId is the last
  // layer cleared, 0 for none, with layer n written as 10000 + n; alive tells whether the run
  // still goes on.
  static void Tower(int32_t stageId, bool alive, int32_t maxLayer, int32_t resetNum = 0) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Abyss;
    record->StageId = stageId;
    record->Continue = alive;
    record->MaxLayer = maxLayer;
    record->ResetNum = resetNum;
    DataManager::AddOrUpdateSvrData(record);
  }
  // Looks at the parents too: a button under a hidden group is not shown, even if its own flag is
  // on.
  static bool Shown(const engine::Component* component) {
    return component && component->GetGameObject().ActiveInHierarchy();
  }
  static std::string TextOf(const engine::Handle<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }
  static std::string Monster(const TowerWindow& window) {
    const engine::Sprite* sprite = window.monsterIcon ? window.monsterIcon->GetSprite() : nullptr;
    return sprite ? sprite->Name() : "";
  }
  // The item ids of the shown cells of a pool.
  static std::vector<int32_t> Cells(const RewardIconPool& pool) {
    // A shown cell without an item row gives id 0 instead of being skipped, so a comparison with
    // the expected ids still fails on it.
    std::vector<int32_t> ids;
    for (const auto& cell : pool.Cells()) {
      if (cell && cell->GetGameObject().ActiveSelf()) ids.push_back(cell->itemCsvData ? cell->itemCsvData->Id : 0);
    }
    return ids;
  }
  [[nodiscard]] std::vector<std::string> Sent(int32_t id) const {
    std::vector<std::string> bodies;
    for (const auto& [sentId, body] : requests_.sent) {
      if (sentId == id) bodies.push_back(body);
    }
    return bodies;
  }
};

// Without a record the window works from a fresh one: nothing is cleared, so layer 1 comes next
// and the challenge asks for stage 10001. The null lookup shows that drawing alone leaves the
// store untouched.
TEST_F(TowerWindowTest, APlayerWhoNeverClimbedSeesLayerOneBestZeroAndOnlyTheChallenge) {
  TowerWindow& window = Open();
  EXPECT_EQ(TextOf(window.curLevel), "1");
  EXPECT_EQ(TextOf(window.maxLevel), "0");
  EXPECT_TRUE(Shown(window.btnChallenge.Get()));
  EXPECT_FALSE(Shown(window.btnReset.Get()));
  EXPECT_FALSE(Shown(window.leftReset.Get()));
  EXPECT_FALSE(Shown(window.btnSweep.Get()));
  EXPECT_EQ(Monster(window), "m10910_s");
  EXPECT_EQ(Cells(window.listProp), std::vector<int32_t>{100010}) << "layer 1's first clear: a strengthening stone";
  EXPECT_EQ(Cells(window.listDrop), std::vector<int32_t>{100001}) << "every win of layer 1: coins";
  EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss)), nullptr)
      << "the fresh record is not stored";

  Tap(std::string(kTowerWindow) + "Center/Btns/btnChallenge");
  const auto begins = Sent(pb::CS_STAGE_ABYSS_BEGIN);
  ASSERT_EQ(begins.size(), 1u);
  pb::CSStageAbyssBegin begin;
  ASSERT_TRUE(begin.ParseFromString(begins[0]));
  EXPECT_EQ(begin.stageid(), 10001);
}

TEST_F(TowerWindowTest, OpeningSwitchesToTheDispatchMusic) {
  const auto& played = static_cast<engine::NullAudioDevice&>(engine_->GetAudio()).History();
  Open();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().clipPath, "Sound/BG/bgm_ui_Dispatch");
}

// A live run stands one above the last layer cleared, so 10011 shows 12. A lost run shows the
// cleared layer itself, 11, or 1 when there is none, and a cleared top stays at 100; these swap
// the challenge for the reset. With a best of 50 the sweep runs from the current layer to 44, and
// is offered at 43 but not at 44.
TEST_F(TowerWindowTest, EachRunStateShowsItsLayerAndOffersItsButtons) {
  struct Case {
    const char* name;
    int32_t stageId;
    bool alive;
    int32_t maxLayer;
    const char* cur;
    bool challenge;
    bool reset;
    bool sweep;
    const char* sweepLabel;
  };
  const Case cases[] = {
      {"lost on layer 1", 0, false, 10001, "1", false, true, false, ""},
      {"climbing", 10011, true, 10050, "12", true, false, true, "扫荡12-44层"},
      {"run lost", 10011, false, 10050, "11", false, true, false, ""},
      {"top cleared", 10100, true, 10100, "100", false, true, false, ""},
      {"sweep at layer 43", 10042, true, 10050, "43", true, false, true, "扫荡43-44层"},
      {"no sweep at layer 44", 10043, true, 10050, "44", true, false, false, ""},
  };
  TowerWindow& window = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tower(c.stageId, c.alive, c.maxLayer);
    // One window serves all the cases. The record is swapped before this call, since the
    // notification is what makes the window read it again.
    NotifierManager::Notify(GameStageEvents::StageAbyssReset);
    EXPECT_EQ(TextOf(window.curLevel), c.cur);
    EXPECT_EQ(TextOf(window.maxLevel), std::to_string(c.maxLayer % 10000));
    EXPECT_EQ(Shown(window.btnChallenge.Get()), c.challenge);
    EXPECT_EQ(Shown(window.btnReset.Get()), c.reset);
    EXPECT_EQ(Shown(window.leftReset.Get()), c.reset);
    EXPECT_EQ(Shown(window.btnSweep.Get()), c.sweep);
    if (c.sweep) {
      EXPECT_EQ(TextOf(window.sweepLabel), c.sweepLabel);
    }
  }

  // The last case left the sweep button hidden, so a live run at layer 12 is stored and redrawn
  // before the tap.
  Tower(10011, true, 10050);
  NotifierManager::Notify(GameStageEvents::StageAbyssSweep);
  Tap(std::string(kTowerWindow) + "Center/Btns/btnSweep");
  EXPECT_EQ(Sent(pb::CS_STAGE_ABYSS_SWEEP).size(), 1u);
}

// After 10098 the live run faces layer 99 and draws its monster. Once 10100 is cleared that
// picture stays, while the reward list moves on to layer 100.
TEST_F(TowerWindowTest, TheTopLayerClearedKeepsTheMonsterLastShown) {
  Tower(10098, true, 10099);
  TowerWindow& window = Open();
  EXPECT_EQ(Monster(window), "m10912_s");
  Tower(10100, true, 10100);
  NotifierManager::Notify(GameStageEvents::StageAbyssReset);
  EXPECT_EQ(Monster(window), "m10912_s") << "layer 100's own monster is another";
  EXPECT_EQ(Cells(window.listProp), std::vector<int32_t>{100002}) << "layer 100's pass reward";
}

// Two daily resets less the one used leave 1. The month card adds one: 2 + 1 - 1 = 2. With three
// used none are left, and the button goes away.
TEST_F(TowerWindowTest, TheResetsLeftAreTheDailyResetsWithTheRunningCardsLessThoseUsed) {
  Tower(10011, false, 10050, 1);
  TowerWindow& window = Open();
  EXPECT_EQ(TextOf(window.leftReset), "1") << "constant 8 allows two";
  testsupport::GiveRunningCard(*user_, UserInfoData::kMonthCardId);
  NotifierManager::Notify(GameStageEvents::StageAbyssReset);
  EXPECT_EQ(TextOf(window.leftReset), "2");

  Tower(10011, false, 10050, 3);
  NotifierManager::Notify(GameStageEvents::StageAbyssReset);
  EXPECT_FALSE(Shown(window.btnReset.Get())) << "all three used";
}

// With nothing cleared the price is a flat 50; after stage 10003 it is the sum of three layers, 3
// x 10 = 30. Both prices are tried with one gold too little and with the exact amount.
TEST_F(TowerWindowTest, AResetCostsFiftyBeforeAnyLayerIsClearedAndTheLayersResetCostsAfter) {
  struct Case {
    int32_t stageId;
    int32_t gold;
    bool sent;
  };
  // The first three layers cost 10 each.
  for (const Case& c : {Case{0, 49, false}, Case{0, 50, true}, Case{10003, 29, false}, Case{10003, 30, true}}) {
    SCOPED_TRACE(std::to_string(c.stageId) + " with " + std::to_string(c.gold));
    // The lists are emptied so that a case does not count the requests and tips of the one before.
    requests_.sent.clear();
    opens_.clear();
    Tower(c.stageId, false, 10010);
    user_->gold = c.gold;
    Open();
    Tap(std::string(kTowerWindow) + "Center/Reset/btnReset");
    Tap(kResetConfirm);
    EXPECT_EQ(Sent(pb::CS_STAGE_ABYSS_RESET).size(), c.sent ? 1u : 0u);
    EXPECT_EQ(Tips(), c.sent ? std::vector<std::string>{} : std::vector<std::string>{"元宝不足"});
    Manager().CloseWindow(WindowID::TowerWindow);
  }
}

TEST_F(TowerWindowTest, TheBeginReplyOpensTheBattleOnTheTowerRecordAsAnAbyssFight) {
  Tower(10002, true, 10002);
  TowerWindow& window = Open();
  // The scene and type start at other values, so the ones expected below show that the window set
  // them.
  FightManager::GetSingleton()->FightScene = eFightScene::PVP;
  FightManager::GetSingleton()->pVEType = ePVEType::Demon;
  auto record = std::make_shared<StageSvrData>(*DataManager::Get<StageSvrData>(RecordKey::Int(5)));
  record->curStageId = 10003;
  // This is 2^53 + 1, the first whole number a double cannot hold. Passed through a floating-point
  // value it would arrive as 9007199254740992 and fail the check below.
  record->randomCode = 9007199254740993;
  DataManager::AddOrUpdateSvrData(record);
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAbyssBegin, 10003);

  EXPECT_FALSE(window.IsActive);
  EXPECT_EQ(FightManager::GetSingleton()->FightScene, eFightScene::PVE);
  EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Abyss);
  const auto fights = OpensOf(WindowID::FightWindow);
  ASSERT_EQ(fights.size(), 1u);
  // The pointer form of any_cast gives null on a type mismatch, so the window's argument must be
  // exactly a shared pointer to a const record.
  const auto* stage = std::any_cast<std::shared_ptr<const StageSvrData>>(&fights[0].at(0));
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ((*stage)->curStageId, 10003);
  EXPECT_EQ((*stage)->randomCode, 9007199254740993);
  EXPECT_FALSE(OpensOf(WindowID::MainTitleWindow).empty()) << "closing asks for the top bar's main mode";

  // Closed, it starts no fight.
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAbyssBegin, 10003);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
}

TEST_F(TowerWindowTest, ABeginReplyWithoutARecordStoresOneForTheLayerChallenged) {
  Open();
  NotifierManager::Notify<int32_t>(GameStageEvents::StageAbyssBegin, 10001);
  const StageSvrData* stored = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->curStageId, 10001);
  EXPECT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
}

// The tables must give the daily resets and the current layer; without them
// the window offers no reset and no monster, says so in the log, and draws
// the rest.
TEST_F(TowerWindowTest, WithoutTheResetConstantOrTheLayersRowItOffersNoResetAndHidesTheMonster) {
  // The capture starts before the window opens, because the missing constant is logged during the
  // opening.
  engine::LogCapture log;
  ASSERT_TRUE(DataManager::Remove<ConstantCsvData>(RecordKey::Int(TowerWindow::kResetsConstant)));
  // The same record offers a reset in the run-state test, so the button is missing here because of
  // the constant.
  Tower(10011, false, 10050);
  TowerWindow& window = Open();
  EXPECT_FALSE(Shown(window.btnReset.Get()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "constant 8"));
  EXPECT_TRUE(Shown(window.monsterIcon.Get()));

  // 10150 lies above the top layer and has no row. The number 150 still comes from the id, but the
  // monster is hidden, unlike at the cleared top, where the last picture stays.
  Tower(10150, true, 10150);
  NotifierManager::Notify(GameStageEvents::StageAbyssReset);
  EXPECT_FALSE(Shown(window.monsterIcon.Get()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no layer 10150"));
  EXPECT_EQ(TextOf(window.curLevel), "150");
}

}  // namespace
}  // namespace stagetest
