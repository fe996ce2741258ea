#pragma once

#include "battle/result/RewardIconPool.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PanelBinder;
class Window;
struct FightResultState;

// The result screen's practice panels ("Center/ExperimentStop" and
// "Center/ExperimentEnd"): a wave won, with continue, end and leave, and
// the practice over with its drops; and the way back to the practice. The
// screen owns them and hands them the practice events it observes; they
// bind and own their controls (Parts).
// Touches: its Parts; the state's stage id; the store's practice record;
// the battle manager's scene; the screen's window manager and close. Main
// thread.
class FightResultPracticePanels {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> ExperimentStop;
    engine::Handle<engine::GameObject> ExperimentEnd;
    engine::Handle<engine::ui::Text> winScore;
    engine::Handle<engine::ui::Text> winMaxScore;
    engine::Handle<engine::ui::Text> winWave;
    engine::Handle<engine::ui::Button> btnEnd;
    engine::Handle<engine::ui::Button> btnContinue;
    engine::Handle<engine::ui::Button> btnBack;
    engine::Handle<engine::ui::Text> failScore;
    engine::Handle<engine::ui::Text> failMaxScore;
    engine::Handle<engine::ui::Text> failWave;
    engine::Handle<engine::RectTransform> failGridRt;
    RewardIconPool failRewardIcon;
    engine::Handle<engine::ui::Button> btnfailBack;
    engine::Handle<engine::ui::Image> failHeadline;
  };

  FightResultPracticePanels(Window& owner, const FightResultState& state) : owner_(owner), state_(state) {}
  FightResultPracticePanels(const FightResultPracticePanels&) = delete;
  FightResultPracticePanels& operator=(const FightResultPracticePanels&) = delete;

  // center: the look-ups below "Center".
  void Bind(PanelBinder center);
  void SetShown(bool stop, bool end);
  void ShowPracticeWin();
  // win chooses the headline picture.
  void ShowPracticeFail(bool win);
  // The practice events: the next wave has begun (the battle opens) and the
  // practice is over (back to it).
  void PracticeBegun(int32_t stageId);
  void PracticeFinished();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void ShowPracticeTexts(engine::ui::Text* wave, engine::ui::Text* score, engine::ui::Text* maxScore);
  void BackToPractice(int32_t titleTab);

  Window& owner_;
  const FightResultState& state_;
  Parts parts_;
};
