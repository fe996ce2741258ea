/*
 * Drives the equipment information window through the window manager, with taps and notifier
 * events in place of a player and a server. A test first puts pieces into the store, then opens
 * the window with a piece, a mode and a slot, and acts on it. Cells and Panels boil the state down
 * to short strings such as "4* 2 3" and "1 -" for comparison. Since the window redraws from the
 * store, a changed record has to be stored before its event is sent.
 */
#include "features/equipment/EquipInfoWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipInfoElement.h"
#include "proto/client/Human.pb.h"
#include "ui/icon/PropElement.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

// The information window from its template over the sample tables, with a
// player of level 20.
class EquipInfoWindowTest : public EquipFixture {
 protected:
  // Arguments are told apart by position: piece, mode, slot. The piece goes in even when null, and
  // a zero mode or slot is left out, so a slot needs a mode with it or it would land in the mode's
  // place.
  static WindowArgs Args(const std::shared_ptr<EquipSvrData>& piece, int32_t mode = 0, int32_t slot = 0) {
    WindowArgs args{std::any(piece)};
    if (mode != 0) args.emplace_back(mode);
    if (slot != 0) args.emplace_back(slot);
    return args;
  }
  // A tap on the detail mask where no panel lies over it: near the foot of
  // the screen, below the panels.
  void TapTheMaskBelowThePanels() {
    StepFrames();
    input_->TapAt({375, 60});
  }
  // Frames are stepped before the window is handed back, so tests see it after its first updates.
  // The cast relies on this id opening an EquipInfoWindow.
  EquipInfoWindow& Open(const WindowArgs& args) {
    Window* window = Manager().OpenWindow(WindowID::EquipInfoWindow, args);
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<EquipInfoWindow*>(window);
  }
  [[nodiscard]] static std::string Path(const std::string& relative) {
    return testsupport::WindowObjectPath(WindowID::EquipInfoWindow, relative);
  }
  // False both for an object that is not found and for one that is active itself but sits under a
  // hidden parent.
  [[nodiscard]] static bool Shown(const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(Path(relative));
    return object && object->ActiveInHierarchy();
  }
  [[nodiscard]] static bool IsOpen() { return testsupport::IsWindowOpen(WindowID::EquipInfoWindow); }

  // The shown cells' pieces in list order, "*" after the one marked better.
  [[nodiscard]] static std::string Cells(const EquipInfoWindow& window) {
    std::string text;
    for (const auto& handle : window.listBagEquip) {
      const PropElement* cell = handle.Get();
      // Inactive cells remain in listBagEquip, so they are skipped here. The cell's own flag is
      // read, not its parents', so the text does not depend on the list itself being visible.
      if (!cell || !cell->GetGameObject().ActiveSelf()) continue;
      text += (text.empty() ? "" : " ") + std::to_string(cell->GetEquipSvrData()->Id);
      if (cell->Good && cell->Good->ActiveSelf()) text += "*";
    }
    return text;
  }
  // The cells share their template's name: each gets one of its own for the tap.
  void TapCell(const EquipInfoWindow& window, std::size_t index) {
    // index is the place in listBagEquip, not a record id: after AddHelmets, index 0 is piece 4.
    // An index past the end throws from at().
    PropElement* cell = window.listBagEquip.at(index).Get();
    cell->GetGameObject().SetName("Cell" + std::to_string(index));
    Tap(Path("Center/EquipBag/Scroll View/Viewport/bagGrid/Cell" + std::to_string(index)));
  }
  // The pieces the two panels show, "-" for a hidden one.
  [[nodiscard]] static std::string Panels(const EquipInfoWindow& window) {
    // A panel that was never created and one that is hidden both read "-", so "- 4" means only the
    // second panel shows, with piece 4.
    const auto show = [](const EquipInfoElement* panel) {
      if (!panel || !panel->GetGameObject().ActiveInHierarchy()) return std::string("-");
      return std::to_string(panel->equipSvrData->Id);
    };
    return show(window.curEquipInfo.Get()) + " " + show(window.otherEquipInfo.Get());
  }

  // Helmets of slot 1 around the player's level 20: one worn, three in the bag.
  void AddHelmets() {
    Own(1, 200102);                 // worn
    Own(2, 200103)->Score = 10;     // level 20, quality 3
    Own(3, 200106);                 // level 50: not wearable
    Own(4, 200104)->Level = 20;     // level 20, quality 4
    Own(5, 200201);                 // armour: another slot
    // Pieces 2 and 4 were changed after Own returned, so both go through the store once more.
    Store(*DataManager::Get<EquipSvrData>(RecordKey::Int(2)));
    Store(*DataManager::Get<EquipSvrData>(RecordKey::Int(4)));
    // Being in a loadout keeps piece 1 out of the change list, which leaves 2, 3 and 4 for slot 1.
    Place(0, true, {1});
  }
};

TEST_F(EquipInfoWindowTest, OpensWithAPieceAloneAndClosesWithoutArguments) {
  Manager().OpenWindow(WindowID::EquipInfoWindow, {});
  EXPECT_FALSE(IsOpen());
  EquipInfoWindow& window = Open(Args(Own(1, 200103)));
  EXPECT_TRUE(IsOpen());
  // Args left the mode out, and the window falls back to showing the own piece.
  EXPECT_EQ(window.winType, 1);
  EXPECT_FALSE(Shown("Center/EquipBag"));
  EXPECT_EQ(Panels(window), "1 -");
  // Outside the change list the detail mask closes the window.
  TapTheMaskBelowThePanels();
  EXPECT_FALSE(IsOpen());
  // The whole list is compared, so opening must have played no sound and the closing tap exactly
  // one.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_Button03"}));
}

TEST_F(EquipInfoWindowTest, TheChangeListFromAnEmptySlotOrdersItsPiecesAndMarksTheBetterOne) {
  AddHelmets();
  // With no piece to take the slot from, the third argument has to name it.
  EquipInfoWindow& window = Open(Args(nullptr, 2, 1));
  EXPECT_TRUE(Shown("Center/EquipBag"));
  EXPECT_FALSE(Shown("Center/EquipInfo")) << "nothing chosen yet";
  // Pieces 4 and 2 share level 20, so quality 4 beats 3. Only the first gets the star, although 2
  // would also beat an empty slot.
  EXPECT_EQ(Cells(window), "4* 2 3") << "wearable first; a level above the player's comes last";

  TapCell(window, 0);
  EXPECT_EQ(Panels(window), "- 4") << "without an opened piece only the candidate shows";
  const auto* candidate = window.otherEquipInfo.Get();
  // The count is checked along with the button itself, so an extra button on a candidate would
  // fail too. The enum value serves as the index into the set.
  EXPECT_EQ(EquipInfoRules::CountShown(candidate->ShownButtons()), 1);
  EXPECT_TRUE(candidate->ShownButtons()[static_cast<std::size_t>(EquipInfoRules::EquipButton::EquipIn)]);

  // The detail mask in the change list goes back to the list.
  TapTheMaskBelowThePanels();
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(Shown("Center/EquipInfo"));
  EXPECT_TRUE(Shown("Center/EquipBag"));
  // Going back must also clear the choice, both the remembered cell and its highlight; otherwise
  // the list would reappear with a piece still marked.
  EXPECT_EQ(window.last.Get(), nullptr);
  EXPECT_FALSE(window.listBagEquip[0]->Select->ActiveSelf());
}

TEST_F(EquipInfoWindowTest, AnEmptyChangeListShowsItsNote) {
  // The necklace is the only piece of its slot and is worn, so nothing is left to offer. The slot
  // comes from the piece here, as no third argument is given.
  auto necklace = Own(1, 200501);
  Place(0, true, {1});
  EquipInfoWindow& window = Open(Args(necklace, 2));
  EXPECT_EQ(Cells(window), "");
  EXPECT_TRUE(Shown("Center/EquipBag/noEquip"));
}

TEST_F(EquipInfoWindowTest, TheWornPieceAndTheChosenOneStandSideBySideAtOneHeight) {
  AddHelmets();
  // Owning id 1 again leaves it worn, because the loadout refers to pieces by id; the take-off
  // button checked below depends on that.
  EquipInfoWindow& window = Open(Args(Own(1, 200102), 2));
  EXPECT_EQ(Cells(window), "4* 2 3") << "a higher level than the worn piece's";
  TapCell(window, 1);
  EXPECT_EQ(Panels(window), "1 2");
  EXPECT_TRUE(window.curEquipInfo->ShownButtons()[static_cast<std::size_t>(EquipInfoRules::EquipButton::EquipOut)]);
  EXPECT_FLOAT_EQ(window.curEquip->SizeDelta().y, window.otherEquip->SizeDelta().y);
  // Each panel works out its own height, and the larger one is applied to both, so the shorter
  // panel is stretched to match.
  EXPECT_FLOAT_EQ(window.curEquipInfo->GetRectTransform()->SizeDelta().y,
                  std::max(window.curEquipInfo->PanelHeight(), window.otherEquipInfo->PanelHeight()));
  EXPECT_TRUE(window.listBagEquip[1]->Select->ActiveSelf());
  window.ShowChooseEquip(window.listBagEquip[0].Get());
  EXPECT_FALSE(window.listBagEquip[1]->Select->ActiveSelf()) << "one choice at a time";
  EXPECT_EQ(Panels(window), "1 4");
}

TEST_F(EquipInfoWindowTest, WearingOrTakingOffClosesWithItsSound) {
  AddHelmets();
  EquipInfoWindow& window = Open(Args(Own(1, 200102), 2));
  TapCell(window, 0);
  Tap(Path("Center/EquipInfo/Equips/otherEquip/c_EquipInfoElement(Clone)/Btns/btnType7"));
  const auto wear = requests_.Body<pb::CSHumanWearEquip>("CSHumanWearEquip");
  EXPECT_EQ(wear.equipid(), 4);
  // The tap above only has to send the request with piece 4's id. The test then plays the reply
  // itself, and that event is what closes the window with its sound.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipWear, 4);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Sounds().back(), "ui_EquipUp");

  Open(Args(Own(1, 200102)));
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipDown, 1);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Sounds().back(), "ui_EquipDown");

  Open(Args(Own(5, 200201)));
  NotifierManager::Notify(GameEquipEvents::EquipDecompose);
  EXPECT_FALSE(IsOpen());
  // Had the window closed by the decompose event still been listening, this would have played
  // "ui_EquipUp" last.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipWear, 4);
  EXPECT_EQ(Sounds().back(), "ui_EquipDown") << "a closed window hears nothing";
}

TEST_F(EquipInfoWindowTest, ADevelopmentEventRedrawsTheSamePieceFromTheStore) {
  auto piece = Own(1, 200103);
  piece->recastId = 1;
  piece->recastVal = 100;
  Store(*piece);
  EquipInfoWindow& window = Open(Args(piece));
  // Reads the label afresh on each call, so it follows every redraw.
  const auto mainValue = [&window] {
    return window.curEquipInfo->sections.mainVal1->GetText();
  };
  EXPECT_EQ(mainValue(), "100");
  // By the strengthen ratio of 1.5 at level 5, the base of 100 becomes 150.
  piece->strengthLv = 5;
  Store(*piece);
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipStrength, 1);
  EXPECT_EQ(mainValue(), "150");
  // The event carries 0 instead of a piece id, so the window has to keep to the piece it already
  // shows and not look up record 0.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipStrength, 0);
  EXPECT_EQ(mainValue(), "150") << "a failed strengthening redraws the same piece";
  EXPECT_TRUE(IsOpen());
}

TEST_F(EquipInfoWindowTest, AGemReplyShowsThePieceItNames) {
  for (const char* event : {GameEquipEvents::EquipGemUp, GameEquipEvents::EquipGemDown, GameEquipEvents::EquipHole}) {
    EquipInfoWindow& window = Open(Args(Own(1, 200103)));
    // Piece 2 must be in the store before the event names it. The window was opened on piece 1, so
    // "2 -" proves that it follows the id in the reply.
    Own(2, 200104);
    NotifierManager::Notify<int32_t>(event, 2);
    EXPECT_EQ(Panels(window), "2 -") << event;
    // Closing here gives each of the three events a window freshly opened on piece 1.
    Manager().CloseWindow(WindowID::EquipInfoWindow);
  }
}

TEST_F(EquipInfoWindowTest, AWingPurchaseRedrawsTheChangeList) {
  AddHelmets();
  EquipInfoWindow& window = Open(Args(Own(1, 200102), 2));
  ASSERT_EQ(Cells(window), "4* 2 3");
  Own(6, 200101);
  NotifierManager::Notify(GameChargeEvents::BuyWing);
  // Only the presence of piece 6 is checked, not its place. Searching for one character is enough
  // because the ids in this test all have a single digit.
  EXPECT_NE(Cells(window).find('6'), std::string::npos) << Cells(window);
}

TEST_F(EquipInfoWindowTest, ALockReplyRedrawsTheLockWhereThePieceShows) {
  AddHelmets();
  EquipInfoWindow& window = Open(Args(Own(1, 200102), 2));
  TapCell(window, 0);
  // The lock is set on a copy, which is then stored, so no record object already on show changes
  // before the event arrives.
  auto chosen = std::make_shared<EquipSvrData>(*DataManager::Get<EquipSvrData>(RecordKey::Int(4)));
  chosen->isLock = true;
  Store(*chosen);
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipLock, 4);
  EXPECT_TRUE(window.otherEquipInfo->imgLockOn->ActiveSelf());
  // The other panel shows piece 1, which the reply does not name, so its lock has to stay off.
  EXPECT_FALSE(window.curEquipInfo->imgLockOn->ActiveSelf());
  const PropElement& cell = *window.listBagEquip[0];
  EXPECT_TRUE(cell.Lock->ActiveSelf()) << "the cell shows the lock too";
  EXPECT_TRUE(cell.Select->ActiveSelf()) << "and stays chosen";
}

}  // namespace
}  // namespace equiptest
