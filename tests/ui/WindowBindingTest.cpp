/*
 * Checks that the objects which windows and list elements look up by path exist in their
 * templates, and how a failed look-up is reported. Two tests sweep the real templates and expect
 * an empty list of missing objects. Two small probe windows then ask for objects that their
 * template lacks: the pointer stays null, the binder records the type and path, and an error is
 * logged. The last test covers the names and numbers of the window ids.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include <filesystem>
#include <map>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "ui/EveryWindowFixture.h"
#include "ui/WindowFixture.h"
#include "ui/windows/Element.h"

namespace {

using ui_testing::DescribeBindings;
using ui_testing::EveryWindowTest;
using ui_testing::WindowOpening;
using ui_testing::ExpectEveryRegisteredWindowFindsItsObjects;
using ui_testing::WindowTest;

// Every window the game registers, the login road's included, opened from
// its real template as the game opens it.
TEST_F(EveryWindowTest, EveryRegisteredWindowFindsEveryObjectItsCodeLooksUp) {
  std::map<WindowID, WindowArgs> arguments;
  // Where a window has several openings, emplace keeps the arguments of the first and ignores the
  // later ones.
  for (const WindowOpening& opening : Openings()) arguments.emplace(opening.id, opening.args);
  ExpectEveryRegisteredWindowFindsItsObjects(*engine_, arguments);
}

// Every element template, made as a window's list makes it.
TEST_F(EveryWindowTest, EveryElementTemplateHasEveryObjectItsCodeLooksUp) {
  const std::filesystem::path folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "resources" / "UI" / "Element";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    // Templates are loaded by their path below the resources folder, without the extension.
    const std::string path = "UI/Element/" + entry.path().stem().string();
    SCOPED_TRACE(path);
    const auto* source = engine::Resources::Load<engine::Template>(path);
    ASSERT_NE(source, nullptr);
    engine::GameObject& made = engine::Instantiate(*source);
    // Elements nested inside the template are checked too, each through its own binder, not only
    // the one at the root.
    for (const Element* element : made.GetComponentsInChildren<Element>(true)) {
      EXPECT_EQ(DescribeBindings(element->Binder().Missing()), "") << element->GetGameObject().Name();
    }
    engine::Destroy(made);
  }
}

// A window that looks up its controls as the real ones do.
class ProbeWindow : public Window {
 public:
  void OnCreate(const WindowArgs& args) override {
    Window::OnCreate(args);
    title = Bind<engine::ui::Text>("Center/Title");
    button = Bind<engine::ui::Image>("Center/Button");
    // The test's template has no such object, nor the tabs below, so both pointers stay null while
    // the window still opens.
    close = Bind<engine::ui::Button>("Bottom/btnClose");
    tabs = BindObject("Top/Tabs");
  }
  engine::ui::Text* title = nullptr;
  engine::ui::Image* button = nullptr;
  engine::ui::Button* close = nullptr;
  engine::GameObject* tabs = nullptr;
};

TEST_F(WindowTest, AWindowReportsEachObjectItsTemplateLacks) {
  // Registers the probe under the name that AddWindow gives the template's component, so that
  // opening HelpWindow creates it. The cast below confirms this.
  engine_->Components().Register<ProbeWindow>("HelpWindow");
  AddWindow(WindowID::HelpWindow, eWindowLayer::Dialog, "HelpWindow");
  // Must exist before the window opens, because the look-ups run, and log, in OnCreate.
  engine::LogCapture log;
  auto* window = dynamic_cast<ProbeWindow*>(Manager().OpenWindow(WindowID::HelpWindow));
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->title, nullptr);
  EXPECT_NE(window->button, nullptr);
  EXPECT_EQ(window->close, nullptr);
  EXPECT_EQ(window->tabs, nullptr);
  // Missing objects come in the order in which they were looked up, each ending in "; ".
  EXPECT_EQ(DescribeBindings(window->Binder().Missing()), "Button at \"Bottom/btnClose\"; GameObject at \"Top/Tabs\"; ");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "p_HelpWindow: the template has no Button at \"Bottom/btnClose\""));
  // The texts to localise are looked up the same way.
  ASSERT_EQ(window->listText.size(), 1u);
  EXPECT_EQ(window->listText[0]->GetText(), "title");
}

// A window whose panel binds its own controls below the panel's root.
class PanelProbeWindow : public Window {
 public:
  void OnCreate(const WindowArgs& args) override {
    Window::OnCreate(args);
    PanelBinder center = BindPanel("Center");
    // An empty path stands for the panel's root itself, here the object "Center".
    root = center.BindObject("");
    title = center.Bind<engine::ui::Text>("Title");
    // Neither "Lost" nor "Part" exists. Under only extends the path, so the one miss is reported
    // by Bind with the path in full.
    lost = center.Under("Lost").Bind<engine::ui::Button>("Part");
    // An empty panel path starts the look-ups at the window's own root.
    PanelBinder window = BindPanel("");
    bottom = window.BindObject("Bottom");
  }
  engine::GameObject* root = nullptr;
  engine::ui::Text* title = nullptr;
  engine::ui::Button* lost = nullptr;
  engine::GameObject* bottom = nullptr;
};

TEST_F(WindowTest, APanelsLookUpsStartAtItsRootAndCountAsTheWindowsOwn) {
  engine_->Components().Register<PanelProbeWindow>("HelpWindow");
  AddWindow(WindowID::HelpWindow, eWindowLayer::Dialog, "HelpWindow");
  engine::LogCapture log;
  auto* window = dynamic_cast<PanelProbeWindow*>(Manager().OpenWindow(WindowID::HelpWindow));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->root, nullptr);
  EXPECT_EQ(window->root->Name(), "Center");
  ASSERT_NE(window->title, nullptr);
  EXPECT_EQ(window->title->GetText(), "title");
  ASSERT_NE(window->bottom, nullptr);
  EXPECT_EQ(window->bottom->Name(), "Bottom");
  EXPECT_EQ(window->lost, nullptr);
  // "Center", "Lost" and "Part" are joined into one path from the window's root, and the miss is
  // found in the window's binder, not in one of the panel's own.
  EXPECT_EQ(DescribeBindings(window->Binder().Missing()), "Button at \"Center/Lost/Part\"; ");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "p_HelpWindow: the template has no Button at \"Center/Lost/Part\""));
}

TEST(WindowIDTest, NamesAndIdsGoBothWays) {
  const std::vector<WindowID> ids = AllWindowIDs();
  // Adding or removing a window id means changing this count.
  ASSERT_EQ(ids.size(), 73u);
  for (WindowID id : ids) EXPECT_EQ(WindowIDFromName(WindowIDName(id)), id);
  EXPECT_EQ(WindowIDName(WindowID::CharpterWindow), "CharpterWindow");
  // The numbers are pinned as well as the names, so inserting an id ahead of this one without a
  // value of its own would fail here.
  EXPECT_EQ(static_cast<int>(WindowID::CharpterWindow), 11);
  EXPECT_EQ(WindowIDName(WindowID::CardWindow), "CardWindow");
  EXPECT_EQ(WindowIDName(WindowID::None), "");
  EXPECT_EQ(static_cast<int>(WindowID::None), 9999);
  // An unknown name gives an empty result and not WindowID::None, which is an id with the value
  // 9999.
  EXPECT_FALSE(WindowIDFromName("NoSuchWindow"));
}

}  // namespace
