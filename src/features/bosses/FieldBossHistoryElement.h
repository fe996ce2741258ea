#pragma once

#include <memory>

#include "data/records/RankInfoData.h"
#include "engine/Handle.h"
#include "features/bosses/RankRowView.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
}

// One row of a wild boss's kill history
// ("UI/Element/c_FieldBossHistoryElement"): who dealt the killing blow, with
// VIP, level and the time of the kill, in the player's own view or another
// player's; a tap asks for that player's details. Pooled and owned by the
// wild boss window's history popup; main thread only.
class FieldBossHistoryElement : public Element {
 public:
  static constexpr const char* kTemplatePath = "UI/Element/c_FieldBossHistoryElement";
  // The template's size: a list row's.
  static constexpr engine::Vector2 kSize{680, 70};

  RankInfoData rankInfoData;
  RankRowView Other;
  RankRowView MyRank;
  engine::Handle<engine::GameObject> Self;
  engine::Handle<engine::ui::Button> button;

  FieldBossHistoryElement() = default;
  FieldBossHistoryElement(const FieldBossHistoryElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowWildBoss(const RankInfoData& rankInfo);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<FieldBossHistoryElement>(*this);
  }

 private:
  void FindControls();

  bool found_ = false;
};
