#include <memory>
#include <string>

#include "ClientFixture.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/ExchangeElement.h"
#include "features/bag/ExchangeWindow.h"
#include "features/bag/MonsterSourceWindow.h"
#include "proto/client/MessageType.pb.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/icon/PropElement.h"

namespace e2e {
namespace {

// The piece of a new role on the local server with its first hole drilled.
constexpr int32_t kDrilledPiece = 3;
constexpr int32_t kAttackGem = 100302;
constexpr int32_t kCritGem = 100304;
constexpr const char* kInlay = "Center/PropInfo/PropInfo/Btns/btnThrone";
constexpr const char* kRemove = "Center/PropInfo/PropInfo/Btns/btnUse";

class ExchangeGemRoadTest : public BootedClientTest {
 protected:
  static BagPopupWindow* Popup() {
    return dynamic_cast<BagPopupWindow*>(Windows().GetWindow(WindowID::BagPopupWindow));
  }
  static int64_t Held(int32_t csvId) {
    const ItemSvrData* stack = DataManager::Get<ItemSvrData>(RecordKey::Int(csvId));
    return stack ? stack->Count : 0;
  }
  static int32_t FirstHole() {
    const EquipSvrData* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(kDrilledPiece));
    return piece && piece->dicHole.contains(0) ? piece->dicHole.at(0) : -99;
  }
  // The popup as a hole cell opens it: the hole, and for a filled hole the
  // held stack whose record id is the gem's table id (the local server keeps
  // one stack per table id) or one made for the occasion.
  static void OpenGemChoice() {
    WindowArgs args{kDrilledPiece, eBagPopup::Diamond, int32_t{0}};
    if (const int32_t gem = FirstHole(); gem > 0) {
      const ItemSvrData* held = DataManager::Get<ItemSvrData>(RecordKey::Int(gem));
      auto stack = held ? std::make_shared<ItemSvrData>(*held) : std::make_shared<ItemSvrData>();
      if (!held) {
        stack->Id = gem;
        stack->CsvId = gem;
        stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(gem));
        stack->Count = 1;
      }
      args.emplace_back(stack);
    }
    Windows().OpenWindow(WindowID::BagPopupWindow, args);
  }
  void TapGemCell(int32_t csvId) {
    UntilNothingWaits();
    BagPopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    for (const auto& cell : popup->listBagProp) {
      if (!cell || !cell->GetGameObject().ActiveSelf() || !cell->itemSvrData || cell->itemSvrData->CsvId != csvId) continue;
      input_->StepFrames();
      input_->TapAt(engine::ui::RectUtility::ScreenCenter(*cell->GetGameObject().GetRectTransform()));
      input_->StepFrames();
      return;
    }
    FAIL() << "no cell of gem " << csvId;
  }
  void ExpectNoErrorPopup() {
    Settle();
    if (!IsOpen(WindowID::PopupWindow)) return;
    const auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupType, ePopupType::GetProp) << "an error popup";
  }
};

TEST_F(ExchangeGemRoadTest, AGemIsInlaidReplacedAndRemovedInTheHole) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(FirstHole(), 0);
  ASSERT_EQ(Held(kAttackGem), 2);

  OpenGemChoice();
  input_->StepFrames();
  BagPopupWindow* popup = Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->selectDia);
  EXPECT_EQ(popup->selectDia->CsvId, kCritGem) << "the highest gem first";
  TapGemCell(kAttackGem);
  EXPECT_EQ(popup->btnThroneLabel->GetText(), "镶嵌");
  Shot("gem_choice");
  Tap(WindowID::BagPopupWindow, kInlay);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "no inlay reply";
  EXPECT_EQ(FirstHole(), kAttackGem);
  EXPECT_EQ(Held(kAttackGem), 1);
  ExpectNoErrorPopup();

  OpenGemChoice();
  input_->StepFrames();
  EXPECT_EQ(popup->btnUseLabel->GetText(), "卸下");
  TapGemCell(kCritGem);
  EXPECT_EQ(popup->btnThroneLabel->GetText(), "更换");
  Tap(WindowID::BagPopupWindow, kInlay);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "no replace reply";
  EXPECT_EQ(FirstHole(), kCritGem);
  ASSERT_TRUE(FramesUntil([] { return Held(kAttackGem) == 2; })) << "the replaced gem comes back";
  EXPECT_EQ(Held(kCritGem), 0);
  ExpectNoErrorPopup();

  OpenGemChoice();
  input_->StepFrames();
  ASSERT_TRUE(popup->selectDia);
  EXPECT_EQ(popup->selectDia->CsvId, kCritGem) << "the stack made for the hole, selected";
  Tap(WindowID::BagPopupWindow, kRemove);
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::BagPopupWindow); })) << "no removal reply";
  EXPECT_EQ(FirstHole(), 0);
  ASSERT_TRUE(FramesUntil([] { return Held(kCritGem) == 1; }));
  ExpectNoErrorPopup();
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
}

TEST_F(ExchangeGemRoadTest, TheMainScreensExchangeTradesScoreForGoods) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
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
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/Main/Choose/btnAdd1");
  input_->StepFrames();
  Shot("exchange_count");
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/btnSell");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no got-items popup";
  ExpectNoErrorPopup();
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

}  // namespace
}  // namespace e2e
