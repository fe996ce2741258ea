#pragma once

#include <cstddef>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/dialogs/PopupViews.h"
#include "ui/dialogs/ePopupType.h"

class PanelBinder;
class PopupFrame;
class PropElement;
class StageCsvData;
class TaskCsvData;
class TitleCsvData;
class Window;
struct PopupState;

// The shared popup's reward views: the got-items list ("Center/GetProp"),
// which turns into the title card when it met a title, the new chapter
// ("Center/NewStage"), the achievement card ("Center/GetAchievement") and
// the title card ("Center/GetTitle"). The popup owns them; they bind and
// own their controls and the got-items icons (Parts).
// Touches: its Parts; the state's view and title, which it moves on; the
// frame's view nodes and mask tap; the popup's close. Main thread.
class PopupRewardViews {
 public:
  struct Parts {
    PopupViews::GotItems gotItems;
    // The got-items icons, grown on demand and never shrunk.
    std::vector<engine::Handle<PropElement>> listPropIcons;
    engine::Handle<engine::GameObject> stageCell;
    PopupViews::Card achievement;
    PopupViews::Card title;
  };

  PopupRewardViews(Window& owner, PopupState& state, PopupFrame& frame)
      : owner_(owner), state_(state), frame_(frame) {}
  PopupRewardViews(const PopupRewardViews&) = delete;
  PopupRewardViews& operator=(const PopupRewardViews&) = delete;

  // center: the look-ups below "Center".
  void Bind(PanelBinder center);
  void ShowGetProp(const RewardRows& dicGet);
  void ShowNewStage(const StageCsvData& stageCsvData);
  void ShowGetAchievement(const TaskCsvData& taskCsvData);
  void ShowGetTitle(const TitleCsvData& titleCsvData);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void ShowTitleCard();
  [[nodiscard]] PropElement* TakeIcon(size_t index);

  Window& owner_;
  PopupState& state_;
  PopupFrame& frame_;
  Parts parts_;
};
