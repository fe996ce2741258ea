// The enchant and refine views of the equipment development window and the
// choice of one of their lines.
#include "app/Localization.h"
#include "app/StringUtil.h"
#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

using namespace EquipDevelopRules;

namespace {

constexpr int32_t kRedQuality = 6;
constexpr int32_t kWhiteQuality = 1;

const BuffCsvData* Buff(int32_t id) { return DataManager::Get<BuffCsvData>(RecordKey::Int(id)); }

// A piece without a table row gets type 0, which equals none of the enchantable types, so
// EnchantEquip leaves it with nothing to press.
int32_t TypeOf(const EquipSvrData& piece) { return piece.EquipCsv ? piece.EquipCsv->equiptype : 0; }

void SetShown(engine::Component* control, bool shown) {
  if (control) control->GetGameObject().SetActive(shown);
}

// The colour is set on each call, white included, so a price that was red turns white again once
// the player can pay.
void PriceText(engine::ui::Text* text, std::string value, bool shortOf) {
  ControlSteps::SetText(text, std::move(value));
  if (text) text->SetColor(GlobalData::QualityColorOf(shortOf ? kRedQuality : kWhiteQuality));
}

// The index of the first chosen line, -1 when none is.
int32_t ChosenLine(const std::vector<engine::Handle<SingleDataElement>>& lines, std::size_t count) {
  // count keeps the search within the lines that stand for data. PressRefine passes the size of
  // refineBuffs_, so the index found is also valid in that list.
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
    const SingleDataElement* line = lines[i].Get();
    // A hidden line never counts as chosen, even if its mark is still set.
    if (line && line->GetGameObject().ActiveSelf() && line->Choose()) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

// Draws the enchant view afresh from the piece's type. Old choices and grade images are cleared
// first, because ShowNormalEnchant only turns on the images it needs and would otherwise leave
// those of a better grade standing. Common and deify pieces then take the two-price view, magic
// ones the line view.
void EquipDevelopWindow::EnchantEquip() {
  for (const auto& line : listEnchants) {
    if (SingleDataElement* shown = line.Get()) shown->Choose(false);
  }
  for (const auto& image : listSSS) SetShown(image.Get(), false);
  ControlSteps::SetText(title.Get(), "装备附魔");
  const int32_t type = TypeOf(*equipSvrData);
  const bool normal = type == kCommonType || type == kDeifyType;
  const bool magic = type == kMagicType;
  ControlSteps::SetActive(Normal.Get(), normal);
  ControlSteps::SetActive(Magic.Get(), magic);
  if (normal) return ShowNormalEnchant();
  if (magic) return ShowMagicEnchant();
  // Medals and wings take no enchantment: nothing to press.
  ControlSteps::SetActive(cost1.Get(), false);
  ControlSteps::SetActive(cost2.Get(), false);
  SetShown(btnEnchant.Get(), false);
}

void EquipDevelopWindow::ShowNormalEnchant() {
  const EquipSvrData& piece = *equipSvrData;
  // The piece carries two separate values: enchantVal names the buff whose attribute is written
  // out, enchantId is the grade that picks the images and decides whether PressEnchantBy asks
  // first.
  const BuffCsvData* buff = Buff(piece.enchantVal);
  if (!buff) {
    ControlSteps::SetText(normalEnchantTitle.Get(), "无");
    ControlSteps::SetText(normalEnchantVal.Get(), "");
  } else {
    const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff->Type));
    ControlSteps::SetText(normalEnchantTitle.Get(), attribute ? attribute->Name + "：" : "无");
    ControlSteps::SetText(normalEnchantVal.Get(), attribute ? EnchantValueText(buff->Type, buff->lowerlimit) : "");
  }
  const GradeImages images = EnchantGradeImages(piece.enchantId);
  for (std::size_t i = 0; i < images.count && i < listSSS.size(); ++i) {
    engine::ui::Image* image = listSSS[i].Get();
    if (!image) continue;
    image->SetSprite(ResourceManager::Instance()->GetSprite("main", images.sprite));
    SetShown(image, true);
  }
  const int32_t coinPriceValue = EnchantCoinPrice(piece.quality, piece.Level);
  const int32_t goldPriceValue = EnchantGoldPrice(piece.quality, piece.Level);
  // Only a smaller balance counts as short, so holding exactly the price stays white, in line with
  // the check in PressEnchantBy.
  PriceText(coinPrice.Get(), StringUtil::ChangeNumAllStyle(coinPriceValue), Coin() < coinPriceValue);
  PriceText(goldPrice.Get(), std::to_string(goldPriceValue), Gold() < goldPriceValue);
  // PressEnchantBy hides the button it used, so drawing the view again is what makes both
  // pressable.
  SetShown(btnCoin.Get(), true);
  SetShown(btnGold.Get(), true);
}

void EquipDevelopWindow::ShowMagicEnchant() {
  const EquipSvrData& piece = *equipSvrData;
  const std::vector<int32_t> buffs = piece.enchantBuffId();
  const std::size_t shown = LinesShown(buffs.size(), kEnchantLines, "enchantBuffId");
  for (std::size_t j = 0; j < listEnchants.size(); ++j) {
    SingleDataElement* line = listEnchants[j].Get();
    if (!line) continue;
    line->GetGameObject().SetActive(true);
    // Lines past the listed buffs, or whose buff has no row, are drawn with type 0 and value 0.
    // They stay active, which ChosenLine requires, so a piece with one buff still shows all its
    // lines.
    const BuffCsvData* buff = j < shown ? Buff(buffs[j]) : nullptr;
    line->ShowMagicRefine(buff ? buff->Type : 0, buff ? buff->lowerlimit : 0);
  }
  const int32_t coinNeed = MagicEnchantCoinPrice(piece.quality, piece.Level);
  ControlSteps::SetActive(cost1.Get(), true);
  ControlSteps::SetActive(cost2.Get(), true);
  ShowCost(costIcon1.Get(), costVal1.Get(), kCoinItem, Coin(), coinNeed);
  ShowCost(costIcon2.Get(), costVal2.Get(), kEnchantStone, DataAPI::GetCsvItemCount(kEnchantStone), 1,
           HeldStyle::Plain);
  SetShown(btnEnchant.Get(), true);
}

// Checks the balance, then sends at once or after a confirmation. The price comes from the same
// functions as the one on the button, so the two agree.
void EquipDevelopWindow::PressEnchantBy(int32_t enchantType) {
  const EquipSvrData& piece = *equipSvrData;
  const bool byCoin = enchantType == kEnchantByCoin;
  const int32_t price = byCoin ? EnchantCoinPrice(piece.quality, piece.Level) : EnchantGoldPrice(piece.quality, piece.Level);
  if ((byCoin ? Coin() : Gold()) < price) return Windows().ShowTips(byCoin ? kCoinShortText : kGoldShortText);
  // Shared by the direct and the confirmed path. The button is hidden only when the request really
  // goes out, so declining the question leaves it pressable, while a second press cannot follow a
  // sent request before the view is drawn again.
  const auto send = [this, enchantType, byCoin] {
    SetShown(byCoin ? btnCoin.Get() : btnGold.Get(), false);
    NetAPI::EnchantEquip(equipSvrData->Id, TypeOf(*equipSvrData), enchantType, 0);
  };
  if (!EnchantAsksFirst(piece.enchantId)) return send();
  Windows().OpenTwoBtnPopup(Localization::GetText(kEnchantConfirmText, ""), send);
}

// Refusals come in a fixed order: coin, stone, then the missing choice. A player short of coin
// hears of that first, even with no line chosen.
void EquipDevelopWindow::PressMagicEnchant() {
  const EquipSvrData& piece = *equipSvrData;
  const int32_t chosen = ChosenLine(listEnchants, kEnchantLines);
  if (Coin() < MagicEnchantCoinPrice(piece.quality, piece.Level)) return Windows().ShowTips(kCoinShortText);
  if (DataAPI::GetCsvItemCount(kEnchantStone) < 1) return MaterialTip(kEnchantStone);
  if (chosen < 0) return Windows().ShowTips(kNoEnchantLineText);
  SetShown(btnEnchant.Get(), false);
  // The server is sent the line's 0-based index here, so the second line goes out as 1;
  // PressRefine sends a buff id instead.
  NetAPI::EnchantEquip(piece.Id, kMagicType, kEnchantByCoin, chosen);
}

// Rebuilds the refine page and refineBuffs_, the list that ties each shown line to its buff.
// PressRefine reads that list, so it relies on this method having run for the current piece.
void EquipDevelopWindow::RefineEquip() {
  const EquipSvrData& piece = *equipSvrData;
  ControlSteps::SetText(title.Get(), "装备洗炼");
  for (const auto& line : listRefine) {
    SingleDataElement* shown = line.Get();
    if (!shown) continue;
    shown->GetGameObject().SetActive(false);
    shown->Choose(false);
  }
  refineBuffs_.clear();
  for (const int32_t buffId : piece.qualityBuffId()) {
    // Buffs without a table row are dropped before lines are given out, so the lines have no gaps.
    // With ids 501, 502 and 503 and no row for 502, the list is 501, 503 and line index 1 means
    // 503.
    if (Buff(buffId)) refineBuffs_.push_back(buffId);
  }
  // The cut uses the smaller of the page's limit and the lines really bound, which keeps the index
  // into listRefine below in range.
  refineBuffs_.resize(LinesShown(refineBuffs_.size(), std::min(kRefineLines, listRefine.size()), "qualityBuffId"));
  for (std::size_t i = 0; i < refineBuffs_.size(); ++i) {
    SingleDataElement* line = listRefine[i].Get();
    if (!line) continue;
    // No null check is needed: the loop above kept only ids that have a row.
    const BuffCsvData* buff = Buff(refineBuffs_[i]);
    line->GetGameObject().SetActive(true);
    line->ShowMagicRefine(buff->Type, buff->lowerlimit);
    // An id of 0 or less means nothing was refined yet, so no line starts out chosen.
    line->Choose(piece.refineBuffId > 0 && piece.refineBuffId == refineBuffs_[i]);
  }
  // Once refined, the refined buff is the one refined again.
  if (piece.refineBuffId > 0) {
    for (const auto& line : listRefine) {
      if (SingleDataElement* shown = line.Get()) {
        // Without click listeners on the buttons, a click on another line no longer moves the
        // choice away from the refined buff marked above.
        if (auto* button = shown->GetGameObject().GetComponent<engine::ui::Button>()) button->OnClick().RemoveAllListeners();
      }
    }
  }
  // Sized by the lines left after filtering and cutting, not by the length of the piece's own
  // list.
  const RefineSize size = RefineLayout(refineBuffs_.size());
  if (engine::RectTransform* panel = developPanel.Get()) panel->SetSizeDelta({size.panelWidth, size.panelHeight});
  if (engine::RectTransform* grid = refineGrid.Get()) grid->SetSizeDelta({size.gridWidth, size.gridHeight});
  ControlSteps::SetActive(cost1.Get(), true);
  ControlSteps::SetActive(cost2.Get(), true);
  ShowCost(costIcon1.Get(), costVal1.Get(), kCoinItem, Coin(), RefineCoinPrice(piece.quality, piece.Level));
  ShowCost(costIcon2.Get(), costVal2.Get(), kRefineStone, DataAPI::GetCsvItemCount(kRefineStone), 1);
  SetShown(btnRefine.Get(), true);
}

void EquipDevelopWindow::PressRefine() {
  const EquipSvrData& piece = *equipSvrData;
  const int32_t line = ChosenLine(listRefine, refineBuffs_.size());
  // Turns the line's index back into the buff id that the request takes; -1 stands for no choice
  // and is refused below, after coin and stone.
  const int32_t chosen = line < 0 ? -1 : refineBuffs_[static_cast<std::size_t>(line)];
  if (Coin() < RefineCoinPrice(piece.quality, piece.Level)) return Windows().ShowTips(kCoinShortText);
  if (DataAPI::GetCsvItemCount(kRefineStone) < 1) return MaterialTip(kRefineStone);
  if (chosen < 0) return Windows().ShowTips(kNoRefineLineText);
  SetShown(btnRefine.Get(), false);
  NetAPI::RefineEquip(piece.Id, chosen);
}

// Makes the lines behave as a single choice by clearing the others in both lists. The given line's
// own mark is left as it is, and a null line clears them all.
void EquipDevelopWindow::ChooseOneData(SingleDataElement* line) {
  for (const auto* lines : {&listRefine, &listEnchants}) {
    for (const auto& other : *lines) {
      SingleDataElement* shown = other.Get();
      if (shown && shown != line) shown->Choose(false);
    }
  }
}
