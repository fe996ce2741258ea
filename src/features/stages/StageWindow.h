#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui
class StageCsvData;
class StageElement;

// The chapter menu (window 10): one pooled cell per adventure chapter; a
// tap on an unlocked chapter opens the chapter window. Made once by the
// window manager and kept; the pool grows on demand and never shrinks. Main
// thread only.
class StageWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 7;
  static constexpr const char* kCellTemplate = "UI/Element/c_StageElement";

  std::vector<engine::Handle<StageElement>> listStage;
  std::vector<const StageCsvData*> listStageCsv;
  engine::Handle<engine::RectTransform> gridRT;
  engine::Handle<engine::RectTransform> listRect;
  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnHelp;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;
  void ShowStageList();
};
