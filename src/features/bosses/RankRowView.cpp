/*
 * Fills a ranking row that exists as two look-alike views. Find collects one view's parts by path
 * and has to run for both views before the rest is of use. Choose then switches the views and
 * returns the visible one, which the caller passes on to ShowPlayer and, for rows with a place, to
 * ShowPlace.
 */
#include "features/bosses/RankRowView.h"

#include "app/StringUtil.h"
#include "assets/ResourceManager.h"
#include "data/records/RankInfoData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kMedalPlaces = 3;
constexpr const char* kMedalAtlas = "main";
constexpr const char* kMedalPrefix = "ui_main_Rank0";

// An object that is not found and an object without the component both end as a handle made from
// null.
template <typename T>
engine::Handle<T> PartOf(const RankRowView::Lookup& lookup, const std::string& path) {
  engine::GameObject* object = lookup(path);
  return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

void RankRowView::Find(const Lookup& lookup, const std::string& groupPath, bool withPlace) {
  // A failed look-up leaves the group's handle as it was, while the parts below are overwritten
  // either way.
  if (engine::GameObject* found = lookup(groupPath)) group = found;
  const std::string content = groupPath + "/Content/";
  if (withPlace) {
    medal = PartOf<engine::ui::Image>(lookup, content + "Ranking/Image");
    place = PartOf<engine::ui::Text>(lookup, content + "Ranking/Text");
  }
  name = PartOf<engine::ui::Text>(lookup, content + "Name");
  vip = PartOf<engine::ui::Text>(lookup, content + "Vip");
  level = PartOf<engine::ui::Text>(lookup, content + "Level");
  score = PartOf<engine::ui::Text>(lookup, content + "Score");
}

namespace RankRowViews {

RankRowView& Choose(RankRowView& other, RankRowView& mine, engine::GameObject* selfMark, bool isSelf) {
  ControlSteps::SetActive(other.group.Get(), !isSelf);
  ControlSteps::SetActive(mine.group.Get(), isSelf);
  ControlSteps::SetActive(selfMark, isSelf);
  return isSelf ? mine : other;
}

void ShowPlayer(RankRowView& view, const RankInfoData& entry, std::string score) {
  ControlSteps::SetText(view.name.Get(), entry.Name);
  ControlSteps::SetText(view.vip.Get(), entry.vipLv != 0 ? "特权" + std::to_string(entry.vipLv) : std::string());
  ControlSteps::SetText(view.level.Get(), std::to_string(entry.level));
  ControlSteps::SetText(view.score.Get(), std::move(score));
}

// Place 2 shows the sprite "ui_main_Rank02" and an empty number; place 12 hides the medal and
// writes "12".
void ShowPlace(RankRowView& view, int32_t place) {
  const bool medal = place >= 1 && place <= kMedalPlaces;
  if (engine::ui::Image* image = view.medal.Get()) {
    image->GetGameObject().SetActive(medal);
    if (medal) {
      image->SetSprite(ResourceManager::GetSingleton()->GetSprite(kMedalAtlas, kMedalPrefix + std::to_string(place)));
    }
  }
  std::string text;
  if (place == 0) {
    text = "终结";
  } else if (!medal) {
    text = std::to_string(place);
  }
  // Written even when empty, so that a reused row loses the number it showed before.
  ControlSteps::SetText(view.place.Get(), std::move(text));
}

}  // namespace RankRowViews
