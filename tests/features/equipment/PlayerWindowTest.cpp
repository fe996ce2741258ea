#include "features/equipment/PlayerWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SuitCsvData.h"
#include "features/equipment/PlayerPanelRules.h"
#include "support/StoreRows.h"
#include "support/WindowLayout.h"
#include "data/tables/SkinCsvData.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "proto/client/Human.pb.h"
#include "ui/icon/PropElement.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

// The character panel from its template over the sample tables, with the
// windows it opens replaced by recorders and a player of level 20.
class PlayerWindowTest : public EquipFixture {
 protected:
  PlayerWindowTest() {
    StandIn({WindowID::MainTitleWindow, WindowID::CompetitionWindow, WindowID::EquipInfoWindow,
             WindowID::AttributeWindow, WindowID::SkinWindow, WindowID::HelpWindow});
    stagetest::LoadSampleTables({"player", "skin", "title"});
  }

  // Frames are stepped after opening so that a test sees the panel settled. Arguments are passed
  // on as given, and an empty list is the ordinary opening.
  PlayerWindow& Open(const WindowArgs& args = {}) {
    Window* window = Manager().OpenWindow(WindowID::PlayerWindow, args);
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<PlayerWindow*>(window);
  }
  [[nodiscard]] static std::string Path(const std::string& relative) {
    return testsupport::WindowObjectPath(WindowID::PlayerWindow, relative);
  }
  [[nodiscard]] static std::string Score(const PlayerWindow& window) { return window.Score->GetText(); }
  // The slots that show a worn piece, by position, "*" after one marked
  // better and "!" for an empty slot's red dot.
  [[nodiscard]] static std::string Slots(const PlayerWindow& window) {
    std::string text;
    for (int32_t slot = 0; slot < PlayerPanelRules::kSlots; ++slot) {
      std::string mark;
      if (const auto icon = window.dicEquip.find(slot); icon != window.dicEquip.end() && icon->second &&
                                                        icon->second->GetGameObject().ActiveSelf()) {
        mark = std::to_string(icon->second->GetEquipSvrData()->Id);
        if (icon->second->Point && icon->second->Point->ActiveSelf()) mark += "*";
      }
      const engine::GameObject* dot = engine::GameObject::Find(
          Path("Center/" + PlayerPanelRules::SlotNodePath(slot) + "/offset/img_RedPoint"));
      if (dot && dot->ActiveSelf()) mark += "!";
      if (!mark.empty()) text += (text.empty() ? "" : " ") + std::to_string(slot + 1) + ":" + mark;
    }
    return text;
  }
  // The table row is attached by hand for the given level, as the panel's skin name is compared
  // with that row.
  static void Wear(int32_t skinId, int32_t level) {
    auto skin = std::make_shared<SkinSvrData>();
    skin->Id = skinId;
    skin->Level = level;
    skin->isWear = true;
    skin->SkinCsv = DataHelper::GetSkinLevelCsv(skinId, level);
    DataManager::AddOrUpdateSvrData(skin);
  }
};

// A tap only asks the server: the request carries index 1 for the second tab, and the panel keeps
// loadout 0 until the change event arrives.
TEST_F(PlayerWindowTest, ATabAsksForItsLoadoutAndThePanelRedrawsWhenItChanges) {
  Own(1, 200102)->Score = 300;
  Own(2, 200103)->Score = 500;
  Own(3, 200201);  // armour in the bag, any level
  Place(0, true, {1});
  Place(1, false, {2});
  PlayerWindow& window = Open();
  EXPECT_EQ(window.EquipIndex, 0);
  EXPECT_EQ(Score(window), "300");
  EXPECT_EQ(Slots(window), "1:1 2:!");

  Tap(Path("Center/Table/Tab1"));
  EXPECT_TRUE(requests_.sent.empty()) << "the shown loadout's tab sends nothing";
  Tap(Path("Center/Table/Tab2"));
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSHumanChangeEquipTeam"});
  EXPECT_EQ(requests_.Body<pb::CSHumanChangeEquipTeam>("CSHumanChangeEquipTeam").index(), 1);
  EXPECT_EQ(Score(window), "300") << "nothing changes before the reply";

  // The empty lists move only the in-use flag here: loadout 1 is still expected to show piece 2
  // and its score of 500. Both records change before the event, as the redraw reads them from the
  // store.
  Place(0, false, {});
  Place(1, true, {});
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipTeamChange, 1);
  EXPECT_EQ(window.EquipIndex, 1);
  EXPECT_EQ(Score(window), "500");
  EXPECT_EQ(Slots(window), "1:2 2:!") << "the helmet of loadout 0 is no candidate here";
}

// Offering and marking follow different rules. The red dot needs a helmet the player can wear at
// level 20, while the change list opens for any spare piece of that slot.
TEST_F(PlayerWindowTest, AnEmptySlotOpensItsChangeListOrSaysThereIsNothing) {
  Own(1, 200106);  // a helmet above the player's level: offered, not marked
  Place(0, true, {});
  PlayerWindow& window = Open();
  EXPECT_EQ(Slots(window), "") << "no red dot for a piece the player cannot wear";

  // The last node is named by the slot counted from 1 over all groups, so equip1 holds 1 and
  // wing2, slot index 9, holds 10.
  Tap(Path("Center/PlayerEquip/Equip/equip1/1"));
  const auto opened = OpensOf(WindowID::EquipInfoWindow);
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(opened[0].size(), 3u);
  // The cast needs the exact stored type, so the empty slot must pass a null pointer of the piece
  // type and not leave the argument out or pass a bare null.
  EXPECT_EQ(std::any_cast<std::shared_ptr<EquipSvrData>>(opened[0][0]), nullptr);
  EXPECT_EQ(std::any_cast<int32_t>(opened[0][1]), 2);
  EXPECT_EQ(std::any_cast<int32_t>(opened[0][2]), 1);

  Tap(Path("Center/PlayerEquip/Wing/wing2/10"));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10104)});
  // Still one opening: the wing slot has no spare piece, so it gives a tip instead, though both
  // taps play the button sound.
  EXPECT_EQ(OpensOf(WindowID::EquipInfoWindow).size(), 1u);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_Button01", "ui_Button01"}));
}

// A changed score serves as the probe for a redraw. Piece 1 gets a new score before each event,
// and the text moves only if the panel drew again. In the first case the score becomes 301 and the
// event for piece 2 leaves 300 on screen; it then becomes 302 and the event for piece 1 shows 302.
TEST_F(PlayerWindowTest, DevelopmentAndLockRepliesRedrawForThePieceInUseAndGemRepliesAlways) {
  Own(1, 200102)->Score = 300;
  Own(2, 200103)->Score = 500;
  Place(0, true, {1});
  Place(1, false, {2});
  PlayerWindow& window = Open();
  ASSERT_EQ(Score(window), "300");
  struct Case {
    const char* event;
    bool onlyInUse;
  };
  const Case cases[] = {
      {GameEquipEvents::EquipEnchant, true}, {GameEquipEvents::EquipRecast, true},
      {GameEquipEvents::EquipRefine, true},  {GameEquipEvents::EquipStrength, true},
      {GameEquipEvents::EquipUpStar, true},  {GameEquipEvents::EquipResetStar, true},
      {GameEquipEvents::EquipLock, true},    {GameEquipEvents::EquipGemDown, false},
      {GameEquipEvents::EquipGemUp, false},  {GameEquipEvents::EquipHole, false},
  };
  int32_t score = 300;
  for (const Case& c : cases) {
    EquipSvrData worn = *DataManager::Get<EquipSvrData>(RecordKey::Int(1));
    worn.Score = ++score;
    Store(worn);
    // A piece of the loadout not in use.
    NotifierManager::Notify<int32_t>(c.event, 2);
    // The previous redraw always left the last score on screen, so a skipped redraw shows exactly
    // one less than the stored score.
    EXPECT_EQ(Score(window), std::to_string(c.onlyInUse ? score - 1 : score)) << c.event << " for another loadout";
    worn.Score = ++score;
    Store(worn);
    NotifierManager::Notify<int32_t>(c.event, 1);
    EXPECT_EQ(Score(window), std::to_string(score)) << c.event << " for the piece in use";
  }
}

TEST_F(PlayerWindowTest, TheFirstWornTitleShowsItsPictureAndATitleChangeRedrawsIt) {
  // The loader has to be replaced before the panel opens and asks for the title picture.
  engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<icon_testing::PlaceholderSprites>());
  AddTemplate("Art/Atlas/title", R"({ "name": "title", "components": [ { "type": "SpriteMap",
      "spriteList": ["Art/Atlas/title/title_500002", "Art/Atlas/title/title_500003"],
      "list": ["title_500002", "title_500003"] } ] })");
  // The flag says whether a title is worn. Two are, and 500003 is expected although 500002 has the
  // smaller id, so the choice does not go by the lowest id.
  user_->dicTitle = {{500001, {false, 1}}, {500003, {true, 2}}, {500002, {true, 3}}};
  PlayerWindow& window = Open();
  ASSERT_TRUE(window.RoleTitle);
  EXPECT_TRUE(window.RoleTitle->GetGameObject().ActiveSelf());
  ASSERT_NE(window.RoleTitle->GetSprite(), nullptr);
  EXPECT_EQ(window.RoleTitle->GetSprite()->Name(), "title_500003");
  // The banner has the shape of the title pictures (200 by 80), so that the
  // name a picture writes is shown whole, and lies clear of the loadout tabs
  // above it and the figure below.
  const engine::Rect banner = testsupport::ShownBox(window.RoleTitle->GetGameObject());
  EXPECT_NEAR(banner.width / banner.height, 200.0f / 80.0f, 0.05f);
  for (const char* neighbour : {"Center/Table", "Center/Model"}) {
    const engine::Transform* other = window.GetTransform().Find(neighbour);
    ASSERT_NE(other, nullptr) << neighbour;
    EXPECT_FALSE(testsupport::LayoutOverlap(banner, testsupport::ShownBox(other->GetGameObject()))) << neighbour;
  }

  user_->dicTitle = {{500001, {false, 1}}};
  NotifierManager::Notify(UserInfoEvents::ChangeTitle);
  EXPECT_FALSE(window.RoleTitle->GetGameObject().ActiveSelf()) << "no title worn";
}

TEST_F(PlayerWindowTest, TheAttributeLinesShowThePlayersAttributes) {
  Own(1, 200102);
  Place(0, true, {1});
  PlayerWindow& window = Open();
  const AttributeMap attributes = DataAPI::CalPlayerAttribute();
  ASSERT_TRUE(attributes.Contains(1));
  EXPECT_EQ(window.listAttribute[0]->GetText(), std::to_string(attributes.Get(1)));
  EXPECT_EQ(window.listAttribute[9]->GetText(), PlayerPanelRules::AttributeLineText(10, attributes));
  EXPECT_EQ(window.listAttribute[11]->GetText(), PlayerPanelRules::AttributeLineText(12, attributes));
}

TEST_F(PlayerWindowTest, SuitTipsFollowAWearAQuarterSecondApartAndStopWhenThePanelCloses) {
  testsupport::AddRow<SuitCsvData>("97,金,2|200,1,10|250,2,,,,");
  Own(1, 200102);
  Place(0, true, {1});
  // The stored loadout is copied, changed and stored again, so its suit count is set by hand. Two
  // pieces of suit 97 activate both bonuses, the first needing one piece and the second two, which
  // gives two tips.
  EquipTeamData loadout = *DataManager::Get<EquipTeamData>(RecordKey::Int(0));
  loadout.dicSuit.clear();
  loadout.dicSuit[97] = 2;
  DataManager::AddOrUpdateSvrData(std::make_shared<EquipTeamData>(loadout));
  Open();
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipWear, 1);
  StepFrames(1);  // the frame the tips wait for
  EXPECT_TRUE(Tips().empty());
  // Frames are 1/30 s: each tip comes on the eighth frame after the one before.
  StepFrames(7);
  EXPECT_TRUE(Tips().empty());
  StepFrames(1);
  EXPECT_EQ(Tips(), std::vector<std::string>{"攻击+200"});
  StepFrames(7);
  EXPECT_EQ(Tips().size(), 1u);
  StepFrames(1);
  EXPECT_EQ(Tips().size(), 2u);
  EXPECT_EQ(Tips().back(), "金币加成+2.5%");

  // A second round starts and is cut off after two frames. A full round takes 1 + 8 + 8 = 17
  // frames, so the 30 stepped after closing would have shown its tips.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipDown, 1);
  StepFrames(2);
  Tap(Path("Top/btnBack"));
  StepFrames(30);
  EXPECT_EQ(Tips().size(), 2u) << "a closed panel announces nothing";
}

// The argument 2 makes closing open the arena window after the title bar, in that order. The
// second half opens the panel without arguments and closes it through the manager: the earlier
// return target must not carry over, and the title bar must come back without the back button too.
TEST_F(PlayerWindowTest, OpenedFromTheArenaTheBackButtonReturnsThere) {
  Open({int32_t{2}});
  Tap(Path("Top/btnBack"));
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::PlayerWindow));
  ASSERT_EQ(opens_.size(), 2u);
  EXPECT_EQ(opens_[0].first, WindowID::MainTitleWindow);
  EXPECT_EQ(std::any_cast<int32_t>(opens_[0].second.at(0)), 1);
  EXPECT_EQ(opens_[1].first, WindowID::CompetitionWindow);
  EXPECT_EQ(std::any_cast<int32_t>(opens_[1].second.at(0)), 2);

  opens_.clear();
  Open();
  Manager().CloseWindow(WindowID::PlayerWindow);
  ASSERT_EQ(opens_.size(), 1u) << "opened again without arguments it returns to the top bar";
  EXPECT_EQ(opens_[0].first, WindowID::MainTitleWindow);
}

// The level is read at the tap, so raising it from 4 to 5 with the panel still open is enough to
// turn the tip into an opening.
TEST_F(PlayerWindowTest, TheLevelButtonOpensAlchemyFromItsOpeningLevel) {
  user_->level = 4;
  Open();
  Tap(Path("Center/btnUpLv"));
  EXPECT_TRUE(OpensOf(WindowID::AttributeWindow).empty());
  EXPECT_EQ(Tips(), std::vector<std::string>{"5级开启"});
  user_->level = 5;
  Tap(Path("Center/btnUpLv"));
  EXPECT_EQ(OpensOf(WindowID::AttributeWindow).size(), 1u);
  Tap(Path("Center/btnSkin"));
  EXPECT_EQ(OpensOf(WindowID::SkinWindow).size(), 1u);
  Tap(Path("Top/btnHelp"));
  const auto help = OpensOf(WindowID::HelpWindow);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(help[0].at(0)), 11);
}

TEST_F(PlayerWindowTest, TheWornSkinsNameAndModelFollowTheDeifyLevel) {
  Wear(400001, 1);
  PlayerWindow& window = Open();
  const SkinCsvData* row = DataHelper::GetSkinLevelCsv(400001, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(window.SkinName->GetText(), row->Name);
  ASSERT_NE(window.playerModel.Get(), nullptr);
  // Kept to compare identity: the same address after the event shows that the model was not
  // rebuilt. Once the model is replaced, the pointer must not be followed.
  const engine::GameObject* first = window.playerModel.Get();
  EXPECT_EQ(first->Name(), "chaotian");

  NotifierManager::Notify(UserInfoEvents::ChangeSkin);
  EXPECT_EQ(window.playerModel.Get(), first) << "an unchanged model stays";

  user_->deifylevel = 1;
  NotifierManager::Notify(UserInfoEvents::ChangeSkin);
  ASSERT_NE(window.playerModel.Get(), nullptr);
  EXPECT_EQ(window.playerModel->Name(), "chaotian_deify");
  // The replacement has to hang under the same node as before, or it would not be drawn in the
  // panel's model area.
  EXPECT_EQ(&window.playerModel->GetTransform().Parent()->GetGameObject(),
            engine::GameObject::Find(Path("Center/Model")));
}

}  // namespace
}  // namespace equiptest
