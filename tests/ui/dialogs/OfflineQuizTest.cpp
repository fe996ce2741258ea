/*
 * Exercises two more views of the popup: the estimate of offline earnings and the quiz that can
 * send the player back to login. Rows and player data must be in place before the popup opens,
 * since the texts are checked right after that call. Results are then read from three places:
 * requests from the recording sender, toasts from the screen, and login window events from the
 * journal. Constant 34 sets how many wrong answers end the quiz, and each quiz test that opens the
 * popup adds it itself. The arithmetic and the choice of the next question are also checked
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/tables/OfflineCsvData.h"
#include "data/tables/QuestionCsvData.h"
#include "ui/dialogs/DialogFixture.h"
#include "ui/dialogs/PopupRules.h"

namespace {

using dialog_testing::AddConstant;
using dialog_testing::AddRow;
using dialog_testing::DialogTest;
using dialog_testing::S;

// Only the id and the seventh column matter here; the latter is the number the earnings estimate
// works with.
void AddOffline(int32_t id, int32_t value) {
  AddRow<OfflineCsvData>(S(id) + ",0,0,name,icon,desc," + S(value) + ",0,0");
}

TEST(OfflineRulesTest, RowsFollowTrackAndLevelAndEarningsAreCutTowardZero) {
  // Each track has a block of 100 ids and level 0 is the first in it: (track - 1) * 100 + level +
  // 1, so track 4 at level 0 is 301.
  EXPECT_EQ(PopupRules::OfflineRowId(1, 2), 3);
  EXPECT_EQ(PopupRules::OfflineRowId(4, 0), 301);
  EXPECT_EQ(PopupRules::OfflineRowId(6, 0), 501);
  // Minutes times rate, raised by a bonus in ten-thousandths: 60 * 10 * 1.5 = 900.
  EXPECT_EQ(PopupRules::OfflineEarnings(60, 10, 5000), 900);
  EXPECT_EQ(PopupRules::OfflineEarnings(7, 3, 3333), 27);  // 27.99 cut
  EXPECT_EQ(PopupRules::OfflineEarnings(0, 10, 5000), 0);
  EXPECT_EQ(PopupRules::OfflineEarnings(2000000000, 2000000000, 2000000000), INT64_MAX) << "held within 64 bits";
}

TEST_F(DialogTest, TheOfflineViewEstimatesEachTrackAtThePlayersLevelAndClaimsOnOk) {
  User().ExpOffline = 60;
  User().CoinOffline = 30;
  // Levels by track. Experience uses rows 3 and 201 (tracks 1 and 3): 60 * 10 * 1.5 = 900. Coins
  // use rows 301 and 501 (tracks 4 and 6): 30 * 100 * 1.2 = 3600.
  User().dicOffline = {{1, 2}, {3, 0}, {4, 0}};
  AddOffline(1, 999);  // track 1 at level 0: not the player's level
  AddOffline(3, 10);
  AddOffline(201, 5000);
  AddOffline(301, 100);
  AddOffline(501, 2000);  // track 6 is not in the map: its level-0 row
  // The popup type may come as a plain number, as here, or as the enum value, as in the second
  // opening below; both lead to the offline view.
  ASSERT_NE(Manager().OpenWindow(WindowID::PopupWindow, {int32_t{9}}), nullptr);
  EXPECT_EQ(Popup()->State().popupType, ePopupType::Offline);
  EXPECT_EQ(PopupText("Center/Offline/Get/1/Time/Value"), "60分钟");
  EXPECT_EQ(PopupText("Center/Offline/Get/2/Time/Value"), "30分钟");
  EXPECT_EQ(PopupText("Center/Offline/Get/1/Input/Value"), "900");
  EXPECT_EQ(PopupText("Center/Offline/Get/2/Input/Value"), "3600");

  TapPopup("Center/Offline/btnGrid/btnOk");
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(sender_.Types(), std::vector<std::string>{"CSOfflineRewardReceive"});

  // Without the coin track's row the coin estimate is 0; the mask closes.
  DataManager::Remove<OfflineCsvData>(RecordKey::Int(301));
  Manager().OpenWindow(WindowID::PopupWindow, {ePopupType::Offline});
  EXPECT_EQ(PopupText("Center/Offline/Get/2/Input/Value"), "0");
  TapMask();
  EXPECT_FALSE(PopupShown());
  // Still the one request from the OK button: closing by the mask claims nothing.
  EXPECT_EQ(sender_.sent.size(), 1u);
}

class QuizTest : public DialogTest {
 protected:
  QuizTest() {
    for (int32_t id = 1; id <= 3; ++id) AddQuestion(id);
  }
  static void AddQuestion(int32_t id) {
    // The prefixes let AnswerButton tell right from wrong, and the id at the end ties each answer
    // to its topic, "q" plus the same id.
    AddRow<QuestionCsvData>(S(id) + ",q" + S(id) + ",right" + S(id) + ",wrongA" + S(id) + ",wrongB" + S(id) +
                            ",wrongC" + S(id));
  }
  // Returns void because ASSERT_NE needs it, and a failure leaves only this helper, not the test
  // that called it. The window is returned even if the popup closed itself while opening, so tests
  // check PopupShown separately.
  void OpenQuiz() { ASSERT_NE(Manager().OpenWindow(WindowID::PopupWindow, {int32_t{10}}), nullptr); }
  [[nodiscard]] static std::vector<std::string> AnswerTexts() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 4; ++i)
      texts.push_back(PopupText("Center/Question/Content/Answer/" + S(i) + "/Animator/Value"));
    return texts;
  }
  // The path of the answer button holding the right (or a wrong) answer.
  [[nodiscard]] static std::string AnswerButton(bool right) {
    const std::vector<std::string> texts = AnswerTexts();
    for (int i = 0; i < 4; ++i) {
      // True for the first button whose "starts with right" matches the flag. With the right
      // answer on button 1, a request for a wrong one gives button 2.
      if ((texts[static_cast<size_t>(i)].rfind("right", 0) == 0) == right) {
        return "Center/Question/Content/Answer/" + S(i + 1);
      }
    }
    return "none";
  }
  [[nodiscard]] static std::string Topic() { return PopupText("Center/Question/Content/Topic/Text"); }
};

TEST_F(QuizTest, EachButtonHoldsADifferentAnswerOfTheQuestionAndOnlyOneIsRight) {
  AddConstant(34, "3");
  for (int round = 0; round < 10; ++round) {
    OpenQuiz();
    // Drops the leading "q" to get the id. The answers are sorted before the comparison because
    // their order on the buttons is not fixed.
    const std::string id = Topic().substr(1);
    std::vector<std::string> texts = AnswerTexts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"right" + id, "wrongA" + id, "wrongB" + id, "wrongC" + id}));
  }
}

TEST_F(QuizTest, ARightAnswerClosesTheQuizWithATipAndTheMaskIsIgnored) {
  AddConstant(34, "3");
  OpenQuiz();
  TapMask();
  ASSERT_TRUE(PopupShown());
  TapPopup(AnswerButton(true));
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"回答正确"});
  // An empty journal means the login window was not opened.
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(QuizTest, TheWrongAnswerThatReachesTheLimitReturnsToLogin) {
  AddConstant(34, "3");
  OpenQuiz();
  std::string last = Topic();
  for (int wrong = 1; wrong <= 2; ++wrong) {
    TapPopup(AnswerButton(false));
    ASSERT_TRUE(PopupShown());
    EXPECT_NE(Topic(), last) << "a new question follows each wrong answer";
    last = Topic();
  }
  EXPECT_EQ(Popup()->State().questionWrong, 2);
  // Taking the journal also empties it, so the check after the third answer sees only what that
  // answer caused.
  EXPECT_TRUE(TakeJournal().empty());
  TapPopup(AnswerButton(false));
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"LoginWindow.OnCreate()", "LoginWindow.OnOpen()"}));

  // Each opening starts the count again; a limit of 0 returns at once.
  OpenQuiz();
  EXPECT_EQ(Popup()->State().questionWrong, 0);
  EXPECT_TRUE(PopupShown());
  // Takes the place of the limit of 3. Zero wrong answers already reach a limit of 0, so the quiz
  // returns to login while opening.
  AddConstant(34, "0");
  OpenQuiz();
  EXPECT_FALSE(PopupShown());
  // The login window is still open from the first return, so it is closed and opened again without
  // a second OnCreate.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"LoginWindow.OnClose", "LoginWindow.OnOpen()"}));
}

TEST_F(QuizTest, TheQuestionNeverRepeatsTheOneAskedJustBeforeAcrossOpenings) {
  AddConstant(34, "3");
  std::string last;
  // With three questions, a draw that ignored the previous one would almost surely repeat within
  // 30 openings.
  for (int round = 0; round < 30; ++round) {
    OpenQuiz();
    EXPECT_NE(Topic(), last);
    last = Topic();
  }
  // A draw equal to the last question moves up one, or down one at the end of the table: 3 after 3
  // of 3 gives 2, not 1. A single question has no neighbour and stays 1.
  const struct {
    int32_t drawn, last, count, asked;
  } cases[] = {{2, 2, 3, 3}, {3, 3, 3, 2}, {1, 1, 3, 2}, {1, 2, 3, 1}, {1, 1, 1, 1}, {1, 0, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(PopupRules::NextQuestion(c.drawn, c.last, c.count), c.asked) << c.drawn;
}

TEST_F(QuizTest, WithASingleQuestionTheSameQuestionIsAskedAgain) {
  DataManager::RemoveTable<QuestionCsvData>();
  AddQuestion(5);
  AddConstant(34, "3");
  OpenQuiz();
  EXPECT_EQ(Topic(), "q5");
  TapPopup(AnswerButton(false));
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Topic(), "q5");
  // The state holds the position in the table, counted from 1, and not the question's id, which is
  // 5.
  EXPECT_EQ(Popup()->State().questionRand, 1);
}

TEST_F(QuizTest, AnEmptyQuestionTableLetsThePlayerThroughWithoutReturningToLogin) {
  DataManager::RemoveTable<QuestionCsvData>();
  AddConstant(34, "3");
  OpenQuiz();
  EXPECT_FALSE(PopupShown());
  // The silent journal tells this close apart from the one caused by reaching the limit.
  EXPECT_TRUE(TakeJournal().empty());
}

}  // namespace
