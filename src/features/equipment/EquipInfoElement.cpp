/*
 * Draws one equipment piece into the panel and turns taps on it into equipment actions. A draw
 * first stores a copy of the piece, because the header, the sections and the tap handlers read
 * that copy. Button visibility is decided next, then the sections are filled and return their
 * summed height, and both results size the panel last. Controls are bound once, at creation or at
 * the first draw if that comes earlier. A lock change replaces the stored copy and redraws just
 * the lock images.
 */
#include "features/equipment/EquipInfoElement.h"

#include <string>

#include "app/Debuger.h"
#include "data/DataAPI.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipActions.h"
#include "features/equipment/EquipHeader.h"
#include "features/equipment/SingleDataElement.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

using namespace EquipInfoRules;

namespace {

// The separator sits this far below the decompose row.
constexpr float kLineBelowDecompose = 25;

}  // namespace

// The copy constructor is protected, which rules out std::make_unique here. It copies the Element
// base alone, so a clone starts unbound and without a piece instead of pointing at this panel's
// children.
std::unique_ptr<engine::Component> EquipInfoElement::Clone() const {
  return std::unique_ptr<engine::Component>(new EquipInfoElement(*this));
}

// A draw can reach this through EnsureBound before the regular creation call; the flag then keeps
// the second run from making another icon.
void EquipInfoElement::OnCreate() {
  Element::OnCreate();
  if (bound_) return;
  bound_ = true;
  inEquip = BindObject("inEquip");
  btnLock = Bind<engine::ui::Button>("btnLock");
  imgLockOn = BindObject("btnLock/Animator/img_on");
  imgLockOff = BindObject("btnLock/Animator/img_off");
  equipName = Bind<engine::ui::Text>("equipName");
  equipType = Bind<engine::ui::Text>("equipType");
  scoreRow = BindObject("score");
  Score = Bind<engine::ui::Text>("score/Score");
  MakeIcon();

  attributeLayout = Bind<engine::ui::VerticalLayoutGroup>("Attribute");
  // Children are numbered from 1 while the vector counts from 0, so gem hole 0 lands on "single1".
  const auto section = [this](const std::string& name, std::size_t lines) {
    EquipInfoSections::Section bound;
    bound.view = Bind<engine::RectTransform>("Attribute/" + name);
    for (std::size_t n = 1; n <= lines; ++n) {
      bound.lines.emplace_back(Bind<SingleDataElement>("Attribute/" + name + "/single" + std::to_string(n)));
    }
    return bound;
  };
  sections.Main = section("Main", 0);
  sections.Quality = section("Quality", EquipInfoSections::kQualityLines);
  sections.Artifact = section("Artifact", EquipInfoSections::kArtifactLines);
  sections.Gem = section("Gem", EquipInfoSections::kHoleLines);
  sections.Enchant = section("Enchant", EquipInfoSections::kEnchantLines);
  sections.Suit = section("Suit", EquipInfoSections::kSuitLines);
  for (int n = 1; n <= 2; ++n) {
    const std::string prefix = "Attribute/Main/main";
    (n == 1 ? sections.mainTitle1 : sections.mainTitle2) = Bind<engine::ui::Text>(prefix + "Title" + std::to_string(n));
    (n == 1 ? sections.mainVal1 : sections.mainVal2) = Bind<engine::ui::Text>(prefix + "Val" + std::to_string(n));
    (n == 1 ? sections.mainGap1 : sections.mainGap2) = Bind<engine::ui::Text>(prefix + "Gap" + std::to_string(n));
  }
  sections.recastRow = BindObject("Attribute/Main/Recast");
  sections.mainLv = Bind<engine::ui::Text>("Attribute/Main/Recast/mainLv");

  sections.Decompose = Bind<engine::RectTransform>("Decompose");
  sections.deomposeIcon1 = Bind<engine::ui::Image>("Decompose/item1/deomposeIcon1");
  sections.decomposeVal1 = Bind<engine::ui::Text>("Decompose/item1/decomposeVal1");
  sections.item2 = BindObject("Decompose/item2");
  sections.deomposeIcon2 = Bind<engine::ui::Image>("Decompose/item2/deomposeIcon2");
  sections.decomposeVal2 = Bind<engine::ui::Text>("Decompose/item2/decomposeVal2");
  // Read from the template before a draw moves the row; Layout reuses the x and computes the y
  // afresh.
  if (engine::RectTransform* row = sections.Decompose.Get()) decomposePos = row->AnchoredPosition();
  img_Line = BindObject("img_Line");
  btnBlock = Bind<engine::RectTransform>("Btns");
  // Index i must match the EquipButton order: EquipIn is 6 and so binds "btnType7". Reordering the
  // enum or the template alone would attach actions to the wrong buttons.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i] = Bind<engine::ui::Button>("Btns/btnType" + std::to_string(i + 1));
  }
}

void EquipInfoElement::EnsureBound() {
  if (!bound_) OnCreate();
}

void EquipInfoElement::MakeIcon() {
  engine::GameObject* holder = BindObject("equipIcon");
  if (!holder) return;
  equipIcon = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, holder->GetTransform(), "EquipInfoElement");
}

// The order matters: ShowHeader and ShowButtons read equipSvrData, and Layout needs the shown_ set
// left by ShowButtons as well as the sections' height. A piece without its table row is logged and
// still drawn, with equipment type 0.
void EquipInfoElement::ShowEquipInfo(const EquipSvrData& equipSvr, int32_t winType) {
  EnsureBound();
  equipSvrData = std::make_shared<EquipSvrData>(equipSvr);
  if (!equipSvr.EquipCsv) Debuger::LogWarning("EquipInfoElement: piece " + std::to_string(equipSvr.Id) + " has no row");
  const bool worn = DataAPI::IsEquipInTeam(equipSvr.Id);
  // The layout group stays off while the sections are resized and toggled one by one, and is
  // switched on again once the sizes are final.
  if (auto* layout = attributeLayout.Get()) layout->SetEnabled(false);
  ShowHeader(winType, worn);
  ShowButtons(winType, worn);
  const float sectionHeights = sections.Show({*equipSvrData, equipSvr.EquipCsv, winType, worn});
  Layout(sectionHeights);
  if (auto* layout = attributeLayout.Get()) layout->SetEnabled(true);
}

void EquipInfoElement::ShowHeader(int32_t winType, bool worn) {
  const EquipSvrData& piece = *equipSvrData;
  const EquipCsvData* row = piece.EquipCsv;
  ControlSteps::SetText(Score.Get(), std::to_string(piece.Score));
  ControlSteps::SetActive(scoreRow.Get(), winType != kModeTemplate);
  ControlSteps::SetActive(inEquip.Get(), worn && IsOwnedMode(winType));
  EquipHeader::Show(piece, equipIcon.Get(), equipName.Get(), equipType.Get());
  sections.HideQualityLines();
  ControlSteps::SetActive(btnLock.Get() ? &btnLock.Get()->GetGameObject() : nullptr,
                          ShowsLock(winType, row ? row->equiptype : 0));
  const bool owned = IsOwnedMode(winType);
  // In the preview and view-only modes both images go off; in an owned mode exactly one of them is
  // on.
  ControlSteps::SetActive(imgLockOn.Get(), owned && piece.isLock);
  ControlSteps::SetActive(imgLockOff.Get(), owned && !piece.isLock);
  WireLock();
}

// Takes no mode, so the lock button's own visibility stays as the last full draw left it. The
// action handlers look up equipSvrData through the panel, so swapping the copy is enough for them
// to see the new lock state.
void EquipInfoElement::ShowLock(const EquipSvrData& svrData) {
  EnsureBound();
  equipSvrData = std::make_shared<EquipSvrData>(svrData);
  ControlSteps::SetActive(imgLockOn.Get(), svrData.isLock);
  ControlSteps::SetActive(imgLockOff.Get(), !svrData.isLock);
  WireLock();
}

// The lambda holds the panel and not the piece: equipSvrData is dereferenced at the tap, so it
// must be set before the button is wired.
void EquipInfoElement::WireLock() {
  ControlSteps::Wire(btnLock.Get(), *this, eSEType::ui_Button01, [this] { EquipActions::ToggleLock(*equipSvrData); });
}

void EquipInfoElement::ShowButtons(int32_t winType, bool worn) {
  const EquipSvrData& piece = *equipSvrData;
  const int32_t type = piece.EquipCsv ? piece.EquipCsv->equiptype : 0;
  ButtonFacts facts;
  facts.mode = winType;
  facts.equiptype = type;
  facts.quality = piece.quality;
  facts.worn = worn;
  facts.isGet = piece.isGet;
  const int32_t nextLevel = ServerBounds::NextOf(piece.strengthLv);
  // The type test comes first, so the level tables are searched just for medals and wings. When no
  // row exists for the next level, the level-up button stays hidden.
  facts.hasNextMedalLevel = type == kTypeMedal && DataAPI::GetMedalAttribute(piece.CsvId, nextLevel);
  facts.hasNextWingLevel = type == kTypeWing && DataAPI::GetWingAttribute(piece.CsvId, nextLevel);
  shown_ = VisibleButtons(facts);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::ui::Button* button = buttons[i].Get();
    ControlSteps::SetActive(button ? &button->GetGameObject() : nullptr, shown_[i]);
  }
  // The taps read the shown piece when they come: a lock reply in between
  // replaces it (ShowLock), and the decompose check must see the new lock.
  WireButton(EquipButton::Artifact, [this] { EquipActions::OpenArtifact(equipSvrData); });
  WireButton(EquipButton::LevelUp, [this] { EquipActions::OpenUpgrade(equipSvrData); });
  WireButton(EquipButton::Strength, [this] { EquipActions::Strengthen(equipSvrData); });
  WireButton(EquipButton::Recast, [this] { EquipActions::OpenDevelop(equipSvrData, EquipActions::kDevelopRecast); });
  WireButton(EquipButton::Enchant, [this] { EquipActions::OpenDevelop(equipSvrData, EquipActions::kDevelopEnchant); });
  WireButton(EquipButton::Change, [this] { EquipActions::OpenChange(equipSvrData); });
  WireButton(EquipButton::EquipIn, [this] { EquipActions::Wear(*equipSvrData); });
  WireButton(EquipButton::EquipOut, [this] { EquipActions::TakeOff(*equipSvrData); });
  WireButton(EquipButton::Decompose, [this] { EquipActions::Decompose(*equipSvrData); });
  WireButton(EquipButton::Refine, [this] { EquipActions::OpenDevelop(equipSvrData, EquipActions::kDevelopRefine); });
  // Gets an empty action, as VisibleButtons never shows this button.
  WireButton(EquipButton::Unlock, {});
}

void EquipInfoElement::WireButton(EquipButton button, std::function<void()> action) {
  ControlSteps::Wire(buttons[static_cast<std::size_t>(button)].Get(), *this, eSEType::ui_Button01, std::move(action));
}

// With five buttons and sections 300 high there are two rows: the block becomes 110 high, the
// panel 110 + 300 + 260 = 670, and the decompose row sits 150 above the block's y.
void EquipInfoElement::Layout(float sectionHeights) {
  layout_ = EquipInfoRules::Layout(CountShown(shown_), sectionHeights);
  float blockY = 0;
  if (engine::RectTransform* block = btnBlock.Get()) {
    // Without buttons the computed height is -10, so the control is held at 0; panelHeight keeps
    // the unclamped figure.
    block->SetSizeDelta({block->SizeDelta().x, std::max(layout_.buttonBlockHeight, 0.0f)});
    blockY = block->AnchoredPosition().y;
  }
  const engine::Vector2 size{sizex2, layout_.panelHeight};
  if (engine::RectTransform* self = GetRectTransform()) self->SetSizeDelta(size);
  if (auto* parent = dynamic_cast<engine::RectTransform*>(GetTransform().Parent())) parent->SetSizeDelta(size);
  const float decomposeY = blockY + layout_.decomposeOffset;
  if (engine::RectTransform* row = sections.Decompose.Get()) row->SetAnchoredPosition({decomposePos.x, decomposeY});
  engine::GameObject* line = img_Line.Get();
  ControlSteps::SetActive(line, CountShown(shown_) > 0);
  if (engine::RectTransform* rect = line ? line->GetRectTransform() : nullptr) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, decomposeY - kLineBelowDecompose});
  }
}
