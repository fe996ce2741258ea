#include "features/equipment/EquipDevelopWindow.h"

#include <any>
#include <utility>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/StrengthenCsvData.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

using namespace EquipDevelopRules;

namespace {

// The panel's size outside the refine mode, which sizes it itself.
constexpr RefineSize kFrameSize{};

void SetSize(engine::RectTransform* rect, float width, float height) {
  if (rect) rect->SetSizeDelta({width, height});
}

}  // namespace

void EquipDevelopWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindFrame();
  BindViews();
}

void EquipDevelopWindow::BindFrame() {
  developPanel = Bind<engine::RectTransform>("EquipDevelop");
  title = Bind<engine::ui::Text>("EquipDevelop/Public/Title");
  if (engine::GameObject* icon = BindObject(kIconPath)) {
    EquipIcon = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, icon->GetTransform(), "EquipDevelopWindow");
  }
  equipName = Bind<engine::ui::Text>("EquipDevelop/Public/equipName");
  equipType = Bind<engine::ui::Text>("EquipDevelop/Public/equipType");
  costArea = BindObject("EquipDevelop/Public/Cost");
  cost1 = BindObject("EquipDevelop/Public/Cost/cost1");
  cost2 = BindObject("EquipDevelop/Public/Cost/cost2");
  costIcon1 = Bind<engine::ui::Image>("EquipDevelop/Public/Cost/cost1/costIcon1");
  costVal1 = Bind<engine::ui::Text>("EquipDevelop/Public/Cost/cost1/costVal1");
  costIcon2 = Bind<engine::ui::Image>("EquipDevelop/Public/Cost/cost2/costIcon2");
  costVal2 = Bind<engine::ui::Text>("EquipDevelop/Public/Cost/cost2/costVal2");
  strengToggle = Bind<engine::ui::Toggle>("EquipDevelop/Public/strengToggle");
  if (engine::ui::Toggle* toggle = strengToggle.Get()) {
    toggle->OnValueChanged().AddListener([](bool on) { GlobalData::SetUseStrength(on ? 1 : 0); },
                                         engine::Handle<engine::Object>(this));
  }
  const auto close = [this] { Close(); };
  ControlSteps::Wire(Bind<engine::ui::Button>("EquipDevelop/Public/btnClose"), *this, eSEType::ui_Button03, close);
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void EquipDevelopWindow::BindViews() {
  Recast = BindObject("EquipDevelop/Recast");
  Strength = BindObject("EquipDevelop/Strength");
  Enchant = BindObject("EquipDevelop/Enchant");
  Refine = BindObject("EquipDevelop/Refine");
  recastAtQuality = Bind<engine::ui::Text>("EquipDevelop/Recast/recastAtQuality");
  recastAtTitle = Bind<engine::ui::Text>("EquipDevelop/Recast/recastAtTitle");
  recastAtVal = Bind<engine::ui::Text>("EquipDevelop/Recast/recastAtVal");
  recastAtRange = Bind<engine::ui::Text>("EquipDevelop/Recast/recastAtRange");
  btnRecast = Bind<engine::ui::Button>("EquipDevelop/Recast/btnRecast");
  strengAtTitle = Bind<engine::ui::Text>("EquipDevelop/Strength/strengAtTitle");
  strengAtVal = Bind<engine::ui::Text>("EquipDevelop/Strength/strengAtVal");
  strengAtRange = Bind<engine::ui::Text>("EquipDevelop/Strength/strengAtRange");
  btnStrength = Bind<engine::ui::Button>("EquipDevelop/Strength/btnStrength");
  Normal = BindObject("EquipDevelop/Enchant/Normal");
  Magic = BindObject("EquipDevelop/Enchant/Magic");
  normalEnchantTitle = Bind<engine::ui::Text>("EquipDevelop/Enchant/Normal/normalEnchantTitle");
  normalEnchantVal = Bind<engine::ui::Text>("EquipDevelop/Enchant/Normal/normalEnchantVal");
  btnCoin = Bind<engine::ui::Button>("EquipDevelop/Enchant/Normal/btnCoin");
  coinPrice = Bind<engine::ui::Text>("EquipDevelop/Enchant/Normal/btnCoin/Text");
  btnGold = Bind<engine::ui::Button>("EquipDevelop/Enchant/Normal/btnGold");
  goldPrice = Bind<engine::ui::Text>("EquipDevelop/Enchant/Normal/btnGold/Text");
  btnEnchant = Bind<engine::ui::Button>("EquipDevelop/Enchant/Magic/btnEnchant");
  btnRefine = Bind<engine::ui::Button>("EquipDevelop/Refine/btnRefine");
  refineGrid = Bind<engine::RectTransform>("EquipDevelop/Refine/refineGrid");
  listSSS.clear();
  listEnchants.clear();
  listRefine.clear();
  for (std::size_t n = 1; n <= kGradeImages; ++n) {
    listSSS.emplace_back(Bind<engine::ui::Image>("EquipDevelop/Enchant/Normal/SSS/sss" + std::to_string(n)));
  }
  for (std::size_t n = 1; n <= kEnchantLines; ++n) {
    listEnchants.emplace_back(Bind<SingleDataElement>("EquipDevelop/Enchant/Magic/single" + std::to_string(n)));
  }
  for (std::size_t n = 1; n <= kRefineLines; ++n) {
    listRefine.emplace_back(Bind<SingleDataElement>("EquipDevelop/Refine/refineGrid/single" + std::to_string(n)));
  }
  // The buttons' taps use what their view captured when it was drawn.
  ControlSteps::Wire(btnStrength.Get(), *this, eSEType::ui_Button01, [this] { PressStrength(); });
  ControlSteps::Wire(btnRecast.Get(), *this, eSEType::ui_Button01, [this] { PressRecast(); });
  ControlSteps::Wire(btnCoin.Get(), *this, eSEType::ui_Button01, [this] { PressEnchantBy(kEnchantByCoin); });
  ControlSteps::Wire(btnGold.Get(), *this, eSEType::ui_Button01, [this] { PressEnchantBy(kEnchantByGold); });
  ControlSteps::Wire(btnEnchant.Get(), *this, eSEType::ui_Button01, [this] { PressMagicEnchant(); });
  ControlSteps::Wire(btnRefine.Get(), *this, eSEType::ui_Button01, [this] { PressRefine(); });
}

void EquipDevelopWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameEquipEvents::EquipEnchant, this, &EquipDevelopWindow::EquipEnchant);
  Observers().Add(GameEquipEvents::EquipRecast, this, &EquipDevelopWindow::EquipRecast);
  Observers().Add(GameEquipEvents::EquipRefine, this, &EquipDevelopWindow::EquipRefine);
  Observers().Add(GameEquipEvents::EquipStrength, this, &EquipDevelopWindow::EquipStrength);
  developType = kRecast;
  if (!ReadArguments(args)) return Close();
  ShowEquipDevelop();
}

bool EquipDevelopWindow::ReadArguments(const WindowArgs& args) {
  if (args.empty()) return false;
  const auto piece = ControlSteps::ArgumentAt<std::shared_ptr<EquipSvrData>>(args, 0);
  if (!piece || !*piece) {
    Debuger::LogError("EquipDevelopWindow: opened without a piece; closed");
    return false;
  }
  equipSvrData = std::make_shared<EquipSvrData>(**piece);
  developType = ControlSteps::ArgumentAt<int32_t>(args, 1).value_or(developType);
  return true;
}

void EquipDevelopWindow::OnClose() {
  Window::OnClose();
  EquipEffect.Hide();
}

void EquipDevelopWindow::ShowEquipDevelop() {
  const EquipSvrData& piece = *equipSvrData;
  if (developType != kRefine) {
    SetSize(developPanel.Get(), kFrameSize.panelWidth, kFrameSize.panelHeight);
    SetSize(refineGrid.Get(), kFrameSize.gridWidth, kFrameSize.gridHeight);
  }
  ControlSteps::SetActive(Recast.Get(), developType == kRecast);
  ControlSteps::SetActive(Strength.Get(), developType == kStrength);
  ControlSteps::SetActive(Enchant.Get(), developType == kEnchant);
  ControlSteps::SetActive(Refine.Get(), developType == kRefine);
  if (PropElement* icon = EquipIcon.Get()) icon->ShowEquip(piece, false, false, false);
  const EquipCsvData* row = piece.EquipCsv;
  std::string name = row ? row->Name : std::string();
  if (piece.deifyLevel > 0) name += "（" + std::to_string(piece.deifyLevel) + "）";
  ControlSteps::SetText(equipName.Get(), name);
  if (engine::ui::Text* text = equipName.Get()) text->SetColor(GlobalData::QualityColorOf(piece.quality));
  const int32_t position = row ? row->position : 0;
  ControlSteps::SetText(equipType.Get(), std::string(GlobalData::EquipTypeStr[GlobalData::FixedTableIndex(
                                             position, GlobalData::EquipTypeStr.size(), "EquipTypeStr")]));
  if (engine::ui::Toggle* toggle = strengToggle.Get()) toggle->GetGameObject().SetActive(developType == kStrength);
  const int32_t type = row ? row->equiptype : 0;
  ControlSteps::SetActive(costArea.Get(), developType != kEnchant || type == kMagicType);
  switch (developType) {
    case kRecast:
      return RecastEquip();
    case kStrength:
      return StrengthEquip();
    case kEnchant:
      return EnchantEquip();
    case kRefine:
      return RefineEquip();
    default:
      Debuger::LogWarning("EquipDevelopWindow: no mode " + std::to_string(developType) + "; nothing is drawn");
  }
}

bool EquipDevelopWindow::TakeStored(int32_t id) {
  const auto* stored = DataManager::Get<EquipSvrData>(RecordKey::Int(id));
  if (!stored) {
    Debuger::LogWarning("EquipDevelopWindow: the reply names the piece " + std::to_string(id) +
                        ", which the store does not hold; the shown piece is kept");
    return false;
  }
  equipSvrData = std::make_shared<EquipSvrData>(*stored);
  return true;
}

void EquipDevelopWindow::ResultOf(int32_t id, ResultTexts texts) {
  const bool success = id > 0 && TakeStored(id);
  ShowResult(Localization::GetText(success ? texts.success : texts.failure, ""));
}

bool EquipDevelopWindow::EquipStrength(const std::string& /*code*/, int32_t id) {
  if (GameSettings::Eggshell()) {
    if (id > 0) TakeStored(id);
    if (StrengthRepeats(equipSvrData->strengthLv)) {
      NetAPI::StrengthEquip(equipSvrData->Id, false);
      return false;
    }
    ShowResult(Localization::GetText(id > 0 ? kStrengthTexts.success : kStrengthTexts.failure, ""));
    return false;
  }
  ResultOf(id, kStrengthTexts);
  return false;
}

bool EquipDevelopWindow::EquipRecast(const std::string& /*code*/, int32_t id) {
  ResultOf(id, kRecastTexts);
  return false;
}

bool EquipDevelopWindow::EquipEnchant(const std::string& /*code*/, int32_t id) {
  if (GameSettings::Eggshell() && id > 0 && TakeStored(id)) {
    const EquipSvrData& piece = *equipSvrData;
    const int32_t type = piece.EquipCsv ? piece.EquipCsv->equiptype : 0;
    if (EnchantRepeats(type, piece.enchantId)) {
      NetAPI::EnchantEquip(piece.Id, type, kEnchantByCoin, 0);
      return false;
    }
    ShowResult(Localization::GetText(kEnchantTexts.success, ""));
    return false;
  }
  ResultOf(id, kEnchantTexts);
  return false;
}

bool EquipDevelopWindow::EquipRefine(const std::string& /*code*/, int32_t id) {
  ResultOf(id, kRefineTexts);
  return false;
}

void EquipDevelopWindow::ShowResult(const std::string& text) {
  if (StartRoutine(PlayResult(text)) != 0) return;
  // A window that cannot run the routine still answers the player.
  Windows().ShowTips(text);
  ShowEquipDevelop();
}

engine::Routine EquipDevelopWindow::PlayResult(std::string text) {
  engine::GameObject* icon = BindObject(kIconPath);
  const float seconds = icon ? EquipEffect.Play(icon->GetTransform()) : 0.0f;
  co_await engine::WaitForSeconds(seconds);
  EquipEffect.Hide();
  Windows().ShowTips(text);
  if (developType == kStrength &&
      !DataManager::Get<StrengthenCsvData>(RecordKey::Int(ServerBounds::NextOf(equipSvrData->strengthLv)))) {
    Close();
    co_return;
  }
  ShowEquipDevelop();
}

void EquipDevelopWindow::ShowCost(engine::ui::Image* icon, engine::ui::Text* value, int32_t itemId, int32_t held,
                                  int32_t need, HeldStyle style) {
  ControlSteps::ShowItemIcon(icon, itemId);
  ControlSteps::SetText(value, CostText(held, need, style));
}

int32_t EquipDevelopWindow::Coin() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->coin : 0;
}

int32_t EquipDevelopWindow::Gold() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->gold : 0;
}

void EquipDevelopWindow::MaterialTip(int32_t itemId) {
  const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  Windows().ShowTips(
      TextFormat::FormatArgs(Localization::GetText(kMaterialShortText, ""), item ? item->Name : std::string()));
}
