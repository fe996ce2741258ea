#include "ui/icon/PropElement.h"

#include <algorithm>
#include <utility>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/RecordKey.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

constexpr int32_t kStarCount = 6;
constexpr int32_t kGradeMarkCount = 3;
constexpr int32_t kGemSlotCount = 3;
constexpr int32_t kMedalType = 3;
constexpr int32_t kWingType = 4;
constexpr int32_t kCommonType = 1;
constexpr int32_t kDeifyType = 5;
constexpr int32_t kStarQuality = 6;

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

std::unique_ptr<engine::Component> PropElement::Clone() const {
  return std::unique_ptr<engine::Component>(new PropElement(*this));
}

void PropElement::OnCreate() {
  Element::OnCreate();
  offset_ = BindObject("offset");
  Quality = Bind<engine::ui::Image>("offset/img_Bg");
  Icon = Bind<engine::ui::Image>("offset/img_Icon");
  for (int32_t n = 1; n <= kStarCount; ++n) {
    listStars.push_back(BindObject("offset/Star/imgStar" + std::to_string(n)));
    if (n > kGradeMarkCount) continue;
    listEquipS.push_back(Bind<engine::ui::Image>("offset/grid_SSS/img_SSS_0" + std::to_string(n)));
    const std::string gem = "offset/grid_Gem/Gem" + std::to_string(n);
    listGem.push_back(BindObject(gem));
    gemImages_.push_back(Bind<engine::ui::Image>(gem + "/imgGem"));
  }
  rbTxt = Bind<engine::ui::Text>("offset/txt_Num");
  rtTxt = Bind<engine::ui::Text>("offset/txt_Strength");
  Lock = BindObject("offset/img_Lock");
  Unactivate = BindObject("offset/img_Unactivated");
  Select = BindObject("offset/img_Select");
  Point = BindObject("offset/img_RedPoint");
  Good = BindObject("offset/img_Change");
  New = BindObject("offset/img_New");
  ClearTap();
  smeltChoose = Bind<engine::ui::Button>("offset/Toggle");
  smeltCheckmark_ = BindObject("offset/Toggle/Background/Checkmark");
  if (smeltChoose) smeltChoose->GetGameObject().SetActive(false);
  hadGot = BindObject("offset/txt_Got");
  SetShown(hadGot, false);
  hadDrop = BindObject("offset/txt_Drop");
  SetShown(hadDrop, false);
  HideGems();

  auto remember = [this](const engine::ui::Image* image) {
    if (image) templatePictures_.emplace_back(image, image->GetSprite());
  };
  remember(Quality);
  remember(Icon);
  for (const engine::ui::Image* image : listEquipS) remember(image);
  for (const engine::ui::Image* image : gemImages_) remember(image);
}

void PropElement::SetSelect(bool enable) {
  SetShown(Select, enable);
  SetShown(New, false);
}

void PropElement::ShowEmpty() {
  SetShown(Icon, false);
  HideStars();
  for (engine::ui::Image* mark : listEquipS) SetShown(mark, false);
  HideGems();
  SetPicture(Quality, "main", "ui_main_GridNone01");
  SetShown(New, false);
  SetShown(Lock, false);
  SetShown(Select, false);
  SetRbText("");
  SetRtText("");
  if (smeltChoose) smeltChoose->GetGameObject().SetActive(false);
  SetShown(Unactivate, false);
  HideSuitEffect();
  ClearTap();
}

void PropElement::ShowIcon(const std::string& icon, int32_t quality, int32_t type) {
  ShowEmpty();
  ShowQualityFrame(quality);
  SetShown(Icon, true);
  SetPicture(Icon, type == 1 ? "equip" : "icon", icon);
  ClearTap();
}

void PropElement::ShowItem(int32_t itemCsvId) {
  HideGems();
  SetShown(Icon, true);
  itemCsvData = DataManager::Get<ItemCsvData>(RecordKey::Int(itemCsvId));
  ClearTap();
  ShowPlainItemFace("ShowItem", itemCsvId);
}

void PropElement::ShowPlainItemFace(std::string_view operation, int32_t itemCsvId) {
  if (itemCsvData) {
    ShowItemPicture(itemCsvData);
  } else {
    Debuger::LogWarning("PropElement." + std::string(operation) + ": no item row " + std::to_string(itemCsvId));
  }
  HideStars();
  ShowEnchantLv(0);
  SetShown(New, false);
  SetRbColor(kWhite);
  SetRbText("");
  SetRtText("");
  SetShown(Lock, false);
}

void PropElement::ShowEnchantLv(int32_t lv) {
  int32_t marks = 0;
  if (lv == 1) {
    marks = 3;
  } else if (lv == 2) {
    marks = 2;
  } else if (lv >= 3) {
    marks = 1;
  }
  // Grades beyond the picture table come from newer server data; they take
  // the highest picture rather than read past the table.
  const auto& names = GlobalData::EnchantQualityS;
  const size_t index = static_cast<size_t>(std::clamp<int32_t>(lv - 1, 0, static_cast<int32_t>(names.size()) - 1));
  for (int32_t n = 0; n < static_cast<int32_t>(listEquipS.size()); ++n) {
    engine::ui::Image* mark = listEquipS[static_cast<size_t>(n)];
    const bool shown = n < marks;
    SetShown(mark, shown);
    if (shown) SetPicture(mark, "main", names[index]);
  }
}

void PropElement::SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void PropElement::SetShown(engine::ui::Image* image, bool shown) {
  if (image) image->GetGameObject().SetActive(shown);
}

void PropElement::SetPicture(engine::ui::Image* image, const std::string& atlas, std::string_view name) {
  if (!image) return;
  const engine::Sprite* sprite = ResourceManager::Instance()->GetSprite(atlas, name);
  if (!sprite) {
    const auto found = std::find_if(templatePictures_.begin(), templatePictures_.end(),
                                    [image](const auto& entry) { return entry.first == image; });
    if (found != templatePictures_.end()) sprite = found->second;
  }
  image->SetSprite(sprite);
}

void PropElement::ShowQualityFrame(int32_t quality) {
  SetPicture(Quality, "main", "ui_main_Grid0" + std::to_string(quality));
}

void PropElement::ShowEquipFrame(const EquipCsvData* row, int32_t quality) {
  if (row && row->suitId >= 1) {
    SetPicture(Quality, "main", "ui_main_Grid07");
  } else {
    ShowQualityFrame(quality);
  }
}

void PropElement::ShowStars(int32_t quality, int32_t equiptype, int32_t star) {
  const bool starred = quality == kStarQuality && (equiptype == kCommonType || equiptype == kDeifyType);
  for (int32_t n = 0; n < static_cast<int32_t>(listStars.size()); ++n) {
    SetShown(listStars[static_cast<size_t>(n)], starred && n < star);
  }
}

void PropElement::HideStars() {
  for (engine::GameObject* star : listStars) SetShown(star, false);
}

void PropElement::ShowGems(const EquipSvrData& piece) {
  HideGems();
  for (const auto& [slot, gemId] : piece.dicHole) {
    if (slot < 0 || slot >= static_cast<int32_t>(listGem.size())) {
      Debuger::LogWarning("PropElement: piece " + std::to_string(piece.Id) + " has a gem in slot " +
                          std::to_string(slot) + ", beyond the cell's three slots");
      continue;
    }
    // Below 0 the hole is not open; 0 is an open hole without a gem.
    if (gemId < 0) continue;
    SetShown(listGem[static_cast<size_t>(slot)], true);
    engine::ui::Image* picture = gemImages_[static_cast<size_t>(slot)];
    const ItemCsvData* gem = DataManager::Get<ItemCsvData>(RecordKey::Int(gemId));
    SetShown(picture, gem != nullptr);
    if (gem) SetPicture(picture, "icon", gem->resource + "s");
  }
}

void PropElement::HideGems() {
  for (engine::GameObject* slot : listGem) SetShown(slot, false);
}

void PropElement::HideSuitEffect() {
  if (engine::GameObject* effect = suitEffect.Get()) effect->SetActive(false);
}

void PropElement::ShowSuitEffect() {
  if (!suitEffect && offset_) {
    const auto* source = ResourceManager::Instance()->Load<engine::Template>(kSuitEffectPath);
    if (!source) {
      Debuger::LogWarning(std::string("PropElement: no suit glow at ") + kSuitEffectPath);
      return;
    }
    engine::GameObject& effect = engine::Instantiate(*source, &offset_->GetTransform());
    effect.GetTransform().SetLocalScale({1, 1, 1});
    effect.GetTransform().SetLocalPosition({0, 0, 0});
    suitEffect = effect;
  }
  if (engine::GameObject* effect = suitEffect.Get()) effect->SetActive(true);
}

void PropElement::SetRbText(std::string text) {
  if (rbTxt) rbTxt->SetText(std::move(text));
}

void PropElement::SetRbColor(engine::Color color) {
  if (rbTxt) rbTxt->SetColor(color);
}

void PropElement::SetRtText(std::string text) {
  if (rtTxt) rtTxt->SetText(std::move(text));
}

void PropElement::ShowLevelText(const EquipCsvData* row, int32_t level) {
  const int32_t type = row ? row->equiptype : 0;
  if (type == kMedalType || type == kWingType) {
    SetRbText("");
  } else if (row && row->lvlimit == 1) {
    SetRbText("无限制");
  } else {
    SetRbText("等级" + std::to_string(level));
  }
}

void PropElement::ApplyLevelColor(const EquipCsvData* row, int32_t level) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t playerLevel = user ? user->level : 0;
  const bool reachable = (row && row->lvlimit == 1) || playerLevel >= level;
  SetRbColor(reachable ? kWhite : GlobalData::QualityColor[5]);
}

void PropElement::ShowItemPicture(const ItemCsvData* row) {
  if (!row) return;
  ShowQualityFrame(row->quality);
  SetPicture(Icon, "icon", row->resource);
}

engine::ui::Button& PropElement::TakeButton() {
  engine::GameObject& root = CachedGameObject();
  auto* button = root.GetComponent<engine::ui::Button>();
  if (!button) button = &root.AddComponent<engine::ui::Button>();
  button->OnClick().RemoveAllListeners();
  return *button;
}

void PropElement::ClearTap() {
  if (auto* button = CachedGameObject().GetComponent<engine::ui::Button>()) button->OnClick().RemoveAllListeners();
}

void PropElement::WireTap(TapAction action) {
  TakeButton().OnClick().AddListener(
      [action = std::move(action)] {
        PlayTapSound();
        if (action) action();
      },
      engine::Handle<engine::Object>(this));
}

void PropElement::PlayTapSound() { SoundManager::Instance()->PlaySE(eSEType::ui_Button01); }
