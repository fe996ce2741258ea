#pragma once

#include <sys/types.h>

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

// The local test servers as a child process (the program the build makes),
// on free loopback ports, so the client's process holds the client alone.
// The child ends with this object, or with the parent.
class SandboxProcess {
 public:
  explicit SandboxProcess(const std::filesystem::path& folder);
  ~SandboxProcess();
  SandboxProcess(const SandboxProcess&) = delete;
  SandboxProcess& operator=(const SandboxProcess&) = delete;

  // The client configuration of the build with these servers' ports.
  [[nodiscard]] std::filesystem::path WriteClientConfig(const std::filesystem::path& folder) const;

 private:
  pid_t pid_ = -1;
  int accountPort_ = 0;
  int resourcePort_ = 0;
  int gamePort_ = 0;
};

// Draws through the offscreen software renderer only while Draw is on, so
// one client can be measured with and without the pixels.
class SwitchRenderer final : public engine::Renderer {
 public:
  explicit SwitchRenderer(std::unique_ptr<engine::Renderer> inner) : inner_(std::move(inner)) {}
  bool draw = false;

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

// The desktop client, booted as the program boots it (headless, on a manual
// clock, the real font), against local servers of its own, and played from
// the first window to the main screen: a new account registered, its real
// name checked, the server chosen and the game entered. Throws with the
// step that did not come when the road breaks. One at a time; main thread.
class ClientAtMainScreen {
 public:
  ClientAtMainScreen();
  ~ClientAtMainScreen();

  // One frame of 1/30 s.
  void Frame();
  [[nodiscard]] SwitchRenderer& Renderer() { return *renderer_; }

 private:
  void Road();
  bool FramesUntil(const std::function<bool()>& done, const char* step);
  void Tap(WindowID id, const std::string& relative);
  void TypeInto(WindowID id, const std::string& relative, const std::string& text);

  std::filesystem::path folder_;
  std::unique_ptr<SandboxProcess> servers_;
  std::shared_ptr<engine::sdl::FontSet> fonts_;
  engine::ManualClock clock_{1000};
  SwitchRenderer* renderer_ = nullptr;
  std::unique_ptr<GameBoot> game_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
};

}  // namespace bench
