/*
 * Turns the player record and the store's tables into plain values for the top bar: texts,
 * fractions, sprite names and yes or no for the red dots. Each public function stands alone, reads
 * what it needs from the store when called and keeps nothing, so they can run in any order. A
 * missing row or list mostly gives an empty text, 0 or false; a missing pet team record is the
 * exception and counts as a catch being available.
 */
#include "screens/main/TopBarRules.h"

#include <algorithm>

#include "app/StringUtil.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/BuffSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/DeifyCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SkillCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "screens/main/MainScreenRules.h"
#include "ui/dialogs/PopupRules.h"

namespace TopBarRules {
namespace {

// Loadout keys run from 0 to 13, while a piece's position counts from 1, so key 3 belongs to
// position 4.
constexpr int32_t kLoadoutSlots = 14;
// Player skills; higher ids belong to monsters and pets.
constexpr int32_t kLastPlayerSkill = 999;
constexpr int32_t kCoinShopTab = 1;

// The experience text and fraction against a row's need; a need below 1 is
// the top of the table.
void FillExperience(LevelView& view, int32_t exp, const int32_t* need) {
  // Without a row the text stays empty and the fraction 0, the view's defaults.
  if (need == nullptr) return;
  if (*need < 1) {
    view.expText = "满级";
    view.expFraction = 1;
    return;
  }
  // The need is at least 1 here, so the division is defined. An exp of 50 against 200 gives 0.25;
  // the fraction is not clamped, so exp above the need gives more than 1.
  view.expText = StringUtil::ChangeNumSimStyle(exp) + "/" + StringUtil::ChangeNumSimStyle(*need);
  view.expFraction = static_cast<float>(exp) / static_cast<float>(*need);
}

// Level decides first, then quality, then Score: level 10 with quality 2 beats level 9 with
// quality 5. A full tie is not better, so an equal spare piece raises no dot.
bool IsBetter(const EquipSvrData& candidate, const EquipSvrData& worn) {
  if (candidate.Level != worn.Level) return candidate.Level > worn.Level;
  if (candidate.quality != worn.quality) return candidate.quality > worn.quality;
  return candidate.Score > worn.Score;
}

// Either value is enough: Times 0 with Expire set is active, both at 0 is not.
bool IsActive(const BuffSvrData& buff) { return buff.Times >= 1 || buff.Expire >= 1; }

}  // namespace

std::string WornTitleText(const UserInfoData& user) {
  for (const auto& [titleId, entry] : user.dicTitle) {
    if (!entry.first) continue;
    const auto* row = DataManager::Get<TitleCsvData>(RecordKey::Int(titleId));
    if (row == nullptr) continue;
    return "<color=#" + PopupRules::QualityColorHex(row->Quality) + ">" + row->TitleName + "</color>";
  }
  return {};
}

LevelView Level(const UserInfoData& user) {
  LevelView view;
  // A deify level above 0 replaces the ordinary level entirely and returns before the stage gate,
  // so gated stays false in this view.
  if (user.deifylevel > 0) {
    view.deify = true;
    view.levelText = std::to_string(user.deifylevel);
    view.caption = "封神";
    view.frameSprite = "ui_main_Top_HeadBg02";
    const auto* row = DataManager::Get<DeifyCsvData>(RecordKey::Int(user.deifylevel));
    FillExperience(view, user.deifyexp, row ? &row->Exp : nullptr);
    return view;
  }
  view.levelText = std::to_string(user.level);
  view.caption = "等级";
  view.frameSprite = "ui_main_Top_HeadBg01";
  const auto* row = DataManager::Get<PlayerCsvData>(RecordKey::Int(user.level));
  FillExperience(view, user.exp, row ? &row->Exp : nullptr);
  // Without a row, or at the top of the table, no gate applies, so the text set by FillExperience
  // stands.
  if (row == nullptr || row->Exp < 1) return view;
  const auto* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  const int32_t cleared = adventure ? adventure->StageId : 0;
  // With a required StageId of 30, a cleared stage of 29 gates and 30 does not; no adventure
  // record counts as 0. Only the text is replaced, the fraction keeps the value from
  // FillExperience.
  if (cleared < row->StageId) {
    view.expText = "已达上限";
    view.gated = true;
    const auto* stage = DataManager::Get<StageCsvData>(RecordKey::Int(row->StageId));
    view.gateChapter = stage ? stage->chaptername : std::string();
  }
  return view;
}

// The slots point into the user record, so they must not be kept after that record is replaced.
std::vector<BuffSlot> BuffSlots(const UserInfoData& user) {
  std::vector<BuffSlot> slots;
  for (const BuffSvrData& buff : user.listBuff) {
    // Tested before each push, so the list never passes kBuffIcons. A full list also leaves no
    // icon for the activity buff.
    if (slots.size() == kBuffIcons) return slots;
    if (!IsActive(buff)) continue;
    // A buff without its table row still takes an icon, with an empty sprite name.
    slots.push_back({&buff, false, buff.BuffCsv ? buff.BuffCsv->Icon : std::string()});
  }
  const auto& activity = user.ActivityBuff;
  if (slots.size() < kBuffIcons && activity && activity->State && !activity->activityBuff.empty() &&
      activity->activityBuff.front() != nullptr) {
    slots.push_back({&*activity, true, activity->activityBuff.front()->Icon});
  }
  return slots;
}

bool HasBetterEquip(const UserInfoData& user) {
  const auto loadouts = DataManager::GetList<EquipTeamData>();
  if (!loadouts) return false;
  const auto inUse = std::find_if(loadouts->begin(), loadouts->end(), [](const EquipTeamData* t) { return t->isUse; });
  if (inUse == loadouts->end()) return false;
  const auto pieces = DataManager::GetList<EquipSvrData>();
  if (!pieces) return false;

  const std::vector<int32_t> placed = DataAPI::GetTeamEquipIds();
  std::vector<const EquipSvrData*> spare;
  for (const EquipSvrData* piece : *pieces) {
    if (piece->EquipCsv == nullptr) continue;
    if (std::find(placed.begin(), placed.end(), piece->Id) != placed.end()) continue;
    // A lvlimit of 1 lifts the level test. Otherwise a player of level 20 is not offered a piece
    // of level 25.
    if (piece->EquipCsv->lvlimit != 1 && piece->Level > user.level) continue;
    spare.push_back(piece);
  }

  const auto& slots = (*inUse)->dicEquipPos;
  for (int32_t slot = 0; slot < kLoadoutSlots; ++slot) {
    const auto held = slots.find(slot);
    const EquipSvrData* worn =
        held == slots.end() ? nullptr : DataManager::Get<EquipSvrData>(RecordKey::Int(held->second));
    const bool found = std::any_of(spare.begin(), spare.end(), [&](const EquipSvrData* piece) {
      // An empty slot, or one whose piece has no record or table row, is matched by its number,
      // and a spare piece of that position is enough. A filled slot goes by the worn piece's own
      // position and needs a better one.
      if (worn == nullptr || worn->EquipCsv == nullptr) return piece->EquipCsv->position == slot + 1;
      return piece->EquipCsv->position == worn->EquipCsv->position && IsBetter(*piece, *worn);
    });
    if (found) return true;
  }
  return false;
}

bool HasNewSkill(const UserInfoData& user) {
  const auto skills = DataManager::GetList<SkillCsvData>();
  if (!skills) return false;
  return std::any_of(skills->begin(), skills->end(), [&user](const SkillCsvData* skill) {
    // The levels must be equal: a level 10 skill counts only while the player is at level 10, and
    // stops once its state is set.
    return skill->Id <= kLastPlayerSkill && skill->level == user.level && !GlobalData::GetSkillState(skill->Id);
  });
}

bool HasPetCatch(const UserInfoData& user) {
  if (user.level < DataHelper::GetSystemOpenLevel(MainScreenRules::kPet)) return false;
  const auto* team = DataManager::Get<PetTeamData>();
  return team == nullptr || team->CatchCount > 0;
}

int32_t CoinShopRowId() {
  const auto rows = DataManager::GetList<ShopCsvData>();
  if (!rows) return 0;
  for (const ShopCsvData* row : *rows) {
    if (!row->goods.empty() && row->goods.front() == kCoinItem && row->Type == kCoinShopTab) return row->Id;
  }
  return 0;
}

}  // namespace TopBarRules
