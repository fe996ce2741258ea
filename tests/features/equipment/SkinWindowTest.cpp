/*
 * Runs the wardrobe window over stored skin records and checks its rows, scroll position, pictures
 * and buff lines. OwnSkin plays the server's part by writing records; the window shows a change
 * only after an event or a direct call of ShowSkinList. Rows turns the visible list into short
 * strings, so one comparison covers order, level and marks. The last test uses a single row
 * outside the window, where the wear button, the lock and the worn mark must stay hidden.
 */
#include "features/equipment/SkinWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataHelperQueries.h"
#include "data/records/SkinSvrData.h"
#include "data/tables/SkinCsvData.h"
#include "assets/ResourceManager.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/SkinElement.h"
#include "proto/client/Skin.pb.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

// The wardrobe from its template over the sample skin table: five skins,
// 400001 to 400005, with rows 1, 4, 7, 9 and 11 at level 1.
class SkinWindowTest : public EquipFixture {
 protected:
  SkinWindowTest() {
    stagetest::LoadSampleTables({"skin"});
    // The skins' pictures are drawn by the build, not held in the sources
    // these tests read: any path gives a picture of that path.
    engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<icon_testing::PlaceholderSprites>());
  }

  SkinWindow& Open() {
    Window* window = Manager().OpenWindow(WindowID::SkinWindow);
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<SkinWindow*>(window);
  }
  [[nodiscard]] static std::string Path(const std::string& relative) {
    return testsupport::WindowObjectPath(WindowID::SkinWindow, relative);
  }
  // Stores a newly made record, and a second call with the same id is how the tests change level
  // or worn flag. The level also selects the table row, so the two always agree. It raises no
  // event.
  static void OwnSkin(int32_t skinId, int32_t level, bool worn) {
    auto skin = std::make_shared<SkinSvrData>();
    skin->Id = skinId;
    skin->Level = level;
    skin->isWear = worn;
    skin->SkinCsv = DataHelper::GetSkinLevelCsv(skinId, level);
    DataManager::AddOrUpdateSvrData(skin);
  }
  // Looks at the object's own flag only, not at its parents.
  [[nodiscard]] static bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }
  // Each shown row as "<skin id>L<level>" and its marks: "w" worn, "+" the
  // wear button, "x" the lock.
  [[nodiscard]] static std::vector<std::string> Rows(const SkinWindow& window) {
    std::vector<std::string> rows;
    for (const auto& handle : window.listSkinObj) {
      const SkinElement* row = handle.Get();
      // Dead handles and hidden rows are passed over, so the result holds just what the list uses
      // now.
      if (!row || !row->GetGameObject().ActiveSelf()) continue;
      std::string text = std::to_string(row->skinCsvData->SkinId) + "L" + std::to_string(row->skinCsvData->Level);
      // The worn mark consists of two objects. If only one of them is on, the "w" is missing and
      // the comparison fails.
      if (Shown(row->Equiped.Get()) && Shown(row->select.Get())) text += "w";
      if (row->btnEquip && Shown(&row->btnEquip->GetGameObject())) text += "+";
      if (Shown(row->Lock.Get())) text += "x";
      rows.push_back(text);
    }
    return rows;
  }
  [[nodiscard]] static std::string Picture(const SkinElement& row) {
    const engine::Sprite* sprite = row.Icon->GetSprite();
    // The placeholder loader gives the sprite the path that was asked for, so the path tells which
    // picture the row chose. An empty result means no picture is set.
    return sprite ? sprite->Path() : "";
  }
  // The shown buff lines' titles.
  [[nodiscard]] static std::vector<std::string> Buffs(const SkinElement& row) {
    std::vector<std::string> titles;
    for (const auto& line : row.listAttribute) {
      if (line && line->GetGameObject().ActiveSelf()) titles.push_back(line->Title->GetText());
    }
    return titles;
  }
};

TEST_F(SkinWindowTest, WithoutSkinsEveryRowIsLockedAtLevelOne) {
  SkinWindow& window = Open();
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"400001L1x", "400002L1x", "400003L1x", "400004L1x", "400005L1x"}));
  EXPECT_EQ(window.skinGrid->AnchoredPosition().x, 0);
}

TEST_F(SkinWindowTest, WearingAnOwnedSkinAsksTheServerAndTheListFollowsTheReply) {
  // The records are stored out of order on purpose, since the list has to follow the skin ids.
  // 400004 shows its own level 2, while skins that aren't owned show level 1.
  OwnSkin(400004, 2, false);
  OwnSkin(400003, 1, true);
  SkinWindow& window = Open();
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"400001L1x", "400002L1x", "400003L1w", "400004L2+", "400005L1x"}))
      << "an owned skin at its level";
  EXPECT_EQ(window.skinGrid->AnchoredPosition().x, -525) << "the worn skin at index 2 in view";

  // The player scrolls the next row to the middle.
  window.skinGrid->SetAnchoredPosition({185 - 355 * 3, window.skinGrid->AnchoredPosition().y});
  // The list now stands at 185 - 355 * 3 = -880, which brings index 3 into view. The row gets a
  // name so that the tap can find it by path.
  window.listSkinObj[3]->GetGameObject().SetName("Row3");
  Tap(Path("Center/Scroll View/Viewport/skinGrid/Row3/offset/btn_Equip"));
  EXPECT_EQ(requests_.Body<pb::CSHumanChangeSkin>("CSHumanChangeSkin").skinid(), 400004);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"ui_Button01"});

  // Both records change before the single event, so the redraw never sees two worn skins or none.
  OwnSkin(400004, 2, true);
  OwnSkin(400003, 1, false);
  NotifierManager::Notify(UserInfoEvents::ChangeSkin);
  EXPECT_EQ(Rows(window), (std::vector<std::string>{"400001L1x", "400002L1x", "400003L1+", "400004L2w", "400005L1x"}));
  // The value -880 is also the place for a worn row at index 3.
  EXPECT_EQ(window.skinGrid->AnchoredPosition().x, 185 - 355 * 3);
  // The redraw after the reply must not send another request.
  EXPECT_EQ(requests_.sent.size(), 1u);

  OwnSkin(400003, 1, true);
  OwnSkin(400004, 2, false);
  OwnSkin(400001, 1, false);
  NotifierManager::Notify(UserInfoEvents::ChangeSkin);
  // ShowSkinList places the list by the worn row: 400003 is back at index 2, so -880 becomes -525.
  window.ShowSkinList();
  EXPECT_EQ(window.skinGrid->AnchoredPosition().x, -525);
  // With 400003 no longer owned, the worn skin is 400001 at index 0, whose place is 0 and not 185.
  DataManager::Remove<SkinSvrData>(RecordKey::Int(400003));
  OwnSkin(400001, 1, true);
  window.ShowSkinList();
  EXPECT_EQ(window.skinGrid->AnchoredPosition().x, 0) << "the first row worn";

  Tap(Path("Center/btnClose"));
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::SkinWindow));
}

TEST_F(SkinWindowTest, TheDeifyPicturesAndBuffsShowOnTheRedrawAfterTheDeifyLevelRises) {
  OwnSkin(400001, 2, true);
  SkinWindow& window = Open();
  // This reference is read again after the redraw, so the window has to fill its rows in place
  // instead of making new ones.
  const SkinElement& first = *window.listSkinObj[0];
  EXPECT_EQ(Picture(first), "Art/Handbook/zl/chaotian");
  EXPECT_EQ(Buffs(first).size(), 2u);

  // The deify level belongs to the player, not to a skin. Once the event is raised, the row of
  // 400005, which isn't owned, changes its picture too.
  user_->deifylevel = 1;
  EXPECT_EQ(Picture(first), "Art/Handbook/zl/chaotian") << "no redraw of its own";
  NotifierManager::Notify(UserInfoEvents::SkinUpgrade);
  EXPECT_EQ(Picture(first), "Art/Handbook/zl/chaotian_deify");
  EXPECT_EQ(Picture(*window.listSkinObj[4]), "Art/Handbook/zl/xuanbing_deify");
  EXPECT_EQ(Buffs(first).size(), 2u);
  EXPECT_EQ(Buffs(*window.listSkinObj[1]).size(), 1u) << "the lines beyond the row's buffs are hidden";
}

TEST_F(SkinWindowTest, ThePreviewShowsTheRowAndNoneOfTheWardrobesControls) {
  OwnSkin(400002, 1, true);
  engine::GameObject& holder = engine::Instantiate(*ResourceManager::GetSingleton()->Load<engine::Template>(
      SkinElement::kTemplatePath));
  SkinElement* preview = holder.GetComponent<SkinElement>();
  ASSERT_NE(preview, nullptr);
  holder.SetActive(true);
  // The first skin is owned and worn and the second isn't owned. In the wardrobe they would carry
  // different marks; the preview must show neither.
  for (const int32_t skinId : {400002, 400005}) {
    preview->ShowSkinInfo(*DataHelper::GetSkinLevelCsv(skinId, 1));
    EXPECT_EQ(preview->Level->GetText(), "等级1") << skinId;
    EXPECT_FALSE(Shown(preview->Lock.Get())) << skinId;
    EXPECT_FALSE(Shown(preview->Equiped.Get())) << skinId;
    EXPECT_FALSE(Shown(&preview->btnEquip->GetGameObject())) << skinId;
  }
  // The loop ended on 400005, so this is its name.
  EXPECT_EQ(preview->Name->GetText(), "玄冰");
  EXPECT_TRUE(requests_.sent.empty());
}

}  // namespace
}  // namespace equiptest
