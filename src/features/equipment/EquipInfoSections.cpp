/*
 * Fills the attribute sections of the equipment panel and reports how tall they became. Show runs
 * the sections in turn; each one hides or resets its lines, claims fixed template lines through
 * NextLine, and sets its size through Place, which also hides a section of height 0. The equipment
 * type, the quality and the window mode decide which data a section draws, and previews often show
 * a note in place of values. No lines are created at run time, so content beyond the fixed ones is
 * left out and logged.
 */
#include "features/equipment/EquipInfoSections.h"

#include <optional>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipInfoRules.h"
#include "features/equipment/SingleDataElement.h"
#include "ui/windows/ControlSteps.h"

using namespace EquipInfoRules;

namespace {

// Below this strengthen level the advanced attribute is not yet active.
constexpr int32_t kAdvanceLevel = 12;
// Wing levels whose quality buffs the panel lists.
constexpr int32_t kLastWingLevel = 50;
constexpr int32_t kUndrilled = -1;

std::string AttributeName(int32_t id) {
  const auto* row = DataManager::Get<AttributeCsvData>(RecordKey::Int(id));
  if (!row) Debuger::LogWarning("EquipInfoElement: no attribute row for " + std::to_string(id));
  return row ? row->Name : std::string();
}

// The group's first two values, or nothing for a shorter group.
std::optional<std::pair<int32_t, int32_t>> Pair(const std::vector<std::vector<int32_t>>& groups, std::size_t index) {
  if (index >= groups.size() || groups[index].size() < 2) return std::nullopt;
  return std::pair{groups[index][0], groups[index][1]};
}

// Uses just the attribute id of the pair, for the title; the value comes as finished text because
// it may stem from a level row or a calculation. Without a pair both texts are blanked, so nothing
// of the last piece remains.
void SetLine(const engine::Handle<engine::ui::Text>& title, const engine::Handle<engine::ui::Text>& value,
             const std::optional<std::pair<int32_t, int32_t>>& pair, const std::string& valueText) {
  ControlSteps::SetText(title.Get(), pair ? AttributeName(pair->first) + "：" : std::string());
  ControlSteps::SetText(value.Get(), pair ? valueText : std::string());
}

}  // namespace

void EquipInfoSections::HideQualityLines() { HideLines(Quality); }

// The decompose row adds nothing to the sum, because the fixed 260 in the panel's Layout already
// holds it.
float EquipInfoSections::Show(const Facts& facts) {
  float sum = ShowMain(facts);
  sum += ShowQuality(facts);
  sum += ShowArtifactAndGems(facts);
  sum += ShowEnchant(facts);
  sum += ShowSuit(facts);
  ShowDecompose(facts.row);
  return sum;
}

float EquipInfoSections::ShowMain(const Facts& f) {
  ControlSteps::SetText(mainGap1.Get(), "");
  ControlSteps::SetText(mainGap2.Get(), "");
  const int32_t type = f.row ? f.row->equiptype : 0;
  const bool main = IsMainType(type);
  ControlSteps::SetActive(recastRow.Get(), main && f.mode != kModeTemplate);
  // Past this line the type is a main type or a wing, both read from the row, so f.row is not null
  // below.
  if (!main && type != kTypeWing) return Place(Main, 0);
  const EquipSvrData& piece = f.piece;
  if (type == kTypeWing) {
    ControlSteps::SetText(mainLv.Get(), "");
    const WingenhanceCsvData* wing = DataAPI::GetWingAttribute(piece.CsvId, piece.strengthLv);
    if (!wing) Debuger::LogWarning("EquipInfoElement: no wing row for " + std::to_string(piece.CsvId));
    // Wings take their titles from the table's first two base attributes but their values from the
    // level row, Hp in the first line and Atk in the second, so the order of baseattribute has to
    // match.
    SetLine(mainTitle1, mainVal1, wing ? Pair(f.row->baseattribute, 0) : std::nullopt,
            wing ? std::to_string(wing->Hp) : "");
    SetLine(mainTitle2, mainVal2, wing ? Pair(f.row->baseattribute, 1) : std::nullopt,
            wing ? std::to_string(wing->Atk) : "");
    return Place(Main, kMainHeight);
  }
  const bool preview = f.mode == kModeTemplate;
  const int32_t grade = piece.recastLv;
  // Names are indexed by grade - 1, colours by the grade itself: grade 3 reads EquipMainLvStr[2]
  // and QualityColor[3]. Previews, grades below 2 and grades past the colour table use
  // QualityColor[0].
  const bool named = !preview && grade >= 1 && grade <= static_cast<int32_t>(GlobalData::EquipMainLvStr.size());
  ControlSteps::SetText(mainLv.Get(), named ? std::string(GlobalData::EquipMainLvStr[grade - 1]) : "");
  if (engine::ui::Text* text = mainLv.Get()) {
    const bool coloured = !preview && grade >= 2 && grade < static_cast<int32_t>(GlobalData::QualityColor.size());
    text->SetColor(GlobalData::QualityColor[coloured ? static_cast<std::size_t>(grade) : 0]);
  }
  if (preview) {
    const auto base = Pair(f.row->baseattribute, 0);
    SetLine(mainTitle1, mainVal1, base, base ? std::to_string(base->second) : "");
  } else {
    const std::optional<int32_t> value = MainValue(piece.recastVal, piece.strengthLv);
    if (!value) Debuger::LogError("EquipInfoElement: strengthen level " + std::to_string(piece.strengthLv) +
                                  " lies outside the ratio table");
    // SetLine ignores the pair's second number, hence the 0. For a level outside the ratio table
    // the title still shows, next to an empty value.
    SetLine(mainTitle1, mainVal1, std::pair{piece.recastId, 0}, value ? std::to_string(*value) : "");
  }
  const auto advance = Pair(f.row->advanceattribute, 0);
  SetLine(mainTitle2, mainVal2, advance,
          advance ? std::to_string(advance->second) + (piece.strengthLv < kAdvanceLevel ? "（强化+12激活）" : "") : "");
  return Place(Main, kMainHeight);
}

// The type picks the source of the lines: medals use their level row, wings their buff list, main
// and magic pieces the buffs they own, and previews of those a note or table ids. The variable
// used counts the lines taken, from which the height follows.
float EquipInfoSections::ShowQuality(const Facts& f) {
  const EquipSvrData& piece = f.piece;
  const int32_t type = f.row ? f.row->equiptype : 0;
  const bool main = IsMainType(type);
  const bool preview = f.mode == kModeTemplate;
  const std::vector<int32_t> own = piece.qualityBuffId();
  const bool shown = !own.empty() || type == kTypeMedal || type == kTypeWing ||
                     (preview && (main || type == kTypeMagic) && f.row && !f.row->qualityID.empty());
  HideLines(Quality);
  if (!shown) return Place(Quality, 0);
  const int32_t rowId = f.row ? f.row->Id : piece.CsvId;
  std::size_t used = 0;
  const auto note = [&](const char* text) {
    if (SingleDataElement* line = NextLine(Quality, used, "quality", rowId)) line->ShowData(std::string(), text);
    return Place(Quality, kNoteHeight);
  };
  const auto buffs = [&](const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
      const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(id));
      // Skipped before NextLine, so a missing buff row leaves no gap among the lines.
      if (!buff) continue;
      if (SingleDataElement* line = NextLine(Quality, used, "quality", rowId)) line->ShowData(buff->Type, buff->lowerlimit);
    }
  };
  if (type == kTypeMedal) {
    if (const MedalenhanceCsvData* medal = DataAPI::GetMedalAttribute(piece.CsvId, piece.strengthLv)) {
      for (const auto& [attribute, value] : medal->effectVal()) {
        if (SingleDataElement* line = NextLine(Quality, used, "quality", rowId)) line->ShowData(attribute, value);
      }
    }
  } else if (type == kTypeWing) {
    for (const auto& [level, buffId] : DataAPI::GetWingQualityAttriList(piece.CsvId)) {
      const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
      if (level < 0 || level > kLastWingLevel || !buff) continue;
      if (SingleDataElement* line = NextLine(Quality, used, "quality", rowId)) {
        // An entry is reached from its level on: at strengthLv 15 the level 10 entry is, the level
        // 20 one is not.
        line->ShowData(buff->Type, buff->lowerlimit, piece.strengthLv >= level, level);
      }
    }
  } else if (preview && main && piece.quality == kTopQuality) {
    // This case has to stand before the general main-type preview below, which would otherwise
    // list buffs for top quality too.
    return note("4条随机品质属性");
  } else if (preview && type == kTypeMagic) {
    return note("根据品质获得对应条数随机属性");
  } else if (preview && main) {
    buffs(!own.empty() ? own : f.row->qualityID);
  } else if (!preview && (main || type == kTypeMagic)) {
    buffs(own);
  }
  // Three lines give 40 + 90 = 130. With none the section collapses to 0, since ListHeight(0)
  // would still reserve 40 for the title.
  return Place(Quality, used == 0 ? 0 : ListHeight(static_cast<int32_t>(used)));
}

float EquipInfoSections::ShowArtifactAndGems(const Facts& f) {
  const EquipSvrData& piece = f.piece;
  const int32_t type = f.row ? f.row->equiptype : 0;
  if (!IsMainType(type) || piece.quality != kTopQuality) {
    Place(Artifact, 0);
    Place(Gem, 0);
    return 0;
  }
  HideLines(Artifact);
  std::size_t used = 0;
  float artifactHeight = kNoteHeight;
  if (f.mode == kModeTemplate) {
    if (SingleDataElement* line = NextLine(Artifact, used, "artifact", f.row->Id)) {
      line->ShowData(std::string(), "根据星级获得对应条数随机属性");
    }
  } else {
    for (const int32_t id : piece.artifactBuffId()) {
      const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(id));
      if (!buff) continue;
      if (SingleDataElement* line = NextLine(Artifact, used, "artifact", f.row->Id)) {
        line->ShowData(buff->Type, buff->lowerlimit);
      }
    }
    artifactHeight = ListHeight(static_cast<int32_t>(used));
  }
  // Holes absent from dicHole get no call in the loop below, so each line is first put back to
  // undrilled; otherwise it would keep the previous piece's gem.
  for (const auto& handle : Gem.lines) {
    if (SingleDataElement* line = handle.Get()) {
      line->GetGameObject().SetActive(true);
      line->ShowDiamond(kUndrilled);
    }
  }
  if (f.mode != kModeTemplate) {
    for (const auto& [hole, gemId] : piece.dicHole) {
      // The hole number comes from the piece's data and serves as an index. An entry out of range
      // is logged under the piece's id, not the table row's, and the remaining holes still draw.
      if (hole < 0 || hole >= static_cast<int32_t>(Gem.lines.size())) {
        LogLeftOut("gem hole", piece.Id);
        continue;
      }
      if (SingleDataElement* line = Gem.lines[static_cast<std::size_t>(hole)].Get()) line->ShowDiamond(gemId);
    }
  }
  return Place(Artifact, artifactHeight) + Place(Gem, kGemHeight);
}

// Main types keep one line of fixed height whether or not enchantVal has a buff row. Magic pieces
// get a line for each buff found and no section when they have no ids; other types have none.
float EquipInfoSections::ShowEnchant(const Facts& f) {
  const EquipSvrData& piece = f.piece;
  const int32_t type = f.row ? f.row->equiptype : 0;
  HideLines(Enchant);
  std::size_t used = 0;
  if (IsMainType(type)) {
    SingleDataElement* line = NextLine(Enchant, used, "enchant", f.row->Id);
    const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(piece.enchantVal));
    if (!line) return Place(Enchant, kNoteHeight);
    if (buff) {
      line->ShowData(buff->Type, buff->lowerlimit);
    } else if (f.mode == kModeTemplate && piece.quality == kTopQuality) {
      line->ShowData(std::string(), "无（附魔可获得1条随机属性）");
    } else {
      line->ShowData(0, 0);
    }
    return Place(Enchant, kNoteHeight);
  }
  const std::vector<int32_t> ids = piece.enchantBuffId();
  if (type != kTypeMagic || ids.empty()) return Place(Enchant, 0);
  for (const int32_t id : ids) {
    const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(id));
    if (!buff) continue;
    if (SingleDataElement* line = NextLine(Enchant, used, "enchant", f.row->Id)) line->ShowData(buff->Type, buff->lowerlimit);
  }
  return Place(Enchant, ListHeight(static_cast<int32_t>(used)));
}

float EquipInfoSections::ShowSuit(const Facts& f) {
  HideLines(Suit);
  if (!f.row || f.row->suitId <= 0) return Place(Suit, 0);
  const auto* suit = DataManager::Get<SuitCsvData>(RecordKey::Int(f.row->suitId));
  // A missing suit row leaves a section of 40 with no lines, while a piece without a suit gets 0.
  if (!suit) Debuger::LogWarning("EquipInfoElement: no suit row for " + std::to_string(f.row->suitId));
  // Only the loadout in use that holds a worn piece counts its suit; a view-only
  // piece carries its own count.
  bool counted = f.mode == kModeViewOnly;
  int32_t count = f.piece.suitCount;
  if (IsOwnedMode(f.mode) && f.worn) {
    counted = true;
    // The piece's own count is dropped here: when no loadout is found, or it has no entry for this
    // suit, the count reads 0.
    count = 0;
    if (const EquipTeamData* team = DataAPI::GetEquipTeamData(f.piece.Id)) {
      const auto found = team->dicSuit.find(f.row->suitId);
      if (found != team->dicSuit.end()) count = found->second;
    }
  }
  std::size_t used = 0;
  if (suit) {
    for (const auto& [needed, attri] : suit->dicActiveAttri) {
      SingleDataElement* line = NextLine(Suit, used, "suit", f.row->Id);
      if (!line) break;
      // With count 3, a bonus needing 2 reads "2/2" and is reached; one needing 4 reads "3/4" and
      // is not. The namespace is spelled out because the member Suit hides the function.
      const SuitProgress progress = counted ? EquipInfoRules::Suit(count, needed)
                                            : SuitProgress{false, "0/" + std::to_string(needed)};
      line->ShowData(attri.attributeId, attri.value, progress.get, progress.active);
    }
  }
  return Place(Suit, ListHeight(static_cast<int32_t>(used)));
}

// The panel has two material slots: the second is hidden for a single material, and a third or
// later one reaches just the log.
void EquipInfoSections::ShowDecompose(const EquipCsvData* row) {
  engine::RectTransform* view = Decompose.Get();
  const bool shown = row && !row->decompose.empty();
  if (view) view->GetGameObject().SetActive(shown);
  if (!shown) return;
  const auto fill = [](const std::vector<int32_t>& entry, engine::ui::Image* icon, engine::ui::Text* count) {
    if (entry.size() < 2) return;
    const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(entry[0]));
    if (icon && item) icon->SetSprite(ResourceManager::Instance()->GetSprite("icon", item->resource + "s"));
    ControlSteps::SetText(count, std::to_string(entry[1]));
  };
  fill(row->decompose[0], deomposeIcon1.Get(), decomposeVal1.Get());
  ControlSteps::SetActive(item2.Get(), row->decompose.size() > 1);
  if (row->decompose.size() > 1) fill(row->decompose[1], deomposeIcon2.Get(), decomposeVal2.Get());
  if (row->decompose.size() > 2) LogLeftOut("decompose material", row->Id);
}

// Returns null in two cases: no line is left, which is logged and keeps used as it is, or the
// line's control is gone, which still uses up its place. Callers therefore test the pointer, and
// used never exceeds the fixed lines, which caps the section's height.
SingleDataElement* EquipInfoSections::NextLine(Section& section, std::size_t& used, const char* what, int32_t rowId) {
  if (used >= section.lines.size()) {
    LogLeftOut(what, rowId);
    return nullptr;
  }
  SingleDataElement* line = section.lines[used++].Get();
  if (line) line->GetGameObject().SetActive(true);
  return line;
}

// The height is returned even without a view, so the panel's sum does not depend on whether the
// section was bound.
float EquipInfoSections::Place(Section& section, float height) {
  engine::RectTransform* view = section.view.Get();
  if (!view) return height;
  view->GetGameObject().SetActive(height > 0);
  view->SetSizeDelta({sizex1, height});
  return height;
}

void EquipInfoSections::HideLines(Section& section) {
  for (const auto& handle : section.lines) {
    if (SingleDataElement* line = handle.Get()) line->GetGameObject().SetActive(false);
  }
}

void EquipInfoSections::LogLeftOut(const char* what, int32_t rowId) {
  // emplace reports false for a pair already stored, so redrawing the same piece does not repeat
  // the warning.
  if (!loggedLeftOut_.emplace(what, rowId).second) return;
  Debuger::LogWarning(std::string("EquipInfoElement: ") + what + " lines of " + std::to_string(rowId) +
                      " beyond the panel's fixed lines are not shown");
}
