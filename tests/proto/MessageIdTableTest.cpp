// Checks the schema's id options against the published id tables of both directions.
// The tables are written out here on purpose, not derived from the schema, so that a
// wrong option in a schema file shows up as a difference.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>

#include "proto/MessageRegistry.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/MessageType.pb.h"

namespace {

namespace gpb = google::protobuf;
namespace msg = com::halcyon::protomsg;

// Lookups append a dot and the type name to this, so it carries no trailing dot itself.
constexpr std::string_view kPackage = "com.halcyon.protomsg";

// One enumerator; message and file are empty where no message carries the id.
struct IdRow {
  // Unique within its table but not across tables, since each direction numbers its messages
  // independently.
  int id;
  std::string_view enumerator;
  std::string_view message;
  std::string_view file;
};

// Ids sent by the client, one row per enumerator of CSMessageType, including those without a
// message: 0, 626 (CS_PET_FIGHT) and 629 (CS_PET_UNLOCK). Rows without a message must stay,
// because the enumeration test compares the row count and the registry test requires that these
// ids resolve to nothing. The rows are sorted for reading; no lookup depends on the order.
constexpr IdRow kClientIds[] = {
    {0, "CS_ERROR", "", ""},
    {1, "CS_HEART_BEAT", "CSHeartbeat", "Heartbeat.proto"},
    {2, "CS_GAME_TIME_UPDATE", "CSGameTimeUpdate", "Common.proto"},
    {4, "CS_RECONNECT", "CSReconnect", "Login.proto"},
    {101, "CS_NOTICE_GET", "CSNoticeGet", "Notice.proto"},
    {102, "CS_MARQUEE", "CSMarquee", "Notice.proto"},
    {103, "CS_CHEAT_LOG", "CSHumanCheatLog", "Human.proto"},
    {201, "CS_HUMAN_GM", "CSHumanGM", "Human.proto"},
    {202, "CS_ENTER_GAME", "CSEnterGame", "Login.proto"},
    {220, "CS_HUMAN_RENAME", "CSHumanRename", "Human.proto"},
    {221, "CS_HUMAN_GUIDE", "CSHumanGuide", "Human.proto"},
    {222, "CS_HUMAN_RANK_HUMAN", "CSRankHuman", "Rank.proto"},
    {223, "CS_HUMAN_CHANGE_SKIN", "CSHumanChangeSkin", "Skin.proto"},
    {224, "CS_HUMAN_SKIN_UPGRADE", "CSHumanSkinUpgrade", "Skin.proto"},
    {225, "CS_HUMAN_CHANGE_EQUIPTEAM", "CSHumanChangeEquipTeam", "Human.proto"},
    {226, "CS_HUMAN_WEAR_EQUIP", "CSHumanWearEquip", "Human.proto"},
    {227, "CS_HUMAN_DOWN_EQUIP", "CSHumanDownEquip", "Human.proto"},
    {228, "CS_HUMAN_CHANGE_SKILL", "CSHumanChangeSkill", "Skill.proto"},
    {229, "CS_HUMAN_ALCHEMY", "CSHumanAlchemy", "Human.proto"},
    {230, "CS_HUMAN_CHANGE_TITLE", "CSHumanChangeTitle", "Title.proto"},
    {231, "CS_HUMAN_GIVEUP_TREASURE", "CSHumanGiveupTreasure", "Human.proto"},
    {232, "CS_HUMAN_SIGN_IN", "CSSignIn", "SignIn.proto"},
    {233, "CS_HUMAN_OFFLINE_DETAIL", "CSHumanOfflineDetail", "Human.proto"},
    {234, "CS_HUMAN_USE_CDK", "CSHumanUseCdk", "Human.proto"},
    {235, "CS_HUMAN_ALCHEMY_LEVEL", "CSHumanAlchemyLevel", "Human.proto"},
    {236, "CS_HUMAN_BUFF_DELETE", "CSBuffDelete", "Buff.proto"},
    {237, "CS_HUMAN_OFFLINE_REWARD_UPGRADE", "CSOfflineRewardUpgrade", "OfflineReward.proto"},
    {238, "CS_HUMAN_OFFLINE_REWARD_RECEIVE", "CSOfflineRewardReceive", "OfflineReward.proto"},
    {311, "CS_ITEM_USE", "CSItemUse", "Item.proto"},
    {312, "CS_ITEM_SELL", "CSItemSell", "Item.proto"},
    {313, "CS_ITEM_SYNTHESIS", "CSItemSynthesis", "Item.proto"},
    {314, "CS_ITEM_EXCHANGE", "CSItemExchange", "Item.proto"},
    {315, "CS_ITEM_SMELT", "CSItemSmelt", "Item.proto"},
    {402, "CS_EQUIP_ENHANCE", "CSEquipEnhance", "Equip.proto"},
    {403, "CS_EQUIP_RECAST", "CSEquipRecast", "Equip.proto"},
    {404, "CS_EQUIP_ENCHANT", "CSEquipEnchant", "Equip.proto"},
    {405, "CS_EQUIP_DECOMPOSE", "CSEquipDecompose", "Equip.proto"},
    {406, "CS_EQUIP_REFINE", "CSEquipRefine", "Equip.proto"},
    {407, "CS_EQUIP_LOCK", "CSEquipLock", "Equip.proto"},
    {409, "CS_EQUIP_UPGRADE_STAR", "CSEquipUpgradeStar", "Equip.proto"},
    {410, "CS_EQUIP_REFINE_STAR", "CSEquipRefineStar", "Equip.proto"},
    {411, "CS_EQUIP_GEM_UP", "CSEquipGemUp", "Equip.proto"},
    {412, "CS_EQUIP_GEM_DOWN", "CSEquipGemDown", "Equip.proto"},
    {413, "CS_EQUIP_GEM_HOLE", "CSEquipGemHole", "Equip.proto"},
    {451, "CS_STAGE_ADVENTURE_BEGIN", "CSStageAdventureBegin", "Stage.proto"},
    {452, "CS_STAGE_ADVENTURE_END", "CSStageAdventureEnd", "Stage.proto"},
    {453, "CS_STAGE_ABYSS_BEGIN", "CSStageAbyssBegin", "Stage.proto"},
    {454, "CS_STAGE_ABYSS_END", "CSStageAbyssEnd", "Stage.proto"},
    {455, "CS_STAGE_ABYSS_SWEEP", "CSStageAbyssSweep", "Stage.proto"},
    {456, "CS_STAGE_ABYSS_RESET", "CSStageAbyssReset", "Stage.proto"},
    {457, "CS_STAGE_ABYSS_REVIVE", "CSStageAbyssRevive", "Stage.proto"},
    {458, "CS_STAGE_DUNGEON_BEGIN", "CSStageDungeonBegin", "Stage.proto"},
    {459, "CS_STAGE_DUNGEON_END", "CSStageDungeonEnd", "Stage.proto"},
    {460, "CS_STAGE_RANDOM_EVENT", "CSStageRandomEventReceive", "Stage.proto"},
    {461, "CS_STAGE_DEMON_BEGIN", "CSStageDemonBegin", "Stage.proto"},
    {462, "CS_STAGE_DEMON_END", "CSStageDemonEnd", "Stage.proto"},
    {463, "CS_STAGE_SPREAD_BEGIN", "CSStageSpreadBegin", "Stage.proto"},
    {464, "CS_STAGE_SPREAD_END", "CSStageSpreadEnd", "Stage.proto"},
    {465, "CS_STAGE_PRACTICE_BEGIN", "CSStagePracticeBegin", "Stage.proto"},
    {466, "CS_STAGE_PRACTICE_END", "CSStagePracticeEnd", "Stage.proto"},
    {467, "CS_STAGE_PRACTICE_FINISH", "CSStagePracticeFinish", "Stage.proto"},
    {502, "CS_QUEST_REWARD", "CSQuestReward", "Quest.proto"},
    {503, "CS_QUEST_RESET", "CSQuestReset", "Quest.proto"},
    {521, "CS_MAIL_PANEL", "CSMailPanel", "Mail.proto"},
    {522, "CS_MAIL_READ", "CSMailRead", "Mail.proto"},
    {523, "CS_MAIL_RECEIVE", "CSMailReceive", "Mail.proto"},
    {524, "CS_MAIL_RECEIVE_ALL", "CSMailReceiveAll", "Mail.proto"},
    {525, "CS_MAIL_DEL", "CSMailDel", "Mail.proto"},
    {526, "CS_MAIL_DEL_ALL", "CSMailDelAll", "Mail.proto"},
    {601, "CS_CHARGE_ORDER", "CSChargeOrder", "Charge.proto"},
    {602, "CS_CHARGE_SUCCESS", "CSChargeSuccess", "Charge.proto"},
    {603, "CS_VIP_GIFT", "CSVipGift", "Charge.proto"},
    {604, "CS_CHARGE_BUY_WING", "CSChargeBuyWing", "Charge.proto"},
    {605, "CS_CHARGE_ORDER_ALIPAY", "CSChargeOrderAlipay", "Charge.proto"},
    {606, "CS_CHARGE_ORDER_WXPAY", "CSChargeOrderWXpay", "Charge.proto"},
    {607, "CS_CHARGE_CARD_RECEIVE", "CSChargeCardReceive", "Charge.proto"},
    {621, "CS_PET_CATCH", "CSPetCatch", "Pet.proto"},
    {622, "CS_PET_FEED", "CSPetFeed", "Pet.proto"},
    {623, "CS_PET_FUSION", "CSPetFusion", "Pet.proto"},
    {624, "CS_PET_SWALLOW", "CSPetSwallow", "Pet.proto"},
    {625, "CS_PET_ADVENTURE", "CSPetAdventure", "Pet.proto"},
    {626, "CS_PET_FIGHT", "", ""},
    {627, "CS_PET_FREE", "CSPetFree", "Pet.proto"},
    {628, "CS_PET_LOCK", "CSPetLock", "Pet.proto"},
    {629, "CS_PET_UNLOCK", "", ""},
    {630, "CS_PET_ADVENTURE_TEAM", "CSPetAdventureTeam", "Pet.proto"},
    {631, "CS_PET_FIGHT_TEAM", "CSPetFightTeam", "Pet.proto"},
    {632, "CS_PET_UPGRADE", "CSPetUpgrade", "Pet.proto"},
    {651, "CS_SHOP_BUY", "CSShopBuy", "Shop.proto"},
    {701, "CS_DEIFY_OPEN", "CSDeifyOpen", "Deify.proto"},
    {702, "CS_DEIFY_ATTR_CHANGE", "CSDeifyAttrChange", "Deify.proto"},
    {703, "CS_DEIFY_ATTR_RESET", "CSDeifyAttrReset", "Deify.proto"},
    {711, "CS_ARENA_RANK", "CSArenaRank", "Arena.proto"},
    {712, "CS_ARENA_LIST", "CSArenaList", "Arena.proto"},
    {713, "CS_ARENA_HUMAN_DETAIL", "CSArenaHumanDetail", "Arena.proto"},
    {714, "CS_ARENA_FIGHT_BEGIN", "CSArenaFightBegin", "Arena.proto"},
    {715, "CS_ARENA_FIGHT_END", "CSArenaFightEnd", "Arena.proto"},
    {716, "CS_ARENA_BUY_NUM", "CSArenaBuyNum", "Arena.proto"},
    {717, "CS_ARENA_WORSHIP", "CSArenaWorship", "Arena.proto"},
    {731, "CS_WORLD_BOSS_PANEL", "CSWorldBossPanel", "WorldBoss.proto"},
    {732, "CS_WORLD_BOSS_FIGHT", "CSWorldBossFight", "WorldBoss.proto"},
    {733, "CS_WORLD_BOSS_REVIVE", "CSWorldBossRevive", "WorldBoss.proto"},
    {734, "CS_WORLD_BOSS_CLEAN_CD", "CSWorldBossCleanCd", "WorldBoss.proto"},
    {735, "CS_WORLD_BOSS_FIGHT_PANEL", "CSWorldBossFightPanel", "WorldBoss.proto"},
    {751, "CS_ACTIVITY_BASIN", "CSActivityBasin", "Activity.proto"},
    {801, "CS_WILD_BOSS_PANEL", "CSWildBossPanel", "WildBoss.proto"},
    {802, "CS_WILD_BOSS_ONE", "CSWildBossOne", "WildBoss.proto"},
    {803, "CS_WILD_BOSS_ATTACK_PANEL", "CSWildBossAttackPanel", "WildBoss.proto"},
    {804, "CS_WILD_BOSS_ATTACK", "CSWildBossAttack", "WildBoss.proto"},
    {805, "CS_WILD_BOSS_BUY", "CSWildBossBuy", "WildBoss.proto"},
    {806, "CS_WILD_BOSS_RANK", "CSWildBossRank", "WildBoss.proto"},
    {807, "CS_WILD_BOSS_KILLED", "CSWildBossKilled", "WildBoss.proto"},
    {821, "CS_TREASURE_BEGIN", "CSStageTreasureBegin", "Treasure.proto"},
    {822, "CS_TREASURE_END", "CSStageTreasureEnd", "Treasure.proto"},
    {823, "CS_TREASURE_DISCARD", "CSStageTreasureDiscard", "Treasure.proto"},
    {824, "CS_TREASURE_RANDOM_BEGIN", "CSStageTreasureRandomBegin", "Treasure.proto"},
    {825, "CS_TREASURE_RANDOM_END", "CSStageTreasureRandomEnd", "Treasure.proto"},
};

// Ids sent by the server. They cannot be derived from the client table: CS_HEART_BEAT is 1 but
// SC_HEART_BEAT is 2, and 1 is SC_GAME_TIME_UPDATE here. From 626 to 631 the pet ids differ
// between the two directions as well, so a row copied from the other table needs its number
// checked. The ids without a message are 0 and 503.
constexpr IdRow kServerIds[] = {
    {0, "SC_ERROR", "", ""},
    {1, "SC_GAME_TIME_UPDATE", "SCGameTimeUpdate", "Common.proto"},
    {2, "SC_HEART_BEAT", "SCHeartbeat", "Heartbeat.proto"},
    {3, "SC_CLIENT_DATA_ERROR", "SCClientDataError", "Common.proto"},
    {4, "SC_RECONNECT", "SCReconnect", "Login.proto"},
    {101, "SC_NOTICE_GET", "SCNoticeGet", "Notice.proto"},
    {102, "SC_MARQUEE", "SCMarquee", "Notice.proto"},
    {103, "SC_CHEAT_LOG", "SCHumanCheatLog", "Human.proto"},
    {201, "SC_HUMAN_GM_RESULT", "SCHumanGMResult", "Human.proto"},
    {202, "SC_ENTER_GAME_SUCCESS", "SCEnterGameSuccess", "Login.proto"},
    {203, "SC_ENTER_GAME_FAIL", "SCEnterGameFail", "Login.proto"},
    {204, "SC_HUMAN_DETAIL_INFO", "SCHumanDetailInfo", "Human.proto"},
    {205, "SC_HUMAN_TEXT_CODE", "SCHumanTextCode", "Human.proto"},
    {206, "SC_HUMAN_LOAD_FAIL", "SCHumanLoadFail", "Human.proto"},
    {207, "SC_HUMAN_PROP_LONG_UPDATE", "SCHumanPropLongUpdate", "HumanProp.proto"},
    {208, "SC_HUMAN_DAILY_REFRESH", "SCHumanDailyRefresh", "Human.proto"},
    {209, "SC_HUMAN_SKIN_UPDATE", "SCSkinUpdate", "Skin.proto"},
    {210, "SC_HUMAN_TITLE_UPDATE", "SCTitleUpdate", "Title.proto"},
    {211, "SC_HUMAN_WEEKLY_REFRESH", "SCHumanWeeklyRefresh", "Human.proto"},
    {220, "SC_HUMAN_RENAME", "SCHumanRename", "Human.proto"},
    {221, "SC_HUMAN_GUIDE", "SCHumanGuide", "Human.proto"},
    {222, "SC_HUMAN_RANK_HUMAN", "SCRankHuman", "Rank.proto"},
    {223, "SC_HUMAN_CHANGE_SKIN", "SCHumanChangeSkin", "Skin.proto"},
    {224, "SC_HUMAN_SKIN_UPGRADE", "SCHumanSkinUpgrade", "Skin.proto"},
    {225, "SC_HUMAN_CHANGE_EQUIPTEAM", "SCHumanChangeEquipTeam", "Human.proto"},
    {226, "SC_HUMAN_WEAR_EQUIP", "SCHumanWearEquip", "Human.proto"},
    {227, "SC_HUMAN_DOWN_EQUIP", "SCHumanDownEquip", "Human.proto"},
    {228, "SC_HUMAN_CHANGE_SKILL", "SCHumanChangeSkill", "Skill.proto"},
    {229, "SC_HUMAN_ALCHEMY", "SCHumanAlchemy", "Human.proto"},
    {230, "SC_HUMAN_CHANGE_TITLE", "SCHumanChangeTitle", "Title.proto"},
    {231, "SC_HUMAN_GIVEUP_TREASURE", "SCHumanGiveupTreasure", "Human.proto"},
    {232, "SC_HUMAN_NEW_TREASURE", "SCHumanNewTreasure", "Human.proto"},
    {233, "SC_HUMAN_BUFF_UPDATE", "SCBuffUpdate", "Buff.proto"},
    {234, "SC_HUMAN_ACTIVITIES_BUFF_UPDATE", "SCActivitiesBuffUpdate", "ActivitiesBuff.proto"},
    {235, "SC_HUMAN_SIGN_IN", "SCSignIn", "SignIn.proto"},
    {236, "SC_HUMAN_OFFLINE_DETAIL", "SCHumanOfflineDetail", "Human.proto"},
    {237, "SC_HUMAN_OFFLINE_DETAIL_FAIL", "SCHumanOfflineDetailFail", "Human.proto"},
    {238, "SC_HUMAN_USE_CDK", "SCHumanUseCdk", "Human.proto"},
    {239, "SC_HUMAN_ALCHEMY_LEVEL", "SCHumanAlchemyLevel", "Human.proto"},
    {240, "SC_ATLAS_UPDATE", "SCAtlasUpdate", "Atlas.proto"},
    {241, "SC_OFFLINE_HUMAN_PROP_LONG_UPDATE", "SCOfflineHumanPropLongUpdate", "HumanProp.proto"},
    {242, "SC_HUMAN_TITLE_DEL", "SCTitleDel", "Title.proto"},
    {243, "SC_HUMAN_BUFF_DELETE", "SCBuffDelete", "Buff.proto"},
    {244, "SC_HUMAN_OFFLINE_REWARD_UPGRADE", "SCOfflineRewardUpgrade", "OfflineReward.proto"},
    {245, "SC_HUMAN_OFFLINE_REWARD_RECEIVE", "SCOfflineRewardReceive", "OfflineReward.proto"},
    {301, "SC_ITEM_UPDATE", "SCItemUpdate", "Item.proto"},
    {302, "SC_ITEM_VIEW", "SCItemView", "Item.proto"},
    {311, "SC_ITEM_USE", "SCItemUse", "Item.proto"},
    {312, "SC_ITEM_SELL", "SCItemSell", "Item.proto"},
    {313, "SC_ITEM_SYNTHESIS", "SCItemSynthesis", "Item.proto"},
    {314, "SC_ITEM_EXCHANGE", "SCItemExchange", "Item.proto"},
    {315, "SC_ITEM_SMELT", "SCItemSmelt", "Item.proto"},
    {401, "SC_EQUIP_UPDATE", "SCEquipUpdate", "Equip.proto"},
    {402, "SC_EQUIP_ENHANCE", "SCEquipEnhance", "Equip.proto"},
    {403, "SC_EQUIP_RECAST", "SCEquipRecast", "Equip.proto"},
    {404, "SC_EQUIP_ENCHANT", "SCEquipEnchant", "Equip.proto"},
    {405, "SC_EQUIP_DECOMPOSE", "SCEquipDecompose", "Equip.proto"},
    {406, "SC_EQUIP_REFINE", "SCEquipRefine", "Equip.proto"},
    {407, "SC_EQUIP_LOCK", "SCEquipLock", "Equip.proto"},
    {408, "SC_EQUIP_REMOVE", "SCEquipRemove", "Equip.proto"},
    {409, "SC_EQUIP_UPGRADE_STAR", "SCEquipUpgradeStar", "Equip.proto"},
    {410, "SC_EQUIP_REFINE_STAR", "SCEquipRefineStar", "Equip.proto"},
    {411, "SC_EQUIP_GEM_UP", "SCEquipGemUp", "Equip.proto"},
    {412, "SC_EQUIP_GEM_DOWN", "SCEquipGemDown", "Equip.proto"},
    {413, "SC_EQUIP_GEM_HOLE", "SCEquipGemHole", "Equip.proto"},
    {451, "SC_STAGE_ADVENTURE_BEGIN", "SCStageAdventureBegin", "Stage.proto"},
    {452, "SC_STAGE_ADVENTURE_END", "SCStageAdventureEnd", "Stage.proto"},
    {453, "SC_STAGE_ABYSS_BEGIN", "SCStageAbyssBegin", "Stage.proto"},
    {454, "SC_STAGE_ABYSS_END", "SCStageAbyssEnd", "Stage.proto"},
    {455, "SC_STAGE_ABYSS_SWEEP", "SCStageAbyssSweep", "Stage.proto"},
    {456, "SC_STAGE_ABYSS_RESET", "SCStageAbyssReset", "Stage.proto"},
    {457, "SC_STAGE_ABYSS_REVIVE", "SCStageAbyssRevive", "Stage.proto"},
    {458, "SC_STAGE_DUNGEON_BEGIN", "SCStageDungeonBegin", "Stage.proto"},
    {459, "SC_STAGE_DUNGEON_END", "SCStageDungeonEnd", "Stage.proto"},
    {460, "SC_STAGE_RANDOM_EVENT", "SCStageRandomEventReceive", "Stage.proto"},
    {461, "SC_STAGE_DEMON_BEGIN", "SCStageDemonBegin", "Stage.proto"},
    {462, "SC_STAGE_DEMON_END", "SCStageDemonEnd", "Stage.proto"},
    {463, "SC_STAGE_SPREAD_BEGIN", "SCStageSpreadBegin", "Stage.proto"},
    {464, "SC_STAGE_SPREAD_END", "SCStageSpreadEnd", "Stage.proto"},
    {465, "SC_STAGE_PRACTICE_BEGIN", "SCStagePracticeBegin", "Stage.proto"},
    {466, "SC_STAGE_PRACTICE_END", "SCStagePracticeEnd", "Stage.proto"},
    {467, "SC_STAGE_PRACTICE_FINISH", "SCStagePracticeFinish", "Stage.proto"},
    {501, "SC_QUEST_UPDATE", "SCQuestUpdate", "Quest.proto"},
    {502, "SC_QUEST_REWARD", "SCQuestReward", "Quest.proto"},
    {503, "SC_TITLE_QUEST_REWARD", "", ""},
    {504, "SC_QUEST_RESET", "SCQuestReset", "Quest.proto"},
    {521, "SC_MAIL_PANEL", "SCMailPanel", "Mail.proto"},
    {522, "SC_MAIL_READ", "SCMailRead", "Mail.proto"},
    {523, "SC_MAIL_RECEIVE", "SCMailReceive", "Mail.proto"},
    {524, "SC_MAIL_RECEIVE_ALL", "SCMailReceiveAll", "Mail.proto"},
    {525, "SC_MAIL_DEL", "SCMailDel", "Mail.proto"},
    {526, "SC_MAIL_DEL_ALL", "SCMailDelAll", "Mail.proto"},
    {527, "SC_MAIL_ADD", "SCMailAdd", "Mail.proto"},
    {601, "SC_CHARGE_ORDER", "SCChargeOrder", "Charge.proto"},
    {602, "SC_CHARGE_SUCCESS", "SCChargeSuccess", "Charge.proto"},
    {603, "SC_VIP_GIFT", "SCVipGift", "Charge.proto"},
    {604, "SC_CHARGE_BUY_WING", "SCChargeBuyWing", "Charge.proto"},
    {605, "SC_CHARGE_ORDER_ALIPAY", "SCChargeOrderAlipay", "Charge.proto"},
    {606, "SC_CHARGE_ORDER_WXPAY", "SCChargeOrderWXpay", "Charge.proto"},
    {607, "SC_CHARGE_CARD_RECEIVE", "SCChargeCardReceive", "Charge.proto"},
    {615, "SC_CHARGE_BUY_GIFT", "SCChargeBuyGift", "Charge.proto"},
    {616, "SC_CHARGE_BUY_GIFT_INDEFINITE", "SCChargeBuyGiftIndefinite", "Charge.proto"},
    {617, "SC_CHARGE_BUY_CARD", "SCChargeBuyCard", "Charge.proto"},
    {621, "SC_PET_CATCH", "SCPetCatch", "Pet.proto"},
    {622, "SC_PET_FEED", "SCPetFeed", "Pet.proto"},
    {623, "SC_PET_FUSION", "SCPetFusion", "Pet.proto"},
    {624, "SC_PET_SWALLOW", "SCPetSwallow", "Pet.proto"},
    {625, "SC_PET_ADVENTURE", "SCPetAdventure", "Pet.proto"},
    {626, "SC_PET_FREE", "SCPetFree", "Pet.proto"},
    {627, "SC_PET_LOCK", "SCPetLock", "Pet.proto"},
    {628, "SC_PET_ADVENTURE_TEAM", "SCPetAdventureTeam", "Pet.proto"},
    {629, "SC_PET_FIGHT_TEAM", "SCPetFightTeam", "Pet.proto"},
    {630, "SC_PET_INFO_UPDATE", "SCPetInfoUpdate", "Pet.proto"},
    {631, "SC_PET_ADD", "SCPetAdd", "Pet.proto"},
    {632, "SC_PET_UPGRADE", "SCPetUpgrade", "Pet.proto"},
    {651, "SC_SHOP_BUY", "SCShopBuy", "Shop.proto"},
    {701, "SC_DEIFY_OPEN", "SCDeifyOpen", "Deify.proto"},
    {702, "SC_DEIFY_ATTR_CHANGE", "SCDeifyAttrChange", "Deify.proto"},
    {703, "SC_DEIFY_ATTR_RESET", "SCDeifyAttrReset", "Deify.proto"},
    {711, "SC_ARENA_RANK", "SCArenaRank", "Arena.proto"},
    {712, "SC_ARENA_LIST", "SCArenaList", "Arena.proto"},
    {713, "SC_ARENA_HUMAN_DETAIL", "SCArenaHumanDetail", "Arena.proto"},
    {714, "SC_ARENA_FIGHT_BEGIN", "SCArenaFightBegin", "Arena.proto"},
    {715, "SC_ARENA_FIGHT_END", "SCArenaFightEnd", "Arena.proto"},
    {716, "SC_ARENA_BUY_NUM", "SCArenaBuyNum", "Arena.proto"},
    {717, "SC_ARENA_WORSHIP", "SCArenaWorship", "Arena.proto"},
    {731, "SC_WORLD_BOSS_PANEL", "SCWorldBossPanel", "WorldBoss.proto"},
    {732, "SC_WORLD_BOSS_FIGHT", "SCWorldBossFight", "WorldBoss.proto"},
    {733, "SC_WORLD_BOSS_REVIVE", "SCWorldBossRevive", "WorldBoss.proto"},
    {734, "SC_WORLD_BOSS_CLEAN_CD", "SCWorldBossCleanCd", "WorldBoss.proto"},
    {735, "SC_WORLD_BOSS_FIGHT_PANEL", "SCWorldBossFightPanel", "WorldBoss.proto"},
    {741, "SC_WORLD_BOSS_START", "SCWorldBossStart", "WorldBoss.proto"},
    {742, "SC_WORLD_BOSS_END", "SCWorldBossEnd", "WorldBoss.proto"},
    {751, "SC_ACTIVITY_BASIN", "SCActivityBasin", "Activity.proto"},
    {801, "SC_WILD_BOSS_PANEL", "SCWildBossPanel", "WildBoss.proto"},
    {802, "SC_WILD_BOSS_ONE", "SCWildBossOne", "WildBoss.proto"},
    {803, "SC_WILD_BOSS_ATTACK_PANEL", "SCWildBossAttackPanel", "WildBoss.proto"},
    {804, "SC_WILD_BOSS_ATTACK", "SCWildBossAttack", "WildBoss.proto"},
    {805, "SC_WILD_BOSS_BUY", "SCWildBossBuy", "WildBoss.proto"},
    {806, "SC_WILD_BOSS_RANK", "SCWildBossRank", "WildBoss.proto"},
    {807, "SC_WILD_BOSS_KILLED", "SCWildBossKilled", "WildBoss.proto"},
    {820, "SC_WILD_BOSS_END", "SCWildBossEnd", "WildBoss.proto"},
    {821, "SC_TREASURE_BEGIN", "SCStageTreasureBegin", "Treasure.proto"},
    {822, "SC_TREASURE_END", "SCStageTreasureEnd", "Treasure.proto"},
    {823, "SC_TREASURE_DISCARD", "SCStageTreasureDiscard", "Treasure.proto"},
    {824, "SC_TREASURE_RANDOM_BEGIN", "SCStageTreasureRandomBegin", "Treasure.proto"},
    {825, "SC_TREASURE_RANDOM_END", "SCStageTreasureRandomEnd", "Treasure.proto"},
    {830, "SC_TREASURE_UPDATE", "SCStageTreasureUpdate", "Treasure.proto"},
};

// No row names a message, so this table serves the enumeration check alone. The schema walk
// matches this by requiring that the ss option reads as zero on each message it visits.
constexpr IdRow kServerServerIds[] = {
    {0, "SS_ERROR", "", ""},
    {1, "SS_HANDSHAKE", "", ""},
    {2, "SS_HANDSHAKE_REPLY", "", ""},
    {51, "SS_GATE2GAME_ADD_PLAYER", "", ""},
    {52, "SS_GAME2GATE_ADD_PLAYER_SUCCESS", "", ""},
    {53, "SS_GATE2GAME_REMOVE_PLAYER", "", ""},
    {54, "SS_GAME2GATE_HUMAN_ENTER_GAMING", "", ""},
    {55, "SS_GAME2GATE_PLAYER_LOGOUTED", "", ""},
    {56, "SS_GAME2GATE_PLAYER_DISCONNECT", "", ""},
};

// The shared half of the schema: these files and their messages must all be linked in.
// The other files are checked for whatever messages they hold.
struct SchemaFile {
  // The bare file name, spelled exactly as in the file column of the id tables, because
  // IsSharedFile compares the two as text.
  std::string_view name;
  // The exact number of top-level messages, sub-messages included. Adding or removing one in the
  // schema means changing this number too.
  int messages;
};

// These files are held to a stricter rule than the others: a missing file, a different message
// count or an id that does not resolve is a failure, whereas an id from any other file is
// tolerated when its message is not linked. Moving a file into this list therefore tightens
// several tests at once. MessageType.proto is listed with 0 because it must be linked although it
// declares no message.
constexpr SchemaFile kSharedFiles[] = {
    {"MessageType.proto", 0}, {"Common.proto", 4},   {"Login.proto", 5},
    {"Heartbeat.proto", 2},   {"Rank.proto", 3},     {"HumanProp.proto", 5},
    {"Quest.proto", 6},       {"Activity.proto", 2}, {"ActivitiesBuff.proto", 2},
    {"SignIn.proto", 3},      {"Atlas.proto", 2},    {"Shop.proto", 3},
    {"Title.proto", 5},       {"Item.proto", 15},    {"Equip.proto", 32},
    {"Skin.proto", 6},        {"Skill.proto", 3},    {"Buff.proto", 4},
    {"Pet.proto", 27},        {"Charge.proto", 20},  {"Mail.proto", 14},
};

// An empty file name matches no entry. That is how id rows without a message, such as 626 with its
// empty file column, are passed over by the callers without a test of their own.
bool IsSharedFile(std::string_view file) {
  return std::any_of(std::begin(kSharedFiles), std::end(kSharedFiles),
                     [&](const SchemaFile& shared) { return shared.name == file; });
}

// Collects the schema files that are linked into this program, so what the tests see depends on
// the build and not on the source folder. The descriptors are owned by the generated pool and stay
// valid while the program runs, which is why plain pointers are returned.
std::vector<const gpb::FileDescriptor*> SchemaFiles() {
  std::vector<std::string> names;
  // The pool can look a file up by name but offers no listing, so the names come from the database
  // behind it. This accessor is marked internal by protobuf and is a place to look first if a
  // library upgrade breaks the build.
  gpb::DescriptorPool::internal_generated_database()->FindAllFileNames(&names);
  std::vector<const gpb::FileDescriptor*> files;
  for (const std::string& name : names) {
    const gpb::FileDescriptor* file = gpb::DescriptorPool::generated_pool()->FindFileByName(name);
    // The database also knows files that do not belong to the schema, such as protobuf's own
    // descriptor.proto, which the option definitions depend on. The package comparison drops them;
    // without it their messages would be checked against rows they do not have.
    if (file != nullptr && file->package() == kPackage) {
      files.push_back(file);
    }
  }
  return files;
}

// Returns null when the message is unknown or its file is not linked. The view is turned into a
// string first because a std::string and a string_view cannot be joined with + directly.
const gpb::Descriptor* FindMessage(std::string_view name) {
  return gpb::DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(kPackage) + "." +
                                                                     std::string(name));
}

// Indexes an id table by message name. Taking the array by reference lets the compiler deduce its
// length, so tables of different sizes share this code. Keys and pointers refer to the table
// itself and are not copies; that holds because the tables have static lifetime, and it would
// break for a local array.
template <std::size_t N>
std::map<std::string_view, const IdRow*> ByMessage(const IdRow (&rows)[N]) {
  std::map<std::string_view, const IdRow*> byMessage;
  for (const IdRow& row : rows) {
    // Rows without a message share the empty name, so they would collapse into a single
    // meaningless entry.
    if (!row.message.empty()) {
      // If a message were tabled twice, emplace would keep the first row and ignore the second.
      byMessage.emplace(row.message, &row);
    }
  }
  return byMessage;
}

// Checks one enum against its table in both directions with little code: the counts must be equal,
// and each tabled name must exist. As long as the names in a table are distinct, that leaves no
// room for an enumerator the table lacks. The function returns void because the ASSERT macros
// leave it with a plain return.
template <std::size_t N>
void ExpectEnumeration(std::string_view name, const IdRow (&rows)[N]) {
  const gpb::EnumDescriptor* type =
      gpb::DescriptorPool::generated_pool()->FindEnumTypeByName(std::string(kPackage) + "." + std::string(name));
  ASSERT_NE(type, nullptr) << name;
  // For SSMessageType, for instance, N is 9. A new enumerator in the schema makes the counts
  // differ even though each tabled name is still found.
  EXPECT_EQ(type->value_count(), static_cast<int>(N)) << name;
  for (const IdRow& row : rows) {
    const gpb::EnumValueDescriptor* value = type->FindValueByName(std::string(row.enumerator));
    // A missing name ends this call only. The caller goes on to the next enum, so one bad table
    // does not hide the results of the others.
    ASSERT_NE(value, nullptr) << name << " lacks " << row.enumerator;
    // The lookup goes by name and the comparison by number, so a renumbered enumerator is reported
    // under its own name.
    EXPECT_EQ(value->number(), row.id) << row.enumerator;
  }
}

// The enums are checked apart from the messages because some enumerators have no message; a walk
// over the messages would not reach them.
TEST(MessageIdTable, EnumerationsHoldExactlyTheTabledValues) {
  ExpectEnumeration("CSMessageType", kClientIds);
  ExpectEnumeration("SCMessageType", kServerIds);
  ExpectEnumeration("SSMessageType", kServerServerIds);
}

// Walks from the schema to the tables: each linked message must have a row, carry that row's id
// and live in that row's file. Messages that are tabled but not linked go unnoticed here; the two
// tests that follow start from the tables and cover that side for the shared files.
TEST(MessageIdTable, EveryMessageCarriesTheIdOfItsOwnRowOnce) {
  const auto clientRows = ByMessage(kClientIds);
  const auto serverRows = ByMessage(kServerIds);
  // One set per direction, since a number such as 201 may be used once by the client and once by
  // the server.
  std::set<int> clientSeen;
  std::set<int> serverSeen;
  int checked = 0;
  for (const gpb::FileDescriptor* file : SchemaFiles()) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      const gpb::Descriptor& type = *file->message_type(i);
      const std::string& name = type.name();
      // Both options are read before the message's side is known. That works because an unset
      // option yields the enum's zero value, so "no id" and CS_ERROR or SC_ERROR are the same
      // thing in the comparisons below.
      const int clientId = type.options().GetExtension(msg::cs_message_type);
      const int serverId = type.options().GetExtension(msg::sc_message_type);
      EXPECT_EQ(type.options().GetExtension(msg::ss_message_type), msg::SS_ERROR) << name;
      ++checked;
      // The prefix picks the table. A name that starts with neither CS nor SC counts as a
      // sub-message and must have no id in either direction.
      if (name.starts_with("CS")) {
        // A client message must not carry a server id as well, or it would claim a number in the
        // other direction too.
        EXPECT_EQ(serverId, msg::SC_ERROR) << name;
        const auto row = clientRows.find(name);
        // The assertion guards the two uses of row->second that follow, since the end iterator
        // must not be dereferenced. It fires when a new client message was added to the schema
        // without a table row.
        ASSERT_NE(row, clientRows.end()) << name << " is in no row of the client ids";
        EXPECT_EQ(clientId, row->second->id) << name;
        // Ties the message to its file, so moving it to another schema file fails even if its id
        // stays the same.
        EXPECT_EQ(file->name(), row->second->file) << name;
        // insert reports through second whether the id was new. The row check above compares one
        // message at a time; this one compares the messages with each other and would also catch
        // two rows that were given the same number.
        EXPECT_TRUE(clientSeen.insert(clientId).second) << "CS " << clientId << " used twice";
      } else if (name.starts_with("SC")) {
        EXPECT_EQ(clientId, msg::CS_ERROR) << name;
        // The server side works the same way with its own rows and set. SCHumanAlchemyLevel, for
        // example, must carry 239 although the request it is named after carries 235.
        const auto row = serverRows.find(name);
        ASSERT_NE(row, serverRows.end()) << name << " is in no row of the server ids";
        EXPECT_EQ(serverId, row->second->id) << name;
        EXPECT_EQ(file->name(), row->second->file) << name;
        EXPECT_TRUE(serverSeen.insert(serverId).second) << "SC " << serverId << " used twice";
      } else {
        // Comparing with the zero enumerators is enough here, because an option that is not set
        // reads as exactly these values.
        EXPECT_EQ(clientId, msg::CS_ERROR) << name << " is a sub-message";
        EXPECT_EQ(serverId, msg::SC_ERROR) << name << " is a sub-message";
      }
    }
  }
  // With nothing linked, or a package name that no longer matches, SchemaFiles() returns an empty
  // list and the loop would pass without a single check.
  EXPECT_GT(checked, 0);
}

// Starts from the tables, so it finds what the walk over the schema cannot: a shared file or
// message that is absent from the program.
TEST(MessageIdTable, SharedFilesHoldAllTheirMessages) {
  for (const SchemaFile& shared : kSharedFiles) {
    const gpb::FileDescriptor* file =
        gpb::DescriptorPool::generated_pool()->FindFileByName(std::string(shared.name));
    // A null file ends the test, because its message count is read on the next line.
    ASSERT_NE(file, nullptr) << shared.name;
    EXPECT_EQ(file->message_type_count(), shared.messages) << shared.name;
  }
  // The parameter is a deduced reference, so the array keeps its length and the range loop works
  // for both tables. An ASSERT inside the lambda returns from the lambda alone, which means a
  // missing client message does not stop the server table from being checked.
  auto expectPresent = [](const auto& rows) {
    for (const IdRow& row : rows) {
      // Rows of other files are skipped, as those files need not be linked, and rows without a
      // message drop out too because their file is empty.
      if (IsSharedFile(row.file)) {
        const gpb::Descriptor* type = FindMessage(row.message);
        ASSERT_NE(type, nullptr) << row.message;
        // Finding the message is not enough; it must also be declared in the tabled file.
        EXPECT_EQ(type->file()->name(), row.file) << row.message;
      }
    }
  };
  expectPresent(kClientIds);
  expectPresent(kServerIds);
}

// The lookup must give each id of either direction to the message its row names, and
// nothing to the ids no message carries.
TEST(MessageIdTable, RegistryResolvesEveryTabledId) {
  const MessageRegistry& registry = MessageRegistry::Generated();
  // front() would be invalid on an empty list, but GoogleTest evaluates the streamed text only
  // when the check fails, and at that point the list has at least one entry to show.
  EXPECT_TRUE(registry.Conflicts().empty()) << registry.Conflicts().front();
  // The direction is passed along with the table because the number alone is ambiguous: 1 must
  // resolve to CSHeartbeat from the client and to SCGameTimeUpdate from the server.
  auto expectResolved = [&](MessageDirection direction, const auto& rows) {
    for (const IdRow& row : rows) {
      const gpb::Descriptor* found = registry.Find(direction, row.id);
      // An id without a message must resolve to nothing, so null is the expected answer here,
      // while further down it is a failure for shared files. For 503 on the server side, any
      // descriptor at all would be wrong.
      if (row.message.empty()) {
        EXPECT_EQ(found, nullptr) << row.enumerator;
        continue;
      }
      // Null is excused for files outside the shared list alone. An id from Mail.proto has to
      // resolve, while one from Arena.proto may be absent; if it is found, its name is still
      // compared below.
      if (found == nullptr && !IsSharedFile(row.file)) {
        continue;  // a file of the other half that this program does not link (yet)
      }
      // Reached with null only for a shared file, where it is a real failure; the next line needs
      // the pointer.
      ASSERT_NE(found, nullptr) << row.enumerator;
      EXPECT_EQ(found->name(), row.message) << row.enumerator;
    }
  };
  expectResolved(MessageDirection::ClientToServer, kClientIds);
  expectResolved(MessageDirection::ServerToClient, kServerIds);
}

// Checks how the options themselves are encoded, which the other tests do not look at because they
// read the options through the generated accessors. A changed field number would leave those tests
// green while breaking any reader that relies on the number.
TEST(MessageIdTable, OptionsUseTheirFieldNumbersAndReadZeroWhenUnset) {
  EXPECT_EQ(msg::kCsMessageTypeFieldNumber, 50001);
  EXPECT_EQ(msg::kScMessageTypeFieldNumber, 50002);
  EXPECT_EQ(msg::kSsMessageTypeFieldNumber, 50003);
  // Varint fields of the options: tag 50001 << 3 = 400008, then the value 1.
  EXPECT_EQ(msg::CSHeartbeat::descriptor()->options().SerializeAsString(), std::string("\x88\xb5\x18\x01", 4));
  // For field 50002 the tag is 400016, so only the lowest group changes, from 8 to 16, and the
  // first byte becomes 90. The value is 02 because SC_HEART_BEAT is 2.
  EXPECT_EQ(msg::SCHeartbeat::descriptor()->options().SerializeAsString(), std::string("\x90\xb5\x18\x02", 4));
  // The server message sets no client option, so reading it must give the zero enumerator. The
  // test that walks all messages relies on this when it compares the opposite option without
  // asking whether it is present.
  EXPECT_EQ(msg::SCHeartbeat::descriptor()->options().GetExtension(msg::cs_message_type), msg::CS_ERROR);
}

}  // namespace
