#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "features/economy/BasinRules.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Animator;
class Button;
class Text;
}  // namespace engine::ui

// The gold basin (window 65): the player stakes the gold of the day's next
// use (seven a day) and the server answers with the gold won, which rolls
// in as six digits that stop one after the other, lowest place first; the
// result line then shows the gain against the stake. Closing is refused
// while the digits roll; a tap on the inner mask after the roll brings the
// next stake back. Made once by the window manager and kept; opened by the
// main screen. Main thread only.
class BowlWindow : public Window {
 public:
  static constexpr int32_t kNotEnoughGoldText = 10029;

  std::array<engine::Handle<engine::ui::Text>, BasinRules::kPlaces> listGetVal;
  engine::Handle<engine::GameObject> cost;
  engine::Handle<engine::ui::Text> costVal;
  engine::Handle<engine::ui::Text> costTitle;
  engine::Handle<engine::ui::Button> btnStart;
  engine::Handle<engine::ui::Text> leftVal;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::GameObject> Mask;
  engine::Handle<engine::GameObject> Refresh;
  engine::Handle<engine::ui::Animator> RunAni;
  BasinRules::Roll roll;
  // The stake of the use the roll answers, for a result line whose use the
  // server's count has not reached yet.
  int32_t stakedCost = 0;

  [[nodiscard]] bool beginAnima() const { return roll.running; }

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowData();
  bool ActivityBasin(const std::string& code, int32_t gold);

 protected:
  void Update() override;

 private:
  void CloseUnlessRolling();
  // The start button: the next use is staked when the gold suffices.
  void Stake();
  void ResetPlaces();
  void ShowPlace(std::size_t index, int32_t digit, bool won);
  void EndRoll();
  void AfterRoll();
};
