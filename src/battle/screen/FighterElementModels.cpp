// The fighter view's model pair and name line, chosen by the kind of fighter.
#include <optional>
#include <string>

#include "app/Debuger.h"
#include "assets/ResourceManager.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/FighterElement.h"
#include "data/DataManager.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/WorldBossCsvData.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/PopupRules.h"

namespace {

// World-boss rows are keyed by boss level, at most this; wild-boss fighters
// carry their row id above the second bound.
constexpr int32_t kLastWorldBossId = 100;
// A wild boss's row id is its fighter id less this base, so fighter 8101 reads row 1 and fighter
// 10000 reads row 1900.
constexpr int32_t kWildBossIdBase = 8100;
constexpr int32_t kLastWildBossId = 10000;
constexpr int32_t kFirstMonsterId = 10001;
// Stands in when no skin row supplies a resource. For the player's back side it leads to
// "zl/chaotian/chaotian_back_idle" below the character folder.
constexpr const char* kDefaultSkin = "zl/chaotian";
// Colour table entries (1-based qualities) of the name line by row type.
constexpr int32_t kNormalQuality = 1;
constexpr int32_t kBossQuality = 6;
constexpr int32_t kOtherQuality = 5;

// What the view draws of a monster-type fighter of a PVE fight.
struct MonsterLook {
  std::string resource;
  float scale = 1;
  // Stays zero for both kinds of boss, as only monster rows supply a position.
  engine::Vector3 offset;
  int32_t level = 0;
  std::string name;
  int32_t type = 0;
};

// Tells apart an id outside every range (NoRowKind) from one inside a range whose table lacks the
// row (MissingRow). ShowMonsterModels logs only the second.
enum class LookKind { Row, NoRowKind, MissingRow };

// Chooses the table by id range: 10001 and up are monsters, 100 and below world bosses, 8101 to
// 10000 wild bosses. Ids from 101 to 8100 belong to no table. The look is filled only when Row is
// returned; otherwise it keeps what the caller put in.
LookKind FindLook(int32_t id, MonsterLook& look) {
  if (id >= kFirstMonsterId) {
    const auto* row = DataManager::Get<MonsterCsvData>(RecordKey::Int(id));
    if (!row) return LookKind::MissingRow;
    look = {row->resource, row->scale, {}, row->level, row->Name, row->Type};
    // A position with fewer than two numbers counts as none and leaves the offset at zero; numbers
    // after the second are ignored.
    if (row->position.size() >= 2) {
      look.offset = {static_cast<float>(row->position[0]), static_cast<float>(row->position[1]), 0};
    }
    return LookKind::Row;
  }
  if (id <= kLastWorldBossId) {
    const auto* row = DataManager::Get<WorldBossCsvData>(RecordKey::Int(id));
    if (!row) return LookKind::MissingRow;
    look = {row->Resource, row->scale, {}, row->level, row->Name, row->Type};
    return LookKind::Row;
  }
  if (id > kWildBossIdBase && id <= kLastWildBossId) {
    const auto* row = DataManager::Get<GodSlainCsvData>(RecordKey::Int(id - kWildBossIdBase));
    if (!row) return LookKind::MissingRow;
    look = {row->resource, row->scale, {}, row->level, row->Name, row->Type};
    return LookKind::Row;
  }
  return LookKind::NoRowKind;
}

// Goes on searching behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty one is found at every
// position.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string LastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The second "/"-separated part of a skin resource ("zl/chaotian" gives
// "chaotian"); a resource of one part names itself.
std::string SkinKey(const std::string& resource) {
  const size_t slash = resource.find('/');
  if (slash == std::string::npos) return resource;
  // Parts after the second are cut off: in "zl/chaotian/x" the slashes are at 2 and 11, which
  // gives the 8 characters of "chaotian".
  const size_t end = resource.find('/', slash + 1);
  return resource.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
}

// Types 1 and 2 have their own colours; every other value, 0 included, shares the third.
int32_t QualityOfType(int32_t type) {
  if (type == 1) return kNormalQuality;
  if (type == 2) return kBossQuality;
  return kOtherQuality;
}

// Both conditions matter: outside PVE a monster-type fighter is drawn from its skin and named from
// its own fighter data, not from the monster tables.
bool IsPveMonster(const Fighter& fighter) {
  return fighter.fighterData.fighterType == eFighterType::Monster &&
         FightManager::Instance()->FightScene == eFightScene::PVE;
}

}  // namespace

// Takes one of three routes: table models for a PVE monster, the front side of its own skin for a
// monster-type fighter elsewhere, and the back side of the worn skin for the rest. The last route
// reads the logged-in player's data, not the fighter's.
void FighterElement::ShowModels(const Fighter& fighter) {
  const FighterData& data = fighter.fighterData;
  if (IsPveMonster(fighter)) {
    ShowMonsterModels(fighter);
    return;
  }
  if (data.fighterType == eFighterType::Monster) {
    ShowSkinModels(data.SkinCsv ? data.SkinCsv->resource : kDefaultSkin, "_front");
    return;
  }
  std::string resource = kDefaultSkin;
  if (const auto skins = DataManager::GetList<SkinSvrData>()) {
    for (const SkinSvrData* skin : *skins) {
      // The first worn skin ends the search, even when it has no table row; the default skin then
      // stays in place.
      if (!skin->isWear) continue;
      const UserInfoData* user = DataManager::Get<UserInfoData>();
      if (skin->SkinCsv) {
        // Any deify level other than 0 selects the deified look. Without a user record the plain
        // one is used.
        resource = user && user->deifylevel != 0 ? skin->SkinCsv->deifyresource : skin->SkinCsv->resource;
      } else {
        Debuger::LogError("穿戴的皮肤没有皮肤表行：" + std::to_string(skin->Id));
      }
      break;
    }
  }
  ShowSkinModels(resource, "_back");
}

void FighterElement::ShowMonsterModels(const Fighter& fighter) {
  MonsterLook look;
  const int32_t id = fighter.fighterData.Id;
  const LookKind kind = FindLook(id, look);
  // An id outside every range leaves the current models standing without a log entry.
  if (kind == LookKind::NoRowKind) return;
  if (kind == LookKind::MissingRow) {
    Debuger::LogError("怪物没有表行，沿用当前模型：" + std::to_string(id));
    return;
  }
  const std::string path = kCharFolder + look.resource;
  Debuger::Log("怪物资源路径 " + path);
  const std::string name = LastPart(path);
  PlaceModel(fightIdleObj, path, name, 0, look.scale, &look.offset);
  // The attack model's path is derived from the idle one, so "a/wolf_idle" gives "a/wolf_atk". The
  // replacement covers the whole path, folders included; a resource without "idle" in it yields
  // the same template for both slots.
  PlaceModel(fightAtkObj, ReplaceAll(path, "idle", "atk"), ReplaceAll(name, "idle", "atk"), 1, look.scale, &look.offset);
}

// Builds both paths from the skin key and the side: "zl/chaotian" with "_back" gives
// "zl/chaotian/chaotian_back_idle" and "zl/chaotian/chaotian_back_atk". The null offset leaves the
// position as the template has it.
void FighterElement::ShowSkinModels(const std::string& resource, const std::string& side) {
  const std::string key = SkinKey(resource);
  const std::string folder = kCharFolder + resource + "/";
  PlaceModel(fightIdleObj, folder + key + side + "_idle", key + side + "_idle", 0, 1, nullptr);
  PlaceModel(fightAtkObj, folder + key + side + "_atk", key + side + "_atk", 1, 1, nullptr);
}

void FighterElement::PlaceModel(engine::Handle<engine::GameObject>& slot, const std::string& path,
                                const std::string& name, int siblingIndex, float scale, const engine::Vector3* offset) {
  // The name given to the model below serves as its identity, so showing the same fighter again
  // neither loads nor rebuilds anything.
  if (engine::GameObject* kept = slot.Get(); kept && kept->Name() == name) return;
  const auto* source = ResourceManager::Instance()->Load<engine::Template>(path);
  // The template is loaded before the old model is destroyed, so a failed load leaves the slot
  // with a usable model.
  if (!source) {
    Debuger::LogError("战斗模型模板缺少，沿用当前模型：" + path);
    return;
  }
  // Destroyed at once rather than later, so the old model no longer takes a place among the
  // siblings when the new one gets its index.
  if (engine::GameObject* old = slot.Get()) engine::DestroyImmediate(*old);
  // Without an icon node the model hangs directly below this element.
  engine::Transform* parent = fighterIcon.Get() ? fighterIcon.Get() : &CachedTransform();
  engine::GameObject& model = engine::Instantiate(*source, parent);
  model.SetName(name);
  model.GetTransform().SetLocalScale(engine::Vector3{scale, scale, 1});
  model.GetTransform().SetSiblingIndex(siblingIndex);
  if (offset) model.GetTransform().SetLocalPosition(*offset);
  slot = model;
}

// Follows the same split as ShowModels. When the table row or the user record is absent, the line
// keeps its earlier text.
void FighterElement::ShowName(const Fighter& fighter) {
  engine::ui::Text* line = fighterName.Get();
  if (!line) return;
  const FighterData& data = fighter.fighterData;
  if (IsPveMonster(fighter)) {
    MonsterLook look;
    if (FindLook(data.Id, look) != LookKind::Row) return;
    // Only this branch colours the line, by the row's type. The table name goes in as it is, while
    // the other branches escape names so that markup characters in them show as plain text.
    line->SetText("<color=#" + PopupRules::QualityColorHex(QualityOfType(look.type)) + ">等级" +
                  std::to_string(look.level) + "  " + look.name + "</color>");
    return;
  }
  if (data.fighterType == eFighterType::Monster) {
    line->SetText("等级" + std::to_string(data.Level) + "  " + engine::ui::EscapeRichText(data.fightName));
    return;
  }
  // The player's view always shows the logged-in player.
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  // A deified player shows the deify level in place of the ordinary level.
  const std::string rank = user->deifylevel != 0 ? "封神" + std::to_string(user->deifylevel) : "等级" + std::to_string(user->level);
  line->SetText(rank + "  " + engine::ui::EscapeRichText(user->Name));
}
