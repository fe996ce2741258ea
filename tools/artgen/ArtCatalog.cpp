#include "ArtCatalog.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "Painter.h"
#include "data/DataManager.h"
#include "data/RecordKey.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/SkillCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "data/tables/WorldBossCsvData.h"
#include "engine/ui/Utf8.h"

namespace artgen {
namespace {

// Sizes in pixels, near the size each picture is shown at on the 750-wide
// canvas, so a picture is drawn neither blurred nor much bigger than shown.
constexpr int kIcon = 96;
constexpr int kSmallIcon = 48;
constexpr int kCell = 120;

// The folders of the pictures the client loads by path.
constexpr std::string_view kHandbook = "Art/Handbook/";
constexpr std::string_view kMaps = "Art/Map/";
constexpr std::string_view kFighters = "Art/Char/";

// The default skin, whose figure the new hero wears.
constexpr const char* kDefaultSkin = "zl/chaotian";

// The most ingots a recharge offer's pile shows.
constexpr int32_t kLargestPile = 6;

// The grades of the enchantment marks: the small ones on an item cell, the
// large ones of the development window, each by its quality colour.
constexpr int32_t kGradeMarks = 5;

// Sorted output: the atlases in a fixed order, each in reference order; the
// pictures by path after them.
class Orders {
 public:
  void Add(ArtOrder order) {
    if (order.name.empty() || !seen_.insert(order.Key()).second) return;
    orders_.push_back(std::move(order));
  }
  void Sprite(const std::string& atlas, const std::string& name, ArtKind kind, int32_t quality, const std::string& label,
              const std::string& source, int width = kIcon, int height = kIcon) {
    ArtOrder order;
    order.atlas = atlas;
    order.name = name;
    order.kind = kind;
    order.quality = quality;
    order.label = label;
    order.source = source;
    order.width = width;
    order.height = height;
    Add(std::move(order));
  }
  std::vector<ArtOrder> Take() { return std::move(orders_); }

 private:
  std::set<std::string> seen_;
  std::vector<ArtOrder> orders_;
};

template <typename Row>
std::vector<const Row*> Rows() {
  std::vector<const Row*> rows;
  if (auto list = DataManager::GetList<Row>()) rows.assign(list->begin(), list->end());
  return rows;
}

std::string From(std::string_view table, int32_t id, std::string_view column) {
  return std::string(table) + " " + std::to_string(id) + " " + std::string(column);
}

bool Holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

ArtKind ItemKind(const ItemCsvData& row) {
  switch (row.Type) {
    case 1:
      return Holds(row.Name, "元宝") ? ArtKind::Ingot : ArtKind::Currency;
    case 2:
      return Holds(row.Name, "箱") || Holds(row.Name, "礼包") || Holds(row.Name, "袋") ? ArtKind::Chest
                                                                                     : ArtKind::Consumable;
    case 3:
      return row.subType == 2 ? ArtKind::Gem : ArtKind::Material;
    default:
      return ArtKind::Scroll;
  }
}

ArtKind EquipKind(const EquipCsvData& row) {
  switch (row.equiptype) {
    case 2:
      return ArtKind::Magic;
    case 3:
      return ArtKind::Medal;
    case 4:
      return ArtKind::Wing;
    default:
      break;
  }
  static constexpr ArtKind kBySlot[] = {ArtKind::Helmet,   ArtKind::Armour, ArtKind::Legs,   ArtKind::Weapon,
                                        ArtKind::Necklace, ArtKind::Gloves, ArtKind::Ring,   ArtKind::Boots};
  return row.position >= 1 && row.position <= 8 ? kBySlot[row.position - 1] : ArtKind::Armour;
}

// The skin's front figure: "Art/Char/zl/chaotian/chaotian_front_idle".
std::string SkinFigure(const std::string& resource) {
  const size_t slash = resource.find('/');
  const std::string key = slash == std::string::npos ? resource : resource.substr(slash + 1);
  return std::string(kFighters) + resource + "/" + key + "_front_idle";
}

void Portrait(Orders& orders, const std::string& name, int32_t quality, const std::string& label,
              const std::string& figure, const std::string& source, int size) {
  ArtOrder order;
  order.name = std::string(kHandbook) + name;
  order.kind = ArtKind::Portrait;
  order.quality = quality;
  order.label = label;
  order.figure = figure;
  order.source = source;
  order.width = order.height = size;
  orders.Add(std::move(order));
}

// The pictures of the interface that the client's code names.
void AddInterface(Orders& orders) {
  const std::string code = "the client's code";
  // Item and pet cells: a frame per quality, the suit frame and the empty cell.
  for (int32_t quality = 1; quality <= 6; ++quality) {
    orders.Sprite("main", "ui_main_Grid0" + std::to_string(quality), ArtKind::Frame, quality, "", code, kCell, kCell);
  }
  orders.Sprite("main", "ui_main_Grid07", ArtKind::Frame, 7, "", code, kCell, kCell);
  orders.Sprite("main", "ui_main_GridNone01", ArtKind::Frame, 0, "", code, kCell, kCell);
  for (int32_t grade = 1; grade <= kGradeMarks; ++grade) {
    const auto small = std::to_string(grade);
    const auto large = grade + kGradeMarks < 10 ? "0" + std::to_string(grade + kGradeMarks) : std::to_string(grade + kGradeMarks);
    ArtOrder mark;
    mark.atlas = "main";
    mark.name = "ui_main_GridSSS0" + small;
    mark.kind = ArtKind::GradeMark;
    mark.quality = grade + 1;
    mark.variant = grade;
    mark.source = code;
    mark.width = mark.height = 32;
    orders.Add(mark);
    mark.name = "ui_main_GridSSS" + large;
    mark.width = mark.height = 48;
    orders.Add(mark);
  }
  orders.Sprite("main", "ui_main_GridPet01", ArtKind::TeamMark, 5, "主", code, 48, 48);
  orders.Sprite("main", "ui_main_GridPet02", ArtKind::TeamMark, 3, "助", code, 48, 48);
  orders.Sprite("main", "ui_main_GridPet03", ArtKind::TeamMark, 2, "探", code, 48, 48);
  ArtOrder button;
  button.atlas = "main";
  button.kind = ArtKind::Button;
  button.source = code;
  button.width = 160;
  button.height = 64;
  button.name = "ui_main_Btn01";
  button.variant = 1;
  orders.Add(button);
  button.name = "ui_main_Btn02";
  button.variant = 2;
  orders.Add(button);
  orders.Sprite("main", "ui_main_ProgressExp03", ArtKind::BarFill, 3, "", code, 256, 24);
  orders.Sprite("main", "ui_main_ProgressExp04", ArtKind::BarFill, 5, "", code, 256, 24);
  for (int32_t place = 1; place <= 3; ++place) {
    ArtOrder medal;
    medal.atlas = "main";
    medal.name = "ui_main_Rank0" + std::to_string(place);
    medal.kind = ArtKind::RankMedal;
    medal.variant = place;
    medal.label = std::to_string(place);
    medal.source = code;
    medal.width = medal.height = 64;
    orders.Add(medal);
  }
  orders.Sprite("main", "ui_main_Top_HeadBg01", ArtKind::HeadFrame, 3, "", code, 128, 128);
  orders.Sprite("main", "ui_main_Top_HeadBg02", ArtKind::HeadFrame, 5, "", code, 128, 128);
  orders.Sprite("main", "ui_main_finish_success01", ArtKind::Banner, 5, "胜利", code, 420, 120);
  orders.Sprite("main", "ui_main_finish_fail01", ArtKind::Banner, 0, "失败", code, 420, 120);
  // The arrows of the pet development panels, which their template names:
  // what goes into the pet (feeding, taming, fusing), and what it gives back
  // when freed.
  ArtOrder arrow;
  arrow.atlas = "main";
  arrow.kind = ArtKind::Arrow;
  arrow.source = code;
  arrow.width = 80;
  arrow.height = 40;
  arrow.name = "ui_main_Arrow01";
  arrow.quality = 5;
  arrow.variant = 1;
  orders.Add(arrow);
  arrow.name = "ui_main_Arrow02";
  arrow.quality = 2;
  arrow.variant = 2;
  orders.Add(arrow);
  // The stars a spread boss's row lights for the stars it has won (the
  // unlit ones are the same picture greyed).
  orders.Sprite("main", "ui_main_Star01", ArtKind::RatingStar, 5, "", code, 48, 48);
  orders.Sprite("main", "ui_main_lock01", ArtKind::Lock, 0, "", code, 48, 48);
  orders.Sprite("main", "ui_main_lock02", ArtKind::Lock, 4, "", code, 48, 48);
  // An open gem hole of an item cell, where a gem may be set: a socket with
  // the outline of the gem it waits for.
  orders.Sprite("main", "ui_main_GemHole01", ArtKind::GemHole, 0, "", "the item cell's template", 48, 48);
  // The price icons of the item popup (what a sale gives, what a purchase
  // costs), which are also the top bar's marks of the two currencies.
  orders.Sprite("icon", "ui_icon_Prop01s", ArtKind::Currency, 2, "金币", code, kSmallIcon, kSmallIcon);
  orders.Sprite("icon", "ui_icon_Prop02s", ArtKind::Ingot, 5, "元宝", code, kSmallIcon, kSmallIcon);
  // The login window's age rating (channel 4 shows the second) and logo,
  // and the figure of role creation, which their templates name.
  orders.Sprite("login", "ui_login_Age01", ArtKind::AgeBadge, 2, "12+", code, 90, 110);
  orders.Sprite("login", "ui_login_Age02", ArtKind::AgeBadge, 3, "16+", code, 90, 110);
  orders.Sprite("login", "ui_login_Logo", ArtKind::Logo, 5, "", code, 600, 140);
  ArtOrder hero;
  hero.atlas = "login";
  hero.name = "ui_login_Hero";
  hero.kind = ArtKind::Hero;
  hero.quality = 3;
  hero.label = "勇者";
  hero.figure = SkinFigure(kDefaultSkin);
  hero.source = code;
  hero.width = 300;
  hero.height = 420;
  orders.Add(hero);
}

void AddItems(Orders& orders) {
  for (const ItemCsvData* row : Rows<ItemCsvData>()) {
    const ArtKind kind = ItemKind(*row);
    orders.Sprite("icon", row->resource, kind, row->quality, row->Name, From("item", row->Id, "resource"));
    // The small picture of prices, costs and gem holes.
    orders.Sprite("icon", row->resource + "s", kind, row->quality, row->Name, From("item", row->Id, "resource + s"),
                  kSmallIcon, kSmallIcon);
  }
  for (const EquipCsvData* row : Rows<EquipCsvData>()) {
    orders.Sprite("equip", row->Icon, EquipKind(*row), row->quality, row->Name, From("equip", row->Id, "Icon"));
  }
}

void AddPetsSkillsBuffs(Orders& orders) {
  for (const PetCsvData* row : Rows<PetCsvData>()) {
    ArtOrder order;
    order.atlas = "icon";
    order.name = row->icon;
    order.kind = ArtKind::Pet;
    order.quality = row->quality;
    order.label = row->Name;
    order.shape = PetShape(row->Name);
    order.source = From("pet", row->Id, "icon");
    orders.Add(std::move(order));
  }
  for (const SkinCsvData* row : Rows<SkinCsvData>()) {
    // The wardrobe's and the arena's picture of the skin, plain and deified.
    for (const std::string& resource : {row->resource, row->deifyresource}) {
      if (resource.empty()) continue;
      Portrait(orders, resource, 3, row->Name, SkinFigure(resource), From("skin", row->Id, "resource"), 128);
    }
    ArtOrder order;
    order.atlas = "icon";
    order.name = row->icon;
    order.kind = ArtKind::Portrait;
    order.quality = 3;
    order.label = row->Name;
    order.figure = SkinFigure(row->resource);
    order.source = From("skin", row->Id, "icon");
    orders.Add(std::move(order));
  }
  for (const SkillCsvData* row : Rows<SkillCsvData>()) {
    orders.Sprite("icon", row->Icon, ArtKind::Skill, 0, row->Name, From("skill", row->Id, "Icon"));
    orders.Sprite("icon", row->bufficon, ArtKind::Buff, 0, row->Name, From("skill", row->Id, "bufficon"));
  }
  for (const BuffCsvData* row : Rows<BuffCsvData>()) {
    orders.Sprite("icon", row->Icon, ArtKind::Buff, 0, row->Name, From("buff", row->Id, "Icon"));
  }
  // An activity's buff window shows its first buff's source as the picture.
  for (const ActivityBuffCsvData* activity : Rows<ActivityBuffCsvData>()) {
    for (int32_t buffId : activity->buffId) {
      const auto* buff = DataManager::Get<BuffCsvData>(RecordKey::Int(buffId));
      if (buff) orders.Sprite("icon", buff->source, ArtKind::Buff, 1, buff->Name, From("buff", buff->Id, "source"));
    }
  }
}

void AddRewardsAndOffers(Orders& orders) {
  for (const TitleCsvData* row : Rows<TitleCsvData>()) {
    orders.Sprite("title", row->Icon, ArtKind::Title, row->Quality, row->TitleName, From("title", row->Id, "Icon"), 200,
                  80);
  }
  for (const TaskCsvData* row : Rows<TaskCsvData>()) {
    const std::string& label = row->achieveName.empty() ? row->Name : row->achieveName;
    orders.Sprite("main", row->Icon, ArtKind::Task, 0, label, From("quest", row->Id, "Icon"), 90, 90);
  }
  // The offers show piles that grow with their place in the table, so that
  // a larger offer looks larger.
  int32_t pile = 0;
  for (const ChargeShopCsvData* row : Rows<ChargeShopCsvData>()) {
    ArtOrder order;
    order.atlas = "main";
    order.name = row->Icon;
    order.kind = ArtKind::Ingot;
    order.quality = 5;
    order.label = row->Name;
    // The amount the offer buys, whole ("1280元宝" shows 1280, not 12).
    const size_t digits = row->Name.find_first_not_of("0123456789");
    if (digits != 0 && digits != std::string::npos) order.caption = row->Name.substr(0, digits);
    order.source = From("chargeshop", row->Id, "Icon");
    order.width = order.height = 90;
    order.variant = std::min(++pile, kLargestPile);
    orders.Add(std::move(order));
  }
  for (const ChargePackCsvData* row : Rows<ChargePackCsvData>()) {
    orders.Sprite("main", row->Icon, ArtKind::Gift, 4, row->Name, From("chargepackage", row->Id, "Icon"), 90, 90);
  }
  for (const ExchangeCsvData* row : Rows<ExchangeCsvData>()) {
    orders.Sprite(row->Type == 1 ? "equip" : "icon", row->Icon, ArtKind::Chest, row->quality, row->Name,
                  From("exchange", row->Id, "Icon"));
  }
}

// A stage card's name: the chapter's name without its number, its floor or
// the place of a floor's number ("第一章 幽暗森林" gives "幽暗森林",
// "金币地宫1层" "金币地宫").
std::string StageLabel(const StageCsvData& row) {
  std::string name = row.chaptername;
  if (const size_t space = name.find(' '); name.starts_with("第") && space != std::string::npos) {
    name = name.substr(space + 1);
  }
  if (const size_t slot = name.find("{0}"); slot != std::string::npos) name.erase(slot, 3);
  std::erase_if(name, [](char c) { return c >= '0' && c <= '9'; });
  if (name.ends_with("层") && !name.starts_with("第")) name.resize(name.size() - std::string_view("层").size());
  // What is left of "第{0}层" and "第{0}波" names no place; the kind does.
  if (name.starts_with("第")) return row.Type == 5 ? "爬塔" : "试炼";
  return name;
}

// What a stage kind is called on a card that stages of several names share.
std::string KindLabel(int32_t type) {
  switch (type) {
    case 2:
    case 3:
    case 4:
      return "地宫";
    case 5:
      return "爬塔";
    case 6:
      return "宝藏";
    case 9:
      return "魔王";
    case 10:
      return "悬赏";
    case 11:
      return "试炼";
    default:
      return "冒险";
  }
}

void AddStages(Orders& orders) {
  const std::vector<const StageCsvData*> stages = Rows<StageCsvData>();
  // A card the stages of several chapters share shows their kind, not the
  // name of one of them.
  std::map<std::string, std::set<std::string>> labels;
  for (const StageCsvData* row : stages) labels[row->Icon].insert(StageLabel(*row));
  for (const StageCsvData* row : stages) {
    const std::string label = labels[row->Icon].size() > 1 ? KindLabel(row->Type) : StageLabel(*row);
    orders.Sprite("stage", row->Icon, ArtKind::StageCard, row->Type == 1 ? 3 : 4, label, From("stage", row->Id, "Icon"),
                  200, 160);
  }
  for (const StageCsvData* row : Rows<StageCsvData>()) {
    ArtOrder map;
    map.name = std::string(kMaps) + row->background;
    map.kind = ArtKind::Map;
    map.label = row->background;
    map.source = From("stage", row->Id, "background");
    map.width = 375;
    map.height = 667;
    orders.Add(std::move(map));
  }
  // The arena's ring.
  ArtOrder arena;
  arena.name = std::string(kMaps) + "map_leitai";
  arena.kind = ArtKind::Map;
  arena.label = "map_leitai";
  arena.source = "the client's code";
  arena.width = 375;
  arena.height = 667;
  orders.Add(std::move(arena));
}

// Monster and boss cards wear the colours of the figure the battle shows.
void AddPortraits(Orders& orders) {
  for (const MonsterCsvData* row : Rows<MonsterCsvData>()) {
    const int32_t quality = row->Type == 2 ? 6 : 3;
    const std::string figure = std::string(kFighters) + row->resource;
    Portrait(orders, row->Icon, quality, row->Name, figure, From("monster", row->Id, "Icon"), 160);
    Portrait(orders, row->sIcon, quality, row->Name, figure, From("monster", row->Id, "sIcon"), 128);
  }
  for (const GodSlainCsvData* row : Rows<GodSlainCsvData>()) {
    const std::string figure = std::string(kFighters) + row->resource;
    Portrait(orders, row->Icon, 6, row->Name, figure, From("godslain", row->Id, "Icon"), 160);
    Portrait(orders, row->sIcon, 6, row->Name, figure, From("godslain", row->Id, "sIcon"), 192);
  }
  for (const WorldBossCsvData* row : Rows<WorldBossCsvData>()) {
    const std::string figure = std::string(kFighters) + row->Resource;
    Portrait(orders, row->Img, 6, row->Name, figure, From("worldboss", row->Id, "Img"), 256);
    Portrait(orders, row->Icon, 6, row->Name, figure, From("worldboss", row->Id, "Icon"), 160);
  }
}

}  // namespace

bool CarriesEmblem(ArtKind kind) {
  switch (kind) {
    case ArtKind::Currency:
    case ArtKind::Ingot:
    case ArtKind::Material:
    case ArtKind::Gem:
    case ArtKind::Consumable:
    case ArtKind::Chest:
    case ArtKind::Scroll:
    case ArtKind::Skill:
    case ArtKind::Buff:
    case ArtKind::Task:
    case ArtKind::Gift:
    case ArtKind::Medal:
    case ArtKind::Pet:
      return true;
    default:
      return false;
  }
}

std::string ThingOf(const ArtOrder& order) {
  if (const NameSign sign = SignOfName(order.label); sign.emblem != Emblem::None) return std::string(sign.word);
  std::string name = ShortName(order.label, order.label.size());
  std::erase_if(name, [](char c) { return c >= '0' && c <= '9'; });
  return name;
}

void AssignEmblems(std::vector<ArtOrder>& orders) {
  // A sign is an emblem, plain or ringed.
  using Sign = std::pair<Emblem, bool>;
  struct Kind {
    std::map<std::string, Sign> byThing;
    std::set<Sign> used;
  };
  std::map<std::pair<std::string, ArtKind>, Kind> kinds;
  auto carries = [](const ArtOrder& order) { return CarriesEmblem(order.kind) && !order.label.empty(); };
  // First the things whose names suggest a free emblem, so that a name
  // without one does not take another's.
  for (const ArtOrder& order : orders) {
    if (!carries(order)) continue;
    Kind& kind = kinds[{order.atlas, order.kind}];
    const Sign sign{SignOfName(order.label).emblem, false};
    const std::string thing = ThingOf(order);
    if (sign.first == Emblem::None || kind.byThing.contains(thing) || kind.used.contains(sign)) continue;
    kind.used.insert(sign);
    kind.byThing.emplace(thing, sign);
  }
  // Then the rest, the first sign free, plain before ringed; past the last,
  // they come round again, told apart by colour and name.
  constexpr auto kFirst = static_cast<int32_t>(Emblem::None) + 1;
  constexpr auto kCount = static_cast<int32_t>(Emblem::Count) - kFirst;
  for (ArtOrder& order : orders) {
    if (!carries(order)) continue;
    Kind& kind = kinds[{order.atlas, order.kind}];
    auto known = kind.byThing.find(ThingOf(order));
    if (known == kind.byThing.end()) {
      const auto taken = static_cast<int32_t>(kind.byThing.size());
      Sign sign{static_cast<Emblem>(kFirst + taken % kCount), false};
      for (int32_t i = 0; i < 2 * kCount; ++i) {
        const Sign candidate{static_cast<Emblem>(kFirst + i % kCount), i >= kCount};
        if (!kind.used.contains(candidate)) {
          sign = candidate;
          break;
        }
      }
      kind.used.insert(sign);
      known = kind.byThing.emplace(ThingOf(order), sign).first;
    }
    order.emblem = known->second.first;
    order.ringed = known->second.second;
  }
}

namespace {

std::vector<std::string> Letters(const std::string& name) {
  std::vector<std::string> letters;
  for (size_t at = 0; at < name.size();) {
    const size_t next = engine::ui::CodePointOffset(name.substr(at), 1);
    letters.push_back(name.substr(at, next == 0 ? 1 : next));
    at += next == 0 ? 1 : next;
  }
  return letters;
}

}  // namespace

void AssignCaptions(std::vector<ArtOrder>& orders) {
  auto named = [](const ArtOrder& order) { return !order.atlas.empty() && CaptionBand(order) > 0; };
  auto thing = [](const ArtOrder& order) { return ShortName(order.label, order.label.size()); };
  auto graded = [](const ArtOrder& order) { return !GradeLetter(order.label).empty(); };
  // Each atlas's first-two captions and the things that show them; graded
  // names take captions of their own below.
  std::map<std::string, std::map<std::string, std::set<std::string>>> firstTwo;
  for (const ArtOrder& order : orders) {
    if (named(order) && !graded(order)) firstTwo[order.atlas][ShortName(order.label, 2)].insert(thing(order));
  }
  std::map<std::string, std::map<std::string, std::string>> chosen;  // atlas -> name -> caption
  // Takes the first candidate no other name of the atlas shows.
  auto choose = [&](ArtOrder& order, const std::string& name, const std::vector<std::string>& candidates) {
    auto& captions = firstTwo[order.atlas];
    auto& mine = chosen[order.atlas];
    if (const auto known = mine.find(name); known != mine.end()) {
      order.caption = known->second;
      return;
    }
    for (const std::string& candidate : candidates) {
      if (captions.contains(candidate)) continue;
      order.caption = candidate;
      captions[candidate].insert(name);
      mine.emplace(name, candidate);
      return;
    }
  };
  for (ArtOrder& order : orders) {
    if (!named(order) || graded(order)) continue;
    const std::string name = thing(order);
    const std::string first = ShortName(order.label, 2);
    // A name of two characters is its own caption; the others give way.
    if (firstTwo[order.atlas][first].size() == 1 || name == first) continue;
    const std::vector<std::string> letters = Letters(name);
    const size_t n = letters.size();
    std::vector<std::string> candidates;
    if (n >= 2) candidates.push_back(letters[0] + letters[n - 1]);
    if (n >= 3) candidates.push_back(letters[n - 2] + letters[n - 1]);
    if (n >= 3) candidates.push_back(letters[0] + letters[2]);
    for (size_t i = 1; i + 1 < n; ++i) candidates.push_back(letters[i] + letters[n - 1]);
    choose(order, name, candidates);
  }
  // The grades of one thing share its emblem and differ in frame colour
  // alone, so their captions tell the grade: its letter and the thing's last
  // ("初粮", "中粮"), or, where another thing of that grade ends alike
  // ("一阶加速符", "一阶掉落符"), its first ("一加", "一掉").
  std::map<std::string, std::map<std::string, std::set<std::string>>> endings;  // atlas and grade -> last -> things
  for (const ArtOrder& order : orders) {
    if (!named(order) || !graded(order)) continue;
    const std::vector<std::string> letters = Letters(thing(order));
    if (!letters.empty()) endings[order.atlas + GradeLetter(order.label)][letters.back()].insert(thing(order));
  }
  for (ArtOrder& order : orders) {
    if (!named(order) || !graded(order)) continue;
    const std::string grade = GradeLetter(order.label);
    const std::vector<std::string> letters = Letters(thing(order));
    if (letters.empty()) continue;
    std::vector<std::string> candidates;
    const bool ownEnding = endings[order.atlas + grade][letters.back()].size() == 1;
    if (ownEnding) candidates.push_back(grade + letters.back());
    for (const std::string& letter : letters) candidates.push_back(grade + letter);
    choose(order, order.label, candidates);
  }
}

std::string PetShape(const std::string& name) {
  static constexpr std::pair<std::string_view, std::string_view> kShapes[] = {
      {"狐", "beast"}, {"猫", "beast"}, {"豹", "beast"}, {"狼", "beast"},  {"虎", "beast"},   {"兔", "rabbit"},
      {"猪", "boar"},  {"熊", "bear"},  {"龟", "turtle"}, {"麒", "qilin"}, {"麟", "qilin"},   {"鹰", "winged"},
      {"鸟", "winged"}, {"凤", "winged"}, {"蛟", "serpent"}, {"蛇", "serpent"}, {"蛛", "bug"}, {"蝎", "bug"}};
  for (const auto& [part, shape] : kShapes) {
    if (name.find(part) != std::string::npos) return std::string(shape);
  }
  return "spirit";
}

void LoadTables(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".csv") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    DataManager::FillCsvData(file.stem().string(), lines);
  }
}

std::vector<ArtOrder> ListArt() {
  Orders orders;
  AddInterface(orders);
  AddItems(orders);
  AddPetsSkillsBuffs(orders);
  AddRewardsAndOffers(orders);
  AddStages(orders);
  AddPortraits(orders);
  std::vector<ArtOrder> all = orders.Take();
  AssignEmblems(all);
  AssignCaptions(all);
  return all;
}

}  // namespace artgen
