#include <gtest/gtest.h>

#include "engine/Destroy.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/sdl/RenderStateEffects.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderFixture.h"

namespace engine::sdl {
namespace {

using testing::Near;
using testing::Rgb;

class SampleScreenshot : public testing::RenderTest {
 protected:
  static Vector2 Centre(std::string_view path) {
    auto point = ui::ScriptedInput::ScreenPointOf(path);
    if (!point) throw std::runtime_error("nothing at " + std::string(path));
    return *point;
  }
  static Rect ScreenRectOf(std::string_view path) {
    GameObject* object = GameObject::Find(path);
    if (!object || !object->GetRectTransform()) throw std::runtime_error("nothing at " + std::string(path));
    return ui::RectUtility::ScreenRect(*object->GetRectTransform());
  }

  const Rgb background_ = Expected(0.12f, 0.12f, 0.16f);
};

TEST_F(SampleScreenshot, ButtonsTextsAndAPlaceholderAppearWhereTheLayoutPutsThem) {
  GameObject& sample = LoadSample();
  const Sprite missing("Art/Icon/icon_sword", "icon_sword", {}, 64, 64);
  AddImage(sample, "Placeholder", {0, -560}, {200, 120}).SetSprite(&missing);
  input_->StepFrames();
  const testing::Picture picture = Screenshot();
  ASSERT_TRUE(picture.Valid());
  ASSERT_EQ(picture.Width(), 750);
  ASSERT_EQ(picture.Height(), 1334);

  // The front button is drawn over the back one; beside its label it is plain red.
  const Vector2 front = Centre("Sample/ButtonFront");
  EXPECT_TRUE(Near(picture.At(front.x - 85, front.y), Expected(0.8f, 0.3f, 0.3f)));
  const Vector2 back = Centre("Sample/ButtonBack");
  EXPECT_TRUE(Near(picture.At(back.x - 130, back.y), Expected(0.3f, 0.3f, 0.8f)));

  // The title's coloured run ("Sample" in gold) has gold pixels, its plain
  // run white ones, and the outline dark ones around them.
  const Rect title = ScreenRectOf("Sample/Title");
  auto gold = [](Rgb p) { return p.r > 230 && p.g > 190 && p.g < 235 && p.b < 60; };
  auto white = [](Rgb p) { return p.r > 230 && p.g > 230 && p.b > 230; };
  // With the fake metrics "UI " spans 60 pixels left of "Sample"'s 120, centred.
  const Rect titleLeft{title.center().x - 90, title.y, 55, title.height};
  const Rect titleRight{title.center().x - 28, title.y, 118, title.height};
  EXPECT_GT(picture.Count(titleRight, gold), 100);
  EXPECT_EQ(picture.Count(titleLeft, gold), 0);
  EXPECT_GT(picture.Count(titleLeft, white), 30);
  EXPECT_GT(picture.Count(title, [](Rgb p) { return p.r < 15 && p.g < 15 && p.b < 15; }), 30);

  // The Chinese placeholder text: grey glyph pixels on the white field, at its left.
  const Rect field = ScreenRectOf("Sample/InputPassword");
  auto ink = [](Rgb p) { return p.r < 200 && std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 8; };
  EXPECT_GT(picture.Count({field.x, field.y, 80, field.height}, ink), 40);
  EXPECT_EQ(picture.Count({field.center().x, field.y, field.width / 2, field.height}, ink), 0);

  // The placeholder: its name's tint, a darker border, and the name in dark text.
  const Rect box = ScreenRectOf("Sample/Placeholder");
  const Color tint = PlaceholderTint("icon_sword");
  EXPECT_TRUE(Near(picture.At(box.x + 6, box.y + 6), Expected(tint.r, tint.g, tint.b)));
  EXPECT_TRUE(Near(picture.At(box.x, box.center().y), Expected(tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f)));
  EXPECT_GT(picture.Count({box.center().x - 40, box.center().y - 8, 80, 16}, [](Rgb p) { return p.r < 90; }), 20);
}

TEST_F(SampleScreenshot, MasksClipAndCanvasGroupsFade) {
  LoadSample();
  const testing::Picture picture = Screenshot();
  ASSERT_TRUE(picture.Valid());

  // The grid's third row starts inside the scroll view's viewport and is cut at its bottom edge.
  const Rect viewport = ScreenRectOf("Sample/Scroll View/Viewport");
  const Vector2 cell = Centre("Sample/Scroll View/Viewport/Content/Cell6");
  ASSERT_LT(cell.y, viewport.y) << "the fixture expects the cell to hang out of the viewport";
  EXPECT_TRUE(Near(picture.At(cell.x, viewport.y + 4), Expected(0.6f, 0.6f, 0.6f)));
  EXPECT_TRUE(Near(picture.At(cell.x, viewport.y - 4), background_));

  // The half-transparent group shows its grey button blended with what is under it.
  const Vector2 blocked = Centre("Sample/Blocked/ButtonBlocked");
  EXPECT_TRUE(Near(picture.At(blocked.x, blocked.y),
                   Expected(0.5f * 0.5f + 0.5f * 0.12f, 0.5f * 0.5f + 0.5f * 0.12f, 0.5f * 0.5f + 0.5f * 0.16f)));
}

TEST_F(SampleScreenshot, GreyAndWhiteMaterialsShadeImagesAndTexts) {
  LoadSample();
  struct Case {
    const char* material;
    Rgb button;
  };
  const Rgb red = Expected(0.8f, 0.3f, 0.3f);
  const int grey = static_cast<int>(std::lround(red.r * 0.299 + red.g * 0.587 + red.b * 0.114));
  for (const Case& c : {Case{"Material/Grey", {grey, grey, grey}}, Case{"Material/White", {255, 255, 255}}}) {
    SCOPED_TRACE(c.material);
    const Material* material = Resources::Load<Material>(c.material);
    ASSERT_NE(material, nullptr);
    GameObject* button = GameObject::Find("Sample/ButtonFront");
    button->GetComponent<ui::Image>()->SetMaterial(material);
    input_->StepFrames();
    const testing::Picture picture = Screenshot();
    ASSERT_TRUE(picture.Valid());
    const Vector2 front = Centre("Sample/ButtonFront");
    EXPECT_TRUE(Near(picture.At(front.x - 85, front.y), c.button));
  }
  // A grey text keeps its shape: the gold run turns to grey ink.
  GameObject* title = GameObject::Find("Sample/Title");
  title->GetComponent<ui::Text>()->SetMaterial(Resources::Load<Material>("Material/Grey"));
  input_->StepFrames();
  const testing::Picture picture = Screenshot();
  const Rect rect = ScreenRectOf("Sample/Title");
  EXPECT_EQ(picture.Count(rect, [](Rgb p) { return p.r > 200 && p.b < 60; }), 0);
  EXPECT_GT(picture.Count(rect, [](Rgb p) { return p.r > 150 && p.r == p.g && p.g == p.b; }), 100);
}


// What the font draws at a whole pixel size differs in width from the run
// its metrics laid out; the text is drawn into the laid-out width, so it
// ends where its layout (its box, a caret after it) says. "iiii…" is far
// narrower in the font than the fake metrics lay it out, "WWWW…" wider.
TEST_F(SampleScreenshot, ATextEndsWhereItsLayoutEndsItWhateverTheFontDraws) {
  GameObject& sample = LoadSample();
  const auto white = [](Rgb p) { return p.r > 120 && p.g > 120 && p.b > 120; };
  for (const char* run : {"iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWWWWWWW"}) {
    SCOPED_TRACE(run);
    GameObject& object = GameObject::Create("Run", &sample.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({0, -600});
    rect.SetSizeDelta({700, 60});
    auto& text = object.AddComponent<ui::Text>();
    text.SetFontSize(24);
    text.SetAlignment(ui::TextAnchor::MiddleLeft);
    text.SetColor({1, 1, 1, 1});
    text.SetText(run);
    input_->StepFrames();
    const testing::Picture picture = Screenshot();
    ASSERT_TRUE(picture.Valid());
    const std::vector<ui::Text::Line> lines = text.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const Rect box = ui::RectUtility::ScreenRect(rect);
    const float end = box.x + lines.front().rect.xMax() - rect.GetRect().x;
    // Ink in the last tenth of the run, none past its end.
    EXPECT_GT(picture.Count({end - lines.front().rect.width / 10, box.y, lines.front().rect.width / 10, box.height}, white), 10);
    EXPECT_EQ(picture.Count({end + 2, box.y, box.xMax() - end - 2, box.height}, white), 0);
    Destroy(object);
    input_->StepFrames();
  }
}

}  // namespace
}  // namespace engine::sdl
