#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "engine/ComponentRegistry.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Resource.h"
#include "engine/Template.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"
#include "support/OffscreenDrawing.h"
#include "ui/GameUi.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace ui_testing {

// Templates given as text by the test, in front of the files of the resource
// folder: a test names the windows it needs without a file for each.
class TemplateOverlay final : public engine::ResourceLoader {
 public:
  void Add(std::string path, std::string json) { texts_[std::move(path)] = std::move(json); }

  std::unique_ptr<engine::Resource> Load(const std::filesystem::path& root, const std::string& path) override {
    ++reads_[path];
    if (auto found = texts_.find(path); found != texts_.end()) return engine::Template::FromText(path, found->second);
    const std::filesystem::path file = root / (path + ".json");
    if (!std::filesystem::exists(file)) return nullptr;
    return engine::Template::FromFile(path, file);
  }
  [[nodiscard]] std::vector<std::string> Extensions() const override { return {".json"}; }
  // How often the template of the path was read.
  [[nodiscard]] int Reads(const std::string& path) const {
    const auto found = reads_.find(path);
    return found == reads_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, int> reads_;
};

// A window that writes what the manager asks of it into a journal:
// "<name>.OnCreate(<arguments>)", "<name>.OnOpen(...)", "<name>.OnClose",
// the arguments joined by ", " (integers as numbers, anything else "?").
class RecordingWindow : public Window {
 public:
  explicit RecordingWindow(std::vector<std::string>* journal) : journal_(journal) {}

  void OnCreate(const WindowArgs& args) override {
    Window::OnCreate(args);
    Note("OnCreate(" + Arguments(args) + ")");
  }
  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    Note("OnOpen(" + Arguments(args) + ")");
  }
  void OnClose() override {
    Window::OnClose();
    Note("OnClose");
  }

 private:
  static std::string Arguments(const WindowArgs& args) {
    std::string text;
    for (const std::any& arg : args) {
      if (!text.empty()) text += ", ";
      const auto* number = std::any_cast<int32_t>(&arg);
      text += number ? std::to_string(*number) : "?";
    }
    return text;
  }
  void Note(const std::string& entry) {
    if (journal_) journal_->push_back(std::string(WindowIDName(windowID)) + "." + entry);
  }
  std::vector<std::string>* journal_;
};

struct ScreenSize {
  int width = 750;
  int height = 1334;
};

// An engine on a manual clock with the UI toolkit and the UI framework's
// classes, the project's resource folder behind a template overlay, and the
// class "RecordingWindow" for the windows a test adds. The manager is the
// window service unless the test installs another.
class WindowTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  // Draws with the null renderer unless given a drawing, which must outlive
  // the test's engine.
  explicit WindowTest(ScreenSize screen = {}, testsupport::OffscreenDrawing* drawing = nullptr) {
    engine::EngineOptions options;
    options.clock = &clock_;
    if (drawing) drawing->Into(options);
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    RegisterGameUiClasses(engine_->Components());
    engine_->Components().Register("RecordingWindow", [this] { return std::make_unique<RecordingWindow>(&journal_); });
    auto overlay = std::make_unique<TemplateOverlay>();
    overlay_ = overlay.get();
    engine_->Cache().SetLoader<engine::Template>(std::move(overlay));
    input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_, kFrame);
    BootServices services = savedServices_;
    AddGameUiServices(services);
    BootServices::Install(std::move(services));
  }
  ~WindowTest() override { BootServices::Install(savedServices_); }

  [[nodiscard]] WindowManager& Manager() { return *WindowManager::GetSingleton(); }

  // A window template "p_<name>" of the class, 600 by 900 units, with "Top",
  // "Center" (holding the text "Title" and the button image "Button"),
  // "Bottom" and, unless left out, the background "winBg".
  void AddWindow(WindowID id, eWindowLayer layer = eWindowLayer::Normal, std::string type = "RecordingWindow",
                 bool withBackground = true) {
    const std::string name = "p_" + std::string(WindowIDName(id));
    std::string children =
        R"({ "name": "Top", "rect": {} },
           { "name": "Center", "rect": { "sizeDelta": [600, 600] }, "children": [
             { "name": "Title", "rect": { "anchoredPosition": [0, 200], "sizeDelta": [300, 60] },
               "components": [ { "type": "Text", "text": "title", "raycastTarget": false } ] },
             { "name": "Button", "rect": { "sizeDelta": [200, 100] }, "components": [ { "type": "Image" } ] } ] },
           { "name": "Bottom", "rect": {} })";
    if (withBackground) children += R"(, { "name": "winBg", "rect": { "sizeDelta": [10, 10] } })";
    overlay_->Add("UI/Window/" + name, R"({ "name": ")" + name + R"(", "rect": { "sizeDelta": [600, 900] },
        "components": [ { "type": ")" + type + R"(", "WindowLayer": )" +
                                           std::to_string(static_cast<int>(layer)) +
                                           R"(, "listText": ["Center/Title"] } ],
        "children": [ )" + children + " ] }");
  }
  void AddTemplate(std::string path, std::string json) { overlay_->Add(std::move(path), std::move(json)); }

  void StepFrames(int frames = 1) { input_->StepFrames(frames); }

  BootServices savedServices_ = BootServices::Current();
  // Declared before the engine: its end runs destroy hooks that may write.
  std::vector<std::string> journal_;
  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  TemplateOverlay* overlay_ = nullptr;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
};

// "<type> at "<path>"; " for each look-up, for messages.
inline std::string DescribeBindings(const std::vector<NodeBinder::Binding>& bindings) {
  std::string text;
  for (const auto& binding : bindings) text += binding.type + " at \"" + binding.path + "\"; ";
  return text;
}

// Opens every window whose class the engine's registry holds, from the
// templates of the resource folder, and expects each to find every object its
// code looks up. Register the window classes on the engine first; windows
// that need arguments to open get them from `arguments`.
inline void ExpectEveryRegisteredWindowFindsItsObjects(engine::Engine& engine,
                                                       const std::map<WindowID, WindowArgs>& arguments = {}) {
  WindowManager& manager = *WindowManager::GetSingleton();
  for (WindowID id : AllWindowIDs()) {
    const std::string name(WindowIDName(id));
    if (!engine.Components().Contains(name)) continue;
    SCOPED_TRACE(name);
    const auto given = arguments.find(id);
    Window* window = manager.OpenWindow(id, given == arguments.end() ? WindowArgs{} : given->second);
    ASSERT_NE(window, nullptr) << "the template UI/Window/p_" << name << " is missing or has no window class";
    EXPECT_EQ(window->TypeName(), name);
    EXPECT_EQ(DescribeBindings(window->Binder().Missing()), "");
    manager.CloseWindow(id);
  }
}

}  // namespace ui_testing
