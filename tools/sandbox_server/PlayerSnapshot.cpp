/*
 * Copies a role into one SCHumanDetailInfo message. Plain values are written here, while parts
 * such as the equipment, pets and panels add their own sections to the same message through AddTo.
 * The world's tables are needed only for the quests and the panels. The role is read and never
 * changed, so whatever must be brought up to date has to be so before the call.
 */
#include "PlayerSnapshot.h"

#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Shop.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

// Coin, gold and score are held as item stacks under these table ids, so their properties are read
// with Held and not from fields of the role.
constexpr int32_t kCoinItem = 100001;
constexpr int32_t kGoldItem = 100002;
constexpr int32_t kScoreItem = 100005;

// Appends without looking for an earlier entry, so a property added twice is sent twice.
void AddProp(pb::SCHumanDetailInfo& info, pb::EHumanPropLong type, int64_t value) {
  pb::HumanPropLongPB* prop = info.add_longprops();
  prop->set_type(type);
  prop->set_value(value);
}

}  // namespace

pb::SCHumanDetailInfo BuildDetailInfo(const SampleWorld& world, const Role& role) {
  pb::SCHumanDetailInfo info;
  pb::Human* human = info.mutable_human();
  human->set_id(role.roleId);
  human->set_name(role.name);
  human->set_userid(role.userId);
  human->set_serveruid(1);
  human->set_createtime(role.createTime);
  human->set_logintime(role.loginTime);

  AddProp(info, pb::LEVEL, role.level);
  AddProp(info, pb::EXP, role.exp);
  AddProp(info, pb::VIP_LEVEL, role.vipLevel);
  AddProp(info, pb::COIN, Held(role, kCoinItem));
  AddProp(info, pb::GOLD, Held(role, kGoldItem));
  AddProp(info, pb::SCORE, Held(role, kScoreItem));
  AddProp(info, pb::ARENA_NUM, role.arena.used);
  AddProp(info, pb::ARENA_BUY_NUM, role.arena.bought);
  AddProp(info, pb::ARENA_WORSHIP_NUM, role.arena.worshipped);
  // Only this one purchase count is sent for the shop.
  info.mutable_shop()->set_buynum(role.buyNumType2);
  role.deify.AddTo(info);
  for (const auto& [buffId, buff] : role.buffs) {
    pb::BuffPB* entry = info.add_buffs();
    entry->set_id(buffId);
    entry->set_times(buff.times);
    entry->set_expire(buff.expire);
  }

  for (const auto& [csvId, count] : role.items) {
    pb::ItemPB* item = info.add_items();
    // One stack per table id, so the stack id is the table id.
    item->set_id(csvId);
    item->set_csvid(csvId);
    item->set_count(count);
  }

  role.equipment.AddTo(info);
  // Scrolls do not stack: each has its own instance id, so two scrolls of the same table id stay
  // two entries.
  for (const auto& [instance, scrollId] : role.treasures) {
    pb::TreasureDataPB* scroll = info.add_treasure();
    scroll->set_id(instance);
    scroll->set_csvid(scrollId);
  }
  role.charge.AddTo(info);

  role.character.AddTo(info);

  pb::AdventurePB* adventure = info.mutable_stage()->mutable_adventure();
  adventure->set_id(role.clearedStage);
  // The difficulty is fixed; the role's cleared stage is the only adventure progress written here.
  adventure->set_diff(pb::EAD_Simple);
  role.plays.AddTo(info);
  role.trials.AddTo(info);

  AddQuestsTo(info, world, role);
  role.collection.AddTo(info);
  AddProp(info, pb::DAILY_QUEST_RESET_NUM, role.quests.resets);
  info.mutable_signin()->set_day(role.signDay);
  info.mutable_signin()->set_time(role.signTime);

  role.pets.AddTo(info);
  role.bosses.AddTo(info);
  // The panels are given the login time as their moment, which keeps the snapshot free of any
  // clock read here.
  role.panels.AddTo(info, world.panels, role.loginTime);
  return info;
}

}  // namespace sandbox
