/*
 * Drives the real bag window with scripted taps and notifications and checks what the player would
 * see or cause. The fixture fills the store with tables, pieces, loadouts and stacks; the window
 * builds its grid from them, and the helpers read the grid back cell by cell. Effects outside the
 * bag are observed through recorded window opens, tips, requests and played sounds. Layout and
 * input advance only in stepped frames, so the helpers step frames around each action before
 * anything is checked.
 */
#include "features/bag/BagWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/NullAudioDevice.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagClasses.h"
#include "features/bag/eBagPopup.h"
#include "features/stages/StageTables.h"
#include "proto/client/Equip.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"
#include "ui/icon/IconFixture.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/ScrollListView.h"

namespace {

namespace pb = com::halcyon::protomsg;

// Cells are reached below this path by their index and then an object named with the same index,
// as in "/1/quill1" for the second cell.
constexpr const char* kContent = "Center/List/Scroll_PropElement/Viewport/Content";

// The bag from its template over the sample item, equipment, constant and
// text tables, with a player of level 20 whose pieces are, in the order the
// tab shows them: 4 (level 50), then at level 40 slot 5 (3), slot 3 (2) and
// slot 1 (1); piece 5 is worn and piece 6 sits in a loadout not in use. The
// windows the bag opens are recorders; the decomposition settings are the
// real popup.
class BagWindowTest : public testsupport::FeatureWindowTest {
 protected:
  BagWindowTest() : FeatureWindowTest(requests_) {
    RegisterBagClasses(engine_->Components());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<icon_testing::AnyClips>());
    StandIn({WindowID::TipWindow, WindowID::EquipInfoWindow, WindowID::BagPopupWindow, WindowID::MainTitleWindow});
    // The tables have to be loaded before the stacks are made, because Hold looks up each item's
    // row as it runs.
    stagetest::LoadSampleTables({"item", "equip", "constant", "textConfig", "SoundConfig"});
    user_->level = 20;
    Own(1, 200105);
    Own(2, 200305);
    Own(3, 200505);
    Own(4, 200106);
    Own(5, 200102);
    Own(6, 200101);
    Place(0, true, 5);
    Place(1, false, 6);
    // The table ids are deliberately not in the order of the stack ids, so the item tab's order,
    // 12, 13, 14, 11, cannot come from the stack ids alone.
    Hold(11, 100010);
    Hold(12, 100002);
    Hold(13, 100001);
    Hold(14, 100202);
  }

  static std::shared_ptr<EquipSvrData> Own(int32_t id, int32_t csvId) { return testsupport::OwnPiece(id, csvId); }
  static void Place(int32_t loadout, bool inUse, int32_t pieceId) {
    auto team = std::make_shared<EquipTeamData>();
    team->Id = loadout;
    team->isUse = inUse;
    team->dicEquipPos[0] = pieceId;
    DataManager::AddOrUpdateSvrData(team);
  }
  static void Hold(int32_t id, int32_t csvId) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = id;
    stack->CsvId = csvId;
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(csvId));
    stack->Count = 3;
    DataManager::AddOrUpdateSvrData(stack);
  }
  // Enough stacks for the item grid to scroll: one of every item of the table.
  static void HoldEveryItem() {
    // Ids start at 101, clear of the fixture's stacks 11 to 14, so these are added beside them.
    int32_t id = 100;
    const auto rows = DataManager::GetList<ItemCsvData>();
    for (const ItemCsvData* row : rows.value()) Hold(++id, row->Id);
  }

  BagWindow& Open(const WindowArgs& args = {}) {
    auto* window = dynamic_cast<BagWindow*>(Manager().OpenWindow(WindowID::BagWindow, args));
    EXPECT_NE(window, nullptr);
    // The grid has to be stepped before its cells can be read.
    StepFrames();
    return *window;
  }
  // Frames are stepped before the tap so that earlier changes are in place, and after it so that
  // its effects are. A failed ASSERT leaves only this helper; the test itself goes on.
  void Tap(const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::BagWindow, relative))) << relative;
    StepFrames();
  }
  void TapPopup(const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, relative))) << relative;
    StepFrames();
  }
  // An object counts as shown only if it and all its parents are active; a path that finds nothing
  // counts as not shown.
  [[nodiscard]] static bool Shown(const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(testsupport::WindowObjectPath(WindowID::BagWindow, relative));
    return object && object->ActiveInHierarchy();
  }

  // What the grid shows, cell by cell in item order: "e<id>" for a piece,
  // "i<id>" for a stack; "-" for a held container the list has not drawn.
  [[nodiscard]] static std::vector<std::string> Cells(const BagWindow& window) {
    std::vector<std::string> cells;
    const ScrollListView* list = window.Scroll_PropElement.Get();
    for (const auto* container : list ? list->Containers() : std::vector<VirtualListView::ItemContainer*>{}) {
      // Containers without an object, or with an inactive one, are not on display and add no
      // entry.
      if (!container->go || !container->go->ActiveSelf()) continue;
      const auto i = static_cast<size_t>(container->index);
      // The index is checked against the current data before it is used, since a container may
      // hold an index the list no longer has. Such a cell gives "-" and makes the comparison fail
      // visibly.
      if (!container->view || !dynamic_cast<const PropElement*>(container->view->Tag.Get()) ||
          i >= window.listdatas.size()) {
        cells.push_back("-");
        continue;
      }
      const QuillData* record = window.listdatas[i].get();
      // Both tabs share one list of base records, so the actual type of the record decides the
      // letter.
      if (const auto* piece = dynamic_cast<const EquipSvrData*>(record)) cells.push_back("e" + std::to_string(piece->Id));
      if (const auto* stack = dynamic_cast<const ItemSvrData*>(record)) cells.push_back("i" + std::to_string(stack->Id));
    }
    return cells;
  }
  [[nodiscard]] static float ContentY(const BagWindow& window) { return window.Content->AnchoredPosition().y; }
  // Scrolls the grid down by hand and lets it settle.
  void ScrollDown(BagWindow& window, float by) {
    window.Content->SetAnchoredPosition({window.Content->AnchoredPosition().x, by});
    StepFrames(3);
    // Without this check a grid too short to stay scrolled would already be at 0, and the later
    // checks for a return to the top would prove nothing.
    ASSERT_NEAR(ContentY(window), by, 1.0f) << "the grid must be long enough to scroll";
  }

  [[nodiscard]] std::vector<std::string> Sounds() const {
    std::vector<std::string> sounds;
    for (const auto& played : static_cast<engine::NullAudioDevice&>(engine_->GetAudio()).History()) {
      // Keeps only the file name after the last slash. Without a slash find_last_of returns npos,
      // and npos + 1 wraps to 0, so the whole path is kept.
      sounds.push_back(played.clipPath.substr(played.clipPath.find_last_of('/') + 1));
    }
    return sounds;
  }

  testsupport::RequestsByType requests_;
};

TEST_F(BagWindowTest, TheOpeningTabDecidesTheListTheCapacityRowAndTheDecomposeButton) {
  struct Case {
    const char* what;
    WindowArgs args;
    int32_t tab;
    std::vector<std::string> cells;
    bool equipmentParts;
  };
  const std::vector<Case> cases = {
      {"no arguments", {}, 1, {"e4", "e3", "e2", "e1"}, true},
      {"[1]", {int32_t{1}}, 1, {"e4", "e3", "e2", "e1"}, true},
      {"[2]", {int32_t{2}}, 2, {"i12", "i13", "i14", "i11"}, false},
  };
  // Each round closes the bag with its own back button, so the next case opens it anew and its
  // arguments alone decide the tab.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BagWindow& window = Open(c.args);
    EXPECT_EQ(window.winType, c.tab);
    EXPECT_EQ(Cells(window), c.cells);
    EXPECT_EQ(Shown("Bottom/btnDecompose"), c.equipmentParts);
    EXPECT_EQ(Shown("Bottom/Capacity"), c.equipmentParts);
    EXPECT_EQ(Shown("Center/List/Btns/Tab" + std::to_string(c.tab) + "/On"), true);
    if (c.equipmentParts) {
      // The player owns six pieces, but 5 and 6 sit in loadouts, so the line counts the four
      // listed ones.
      EXPECT_EQ(window.capacityValue->GetText(), "4/100");
    }
    Tap("Bottom/btn_Back");
    EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::BagWindow));
  }
  ASSERT_EQ(OpensOf(WindowID::MainTitleWindow).size(), cases.size()) << "each close brings the top bar back";
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::MainTitleWindow).back().at(0)), 1);
}

TEST_F(BagWindowTest, TappingTheOtherTabRebuildsAtTheTopAndTheShownTabDoesNothing) {
  HoldEveryItem();
  BagWindow& window = Open({int32_t{2}});
  ScrollDown(window, 200);
  // The adapter serves as a mark of a rebuild: if it is still the same after a tap, the list was
  // not built again.
  const auto adapter = window.bagListAdpater;
  Tap("Center/List/Btns/Tab2");
  EXPECT_EQ(window.bagListAdpater, adapter) << "no rebuild";
  EXPECT_NEAR(ContentY(window), 200, 1.0f) << "no scroll reset";

  Tap("Center/List/Btns/Tab1");
  EXPECT_EQ(Cells(window), (std::vector<std::string>{"e4", "e3", "e2", "e1"}));
  EXPECT_TRUE(Shown("Bottom/btnDecompose"));
  EXPECT_TRUE(Shown("Bottom/Capacity"));
  Tap("Center/List/Btns/Tab2");
  EXPECT_FALSE(Shown("Bottom/btnDecompose"));
  EXPECT_FALSE(Shown("Bottom/Capacity"));
  EXPECT_EQ(Cells(window).front(), "i12");
  EXPECT_EQ(ContentY(window), 0);
  // There were three taps on tabs, so the tap on the tab already shown makes its sound although it
  // changes nothing.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_Button02", "ui_Button02", "ui_Button02"}));
}

// Each observed event, raised while the item tab shows a scrolled grid: the
// grid is rebuilt from the store and back at its top.
TEST_F(BagWindowTest, EveryObservedEventRebuildsTheShownTabFromTheTop) {
  HoldEveryItem();
  BagWindow& window = Open({int32_t{2}});
  // The events are split by how they are raised: these carry an int32_t, here piece id 4, and
  // those in the second list carry no argument.
  const std::vector<const char*> withPiece = {
      GameEquipEvents::EquipEnchant, GameEquipEvents::EquipRecast, GameEquipEvents::EquipRefine,
      GameEquipEvents::EquipResetStar, GameEquipEvents::EquipUpStar, GameEquipEvents::EquipStrength,
      GameEquipEvents::EquipWear, GameEquipEvents::EquipDown, GameEquipEvents::EquipLock,
      GameEquipEvents::EquipGemDown, GameEquipEvents::EquipGemUp, GameEquipEvents::EquipHole};
  const std::vector<const char*> plain = {GameEquipEvents::EquipDecompose, GameItemEvents::GameItemUse,
                                          GameItemEvents::GameItemSell, GameItemEvents::GameItemUpdate};
  // An item of bag order 0 goes before every other; each event brings a
  // new stack of it in place of the last.
  testsupport::AddRow<ItemCsvData>("100999,新物品,0,2,0,icon,1,0,,99,,,,desc,");
  int32_t stackId = 1;
  auto raise = [&](const char* code, bool withArgument) {
    SCOPED_TRACE(code);
    // Scrolling again before each event makes the final 0 evidence of that event's own reset.
    ScrollDown(window, 150);
    // Removes the stack of the previous round, since stacks of one item keep their store order and
    // the old one would stay in front. In the first round the id is 0, there is nothing to remove,
    // and the result is ignored on purpose.
    static_cast<void>(DataManager::Remove<ItemSvrData>(RecordKey::Int(stackId - 1)));
    Hold(stackId, 100999);
    if (withArgument) {
      NotifierManager::Notify<int32_t>(code, 4);
    } else {
      NotifierManager::Notify(code);
    }
    StepFrames();
    // The new stack went into the store without the window being told, so seeing it in front shows
    // that the event caused a fresh read.
    EXPECT_EQ(Cells(window).front(), "i" + std::to_string(stackId));
    EXPECT_EQ(ContentY(window), 0);
    ++stackId;
  };
  for (const char* code : withPiece) raise(code, true);
  for (const char* code : plain) raise(code, false);
  // The list covers all sixteen events raised above, so a tip from any of the others would add an
  // entry.
  EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::GetText(10061, "")})) << "only the item use shows a tip";

  Tap("Bottom/btn_Back");
  const auto adapter = window.bagListAdpater;
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipLock, 4);
  NotifierManager::Notify(GameItemEvents::GameItemUpdate);
  // The store has not changed since the close, so the adapter is compared here rather than the
  // cells.
  EXPECT_EQ(window.bagListAdpater, adapter) << "a closed bag hears nothing";
}

TEST_F(BagWindowTest, ACellOpensTheEquipmentInformationOrTheItemPopup) {
  Open();
  // Index 1 is the second cell, and the tab's order 4, 3, 2, 1 makes that piece 3.
  Tap(std::string(kContent) + "/1/quill1");
  ASSERT_EQ(OpensOf(WindowID::EquipInfoWindow).size(), 1u);
  const WindowArgs equipArgs = OpensOf(WindowID::EquipInfoWindow).front();
  ASSERT_EQ(equipArgs.size(), 1u);
  // any_cast throws unless the stored type matches exactly, so this also fixes that the window
  // receives the shared record and not an id.
  EXPECT_EQ(std::any_cast<std::shared_ptr<EquipSvrData>>(equipArgs[0])->Id, 3);
  EXPECT_TRUE(GlobalData::GetEquipNewState(3)) << "marked as seen";

  Tap("Center/List/Btns/Tab2");
  // Index 2 of 12, 13, 14, 11 is stack 14, whose table id is 100202.
  Tap(std::string(kContent) + "/2/quill2");
  ASSERT_EQ(OpensOf(WindowID::BagPopupWindow).size(), 1u);
  const WindowArgs itemArgs = OpensOf(WindowID::BagPopupWindow).front();
  ASSERT_EQ(itemArgs.size(), 2u);
  EXPECT_EQ(std::any_cast<int32_t>(itemArgs[0]), 100202) << "the stack's item table id";
  EXPECT_EQ(std::any_cast<int32_t>(itemArgs[1]), static_cast<int32_t>(eBagPopup::Info));
  // The seen mark goes by the stack's record id, 14, while the popup is given the table id.
  EXPECT_TRUE(GlobalData::GetItemNewState(14));
}

// The settings popup as the player leaves it: choice 5 and the saved level
// filter; what the bag sends, in table order, or the tip when nothing fits.
TEST_F(BagWindowTest, TheDecomposeButtonSendsWhatTheSavedChoicesTake) {
  struct Case {
    const char* what;
    int32_t savedLevel;
    std::vector<int> toggles;
    std::vector<int32_t> sent;
  };
  // The saved level is an index into the filter's list: 0 is any level and 8 is level 40, which
  // drops piece 4 at level 50. Index 99 falls back to the last entry, 100, and no piece has that
  // level. Pieces 5 and 6 are never sent, as both are in loadouts.
  const std::vector<Case> cases = {
      {"choice 5, any level: quality 5 and unstarred quality 6", 0, {5}, {1, 2, 3, 4}},
      {"choice 5, level 40 (index 8)", 8, {5}, {1, 2, 3}},
      {"choice 5, a saved index beyond the list counts as its last entry (100)", 99, {5}, {}},
      {"choice 1 only: nothing fits", 0, {1}, {}},
  };
  BagWindow& window = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests and recorded opens pile up over the loop, so they are cleared to leave only this
    // case's own.
    requests_.sent.clear();
    opens_.clear();
    // The popup's choices are saved from one case to the next, so they are cleared here for the
    // taps below to start from nothing chosen.
    GlobalData::SetDecomposeSet(DecomposeFlags{});
    GlobalData::SetDecomposeLv(c.savedLevel);
    Tap("Bottom/btnDecompose");
    ASSERT_TRUE(testsupport::IsWindowOpen(WindowID::PopupWindow));
    for (const int toggle : c.toggles) TapPopup("Center/Decomposition/Content/" + std::to_string(toggle) + "/Toggle");
    TapPopup("Center/Decomposition/grid_Btns/btn_Done");
    // An empty expectation means that no request may go out at all, not even one without ids, and
    // that the tip appears in its place.
    if (c.sent.empty()) {
      EXPECT_TRUE(requests_.sent.empty());
      EXPECT_EQ(Tips(), (std::vector<std::string>{Localization::GetText(10060, "")}));
      continue;
    }
    ASSERT_EQ(requests_.Types(), (std::vector<std::string>{"CSEquipDecompose"}));
    const auto body = requests_.Body<pb::CSEquipDecompose>("CSEquipDecompose");
    // The ids go out in ascending order, the reverse of how the tab shows these four pieces.
    EXPECT_EQ(std::vector<int32_t>(body.id().begin(), body.id().end()), c.sent);
    EXPECT_TRUE(Tips().empty());
  }
  EXPECT_EQ(window.winType, 1);
}

}  // namespace
