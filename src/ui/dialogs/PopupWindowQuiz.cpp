/*
 * Runs the quiz as a loop: ShowQuestion draws a question and deals its answers onto the buttons,
 * and a click leads to Answer, which closes the popup or counts a miss and asks again. The miss
 * count and the index of the last question carry over between rounds. The loop ends with a right
 * answer, at the limit of misses or when there is nothing to ask.
 */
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
#include "ui/dialogs/PopupWindow.h"
#include "ui/windows/ControlSteps.h"

void PopupWindow::ShowQuestion() {
  const std::optional<int32_t> limit = DialogData::ConstantInt(kQuizWrongLimitConstant);
  if (!limit) engine::Log::Warning("constant 34 (wrong quiz answers allowed) is missing; the quiz has no limit");
  // Tested before the draw, so the miss that reaches the limit brings no further question: with a
  // limit of 3, the third wrong answer returns to the login.
  if (limit && questionWrong >= *limit) {
    Windows().ReturnLogin();
    return;
  }
  const std::vector<QuestionCsvData*> rows =
      DataManager::GetList<QuestionCsvData>().value_or(std::vector<QuestionCsvData*>{});
  if (rows.empty()) {
    // Nothing to ask: the player is let through rather than held forever.
    engine::Log::Error("the question table is empty; the quiz closes unasked");
    Close();
    return;
  }
  const auto count = static_cast<int32_t>(rows.size());
  // The upper end of the range is exclusive, hence count + 1. The result is 1-based, so its row is
  // at questionRand - 1.
  questionRand = PopupRules::NextQuestion(engine::Random::Range(1, count + 1), questionRand, count);
  const QuestionCsvData& question = *rows[static_cast<size_t>(questionRand - 1)];
  ControlSteps::SetText(question_.topic.Get(), question.question);
  DealAnswers(question.answer);
}

void PopupWindow::DealAnswers(const std::vector<std::string>& answers) {
  // The answers not dealt yet, by their place in the row. There must be as many as buttons, since
  // each button takes one out.
  std::vector<size_t> left{0, 1, 2, 3};
  if (answers.size() < left.size()) {
    engine::Log::Error("question " + std::to_string(questionRand) + " has fewer than four answers");
  }
  for (size_t button = 0; button < question_.answers.size(); ++button) {
    const auto position = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
    const size_t number = left[position];
    // Taking the number out keeps an answer from being dealt twice: once 1 is gone, {0, 2, 3} is
    // left and position 1 means answer 2.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(position));
    // A row that is too short leaves the button blank but still wired; a fifth answer is never
    // dealt.
    ControlSteps::SetText(question_.answerTexts[button].Get(), number < answers.size() ? answers[number] : "");
    // Answer 0 of every row is the right one.
    const bool right = number == 0;
    ControlSteps::Wire(question_.answers[button].Get(), *this, eSEType::ui_Button01,
                         [this, right] { Answer(right); });
  }
}

void PopupWindow::Answer(bool right) {
  IWindowManager& manager = Windows();
  if (right) {
    manager.ShowTips("回答正确");
    Close();
    return;
  }
  // Counted before ShowQuestion, which compares the count with the limit.
  ++questionWrong;
  manager.ShowTips("回答错误");
  ShowQuestion();
}
