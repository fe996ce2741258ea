#pragma once

#include <functional>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class ArenaRankInfoData;

// One challenger of the arena ("UI/Element/c_CompetitionElement"): picture of
// the skin, name, level, rank and score, a Challenge button that hands the
// challenger to onChallenge, and a tap on the item that asks for the
// challenger's details. Pooled and owned by the arena window's list; main
// thread only.
class CompetitionElement : public Element {
 public:
  // A copy of the challenger shown.
  std::shared_ptr<const ArenaRankInfoData> ArenaRankInfo;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> Name;
  engine::Handle<engine::ui::Text> Level;
  engine::Handle<engine::ui::Text> Rank;
  engine::Handle<engine::ui::Text> Score;
  engine::Handle<engine::ui::Button> btnChall;

  CompetitionElement() = default;
  CompetitionElement(const CompetitionElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowChallenger(const ArenaRankInfoData& arenaRankInfoData,
                      std::function<void(const ArenaRankInfoData&)> onChallenge);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<CompetitionElement>(*this);
  }

 private:
  void FindControls();

  bool found_ = false;
  engine::Handle<engine::ui::Button> button_;
};
