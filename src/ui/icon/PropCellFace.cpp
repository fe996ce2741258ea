/*
 * Turns qualities, levels and table rows into sprites, texts and active flags on the owning
 * PropElement's public parts. Larger steps are built from the small setters, which skip a null
 * part, so a template may lack some of them. Pictures chosen by name go through SetPicture, which
 * falls back on the sprites that Bind recorded. Bind therefore has to run after the owner has
 * found its images and before anything is drawn. Cells are reused, so most steps also switch off
 * what an earlier use may have left on.
 */
#include "ui/icon/PropCellFace.h"

#include <algorithm>
#include <utility>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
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
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"

namespace {

// Pieces of these two types show no level text.
constexpr int32_t kMedalType = 3;
constexpr int32_t kWingType = 4;
// Only these two equipment types show stars, and only at kStarQuality.
constexpr int32_t kCommonType = 1;
constexpr int32_t kDeifyType = 5;
constexpr int32_t kStarQuality = 6;

constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void PropCellFace::Bind(Parts parts) {
  offset_ = parts.offset;
  gemImages_ = std::move(parts.gemImages);
  // Reads the sprites the images hold now. After a first SetPicture, this would record a drawn
  // picture as the fallback.
  auto remember = [this](const engine::ui::Image* image) {
    if (image) templatePictures_.emplace_back(image, image->GetSprite());
  };
  remember(owner_.Quality);
  remember(owner_.Icon);
  for (const engine::ui::Image* image : owner_.listEquipS) remember(image);
  for (const engine::ui::Image* image : gemImages_) remember(image);
}

void PropCellFace::ShowPlainItemFace(std::string_view operation, int32_t itemCsvId) {
  // Uses the row the owner has stored, so the caller must set itemCsvData first; itemCsvId serves
  // only the log.
  if (owner_.itemCsvData) {
    ShowItemPicture(owner_.itemCsvData);
  } else {
    Debuger::LogWarning("PropElement." + std::string(operation) + ": no item row " + std::to_string(itemCsvId));
  }
  HideStars();
  ShowEnchantLv(0);
  SetShown(owner_.New, false);
  SetRbColor(kWhite);
  SetRbText("");
  SetRtText("");
  SetShown(owner_.Lock, false);
}

// The number of marks falls as the grade rises: grade 1 shows three, grade 2 two, grade 3 and
// above one. Any grade below 1 shows none, which is how ShowPlainItemFace clears them. Grade 2,
// for example, puts names[1] on the first two marks and hides the third.
void PropCellFace::ShowEnchantLv(int32_t lv) {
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
  // The lower bound matters too: grade 0 gives -1, which would turn into a huge size_t. The clamp
  // needs a table with at least one name, as its upper bound would otherwise fall below 0.
  const size_t index = static_cast<size_t>(std::clamp<int32_t>(lv - 1, 0, static_cast<int32_t>(names.size()) - 1));
  for (int32_t n = 0; n < static_cast<int32_t>(owner_.listEquipS.size()); ++n) {
    engine::ui::Image* mark = owner_.listEquipS[static_cast<size_t>(n)];
    const bool shown = n < marks;
    SetShown(mark, shown);
    if (shown) SetPicture(mark, "main", names[index]);
  }
}

void PropCellFace::SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void PropCellFace::SetShown(engine::ui::Image* image, bool shown) {
  if (image) image->GetGameObject().SetActive(shown);
}

void PropCellFace::SetPicture(engine::ui::Image* image, const std::string& atlas, std::string_view name) {
  if (!image) return;
  const engine::Sprite* sprite = ResourceManager::Instance()->GetSprite(atlas, name);
  if (!sprite) {
    // Each image has its own fallback, matched by address. An image that Bind did not record gets
    // a null sprite when the name is missing.
    const auto found = std::find_if(templatePictures_.begin(), templatePictures_.end(),
                                    [image](const auto& entry) { return entry.first == image; });
    if (found != templatePictures_.end()) sprite = found->second;
  }
  image->SetSprite(sprite);
}

void PropCellFace::ShowQualityFrame(int32_t quality) {
  // The quality is appended as a digit after the 0, so 5 gives "ui_main_Grid05".
  SetPicture(owner_.Quality, "main", "ui_main_Grid0" + std::to_string(quality));
}

void PropCellFace::ShowEquipFrame(const EquipCsvData* row, int32_t quality) {
  // Belonging to a suit outranks the quality; a null row falls through to the quality's frame.
  if (row && row->suitId >= 1) {
    SetPicture(owner_.Quality, "main", "ui_main_Grid07");
  } else {
    ShowQualityFrame(quality);
  }
}

void PropCellFace::ShowStars(int32_t quality, int32_t equiptype, int32_t star) {
  // Each star is set either way, so a redraw also removes old ones. A quality 6 piece of type 1
  // with star 4 shows indexes 0 to 3; at quality 5 the same piece shows none.
  const bool starred = quality == kStarQuality && (equiptype == kCommonType || equiptype == kDeifyType);
  for (int32_t n = 0; n < static_cast<int32_t>(owner_.listStars.size()); ++n) {
    SetShown(owner_.listStars[static_cast<size_t>(n)], starred && n < star);
  }
}

void PropCellFace::HideStars() {
  for (engine::GameObject* star : owner_.listStars) SetShown(star, false);
}

void PropCellFace::ShowGems(const EquipSvrData& piece) {
  // The loop only switches slots on, so those of the previous piece must go first.
  HideGems();
  for (const auto& [slot, gemId] : piece.dicHole) {
    // The slot number comes from the record and indexes two vectors below; a bad one is logged and
    // the remaining gems are still drawn.
    if (slot < 0 || slot >= static_cast<int32_t>(owner_.listGem.size())) {
      Debuger::LogWarning("PropElement: piece " + std::to_string(piece.Id) + " has a gem in slot " +
                          std::to_string(slot) + ", beyond the cell's three slots");
      continue;
    }
    // Below 0 the hole is not open; 0 is an open hole without a gem.
    if (gemId < 0) continue;
    SetShown(owner_.listGem[static_cast<size_t>(slot)], true);
    // gemImages_ is indexed by a slot checked against listGem only, so both must have the same
    // length; PropElement::OnCreate fills them in step.
    engine::ui::Image* picture = gemImages_[static_cast<size_t>(slot)];
    const ItemCsvData* gem = DataManager::Get<ItemCsvData>(RecordKey::Int(gemId));
    // The slot itself stays visible for any id from 0 up, while its picture needs an item row.
    SetShown(picture, gem != nullptr);
    if (gem) SetPicture(picture, "icon", gem->resource + "s");
  }
}

void PropCellFace::HideGems() {
  for (engine::GameObject* slot : owner_.listGem) SetShown(slot, false);
}

void PropCellFace::HideSuitEffect() {
  if (engine::GameObject* effect = owner_.suitEffect.Get()) effect->SetActive(false);
}

void PropCellFace::ShowSuitEffect() {
  // The glow is instantiated once and afterwards only switched on and off. Without an offset
  // object to hang it on, none is made.
  if (!owner_.suitEffect && offset_) {
    const auto* source = ResourceManager::Instance()->Load<engine::Template>(PropElement::kSuitEffectPath);
    if (!source) {
      Debuger::LogWarning(std::string("PropElement: no suit glow at ") + PropElement::kSuitEffectPath);
      return;
    }
    engine::GameObject& effect = engine::Instantiate(*source, &offset_->GetTransform());
    // Resets whatever scale and position the instance came with, so the glow sits at the origin of
    // the offset object.
    effect.GetTransform().SetLocalScale({1, 1, 1});
    effect.GetTransform().SetLocalPosition({0, 0, 0});
    owner_.suitEffect = effect;
  }
  if (engine::GameObject* effect = owner_.suitEffect.Get()) effect->SetActive(true);
}

void PropCellFace::SetRbText(std::string text) {
  if (owner_.rbTxt) owner_.rbTxt->SetText(std::move(text));
}

void PropCellFace::SetRbColor(engine::Color color) {
  if (owner_.rbTxt) owner_.rbTxt->SetColor(color);
}

void PropCellFace::SetRtText(std::string text) {
  if (owner_.rtTxt) owner_.rtTxt->SetText(std::move(text));
}

void PropCellFace::ShowLevelText(const EquipCsvData* row, int32_t level) {
  // Without a row the type is 0, which is neither medal nor wing, so the plain level text is
  // shown.
  const int32_t type = row ? row->equiptype : 0;
  if (type == kMedalType || type == kWingType) {
    SetRbText("");
  } else if (row && row->lvlimit == 1) {
    SetRbText("无限制");
  } else {
    SetRbText("等级" + std::to_string(level));
  }
}

// Sets only the colour; ShowLevelText sets the words. A piece of level 35 gets QualityColor[5] for
// a player of level 30 and white from 35 on, while lvlimit 1 is white at any level. Without user
// data the player counts as level 0.
void PropCellFace::ApplyLevelColor(const EquipCsvData* row, int32_t level) {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t playerLevel = user ? user->level : 0;
  const bool reachable = (row && row->lvlimit == 1) || playerLevel >= level;
  SetRbColor(reachable ? kWhite : GlobalData::QualityColor[5]);
}

void PropCellFace::ShowItemPicture(const ItemCsvData* row) {
  if (!row) return;
  ShowQualityFrame(row->quality);
  SetPicture(owner_.Icon, "icon", row->resource);
}

