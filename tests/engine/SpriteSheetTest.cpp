// Sprites by path: whole PNG files and frames of sprite sheets, read from
// their headers and index alone.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a resource folder of its own on disk and makes it the root of the engine's
// cache, so that sprite paths resolve inside it.
class SpriteSheetTest : public EngineTest {
 protected:
  SpriteSheetTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The name of a parameterised test contains a slash, so its folder lies one level deeper;
    // create_directories makes the levels between.
    root_ = fs::path(CLIENT_BINARY_DIR) / "test-output" / "sheets" / info->name();
    // Clears what a run that broke off before its destructor may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Art/Atlas/icon");
    engine_->Cache().SetRoot(root_);
  }
  ~SpriteSheetTest() override { fs::remove_all(root_); }

  void WritePng(const fs::path& relative, int width, int height) {
    sdl::UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The null rectangle fills the whole surface. The format puts alpha first, so the colour is
    // opaque.
    SDL_FillRect(surface.get(), nullptr, 0xff336699u);
    // A failed ASSERT returns from this helper only, and the calling test goes on. It also
    // requires the function to return void.
    ASSERT_EQ(IMG_SavePNG(surface.get(), (root_ / relative).c_str()), 0) << IMG_GetError();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // loads it.
  void WriteText(const fs::path& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }
  // A sheet of two pictures, 64 by 32 and 16 by 16, with three frames.
  void WriteSheet() {
    WritePng("Art/Atlas/icon/sheet0.png", 64, 32);
    WritePng("Art/Atlas/icon/sheet1.png", 16, 16);
    // A frame lists picture index, x, y, width and height. gem starts at (34, 2) in sheet0 and
    // ends at (64, 30), exactly on the right edge; ring covers all of sheet1.
    WriteText("Art/Atlas/icon.sheet", R"({"pictures": ["sheet0.png", "sheet1.png"],
        "frames": {"coin": [0, 0, 0, 32, 32], "gem": [0, 34, 2, 30, 28], "ring": [1, 0, 0, 16, 16]}})");
  }

  fs::path root_;
};

TEST_F(SpriteSheetTest, AFrameIsItsPartOfItsSheetsPicture) {
  WriteSheet();
  // The last part of the path is the frame's name, and the folder before it leads to the index
  // beside it, icon.sheet.
  const Sprite* gem = Resources::Load<Sprite>("Art/Atlas/icon/gem");
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->Name(), "gem");
  EXPECT_EQ(gem->File(), root_ / "Art/Atlas/icon/sheet0.png");
  EXPECT_EQ(gem->Frame(), (PixelRect{34, 2, 30, 28}));
  EXPECT_EQ(gem->Width(), 30);
  EXPECT_EQ(gem->Height(), 28);
  EXPECT_EQ(gem->FileWidth(), 64);
  EXPECT_FALSE(gem->IsWholeFile());
  const Sprite* ring = Resources::Load<Sprite>("Art/Atlas/icon/ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->File(), root_ / "Art/Atlas/icon/sheet1.png");
  // A frame as large as its picture counts as the whole file, even though it came from a sheet.
  EXPECT_TRUE(ring->IsWholeFile());
  const Sprite* coin = Resources::Load<Sprite>("Art/Atlas/icon/coin");
  ASSERT_NE(coin, nullptr);
  // Compares addresses, not just equal paths: both sprites must refer to the same stored path.
  EXPECT_EQ(&coin->File(), &gem->File()) << "frames of one picture hold its path once";
  LogCapture log;
  EXPECT_EQ(Resources::Load<Sprite>("Art/Atlas/icon/none"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("Art/Atlas/main/coin"), nullptr) << "another folder has no sheet";
  EXPECT_TRUE(log.Lines().empty()) << "a name a sheet lacks is quiet";
}

TEST_F(SpriteSheetTest, APictureFileOfTheNameComesBeforeTheSheet) {
  WriteSheet();
  WritePng("Art/Atlas/icon/coin.png", 8, 4);
  const Sprite* coin = Resources::Load<Sprite>("Art/Atlas/icon/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->File(), root_ / "Art/Atlas/icon/coin.png");
  // The file is 8 wide and the sheet's coin 32, so the width shows which of the two was taken.
  EXPECT_EQ(coin->Width(), 8);
  EXPECT_TRUE(coin->IsWholeFile());
}

TEST_F(SpriteSheetTest, OnlyHeadersAreReadNeverPixels) {
  // A PNG header whose picture data is missing: enough to know the size.
  WritePng("Art/Atlas/icon/sheet0.png", 64, 32);
  // 33 bytes are the PNG signature of 8 and the header chunk of 25, which holds the width and
  // height. Reading any pixels would fail.
  fs::resize_file(root_ / "Art/Atlas/icon/sheet0.png", 33);
  WriteText("Art/Atlas/icon.sheet", R"({"pictures": ["sheet0.png"], "frames": {"coin": [0, 0, 0, 32, 32]}})");
  const Sprite* coin = Resources::Load<Sprite>("Art/Atlas/icon/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->FileHeight(), 32);
}

// One faulty index: the label names the test case, index is the text written to the sheet file,
// and why is a piece of the warning expected for it.
struct BadSheet {
  const char* label;
  const char* index;
  const char* why;
};

class BadSheets : public SpriteSheetTest, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(BadSheets, AreReportedWithTheirFileAndGiveNoSprites) {
  // The picture is sound in each case, so only the index can cause the warning.
  WritePng("Art/Atlas/icon/sheet0.png", 64, 32);
  WriteText("Art/Atlas/icon.sheet", GetParam().index);
  LogCapture log;
  EXPECT_EQ(Resources::Load<Sprite>("Art/Atlas/icon/coin"), nullptr);
  // A second name from the same sheet must not bring a second warning, so the failure has to be
  // remembered.
  EXPECT_EQ(Resources::Load<Sprite>("Art/Atlas/icon/gem"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "one report per sheet";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "icon.sheet")) << GetParam().label;
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().why)) << GetParam().label;
}

// The picture is 64 by 32, and the edge cases just miss it: 40 + 32 = 72 passes the right edge,
// and 1 + 32 = 33 passes the bottom one. With a single picture, index 1 names none.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSheets,
    ::testing::Values(
        BadSheet{"not JSON", "{ frames", "not a sprite sheet"},
        BadSheet{"no frames", R"({"pictures": ["sheet0.png"]})", "not a sprite sheet"},
        BadSheet{"a picture outside the folder", R"({"pictures": ["../sheet0.png"], "frames": {}})", "a bad picture name"},
        BadSheet{"a missing picture", R"({"pictures": ["sheet9.png"], "frames": {}})", "no picture"},
        BadSheet{"a frame past the right edge", R"({"pictures": ["sheet0.png"], "frames": {"coin": [0, 40, 0, 32, 32]}})",
                 "frame coin lies outside its picture"},
        BadSheet{"a frame past the bottom edge", R"({"pictures": ["sheet0.png"], "frames": {"coin": [0, 0, 1, 32, 32]}})",
                 "frame coin lies outside its picture"},
        BadSheet{"an empty frame", R"({"pictures": ["sheet0.png"], "frames": {"coin": [0, 0, 0, 0, 32]}})",
                 "frame coin lies outside its picture"},
        BadSheet{"a frame of no picture", R"({"pictures": ["sheet0.png"], "frames": {"coin": [1, 0, 0, 8, 8]}})",
                 "frame coin names no picture"},
        BadSheet{"a frame of four numbers", R"({"pictures": ["sheet0.png"], "frames": {"coin": [0, 0, 8, 8]}})",
                 "a bad frame coin"}),
    [](const auto& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "not JSON" becomes not_JSON;
      // labels must still differ after this. The cast is needed because isalnum is undefined for
      // negative values.
      for (const char c : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace engine::testing
