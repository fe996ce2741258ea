#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>

class ClickPosData;
class INetSender;

// The request catalogue: one static operation per client message of the
// game server. Each builds a fresh message from its arguments (and, for a
// few, from the store), serialises it and hands it to the sender with the
// message's id and server-type byte. Nothing is returned or awaited: answers
// reach the features through the listeners. A few operations refuse the
// request first (the adventure repeat bound, the world-boss time window, the
// full equipment bag, enter-game without a player). Stateless apart from the
// sender; main thread only.
class NetAPI {
 public:
  // (key, value) pairs in the order they go on the wire.
  using IntPairs = std::span<const std::pair<int32_t, int32_t>>;

  // The frame's server-type byte: the gate handles the connection-level
  // requests (heartbeat, reconnect, enter game), the game logic the rest.
  static constexpr int32_t kGateServerType = 4;
  static constexpr int32_t kGameServerType = 5;
  // Repeats of one adventure allowed above the largest VIP repeat count.
  static constexpr int32_t kAdventureTimesMargin = 10;
  // The largest VIP repeat count is taken as at least this.
  static constexpr int32_t kMinAdventureConTimes = 10;
  // "Please log in first", shown when entering the game without a player.
  static constexpr int32_t kNoUserTextId = 10002;

  // Where requests go: the NetManager singleton unless a test puts a
  // recorder in its place (nullptr puts the connection back). Not owned.
  static void SetSender(INetSender* sender);
  [[nodiscard]] static INetSender* Sender();

  // The highest repeat count BeginAdventure sends: the largest VIP
  // AdvenConTimes (at least 10) plus 10.
  [[nodiscard]] static int32_t AdventureTimesLimit();
  // False while the stored world boss (key 1) is outside [startTime, endTime)
  // on the server clock; true without such a record.
  [[nodiscard]] static bool InWorldBossTime();

  // Connection and clock.
  static void ReConnect();
  static void EnterGame(int32_t serverId);
  static void GameHeartBeat();
  static void GetServerTime();

  // Notices.
  static void GetServerNotice();
  static void GetMarquee();

  // Player.
  static void RoleName(const std::string& nikcName);
  static void ChangeSkill(int32_t pos, int32_t skillId);
  static void ChangeSkin(int32_t skinId);
  static void UpgradeSkin(int32_t skinId);
  static void ChangeTitle(int32_t id);
  static void SignIn(int32_t day);
  static void UseCDK(const std::string& cdk);
  static void BuffDelete(int32_t id);
  static void AlchemyAttribute();
  static void AlchemyUp();
  static void OfflineUpgrade(int32_t id);
  static void OfflineReceive();
  // rankType is a RankTypePB value.
  static void RankInfo(int32_t rankType);
  static void RankDetail(int64_t roleId, int32_t serverId);
  static void HumanCheat(const ClickPosData& clickPos);

  // Equipment.
  static void ChangeEquipTeam(int32_t index);
  static void WearEquip(int32_t teamIndex, int32_t equipId, int32_t equippos);
  static void DownEquip(int32_t index, int32_t equippos);
  static void RecastEquip(int32_t equipId);
  static void StrengthEquip(int32_t equipId, bool useStone);
  static void EnchantEquip(int32_t equipId, int32_t equipType, int32_t enchantType, int32_t index);
  static void RefineEquip(int32_t equipId, int32_t index);
  static void LockEquip(int32_t equipId, bool sendLock);
  static void DecomposeEquip(std::span<const int32_t> equipIds);
  static void ResetEquipStar(int32_t equipId, int32_t artfactId);
  static void UpEquipStar(int32_t equipId);
  static void EquipHole(int32_t equipId, int32_t index);
  static void EquipGemUp(int32_t equipId, int32_t index, int32_t gemId);
  static void EquipGemDown(int32_t equipId, int32_t index);

  // Deify: one DeifyAttr per (attribute id, value), in the given order.
  static void DeifyOpen();
  static void DeifyAttrChange(IntPairs change);
  static void DeifyAttrChange(const std::map<int32_t, int32_t>& change);
  static void DeifyAttrReset();

  // Items and shop: the maps are (item id, count), sent in the given order.
  static void UseItem(int32_t id, int32_t count);
  static void SellItem(IntPairs ids);
  static void SellItem(const std::map<int32_t, int32_t>& ids);
  static void SynthesisItem(int32_t synthesisId, int32_t count);
  static void ExchangeItem(int32_t id, int32_t count);
  static void SmeltItem(int32_t type, IntPairs dicCost);
  static void SmeltItem(int32_t type, const std::map<int32_t, int32_t>& dicCost);
  static void BuyShop(int32_t id, int32_t num);

  // Stages. diff is an EAdventureDiff value; randomCode is the fight token
  // of the begin reply (StageSvrData.randomCode), returned unchanged.
  static void BeginAdventure(int32_t stageId, int32_t diff, int32_t times);
  // Adventure begin requests sent so far in this run of the program: an
  // observer waiting for the reply to its own begin compares it with the
  // count just after its send, so a reply to someone else's begin is not
  // taken for its own.
  [[nodiscard]] static uint64_t AdventureBeginsSent();
  static void EndAdventure(int32_t stageId, bool result, int32_t reviveNum, bool eventResult, int32_t killNum,
                           int32_t treasureAdd, int64_t randomCode);
  static void StageEventReceive(int32_t eventType);
  static void BeginAbyss(int32_t stageId);
  static void EndAbyss(int32_t stageId, bool result, int64_t randomCode);
  static void SweepAbyss();
  static void ResetAbyss();
  static void ReviveAbyss();
  static void BeginDungeon(int32_t stageId, int32_t times);
  static void EndDungeon(int32_t stageId, bool result, int64_t randomCode);
  static void BeginDemon(int32_t stageId);
  static void EndDemon(int32_t stageId, bool result, int64_t randomCode);
  // stageId is the spread boss id.
  static void BeginSpread(int32_t stageId);
  static void EndSpread(int32_t stageId, bool result, int64_t randomCode);
  static void BeginPractice(int32_t stageId, int32_t diff);
  static void EndPractice(int32_t stageId, bool result, int32_t second, int64_t randomCode);
  static void FinishPractice();

  // Treasure hunts.
  static void BeginTreasure(int32_t treasureId);
  static void EndTreasure(int32_t treasureId, bool win);
  static void GiveUpTreasure(int32_t treasureId);
  static void BeginTreasureRandom(int32_t treasureId);
  static void EndTreasureRandom(int32_t treasureId, int32_t eventType, bool win);

  // Mail.
  static void GetEmail();
  static void ReadEmail(int64_t id);
  static void ReceiveEmail(int64_t id);
  static void GetAllEmail();
  static void DeleteSingleEmail(int64_t id);
  static void DeleteEmails();

  // Tasks.
  static void GetTaskReward(int32_t id);
  static void TaskReset();

  // Pets. The team maps are position to pet id: 1 to 4, and 0 the main
  // position of the fight team; a missing position sends 0.
  static void CatchPet(int32_t useJinhun);
  static void FeedPet(int32_t petId, int32_t num);
  static void UpgradePet(int32_t petId, int32_t itemId, int32_t count);
  static void FusionPet(int32_t petId, int32_t fusionId);
  static void SwallowPet(int32_t petId, int32_t swallowId);
  static void AdventurePetTeam(const std::map<int32_t, int32_t>& dicPetTeam);
  // 1 starts the pet adventure, 2 ends it.
  static void AdventurePet(int32_t beginEnd);
  static void FightPetTeam(const std::map<int32_t, int32_t>& dicPetTeam);
  // 1 locks, 2 unlocks.
  static void LockPet(int32_t lock, int32_t petId);
  static void FreePet(int32_t petId);

  // Arena.
  static void ArenaRank();
  static void ArenaList();
  static void ArenaHumanDetail(int64_t id);
  static void ArenaFightBegin(int64_t id, int32_t rank);
  static void ArenaFightEnd(int64_t id, bool result);
  static void ArenaBuyNum();
  static void ArenaWorship(int64_t id);

  // World boss.
  static void WorldBossPanel();
  static void WorldBossFightPanel();
  static void WorldBossRevive();
  static void WorldBossCleanCd();
  static void WorldBossFight(int32_t hurt, bool dead, int32_t lefthp);

  // Wild bosses.
  static void WildBoss();
  static void WildBossOne(int32_t id);
  static void WildBossAttackPanel(int32_t id);
  static void WildBossAttack(int32_t id, int32_t hurt, bool dead, int32_t lefthp);
  static void WildBossBuy();
  static void WildBossRank(int32_t id);
  static void WildBossHistory(int32_t id);

  // Recharge, cards and activities.
  static void ChargeOrder(int32_t id, int32_t shopId, int32_t callId);
  static void ChargeSuccess(const std::string& receipt, const std::string& orderId, const std::string& transId);
  static void ChargeGift(int32_t giftId);
  static void BuyWing(int32_t vipLv);
  static void Alipay(int32_t id, int32_t shopId, int32_t callId);
  static void WXPay(int32_t id, int32_t shopId, int32_t callId);
  static void ChargeCardReceive(int32_t shopId);
  static void ActivityBasin();
};
