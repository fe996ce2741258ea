// The role listener's item stacks, item results, shop purchase and offline
// rewards.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "data/DataHelperRewards.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/ItemSvrData.h"
#include "net/GameRoleProxy.h"
#include "net/NetPackage.h"
#include "net/listeners/PlayerRecord.h"
#include "net/listeners/ProxyMessage.h"
#include "net/listeners/ProxyWindows.h"
#include "proto/client/Item.pb.h"
#include "proto/client/OfflineReward.pb.h"
#include "proto/client/Shop.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

using Rows = std::vector<std::vector<int32_t>>;

// The use and exchange popups open only for a real first reward: a row of id
// 0 is the server's way of saying nothing came out.
bool HasFirstReward(const Rows& rows) { return !rows.empty() && rows.front().front() >= 1; }

// Shared by the handlers that need nothing but the items of their reply. An empty optional means
// the message did not parse and the caller stops; a parsed reply with no items still yields a
// value, so callers must not take "has a value" for "has rewards".
template <typename Reply>
std::optional<Rows> ParseRows(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<Reply>(package, GameRoleProxy::kListenerName);
  if (!reply) return std::nullopt;
  return DataHelper::TransItemViewsToRewardRows(reply->items());
}

}  // namespace

// Takes the common reward row and overwrites its second value with 1 for ids above the limit. The
// comparison is strict: id 300001 gets 1, while 300000 keeps what the conversion put there. The
// row must hold at least two values, since index 1 is written directly.
std::vector<int32_t> GameRoleProxy::ExchangeRewardRow(const pb::ItemView& view) {
  std::vector<int32_t> row = DataHelper::TransItemViewToRewardRow(view);
  if (view.csvid() > kExchangeLevelOneAbove) row[1] = 1;
  return row;
}

// Applies the stacks in message order and raises one event after the whole batch. Should id 7 come
// twice, with count 3 and then 0, it is stored first and removed after, so the later entry
// decides.
void GameRoleProxy::OnItemUpdate(const NetPackage& package) {
  const auto update = ProxyMessage::Parse<pb::SCItemUpdate>(package, kListenerName);
  if (!update) return;
  for (const pb::ItemPB& item : ServerBounds::First(update->items(), ServerBounds::kItemStacks, "物品", kListenerName)) {
    // Every field comes from the message, so a fresh record says the same as
    // the stored one overwritten.
    auto stack = std::make_shared<ItemSvrData>(ItemSvrData::FromItem(item));
    // The count is the stack's new total, not a difference, so 0 or less means the stack is gone.
    if (stack->Count >= 1) {
      DataManager::AddOrUpdateSvrData(std::move(stack));
    } else {
      DataManager::Remove<ItemSvrData>(stack->Id);
    }
  }
  NotifierManager::Notify(GameItemEvents::GameItemUpdate);
}

void GameRoleProxy::OnItemView(const NetPackage& package) {
  if (const auto rows = ParseRows<pb::SCItemView>(package)) WindowService().OpenGetProp(*rows);
}

// Only the popup depends on a real first reward; the event follows any reply that parses, so
// observers also hear of a use that gave nothing.
void GameRoleProxy::OnItemUse(const NetPackage& package) {
  const auto rows = ParseRows<pb::SCItemUse>(package);
  if (!rows) return;
  if (HasFirstReward(*rows)) WindowService().OpenGetProp(*rows);
  NotifierManager::Notify(GameItemEvents::GameItemUse);
}

void GameRoleProxy::OnItemSell(const NetPackage& package) {
  // Played before the parse, so the sound answers the arrival of the message, while the popup and
  // the event need a readable reply.
  WindowService().PlaySE(ProxyWindows::kSeSell);
  const auto rows = ParseRows<pb::SCItemSell>(package);
  if (!rows) return;
  WindowService().OpenGetProp(*rows);
  NotifierManager::Notify(GameItemEvents::GameItemSell);
}

void GameRoleProxy::OnItemSynthesis(const NetPackage& package) {
  WindowService().PlaySE(ProxyWindows::kSeHeCheng);
  const auto rows = ParseRows<pb::SCItemSynthesis>(package);
  if (!rows) return;
  WindowService().OpenGetProp(*rows);
  NotifierManager::Notify(GameItemEvents::GameSynthesis);
}

// Builds its rows one view at a time instead of through ParseRows, because each row has to pass
// the level rule of ExchangeRewardRow.
void GameRoleProxy::OnItemExchange(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCItemExchange>(package, kListenerName);
  if (!reply) return;
  Rows rows;
  for (const pb::ItemView& view : ServerBounds::First(reply->items(), ServerBounds::kRewardRows, "奖励", kListenerName)) {
    rows.push_back(ExchangeRewardRow(view));
  }
  if (HasFirstReward(rows)) WindowService().OpenGetProp(rows);
  NotifierManager::Notify(GameItemEvents::GameItemExchange);
}

void GameRoleProxy::OnItemSmelt(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCItemSmelt>(package, kListenerName);
  if (!reply) return;
  const Rows rows = DataHelper::TransItemViewsToRewardRows(reply->items());
  // Tests just for an empty list, so unlike use and exchange a first row of id 0 still opens the
  // popup. The event goes out either way and carries the result flag.
  if (!rows.empty()) WindowService().OpenGetProp(rows);
  NotifierManager::Notify<bool>(GameItemEvents::GameSmelt, reply->result());
}

void GameRoleProxy::OnShopBuy(const NetPackage& package) {
  WindowService().PlaySE(ProxyWindows::kSeHeCheng);
  const auto reply = ProxyMessage::Parse<pb::SCShopBuy>(package, kListenerName);
  if (!reply) return;
  // Without a player record the handler ends here with neither popup nor event; the sound has
  // already played.
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  // An absent shop message would read as count 0, so the stored count changes only when the reply
  // brings one.
  if (reply->has_shop()) user->buyNumType2 = reply->shop().buynum();
  PlayerRecord::Store(std::move(user));
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(GameItemEvents::GameShopBuy);
}

void GameRoleProxy::OnOfflineUpgrade(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCOfflineRewardUpgrade>(package, kListenerName);
  // The presence check matters: an absent leveldata would read as id 0, level 0 and write a bogus
  // track into the map.
  if (!reply || !reply->has_leveldata()) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  user->dicOffline[reply->leveldata().id()] = reply->leveldata().level();
  PlayerRecord::Store(std::move(user));
  NotifierManager::Notify(UserInfoEvents::OfflineUpgrade);
}

void GameRoleProxy::OnOfflineReceive(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCOfflineRewardReceive>(package, kListenerName);
  if (!reply || !reply->has_reward()) return;
  std::shared_ptr<UserInfoData> user = PlayerRecord::EditFor(kListenerName, package.MsgID);
  if (!user) return;
  const pb::OfflineReward& reward = reply->reward();
  // The reply holds every track, so the whole map is replaced.
  user->dicOffline.clear();
  for (const pb::OfflineLevelData& level : reward.leveldata()) user->dicOffline[level.id()] = level.level();
  user->ExpOffline = reward.duration1();
  user->CoinOffline = reward.duration2();
  PlayerRecord::Store(std::move(user));
  // Popup and event come after the store, so whatever they set off reads the new levels and
  // durations.
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(UserInfoEvents::OfflineReceive);
}
