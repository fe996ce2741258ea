/*
 * Checks the two users of the installed font: FontSet, which opens SDL_ttf fonts for drawing, and
 * FreeTypeFontMetrics, which measures text for layout. Both are built from the same FontSettings
 * and must agree to the pixel, or text would be laid out in one width and drawn in another. A path
 * to no file shows how each part degrades: FontSet gives null fonts, the metrics use the fake
 * ones, and the renderer leaves out the texts.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/sdl/FontSet.h"
#include "engine/fonts/FreeTypeFontMetrics.h"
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
  // The U prefix makes each element one whole code point, which is what the glyph query takes.
  for (const char32_t c : std::u32string(U"密码普通困难极难Ab1")) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(fonts.At(24), font) << "each size is opened once";
  // This size differs from 24, so the two together make the count of 2.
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

// Headless layout must be the drawn layout: every width and line skip is the
// one SDL_ttf gives for the same font, size and text.
TEST(FreeTypeFontMetrics, MeasuresEveryTextAsTheDrawnFontDoes) {
  FontSet drawn{FontSettings{}};
  ASSERT_TRUE(drawn.Ok()) << drawn.Error();
  const fonts::FreeTypeFontMetrics metrics{FontSettings{}};
  std::string longText;
  // Twelve repeats let a small error per glyph add up until it shows in the total width.
  for (int i = 0; i < 12; ++i) longText += "恭喜获得稀有宠物「小火龙」x1，战力+1250！";
  const std::string texts[] = {
      "密码", "普通困难极难", "　全角空格", "Hello, World", "AVAWAToTyfiffl WA.", "0123456789", "+-*/=%",
      "！，。：“”《》…—、", "!?.,;:'\"()[]{}<>", "战力：12345 VIP3 Lv.99", "金币 x 1,000,000", " ", "   ",
      "a b", "e\u0301 n\u0303", "😀 missing", "\xff\xfe broken \xc3", longText, ""};
  const int sizes[] = {1, 7, 12, 16, 18, 20, 22, 24, 26, 28, 30, 36, 48, 72, 600};
  for (const int size : sizes) {
    TTF_Font* font = drawn.At(size);
    ASSERT_NE(font, nullptr) << size;
    EXPECT_EQ(metrics.LineHeight(size), static_cast<float>(TTF_FontLineSkip(font))) << "size " << size;
    for (const std::string& text : texts) {
      int width = 0;
      int height = 0;
      ASSERT_EQ(TTF_SizeUTF8(font, text.c_str(), &width, &height), 0) << text;
      EXPECT_EQ(metrics.LineWidth(text, size), static_cast<float>(width)) << "size " << size << ": " << text;
    }
  }
  // One open size for each of the 15 asked for, however many texts were measured at it.
  EXPECT_EQ(metrics.OpenSizes(), std::size(sizes));
}

TEST(FreeTypeFontMetrics, MeasuresTheSameAfterOtherSizesAndFallsBackToTheFakeWithoutAFont) {
  const fonts::FreeTypeFontMetrics metrics{FontSettings{}};
  const float first = metrics.LineWidth("战力：12345", 24);
  // Three full-width characters at 24 and five digits at about 12 give 132, so 120 to 144 passes.
  EXPECT_NEAR(first, 24 * 3 + 12 * 5, 12);
  EXPECT_NE(metrics.LineWidth("战力：12345", 36), first);
  EXPECT_EQ(metrics.LineWidth("战力：12345", 24), first) << "switching sizes back and forth";
  // The explicit length 5 carries the NUL and "cd" into the view; built from the bare literal it
  // would stop at "ab".
  EXPECT_EQ(metrics.LineWidth(std::string_view("ab\0cd", 5), 24), metrics.LineWidth("ab", 24))
      << "nothing past a NUL is drawn";

  LogCapture log;
  const fonts::FreeTypeFontMetrics without{FontSettings{"/nonexistent/font.ttc", 0}};
  const ui::FakeFontMetrics fake;
  EXPECT_EQ(without.LineWidth("密码ab", 24), fake.LineWidth("密码ab", 24));
  EXPECT_EQ(without.LineHeight(24), fake.LineHeight(24));
  EXPECT_FALSE(without.Ok());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/font.ttc"));
}

// Without a font the renderer still draws everything else.
class RendererWithoutFont : public testing::RenderTest {
 protected:
  RendererWithoutFont() : RenderTest(FontSettings{"/nonexistent/font.ttc", 0}) {}
};

TEST_F(RendererWithoutFont, DrawsTheImagesAndSkipsTheTexts) {
  // With a working font the check below would prove nothing about skipping texts, so this must
  // hold first.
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
