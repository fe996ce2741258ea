#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Painter.h"
#include "data/GlobalData.h"
#include "engine/sdl/FontSet.h"

namespace artgen {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
  const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
  return {static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
          static_cast<int>(value & 0xff), static_cast<int>(value >> 24)};
}

// Each quality's pictures wear the frame colour the game gives that quality,
// on the item icons and on the cell frames alike.
TEST(Painter, AQualitysPicturesWearItsFrameColour) {
  engine::sdl::FontSet fonts{engine::sdl::FontSettings{}};
  if (!fonts.Ok()) GTEST_SKIP() << fonts.Error();
  Painter painter(std::filesystem::path(CLIENT_SOURCE_DIR) / "resources", fonts);
  for (int32_t quality = 1; quality <= 6; ++quality) {
    const engine::Color expected = GlobalData::QualityColorOf(quality);
    for (const ArtKind kind : {ArtKind::Weapon, ArtKind::Frame}) {
      ArtOrder order;
      order.name = "probe";
      order.kind = kind;
      order.quality = quality;
      order.label = "铁剑";
      order.width = order.height = 120;
      std::string error;
      const engine::sdl::UniqueSurface picture = painter.Paint(order, error);
      ASSERT_NE(picture, nullptr) << error;
      // The middle of the left edge lies on the frame.
      const Pixel edge = At(*picture, 2, 60);
      SCOPED_TRACE("quality " + std::to_string(quality));
      EXPECT_EQ(edge.a, 255);
      EXPECT_NEAR(edge.r, std::lround(expected.r * 255), 2);
      EXPECT_NEAR(edge.g, std::lround(expected.g * 255), 2);
      EXPECT_NEAR(edge.b, std::lround(expected.b * 255), 2);
    }
  }
}

}  // namespace
}  // namespace artgen
