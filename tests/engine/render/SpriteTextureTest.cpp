/*
 * Draws small picture files, written by the tests themselves, through the offscreen renderer and
 * reads the pixels back from a screenshot. Each test loads the sample screen, adds images in its
 * lower part, steps frames so they are drawn, and then checks pixels or the log. Files that are no
 * pictures serve to show the placeholder and, by counting warnings, how often a file is read.
 * Those captures start just before the frames are stepped, so nothing logged earlier is counted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/render/RenderFixture.h"
#include "engine/sdl/RenderStateEffects.h"
#include "engine/ui/RectUtility.h"

namespace engine::sdl {
namespace {

using testing::Near;
using testing::Rgb;

class SpriteTexture : public testing::RenderTest {
 protected:
  // A 4 by 2 picture: the left half opaque white, the right half transparent.
  static std::filesystem::path WriteHalfWhitePng(const std::filesystem::path& folder) {
    UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    // The colours are ARGB: clearing everything to alpha 0 first leaves the right half transparent
    // once the left is filled.
    SDL_FillRect(surface.get(), nullptr, 0x00000000u);
    const SDL_Rect left{0, 0, 2, 2};
    SDL_FillRect(surface.get(), &left, 0xffffffffu);
    const auto file = folder / "half.png";
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) throw std::runtime_error(IMG_GetError());
    return file;
  }

  // A 4 by 2 sheet: the left half opaque red, the right half opaque blue.
  static std::filesystem::path WriteRedBlueSheet(const std::filesystem::path& folder) {
    UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    // Blue covers the whole sheet and red then overwrites columns 0 and 1, leaving blue in 2 and
    // 3.
    SDL_FillRect(surface.get(), nullptr, 0xff0000ffu);
    const SDL_Rect left{0, 0, 2, 2};
    SDL_FillRect(surface.get(), &left, 0xffff0000u);
    const auto file = folder / "sheet.png";
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) throw std::runtime_error(IMG_GetError());
    return file;
  }

  static Rect ScreenRectOf(const ui::Image& image) { return ui::RectUtility::ScreenRect(*image.GetRectTransform()); }

  const Rgb background_ = Expected(0.12f, 0.12f, 0.16f);
};

TEST_F(SpriteTexture, APictureIsDrawnStretchedOverItsRectAndTintedByItsColour) {
  GameObject& sample = LoadSample();
  const Sprite sprite("Art/half", "half", WriteHalfWhitePng(testing::TestFolder()), 4, 2);
  ui::Image& image = AddImage(sample, "Picture", {0, -560}, {200, 100});
  image.SetSprite(&sprite);
  image.SetColor({1, 0.5f, 0.25f, 1});
  input_->StepFrames();
  const testing::Picture picture = Screenshot();
  ASSERT_TRUE(picture.Valid());
  const Rect rect = ScreenRectOf(image);
  // The 4 columns are stretched over 200, 50 each, so 50 from the left lies in the white half and
  // 50 from the right in the transparent one. White times the tint is the tint itself, about (255,
  // 128, 64).
  EXPECT_TRUE(Near(picture.At(rect.x + 50, rect.center().y), Expected(1, 0.5f, 0.25f)));
  EXPECT_TRUE(Near(picture.At(rect.xMax() - 50, rect.center().y), background_));
}

TEST_F(SpriteTexture, AnUnreadablePictureDrawsItsPlaceholderAndIsReportedOnce) {
  GameObject& sample = LoadSample();
  const auto file = testing::TestFolder() / "broken.png";
  std::ofstream(file) << "not a picture";
  const Sprite sprite("Art/broken", "broken", file, 64, 64);
  ui::Image& image = AddImage(sample, "Broken", {0, -560}, {200, 100});
  image.SetSprite(&sprite);
  LogCapture log;
  // Three frames with one warning show that the failed load is remembered; a retry every frame
  // would warn three times.
  input_->StepFrames(3);
  const testing::Picture picture = Screenshot();
  ASSERT_TRUE(picture.Valid());
  const Rect rect = ScreenRectOf(image);
  const Color tint = PlaceholderTint("broken");
  // Six pixels in from the corner is clear of the placeholder's darker border.
  EXPECT_TRUE(Near(picture.At(rect.x + 6, rect.y + 6), Expected(tint.r, tint.g, tint.b)));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.png"));
}

TEST_F(SpriteTexture, AFrameOfASheetDrawsOnlyItsPartTurnedOrNot) {
  GameObject& sample = LoadSample();
  const auto file = WriteRedBlueSheet(testing::TestFolder());
  const Sprite red("Art/Atlas/x/red", "red", file, {0, 0, 2, 2}, 4, 2);
  const Sprite blue("Art/Atlas/x/blue", "blue", file, {2, 0, 2, 2}, 4, 2);
  ui::Image& left = AddImage(sample, "Red", {-150, -560}, {100, 100});
  left.SetSprite(&red);
  ui::Image& right = AddImage(sample, "Blue", {150, -560}, {100, 100});
  right.SetSprite(&blue);
  // A turned quad takes the other drawing path, by its corners.
  right.GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, 20});
  input_->StepFrames();
  const testing::Picture picture = Screenshot();
  ASSERT_TRUE(picture.Valid());
  const auto redCount = [](Rgb p) { return p.r > 200 && p.b < 60; };
  const auto blueCount = [](Rgb p) { return p.b > 200 && p.r < 60; };
  const Rect leftRect = ScreenRectOf(left);
  EXPECT_EQ(picture.Count(leftRect, blueCount), 0);
  // The image covers 100 by 100, or 10000 pixels; 9000 leaves some room at the edges.
  EXPECT_GT(picture.Count(leftRect, redCount), 9000);
  const Rect rightRect = ScreenRectOf(right);
  EXPECT_EQ(picture.Count(rightRect, redCount), 0);
  // A turned quad leaves the corners of its rect uncovered, so its centre is checked instead of a
  // pixel count.
  EXPECT_TRUE(Near(picture.At(rightRect.center().x, rightRect.center().y), {0, 0, 255}));
}

TEST_F(SpriteTexture, TheFramesOfOneSheetShareOneTexture) {
  GameObject& sample = LoadSample();
  const auto file = testing::TestFolder() / "broken-sheet.png";
  std::ofstream(file) << "not a picture";
  const Sprite first("Art/Atlas/x/a", "a", file, {0, 0, 8, 8}, 16, 8);
  const Sprite second("Art/Atlas/x/b", "b", file, {8, 0, 8, 8}, 16, 8);
  AddImage(sample, "A", {-150, -560}, {100, 100}).SetSprite(&first);
  AddImage(sample, "B", {150, -560}, {100, 100}).SetSprite(&second);
  LogCapture log;
  // Two images over two frames would give four warnings with no caching, and two if each sprite
  // kept its own texture.
  input_->StepFrames(2);
  // The sheet's file is read once for both frames: once reported.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace engine::sdl
