// The top bar's readouts: name, title, currencies, level and experience,
// buffs and the red dots of the main buttons.

#include <any>

#include "assets/ResourceManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/MainTitleWindow.h"
#include "screens/main/TopBarRules.h"

namespace {

// Buff window arguments: the bar's own view, then a user buff or the
// activity buff.
constexpr int32_t kBuffFromTopBar = 1;
// Equal in value to kBuffFromTopBar but sent as the second argument, where it chooses between the
// two buff views, so the constants are not interchangeable.
constexpr int32_t kUserBuffView = 1;
constexpr int32_t kActivityBuffView = 2;

void SetSprite(engine::ui::Image* image, const std::string& atlas, const std::string& name) {
  if (!image || name.empty()) return;
  // A missing atlas or picture keeps what the template shows.
  if (const engine::Sprite* sprite = ResourceManager::GetSingleton()->GetSprite(atlas, name)) image->SetSprite(sprite);
}

}  // namespace

void MainTitleWindow::SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* target = text.Get()) target->SetText(value);
}

void MainTitleWindow::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void MainTitleWindow::HideUnlock() {
  SetShown(Unlock, false);
  SetText(LvUnlock, "");
}

// Blanks the offline button, title and buffs before looking for the user record, so a missing
// record cannot leave an earlier player's values on the bar. With a record, each readout is then
// filled by its own method, which can also be called alone.
void MainTitleWindow::ShowUserInfo() {
  if (engine::ui::Button* offline = btnOffline.Get()) offline->GetGameObject().SetActive(false);
  SetText(RoleTitle, "");
  HideBuffs();
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) {
    ClearTexts();
    return;
  }
  SetText(RoleName, engine::ui::EscapeRichText(user->Name));
  if (engine::ui::Button* offline = btnOffline.Get()) {
    // Either kind of offline gain is enough: CoinOffline 0 with ExpOffline 5 shows the button,
    // while 0 and 0 keeps it hidden.
    offline->GetGameObject().SetActive(user->CoinOffline >= 1 || user->ExpOffline > 0);
  }
  ShowTitle();
  ShowCurrencies();
  ShowLevel();
  ShowBuffs();
  ShowRedPoints();
}

// The no-user state: texts are emptied, the experience bar goes to zero and the three red dots go
// off. The buffs are not touched here because ShowUserInfo has hidden them already.
void MainTitleWindow::ClearTexts() {
  for (const auto* text : {&RoleName, &RoleLv, &RoleTitle, &RoleCoin, &RoleDia, &RoleExpVal}) SetText(*text, "");
  if (engine::ui::Slider* slider = RoleExpSd.Get()) slider->SetValueWithoutNotify(0);
  SetShown(dotCharacter_, false);
  SetShown(dotSkill_, false);
  SetShown(dotPet_, false);
}

void MainTitleWindow::ShowTitle() {
  SetText(RoleTitle, "");
  if (const auto* user = DataManager::Get<UserInfoData>()) SetText(RoleTitle, TopBarRules::WornTitleText(*user));
}

void MainTitleWindow::ShowCurrencies() {
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  // The field names cross over here: coin feeds RoleCoin, while gold feeds RoleDia.
  SetText(RoleCoin, std::to_string(user->coin));
  SetText(RoleDia, std::to_string(user->gold));
}

void MainTitleWindow::ShowLevel() {
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  const TopBarRules::LevelView view = TopBarRules::Level(*user);
  SetText(RoleLv, view.levelText);
  SetText(levelCaption_, view.caption);
  SetSprite(levelFrame_.Get(), "main", view.frameSprite);
  SetText(RoleExpVal, view.expText);
  if (engine::ui::Slider* slider = RoleExpSd.Get()) slider->SetValueWithoutNotify(view.expFraction);
  // This branch can only switch the unlock notice on. A level that is not gated leaves it as it
  // was, and HideUnlock is the method that takes it down.
  if (view.gated) {
    SetShown(Unlock, true);
    SetText(LvUnlock, view.gateChapter);
  }
}

// Clears the icons together with both lookups behind them, so that a tap can never find a buff
// whose icon has been hidden.
void MainTitleWindow::HideBuffs() {
  for (const auto& icon : listBuff) {
    if (engine::ui::Button* button = icon.Get()) button->GetGameObject().SetActive(false);
  }
  dicBuff.clear();
  activityIcon_.fill(false);
}

void MainTitleWindow::ShowBuffs() {
  HideBuffs();
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  const std::vector<TopBarRules::BuffSlot> slots = TopBarRules::BuffSlots(*user);
  // Stops at the shorter of the two lists: five slots on a bar with three icons show the first
  // three, and two slots leave the third icon hidden.
  for (size_t index = 0; index < slots.size() && index < listBuff.size(); ++index) {
    engine::ui::Button* icon = listBuff[index].Get();
    if (!icon) continue;
    icon->GetGameObject().SetActive(true);
    SetSprite(buffPictures_[index].Get(), "icon", slots[index].icon);
    // Stored under the icon's own index, which is what TapBuff looks up. An icon skipped above
    // gets no entry, and the later ones keep their numbers. The pointer is followed unchecked, so
    // BuffSlots must supply a buff in each slot.
    dicBuff[static_cast<int32_t>(index)] = *slots[index].buff;
    activityIcon_[index] = slots[index].activity;
  }
}

// The lookup in dicBuff also guards activityIcon_, since an index found there was filled by
// ShowBuffs. A tap on an activity buff, for example, opens the window with 1, 2 and the buff.
void MainTitleWindow::TapBuff(size_t index) {
  const auto shown = dicBuff.find(static_cast<int32_t>(index));
  if (shown == dicBuff.end()) return;
  FeatureNav::PlayTap();
  const int32_t view = activityIcon_[index] ? kActivityBuffView : kUserBuffView;
  FeatureNav::OpenFeature(WindowID::BuffWindow, {kBuffFromTopBar, view, shown->second});
}

// The dots go off first so that they stay off when there is no user record to judge them by.
void MainTitleWindow::ShowRedPoints() {
  SetShown(dotCharacter_, false);
  SetShown(dotSkill_, false);
  SetShown(dotPet_, false);
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  SetShown(dotCharacter_, TopBarRules::HasBetterEquip(*user));
  SetShown(dotSkill_, TopBarRules::HasNewSkill(*user));
  SetShown(dotPet_, TopBarRules::HasPetCatch(*user));
}
