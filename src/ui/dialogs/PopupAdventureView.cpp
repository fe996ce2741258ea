/*
 * Fills one confirm popup with a question, one or two prices and two buttons, for three uses: a
 * purchase or reset chosen by type, buying wild-boss tries, and opening a socket on a piece of
 * equipment. Bind must run first, because the Show methods write through the handles in parts_.
 * The three share the same controls, so each of them sets the state of the second price line anew.
 * ShowAdventure and ShowWildBossBuy display a price and leave the purchase to the caller's
 * actions, while ShowEquipHole checks the player's holdings and sends the request itself.
 */
#include "ui/dialogs/PopupAdventureView.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Localization.h"
#include "app/TextFormat.h"
#include "data/DataAPI.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/RandomEventCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/SlotCostCsvData.h"
#include "data/tables/VipCsvData.h"
#include "assets/SoundTypes.h"
#include "engine/Log.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kCoin = 100001;
constexpr int32_t kGold = 100002;
constexpr int32_t kExchangeScore = 100005;
constexpr int32_t kSkinStone = 100174;
constexpr int32_t kOfferEventType = 3;
// Exchange row ids share the Type parameter with the fixed questions 1 to 5, so the two ranges
// must not overlap.
constexpr int32_t kFirstExchangeId = 101;
constexpr int32_t kLastExchangeId = 399;
// Sockets a piece can have; a piece with all of them open has nothing to buy.
constexpr int32_t kSocketCount = 3;

// Value 1 of a (item, count) group; nothing when the group is too short.
std::optional<int32_t> CountOf(const std::vector<int32_t>& group) {
  if (group.size() < 2) return std::nullopt;
  return group[1];
}

void ShowPrice(const PopupViews::PriceLine& line, std::string value, int32_t itemId) {
  ControlSteps::SetText(line.value.Get(), std::move(value));
  ControlSteps::ShowItemIcon(line.icon.Get(), itemId);
}

// Any type outside 1 to 5 gives an empty question; for an exchange, ShowAdventure writes the real
// one once it has found the row.
std::string AdventureQuestion(int32_t Type) {
  switch (Type) {
    case 1:
      return Localization::GetText(10120, "");
    case 2:
      return Localization::GetText(10122, "");
    case 3:
      return "重置封神点数吗？\n（重置后点数全部返还，可重新加点）";
    case 4:
      return Localization::GetText(10121, "");
    case 5:
      return Localization::GetText(10128, "");
    default:
      return "";
  }
}

// How much of the item the player holds, for a socket price.
int32_t Held(int32_t itemId) {
  const UserInfoData* player = DialogData::Player();
  // Gold and coin are fields of the player's record and count as 0 without one; the other items
  // are counted through DataAPI.
  if (itemId == kGold) return player ? player->gold : 0;
  if (itemId == kCoin) return player ? player->coin : 0;
  return DataAPI::GetCsvItemCount(itemId);
}

// Gold and coin have texts of their own. Another item's name is put into a common text, or its id
// when the item has no row.
std::string LackingText(int32_t itemId) {
  if (itemId == kGold) return Localization::GetText(10029, "");
  if (itemId == kCoin) return Localization::GetText(10030, "");
  const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  return TextFormat::Format(Localization::GetText(10028, ""), {item ? item->Name : std::to_string(itemId)});
}

PopupViews::PriceLine BindPriceLine(PanelBinder& view, const std::string& line, bool withTitle) {
  PopupViews::PriceLine price;
  price.node = view.BindObject(line);
  price.value = view.Bind<engine::ui::Text>(line + "/Value");
  price.icon = view.Bind<engine::ui::Image>(line + "/Icon");
  // Only the second price line is bound with a title; for the first one the title handle stays
  // empty.
  if (withTitle) price.title = view.Bind<engine::ui::Text>(line + "/Title");
  return price;
}

}  // namespace

void PopupAdventureView::Bind(PanelBinder view) {
  parts_.question = view.Bind<engine::ui::Text>("Content/Text");
  parts_.heading = view.Bind<engine::ui::Text>("Panel/Title/Text");
  parts_.first = BindPriceLine(view, "Cost/Cost1", false);
  parts_.second = BindPriceLine(view, "Cost/Cost2", true);
  parts_.buttons = PopupViews::BindButtons(view, true, true);
}

// Undoes what an earlier use left behind: ShowAdventure may have hidden the whole line, and
// ShowWildBossBuy hides its icon.
void PopupAdventureView::ResetSecondPriceLine(bool showIcon, const std::string& title) {
  ControlSteps::SetActive(parts_.second.node.Get(), true);
  ControlSteps::SetText(parts_.second.title.Get(), title);
  if (engine::ui::Image* icon = parts_.second.icon.Get()) icon->GetGameObject().SetActive(showIcon);
}

// Type chooses the question, the price and the confirm caption: 1 to 5 are fixed cases, 101 to 399
// are ids of exchange rows. Every case ends at the common button wiring below, also when no price
// was found.
void PopupAdventureView::ShowAdventure(int32_t Type, const std::string& titleName, Action btnSure, Action btnCancle) {
  // Type 2 is the only one paid with two items, so the others hide the second line.
  if (Type == 2) {
    ResetSecondPriceLine(true, "消耗：");
  } else {
    ControlSteps::SetActive(parts_.second.node.Get(), false);
  }
  ControlSteps::SetText(parts_.question.Get(), AdventureQuestion(Type));
  ControlSteps::SetText(parts_.heading.Get(), titleName);
  switch (Type) {
    case 1: {
      const RandomEventCsvData* offer = DataHelper::GetEvent(kOfferEventType, 0);
      // The cost is a flat pair, item id then count; both are read below, so a shorter list must
      // be caught here.
      if (!offer || offer->Cost.size() < 2) {
        engine::Log::Error("no random-event offer (type 3) with a price; the price is left empty");
        ControlSteps::SetText(parts_.first.value.Get(), "");
        if (engine::ui::Image* icon = parts_.first.icon.Get()) icon->SetSprite(nullptr);
        break;
      }
      ShowPrice(parts_.first, std::to_string(offer->Cost[1]), offer->Cost[0]);
      break;
    }
    case 2: {
      // The icons are fixed and do not come from the cost row, so its groups must be in the order
      // that the two value lines below expect.
      ControlSteps::ShowItemIcon(parts_.first.icon.Get(), kGold);
      ControlSteps::ShowItemIcon(parts_.second.icon.Get(), kSkinStone);
      // Without a skin list the loop runs over an empty one. It ends at the first worn skin,
      // whether or not its cost can be read.
      for (const SkinSvrData* skin : DataManager::GetList<SkinSvrData>().value_or(std::vector<SkinSvrData*>{})) {
        if (!skin->isWear) continue;
        const SkinCsvData* row = skin->SkinCsv;
        if (!row || row->Cost.size() < 2 || !CountOf(row->Cost[0]) || !CountOf(row->Cost[1])) {
          engine::Log::Error("the worn skin " + std::to_string(skin->Id) + " has no two-part cost; no price is shown");
          break;
        }
        // The groups are shown crosswise: with the cost {{100174, 5}, {100002, 50}}, the first
        // line reads 50 beside the gold icon and the second 5 beside the skin stone.
        ControlSteps::SetText(parts_.first.value.Get(), std::to_string(*CountOf(row->Cost[1])));
        ControlSteps::SetText(parts_.second.value.Get(), std::to_string(*CountOf(row->Cost[0])));
        break;
      }
      break;
    }
    case 3:
      // Constant 13 sets the price; 300 applies when its row is missing or not a number.
      ShowPrice(parts_.first, std::to_string(DialogData::ConstantIntOr(13, 300)), kGold);
      break;
    case 4:
      ShowPrice(parts_.first, "10", kGold);
      break;
    case 5:
      ShowPrice(parts_.first, std::to_string(DialogData::ConstantIntOr(25, 30)), kGold);
      break;
    default: {
      // Types such as 6 or 400, and exchange ids without a row, leave here with the empty
      // question.
      if (Type < kFirstExchangeId || Type > kLastExchangeId) break;
      const auto* exchange = DataManager::Get<ExchangeCsvData>(RecordKey::Int(Type));
      if (!exchange) break;
      const auto colours = static_cast<int32_t>(GlobalData::QualityColor.size());
      // Qualities count from 1, so the table's size is itself a valid quality. A value outside is
      // only logged, and the exchange is still offered.
      if (exchange->quality < 1 || exchange->quality > colours) {
        engine::Log::Error("exchange " + std::to_string(Type) + " has the quality " +
                           std::to_string(exchange->quality) +
                           ", outside the colour table; the nearest colour is used");
      }
      ControlSteps::SetText(
          parts_.question.Get(),
          "确定兑换<color=#" + PopupRules::QualityColorHex(exchange->quality) + ">" + exchange->Name + "</color>吗？");
      // The count is the second value of the price and is left empty when the list is shorter. The
      // icon is the exchange score's whatever the first value says.
      ShowPrice(parts_.first, exchange->Price.size() >= 2 ? std::to_string(exchange->Price[1]) : "",
                kExchangeScore);
      break;
    }
  }
  ControlSteps::SetText(parts_.buttons.okCaption.Get(), Type == 1 ? "购买" : "确定");
  ControlSteps::SetText(parts_.buttons.noCaption.Get(), "放弃");
  PopupViews::WireConfirm(parts_.buttons.ok, owner_, std::move(btnSure));
  PopupViews::WireCancel(parts_.buttons.no, owner_, std::move(btnCancle));
}

void PopupAdventureView::ShowWildBossBuy(const std::string& titleName, const std::string& Desc, Action btnSure,
                                  Action btnCancle) {
  ResetSecondPriceLine(false, "剩余购买次数：");
  ControlSteps::SetText(parts_.question.Get(), Desc);
  ControlSteps::SetText(parts_.heading.Get(), titleName);
  // Gold per purchase, from constant 30, or 20 without a readable row.
  ShowPrice(parts_.first, std::to_string(DialogData::ConstantIntOr(30, 20)), kGold);
  const UserInfoData* player = DialogData::Player();
  const auto* vip = player ? DataManager::Get<VipCsvData>(RecordKey::Int(player->viplv)) : nullptr;
  // The limit is constant 29, or 15, plus the extra purchases of the player's VIP row. With 15, a
  // VIP bonus of 3 and 4 already bought, the line reads "14/18"; without a player it reads
  // "15/15".
  const int32_t most = DialogData::ConstantIntOr(29, 15) + (vip ? vip->godslainbuytimel : 0);
  const int32_t left = most - (player ? player->WildBossBuy : 0);
  ControlSteps::SetText(parts_.second.value.Get(), std::to_string(left) + "/" + std::to_string(most));
  ControlSteps::SetText(parts_.buttons.okCaption.Get(), "确定");
  ControlSteps::SetText(parts_.buttons.noCaption.Get(), "放弃");
  PopupViews::WireConfirm(parts_.buttons.ok, owner_, std::move(btnSure));
  PopupViews::WireCancel(parts_.buttons.no, owner_, std::move(btnCancle));
}

void PopupAdventureView::ShowEquipHole(const EquipSvrData& equipSvr, int32_t index) {
  ResetSecondPriceLine(true, "消耗：");
  ControlSteps::SetText(parts_.question.Get(), Localization::GetText(10123, ""));
  ControlSteps::SetText(parts_.heading.Get(), Localization::GetText(10124, ""));
  // Starts at 1 and adds one for each entry that is not negative, giving the number of the socket
  // to open next. Two such entries give 3; three give 4, which is past the last socket, and the
  // popup closes.
  int32_t socket = 1;
  for (const auto& [position, gem] : equipSvr.dicHole) {
    if (gem >= 0) ++socket;
  }
  if (socket > kSocketCount) {
    owner_.Close();
    return;
  }
  const auto* slot = DataManager::Get<SlotCostCsvData>(RecordKey::Int(socket));
  std::vector<std::pair<int32_t, int32_t>> costs;
  // A missing row gives an empty list here and so ends in the error branch below, together with
  // rows whose groups are too short.
  for (const auto& group : slot ? slot->cost : std::vector<std::vector<int32_t>>{}) {
    if (group.size() >= 2) costs.emplace_back(group[0], group[1]);
  }
  if (costs.size() < 2) {
    // Without both prices the socket cannot be paid for; nothing is sent.
    engine::Log::Error("the socket-cost row " + std::to_string(socket) + " is missing or lacks its two costs");
    owner_.Close();
    return;
  }
  ShowPrice(parts_.first, std::to_string(costs[0].second), costs[0].first);
  ShowPrice(parts_.second, std::to_string(costs[1].second), costs[1].first);
  ControlSteps::SetText(parts_.buttons.noCaption.Get(), "取消");
  ControlSteps::Wire(parts_.buttons.no.Get(), owner_, eSEType::ui_Button03, [this] { owner_.Close(); });
  ControlSteps::SetText(parts_.buttons.okCaption.Get(), "确定");
  // The id, index and costs are copied into the handler, which runs after this call has returned
  // and so must not hold on to the equipSvr reference.
  const int32_t equipId = equipSvr.Id;
  ControlSteps::Wire(parts_.buttons.ok.Get(), owner_, eSEType::ui_Button01, [this, costs, equipId, index] {
    // The holdings are read at the tap, not when the popup opens, so a change in between counts.
    // The first item that falls short shows its tip and leaves the popup open, with nothing sent.
    for (const auto& [itemId, count] : costs) {
      if (Held(itemId) < count) {
        owner_.Windows().ShowTips(LackingText(itemId));
        return;
      }
    }
    owner_.Close();
    NetAPI::EquipHole(equipId, index);
  });
}
