/*
 * Unpacks the detail message sent at login into store records, part by part. Apply first requires
 * a role, then fills and stores the player, followed by belongings, loadouts, quests, stages and
 * pets. Each part runs inside ApplyPart, so an exception in one costs that part's remaining data
 * and not the others. The order is binding where parts build on each other, as loadouts do on
 * equipment. The success event comes last, when listeners can read the whole result from the
 * store.
 */
#include "net/listeners/LoginSnapshot.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/records/BuffSvrData.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/EquipTeamData.h"
#include "data/records/HandBookSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/UserInfoData.h"
#include "net/listeners/LoginRecordRules.h"
#include "net/listeners/PlayerRecord.h"
#include "proto/client/Human.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

constexpr const char* kOrigin = "登录数据";

// One part of the snapshot; a failure is logged and the next part still runs.
void ApplyPart(const char* part, const std::function<void()>& apply) {
  // Nothing is rolled back: records stored before the exception stay. Exceptions not derived from
  // std::exception pass through.
  try {
    apply();
  } catch (const std::exception& error) {
    Debuger::LogError(std::string("登录数据处理失败: ") + part + ": " + error.what(), kOrigin);
  }
}

void CopyRole(UserInfoData& user, const pb::Human& human) {
  user.roleId = human.id();
  user.Name = human.name();
  user.userId = static_cast<int32_t>(human.userid());
  user.serverUID = human.serveruid();
  user.channel = human.channel();
  user.createTime = human.createtime();
  user.loginTime = human.logintime();
  user.logoutTime = human.logouttime();
  user.clientData = human.clientdata();
  user.alchemyLevel = human.alchemylevel();
}

void FillTitles(UserInfoData& user, const pb::SCHumanDetailInfo& detail) {
  // The player record may survive from an earlier login, so titles that are no longer sent have to
  // go.
  user.dicTitle.clear();
  for (const pb::TitlePB& title : detail.titles()) user.dicTitle[title.id()] = {false, title.time()};
  // The properties others see name the worn title; one the player does not
  // own marks nothing.
  for (const pb::OfflineHumanPropLongPB& prop : detail.offlinelongprops()) {
    if (prop.type() != pb::TITLE) continue;
    // The pair holds the worn flag and the title's time. With titles 3 and 5 owned and a TITLE
    // value of 5, title 5 becomes true and 3 stays false; a value of 8 finds no entry.
    auto worn = user.dicTitle.find(static_cast<int32_t>(prop.value()));
    if (worn != user.dicTitle.end()) worn->second.first = true;
  }
}

void StoreItems(const pb::SCHumanDetailInfo& detail) {
  for (const pb::ItemPB& item : ServerBounds::First(detail.items(), ServerBounds::kItemStacks, "物品", kOrigin)) {
    DataManager::AddOrUpdateSvrData(std::make_shared<ItemSvrData>(ItemSvrData::FromItem(item)));
    // Stacks held at login are not new to the player.
    GlobalData::SetItemNewState(item.id());
  }
}

template <typename Ids>
std::vector<int32_t> AsSent(const Ids& ids) {
  // The braces select the iterator-range constructor, which copies the entries in order without
  // filtering.
  return {ids.begin(), ids.end()};
}

// The player's own pieces keep their quality and artifact buff lists as sent,
// placeholders of 0 and below included, as the equipment updates keep them:
// the star views read the last entry, so a piece must read the same
// after a login as after an update.
EquipSvrData OwnPiece(const pb::EquipPB& equip) {
  EquipSvrData piece = EquipRecordBuilder::Build(equip);
  // Set after Build so that the unfiltered lists have the last word.
  piece.qualityBuffId(AsSent(equip.qualitybuffid()));
  if (equip.has_common()) piece.artifactBuffId(AsSent(equip.common().artifactbuffid()));
  if (equip.has_deify()) piece.artifactBuffId(AsSent(equip.deify().artifactbuffid()));
  return piece;
}

void StoreEquips(const pb::SCHumanDetailInfo& detail) {
  for (const pb::EquipPB& equip : ServerBounds::First(detail.equips(), ServerBounds::kEquipPieces, "装备", kOrigin)) {
    GlobalData::SetEquipNewState(equip.id());
    DataManager::AddOrUpdateSvrData(std::make_shared<EquipSvrData>(OwnPiece(equip)));
  }
}

void StoreLoadouts(const pb::SCHumanDetailInfo& detail) {
  // This pass creates the loadouts with their use flags, so one without any equipment exists too.
  // The next pass adds the slots.
  for (const pb::EquipTeam& team : detail.teams()) {
    auto loadout = std::make_shared<EquipTeamData>();
    loadout->Id = team.index();
    loadout->isUse = team.used();
    DataManager::AddOrUpdateSvrData(std::move(loadout));
  }
  // Equipment is looked up in the store, so the pieces must be in already.
  for (const pb::EquipLocate& locate : detail.locates()) {
    const EquipTeamData* stored = DataManager::Get<EquipTeamData>(locate.teamindex());
    // The stored record is const, so a copy is changed and put back. The second piece of a loadout
    // thus starts from the copy holding the first, and both remain. An index without a team entry
    // starts a new loadout.
    auto loadout = stored ? std::make_shared<EquipTeamData>(*stored) : std::make_shared<EquipTeamData>();
    loadout->Id = locate.teamindex();
    loadout->dicEquipPos[locate.locate()] = locate.equipid();
    // Counted afresh from the slots, so a slot named twice counts its piece
    // once.
    loadout->RecountSuits();
    DataManager::AddOrUpdateSvrData(std::move(loadout));
  }
}

void StorePets(const pb::PetPB& pets) {
  auto team = std::make_shared<PetTeamData>();
  team->CatchCount = pets.ishengyucatchcount();
  if (pets.has_petadventureinfo()) {
    const pb::PetAdventurePB& adventure = pets.petadventureinfo();
    team->dicAdventureTeam = {
        {1, adventure.ipos1()}, {2, adventure.ipos2()}, {3, adventure.ipos3()}, {4, adventure.ipos4()}};
    team->AdventureStartTime = adventure.iadventurestarttime();
  }
  if (pets.has_petfightteam()) {
    const pb::PetFightPB& fight = pets.petfightteam();
    // Key 0 is the main position here, whereas the adventure team above starts at 1.
    team->dicFightTeam = {
        {0, fight.imainpos()}, {1, fight.ipos1()}, {2, fight.ipos2()}, {3, fight.ipos3()}, {4, fight.ipos4()}};
  }
  DataManager::AddOrUpdateSvrData(std::move(team));
  for (const pb::PetInfoPB& pet : ServerBounds::First(pets.pets(), ServerBounds::kPets, "宠物", kOrigin)) {
    DataManager::AddOrUpdateSvrData(std::make_shared<PetSvrData>(PetSvrData::FromPetInfo(pet)));
  }
}

void StoreAtlas(const pb::AtlasPB& atlas) {
  auto book = std::make_shared<HandBookSvrData>();
  book->listEquip.assign(atlas.suitcsvids().begin(), atlas.suitcsvids().end());
  // Suits and magic ids share one list, suits first; insert appends, so it must follow the assign.
  book->listEquip.insert(book->listEquip.end(), atlas.magiccsvids().begin(), atlas.magiccsvids().end());
  book->listPet.assign(atlas.petcsvids().begin(), atlas.petcsvids().end());
  book->listRedPet.assign(atlas.redpetcsvids().begin(), atlas.redpetcsvids().end());
  DataManager::AddOrUpdateSvrData(std::move(book));
}

}  // namespace

// Works on a record that may hold older values, so maps and lists are emptied or reassigned before
// they are filled. The record is not stored here; that is left to Apply.
void LoginSnapshot::FillPlayer(UserInfoData& user, const pb::SCHumanDetailInfo& detail) {
  CopyRole(user, detail.human());
  for (const pb::HumanPropLongPB& prop : detail.longprops()) {
    LoginRecordRules::ApplyLongProp(user, prop.type(), prop.value(), LoginRecordRules::LevelRule::CatchUpLastLv);
  }
  user.listChargeId.assign(detail.chargeids().begin(), detail.chargeids().end());

  // The three skill slots always exist, empty (0) until a skill is placed.
  user.dicSkillPos = {{0, 0}, {1, 0}, {2, 0}};
  // A single skill 501 at index 1 gives the slots 0, 501, 0.
  for (const pb::SkillPB& skill : detail.skills()) user.dicSkillPos[skill.index()] = skill.skillid();

  // Bound by reference: a copy would leave the player's own map unchanged.
  auto& alchemy = user.EditDicAlchemy();
  alchemy.clear();
  for (const pb::Alchemy& entry : detail.alchemys()) alchemy[entry.attrid()] = entry.value();
  auto& deify = user.EditDicDeify();
  deify.clear();
  if (detail.has_deify()) {
    for (const pb::DeifyAttr& attr : detail.deify().attr()) deify[attr.attrid()] = attr.value();
  }

  FillTitles(user, detail);
  user.buyNumType2 = detail.has_shop() ? detail.shop().buynum() : 0;

  user.listBuff.clear();
  for (const pb::BuffPB& buff : detail.buffs()) user.listBuff.push_back(BuffSvrData::FromBuff(buff));
  user.ActivityBuff.reset();
  if (detail.has_activities()) user.ActivityBuff = BuffSvrData::FromActivity(detail.activities());

  // Without a sign-in block the previous day and time remain.
  if (detail.has_signin()) {
    user.signDay = detail.signin().day();
    user.signTime = detail.signin().time();
  }
  user.listVipGiftId.assign(detail.vipgiftids().begin(), detail.vipgiftids().end());

  user.dicChargePack.clear();
  for (const pb::ChargeGift& gift : detail.chargegifts()) user.dicChargePack[gift.id()] = gift.buynum();
  // Both gift lists share one map by id, and this one is written later. A gift 7 with 1 purchase
  // above and 4 here reads 4.
  for (const pb::ChargeGiftIndefinite& gift : detail.chargegiftsindefinite()) {
    user.dicChargePack[gift.id()] = gift.buynum();
  }

  user.dicOffline.clear();
  if (detail.has_offlinereward()) {
    const pb::OfflineReward& offline = detail.offlinereward();
    for (const pb::OfflineLevelData& level : offline.leveldata()) user.dicOffline[level.id()] = level.level();
    user.ExpOffline = offline.duration1();
    user.CoinOffline = offline.duration2();
  }

  user.TreasureId.clear();
  for (const pb::TreasureDataPB& treasure : detail.treasure()) user.TreasureId[treasure.id()] = treasure.csvid();

  user.ClearCards();
  for (const pb::ChargeCard& card : detail.cards()) user.SetCard(card.id(), card.buytime(), card.receivetime());
}

bool LoginSnapshot::Apply(const pb::SCHumanDetailInfo& detail) {
  // Heartbeats may flow from here on, whatever the rest of the snapshot holds.
  if (TimeManager* time = TimeManager::Instance()) time->getHeartBeatBack = true;
  // Without a role the store stays untouched and no event is raised.
  if (!detail.has_human()) {
    Debuger::LogError("登录数据没有角色，未处理", kOrigin);
    return false;
  }

  // The player goes first: the new-marks of items and equipment are kept per
  // user id.
  ApplyPart("角色", [&] {
    // Stored after filling, so an exception in FillPlayer skips the Store call.
    std::shared_ptr<UserInfoData> user = PlayerRecord::EditOrCreate();
    FillPlayer(*user, detail);
    PlayerRecord::Store(std::move(user));
  });
  ApplyPart("物品", [&] { StoreItems(detail); });
  ApplyPart("装备", [&] { StoreEquips(detail); });
  ApplyPart("皮肤", [&] {
    for (const pb::SkinPB& skin : detail.skins()) DataManager::AddOrUpdateSvrData(LoginRecordRules::FromSkin(skin));
  });
  ApplyPart("装备方案", [&] { StoreLoadouts(detail); });
  ApplyPart("任务", [&] {
    for (const pb::QuestPB& quest : ServerBounds::First(detail.quests(), ServerBounds::kQuests, "任务", kOrigin)) {
      LoginRecordRules::StoreQuest(quest);
    }
  });
  ApplyPart("关卡", [&] {
    // Without a stage block the stored stages stay as they are.
    if (detail.has_stage()) {
      LoginRecordRules::StoreStages(detail.stage(), LoginRecordRules::StageSource::Snapshot);
    }
  });
  ApplyPart("宠物", [&] {
    // Leaves this part alone, not Apply. The atlas is read only together with a pet block.
    if (!detail.has_pets()) return;
    StorePets(detail.pets());
    if (detail.has_atlas()) StoreAtlas(detail.atlas());
  });

  // Raised even if parts failed: a true result means that the role was present, not that each part
  // succeeded.
  NotifierManager::Notify(UserInfoEvents::GetUserInfoSuccess);
  return true;
}
