#pragma once

#include <memory>

#include "battle/result/RewardIconPool.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class StageCsvData;

// One demon boss of the boss window's first tab ("UI/Element/c_BossElement"):
// the boss's picture and name with its level, the first three drops, the
// selection mark a tap sets, and the challenge button that checks the day's
// count and the tickets before it sends the demon begin request. Pooled and
// owned by the boss window; main thread only.
class BossElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_BossElement";
  static constexpr const char* kPictureFolder = "Art/Handbook/";
  static constexpr int32_t kDailyConstant = 11;

  const StageCsvData* stageCsv = nullptr;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::GameObject> Select;
  engine::Handle<engine::ui::Button> btnDone;
  engine::Handle<engine::RectTransform> dropGrid;
  RewardIconPool listDrop{"BossElement"};

  BossElement() = default;
  BossElement(const BossElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowBoss(const StageCsvData& row);
  void SetSelect(bool shown);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<BossElement>(*this);
  }

 private:
  void FindControls();
  void OnChallenge();

  bool found_ = false;
};
