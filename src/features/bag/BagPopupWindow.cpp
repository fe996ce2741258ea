#include "features/bag/BagPopupWindow.h"

#include <any>
#include <string>
#include <utility>

#include "app/EventNames.h"
#include "assets/ResourceManager.h"
#include "assets/SoundTypes.h"
#include "battle/core/FightManager.h"
#include "data/DataAPI.h"
#include "data/records/ItemSvrData.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/PopupQuantityChooser.h"
#include "features/bag/PopupSteps.h"
#include "features/equipment/SkinElement.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr const char* kInfo = "Center/PropInfo/";
constexpr const char* kSell = "Center/PropSell/";
constexpr const char* kSyn = "Center/PropSyn/";
constexpr const char* kBag = "Bottom/PropBag/";

using ControlSteps::ArgumentAt;

std::optional<eBagPopup> ModeArgument(const WindowArgs& args) {
  if (const auto mode = ArgumentAt<eBagPopup>(args, 1)) return mode;
  if (const auto mode = ArgumentAt<int32_t>(args, 1)) return static_cast<eBagPopup>(*mode);
  return std::nullopt;
}

}  // namespace

void BagPopupWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  imgMask = BindObject("img_Mask");
  BindInfoPanel();
  BindSellPanel();
  BindSynPanel();
  SkinInfo = BindObject("Center/SkinInfo");
  if (engine::GameObject* holder = BindObject("Center/SkinInfo/Skin")) {
    skinCard = ElementFactory::Make<SkinElement>(SkinElement::kTemplatePath, holder->GetTransform(), "BagPopupWindow");
    if (skinCard) skinCard->GetGameObject().SetName("c_SkinElement");
  }
  BindGemList();
}

void BagPopupWindow::BindInfoPanel() {
  PropInfo = BindObject("Center/PropInfo");
  PropIcon = MakeIcon(kInfo);
  propName = Bind<engine::ui::Text>(std::string(kInfo) + "Public/Info/Name");
  propType = Bind<engine::ui::Text>(std::string(kInfo) + "Public/Info/Type/Value");
  propDesc = Bind<engine::ui::Text>(std::string(kInfo) + "PropInfo/Main/txtDesc");
  propSellRow = BindObject(std::string(kInfo) + "PropInfo/Sell");
  // The sell-price row is always hidden; its entries are looked up all the
  // same, so the template check keeps them in the template.
  for (const char* entry : {"item1", "item2"}) {
    static_cast<void>(Bind<engine::ui::Image>(std::string(kInfo) + "PropInfo/Sell/" + entry + "/imgIcon"));
    static_cast<void>(Bind<engine::ui::Text>(std::string(kInfo) + "PropInfo/Sell/" + entry + "/txtVal"));
  }
  btnUse = Bind<engine::ui::Button>(std::string(kInfo) + "PropInfo/Btns/btnUse");
  btnUseLabel = Bind<engine::ui::Text>(std::string(kInfo) + "PropInfo/Btns/btnUse/Animator/Text");
  btnSource = Bind<engine::ui::Button>(std::string(kInfo) + "PropInfo/Btns/btnSell");
  btnThrone = Bind<engine::ui::Button>(std::string(kInfo) + "PropInfo/Btns/btnThrone");
  btnThroneLabel = Bind<engine::ui::Text>(std::string(kInfo) + "PropInfo/Btns/btnThrone/Animator/Text");
  info_.Bind();
}

void BagPopupWindow::BindSellPanel() {
  PropSell = BindObject("Center/PropSell");
  btnCloseSell = Bind<engine::ui::Button>(std::string(kSell) + "Panel/btn_Close");
  sellTitle = Bind<engine::ui::Text>(std::string(kSell) + "Panel/Title/txt_Title");
  PropIconSell = MakeIcon(kSell);
  propNameSell = Bind<engine::ui::Text>(std::string(kSell) + "Public/Info/Name");
  propTypeSell = Bind<engine::ui::Text>(std::string(kSell) + "Public/Info/Type/Value");
  sellDesc = Bind<engine::ui::Text>(std::string(kSell) + "PropSell/Main/txtDesc");
  sellNum = Bind<engine::ui::Text>(std::string(kSell) + "PropSell/Main/Num/txtNum");
  sellSb = Bind<engine::ui::Scrollbar>(std::string(kSell) + "PropSell/Main/Choose/Scrollbar");
  btnCutsell = Bind<engine::ui::Button>(std::string(kSell) + "PropSell/Main/Choose/btnCut1");
  btnAddsell = Bind<engine::ui::Button>(std::string(kSell) + "PropSell/Main/Choose/btnAdd1");
  sellCost = BindObject(std::string(kSell) + "PropSell/Sell");
  sellCostTitle = Bind<engine::ui::Text>(std::string(kSell) + "PropSell/Sell/txtTitle");
  sellCostIcon = Bind<engine::ui::Image>(std::string(kSell) + "PropSell/Sell/imgIcon");
  sellCostVal = Bind<engine::ui::Text>(std::string(kSell) + "PropSell/Sell/txtVal");
  btnSell = Bind<engine::ui::Button>(std::string(kSell) + "PropSell/btnSell");
  btnSellLabel = Bind<engine::ui::Text>(std::string(kSell) + "PropSell/btnSell/Animator/Text");
  sell_.Bind();
}

void BagPopupWindow::BindSynPanel() {
  PropSyn = BindObject("Center/PropSyn");
  btnCloseSyn = Bind<engine::ui::Button>(std::string(kSyn) + "Panel/btn_Close");
  synTitle = Bind<engine::ui::Text>(std::string(kSyn) + "Panel/Title/txt_Title");
  PropIconSyn = MakeIcon(kSyn);
  propNameSyn = Bind<engine::ui::Text>(std::string(kSyn) + "Public/Info/Name");
  propTypeSyn = Bind<engine::ui::Text>(std::string(kSyn) + "Public/Info/Type/Value");
  synNum = Bind<engine::ui::Text>(std::string(kSyn) + "PropSyn/Main/Num/txtNum");
  synSb = Bind<engine::ui::Scrollbar>(std::string(kSyn) + "PropSyn/Main/Choose/Scrollbar");
  btnCutsyn = Bind<engine::ui::Button>(std::string(kSyn) + "PropSyn/Main/Choose/btnCut1");
  btnAddsyn = Bind<engine::ui::Button>(std::string(kSyn) + "PropSyn/Main/Choose/btnAdd1");
  btnSynthetise = Bind<engine::ui::Button>(std::string(kSyn) + "PropSyn/btnSyn");
  btnSynthetiseLabel = Bind<engine::ui::Text>(std::string(kSyn) + "PropSyn/btnSyn/Animator/Text");
  syn_.Bind();
}

void BagPopupWindow::BindGemList() {
  PropBag = BindObject("Bottom/PropBag");
  gemScroll = Bind<engine::ui::ScrollRect>(std::string(kBag) + "scroll_PropElement");
  gemContent = Bind<engine::RectTransform>(std::string(kBag) + "scroll_PropElement/Viewport/Content");
  ControlSteps::Wire(Bind<engine::ui::Button>(std::string(kBag) + "btnHelp"), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kGemHelpRow}); });
  ControlSteps::Wire(Bind<engine::ui::Button>(std::string(kBag) + "btn_Close"), *this, eSEType::ui_Button03,
                     [this] { Close(); });
}

PropElement* BagPopupWindow::MakeIcon(const std::string& panel) {
  const std::string holder = panel + "Public/Icon";
  engine::GameObject* parent = BindObject(holder);
  const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(PropElement::kTemplatePath);
  if (parent && source) {
    engine::GameObject& cell = engine::Instantiate(*source, &parent->GetTransform());
    cell.SetName("c_PropElement");
    cell.GetTransform().SetLocalPosition({0, 0, 0});
    cell.GetTransform().SetLocalScale({1, 1, 1});
  }
  return Bind<PropElement>(holder + "/c_PropElement");
}

void BagPopupWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  RegisterObservers();
  bagPopup = eBagPopup::Info;
  autoCall = nullptr;
  if (!args.empty()) ReadArguments(args);
  ShowWinData();
}

void BagPopupWindow::ReadArguments(const WindowArgs& args) {
  itemCsvId = ArgumentAt<int32_t>(args, 0).value_or(0);
  const auto mode = ModeArgument(args);
  if (!mode) engine::Log::Error("BagPopupWindow: the second argument is no mode; the information card is shown");
  bagPopup = mode.value_or(eBagPopup::Info);
  switch (bagPopup) {
    case eBagPopup::Synthetise:
      synCount = ArgumentAt<int32_t>(args, 2).value_or(0);
      break;
    case eBagPopup::Diamond:
      holePos = ArgumentAt<int32_t>(args, 2).value_or(0);
      if (args.size() > 3) selectDia = ArgumentAt<std::shared_ptr<ItemSvrData>>(args, 3).value_or(nullptr);
      break;
    case eBagPopup::PetUse:
      petSvrData = ArgumentAt<std::shared_ptr<PetSvrData>>(args, 2).value_or(nullptr);
      break;
    case eBagPopup::AutoAdventure:
      challNum = ArgumentAt<int32_t>(args, 2).value_or(0);
      autoCall = ArgumentAt<std::function<void()>>(args, 3).value_or(nullptr);
      break;
    default:
      break;
  }
}

void BagPopupWindow::OnClose() {
  Window::OnClose();
  if (engine::ui::ScrollRect* scroll = gemScroll.Get()) scroll->StopMovement();
  if (engine::RectTransform* content = gemContent.Get()) content->SetAnchoredPosition({0, 0});
  selectDia = nullptr;
  for (const auto& panel : {PropInfo, PropSell, PropSyn, SkinInfo, PropBag}) ControlSteps::SetActive(panel.Get(), false);
  // Whichever dialog closes, an automatic adventure it drove must not run on.
  FightManager& fights = *FightManager::GetSingleton();
  fights.autoAdventureStage = 0;
  fights.autoAdventureNum = 0;
}

// A reopening adds them again, which changes nothing: each is registered once.
void BagPopupWindow::RegisterObservers() {
  Observers().Add(GameItemEvents::GameShopBuy, this, &BagPopupWindow::GameShopBuy);
  Observers().Add(GameItemEvents::GameItemUse, this, &BagPopupWindow::GameItemUse);
  Observers().Add(GameItemEvents::GameItemSell, this, &BagPopupWindow::GameItemSell);
  Observers().Add(GameEquipEvents::EquipGemDown, this, &BagPopupWindow::EquipGem);
  Observers().Add(GameEquipEvents::EquipGemUp, this, &BagPopupWindow::EquipGem);
}

bool BagPopupWindow::GameShopBuy(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  Close();
  return false;
}

bool BagPopupWindow::GameItemUse(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ItemCountChanged();
  return false;
}

bool BagPopupWindow::GameItemSell(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ItemCountChanged();
  return false;
}

bool BagPopupWindow::EquipGem(const std::string& /*code*/, int32_t /*equipId*/) {
  Close();
  return false;
}

void BagPopupWindow::ShowWinData() {
  ShowPanels();
  switch (bagPopup) {
    case eBagPopup::Info:
      ControlSteps::SetActive(PropInfo.Get(), true);
      ControlSteps::SetActive(PropSell.Get(), false);
      info_.ShowInfo();
      break;
    case eBagPopup::Detail:
      ControlSteps::SetActive(PropInfo.Get(), true);
      ControlSteps::SetActive(PropSell.Get(), false);
      info_.ShowDetail();
      break;
    case eBagPopup::Sell:
      static_cast<void>(sell_.ShowFrame());
      break;
    case eBagPopup::Buy:
      if (sell_.ShowFrame()) sell_.ShowBuy();
      break;
    case eBagPopup::PetUse:
      if (sell_.ShowFrame()) petFeed_.Show();
      break;
    case eBagPopup::Exchange:
      if (sell_.ShowFrame()) sell_.ShowExchange();
      break;
    case eBagPopup::Synthetise:
      syn_.ShowFrame("物品合成", "合成");
      syn_.ShowSynthetise();
      break;
    case eBagPopup::Diamond:
      ControlSteps::SetActive(PropInfo.Get(), true);
      gems_.Show();
      break;
    case eBagPopup::SkinInfo:
      skin_.Show();
      break;
    case eBagPopup::AutoAdventure:
      syn_.ShowFrame("自动冒险", "确定");
      auto_.Show();
      break;
    case eBagPopup::Map:
      break;
    default:
      engine::Log::Error("BagPopupWindow: no dialog of mode " + std::to_string(static_cast<int32_t>(bagPopup)));
      break;
  }
}

void BagPopupWindow::ShowPanels() {
  const eBagPopup mode = bagPopup;
  if (mode == eBagPopup::Synthetise || mode == eBagPopup::Map || mode == eBagPopup::SkinInfo) {
    ControlSteps::SetActive(PropInfo.Get(), false);
    ControlSteps::SetActive(PropSell.Get(), false);
  }
  if (mode == eBagPopup::Diamond) ControlSteps::SetActive(PropSell.Get(), false);
  ControlSteps::SetActive(PropSyn.Get(), mode == eBagPopup::Synthetise || mode == eBagPopup::AutoAdventure);
  ControlSteps::WireMask(imgMask.Get(), [this] { Close(); });
  ControlSteps::SetText(btnUseLabel.Get(), "使用");
  ControlSteps::SetActive(PopupSteps::ObjectOf(btnThrone.Get()), mode == eBagPopup::Diamond);
  ControlSteps::SetActive(PropBag.Get(), mode == eBagPopup::Diamond);
  ControlSteps::SetActive(SkinInfo.Get(), mode == eBagPopup::SkinInfo);
}

void BagPopupWindow::ItemCountChanged() {
  // Only modes whose id is an item table id are concerned by its stack.
  const eBagPopup mode = bagPopup;
  if (mode != eBagPopup::Info && mode != eBagPopup::Sell && mode != eBagPopup::Detail && mode != eBagPopup::PetUse) {
    return;
  }
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemCsvId);
  if (stack && stack->Count != 0) {
    ShowWinData();
  } else {
    Close();
  }
}

void BagPopupWindow::SelectDiamon(int32_t DiaId) { gems_.Select(DiaId); }

void BagPopupWindow::AutoAdventure() {
  if (!auto_.Arm()) {
    auto_.Continue();
    return;
  }
  Observers().Add(GameStageEvents::StageAdventureBegin, this, &BagPopupWindow::StageAdventureBegin);
  auto_.BeginOne();
}

bool BagPopupWindow::StageAdventureBegin(const std::string& /*code*/, int32_t key) {
  Observers().Remove(GameStageEvents::StageAdventureBegin, this);
  auto_.Fight(key);
  return false;
}

void BagPopupWindow::HangUp() { auto_.HangUp(); }

void BagPopupWindow::SetBtnState(engine::ui::Button* button, bool enable) {
  PopupQuantityChooser::SetBtnState(button, enable);
}
