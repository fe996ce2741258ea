/*
 * Fills the top bar's readouts from the current user record. Bind must run first: it collects the
 * controls in parts_ and attaches the buff taps. ShowUserInfo then redraws everything, and the
 * smaller Show methods redraw one part, each fetching the record afresh. Buff icons, dicBuff and
 * activityIcon_ share one index, which lets a tap find the buff behind its icon. The display rules
 * come from TopBarRules, so this code mostly moves their results into controls.
 */
#include "screens/main/TopBarReadouts.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/TopBarRules.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

// Buff window arguments: the bar's own view, then a user buff or the
// activity buff.
constexpr int32_t kBuffFromTopBar = 1;
// This 1 is the second window argument and kBuffFromTopBar is the first, so they may change
// independently.
constexpr int32_t kUserBuffView = 1;
constexpr int32_t kActivityBuffView = 2;

// An empty name means there is no picture to set, and the image keeps its current one.
void SetSprite(engine::ui::Image* image, const std::string& atlas, const std::string& name) {
  if (!image || name.empty()) return;
  // A missing atlas or picture keeps what the template shows.
  if (const engine::Sprite* sprite = ResourceManager::GetSingleton()->GetSprite(atlas, name)) image->SetSprite(sprite);
}

// The icon's number is appended to this, counting from 1: index 0 gives "grid_Buff/I_BuffIcon1".
constexpr const char* kBuffIconPath = "grid_Buff/I_BuffIcon";



}  // namespace

// Looks up the controls by their paths below the bar. RoleDia sits under "Gold" and RoleCoin under
// "Silver", so follow these paths, not the member names, when matching a readout to the layout.
void TopBarReadouts::Bind(PanelBinder bar) {
  parts_.RoleName = bar.Bind<engine::ui::Text>("RoleInfo/txtPlayerName");
  parts_.RoleTitle = bar.Bind<engine::ui::Text>("RoleInfo/txtPlayerTitle/txtValue");
  parts_.RoleLv = bar.Bind<engine::ui::Text>("RoleInfo/imgLevel/txtValue");
  parts_.levelFrame = bar.Bind<engine::ui::Image>("RoleInfo/imgLevel");
  parts_.levelCaption = bar.Bind<engine::ui::Text>("RoleInfo/imgLevel/txtTitle");
  parts_.RoleDia = bar.Bind<engine::ui::Text>("Property/Gold/txt_Val");
  parts_.RoleCoin = bar.Bind<engine::ui::Text>("Property/Silver/txt_Val");
  parts_.RoleExpVal = bar.Bind<engine::ui::Text>("Exp/txt_Exp");
  parts_.RoleExpSd = bar.Bind<engine::ui::Slider>("Exp/Slider_Exp");
  parts_.Unlock = bar.BindObject("Unlock");
  parts_.LvUnlock = bar.Bind<engine::ui::Text>("Unlock/2");
  parts_.dotCharacter = bar.BindObject("MainBtn/grid_Btn/btn_Char/Animator/RedPoint");
  parts_.dotSkill = bar.BindObject("MainBtn/grid_Btn/btn_Skill/Animator/RedPoint");
  parts_.dotPet = bar.BindObject("MainBtn/grid_Btn/btn_Pet/Animator/RedPoint");
  // Emptied first so that binding again does not append a second set and shift the indexes.
  parts_.listBuff.clear();
  parts_.buffPictures.clear();
  for (size_t index = 0; index < TopBarRules::kBuffIcons; ++index) {
    const std::string path = kBuffIconPath + std::to_string(index + 1);
    engine::ui::Button* icon = bar.Bind<engine::ui::Button>(path);
    // Added even when the button was not found, so listBuff and buffPictures stay the same length
    // and position N means the same icon in both.
    parts_.listBuff.emplace_back(icon);
    parts_.buffPictures.emplace_back(bar.Bind<engine::ui::Image>(path + "/Animator/Image"));
    // The index is captured by value, since the loop variable is gone when the tap comes. The raw
    // this means the object must stay at its address while the listener can fire.
    if (icon) icon->OnClick().AddListener([this, index] { TapBuff(index); }, engine::Handle<engine::Object>(owner_));
  }
}

void TopBarReadouts::HideUnlock() {
  ControlSteps::SetActive(parts_.Unlock.Get(), false);
  ControlSteps::SetText(parts_.LvUnlock.Get(), "");
}

// Title and buffs are cleared before the record is fetched, so both outcomes start from the same
// blank state. Without a user the remaining texts are cleared as well.
void TopBarReadouts::ShowUserInfo() {
  ControlSteps::SetText(parts_.RoleTitle.Get(), "");
  HideBuffs();
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) {
    ClearTexts();
    return;
  }
  // The name is escaped because the label reads rich text, and characters typed in a name could
  // otherwise act as markup.
  ControlSteps::SetText(parts_.RoleName.Get(), engine::ui::EscapeRichText(user->Name));
  ShowTitle();
  ShowCurrencies();
  ShowLevel();
  ShowBuffs();
  ShowRedPoints();
}

void TopBarReadouts::ClearTexts() {
  for (const auto* text : {&parts_.RoleName, &parts_.RoleLv, &parts_.RoleTitle, &parts_.RoleCoin, &parts_.RoleDia,
                           &parts_.RoleExpVal}) {
    ControlSteps::SetText(text->Get(), "");
  }
  // Set without notifying, so a redraw is not reported to listeners as a change of the slider.
  if (engine::ui::Slider* slider = parts_.RoleExpSd.Get()) slider->SetValueWithoutNotify(0);
  ControlSteps::SetActive(parts_.dotCharacter.Get(), false);
  ControlSteps::SetActive(parts_.dotSkill.Get(), false);
  ControlSteps::SetActive(parts_.dotPet.Get(), false);
}

void TopBarReadouts::ShowTitle() {
  ControlSteps::SetText(parts_.RoleTitle.Get(), "");
  if (const auto* user = DataManager::Get<UserInfoData>()) {
    ControlSteps::SetText(parts_.RoleTitle.Get(), TopBarRules::WornTitleText(*user));
  }
}

void TopBarReadouts::ShowCurrencies() {
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  ControlSteps::SetText(parts_.RoleCoin.Get(), std::to_string(user->coin));
  ControlSteps::SetText(parts_.RoleDia.Get(), std::to_string(user->gold));
}

// Level works out all the values in one go, so the number, caption, frame and experience bar come
// from the same record.
void TopBarReadouts::ShowLevel() {
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  const TopBarRules::LevelView view = TopBarRules::Level(*user);
  ControlSteps::SetText(parts_.RoleLv.Get(), view.levelText);
  ControlSteps::SetText(parts_.levelCaption.Get(), view.caption);
  SetSprite(parts_.levelFrame.Get(), "main", view.frameSprite);
  ControlSteps::SetText(parts_.RoleExpVal.Get(), view.expText);
  if (engine::ui::Slider* slider = parts_.RoleExpSd.Get()) slider->SetValueWithoutNotify(view.expFraction);
  // Shows the unlock notice with its chapter when the level is gated. It is never hidden here;
  // HideUnlock does that.
  if (view.gated) {
    ControlSteps::SetActive(parts_.Unlock.Get(), true);
    ControlSteps::SetText(parts_.LvUnlock.Get(), view.gateChapter);
  }
}

void TopBarReadouts::HideBuffs() {
  for (const auto& icon : parts_.listBuff) {
    if (engine::ui::Button* button = icon.Get()) button->GetGameObject().SetActive(false);
  }
  dicBuff.clear();
  activityIcon_.fill(false);
}

// Starts from an empty row, so icons beyond the current number of buffs stay hidden and
// untappable.
void TopBarReadouts::ShowBuffs() {
  HideBuffs();
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  const std::vector<TopBarRules::BuffSlot> slots = TopBarRules::BuffSlots(*user);
  for (size_t index = 0; index < slots.size() && index < parts_.listBuff.size(); ++index) {
    engine::ui::Button* icon = parts_.listBuff[index].Get();
    // A missing icon uses up its slot: the buff is not moved to the next icon, because slot and
    // icon must keep the same index.
    if (!icon) continue;
    icon->GetGameObject().SetActive(true);
    SetSprite(parts_.buffPictures[index].Get(), "icon", slots[index].icon);
    dicBuff[static_cast<int32_t>(index)] = *slots[index].buff;
    activityIcon_[index] = slots[index].activity;
  }
}

// Does nothing, not even the tap sound, when the index has no buff recorded.
void TopBarReadouts::TapBuff(size_t index) {
  const auto shown = dicBuff.find(static_cast<int32_t>(index));
  if (shown == dicBuff.end()) return;
  FeatureNav::PlayTap();
  // The kind was noted when the icon was drawn, so the tap opens the view that matches what the
  // player saw.
  const int32_t view = activityIcon_[index] ? kActivityBuffView : kUserBuffView;
  FeatureNav::OpenFeature(WindowID::BuffWindow, {kBuffFromTopBar, view, shown->second});
}

// Recomputes the three dots from off, so none stays lit once the user record is gone.
void TopBarReadouts::ShowRedPoints() {
  ControlSteps::SetActive(parts_.dotCharacter.Get(), false);
  ControlSteps::SetActive(parts_.dotSkill.Get(), false);
  ControlSteps::SetActive(parts_.dotPet.Get(), false);
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  ControlSteps::SetActive(parts_.dotCharacter.Get(), TopBarRules::HasBetterEquip(*user));
  ControlSteps::SetActive(parts_.dotSkill.Get(), TopBarRules::HasNewSkill(*user));
  ControlSteps::SetActive(parts_.dotPet.Get(), TopBarRules::HasPetCatch(*user));
}
