#pragma once

#include <cstdint>

#include "battle/result/RewardIconPool.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class StageCsvData;

// The entry popup of one stage (window 44): its name and drop preview, and
// by the row's kind the single and five-fold dungeon entries, which start a
// series of dungeon fights, or the spread boss's challenge with the
// challenges left today. Opened with [stage row, optional stage id: 1000 +
// the spread boss's id]; without a row it closes at once. Made once by the
// window manager and kept; main thread only.
class InstancePropWindow : public Window {
 public:
  static constexpr int32_t kSpreadConstant = 14;
  static constexpr const char* kFivefoldLabel = "挑战{0}次";

  // The row shown; table rows live for the run.
  const StageCsvData* stageCsv = nullptr;
  int32_t stageId = 0;
  RewardIconPool listDrop{"InstancePropWindow"};

  engine::Handle<engine::ui::Text> title;
  engine::Handle<engine::RectTransform> dropGrid;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::GameObject> Chall1;
  engine::Handle<engine::ui::Button> btnChall1;
  engine::Handle<engine::ui::Image> costIcon1;
  engine::Handle<engine::ui::Text> costVal1;
  engine::Handle<engine::GameObject> Chall2;
  engine::Handle<engine::ui::Button> btnChall2;
  engine::Handle<engine::ui::Text> chall2Label;
  engine::Handle<engine::ui::Image> costIcon2;
  engine::Handle<engine::ui::Text> costVal2;
  engine::Handle<engine::GameObject> BossOther;
  engine::Handle<engine::ui::Button> btnBossOther;
  engine::Handle<engine::ui::Image> costIcon3;
  engine::Handle<engine::ui::Text> otherBossNum;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowStage();

 private:
  void OnSingle();
  void OnFivefold();
  void OnSpreadBoss();
  // The count of the first stack of the row's ticket.
  [[nodiscard]] int32_t TicketsInFirstStack() const;
  [[nodiscard]] int32_t SpreadLeft() const;
};
