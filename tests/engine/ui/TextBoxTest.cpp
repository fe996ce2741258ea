#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

// The fake's widths, and how many bytes of text were handed to it.
class TextBoxCountingMetrics final : public FontMetrics {
 public:
  [[nodiscard]] float LineWidth(std::string_view utf8, int fontSize) const override {
    measured += utf8.size();
    return FakeFontMetrics().LineWidth(utf8, fontSize);
  }
  [[nodiscard]] float LineHeight(int fontSize) const override { return static_cast<float>(fontSize); }
  mutable size_t measured = 0;
};

// A label of 200 by 50 at font size 20 (lines 20 high, ten wide characters
// to a line), as the templates lay out a name.
class TextBoxTest : public testing::UiTest {
 protected:
  void SetUp() override {
    const std::string json = R"({ "name": "Canvas", "rect": { "sizeDelta": [750, 1334] },
        "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Label", "rect": { "sizeDelta": [200, 50] },
            "components": [ { "type": "Text", "fontSize": 20 } ] } ] })";
    scene_ = Template::FromText("test/TextBox", json);
    ASSERT_NE(scene_, nullptr);
    Instantiate(*scene_).SetName("Canvas");
    input_->StepFrames();
  }
  void TearDown() override { FontMetrics::SetCurrent(nullptr); }

  static Text& Label() { return *GameObject::Find("Canvas/Label")->GetComponent<Text>(); }

  std::unique_ptr<Template> scene_;
};

std::string TextBoxName(size_t characters) {
  std::string name;
  for (size_t i = 0; i < characters; ++i) name += "晨";
  return name;
}

// Cut at its box as the engine's text component cuts it: the lines that fit
// the box's height, and the alignment places those, so no line lies above or
// below the box whatever the alignment.
TEST_F(TextBoxTest, ATruncatedTextShowsTheLinesThatFitItsBoxAndNoneOutside) {
  Text& label = Label();
  label.SetText(TextBoxName(95));  // nine lines of ten, one of five
  const Rect box = label.GetRectTransform()->GetRect();
  for (TextAnchor alignment : {TextAnchor::UpperLeft, TextAnchor::MiddleLeft, TextAnchor::MiddleCenter,
                               TextAnchor::LowerRight}) {
    label.SetAlignment(alignment);
    for (float height : {50.0f, 20.0f, 12.0f}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(alignment)) + " in a box " + std::to_string(height) + " high");
      label.GetRectTransform()->SetSizeDelta({box.width, height});
      const Rect shown = label.GetRectTransform()->GetRect();
      const auto lines = label.Lines();
      // Two lines fit 50; one 20; a box lower than a line still shows its first.
      ASSERT_EQ(lines.size(), height >= 40 ? 2u : 1u);
      EXPECT_EQ(lines.front().range, (LineRange{0, 30}));
      for (const Text::Line& line : lines) {
        EXPECT_GE(line.rect.x, shown.x - 0.01f);
        EXPECT_LE(line.rect.xMax(), shown.xMax() + 0.01f);
        if (height >= 20) {
          EXPECT_GE(line.rect.y, shown.y - 0.01f);
          EXPECT_LE(line.rect.yMax(), shown.yMax() + 0.01f);
        }
      }
    }
  }
  // Overflowing, every line is laid out.
  label.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
  EXPECT_EQ(label.Lines().size(), 10u);
}

// A megabyte of a name in a label wraps and measures what the label shows.
TEST_F(TextBoxTest, AMegabyteInALabelCostsWhatTheLabelShows) {
  auto metrics = std::make_shared<TextBoxCountingMetrics>();
  FontMetrics::SetCurrent(metrics);
  Text& label = Label();
  label.SetText(TextBoxName(350000));
  const auto lines = label.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LT(metrics->measured, 2000u);
}

}  // namespace
}  // namespace engine::ui
