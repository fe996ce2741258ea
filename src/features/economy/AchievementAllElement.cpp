/*
 * Draws one group's summary row from a SummaryOf result through the shared base parts, then lets
 * the caller read back from the scene whether the group came out finished.
 */
#include "features/economy/AchievementAllElement.h"

#include "data/tables/TaskCsvData.h"
#include "engine/ui/Slider.h"

void AchievementAllElement::ShowAchievement(const AchievementRules::Rows& rows,
                                            const AchievementRules::RecordOf& recordOf) {
  FindParts();
  if (!rows.empty()) ShowHead(rows.front()->achieveName, rows.front()->Icon);
  const AchievementRules::SummaryView view = AchievementRules::SummaryOf(rows, recordOf);
  ShowBar(view.share.Bar(), view.share.Text(), nullptr);
  if (slider) slider->GetGameObject().SetActive(!view.done);
  ShowState(false, view.done, !view.done, view.time);
}

// Meaningful only after ShowAchievement, whose ShowState call sets the flag read here; an unbound
// part counts as not finished.
bool AchievementAllElement::Done() const {
  const engine::GameObject* part = finish.Get();
  return part && part->ActiveSelf();
}
