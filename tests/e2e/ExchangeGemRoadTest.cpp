/*
 * Plays inlaying gems, trading in the exchange and following an item's drop sources through the
 * client's windows against the local server. A step is a tap on a window path, then a wait until a
 * window opens or closes or a shown value changes, and only then are the records and labels
 * compared. The fixture's helpers lead to the gem choice and read the drilled piece's hole from
 * the client's own data. The steps within a test build on each other, since holes, item counts and
 * score carry over from one trade to the next.
 */
#include <any>
#include <memory>
#include <string>

#include "ClientFixture.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/ExchangeElement.h"
#include "features/bag/ExchangeWindow.h"
#include "features/bag/MonsterSourceWindow.h"
#include "features/stages/BossWindow.h"
#include "features/equipment/ArtifactWindow.h"
#include "proto/client/MessageType.pb.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/icon/PropElement.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

// The piece of a new role on the local server with its first hole drilled.
constexpr int32_t kDrilledPiece = 3;
// Csv ids of the two gems that take turns in the hole. The hole stores such an id, so FirstHole()
// can be compared with them directly.
constexpr int32_t kAttackGem = 100302;
constexpr int32_t kCritGem = 100304;
// One button both inlays and replaces, and only its label tells which; the other takes the gem
// out.
constexpr const char* kInlay = "Center/PropInfo/PropInfo/Btns/btnThrone";
constexpr const char* kRemove = "Center/PropInfo/PropInfo/Btns/btnUse";
using testsupport::kMine;

// An ASSERT inside a void helper ends only that helper, so a test has to check HasFatalFailure()
// after calling one before it relies on the result.
class ExchangeGemRoadTest : public BootedClientTest {
 protected:
  static BagPopupWindow* Popup() {
    return dynamic_cast<BagPopupWindow*>(Windows().GetWindow(WindowID::BagPopupWindow));
  }
  // The csv id of the gem in hole 0, or 0 for a drilled but empty hole. A missing piece or a hole
  // that is not in the map gives -99, so neither can pass for an empty one.
  static int32_t FirstHole() {
    const EquipSvrData* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(kDrilledPiece));
    return piece && piece->dicHole.contains(0) ? piece->dicHole.at(0) : -99;
  }
  // The gem tab of the piece's artifact window, from its information
  // window's Artifact button, as the growth road reaches it.
  void OpenArtifactGems() {
    const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(kDrilledPiece));
    ASSERT_NE(piece, nullptr);
    // The window gets its own copy of the record in a shared_ptr. std::any matches on the exact
    // type, so the argument has to be a shared_ptr to EquipSvrData and not the raw pointer.
    ASSERT_NE(Windows().OpenWindow(WindowID::EquipInfoWindow, {std::any(std::make_shared<EquipSvrData>(*piece))}),
              nullptr);
    Settle();
    Tap(WindowID::EquipInfoWindow, std::string(kMine) + "Btns/btnType1");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ArtifactWindow); })) << "no artifact window";
    Tap(WindowID::ArtifactWindow, "Dialog/Table/Tab3");
    Settle();
  }
  // A tap on the first hole's cell, which opens the gem choice.
  void TapFirstHole() {
    Tap(WindowID::ArtifactWindow, "Dialog/Inlay/hole1");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BagPopupWindow); })) << "the hole opens no gem choice";
    input_->StepFrames();
  }
  // Finds the cell by the gem's csv id, so the order of the list does not matter, and taps the
  // cell's centre on the screen. Fails the test when no visible cell holds the gem.
  void TapGemCell(int32_t csvId) {
    UntilNothingWaits();
    BagPopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    for (const auto& cell : popup->Gems().Controls().listBagProp) {
      // Entries of the list may be null, hidden or without an item; these are passed over before
      // the id is compared.
      if (!cell || !cell->GetGameObject().ActiveSelf() || !cell->itemSvrData || cell->itemSvrData->CsvId != csvId) continue;
      input_->StepFrames();
      input_->TapAt(engine::ui::RectUtility::ScreenCenter(*cell->GetGameObject().GetRectTransform()));
      input_->StepFrames();
      return;
    }
    FAIL() << "no cell of gem " << csvId;
  }
  // Passes when no popup is open or when the open one is of the GetProp type, which shows received
  // items. It has to run before the test closes the popup, or there is nothing left to judge.
  void ExpectNoErrorPopup() {
    Settle();
    if (!IsOpen(WindowID::PopupWindow)) return;
    const auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->State().popupType, ePopupType::GetProp) << "an error popup";
  }
};

// The hole goes from 0 to kAttackGem, to kCritGem and back to 0. The bag follows: two attack gems
// become one and then two again, while the crit gem drops to none and returns as one.
TEST_F(ExchangeGemRoadTest, AGemIsInlaidReplacedAndRemovedFromTheArtifactWindowsHole) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(FirstHole(), 0);
  ASSERT_EQ(Held(kAttackGem), 2);
  Windows().CloseWindow(WindowID::MainTitleWindow);
  OpenArtifactGems();
  ASSERT_FALSE(HasFatalFailure());

  TapFirstHole();
  ASSERT_FALSE(HasFatalFailure());
  // This pointer is used again after the window has closed and reopened, so the test relies on the
  // same window object coming back.
  BagPopupWindow* popup = Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->State().selectDia);
  EXPECT_EQ(popup->State().selectDia->CsvId, kCritGem) << "the highest gem first";
  // The choice opens with the crit gem selected, so the attack gem has to be tapped or the wrong
  // one would be inlaid.
  TapGemCell(kAttackGem);
  EXPECT_EQ(popup->Info().Controls().btnThroneLabel->GetText(), "镶嵌");
  Shot("gem_choice");
  Tap(WindowID::BagPopupWindow, kInlay);
  // The popup's closing marks the reply. The hole is read right after it, so the piece's record
  // must be up to date by then.
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "no inlay reply";
  EXPECT_EQ(FirstHole(), kAttackGem);
  EXPECT_EQ(Held(kAttackGem), 1);
  ExpectNoErrorPopup();
  Settle();
  Shot("artifact_gem_inlaid");

  TapFirstHole();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(popup->Info().Controls().btnUseLabel->GetText(), "卸下");
  TapGemCell(kCritGem);
  // The hole is occupied now, so the same button offers a replacement instead of a first inlay.
  EXPECT_EQ(popup->Info().Controls().btnThroneLabel->GetText(), "更换");
  Tap(WindowID::BagPopupWindow, kInlay);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "no replace reply";
  EXPECT_EQ(FirstHole(), kCritGem);
  // The hole is checked at once, but the returned gem's count is given frames to arrive.
  ASSERT_TRUE(FramesUntil([] { return Held(kAttackGem) == 2; })) << "the replaced gem comes back";
  EXPECT_EQ(Held(kCritGem), 0);
  ExpectNoErrorPopup();

  TapFirstHole();
  ASSERT_FALSE(HasFatalFailure());
  // The bag holds no crit gem at this point, so the selected entry with its count of 1 stands for
  // the gem in the hole.
  ASSERT_TRUE(popup->State().selectDia);
  EXPECT_EQ(popup->State().selectDia->CsvId, kCritGem) << "the stack made for the hole, selected";
  EXPECT_EQ(popup->State().selectDia->Count, 1);
  Tap(WindowID::BagPopupWindow, kRemove);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "no removal reply";
  EXPECT_EQ(FirstHole(), 0);
  ASSERT_TRUE(FramesUntil([] { return Held(kCritGem) == 1; }));
  ExpectNoErrorPopup();
  EXPECT_TRUE(IsOpen(WindowID::ArtifactWindow));
  Tap(WindowID::ArtifactWindow, "Dialog/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::ArtifactWindow));
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

// The score runs from 1000 to 960 for two lots of ten stones, 20 each, and then to 860 for one
// sword at 100.
TEST_F(ExchangeGemRoadTest, TheMainScreensExchangeTradesScoreForGoods) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  // Taken before the trade, so the check further down measures the gain and not a fixed total.
  const int64_t stones = Held(100010);
  Tap(WindowID::MainWindow, "grid_Btns/btn_Exchange");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ExchangeWindow); })) << "the exchange does not open";
  auto* exchange = dynamic_cast<ExchangeWindow*>(Windows().GetWindow(WindowID::ExchangeWindow));
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->Score->GetText(), "1000");
  Tap(WindowID::ExchangeWindow, "Center/List/Btns/Tab2");
  input_->StepFrames();
  Shot("exchange");

  // An item offer chooses its count in the item popup: two of ten stones.
  Tap(WindowID::ExchangeWindow,
      "Center/List/scroll_Exchange/Viewport/Content/c_ExchangeElement(Clone)/offset/btn_Exchange");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BagPopupWindow); }));
  // One tap raises the count to two, which makes 2 x 10 = 20 stones.
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/Main/Choose/btnAdd1");
  input_->StepFrames();
  Shot("exchange_count");
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/btnSell");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no got-items popup";
  ExpectNoErrorPopup();
  // The equipment offer's confirmation is a PopupWindow too. Left open, this one would satisfy the
  // later wait before the confirmation had appeared.
  Windows().CloseWindow(WindowID::PopupWindow);
  ASSERT_TRUE(FramesUntil([&] { return exchange->Score->GetText() == "960"; })) << exchange->Score->GetText();
  EXPECT_EQ(Held(100010), stones + 20);
  ASSERT_TRUE(IsOpen(WindowID::BagPopupWindow)) << "the chooser stays for another exchange";
  Tap(WindowID::BagPopupWindow, "Center/PropSell/Panel/btn_Close");
  ASSERT_FALSE(IsOpen(WindowID::BagPopupWindow));

  // An equipment offer goes through its confirmation, one piece a time.
  Tap(WindowID::ExchangeWindow, "Center/List/Btns/Tab1");
  Tap(WindowID::ExchangeWindow,
      "Center/List/scroll_Exchange/Viewport/Content/c_ExchangeElement(Clone)/offset/btn_Exchange");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); }, 3000));
  EXPECT_NE(PopupText("Adventure").find("银剑"), std::string::npos);
  Tap(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk");
  ASSERT_TRUE(FramesUntil([&] { return exchange->Score->GetText() == "860"; })) << exchange->Score->GetText();
  ExpectNoErrorPopup();
  Windows().CloseWindow(WindowID::PopupWindow);
  bool gotSword = false;
  if (const auto pieces = DataManager::GetList<EquipSvrData>()) {
    // The new piece is recognised by the id of its table row, not by its own Id; pieces without a
    // table row are skipped.
    for (const EquipSvrData* piece : *pieces) gotSword = gotSword || (piece->EquipCsv && piece->EquipCsv->Id == 200403);
  }
  EXPECT_TRUE(gotSword);

  Tap(WindowID::ExchangeWindow, "Bottom/btn_Back");
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::ExchangeWindow); }));
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

TEST_F(ExchangeGemRoadTest, TheDropSourcesLeadToTheStagesChapter) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  // The item id is written as int32_t because the arguments are held by exact type. In the Info
  // mode, the button named btnSell opens the drop sources.
  ASSERT_NE(Windows().OpenWindow(WindowID::BagPopupWindow, {int32_t{100010}, eBagPopup::Info}), nullptr);
  Tap(WindowID::BagPopupWindow, "Center/PropInfo/PropInfo/Btns/btnSell");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MonsterSourceWindow); }));
  input_->StepFrames();
  Shot("drop_sources");
  Tap(WindowID::MonsterSourceWindow,
      "Center/Window/Scroll_CharpterElement/Viewport/Content/c_MonsterSourceElement(Clone)/offset/btnGo");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CharpterWindow); })) << "the chapter window does not open";
  EXPECT_TRUE(IsOpen(WindowID::MonsterSourceWindow)) << "Go leaves the dialog open";
  input_->StepFrames();
  Shot("drop_source_chapter");
}

// The demon boss's source row leads to the boss window on its demon tab,
// which shows once the dialog and the item popup are closed.
TEST_F(ExchangeGemRoadTest, TheDemonBossSourceLeadsToTheDemonBosses) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  // Only the item differs from the test before: the same buttons lead to the boss window here and
  // to a chapter there.
  ASSERT_NE(Windows().OpenWindow(WindowID::BagPopupWindow, {int32_t{100020}, eBagPopup::Info}), nullptr);
  Tap(WindowID::BagPopupWindow, "Center/PropInfo/PropInfo/Btns/btnSell");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MonsterSourceWindow); }));
  Tap(WindowID::MonsterSourceWindow,
      "Center/Window/Scroll_CharpterElement/Viewport/Content/c_MonsterSourceElement(Clone)/offset/btnGo");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BossWindow); })) << "the boss window does not open";
  EXPECT_FALSE(IsOpen(WindowID::CharpterWindow));
  const auto* bosses = dynamic_cast<BossWindow*>(Windows().GetWindow(WindowID::BossWindow));
  ASSERT_NE(bosses, nullptr);
  EXPECT_EQ(bosses->winType, BossWindow::kDemonTab);
  EXPECT_TRUE(IsOpen(WindowID::MonsterSourceWindow)) << "Go leaves the dialog open";
  // Go closes neither the dialog nor the item popup, so both are put away before the picture is
  // taken.
  Tap(WindowID::MonsterSourceWindow, "Center/Window/Panel/btnClose");
  Windows().CloseWindow(WindowID::BagPopupWindow);
  input_->StepFrames(2);
  Shot("drop_source_demon");
}

}  // namespace
}  // namespace e2e
