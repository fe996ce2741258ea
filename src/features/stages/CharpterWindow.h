#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui
class CharpterElement;
class KVSDropdown;
class StageCsvData;

// The chapter window (window 11): the stages of one adventure chapter, one
// pooled cell each, with the settings of a run (difficulty and consecutive
// times). Challenge sends the adventure begin request; the begin reply then
// opens the battle window with the adventure record. Hang-up hands the run
// to the hang-up window. Made once by the window manager and kept; the cells
// and the selected cell survive closing. Main thread only.
//
// Arguments: none (the chapter of the selected or saved stage); a stage row
// (`const StageCsvData*`: its chapter, the saved stage preselected); a stage
// row and any second value (that chapter, that stage preselected).
class CharpterWindow : public Window {
 public:
  static constexpr int32_t kBaseMaxTime = 10;
  static constexpr int32_t kAddAtMaxText = 10062;
  // Window 16's mode that continues automatic adventure runs.
  static constexpr int32_t kAutoAdventureMode = 9;
  static constexpr int32_t kHelpRow = 13;
  static constexpr float kDifficultyRowHeight = 60;
  static constexpr const char* kHangUpHint = "打败过的怪物才可以使用挂机功能";
  static constexpr const char* kHangUpVipHint = "特权1可使用挂机系统";
  static constexpr const char* kLevelCapHint = "\n打败【{0}】可提升等级上限";

  std::vector<engine::Handle<CharpterElement>> listCharpter;
  std::vector<const StageCsvData*> listCharpterCsv;
  engine::Handle<CharpterElement> last;
  int32_t chooseTime = 1;
  int32_t maxTime = kBaseMaxTime;
  int32_t jumpStage = 0;
  engine::Handle<KVSDropdown> Difficult;
  engine::Handle<engine::ui::Slider> chooseVal;
  engine::Handle<engine::ui::Text> challTimes;
  engine::Handle<engine::ui::Button> btnReduce;
  engine::Handle<engine::ui::Button> btnAdd;
  engine::Handle<engine::ui::Button> btnChallenge;
  engine::Handle<engine::ui::Button> btnHangUp;
  engine::Handle<engine::ui::Text> Tip;
  engine::Handle<engine::ui::Text> stageName;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::RectTransform> gridRT;

  // The difficulty rows of the drop-down, by index; the request carries index + 1.
  static const std::vector<std::string>& DifficultyRows();
  // The saved stage of the saved difficulty.
  [[nodiscard]] static int32_t SavedStage();

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowCharpterList();
  // Hides the previous selection's mark and makes select the selection; it
  // does not show select's mark.
  void SetSelect(CharpterElement* select);
  void SetBtnState(engine::ui::Button* button, bool enable);
  // The observer of the adventure begin reply; never reports it handled.
  bool StageAdventureBegin(const std::string& code, int32_t key);
  void ReRegBegin();
  // The hidden automatic-adventure mode's entry.
  void ReAutoAdventure();

  // The template of the stage cells.
  static constexpr const char* kCellTemplate = "UI/Element/c_ChapterElement";

 private:
  void OnChallenge();
  void OnHangUp();
  void OnSlider(float ratio);
  void OnReduce();
  void OnAdd();
  void ShowTimes();
  // Saves times, difficulty and stage as the next opening shows them; the difficulty index.
  int32_t SaveRunSettings(int32_t stageId);
  [[nodiscard]] CharpterElement* CellAt(std::size_t index);
  void AppendLevelCapHint(std::string& hint) const;
  // The auto-continue popup with the stage, the times and what follows.
  void OpenAutoContinue(int32_t stageId, std::function<void()> continuation);
  void UnregBegin();
};
