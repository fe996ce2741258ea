/*
 * Changes one input of a label's lines at a time, steps a frame, and compares the draws the null
 * renderer holds with draws worked out anew from the label's lines. The recorded side shows what
 * the frame produced; the computed side walks lines and runs under the current font metrics. A
 * stale line, position or colour makes the two differ. The cases share one label and run in order,
 * each on the state the one before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/NullRenderer.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

// Twice the fake's widths: a text measured with it wraps differently.
class WideMetrics final : public FontMetrics {
 public:
  [[nodiscard]] float LineWidth(std::string_view utf8, int fontSize) const override {
    // At font size 30 a narrow character takes 30 instead of 15, so a rect 90 wide holds three of
    // them where it held six.
    return 2 * FakeFontMetrics().LineWidth(utf8, fontSize);
  }
  [[nodiscard]] float LineHeight(int fontSize) const override { return static_cast<float>(fontSize); }
};

// What is drawn of a text, as the renderer receives it.
struct Drawn {
  std::string text;
  Rect rect;
  Color color;
  // Memberwise, so comparing two vectors also checks the number and order of the draws.
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

// A wrapping text on a canvas; each change to an input of its lines must
// show in the next frame's draws exactly as a text built with it would.
class TextLinesCacheTest : public testing::UiTest {
 protected:
  void SetUp() override {
    const std::string json = R"({ "name": "Canvas", "rect": { "sizeDelta": [750, 1334] },
        "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Label", "rect": { "sizeDelta": [200, 200] },
            "components": [ { "type": "Text", "text": "one two three four", "fontSize": 20 } ] } ] })";
    scene_ = Template::FromText("test/TextLines", json);
    ASSERT_NE(scene_, nullptr);
    Instantiate(*scene_).SetName("Canvas");
    input_->StepFrames(2);
  }
  // The current metrics are global and the cases leave the wide ones set; null brings the fake
  // back for the next test.
  void TearDown() override { FontMetrics::SetCurrent(nullptr); }

  static Text& Label() { return *GameObject::Find("Canvas/Label")->GetComponent<Text>(); }
  [[nodiscard]] std::vector<Drawn> DrawnTexts() const {
    std::vector<Drawn> drawn;
    // The cast is unchecked: it needs an engine whose renderer is a NullRenderer.
    for (const TextDraw& draw : static_cast<NullRenderer&>(engine_->GetRenderer()).Texts()) {
      // Copied out, so a list taken before a change can still be compared after the next frame is
      // drawn.
      drawn.push_back({draw.text, draw.rect, draw.color});
    }
    return drawn;
  }
  // The draws of the text measured now, from nothing kept.
  static std::vector<Drawn> Expected() {
    const Text& text = Label();
    const RectTransform& rect = *text.GetRectTransform();
    std::vector<Drawn> drawn;
    for (const Text::Line& line : text.Lines()) {
      float x = line.rect.x;
      for (const TextRun& run : line.runs) {
        const float width = FontMetrics::Current().LineWidth(run.text, text.FontSize());
        // Only the corner goes through the transform; width and height stay in the label's own
        // units.
        const Vector3 at = rect.TransformPoint({x, line.rect.y, 0});
        drawn.push_back({run.text, {at.x, at.y, width, line.rect.height}, run.color});
        x += width;
      }
    }
    return drawn;
  }

  std::unique_ptr<Template> scene_;
};

TEST_F(TextLinesCacheTest, EveryInputOfTheLinesShowsInTheNextFrame) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // Order matters: "wrapping" alters something only because "no wrapping" came before it.
  const std::vector<Case> cases = {
      {"content", [] { Label().SetText("five six seven eight nine ten"); }},
      {"rich text colour", [] { Label().SetText("<color=#ff0000>red</color> plain words that wrap over lines"); }},
      {"colour", [] { Label().SetColor({0, 1, 0, 1}); }},
      {"font size", [] { Label().SetFontSize(30); }},
      {"alignment", [] { Label().SetAlignment(TextAnchor::MiddleCenter); }},
      {"line spacing", [] { Label().SetLineSpacing(2); }},
      {"no wrapping", [] { Label().SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow); }},
      {"wrapping", [] { Label().SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap); }},
      {"a narrower rect", [] { Label().GetRectTransform()->SetSizeDelta({90, 200}); }},
      {"a lower rect", [] { Label().GetRectTransform()->SetSizeDelta({90, 40}); }},
      {"other metrics", [] { FontMetrics::SetCurrent(std::make_shared<WideMetrics>()); }},
      {"moved", [] { Label().GetRectTransform()->SetAnchoredPosition({30, -40}); }},
  };
  ASSERT_EQ(DrawnTexts(), Expected());
  for (const Case& c : cases) {
    // Taken before the change, to prove that the case alters the picture at all.
    const std::vector<Drawn> before = DrawnTexts();
    c.apply();
    input_->StepFrames();
    const std::vector<Drawn> after = DrawnTexts();
    EXPECT_EQ(after, Expected()) << c.change;
    EXPECT_NE(after, before) << c.change << " changed nothing drawn: the case tests nothing";
  }
}

TEST_F(TextLinesCacheTest, ATextChangedWhileHiddenDrawsItsNewLinesWhenShown) {
  Text& label = Label();
  ASSERT_FALSE(DrawnTexts().empty());
  label.GetGameObject().SetActive(false);
  input_->StepFrames();
  EXPECT_TRUE(DrawnTexts().empty());
  label.SetText("while hidden");
  label.GetGameObject().SetActive(true);
  input_->StepFrames();
  EXPECT_EQ(DrawnTexts(), Expected());
  // Twelve narrow characters at 10 each take 120 of the 200 width, so the first draw holds the
  // whole text.
  EXPECT_EQ(DrawnTexts().front().text, "while hidden");
}

}  // namespace
}  // namespace engine::ui
