#pragma once

#include <cstdint>
#include <memory>

#include "battle/result/RewardIconPool.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
class StageCsvData;

// One dungeon of the dungeon window's list ("UI/Element/c_InstanceElement"):
// its name and level, requirements, drop preview and tickets, and one of
// three states: locked, outside the player's level range, or enterable with
// the continuous-entry toggle and the enter button, which starts a series of
// dungeon fights. A pooled view of the list: each binding redraws it all and
// takes the ticket counts anew. Owned by the list's tree; main thread only.
class InstanceElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_InstanceElement";
  static constexpr const char* kIconAtlas = "icon";
  static constexpr const char* kNoRequirement = "无";

  // The row shown; table rows live for the run.
  const StageCsvData* StageCsv = nullptr;
  RewardIconPool listDrop{"InstanceElement"};
  // Taken at each drawing: tickets held and runs of a continuous entry.
  int32_t had = 0;
  int32_t choose = 0;

  engine::Handle<engine::ui::Text> stageName;
  engine::Handle<engine::ui::Text> stageLv;
  engine::Handle<engine::RectTransform> dropGrid;
  engine::Handle<engine::ui::Image> costIcon;
  engine::Handle<engine::ui::Text> costNum;
  engine::Handle<engine::ui::Text> needStage;
  engine::Handle<engine::ui::Text> needLv;
  engine::Handle<engine::GameObject> Unlock;
  engine::Handle<engine::GameObject> OutLevel;
  engine::Handle<engine::GameObject> Normal;
  engine::Handle<engine::ui::Toggle> continuEnter;
  engine::Handle<engine::ui::Text> continuNum;
  engine::Handle<engine::ui::Button> btnEnter;

  InstanceElement() = default;
  InstanceElement(const InstanceElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowInstance(const StageCsvData& stageCsv);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<InstanceElement>(*this);
  }

 private:
  void FindControls();
  void OnContinueChanged(bool on);
  void OnEnter();
  // Whether the row's unlock stage locks it, with the requirement text.
  [[nodiscard]] bool ShowUnlockRequirement(const StageCsvData& row);
  // Whether the player's level is in the row's range, with the requirement text.
  [[nodiscard]] bool ShowLevelRequirement(const StageCsvData& row);

  bool found_ = false;
};
