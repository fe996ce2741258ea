#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderFixture.h"

namespace engine::sdl {
namespace {

TEST(FontSet, TheInstalledCjkFontHasTheGlyphsOfTheGamesTexts) {
  FontSet fonts{FontSettings{}};
  ASSERT_TRUE(fonts.Ok()) << fonts.Error();
  EXPECT_EQ(fonts.OpenSizes(), 0u) << "checking the file keeps no size open";
  TTF_Font* font = fonts.At(24);
  ASSERT_NE(font, nullptr);
  for (const char32_t c : std::u32string(U"密码普通困难极难Ab1")) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(fonts.At(24), font) << "each size is opened once";
  EXPECT_NE(fonts.At(FontSet::kProbeSize), nullptr);
  EXPECT_EQ(fonts.OpenSizes(), 2u);
}

TEST(FontSet, AMissingFontIsReportedClearlyAndDrawsNothing) {
  LogCapture log;
  FontSet fonts{FontSettings{"/nonexistent/font.ttc", 0}};
  EXPECT_FALSE(fonts.Ok());
  EXPECT_NE(fonts.Error().find("/nonexistent/font.ttc"), std::string::npos);
  EXPECT_NE(fonts.Error().find("fonts-wqy-microhei"), std::string::npos);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttc"));
  EXPECT_EQ(fonts.At(24), nullptr);
}

TEST(TtfFontMetrics, MeasuresWithTheRealFontAndFallsBackToTheFakeWithoutOne) {
  auto real = std::make_shared<FontSet>(FontSettings{});
  ASSERT_TRUE(real->Ok());
  const TtfFontMetrics metrics(real);
  // A CJK character is a full em wide; Latin letters are narrower.
  EXPECT_NEAR(metrics.LineWidth("密码", 24), 48, 2);
  EXPECT_LT(metrics.LineWidth("ab", 24), 30);
  EXPECT_EQ(metrics.LineWidth("", 24), 0);
  EXPECT_GE(metrics.LineHeight(24), 24);

  LogCapture quiet;
  const TtfFontMetrics without(std::make_shared<FontSet>(FontSettings{"/nonexistent/font.ttc", 0}));
  const ui::FakeFontMetrics fake;
  EXPECT_EQ(without.LineWidth("密码ab", 24), fake.LineWidth("密码ab", 24));
  EXPECT_EQ(without.LineHeight(24), fake.LineHeight(24));
}

// Without a font the renderer still draws everything else.
class RendererWithoutFont : public testing::RenderTest {
 protected:
  RendererWithoutFont() : RenderTest(FontSettings{"/nonexistent/font.ttc", 0}) {}
};

TEST_F(RendererWithoutFont, DrawsTheImagesAndSkipsTheTexts) {
  ASSERT_FALSE(fonts_->Ok());
  LoadSample();
  const testing::Picture picture = Screenshot();
  ASSERT_TRUE(picture.Valid());
  const Vector2 front = *ui::ScriptedInput::ScreenPointOf("Sample/ButtonFront");
  EXPECT_TRUE(testing::Near(picture.At(front.x, front.y), Expected(0.8f, 0.3f, 0.3f)))
      << "the label is not drawn over the button's centre";
}

}  // namespace
}  // namespace engine::sdl
