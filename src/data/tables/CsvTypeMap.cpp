/*
 * Ties table file names to the classes that parse their rows. RegisterCsvTypes makes one Register
 * call per row type, passing the type as template argument, its name as text and the list of files
 * that hold such rows. Several files can share a type, and they are then read by the same
 * constructor, so their columns must be laid out alike. A new table needs a row class, an include
 * and an entry here, or the loader passes over it.
 */
#include "data/tables/CsvTypeMap.h"

#include "data/CsvTypeRegistry.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/AlchemyAdvanceCsvData.h"
#include "data/tables/AlchemyCostCsvData.h"
#include "data/tables/AlchemyCsvData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BowlCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/ChargeCsvData.h"
#include "data/tables/ChargePackCsvData.h"
#include "data/tables/ChargeShopCsvData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/DeifyAttributeCsvData.h"
#include "data/tables/DeifyCsvData.h"
#include "data/tables/DropitemCsvData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/GodSlainRankCsvData.h"
#include "data/tables/HandBookCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/OfflineCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PetEventCsvData.h"
#include "data/tables/PetLevelCsvData.h"
#include "data/tables/PetReconcileCsvData.h"
#include "data/tables/PetSysconfigCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/PrivacyCsvData.h"
#include "data/tables/QuestionCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/RandomnameCsvData.h"
#include "data/tables/ShieldCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/SkillCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/SlotCostCsvData.h"
#include "data/tables/SmeltCsvData.h"
#include "data/tables/SoundCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/StarWeightCsvData.h"
#include "data/tables/StrengthenCsvData.h"
#include "data/tables/SuitCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "data/tables/SysCNCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "data/tables/TreasureStageCsvData.h"
#include "data/tables/VipCsvData.h"
#include "data/tables/WingenhanceCsvData.h"
#include "data/tables/WorldBossCsvData.h"
#include "data/tables/WorldBossRewardCsvData.h"

// Every table file the client knows, by its exact name, and the row type it
// holds. Names missing here are ignored by the loader.
void RegisterCsvTypes(CsvTypeRegistry& registry) {
  // The quoted type name repeats the template argument by hand; the compiler does not compare the
  // two, so rename both together.
  registry.Register<ActivityBuffCsvData>("ActivityBuffCsvData", {"activitiesbuff"});
  // Names count as a whole: alchemy is also the start of alchemycost and alchemyadvance, which
  // hold other row types.
  registry.Register<AlchemyCsvData>("AlchemyCsvData", {"alchemy"});
  registry.Register<AlchemyCostCsvData>("AlchemyCostCsvData", {"alchemycost"});
  registry.Register<AlchemyAdvanceCsvData>("AlchemyAdvanceCsvData", {"alchemyadvance"});
  registry.Register<AttributeCsvData>("AttributeCsvData", {"attribute"});
  // Letter case is part of the name, here the capital B.
  registry.Register<BowlCsvData>("BowlCsvData", {"treasureBowl"});
  // Five files share one row type, so a column added to buff1 has to be added to buff2 through
  // buff5 as well.
  registry.Register<BuffCsvData>("BuffCsvData", {"buff1", "buff2", "buff3", "buff4", "buff5"});
  registry.Register<ChargeCardCsvData>("ChargeCardCsvData", {"chargecard"});
  registry.Register<ChargeCsvData>("ChargeCsvData", {"charge"});
  // Both pack files are read with the same nine columns, 0 to 8.
  registry.Register<ChargePackCsvData>("ChargePackCsvData", {"chargepackage", "chargepackageIndefinite"});
  registry.Register<ChargeShopCsvData>("ChargeShopCsvData", {"chargeshop"});
  registry.Register<ConstantCsvData>("ConstantCsvData", {"constant"});
  registry.Register<DeifyAttributeCsvData>("DeifyAttributeCsvData", {"deifyattribute"});
  registry.Register<DeifyCsvData>("DeifyCsvData", {"deify"});
  // The parts are listed one by one, so an eighth file would stay unread until its name is added.
  registry.Register<DropitemCsvData>(
      "DropitemCsvData", {"dropitem1", "dropitem2", "dropitem3", "dropitem4", "dropitem5", "dropitem6", "dropitem7"});
  registry.Register<EquipCsvData>("EquipCsvData", {"equip"});
  registry.Register<ErrorCodeCsvData>("ErrorCodeCsvData", {"errorCode"});
  registry.Register<ExchangeCsvData>("ExchangeCsvData", {"exchange"});
  registry.Register<GodSlainCsvData>("GodSlainCsvData", {"godslain"});
  registry.Register<GodSlainRankCsvData>("GodSlainRankCsvData", {"godslainrankbonus"});
  registry.Register<HandBookCsvData>("HandBookCsvData", {"handbook"});
  registry.Register<ItemCsvData>("ItemCsvData", {"item"});
  registry.Register<MedalenhanceCsvData>("MedalenhanceCsvData", {"medalenhance"});
  // The unnumbered monster file stands beside monster1 to monster4, five in all; building the
  // names from numbers alone would lose it.
  registry.Register<MonsterCsvData>("MonsterCsvData", {"monster", "monster1", "monster2", "monster3", "monster4"});
  registry.Register<OfflineCsvData>("OfflineCsvData", {"offlineconfig"});
  registry.Register<PetCsvData>("PetCsvData", {"pet"});
  registry.Register<PetCultivateCsvData>("PetCultivateCsvData", {"petcultivate"});
  registry.Register<PetEventCsvData>("PetEventCsvData", {"petevent"});
  registry.Register<PetLevelCsvData>("PetLevelCsvData", {"petlevel"});
  registry.Register<PetReconcileCsvData>("PetReconcileCsvData", {"petreconcile"});
  registry.Register<PetSysconfigCsvData>("PetSysconfigCsvData", {"petsysconfig"});
  // Four files, again with an unnumbered one first.
  registry.Register<PlayerCsvData>("PlayerCsvData", {"player", "player1", "player2", "player3"});
  registry.Register<PrivacyCsvData>("PrivacyCsvData", {"privacy"});
  registry.Register<QuestionCsvData>("QuestionCsvData", {"question"});
  registry.Register<RandomEventCsvData>("RandomEventCsvData", {"randomevent"});
  registry.Register<RandomnameCsvData>("RandomnameCsvData", {"randomname"});
  // These eight files carry the class name itself plus a number, capitals included, rather than a
  // short lower-case name.
  registry.Register<ShieldCsvData>(
      "ShieldCsvData", {"ShieldCsvData1", "ShieldCsvData2", "ShieldCsvData3", "ShieldCsvData4", "ShieldCsvData5",
                        "ShieldCsvData6", "ShieldCsvData7", "ShieldCsvData8"});
  registry.Register<ShopCsvData>("ShopCsvData", {"shop"});
  registry.Register<SignInCsvData>("SignInCsvData", {"signinconfig"});
  registry.Register<SkillCsvData>("SkillCsvData", {"skill"});
  registry.Register<SkinCsvData>("SkinCsvData", {"skin"});
  registry.Register<SlotCostCsvData>("SlotCostCsvData", {"slotcost"});
  // The file name has nothing in common with the class name, so this entry is the place to look
  // when tracing one to the other.
  registry.Register<SmeltCsvData>("SmeltCsvData", {"materialmelting"});
  registry.Register<SoundCsvData>("SoundCsvData", {"SoundConfig"});
  registry.Register<StageCsvData>("StageCsvData", {"stage"});
  registry.Register<StarWeightCsvData>("StarWeightCsvData", {"starweight"});
  registry.Register<StrengthenCsvData>("StrengthenCsvData", {"strengthen"});
  registry.Register<SuitCsvData>("SuitCsvData", {"suitConfig"});
  registry.Register<SynthesisCsvData>("SynthesisCsvData", {"synthesis"});
  registry.Register<SysCNCsvData>("SysCNCsvData", {"sysCN"});
  // Eleven files make up this type: sysZhCN1 to sysZhCN10 and textConfig, whose rows must follow
  // the same layout despite the unrelated name.
  registry.Register<SysZhCNCsvData>(
      "SysZhCNCsvData", {"sysZhCN1", "sysZhCN2", "sysZhCN3", "sysZhCN4", "sysZhCN5", "sysZhCN6", "sysZhCN7", "sysZhCN8",
                         "sysZhCN9", "sysZhCN10", "textConfig"});
  // The quest file supplies the rows that TaskSvrData::ApplyQuest looks up by the id in the quest
  // message.
  registry.Register<TaskCsvData>("TaskCsvData", {"quest"});
  registry.Register<TitleCsvData>("TitleCsvData", {"title"});
  registry.Register<TreasureStageCsvData>("TreasureStageCsvData", {"treasurehunt"});
  registry.Register<VipCsvData>("VipCsvData", {"vipconfig"});
  registry.Register<WingenhanceCsvData>("WingenhanceCsvData", {"wingenhance"});
  // Boss rows and rank reward rows have separate types, though both file names begin with
  // worldboss.
  registry.Register<WorldBossCsvData>("WorldBossCsvData", {"worldboss"});
  registry.Register<WorldBossRewardCsvData>("WorldBossRewardCsvData", {"worldbossrankreward"});
}
