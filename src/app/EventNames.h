/*
 * Gives each event one compile-time string, so the code that raises it and the code that observes
 * it take the same spelling from one place. The structs are only scopes: they hold no instance
 * data, and the struct's name is not part of the value. Static constexpr members are implicitly
 * inline, so including the header in many sources defines nothing twice. The compiler checks a
 * constant's name but not its text, so a new value has to differ from those in all the groups, not
 * just its own, unless the two are to be one event.
 */
#pragma once

// The names of the events features raise and observe on NotifierManager,
// grouped by feature. A name is its constant's own name except where the
// value says otherwise; two names that share a value are one event.

// Events of notices.
struct AnnounceEvents {
  // Open and Get each come as a server and a game name. The four texts differ, so observing one of
  // them brings none of the others.
  static constexpr const char* OpenGameAnnounce = "OpenGameAnnounce";
  static constexpr const char* OpenServerAnnounce = "OpenServerAnnounce";
  static constexpr const char* GetServerAnnounce = "GetServerAnnounce";
  static constexpr const char* GetGameAnnounce = "GetGameAnnounce";
};

// Events of arena.
struct GameArenaEvents {
  static constexpr const char* ArenaBuyNum = "ArenaBuyNum";
  // The Arena prefix in the text keeps this pair apart from ExploreFightBegin and ExploreFightEnd
  // in GameFightEvents; a bare "FightBegin" in both groups would merge them into one event.
  static constexpr const char* ArenaFightBegin = "ArenaFightBegin";
  static constexpr const char* ArenaFightEnd = "ArenaFightEnd";
  static constexpr const char* ArenaHumanDetail = "ArenaHumanDetail";
  static constexpr const char* ArenaList = "ArenaList";
  static constexpr const char* ArenaRank = "ArenaRank";
  static constexpr const char* ArenaWorship = "ArenaWorship";
};

// Events of recharge and cards.
struct GameChargeEvents {
  static constexpr const char* CardDayReward = "CardDayReward";
  static constexpr const char* CardUpdate = "CardUpdate";
  static constexpr const char* ChargeOrder = "ChargeOrder";
  // Success and failure are two events with no common name, so an observer that has to react to
  // either outcome must register for both.
  static constexpr const char* ChargeSuccess = "ChargeSuccess";
  static constexpr const char* ChargeFail = "ChargeFail";
  static constexpr const char* ChargeGift = "ChargeGift";
  // This name and ActivityBasin carry neither the Card nor the Charge prefix, so a search of the
  // event texts by those prefixes misses them.
  static constexpr const char* BuyWing = "BuyWing";
  static constexpr const char* ActivityBasin = "ActivityBasin";
};

// Events of mail and tasks.
struct GameEmailEvents {
  static constexpr const char* GetEmailList = "GetEmailList";
  static constexpr const char* EmailUpdate = "EmailUpdate";
  static constexpr const char* NewEmail = "NewEmail";
  // Names have to be compared whole: "DeleteEmail" is also the start of "DeleteEmailAll", and
  // "GetEmailReward" of "GetEmailRewardAll", so a prefix test would take one event for the other.
  static constexpr const char* DeleteEmail = "DeleteEmail";
  static constexpr const char* DeleteEmailAll = "DeleteEmailAll";
  static constexpr const char* ReadEmail = "ReadEmail";
  static constexpr const char* GetEmailReward = "GetEmailReward";
  static constexpr const char* GetEmailRewardAll = "GetEmailRewardAll";
  static constexpr const char* GetTaskReward = "GetTaskReward";
  // Not the same event as TaskUpdate in UserInfoEvents: the texts are "GetTaskUpdate" and
  // "TaskUpdate", and what is raised under one does not reach observers of the other.
  static constexpr const char* GetTaskUpdate = "GetTaskUpdate";
  static constexpr const char* GetTaskReset = "GetTaskReset";
};

// Events of equipment.
struct GameEquipEvents {
  static constexpr const char* EquipStrength = "EquipStrength";
  static constexpr const char* EquipGemDown = "EquipGemDown";
  static constexpr const char* EquipGemUp = "EquipGemUp";
  static constexpr const char* EquipHole = "EquipHole";
  static constexpr const char* EquipLevelUp = "EquipLevelUp";
  static constexpr const char* EquipRefine = "EquipRefine";
  static constexpr const char* EquipUpdate = "EquipUpdate";
  static constexpr const char* EquipWear = "EquipWear";
  // A text of its own beside EquipGemDown above; picking the wrong one of the two still compiles,
  // as both are plain strings.
  static constexpr const char* EquipDown = "EquipDown";
  static constexpr const char* EquipTeamChange = "EquipTeamChange";
  // The one name in this group without the Equip prefix.
  static constexpr const char* GemListSelect = "GemListSelect";
  static constexpr const char* EquipRecast = "EquipRecast";
  static constexpr const char* EquipEnchant = "EquipEnchant";
  static constexpr const char* EquipDecompose = "EquipDecompose";
  static constexpr const char* EquipLock = "EquipLock";
  static constexpr const char* EquipResetStar = "EquipResetStar";
  static constexpr const char* EquipUpStar = "EquipUpStar";
};

// Events of exploration fights.
struct GameFightEvents {
  // Begin and end are independent strings, here and in the other groups. Nothing in the header
  // ties a pair together, so any balance between them is up to the code that raises them.
  static constexpr const char* ExploreFightBegin = "ExploreFightBegin";
  static constexpr const char* ExploreFightEnd = "ExploreFightEnd";
};

// Events of items, boxes, gems and the shop.
struct GameItemEvents {
  static constexpr const char* GameItemLock = "GameItemLock";
  static constexpr const char* GameItemUnLock = "GameItemUnLock";
  static constexpr const char* GameItemUpdate = "GameItemUpdate";
  // The doubled "Item" stands in the constant and in the text alike. Renaming the constant leaves
  // the event as it is; changing the text changes it for all users of the constant, but not for a
  // literal typed by hand.
  static constexpr const char* GameItemItemView = "GameItemItemView";
  static constexpr const char* GameItemSell = "GameItemSell";
  static constexpr const char* GameSmelt = "GameSmelt";
  static constexpr const char* GameItemUse = "GameItemUse";
  static constexpr const char* GameItemExchange = "GameItemExchange";
  static constexpr const char* GameSynthesis = "GameSynthesis";
  // The two ItemSkillBuff names lack the Game prefix of their neighbours. BuffUpdate in
  // UserInfoEvents is a third, separate event.
  static constexpr const char* ItemSkillBuffUpdate = "ItemSkillBuffUpdate";
  static constexpr const char* ItemSkillBuffAdd = "ItemSkillBuffAdd";
  static constexpr const char* GameGetBox = "GameGetBox";
  static constexpr const char* GameOpenBox = "GameOpenBox";
  static constexpr const char* GameDeleteBox = "GameDeleteBox";
  // The spelling is part of the event's identity: a literal written as "GameGemStrength" would
  // name a different event, so use the constant.
  static constexpr const char* GameGemStrengh = "GameGemStrengh";
  static constexpr const char* GameGemDecompose = "GameGemDecompose";
  static constexpr const char* GameShopBuy = "GameShopBuy";
};

// Events of pets.
struct GamePetEvents {
  // Here the constant and its text differ: the event travels as "NewPetGet". Look for that text,
  // not "PetCatch", when following event names at run time, and keep "NewPetGet" free for this
  // event when adding others.
  static constexpr const char* PetCatch = "NewPetGet";
  static constexpr const char* PetFeed = "PetFeed";
  static constexpr const char* PetFusion = "PetFusion";
  static constexpr const char* PetSwallow = "PetSwallow";
  static constexpr const char* PetAdventureTeam = "PetAdventureTeam";
  static constexpr const char* PetAdventure = "PetAdventure";
  static constexpr const char* PetFree = "PetFree";
  static constexpr const char* PetFightTeam = "PetFightTeam";
  static constexpr const char* PetLock = "PetLock";
  // PetUpgrade and PetUpdate differ by a few letters and are separate events.
  static constexpr const char* PetUpgrade = "PetUpgrade";
  static constexpr const char* PetUpdate = "PetUpdate";
};

// Events of connection and login.
struct GameServerEvents {
  // As with the charge results, the two outcomes are separate events; code that waits for login to
  // finish either way needs both.
  static constexpr const char* EnterGameSuccess = "EnterGameSuccess";
  static constexpr const char* EnterGameFail = "EnterGameFail";
  static constexpr const char* ConnectGameServer = "ConnectGameServer";
  static constexpr const char* ChangeLanguage = "ChangeLanguage";
  static constexpr const char* GetVersionInfo = "GetVersionInfo";
  static constexpr const char* ServerList = "ServerList";
};

// Events of stages, tower, dungeons, treasure and bosses.
struct GameStageEvents {
  static constexpr const char* StageAdventureBegin = "StageAdventureBegin";
  static constexpr const char* StageAdventureEnd = "StageAdventureEnd";
  static constexpr const char* StageAbyssBegin = "StageAbyssBegin";
  static constexpr const char* StageAbyssEnd = "StageAbyssEnd";
  static constexpr const char* StageAbyssSweep = "StageAbyssSweep";
  static constexpr const char* StageAbyssReset = "StageAbyssReset";
  static constexpr const char* StageAbyssRevive = "StageAbyssRevive";
  static constexpr const char* StageDungeonBegin = "StageDungeonBegin";
  static constexpr const char* StageDungeonEnd = "StageDungeonEnd";
  static constexpr const char* StageTreasureBegin = "StageTreasureBegin";
  static constexpr const char* StageTreasureEnd = "StageTreasureEnd";
  // StageBoss, StageOtherBoss, WorldBoss and WildBoss are four families of names. Each has its own
  // End text, so an observer of StageBossEnd hears nothing of WorldBossEnd or WildBossEnd.
  static constexpr const char* StageBossBegin = "StageBossBegin";
  static constexpr const char* StageBossEnd = "StageBossEnd";
  static constexpr const char* StageOtherBossBegin = "StageOtherBossBegin";
  static constexpr const char* StageOtherBossEnd = "StageOtherBossEnd";
  static constexpr const char* StagePracticeBegin = "StagePracticeBegin";
  // StagePracticeEnd and StagePracticeFinish are different texts, so neither can stand in for the
  // other.
  static constexpr const char* StagePracticeEnd = "StagePracticeEnd";
  static constexpr const char* StagePracticeFinish = "StagePracticeFinish";
  static constexpr const char* UseTreasureItem = "UseTreasureItem";
  static constexpr const char* GiveUpTreasure = "GiveUpTreasure";
  static constexpr const char* WorldBossCleanCd = "WorldBossCleanCd";
  static constexpr const char* WorldBossEnd = "WorldBossEnd";
  static constexpr const char* WorldBossFight = "WorldBossFight";
  static constexpr const char* WorldBossPanel = "WorldBossPanel";
  static constexpr const char* WorldBossFightPanel = "WorldBossFightPanel";
  static constexpr const char* WorldBossRevive = "WorldBossRevive";
  static constexpr const char* WorldBossStart = "WorldBossStart";
  // The WildBoss names sit close to the WorldBoss names above, and both families have an End and a
  // Panel, so a mix-up compiles and simply observes the other event.
  static constexpr const char* WildBossAttack = "WildBossAttack";
  static constexpr const char* WildBossAttackPanel = "WildBossAttackPanel";
  static constexpr const char* WildBossBuy = "WildBossBuy";
  static constexpr const char* WildBossEnd = "WildBossEnd";
  static constexpr const char* WildBossOne = "WildBossOne";
  static constexpr const char* WildBossPanel = "WildBossPanel";
  static constexpr const char* WildBossRank = "WildBossRank";
  static constexpr const char* WildBossHistory = "WildBossHistory";
  // TreasureBegin, TreasureRandomBegin and StageTreasureBegin are three distinct events, and so
  // are their End counterparts; the shorter name does not cover the longer ones.
  static constexpr const char* TreasureBegin = "TreasureBegin";
  static constexpr const char* TreasureEnd = "TreasureEnd";
  static constexpr const char* TreasureDiscard = "TreasureDiscard";
  static constexpr const char* TreasureRandomBegin = "TreasureRandomBegin";
  static constexpr const char* TreasureRandomEnd = "TreasureRandomEnd";
};

// Events of the player record and account-wide updates.
struct UserInfoEvents {
  static constexpr const char* GetUserInfoSuccess = "GetUserInfoSuccess";
  static constexpr const char* UserBasePropUpdate = "UserBasePropUpdate";
  static constexpr const char* UserNameSuccess = "UserNameSuccess";
  static constexpr const char* UserTeamUpdate = "UserTeamUpdate";
  // Separate from SignIn further down: "SignInUpdate" and "SignIn" are two texts.
  static constexpr const char* SignInUpdate = "SignInUpdate";
  static constexpr const char* GetRecruitStart = "GetRecruitStart";
  static constexpr const char* TaskUpdate = "TaskUpdate";
  static constexpr const char* GameRankUpdate = "GameRankUpdate";
  static constexpr const char* UserDailyRefresh = "UserDailyRefresh";
  // Shares its value with UserDailyRefresh, so the two constants name one event. Code registered
  // under both is registered twice for the same text, and a handler cannot tell from the name
  // which constant was used to raise it.
  static constexpr const char* UserWeeklyRefresh = "UserDailyRefresh";
  static constexpr const char* UserPrivilegeUpdate = "UserPrivilegeUpdate";
  static constexpr const char* GameMarqueeUpdate = "GameMarqueeUpdate";
  static constexpr const char* GameNewGuide = "GameNewGuide";
  static constexpr const char* ChangeSkill = "ChangeSkill";
  static constexpr const char* AlchemyAttribute = "AlchemyAttribute";
  static constexpr const char* ChangeSkin = "ChangeSkin";
  static constexpr const char* SkinUpgrade = "SkinUpgrade";
  static constexpr const char* SkinUpdate = "SkinUpdate";
  static constexpr const char* ChangeTitle = "ChangeTitle";
  static constexpr const char* BuffUpdate = "BuffUpdate";
  static constexpr const char* SignIn = "SignIn";
  // Another split result: the success and the failure of one request need an observer each.
  static constexpr const char* RankDetailSuccess = "RankDetailSuccess";
  static constexpr const char* RankDetailFail = "RankDetailFail";
  static constexpr const char* UseCDK = "UseCDK";
  static constexpr const char* DeifyAttrChange = "DeifyAttrChange";
  static constexpr const char* DeifyAttrReset = "DeifyAttrReset";
  static constexpr const char* DeifyOpen = "DeifyOpen";
  static constexpr const char* AlchemyUp = "AlchemyUp";
  static constexpr const char* GameTimeUpdate = "GameTimeUpdate";
  // Grouped here although its prefix matches GameChargeEvents. The group only decides how the
  // constant is written in code, so moving it would change its callers but not the event.
  static constexpr const char* ChargePackage = "ChargePackage";
  static constexpr const char* OfflineReceive = "OfflineReceive";
  static constexpr const char* OfflineUpgrade = "OfflineUpgrade";
};
