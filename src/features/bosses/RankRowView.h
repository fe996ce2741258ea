#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class RankInfoData;

// One of the two look-alike views of a ranking row ("offset/Other" for
// another player, "offset/Mine" for the player's own): the group and its
// texts, and, where the row has them, the place's medal and number. Held by
// the row element that found it; main thread.
struct RankRowView {
  engine::Handle<engine::GameObject> group;
  engine::Handle<engine::ui::Image> medal;
  engine::Handle<engine::ui::Text> place;
  engine::Handle<engine::ui::Text> name;
  engine::Handle<engine::ui::Text> vip;
  engine::Handle<engine::ui::Text> level;
  engine::Handle<engine::ui::Text> score;

  // The element's look-up of an object by path, which reports what the
  // template lacks.
  using Lookup = std::function<engine::GameObject*(std::string_view)>;

  // The view's parts under the group's path; withPlace also looks for the
  // medal and the place number.
  void Find(const Lookup& lookup, const std::string& groupPath, bool withPlace);
};

// What the two views of a row share: which one shows, the own-row mark, the
// player columns and the score. Main thread.
namespace RankRowViews {

// Shows the own view and the mark for the player's own entry, the other view
// otherwise; returns the view shown.
RankRowView& Choose(RankRowView& other, RankRowView& mine, engine::GameObject* selfMark, bool isSelf);
// Name, "特权" with the VIP level (empty for 0), level and the score text.
void ShowPlayer(RankRowView& view, const RankInfoData& entry, std::string score);
// The place: "终结" for the final blow (0), the medal for places 1 to 3,
// the number for the others.
void ShowPlace(RankRowView& view, int32_t place);

}  // namespace RankRowViews
