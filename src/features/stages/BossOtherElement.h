#pragma once

#include <array>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class MonsterElement;
class StageCsvData;

// One spread boss of the boss window's second tab
// ("UI/Element/c_BossOtherElement"): the boss's monster cell, name, level
// and star grade (three stars, those above the grade greyed); a tap opens
// the entry popup with the boss's stage row and record key. Pooled and owned
// by the boss window; main thread only.
class BossOtherElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_BossOtherElement";

  // The record key (1000 + boss id) and the boss's stage row, of the last drawing.
  int32_t recordKey = 0;
  const StageCsvData* stageCsv = nullptr;
  engine::Handle<MonsterElement> monster;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> Level;
  std::array<engine::Handle<engine::ui::Image>, 3> listStar;

  BossOtherElement() = default;
  BossOtherElement(const BossOtherElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowOtherBoss(int32_t key, int32_t curStageId, int32_t star);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<BossOtherElement>(*this);
  }

 private:
  void FindControls();

  bool found_ = false;
};
