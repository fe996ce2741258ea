#pragma once

#include <functional>
#include <memory>

#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class ArenaRankInfoData;
class RankInfoData;
namespace ArenaRules {
struct Place;
}

// One ranking row ("UI/Element/c_CompetitionRankElement") of the arena's rank
// list and of the world and wild boss rankings: place (medal or number),
// name, VIP, level and score, drawn in the player's own look for the
// player's own row. A tap asks for that player's details: the arena's
// request for arena rows, the player-detail request for boss rows. Pooled
// and owned by the list it lives in; main thread only.
class CompetitionRankElement : public Element {
 public:
  // The two look-alike views: one of them is shown.
  struct RowView {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::ui::Image> rank;
    engine::Handle<engine::ui::Text> rankVal;
    engine::Handle<engine::ui::Text> name;
    engine::Handle<engine::ui::Text> vip;
    engine::Handle<engine::ui::Text> lv;
    engine::Handle<engine::ui::Text> score;
  };

  static constexpr const char* kTemplatePath = "UI/Element/c_CompetitionRankElement";
  // The template's size: a list row's.
  static constexpr engine::Vector2 kSize{700, 76};

  // The entry shown: a copy, so the row never reads a record the store has
  // since replaced.
  std::shared_ptr<const ArenaRankInfoData> ArenaRankInfo;
  std::shared_ptr<const RankInfoData> rankInfoData;
  RowView Other;
  RowView MyRank;
  engine::Handle<engine::GameObject> Self;

  CompetitionRankElement() = default;
  CompetitionRankElement(const CompetitionRankElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowRank(const ArenaRankInfoData& arenaRankInfoData);
  void ShowBossRank(const RankInfoData& rankInfo);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<CompetitionRankElement>(*this);
  }

 private:
  void FindControls();
  RowView FindView(const char* path);
  // Shows the own or the other view and returns the one shown.
  RowView& ShowView(bool own);
  static void ShowPlace(RowView& view, const ArenaRules::Place& place);
  void WireTap(std::function<void()> onTap);

  bool found_ = false;
  engine::Handle<engine::ui::Button> button_;
};
