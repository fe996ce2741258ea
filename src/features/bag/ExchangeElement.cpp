/*
 * Shows one exchange offer as a list cell and handles its button. ShowData stores the offer and
 * draws it; a press then checks that offer against the player's score and pets and leads to a tip,
 * a confirmation or the quantity popup. The request leaves from here only for a confirmed single
 * exchange.
 */
#include "features/bag/ExchangeElement.h"

#include <string>

#include "app/Localization.h"
#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ExchangeCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/ExchangeRules.h"
#include "features/bag/eBagPopup.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {


// A store without a pet list counts as holding no pets.
std::size_t PetsHeld() {
  const auto pets = DataManager::GetList<PetSvrData>();
  return pets ? pets->size() : 0;
}

}  // namespace

void ExchangeElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

// Can be reached from OnCreate or from ShowData, whichever runs first. The flag keeps the controls
// from being bound and the button from being wired a second time; it is set even if a control is
// not found.
void ExchangeElement::FindControls() {
  if (found_) return;
  found_ = true;
  Icon = Bind<PropElement>("offset/IconRoot/c_PropElement");
  Name = Bind<engine::ui::Text>("offset/txt_Name");
  costVal = Bind<engine::ui::Text>("offset/Contribute/txt_Contribute");
  btnExchange = Bind<engine::ui::Button>("offset/btn_Exchange");
  ControlSteps::Wire(btnExchange.Get(), *this, eSEType::ui_Button01, [this] { Exchange(); });
}

void ExchangeElement::ShowData(const ExchangeCsvData& exchangeCsv) {
  FindControls();
  // The row is kept by address and read again at the press, so it must outlive its display in this
  // cell.
  exchangeCsvData = &exchangeCsv;
  if (engine::ui::Text* name = Name.Get()) {
    name->SetText(exchangeCsv.Name);
    name->SetColor(GlobalData::QualityColorOf(exchangeCsv.quality));
  }
  ControlSteps::SetText(costVal.Get(), std::to_string(ExchangeRules::PriceOf(exchangeCsv)));
  PropElement* icon = Icon.Get();
  if (!icon) return;
  const auto& goods = exchangeCsv.goods;
  // A single group with two entries is drawn from them; anything else uses the offer's own icon.
  if (goods.size() == 1 && goods[0].size() >= 2) {
    icon->ShowGetDrop(goods[0][0], goods[0][1], exchangeCsv.quality, {.showinfo = true});
  } else {
    icon->ShowIcon(exchangeCsv.Icon, exchangeCsv.quality, exchangeCsv.Type);
  }
}

// Score and pets are read at the press, not when the cell was drawn, so the check uses current
// values. Without an offer or a player the press does nothing.
void ExchangeElement::Exchange() {
  const ExchangeCsvData* offer = exchangeCsvData;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!offer || !user) return;
  switch (ExchangeRules::CheckOf(*offer, user->score, PetsHeld())) {
    case ExchangeRules::Step::NotEnoughScore:
      Windows().ShowTips(ExchangeRules::kNotEnoughScoreText);
      return;
    case ExchangeRules::Step::PetsFull:
      Windows().ShowTips(kPetsFullText);
      return;
    case ExchangeRules::Step::Confirm:
      // The id is copied into the callback because the cell may show another offer by the time the
      // player confirms.
      Windows().OpenAdventure(offer->Id, kConfirmTitle, [id = offer->Id] { NetAPI::ExchangeItem(id, 1); }, nullptr);
      return;
    case ExchangeRules::Step::ChooseCount:
      Windows().OpenWindow(WindowID::BagPopupWindow, {offer->Id, eBagPopup::Exchange});
      return;
  }
}
