/*
 * Asks one random question at a time until the player answers correctly or reaches the
 * wrong-answer limit. ShowQuestion checks the limit, picks a row and passes its answers to
 * DealAnswers, which shuffles them onto the buttons. A tap leads to Answer, which closes the popup
 * or counts the mistake and calls ShowQuestion again. The counter and the last question live in
 * the shared PopupState, not in this view.
 */
#include "ui/dialogs/PopupQuizView.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/tables/QuestionCsvData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "ui/dialogs/DialogData.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/dialogs/PopupState.h"
#include "assets/SoundTypes.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

void PopupQuizView::Bind(PanelBinder view) {
  parts_.topic = view.Bind<engine::ui::Text>("Content/Topic/Text");
  for (size_t i = 0; i < parts_.answers.size(); ++i) {
    const std::string path = "Content/Answer/" + std::to_string(i + 1);
    parts_.answers[i] = view.Bind<engine::ui::Button>(path);
    parts_.answerTexts[i] = view.Bind<engine::ui::Text>(path + "/Animator/Value");
  }
}

void PopupQuizView::ShowQuestion() {
  // The limit is checked before each question, so with a limit of 3 the third wrong answer leads
  // to login instead of a fourth question.
  const std::optional<int32_t> limit = DialogData::ConstantInt(kQuizWrongLimitConstant);
  if (!limit) engine::Log::Warning("constant 34 (wrong quiz answers allowed) is missing; the quiz has no limit");
  if (limit && state_.questionWrong >= *limit) {
    owner_.Windows().ReturnLogin();
    return;
  }
  // A table that gives no list is treated like an empty one.
  const std::vector<QuestionCsvData*> rows =
      DataManager::GetList<QuestionCsvData>().value_or(std::vector<QuestionCsvData*>{});
  if (rows.empty()) {
    // Nothing to ask: the player is let through rather than held forever.
    engine::Log::Error("the question table is empty; the quiz closes unasked");
    owner_.Close();
    return;
  }
  const auto count = static_cast<int32_t>(rows.size());
  // questionRand counts from 1 to count, hence the count + 1 bound here and the - 1 at the row
  // access. The previous value is passed in to avoid asking the same question twice running.
  state_.questionRand = PopupRules::NextQuestion(engine::Random::Range(1, count + 1), state_.questionRand, count);
  const QuestionCsvData& question = *rows[static_cast<size_t>(state_.questionRand - 1)];
  ControlSteps::SetText(parts_.topic.Get(), question.question);
  DealAnswers(question.answer);
}

void PopupQuizView::DealAnswers(const std::vector<std::string>& answers) {
  // The answer numbers not yet dealt. Each button draws one and removes it, so none appears twice:
  // if 1 is gone, position 1 of {0, 2, 3} gives answer 2.
  std::vector<size_t> left{0, 1, 2, 3};
  if (answers.size() < left.size()) {
    engine::Log::Error("question " + std::to_string(state_.questionRand) + " has fewer than four answers");
  }
  for (size_t button = 0; button < parts_.answers.size(); ++button) {
    const auto position = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
    const size_t number = left[position];
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(position));
    // A row with too few answers leaves the button blank, but the button is still wired and counts
    // as wrong unless it drew answer 0.
    ControlSteps::SetText(parts_.answerTexts[button].Get(), number < answers.size() ? answers[number] : "");
    // Answer 0 of every row is the right one.
    const bool right = number == 0;
    ControlSteps::Wire(parts_.answers[button].Get(), owner_, eSEType::ui_Button01,
                         [this, right] { Answer(right); });
  }
}

void PopupQuizView::Answer(bool right) {
  IWindowManager& manager = owner_.Windows();
  if (right) {
    manager.ShowTips("回答正确");
    owner_.Close();
    return;
  }
  // Must be counted before ShowQuestion, which compares this counter with the limit.
  ++state_.questionWrong;
  manager.ShowTips("回答错误");
  ShowQuestion();
}
