#pragma once

#include <memory>

#include "features/economy/AchievementRowElement.h"
#include "features/economy/AchievementRules.h"

// One group's summary row of the achievement overview
// ("UI/Element/c_AchievementAllElement"): the group's name and icon, its
// share of claimable or taken achievements and, once all are, the day of the
// latest. Pooled by the achievement window, never destroyed; main thread.
class AchievementAllElement final : public AchievementRowElement {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_AchievementAllElement";

  AchievementAllElement() = default;
  AchievementAllElement(const AchievementAllElement& other) : AchievementRowElement(other) {}

  void ShowAchievement(const AchievementRules::Rows& rows, const AchievementRules::RecordOf& recordOf);
  // While the finished part is shown.
  [[nodiscard]] bool Done() const;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<AchievementAllElement>(*this);
  }

 private:
};
