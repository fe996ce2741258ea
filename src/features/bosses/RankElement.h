#pragma once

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
class RankInfoData;

// One leaderboard row ("UI/Element/c_RankElement"): place, name, VIP and
// value; the player's own row in its own look with the player's current name
// and VIP and no tap, another player's row asks for that player's details
// when tapped. Pooled and owned by the leaderboards window; main thread only.
class RankElement : public Element {
 public:
  struct RowView {
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::ui::Image> rankIcon;
    engine::Handle<engine::ui::Text> rankIndex;
    engine::Handle<engine::ui::Text> name;
    engine::Handle<engine::ui::Text> vip;
    engine::Handle<engine::ui::Text> rankVal;
  };

  // A copy of the row shown.
  std::shared_ptr<const RankInfoData> rankInfoData;
  RowView Other;
  RowView Mine;

  RankElement() = default;
  RankElement(const RankElement& other) : Element(other) {}

  void OnCreate() override;
  void ShowRank(const RankInfoData& rankInfo, int32_t Type);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<RankElement>(*this);
  }

 private:
  void FindControls();
  RowView FindView(const char* path);

  bool found_ = false;
  engine::Handle<engine::ui::Button> button_;
};
