#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "client/GameBoot.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/ui/ScriptedInput.h"
#include "ui/windows/WindowID.h"

namespace engine::sdl {
class FontSet;
}

namespace bench {

// Draws through the offscreen software renderer only while draw is on, so
// one client can be measured with and without the pixels.
class SwitchRenderer final : public engine::Renderer {
 public:
  explicit SwitchRenderer(std::unique_ptr<engine::Renderer> inner) : inner_(std::move(inner)) {}
  bool draw = false;

  [[nodiscard]] bool Draws() const override { return draw; }
  void BeginFrame(int width, int height) override {
    drawing_ = draw;
    if (drawing_) inner_->BeginFrame(width, height);
  }
  void DrawQuad(const engine::QuadDraw& quad) override {
    if (drawing_) inner_->DrawQuad(quad);
  }
  void DrawText(const engine::TextDraw& text) override {
    if (drawing_) inner_->DrawText(text);
  }
  void PushClip(const engine::Rect& rect) override {
    if (drawing_) inner_->PushClip(rect);
  }
  void PopClip() override {
    if (drawing_) inner_->PopClip();
  }
  void EndFrame() override {
    if (drawing_) inner_->EndFrame();
  }
  [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override { return inner_->SaveScreenshot(file); }

 private:
  std::unique_ptr<engine::Renderer> inner_;
  bool drawing_ = false;
};

// How the client under measurement is made.
struct ClientSetup {
  std::filesystem::path configFile;
  // The writable data folder (settings, credentials); kept between runs for
  // a returning player.
  std::filesystem::path dataFolder;
  // The real font and the offscreen renderer behind a SwitchRenderer, as a
  // windowed run has them; otherwise what a headless run without a
  // screenshot has: neither.
  bool drawable = true;
};

// The desktop client, booted as the program boots it (headless, on a manual
// clock), with the player's taps scripted. One at a time; main thread.
class BenchClient {
 public:
  explicit BenchClient(const ClientSetup& setup);
  ~BenchClient();
  BenchClient(const BenchClient&) = delete;
  BenchClient& operator=(const BenchClient&) = delete;

  // One frame of 1/30 s.
  void Frame();
  void Seconds(double seconds);
  // Frames until done; throws naming the step when it does not come. Paced
  // frames are a millisecond of game time after a real one each, so replies
  // arrive while the game's clock barely moves; unpaced frames are 1/30 s
  // each, back to back, as the headless program runs them, except while the
  // client awaits a reply or a job: then they follow real time.
  void FramesUntil(const std::function<bool()>& done, const char* step, bool paced = true);
  // A tap at the centre of the window's control once the busy overlay is
  // gone and nothing is awaited, as a player taps; throws when the control is
  // not on screen.
  void Tap(WindowID id, const std::string& relative);
  void TypeInto(WindowID id, const std::string& relative, const std::string& text);

  // nullptr unless drawable.
  [[nodiscard]] SwitchRenderer* Renderer() { return renderer_; }
  [[nodiscard]] engine::Engine& GetEngine() { return *engine_; }

 private:
  std::shared_ptr<engine::sdl::FontSet> fonts_;
  engine::ManualClock clock_{1000};
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
  SwitchRenderer* renderer_ = nullptr;
  std::unique_ptr<GameBoot> game_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
};

// Whether the window is open, and whether a control of it is on screen.
[[nodiscard]] bool IsOpen(WindowID id);
[[nodiscard]] bool Shows(WindowID id, const std::string& relative);
[[nodiscard]] bool AtMainScreen();

// From the first window to the main screen as a new player: an account
// registered, its real name checked, the server chosen, the role named and
// the opening watched.
void PlayNewPlayerRoad(BenchClient& client);
// From the first window to the main screen with the long-played account:
// typed in the first time, then remembered (a returning player, who only
// taps the login button). The account server's notice is closed and the
// game entered. Unpaced, the frames run as the headless program runs them.
void PlayLoginRoad(BenchClient& client, bool typeAccount, bool paced = true);
// The notices of whatever the local servers do not answer, confirmed.
void SettleMainScreen(BenchClient& client);

}  // namespace bench
