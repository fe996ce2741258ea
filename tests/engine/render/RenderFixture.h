#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"

namespace engine::sdl::testing {

// A folder of its own below the build folder for one test's files.
inline std::filesystem::path TestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto folder = std::filesystem::path(CLIENT_BINARY_DIR) / "test-output" / "render" /
                (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// 0..255 channels of one pixel.
struct Rgb {
  int r, g, b;
};

inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

// A picture read back from a saved PNG, addressed in screen coordinates
// (origin bottom left) like the UI.
class Picture {
 public:
  explicit Picture(UniqueSurface surface) : surface_(std::move(surface)) {}
  [[nodiscard]] bool Valid() const { return surface_ != nullptr; }
  [[nodiscard]] int Width() const { return surface_->w; }
  [[nodiscard]] int Height() const { return surface_->h; }
  [[nodiscard]] Rgb At(float screenX, float screenY) const {
    const int x = static_cast<int>(screenX);
    const int y = surface_->h - 1 - static_cast<int>(screenY);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
            static_cast<int>(pixel & 0xff)};
  }
  // How many pixels in a screen rect pass the test.
  template <typename Test>
  [[nodiscard]] int Count(const Rect& screenRect, Test test) const {
    int count = 0;
    for (int y = static_cast<int>(screenRect.y); y < static_cast<int>(screenRect.yMax()); ++y) {
      for (int x = static_cast<int>(screenRect.x); x < static_cast<int>(screenRect.xMax()); ++x) {
        if (test(At(static_cast<float>(x), static_cast<float>(y)))) ++count;
      }
    }
    return count;
  }

 private:
  UniqueSurface surface_;
};

// A headless engine drawing with the SDL backend into an offscreen software
// surface (no display, no video driver), with the UI toolkit, the fake font
// metrics, a manual clock and a scripted player, on the 750 by 1334 screen.
class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(FontSettings fontSettings = {}) : fonts_(std::make_shared<FontSet>(std::move(fontSettings))) {
    EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    auto renderer = SdlRenderer::CreateOffscreen(fonts_);
    renderer_ = renderer.get();
    options.renderer = std::move(renderer);
    engine_ = std::make_unique<Engine>(std::move(options));
    ui::InstallUi(*engine_);
    input_ = std::make_unique<ui::ScriptedInput>(*engine_, clock_);
  }

  GameObject& LoadSample() {
    const Template* sample = Resources::Load<Template>("UI/Sample/p_UISample");
    if (!sample) throw std::runtime_error("sample template missing");
    GameObject& root = Instantiate(*sample);
    root.SetName("Sample");
    input_->StepFrames();
    return root;
  }

  // An image of a size at an anchored position below the parent's centre.
  ui::Image& AddImage(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object.AddComponent<ui::Image>();
  }

  // Saves the last frame through the screenshot path and reads it back.
  Picture Screenshot() {
    const auto file = TestFolder() / "frame.png";
    if (!renderer_->SaveScreenshot(file)) return Picture(nullptr);
    UniqueSurface loaded(IMG_Load(file.c_str()));
    if (!loaded) return Picture(nullptr);
    return Picture(UniqueSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)));
  }

  static Rgb Expected(float r, float g, float b) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {byte(r), byte(g), byte(b)};
  }

  ManualClock clock_;
  std::shared_ptr<FontSet> fonts_;
  SdlRenderer* renderer_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ui::ScriptedInput> input_;
};

}  // namespace engine::sdl::testing
