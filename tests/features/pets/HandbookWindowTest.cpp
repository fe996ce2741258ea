/*
 * Checks how handbook rows become collected, grouped and measured entries, first through
 * HandbookRules and HandBookData::SizeY alone, then through the window built from its template.
 * The rule tests pass rows and a collection record in directly, while the window tests put them in
 * the data store before drawing and read the result back from the list's cells. Both halves build
 * their rows with HandbookLine, which keeps the column order in one place. The window takes its
 * tab from the opening argument or starts on tab 1, and picks up a changed record when a tab is
 * next drawn.
 */
#include "features/pets/HandbookWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/records/HandBookData.h"
#include "data/records/HandBookSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/HandBookCsvData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/pets/HandBookAdpater.h"
#include "features/pets/HandbookElement.h"
#include "features/pets/HandbookRules.h"
#include "features/pets/PetClasses.h"
#include "support/FeatureWindowTest.h"
#include "support/ListCells.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/ScrollListView.h"

namespace {

// A handbook row: tab, kind, entry and the group's name.
std::string HandbookLine(int32_t id, int32_t tab, int32_t kind, int32_t csvId, const std::string& name = "组") {
  // The description is derived from the name, so a test that names a row also knows the text to
  // expect: 红色 gives 描述红色.
  return std::to_string(id) + "," + std::to_string(tab) + "," + std::to_string(kind) + "," + std::to_string(csvId) +
         ",x,描述" + name + "," + name;
}
// Entries get consecutive ids from 300001 and alternate between collected and not, starting with
// collected: Group(4, 2) holds {300001, true} and {300002, false}. Description, name and level
// keep their defaults until a test sets them.
HandBookData Group(int32_t id, int entries) {
  HandBookData group;
  group.Id = id;
  for (int entry = 0; entry < entries; ++entry) group.dicBookState.emplace_back(300001 + entry, entry % 2 == 0);
  return group;
}

TEST(HandbookRulesTest, ARowIsAsHighAsItsLinesOfFourEntries) {
  // The pairs sit on both sides of each step: four entries still fill one line and the fifth opens
  // the next. One line is 150 high and each further line adds 90, so nine entries need three
  // lines, 150 + 2 * 90 = 330.
  for (const auto& [entries, height] : std::vector<std::pair<int, int32_t>>{{1, 150}, {4, 150}, {5, 240}, {8, 240},
                                                                           {9, 330}}) {
    EXPECT_EQ(Group(1, entries).SizeY(), height) << entries << " entries";
  }
}

TEST(HandbookRulesTest, AnEntryIsLookedUpInTheListItsTabAndKindChoose) {
  HandBookSvrData record;
  // The three lists share no id, so a true answer also tells which list was read: 300004 stands
  // only in listEquip, 300001 only in listPet and 300006 only in listRedPet.
  record.listEquip = {200101, 300004};
  record.listPet = {300001};
  record.listRedPet = {300006};
  struct Case {
    const char* what;
    int32_t tab, kind, csvId;
    bool collected;
  };
  const Case cases[] = {
      {"equipment tab", 1, 1, 200101, true},
      {"pet tab, kind below 4: the pets", 3, 2, 300001, true},
      {"pet tab, kind 4: the red pets, though missing from the pets", 3, 4, 300006, true},
      {"pet tab, kind 4: not in the red pets", 3, 4, 300001, false},
      {"pet tab, kind above 4: the equipment list", 3, 5, 300004, true},
      {"another tab: the equipment list even for a pet", 2, 1, 300001, false},
  };
  for (const Case& c : cases) {
    const HandBookCsvData row(CsvCells::Split(HandbookLine(1, c.tab, c.kind, c.csvId)));
    EXPECT_EQ(HandbookRules::IsCollected(row, &record), c.collected) << c.what;
    // A null record is valid input and means nothing is collected, whichever list the tab and kind
    // would have chosen.
    EXPECT_FALSE(HandbookRules::IsCollected(row, nullptr)) << c.what << ", without a record";
  }
}

TEST(HandbookRulesTest, GroupsAreKeptInTheOrderFirstMetWithRepeatsCountedOnceAndTheLevelOfLowPositions) {
  // The expectations rest on the fourth column as the level and the sixth as the position: 200301
  // has level 60 at position 3.
  const EquipCsvData position3(CsvCells::Split("200301,a,i,60,1,3,4,1|1,,,,,,,1,,0"));
  const EquipCsvData position9(CsvCells::Split("200901,b,i,40,1,9,4,1|1,,,,,,,1,,0"));
  const EquipCsvData position8(CsvCells::Split("200801,c,i,30,1,8,4,1|1,,,,,,,1,,0"));
  // Plays the equipment table. Ids outside these three, such as 200401 or the pet 300001, give
  // null, which GroupsOf has to accept.
  const auto equipOf = [&](int32_t id) -> const EquipCsvData* {
    return id == 200301 ? &position3 : id == 200901 ? &position9 : id == 200801 ? &position8 : nullptr;
  };
  // The rows live on the heap behind unique_ptr, so the raw pointers in rows stay valid when held
  // grows and moves its elements.
  std::vector<std::unique_ptr<HandBookCsvData>> held;
  std::vector<const HandBookCsvData*> rows;
  // Row 4 belongs to tab 2 and must drop out, row 5 repeats the piece of row 2, and rows 1 and 3
  // share kind 7 with another kind between them. The kinds of tab 1 first appear as 7, 2, 3, 4,
  // and that is the order expected of the groups, not the numeric one.
  for (const auto& line : {HandbookLine(1, 1, 7, 200901, "饰品"), HandbookLine(2, 1, 2, 200301, "套装"), HandbookLine(3, 1, 7, 200902),
                           HandbookLine(4, 2, 2, 200302), HandbookLine(5, 1, 2, 200301), HandbookLine(6, 1, 2, 200401),
                           HandbookLine(7, 1, 3, 200801), HandbookLine(8, 1, 4, 300001)}) {
    held.push_back(std::make_unique<HandBookCsvData>(CsvCells::Split(line)));
    rows.push_back(held.back().get());
  }
  HandBookSvrData record;
  record.listEquip = {200301};
  const std::vector<HandBookData> groups = HandbookRules::GroupsOf(1, rows, &record, equipOf);
  // Ends the test on a wrong count, because the checks below index up to groups[3].
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[2].LvQuality, 30) << "position 8 still shows its level";
  EXPECT_EQ(groups[3].LvQuality, 0) << "a pet has no level";
  EXPECT_EQ(groups[0].Id, 7);
  EXPECT_EQ(groups[0].Name, "饰品");
  EXPECT_EQ(groups[0].LvQuality, 0) << "position 9 shows no level";
  EXPECT_EQ(groups[1].Id, 2);
  EXPECT_EQ(groups[1].LvQuality, 60);
  // 200401 has no equipment row and still counts as an entry. It is uncollected because listEquip
  // holds only 200301, hence the progress of 1/2.
  EXPECT_EQ(groups[1].dicBookState,
            (std::vector<std::pair<int32_t, bool>>{{200301, true}, {200401, false}}))
      << "the repeat counted once";
  EXPECT_EQ(HandbookRules::ProgressOf(groups[1]), "1/2");
  EXPECT_EQ(HandbookRules::LevelText(60), "(等级60)");
  EXPECT_EQ(HandbookRules::LevelText(0), "");
}

TEST(HandbookRulesTest, OnlyGroupFourOfPetsShowsItsDescriptionAndDrawsItsPetsRed) {
  HandBookData pets = Group(4, 2);
  pets.Desc = "红色";
  HandBookData other = Group(3, 2);
  other.Desc = "普通";
  // Has the same group number 4 as the pets, so only its entries can tell it apart. The smaller id
  // 200101 stands second: a rule that looked at the first entry, 300001, would take this for a pet
  // group and show its description.
  HandBookData equipment;
  equipment.Id = 4;
  equipment.Desc = "装备";
  equipment.dicBookState = {{300001, false}, {200101, true}};
  EXPECT_EQ(HandbookRules::DescOf(pets), "红色");
  EXPECT_EQ(HandbookRules::DescOf(other), "");
  EXPECT_EQ(HandbookRules::DescOf(equipment), "") << "the smallest id is a piece";
  EXPECT_EQ(HandbookRules::QualityOf(pets, 300001), 6);
  EXPECT_EQ(HandbookRules::QualityOf(equipment, 200101), 0);
  EXPECT_EQ(HandbookRules::QualityOf(other, 300001), 0);
}

// The handbook from its template over rows of its own, with the help and
// top bar windows replaced by recorders.
class HandbookWindowTest : public testsupport::FeatureWindowTest {
 protected:
  // No handbook table is among those loaded, so each test adds its own HandBookCsvData rows before
  // calling Open. Levels such as the 20 of piece 200303 come from the sample equipment table.
  HandbookWindowTest() : FeatureWindowTest(requests_) {
    RegisterPetClasses(engine_->Components());
    StandIn({WindowID::HelpWindow, WindowID::MainTitleWindow});
    testsupport::LoadSampleTables({"textConfig", "constant", "item", "equip", "pet"});
  }

  // Throws instead of asserting, because gtest's fatal assertions need a function that returns
  // void. The cast gives null both when nothing opened and when the window is of another class.
  HandbookWindow& Open(WindowArgs args = {}) {
    auto* window = dynamic_cast<HandbookWindow*>(Manager().OpenWindow(WindowID::HandbookWindow, args));
    if (!window) throw std::runtime_error("the handbook did not open");
    StepFrames(3);
    return *window;
  }
  // A failed ASSERT leaves only this helper, so the calling test runs on after a missed tap.
  void Tap(const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::HandbookWindow, relative))) << relative;
    StepFrames(3);
  }
  static std::vector<HandbookElement*> Rows(const HandbookWindow& window) {
    return testsupport::ListCells<HandbookElement>(window.scrollListView.Get());
  }
  // Counts the entries drawn as uncollected. Hidden cells are skipped whatever the state of their
  // cover, since they show no entry.
  static int Covered(const HandbookElement& row) {
    int covered = 0;
    for (const auto& cell : row.listSuit) {
      if (cell && cell->GetGameObject().ActiveSelf() && cell->Unactivate && cell->Unactivate->ActiveSelf()) ++covered;
    }
    return covered;
  }
  static int ShownCells(const HandbookElement& row) {
    int shown = 0;
    for (const auto& cell : row.listSuit) shown += cell && cell->GetGameObject().ActiveSelf() ? 1 : 0;
    return shown;
  }

  testsupport::RequestsByType requests_;
};

TEST_F(HandbookWindowTest, TabOneShowsByDefaultAndTabThreeThePetGroupsWithTheirCollectedCounts) {
  int id = 1;
  testsupport::AddRow<HandBookCsvData>(HandbookLine(id++, 1, 1, 200303, "精钢套装"));
  // These seven pets and the three pieces below share tab 3 and kind 1, so they form one group of
  // ten. The record's listPet names three of them, which gives 3/10 and seven covered cells.
  // 300007 comes again under kind 4: it is collected there through listRedPet, yet stays covered
  // in the first group.
  for (int32_t pet = 300001; pet <= 300007; ++pet) testsupport::AddRow<HandBookCsvData>(HandbookLine(id++, 3, 1, pet, "宠物"));
  for (int32_t piece : {200101, 200201, 200401}) testsupport::AddRow<HandBookCsvData>(HandbookLine(id++, 3, 1, piece));
  testsupport::AddRow<HandBookCsvData>(HandbookLine(id++, 3, 4, 300007, "红色"));
  auto record = std::make_shared<HandBookSvrData>();
  record->listPet = {300002, 300004, 300006};
  record->listRedPet = {300007};
  DataManager::AddOrUpdateSvrData(record);

  HandbookWindow& window = Open();
  EXPECT_EQ(window.winType, 1);
  ASSERT_EQ(Rows(window).size(), 1u);
  EXPECT_EQ(Rows(window)[0]->suitName->GetText(), "精钢套装");
  EXPECT_EQ(Rows(window)[0]->suitLv->GetText(), "(等级20)");
  const HandBookAdpater* first = window.Adapter();
  Tap("Center/List/grid_Label/Tab1");
  EXPECT_EQ(window.Adapter(), first) << "the tab shown is not drawn again";

  Tap("Center/List/grid_Label/Tab3");
  const auto rows = Rows(window);
  ASSERT_EQ(rows.size(), 2u);
  const HandbookElement& pets = *rows[0];
  EXPECT_EQ(pets.Progress->GetText(), "3/10");
  EXPECT_EQ(ShownCells(pets), 10) << "cells made beyond the template's eight";
  EXPECT_EQ(Covered(pets), 7);
  EXPECT_EQ(pets.suitDesc->GetText(), "");
  // Ten entries take three lines, 150 + 2 * 90 = 330. The cell's own height and the size the
  // adapter reports have to agree.
  EXPECT_FLOAT_EQ(pets.GetGameObject().GetComponent<engine::RectTransform>()->SizeDelta().y, 330);
  EXPECT_FLOAT_EQ(window.Adapter()->GetSize(0).y, 330);
  const HandbookElement& red = *rows[1];
  EXPECT_EQ(red.Progress->GetText(), "1/1") << "kind 4 is looked up in the red pets";
  EXPECT_EQ(red.suitDesc->GetText(), "描述红色");
  EXPECT_EQ(Covered(red), 0);

  // Drawn again from the record on the next tab choice.
  record->listRedPet.clear();
  // Goes by way of tab 1 because tapping the tab already shown draws nothing. The record is
  // changed in place without being stored again, so this also relies on the store sharing the
  // object.
  Tap("Center/List/grid_Label/Tab1");
  Tap("Center/List/grid_Label/Tab3");
  EXPECT_EQ(Rows(window)[1]->Progress->GetText(), "0/1");
}

TEST_F(HandbookWindowTest, WithoutACollectionEverythingIsCoveredAndTheButtonsLeadOut) {
  testsupport::AddRow<HandBookCsvData>(HandbookLine(1, 2, 1, 200901));
  testsupport::AddRow<HandBookCsvData>(HandbookLine(2, 2, 1, 200902));
  // The argument picks tab 2, where both rows are. Without a record the window must still draw,
  // with each entry counted as missing.
  HandbookWindow& window = Open({int32_t{2}});
  ASSERT_EQ(Rows(window).size(), 1u);
  EXPECT_EQ(Rows(window)[0]->Progress->GetText(), "0/2");
  EXPECT_EQ(Covered(*Rows(window)[0]), 2);
  EXPECT_EQ(Rows(window)[0]->suitLv->GetText(), "") << "position 9 shows no level";

  Tap("Center/btnHelp");
  ASSERT_EQ(OpensOf(WindowID::HelpWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::HelpWindow)[0].at(0)), HandbookWindow::kHelpRow);
  Tap("Bottom/btn_Back");
  EXPECT_FALSE(window.IsActive);
  ASSERT_EQ(OpensOf(WindowID::MainTitleWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::MainTitleWindow)[0].at(0)), 1);

  // Reopened on the same tab, it is drawn again from the collection.
  auto record = std::make_shared<HandBookSvrData>();
  record->listEquip = {200902};
  DataManager::AddOrUpdateSvrData(record);
  // Asks for the tab that was shown before closing. If opening skipped the drawing as a tap on the
  // current tab does, the progress would stay at 0/2.
  Open({int32_t{2}});
  ASSERT_EQ(Rows(window).size(), 1u);
  EXPECT_EQ(Rows(window)[0]->Progress->GetText(), "1/2");
}

}  // namespace
