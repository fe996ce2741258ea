/*
 * Checks TypewriterShow frame by frame on a single Text object. Start() hands it a content string
 * and a callback that counts into calls_; Frames() then steps the clock and records the visible
 * text after each frame. One frame reveals one step, which is a character, a whole tag or a line
 * break, so the expected lists can be written out step by step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/widgets/TypewriterShow.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using widget_testing::WidgetTest;

class TypewriterShowTest : public WidgetTest {
 protected:
  void SetUp() override {
    Build(R"({ "name": "Say", "rect": { "sizeDelta": [400, 100] },
      "components": [ { "type": "Text", "text": "from the template" }, { "type": "TypewriterShow" } ] })");
  }
  TypewriterShow& Writer() { return At<TypewriterShow>("Say"); }
  std::string Shown() { return At<engine::ui::Text>("Say").GetText(); }
  // With `typewriter` false the whole text shows at once, without any frame being stepped.
  void Start(const std::string& content, bool typewriter = true) {
    Writer().TypeWriterShowContent(content, [this] { ++calls_; }, typewriter);
  }
  // The text after each of the next n frames (one step each: the gap is
  // shorter than a frame).
  std::vector<std::string> Frames(int n) {
    std::vector<std::string> shown;
    for (int i = 0; i < n; ++i) {
      StepFrames();
      shown.push_back(Shown());
    }
    return shown;
  }

  int calls_ = 0;
};

TEST_F(TypewriterShowTest, TheTemplateTextIsClearedWhenTheComponentIsCreated) { EXPECT_EQ(Shown(), ""); }

class TwoCharactersTest : public TypewriterShowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TwoCharactersTest, TheCallbackRunsAtTheSeventhStep) {
  const std::string content = GetParam();
  // The expected first step is cut by the widget's own VisiblePart, so this test is about timing
  // and not about where the cut falls.
  const std::string first = TypewriterShow::VisiblePart(content, 1);
  Start(content);
  // Both characters are out after frame 2; frames 3 to 6 change nothing, and the callback waits
  // for the seventh.
  EXPECT_EQ(Frames(6), (std::vector<std::string>{first, content, content, content, content, content}));
  EXPECT_EQ(calls_, 0);
  StepFrames();
  EXPECT_EQ(calls_, 1);
  StepFrames(10);
  EXPECT_EQ(calls_, 1) << "the reveal has ended";
  EXPECT_EQ(Shown(), content);
}

// The second text has two characters but six bytes in UTF-8, so equal timing shows that steps
// count characters.
INSTANTIATE_TEST_SUITE_P(Texts, TwoCharactersTest, ::testing::Values("ab", "你好"));

TEST_F(TypewriterShowTest, AColouredWordIsRevealedInItsColourWithoutEverCuttingATag) {
  const std::string content = "x<color=#FF0000>red</color>y";
  Start(content);
  // Seven steps: x, the opening tag, r, e, d, the closing tag, y.
  const auto shown = Frames(7);
  EXPECT_EQ(shown, (std::vector<std::string>{"x", "x<color=#FF0000>", "x<color=#FF0000>r", "x<color=#FF0000>re",
                                             "x<color=#FF0000>red", "x<color=#FF0000>red</color>", content}));
  const engine::Color base{1, 1, 1, 1};
  const engine::Color red{1, 0, 0, 1};
  for (const std::string& text : shown) {
    // A half-shown tag would not be stripped and would leave its "<" behind.
    EXPECT_EQ(engine::ui::StripRichText(text).find('<'), std::string::npos) << text;
  }
  // The letters show in red before the closing tag arrives.
  const auto runs = engine::ui::ParseRichText(shown[3], base);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back(), (engine::ui::TextRun{"re", red}));
}

TEST_F(TypewriterShowTest, DollarSignsAreLineBreaksDuringTheRevealAndInTheFullText) {
  Start("a$b");
  // The dollar sign takes a step of its own, so three characters need three frames.
  EXPECT_EQ(Frames(3), (std::vector<std::string>{"a", "a\n", "a\nb"}));
  Start("c$d", false);
  EXPECT_EQ(Shown(), "c\nd");
}

TEST_F(TypewriterShowTest, ShowingAtOnceCallsTheCallbackOnceAndForgetsIt) {
  Start("done", false);
  EXPECT_EQ(Shown(), "done");
  EXPECT_EQ(calls_, 1);
  EXPECT_FALSE(Writer().callback);
  StepFrames(10);
  EXPECT_EQ(calls_, 1);
}

TEST_F(TypewriterShowTest, AnEmptyTextClearsTheTextAndNeverCallsBack) {
  Start("abc", false);
  // The line above has already called back once, so the count starts afresh for the empty text.
  calls_ = 0;
  Start("");
  EXPECT_EQ(Shown(), "");
  StepFrames(10);
  EXPECT_EQ(calls_, 0);
}

TEST_F(TypewriterShowTest, ATagCutShortByTheEndShowsUpToTheEnd) {
  // The unfinished tag comes out in one step, hence two frames for five characters.
  Start("a<col");
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"a", "a<col"}));
  Start("b<");
  EXPECT_EQ(Frames(2), (std::vector<std::string>{"b", "b<"})) << "a last \"<\" is an ordinary character";
}

TEST_F(TypewriterShowTest, DisablingTheComponentStopsTheRevealWithoutCallingBack) {
  Start("abcdef");
  StepFrames(2);
  Writer().SetEnabled(false);
  // Enabling again must not resume the reveal: the text stays at the "ab" of the two frames, and
  // the pending content is gone.
  Writer().SetEnabled(true);
  StepFrames(20);
  EXPECT_EQ(calls_, 0);
  EXPECT_EQ(Shown(), "ab");
  EXPECT_EQ(Writer().showContent, "");
}

}  // namespace
