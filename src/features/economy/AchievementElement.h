#pragma once

#include <cstdint>
#include <memory>

#include "features/economy/AchievementRowElement.h"

namespace engine::ui {
class Button;
}
class TaskCsvData;
class TaskSvrData;

// One achievement of a group list ("UI/Element/c_AchievementElement", a
// 530 by 120 cell): its name, description, progress and its claim button,
// which asks the server for the reward. Made by the achievement list's
// adapter into a pooled view; main thread only.
class AchievementElement final : public AchievementRowElement {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_AchievementElement";

  engine::Handle<engine::ui::Text> txtRule;
  engine::Handle<engine::ui::Button> btnGet;
  // The achievement shown.
  const TaskCsvData* taskCsv = nullptr;

  AchievementElement() = default;
  AchievementElement(const AchievementElement& other) : AchievementRowElement(other) {}

  // record: the achievement's task record, nullptr when none is stored.
  void ShowData(const TaskCsvData& row, const TaskSvrData* record);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<AchievementElement>(*this);
  }

 private:
  void FindOwnParts() override;
};
