/*
 * Opens the player detail window on hand-built RankDetailData records and compares its texts,
 * icons, pet cells and model with the expected ones. Player makes a plain record, a test adds
 * titles, equipment or pets to it, and Open hands it over as the single window argument. The tests
 * open the window again without closing it and go on reading the reference from the first opening,
 * so they also cover what a second record changes, hides or keeps. The last test starts one step
 * earlier, from a server message that FromMirror converts.
 */
#include "features/bosses/RankInfoWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/DataAPI.h"
#include "data/records/RankDetailData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/bosses/BossClasses.h"
#include "features/bosses/RankRules.h"
#include "features/pets/PetClasses.h"
#include "features/pets/PetElement.h"
#include "proto/client/Human.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "ui/icon/PropElement.h"

namespace {

// The player detail view from its template over the sample tables, opened
// with records the test builds as the listeners would.
class RankInfoWindowTest : public testsupport::FeatureWindowTest {
 protected:
  RankInfoWindowTest() : FeatureWindowTest(requests_) {
    RegisterBossClasses(engine_->Components());
    RegisterPetClasses(engine_->Components());
    StandIn({WindowID::MainTitleWindow});
    testsupport::LoadWholeSampleWorld();
  }

  // Equipment, pets and titles stay unset, so a test that needs them adds them to the returned
  // record before opening. The fixed vipLv of 6 is what the VIP text is compared with.
  static std::shared_ptr<RankDetailData> Player(int32_t level, int32_t deifyLevel, int32_t skinId, int32_t skinLv) {
    auto detail = std::make_shared<RankDetailData>();
    detail->roleId = 900001;
    detail->Name = "凌霄剑主";
    detail->level = level;
    detail->deifyLevel = deifyLevel;
    detail->vipLv = 6;
    detail->skinId = skinId;
    detail->skinLv = skinLv;
    return detail;
  }
  // Returns null when the manager gives back nothing or a window of another type. Only the first
  // test checks for that; the others dereference the result at once. The frames are stepped before
  // returning, so callers see the window after its updates.
  RankInfoWindow* Open(WindowArgs args) {
    auto* window = dynamic_cast<RankInfoWindow*>(Manager().OpenWindow(WindowID::RankInfoWindow, std::move(args)));
    StepFrames();
    return window;
  }
  // The placeholder turns an empty model handle into a readable mismatch instead of a null
  // dereference.
  static std::string ModelName(const RankInfoWindow& window) {
    return window.playerModel ? window.playerModel->Name() : "<none>";
  }

  testsupport::RequestsByType requests_;
};

TEST_F(RankInfoWindowTest, OpenedWithoutARecordItClosesAtOnce) {
  RankInfoWindow* window = Open({});
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->IsActive);
  // An argument of the wrong type is treated like no argument: the window closes itself again.
  window = Open({std::any(int32_t{3})});
  EXPECT_FALSE(window->IsActive);
}

TEST_F(RankInfoWindowTest, TheLevelLineAndTheFigureFollowTheDeifyLevelAndTheSkinFallsBackToRowOne) {
  // Both levels are set, 40 and 2, to show which one wins: a deify level above zero replaces the
  // title and the number, and the model is the deify figure of the skin.
  RankInfoWindow& window = *Open({std::any(Player(40, 2, 400002, 2))});
  ASSERT_TRUE(window.IsActive);
  EXPECT_EQ(window.roleName->GetText(), "凌霄剑主");
  EXPECT_EQ(window.levelTitle->GetText(), "封神：");
  EXPECT_EQ(window.level->GetText(), "2");
  EXPECT_EQ(window.vipLv->GetText(), "6");
  EXPECT_EQ(window.SkinName->GetText(), "青云");
  EXPECT_EQ(ModelName(window), "qingyun_deify");

  // With deify level 0 the line goes back to the ordinary level, 40. Skin 999999 has no row, so
  // both the name and the model come from row 1.
  Open({std::any(Player(40, 0, 999999, 1))});
  EXPECT_EQ(window.levelTitle->GetText(), "等级：");
  EXPECT_EQ(window.level->GetText(), "40");
  EXPECT_EQ(window.SkinName->GetText(), "朝天") << "no such skin: row 1";
  EXPECT_EQ(ModelName(window), "chaotian");
  EXPECT_FALSE(window.title->GetGameObject().ActiveSelf()) << "no title row";

  // Another player in the same skin keeps the figure.
  const engine::GameObject* figure = window.playerModel.Get();
  // Skin 400001 leads to the same figure as the fallback before it. The pointers are compared
  // below because a model built anew under the same name would pass a comparison of names.
  auto titled = Player(12, 0, 400001, 1);
  titled->titleId = 500002;
  Open({std::any(titled)});
  EXPECT_EQ(window.playerModel.Get(), figure);
  EXPECT_TRUE(window.title->GetGameObject().ActiveSelf());
}

TEST_F(RankInfoWindowTest, EquipmentScorePetsAtPositionsZeroToFourAndTheTwelveAttributes) {
  // The bare record is used twice: first for the empty state, and at the end to see what is left
  // of the geared player's icons.
  auto bare = Player(30, 0, 400001, 1);
  RankInfoWindow& window = *Open({std::any(bare)});
  EXPECT_EQ(window.Score->GetText(), "0");
  EXPECT_TRUE(window.dicEquip.empty());
  for (const auto& cell : window.dicPets) EXPECT_FALSE(cell->GetGameObject().ActiveSelf());

  auto geared = Player(30, 0, 400001, 1);
  EquipSvrData piece;
  piece.Id = 7;
  piece.CsvId = 200101;
  piece.EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(200101));
  piece.Score = 321;
  // Equipment is keyed from 1 while listEquipTf counts from 0, so the piece under key 1 must hang
  // below listEquipTf[0].
  geared->dicEquip[1] = piece;
  // Positions 0 and 4 are the first and last of the five cells, and 5 is the first one past them.
  // The pet at 5 must be left out without disturbing the others.
  for (int32_t position : {0, 4, 5}) {
    PetSvrData pet;
    pet.Id = position + 1;
    pet.PetCsv = DataManager::Get<PetCsvData>(RecordKey::Int(300001));
    pet.Level = 10;
    geared->dicPet[position] = pet;
  }
  Open({std::any(geared)});
  EXPECT_EQ(window.Score->GetText(), "321");
  ASSERT_EQ(window.dicEquip.size(), 1u);
  EXPECT_EQ(&window.dicEquip.at(1)->GetGameObject().GetTransform().Parent()->GetGameObject(),
            &window.listEquipTf[0]->GetGameObject());
  std::vector<bool> shown;
  for (const auto& cell : window.dicPets) shown.push_back(cell->GetGameObject().ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true})) << "position 5 has no cell";

  // The expected texts come from the same rules the window is meant to use, so this checks that
  // the right inputs reach the right lines, not the figures themselves. A change in the formulas
  // alone doesn't fail it.
  const AttributeMap attributes =
      DataAPI::CalRankPlayerAttribute(geared->level, 0, geared->vipLv, geared->listTitles, geared->dicEquip,
                                      geared->dicPet, DataManager::Get<SkinCsvData>(RecordKey::Int(1)),
                                      geared->dicAlchemy, geared->dicDeify);
  // Attribute lines are numbered from 1, the text handles from 0.
  for (int32_t line = 1; line <= RankInfoWindow::kAttributeTexts; ++line) {
    EXPECT_EQ(window.listAttribute[static_cast<std::size_t>(line - 1)]->GetText(),
              RankRules::DetailAttributeText(line, attributes))
        << "text " << line;
  }
  EXPECT_FALSE(window.listAttribute[0]->GetText().empty()) << "a level-30 player has HP";

  // The next player without equipment hides the icon and keeps it.
  Open({std::any(bare)});
  // The entry stays in dicEquip with its object switched off; at(1) would throw if the window had
  // erased it.
  EXPECT_FALSE(window.dicEquip.at(1)->GetGameObject().ActiveSelf());
}

// A rival as the listeners convert the server's mirror: each piece scores its
// own main attribute (a helmet of 1000 Hp at 0.2 and a breastplate of 100
// Atk at 1.5) and their suit's two-piece bonus (200 Atk at 1.5) adds on top.
TEST_F(RankInfoWindowTest, ARivalsScoreSumsItsPiecesAndItsSuitBonus) {
  DataAPI::InstallRules();
  com::halcyon::protomsg::OfflineHumanMirror mirror;
  mirror.set_id(900001);
  mirror.mutable_baseinfo()->set_name("凌霄剑主");
  mirror.mutable_baseinfo()->set_level(48);
  struct Piece {
    int32_t csvId, attribute, value;
  };
  for (const Piece& piece : {Piece{200105, 1, 1000}, Piece{200205, 2, 100}}) {
    auto* equip = mirror.add_equips();
    // The remainder gives each piece an id of its own: 200105 becomes 105 and 200205 becomes 205.
    equip->set_id(piece.csvId % 1000);
    equip->set_csvid(piece.csvId);
    equip->set_level(40);
    equip->set_quality(5);
    equip->mutable_common()->set_recastattrid(piece.attribute);
    equip->mutable_common()->set_recastattrvalue(piece.value);
  }
  auto rival = std::make_shared<RankDetailData>(RankDetailData::FromMirror(mirror));
  RankInfoWindow& window = *Open({std::any(rival)});
  // 1000 * 0.2 = 200 for the helmet, 100 * 1.5 = 150 for the breastplate and 200 * 1.5 = 300 for
  // the suit bonus make 650.
  EXPECT_EQ(window.Score->GetText(), "650");
  EXPECT_EQ(window.dicEquip.size(), 2u);
}

}  // namespace
