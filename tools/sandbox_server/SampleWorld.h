#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BossCatalog.h"
#include "StagePlays.h"
#include "ChargeCatalog.h"
#include "GrowthFacts.h"
#include "DevelopFacts.h"
#include "RolePanels.h"
#include "RoleRates.h"
#include "platform/Result.h"

namespace sandbox {

// Groups of table id and count (or id, level and quality above 200000).
using RewardGroups = std::vector<std::vector<int32_t>>;

// One stage as the game server needs it.
struct AdventureStage {
  int32_t id = 0;
  int32_t type = 0;
  int32_t nextStage = 0;
  int32_t gold = 0;
  int32_t exp = 0;
  RewardGroups clearbonus;
  RewardGroups unchangeddrop;
  // The monsters of one run, in order.
  std::vector<int32_t> monsters;
  // The random drop groups, each drawn once a won run (StageDrops.h).
  std::vector<RewardGroups> randomDrops;
};

// A random event a scroll can draw that is fought: its row, type and what
// winning gives.
struct FightEvent {
  int32_t id = 0;
  int32_t type = 0;
  int32_t level = 0;
  int32_t exp = 0;
  int32_t coin = 0;
};

// A random event a scroll can draw that offers something for a price (3 a
// pet, 4 the worn skin's next level): its row, type and price (item id and
// count).
struct OfferEvent {
  int32_t id = 0;
  int32_t type = 0;
  std::vector<int32_t> cost;
};

// What the game server needs of one item row: whether and how it can be
// used, what using one gives and how many a player may hold.
struct ItemFacts {
  int32_t id = 0;
  // 2 consumable; only those can be used.
  int32_t type = 0;
  // 1 and 3 are equipment chests.
  int32_t subType = 0;
  // "3" with a level in arg2; "2" or "4" with the buff arg2 grants.
  std::string arg1;
  std::string arg2;
  // Table id and count pairs one use gives.
  std::vector<int32_t> gives;
  int64_t upperLimit = 0;
  // What one unit fed to a pet adds to its experience; 0 for other items.
  int64_t petExp = 0;
};

// One shop row: what one purchase gives and costs.
struct ShopGoods {
  int32_t id = 0;
  // 2: under the shared daily limit.
  int32_t type = 0;
  int32_t goodsId = 0;
  int64_t goodsCount = 0;
  int32_t priceItem = 0;
  int64_t price = 0;
};

// What the game server knows of an equipment row.
struct EquipFacts {
  int32_t equiptype = 0;
  // Slot 1 to 14; the loadout slot is one less.
  int32_t position = 0;
  int32_t level = 0;
  int32_t quality = 0;
  // 1: any player level may wear it.
  int32_t lvlimit = 0;
  // Groups of material item id and count.
  std::vector<std::vector<int32_t>> decompose;
  // The first base attribute: id and value.
  int32_t mainAttribute = 0;
  int32_t mainValue = 0;
  std::vector<int32_t> qualityBuffs;
};

// A catch event: its chance weight (and the weight a soul stone adds), what
// it brings (1 a pet, 2 items, else nothing), the weights of the qualities a
// caught pet has (groups of quality and weight) and the items it gives.
struct CatchEvent {
  static constexpr int32_t kPet = 1;
  static constexpr int32_t kItems = 2;

  int32_t id = 0;
  int32_t weight = 0;
  int32_t soulWeight = 0;
  int32_t drop = 0;
  RewardGroups qualityWeights;
  RewardGroups items;
};

// Raising a pet to a star: the star experience it needs (one a fusion) and
// what each fusion towards it costs (item id and count).
struct StarStep {
  int32_t exp = 0;
  std::vector<int32_t> cost;
};

// What the game server knows of the pet tables.
struct PetFacts {
  // The pet table's rows in table order: id and quality.
  std::vector<std::pair<int32_t, int32_t>> rows;
  // The catch events in table order.
  std::vector<CatchEvent> catchEvents;
  // Pet level -> the experience from it to the next.
  std::map<int32_t, int32_t> levelExp;
  // Star reached -> its step.
  std::map<int32_t, StarStep> stars;
  // Pet quality -> the growth a swallowed pet of it gives, and what
  // swallowing such a pet costs (item id and count).
  std::map<int32_t, int32_t> swallowGrowth;
  std::map<int32_t, std::vector<int32_t>> swallowCost;
  // Pet quality -> what freeing such a pet gives: item id and count.
  std::map<int32_t, std::pair<int32_t, int32_t>> freeGet;
  // Catches a role gets each game day.
  int32_t dailyCatches = 0;
  int32_t maxLevel = 1;
  int32_t maxLoyalty = 100;
  int32_t maxGrowth = 100;
  int32_t maxStar = 5;

  // The quality of the pet row; 0 for a row the table lacks.
  [[nodiscard]] int32_t QualityOf(int32_t csvId) const;
};

// The alchemy tables as the game server checks a step: each rank's
// attributes with the points the rank allows them, the price of a point by
// cost row, and each alchemy level's advance.
struct AlchemyFacts {
  struct Cap {
    int32_t attributeId = 0;
    int32_t points = 0;
  };
  struct Advance {
    int32_t deifyLevel = 0;
    RewardGroups cost;
  };
  // Rank -> its attributes in table order.
  std::map<int32_t, std::vector<Cap>> ranks;
  // Cost row -> the groups of item id and count one point costs.
  std::map<int32_t, RewardGroups> costs;
  // Alchemy level -> the advance to the next one.
  std::map<int32_t, Advance> advances;
};

// One offer of the score exchange: its kind (1 equipment, 2 item, 3 pet, 4
// other), the goods of one unit (id, then count, or level for equipment,
// then quality when given) and the price of one unit in an item's stacks.
struct ExchangeOffer {
  int32_t id = 0;
  int32_t type = 0;
  std::vector<std::vector<int32_t>> goods;
  int32_t priceItem = 0;
  int64_t price = 0;
};

// One synthesis recipe: its category (1 to 3 equipment), the product, the
// materials of one unit and its price of one unit (item id and amount).
struct Recipe {
  int32_t id = 0;
  int32_t type = 0;
  int32_t resultId = 0;
  RewardGroups materials;
  int32_t costItem = 0;
  int64_t cost = 0;
};

// One smelting material: units per rate share, the percent a share adds and
// the two items a success gives.
struct SmeltFacts {
  int32_t scale = 0;
  int32_t prob = 0;
  int32_t result = 0;
  int32_t products = 0;
};

struct QuestFacts {
  int32_t taskType = 0;
  // 1: handed in as totalProgress pieces of the item first in targetType.
  int32_t require = 0;
  std::vector<int32_t> targetType;
  int32_t totalProgress = 0;
  RewardGroups items;
};

// The facts of the sample tables the game server's sample player is built
// from, read once at start-up from the packed table files the resource server
// publishes, with the client's own table reader, so the player the client
// receives names only rows its tables hold. Immutable once loaded: any thread.
class SampleWorld {
 public:
  // Reads "stage", "item", "equip", "skin", "pet", "quest", "shop",
  // "constant", "vipconfig", "player", "treasurehunt", "randomevent",
  // "offlineconfig", "petevent", "petlevel", "petcultivate", "petsysconfig", "petreconcile",
  // "alchemy", "alchemycost", "alchemyadvance", "signinconfig", "exchange", "synthesis", "materialmelting", the
  // recharge tables, the growth tables and the boss tables from the folder.
  [[nodiscard]] static platform::Result<SampleWorld> Load(const std::filesystem::path& rawFolder,
                                                          const std::string& tableKey);

  // An adventure stage; nullptr for other kinds.
  [[nodiscard]] const AdventureStage* Stage(int32_t id) const;
  // The equipment row's facts; nothing for an id the table lacks.
  [[nodiscard]] const EquipFacts* Equip(int32_t csvId) const;
  // A stage of any kind.
  [[nodiscard]] const AdventureStage* AnyStage(int32_t id) const;
  // The adventure stage a new player starts with.
  [[nodiscard]] int32_t FirstStage() const { return firstStage_; }
  [[nodiscard]] const ItemFacts* Item(int32_t id) const;
  [[nodiscard]] const ShopGoods* Goods(int32_t id) const;
  // Type 2 shop purchases a day at a VIP level: the base constant plus the
  // level's extra; nothing when the level is unlimited.
  [[nodiscard]] std::optional<int64_t> DailyShopLimit(int32_t vipLevel) const;

  // Currency and material stacks of a new player: table id and count.
  std::vector<std::pair<int32_t, int64_t>> startItems;
  // The first piece of ordinary equipment that any level may wear, its
  // table id, slot and quality; what an equipment chest shows.
  int32_t equipCsvId = 0;
  int32_t equipPosition = 0;
  int32_t equipQuality = 0;
  // The wings of the equipment table in id order: the n-th is the wing of
  // VIP level n.
  std::vector<int32_t> wingIds;
  // The skins at level 1 in table order, and each skin's highest level.
  std::vector<int32_t> skinIds;
  std::map<int32_t, int32_t> skinLevels;
  AlchemyFacts alchemy;
  PetFacts pets;
  // Task id -> what finishing it asks and gives.
  std::map<int32_t, QuestFacts> quests;
  // Sign-in day -> [item id, count].
  std::map<int32_t, std::vector<int32_t>> signInRewards;
  // VIP level -> the sign-in reward bonus in ten-thousandths.
  std::map<int32_t, int32_t> signInRates;
  // What raises a role's fight payouts: VIP levels, titles, skins, buffs.
  RateFacts rates;
  // Level -> experience needed for the next; the last level needs none.
  std::map<int32_t, int32_t> levelExp;
  // Level -> the adventure stage a role must have cleared before experience
  // counts on that level; levels without a gate are not listed.
  std::map<int32_t, int32_t> levelGates;
  // Treasure scroll item id -> the stage its fight is in.
  std::map<int32_t, int32_t> treasureStages;
  // The fought random events, by level band.
  std::vector<FightEvent> fightEvents;
  // The tower, the dungeons and the offline tracks.
  StagePlays plays;
  // The recharge offers, VIP gifts and basin rolls.
  ChargeCatalog charge;
  // Medal and wing levels, stars and deify.
  GrowthFacts growth;
  // Strengthening, recasting, enchanting, refining and gem holes.
  DevelopFacts develop;
  // The world boss and the wild bosses.
  BossCatalog bosses;
  // Score exchange offers by id.
  std::map<int32_t, ExchangeOffer> exchange;
  // The skills and the running activity.
  PanelCatalog panels;
  // Synthesis recipes by id and smelting materials by item id.
  std::map<int32_t, Recipe> recipes;
  std::map<int32_t, SmeltFacts> smelting;
  // The offering random events by type: the first row of each type.
  std::map<int32_t, OfferEvent> offerEvents;
  // Skin id and level -> raising that skin from that level: item id and count
  // per group.
  std::map<std::pair<int32_t, int32_t>, RewardGroups> skinCosts;

 private:
  std::map<int32_t, AdventureStage> stages_;
  std::map<int32_t, EquipFacts> equips_;
  int32_t firstStage_ = 0;
  std::map<int32_t, ItemFacts> items_;
  std::map<int32_t, ShopGoods> shop_;
  int64_t dailyShopBase_ = 0;
  // VIP level to its extra daily purchases (-1 unlimited).
  std::map<int32_t, int64_t> vipShopTimes_;
};

}  // namespace sandbox
