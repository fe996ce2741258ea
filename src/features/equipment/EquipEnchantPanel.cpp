/*
 * Draws the enchantment of the shown piece and sends the enchant requests. Bind looks up the
 * controls and wires the three buttons; Show then clears old marks and branches on the piece's
 * equiptype to ShowNormal, ShowMagic or neither. The press handlers work out the price and read
 * the player's coin, gold and stones anew at the tap, and hide the pressed button before sending;
 * the next draw of that view shows it again. The window replaces the piece in state_ after a
 * reply, so a reference to it must not be kept beyond one call.
 */
#include "features/equipment/EquipEnchantPanel.h"

#include <string>
#include <utility>

#include "app/Localization.h"
#include "app/StringUtil.h"
#include "assets/ResourceManager.h"
#include "assets/SoundTypes.h"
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
#include "features/equipment/EquipDevelopFrame.h"
#include "features/equipment/EquipDevelopState.h"
#include "features/equipment/EquipDevelopSteps.h"
#include "features/equipment/SingleDataElement.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

using namespace EquipDevelopRules;
using EquipDevelopSteps::Coin;
using EquipDevelopSteps::Gold;

namespace {

// Quality numbers borrowed for their colours: 6 marks a price the player cannot pay, 1 a price
// they can.
constexpr int32_t kRedQuality = 6;
constexpr int32_t kWhiteQuality = 1;

const BuffCsvData* Buff(int32_t id) { return DataManager::Get<BuffCsvData>(RecordKey::Int(id)); }

// A piece without a table row counts as type 0, so the callers need not test EquipCsv.
int32_t TypeOf(const EquipSvrData& piece) { return piece.EquipCsv ? piece.EquipCsv->equiptype : 0; }

void PriceText(engine::ui::Text* text, std::string value, bool shortOf) {
  ControlSteps::SetText(text, std::move(value));
  if (text) text->SetColor(GlobalData::QualityColorOf(shortOf ? kRedQuality : kWhiteQuality));
}

}  // namespace

void EquipEnchantPanel::Bind(PanelBinder panel) {
  parts_.Enchant = panel.BindObject("");
  parts_.Normal = panel.BindObject("Normal");
  parts_.Magic = panel.BindObject("Magic");
  parts_.normalEnchantTitle = panel.Bind<engine::ui::Text>("Normal/normalEnchantTitle");
  parts_.normalEnchantVal = panel.Bind<engine::ui::Text>("Normal/normalEnchantVal");
  parts_.btnCoin = panel.Bind<engine::ui::Button>("Normal/btnCoin");
  parts_.coinPrice = panel.Bind<engine::ui::Text>("Normal/btnCoin/Text");
  parts_.btnGold = panel.Bind<engine::ui::Button>("Normal/btnGold");
  parts_.goldPrice = panel.Bind<engine::ui::Text>("Normal/btnGold/Text");
  parts_.btnEnchant = panel.Bind<engine::ui::Button>("Magic/btnEnchant");
  // Emptied first, so that binding again rebuilds the lists instead of doubling them.
  parts_.listSSS.clear();
  parts_.listEnchants.clear();
  for (std::size_t n = 1; n <= kGradeImages; ++n) {
    parts_.listSSS.emplace_back(panel.Bind<engine::ui::Image>("Normal/SSS/sss" + std::to_string(n)));
  }
  // Object names count from 1 and list positions from 0: "single1" lands at index 0, and 0 is what
  // PressMagic sends when it is chosen.
  for (std::size_t n = 1; n <= kEnchantLines; ++n) {
    parts_.listEnchants.emplace_back(panel.Bind<SingleDataElement>("Magic/single" + std::to_string(n)));
  }
  // The buttons' taps use what the view captured when it was drawn.
  ControlSteps::Wire(parts_.btnCoin.Get(), owner_, eSEType::ui_Button01, [this] { PressBy(kEnchantByCoin); });
  ControlSteps::Wire(parts_.btnGold.Get(), owner_, eSEType::ui_Button01, [this] { PressBy(kEnchantByGold); });
  ControlSteps::Wire(parts_.btnEnchant.Get(), owner_, eSEType::ui_Button01, [this] { PressMagic(); });
}

void EquipEnchantPanel::SetShown(bool shown) { ControlSteps::SetActive(parts_.Enchant.Get(), shown); }

void EquipEnchantPanel::ChooseOnly(const SingleDataElement* line) {
  EquipDevelopSteps::ChooseOnly(parts_.listEnchants, line);
}

void EquipEnchantPanel::Show() {
  // A choice does not carry over to the next draw; the player has to mark a line again before
  // PressMagic will send.
  for (const auto& line : parts_.listEnchants) {
    if (SingleDataElement* shown = line.Get()) shown->Choose(false);
  }
  // All grade marks go dark first, because ShowNormal only switches on the ones it needs. Going
  // from three marks to one would otherwise leave two lit.
  for (const auto& image : parts_.listSSS) EquipDevelopSteps::SetShown(image.Get(), false);
  frame_.SetTitle("装备附魔");
  const int32_t type = TypeOf(*state_.equipSvrData);
  const bool normal = type == kCommonType || type == kDeifyType;
  const bool magic = type == kMagicType;
  ControlSteps::SetActive(parts_.Normal.Get(), normal);
  ControlSteps::SetActive(parts_.Magic.Get(), magic);
  if (normal) return ShowNormal();
  if (magic) return ShowMagic();
  // Medals and wings take no enchantment: nothing to press.
  frame_.SetCostsShown(false, false);
  EquipDevelopSteps::SetShown(parts_.btnEnchant.Get(), false);
}

// Follows enchantVal to a buff row and the buff's Type to an attribute row, for the name and the
// value's format. If either row is missing, the title reads "无" and the value is empty.
void EquipEnchantPanel::ShowNormal() {
  const EquipSvrData& piece = *state_.equipSvrData;
  const BuffCsvData* buff = Buff(piece.enchantVal);
  if (!buff) {
    ControlSteps::SetText(parts_.normalEnchantTitle.Get(), "无");
    ControlSteps::SetText(parts_.normalEnchantVal.Get(), "");
  } else {
    const auto* attribute = DataManager::Get<AttributeCsvData>(RecordKey::Int(buff->Type));
    ControlSteps::SetText(parts_.normalEnchantTitle.Get(), attribute ? attribute->Name + "：" : "无");
    ControlSteps::SetText(parts_.normalEnchantVal.Get(),
                          attribute ? EnchantValueText(buff->Type, buff->lowerlimit) : "");
  }
  const GradeImages images = EnchantGradeImages(piece.enchantId);
  // Every lit mark gets the same sprite; the grade shows in which sprite it is and in how many are
  // lit. The second bound keeps the count inside the bound images.
  for (std::size_t i = 0; i < images.count && i < parts_.listSSS.size(); ++i) {
    engine::ui::Image* image = parts_.listSSS[i].Get();
    if (!image) continue;
    image->SetSprite(ResourceManager::Instance()->GetSprite("main", images.sprite));
    EquipDevelopSteps::SetShown(image, true);
  }
  // The same price functions PressBy calls, so the red colour and the refusal follow the same
  // rule: a price equal to what is held is affordable.
  const int32_t coinPriceValue = EnchantCoinPrice(piece.quality, piece.Level);
  const int32_t goldPriceValue = EnchantGoldPrice(piece.quality, piece.Level);
  PriceText(parts_.coinPrice.Get(), StringUtil::ChangeNumAllStyle(coinPriceValue), Coin() < coinPriceValue);
  PriceText(parts_.goldPrice.Get(), std::to_string(goldPriceValue), Gold() < goldPriceValue);
  // PressBy hides the button it sends from, so each draw has to bring both back.
  EquipDevelopSteps::SetShown(parts_.btnCoin.Get(), true);
  EquipDevelopSteps::SetShown(parts_.btnGold.Get(), true);
}

void EquipEnchantPanel::ShowMagic() {
  const EquipSvrData& piece = *state_.equipSvrData;
  const std::vector<int32_t> buffs = piece.enchantBuffId();
  const std::size_t shown = LinesShown(buffs.size(), kEnchantLines, "enchantBuffId");
  for (std::size_t j = 0; j < parts_.listEnchants.size(); ++j) {
    SingleDataElement* line = parts_.listEnchants[j].Get();
    if (!line) continue;
    // Lines without a buff stay active too, since ChosenLine skips inactive ones and an empty line
    // must remain open to choice.
    line->GetGameObject().SetActive(true);
    const BuffCsvData* buff = j < shown ? Buff(buffs[j]) : nullptr;
    line->ShowMagicRefine(buff ? buff->Type : 0, buff ? buff->lowerlimit : 0);
  }
  const int32_t coinNeed = MagicEnchantCoinPrice(piece.quality, piece.Level);
  frame_.SetCostsShown(true, true);
  frame_.ShowCost(1, kCoinItem, Coin(), coinNeed);
  // One stone per request, the same 1 that PressMagic checks for.
  frame_.ShowCost(2, kEnchantStone, DataAPI::GetCsvItemCount(kEnchantStone), 1, HeldStyle::Plain);
  EquipDevelopSteps::SetShown(parts_.btnEnchant.Get(), true);
}

void EquipEnchantPanel::PressBy(int32_t enchantType) {
  const EquipSvrData& piece = *state_.equipSvrData;
  const bool byCoin = enchantType == kEnchantByCoin;
  const int32_t price =
      byCoin ? EnchantCoinPrice(piece.quality, piece.Level) : EnchantGoldPrice(piece.quality, piece.Level);
  // Only a lower balance is refused: with a price of 500, 500 passes and 499 gets the tip for the
  // currency chosen.
  if ((byCoin ? Coin() : Gold()) < price) return owner_.Windows().ShowTips(byCoin ? kCoinShortText : kGoldShortText);
  // Captures no reference to piece, because the popup may run this after the window has put
  // another record into state_. The id and the type are read from state_ when it runs.
  const auto send = [this, enchantType, byCoin] {
    EquipDevelopSteps::SetShown(byCoin ? parts_.btnCoin.Get() : parts_.btnGold.Get(), false);
    NetAPI::EnchantEquip(state_.equipSvrData->Id, TypeOf(*state_.equipSvrData), enchantType, 0);
  };
  // EnchantAsksFirst judges by the present enchantId; when it says no, the request goes out at
  // once, otherwise only on the popup's confirmation.
  if (!EnchantAsksFirst(piece.enchantId)) return send();
  owner_.Windows().OpenTwoBtnPopup(Localization::GetText(kEnchantConfirmText, ""), send);
}

void EquipEnchantPanel::PressMagic() {
  const EquipSvrData& piece = *state_.equipSvrData;
  // Read first but judged last: a player who is short of coin or stones hears of that before being
  // told to choose a line.
  const int32_t chosen = EquipDevelopSteps::ChosenLine(parts_.listEnchants, kEnchantLines);
  if (Coin() < MagicEnchantCoinPrice(piece.quality, piece.Level)) return owner_.Windows().ShowTips(kCoinShortText);
  if (DataAPI::GetCsvItemCount(kEnchantStone) < 1) {
    return EquipDevelopSteps::MaterialTip(owner_.Windows(), kEnchantStone);
  }
  // ChosenLine gives -1 when no line is marked; 0 is a valid choice, the first line.
  if (chosen < 0) return owner_.Windows().ShowTips(kNoEnchantLineText);
  EquipDevelopSteps::SetShown(parts_.btnEnchant.Get(), false);
  NetAPI::EnchantEquip(piece.Id, kMagicType, kEnchantByCoin, chosen);
}
