/*
 * Opens and closes windows through the window manager on a real engine and checks what comes of
 * it: which windows exist and are active, their layer, order and size, the mask bars, the events
 * they hear and the log. A test first adds a template for each window it wants, then opens it by
 * id, and reads the result from the returned window, the scene nodes or the journal that the
 * recording windows write. Windows, bar colours and journal entries last from one open to the next
 * within a test, so the tests that loop over a table set or clear what the round before left
 * behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/Destroy.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "ui/WindowFixture.h"
#include "ui/windows/WindowRules.h"

namespace {

using ui_testing::WindowTest;

// The path starts at the UI root, so the manager must have been reached before the first call. The
// reference is to the live image, so a test can set the colour as well as read it.
engine::ui::Image& Bar(const char* name) {
  engine::GameObject* bar = engine::GameObject::Find(std::string("UIRoot/Mask/") + name);
  EXPECT_NE(bar, nullptr) << name;
  return *bar->GetComponent<engine::ui::Image>();
}

class WindowManagerTest : public WindowTest {
 protected:
  // Moves the entries out and leaves the journal empty, so each comparison sees just what was
  // written since the last take and need not repeat earlier entries.
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }
};

TEST_F(WindowManagerTest, FirstOpenCreatesThenOpensWithTheSameArgumentsAndLaterOpensOnlyOpen) {
  AddWindow(WindowID::BagWindow);
  Window* window = Manager().OpenWindow(WindowID::BagWindow, {int32_t{5}});
  ASSERT_NE(window, nullptr);
  // The whole journal is compared, so the order counts too: OnCreate comes before OnOpen, and both
  // get the 5.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"BagWindow.OnCreate(5)", "BagWindow.OnOpen(5)"}));
  EXPECT_TRUE(window->IsActive);
  EXPECT_TRUE(window->GetGameObject().ActiveSelf());
  EXPECT_EQ(window->GetGameObject().Name(), "p_BagWindow");
  EXPECT_EQ(window->windowID, WindowID::BagWindow);

  // The second open must return the same object and pass its own argument, 7, to OnOpen alone. A
  // window built anew would show as a different pointer and a second OnCreate entry.
  EXPECT_EQ(Manager().OpenWindow(WindowID::BagWindow, {int32_t{7}}), window);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"BagWindow.OnOpen(7)"}));
  EXPECT_EQ(Manager().CreatedWindows().size(), 1u);
}

TEST_F(WindowManagerTest, WindowsGoUnderTheirLayerAndReopeningBringsOneToTheTopOfIt) {
  AddWindow(WindowID::BagWindow);
  AddWindow(WindowID::ShopWindow);
  AddWindow(WindowID::TipWindow, eWindowLayer::Toast);
  Window* bag = Manager().OpenWindow(WindowID::BagWindow);
  Window* shop = Manager().OpenWindow(WindowID::ShopWindow);
  Window* tip = Manager().OpenWindow(WindowID::TipWindow);
  ASSERT_TRUE(bag && shop && tip);
  EXPECT_EQ(bag->GetTransform().Parent()->Name(), "Normal");
  EXPECT_EQ(tip->GetTransform().Parent()->Name(), "Toast");
  EXPECT_EQ(tip->layer(), eWindowLayer::Toast);
  // Bag and shop share the Normal layer. Bag was opened first and has index 0, so shop has 1; the
  // tip does not count, as it has another parent.
  EXPECT_EQ(shop->GetTransform().GetSiblingIndex(), 1);

  Manager().OpenWindow(WindowID::BagWindow);
  // The reopened bag moves behind its last sibling, which draws it on top, and the shop slides
  // down from 1 to 0.
  EXPECT_EQ(bag->GetTransform().GetSiblingIndex(), 1);
  EXPECT_EQ(shop->GetTransform().GetSiblingIndex(), 0);

  // Hiding leaves the order alone.
  Manager().CloseWindow(WindowID::BagWindow);
  EXPECT_EQ(bag->GetTransform().GetSiblingIndex(), 1);
  // Closing hides the window but keeps it: the manager still returns the same object, with both
  // its own flag and its game object inactive.
  EXPECT_EQ(Manager().GetWindow(WindowID::BagWindow), bag);
  EXPECT_FALSE(bag->IsActive);
  EXPECT_FALSE(bag->GetGameObject().ActiveSelf());
}

TEST_F(WindowManagerTest, OpeningSetsTheMaskBarsByTheWindowId) {
  using WindowRules::MaskBars;
  const struct {
    WindowID id;
    MaskBars bars;
  } cases[] = {
      {WindowID::MainTitleWindow, MaskBars::Opaque},      {WindowID::DefenceIndulgeWindow, MaskBars::Transparent},
      {WindowID::AccountInfoWindow, MaskBars::Transparent}, {WindowID::AgreementWindow, MaskBars::Unchanged},
      {WindowID::LoginWindow, MaskBars::Transparent},     {WindowID::AnnouncementWindow, MaskBars::Unchanged},
      {WindowID::FightWindow, MaskBars::Transparent},     {WindowID::FightResultWindow, MaskBars::Transparent},
      {WindowID::PopupWindow, MaskBars::Opaque},          {WindowID::LoadingWindow, MaskBars::Transparent},
      {WindowID::DrawMarqueeWindow, MaskBars::Opaque},    {WindowID::ConnectServerWindow, MaskBars::Unchanged},
      {WindowID::BagWindow, MaskBars::Opaque},            {WindowID::HangUpWindow, MaskBars::Opaque},
  };
  // A colour that neither outcome sets, as both of those are white. A window that should leave the
  // bars alone can thus be told from one that sets them.
  const engine::Color before{1, 0, 0, 0.5f};
  (void)Manager();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowIDName(c.id)));
    AddWindow(c.id);
    // The bars keep the colour the previous round gave them, so both are set back before each
    // open. Otherwise an Unchanged case would be compared with the result of the case before it.
    Bar("ImageB").SetColor(before);
    Bar("ImageT").SetColor(before);
    ASSERT_NE(Manager().OpenWindow(c.id), nullptr);
    // Transparent and Opaque differ in alpha alone, 0 against 1, both on white; Unchanged expects
    // the colour set just above.
    const engine::Color expected = c.bars == MaskBars::Unchanged     ? before
                                   : c.bars == MaskBars::Transparent ? engine::Color{1, 1, 1, 0}
                                                                     : engine::Color{1, 1, 1, 1};
    EXPECT_EQ(Bar("ImageB").GetColor(), expected);
    EXPECT_EQ(Bar("ImageT").GetColor(), expected);
  }
}

TEST_F(WindowManagerTest, TheBattleClearsTheBarsThePopupRestoresThemAndTheAgreementKeepsThem) {
  AddWindow(WindowID::FightWindow);
  AddWindow(WindowID::PopupWindow, eWindowLayer::Dialog);
  AddWindow(WindowID::AgreementWindow);
  Manager().OpenWindow(WindowID::FightWindow);
  EXPECT_EQ(Bar("ImageT").GetColor().a, 0);
  Manager().OpenWindow(WindowID::PopupWindow);
  EXPECT_EQ(Bar("ImageT").GetColor().a, 1);
  // The popup has just set alpha to 1. Opening the battle again brings it back to 0, so the
  // agreement opens over cleared bars and the last check shows that it left them so.
  Manager().OpenWindow(WindowID::FightWindow);
  Manager().OpenWindow(WindowID::AgreementWindow);
  EXPECT_EQ(Bar("ImageB").GetColor().a, 0);
}

TEST_F(WindowManagerTest, WindowAndBackgroundSizesFollowTheWindowId) {
  // Two different sizes, so that each expected value tells which one was used. Both keep the shape
  // of 750 by 1334: 913.606 / 750 and 1625 / 1334 are each about 1.218, and 825.899 / 750 and 1469
  // / 1334 about 1.101.
  Manager().winSize = {913.606f, 1625};
  Manager().XBgSize = {825.899f, 1469};
  const engine::Vector2 full = Manager().winSize;
  const engine::Vector2 reduced = Manager().XBgSize;
  // The size AddWindow writes into its templates. A window expected to have it was not resized by
  // the manager.
  const engine::Vector2 templateSize{600, 900};
  // Window and background are chosen separately: the login, for one, is 1469 high on a background
  // of the full 913.606 by 1625. Resized windows are 750 wide and take just their height from one
  // of the two sizes.
  const struct {
    WindowID id;
    engine::Vector2 window;
    engine::Vector2 background;
  } cases[] = {
      {WindowID::MainTitleWindow, {750, reduced.y}, reduced},  {WindowID::DefenceIndulgeWindow, templateSize, reduced},
      {WindowID::AccountInfoWindow, {750, full.y}, reduced},   {WindowID::AgreementWindow, {750, full.y}, reduced},
      {WindowID::LoginWindow, {750, reduced.y}, full},         {WindowID::AnnouncementWindow, {750, full.y}, reduced},
      {WindowID::FightWindow, {750, reduced.y}, full},         {WindowID::FightResultWindow, {750, reduced.y}, full},
      {WindowID::BagWindow, {750, reduced.y}, reduced},        {WindowID::PopupWindow, {750, full.y}, reduced},
      {WindowID::LoadingWindow, {750, full.y}, reduced},       {WindowID::DrawMarqueeWindow, {750, reduced.y}, reduced},
      {WindowID::ConnectServerWindow, {750, full.y}, reduced}, {WindowID::CardWindow, {750, reduced.y}, reduced},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WindowIDName(c.id)));
    AddWindow(c.id);
    Window* window = Manager().OpenWindow(c.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetGameObject().GetRectTransform()->SizeDelta(), c.window);
    // An assertion that ends the test, because the next line reads through the node. The template
    // makes the background 10 by 10, so a match there proves that it was resized.
    ASSERT_TRUE(window->winBg);
    EXPECT_EQ(window->winBg->SizeDelta(), c.background);
    EXPECT_TRUE(window->Top && window->Center && window->Bottom);
  }
}

TEST_F(WindowManagerTest, AWindowWithoutBackgroundKeepsTheNodeEmpty) {
  // The last argument leaves "winBg" out of the template. Opening must still succeed and find the
  // other nodes.
  AddWindow(WindowID::BagWindow, eWindowLayer::Normal, "RecordingWindow", false);
  Window* window = Manager().OpenWindow(WindowID::BagWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->winBg);
  EXPECT_TRUE(window->Center);
}

// A list laid out for the 1334-unit canvas takes up what the screen adds or
// lacks; a window whose template lacks the list changes nothing.
class GrowingWindow : public Window {
 public:
  using Window::GrowWithScreen;
};

TEST_F(WindowManagerTest, AListGrowsAndShrinksWithTheScreenHeight) {
  engine::GameObject& node = engine::GameObject::Create("List");
  engine::RectTransform& list = node.AddComponent<engine::RectTransform>();
  list.SetSizeDelta({600, 900});
  Manager().XBgSize = {825.899f, 1469};
  GrowingWindow::GrowWithScreen(&list);
  // The screen is 1469 - 1334 = 135 units taller than the reference, so the height goes from 900
  // to 1035 and the width stays.
  EXPECT_EQ(list.SizeDelta(), (engine::Vector2{600, 1035}));
  Manager().XBgSize = {750, 1234};
  GrowingWindow::GrowWithScreen(&list);
  // The difference is now 1234 - 1334 = -100 and is added to the current height, 1035, which gives
  // 935. A repeated call therefore builds on the one before and does not start again from the
  // template's 900.
  EXPECT_EQ(list.SizeDelta(), (engine::Vector2{600, 935}));
  // A null list must be accepted, since a window whose template lacks the list has none to pass.
  GrowingWindow::GrowWithScreen(nullptr);
  engine::Destroy(node);
}

TEST_F(WindowManagerTest, CloseAllWindowSparesTheMarqueeAndClosesTheTopBarLast) {
  for (WindowID id : {WindowID::MainTitleWindow, WindowID::DrawMarqueeWindow, WindowID::BagWindow, WindowID::ShopWindow})
    AddWindow(id);
  for (WindowID id : {WindowID::MainTitleWindow, WindowID::DrawMarqueeWindow, WindowID::BagWindow})
    Manager().OpenWindow(id);
  // Opened and closed at once, the shop exists but is hidden, so the journal can show that closing
  // the group passes over it.
  Manager().OpenWindow(WindowID::ShopWindow);
  Manager().CloseWindow(WindowID::ShopWindow);
  TakeJournal();

  Manager().CloseAllWindow();
  // The top bar appears twice: once in its turn among the open windows and once more at the end.
  // The shop is missing because it was already hidden, the marquee because it is spared.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainTitleWindow.OnClose", "BagWindow.OnClose",
                                                     "MainTitleWindow.OnClose"}));
  EXPECT_TRUE(Manager().GetWindow(WindowID::DrawMarqueeWindow)->IsActive);
  EXPECT_FALSE(Manager().GetWindow(WindowID::BagWindow)->IsActive);

  // The top bar is closed again even when it is already hidden.
  Manager().CloseAllWindow();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"MainTitleWindow.OnClose"}));
}

TEST_F(WindowManagerTest, CloseOtherWindowsSparesTheGivenWindowAndTheMarquee) {
  for (WindowID id : {WindowID::MainTitleWindow, WindowID::DrawMarqueeWindow, WindowID::HangUpWindow, WindowID::BagWindow}) {
    AddWindow(id);
    Manager().OpenWindow(id);
  }
  // The top bar gets no special treatment here: it closes like the bag, unlike the marquee, which
  // stays open without being named.
  Manager().CloseOtherWindows(WindowID::HangUpWindow);
  EXPECT_TRUE(Manager().GetWindow(WindowID::HangUpWindow)->IsActive);
  EXPECT_TRUE(Manager().GetWindow(WindowID::DrawMarqueeWindow)->IsActive);
  EXPECT_FALSE(Manager().GetWindow(WindowID::MainTitleWindow)->IsActive);
  EXPECT_FALSE(Manager().GetWindow(WindowID::BagWindow)->IsActive);
}

// A shop that puts up the bag when it goes.
class ShopThatOpensTheBag : public Window {
 public:
  // Runs in the middle of CloseAllWindow and opens another window from there, so the manager's set
  // of windows changes while it is closing them.
  void OnClose() override {
    Window::OnClose();
    WindowManager::GetSingleton()->OpenWindow(WindowID::BagWindow);
  }
};

TEST_F(WindowManagerTest, AWindowOpenedWhileTheGroupClosesIsLeftOpen) {
  engine_->Components().Register<ShopThatOpensTheBag>("ShopThatOpensTheBag");
  AddWindow(WindowID::ShopWindow, eWindowLayer::Normal, "ShopThatOpensTheBag");
  AddWindow(WindowID::BagWindow);
  Manager().OpenWindow(WindowID::ShopWindow);
  Manager().CloseAllWindow();
  EXPECT_FALSE(Manager().GetWindow(WindowID::ShopWindow)->IsActive);
  // The bag was first created during the closing. It must exist and still be active, so the group
  // may not take in windows that appear on the way.
  ASSERT_NE(Manager().GetWindow(WindowID::BagWindow), nullptr);
  EXPECT_TRUE(Manager().GetWindow(WindowID::BagWindow)->IsActive);
}

// A window that counts the raises of one event while it observes it.
class CountingWindow : public Window {
 public:
  // Registers both observers on each open, one as a member function and one as a function object.
  // Opening twice without closing therefore asks for each registration twice.
  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    Observers().Add("Ping", this, &CountingWindow::Ping);
    Observers().Add<const NotifierManager::Args&>("Pong", [this](const std::string&, const NotifierManager::Args&) {
      ++pongs;
      return false;
    });
  }
  int Ping(const std::string&, const NotifierManager::Args&) { return ++pings; }
  int pings = 0;
  int pongs = 0;
};

TEST_F(WindowManagerTest, AWindowHearsItsEventsOnlyWhileOpenAndNeverAfterItsEnd) {
  engine_->Components().Register<CountingWindow>("CountingWindow");
  AddWindow(WindowID::ShopWindow, eWindowLayer::Normal, "CountingWindow");
  auto* window = dynamic_cast<CountingWindow*>(Manager().OpenWindow(WindowID::ShopWindow));
  ASSERT_NE(window, nullptr);
  // Opened again with no close in between, so OnOpen registers a second time. Each raise must
  // still count once, or the counts below would be 2.
  Manager().OpenWindow(WindowID::ShopWindow);
  NotifierManager::Notify("Ping");
  NotifierManager::Notify("Pong");
  EXPECT_EQ(window->pings, 1) << "opened twice, it still hears each raise once";
  EXPECT_EQ(window->pongs, 1) << "a function observer too";

  Manager().CloseWindow(WindowID::ShopWindow);
  NotifierManager::Notify("Ping");
  EXPECT_EQ(window->pings, 1);
  Manager().OpenWindow(WindowID::ShopWindow);
  NotifierManager::Notify("Ping");
  EXPECT_EQ(window->pings, 2);

  // The window is open at this point, so both observers are registered when it is destroyed. The
  // pointer must not be used afterwards, which is why the checks ask the notifier for its counts.
  engine::DestroyImmediate(window->GetGameObject());
  EXPECT_EQ(NotifierManager::ObserverCount("Ping"), 0u) << "a destroyed window leaves nothing behind";
  EXPECT_EQ(NotifierManager::ObserverCount("Pong"), 0u);
}

TEST_F(WindowManagerTest, ReturnLoginGoesOnByPlatformAndChannel) {
  const struct {
    const char* platform;
    int32_t channel;
    bool accountShown;
    int logouts;
  } cases[] = {
      {"Android", 2, true, 0}, {"Android", 4, false, 1}, {"Android", 3, false, 1},
      {"PC", 0, true, 0},      {"IOS", 0, true, 0},      {"", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.channel));
    std::vector<std::string> logoutTexts;
    WindowManagerHooks& hooks = Manager().Hooks();
    // The hooks capture this round's case and text list by reference, so each round installs new
    // ones before it calls ReturnLogin.
    hooks.curPlatform = [&c] { return std::string(c.platform); };
    hooks.ChannalId = [&c] { return c.channel; };
    hooks.AndroidSDKLogoutCallback = [&logoutTexts](const std::string& info) { logoutTexts.push_back(info); };
    for (WindowID id : {WindowID::LoginWindow, WindowID::AccountInfoWindow, WindowID::MainWindow}) AddWindow(id);
    Manager().OpenWindow(WindowID::MainWindow);

    Manager().ReturnLogin();
    EXPECT_FALSE(Manager().GetWindow(WindowID::MainWindow)->IsActive);
    ASSERT_NE(Manager().GetWindow(WindowID::LoginWindow), nullptr);
    EXPECT_TRUE(Manager().GetWindow(WindowID::LoginWindow)->IsActive);
    const Window* account = Manager().GetWindow(WindowID::AccountInfoWindow);
    // The account window may never have been created or may exist hidden from an earlier round;
    // both count as not shown.
    EXPECT_EQ(account && account->IsActive, c.accountShown);
    // Builds one entry for each expected logout, so a single comparison checks how often the
    // callback ran and what it was given.
    EXPECT_EQ(logoutTexts, std::vector<std::string>(c.logouts, ""));
    // Windows outlive the round, so they are closed here; an account window shown for this case
    // must not still be active in the next.
    Manager().CloseAllWindow();
  }
}

TEST_F(WindowManagerTest, ReturnLoginWithNoPlatformRecordedShowsOnlyTheLogin) {
  // No boot object has recorded a platform and no source is set.
  AddWindow(WindowID::LoginWindow);
  // With a template in place the account window could open, so the null below means that nobody
  // asked for it.
  AddWindow(WindowID::AccountInfoWindow);
  Manager().ReturnLogin();
  EXPECT_TRUE(Manager().GetWindow(WindowID::LoginWindow)->IsActive);
  EXPECT_EQ(Manager().GetWindow(WindowID::AccountInfoWindow), nullptr);
}

TEST_F(WindowManagerTest, WindowsNeverCreatedAreNotFoundAndClosingThemDoesNothing) {
  EXPECT_EQ(Manager().GetWindow(WindowID::BagWindow), nullptr);
  Manager().CloseWindow(WindowID::BagWindow);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(WindowManagerTest, AMissingTemplateOrWindowComponentGivesNoWindowAndSaysWhy) {
  engine::LogCapture log;
  // No text is added for this window, and the overlay then looks in the resource folder, so the
  // check relies on that folder having no such template either.
  EXPECT_EQ(Manager().OpenWindow(WindowID::SetWindow), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI/Window/p_SetWindow"));

  // This template loads but carries no component, which is a different failure with its own
  // message.
  AddTemplate("UI/Window/p_ShopWindow", R"({ "name": "p_ShopWindow", "rect": {} })");
  EXPECT_EQ(Manager().OpenWindow(WindowID::ShopWindow), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no window component"));
  EXPECT_EQ(Manager().OpenWindow(WindowID::None), nullptr);
  EXPECT_TRUE(Manager().CreatedWindows().empty());
}

TEST_F(WindowManagerTest, InTheStorySceneThereIsNoUiRootAndNoWindow) {
  engine_->Scenes().RegisterScene("Story", [] {});
  engine_->Scenes().LoadScene("Story");
  // The template is there, so the null result comes from the scene and not from a missing window.
  AddWindow(WindowID::BagWindow);
  EXPECT_EQ(Manager().UIRoot(), nullptr);
  EXPECT_EQ(Manager().OpenWindow(WindowID::BagWindow), nullptr);
}

TEST_F(WindowManagerTest, TheUiRootHasItsCanvasLayersEffectAndMaskAndOutlivesSceneLoads) {
  engine::GameObject* root = Manager().UIRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "UIRoot");
  EXPECT_NE(Manager().RootCanvas(), nullptr);
  for (const char* path : {"UIWin/Normal", "UIWin/Dialog", "UIWin/Toast", "UIWin/Alert", "Effect", "Mask/ImageB",
                           "Mask/ImageT"}) {
    EXPECT_NE(root->GetTransform().Find(path), nullptr) << path;
  }
  engine_->Scenes().RegisterScene("Next", [] {});
  engine_->Scenes().LoadScene("Next");
  // The same pointer after the load means that the root was kept, not built again.
  EXPECT_EQ(Manager().UIRoot(), root);
}

TEST_F(WindowManagerTest, TheLayersBelowReachTheWindowsByNumberThroughTheService) {
  AddWindow(WindowID::MainTitleWindow);
  AddWindow(WindowID::BagWindow);
  IWindowManager& service = Manager();

  // Goes through the interface with bare numbers; the journal then shows by name which window
  // answered, 17 the bag and 1 the top bar.
  EXPECT_NE(service.OpenWindow(WindowIDs::Of(17), {int32_t{3}}), nullptr);
  EXPECT_EQ(journal_.back(), "BagWindow.OnOpen(3)");
  EXPECT_NE(service.OpenWindow(WindowIDs::Of(1), {int32_t{2}}), nullptr);
  EXPECT_EQ(journal_.back(), "MainTitleWindow.OnOpen(2)");
  EXPECT_TRUE(service.IsWindowOpen(WindowIDs::Of(1)));
  service.CloseWindow(WindowIDs::Of(1));
  // After closing, the two questions part: the window still exists but is not open. Number 24 was
  // never opened, so both answers are false.
  EXPECT_TRUE(service.WindowExists(WindowIDs::Of(1)));
  EXPECT_FALSE(service.IsWindowOpen(WindowIDs::Of(1)));
  EXPECT_FALSE(service.WindowExists(WindowIDs::Of(24)));
  EXPECT_FALSE(service.IsWindowOpen(WindowIDs::Of(24)));
  // A window without a template never opens.
  EXPECT_EQ(service.OpenWindow(WindowID::SetWindow, {}), nullptr);
  service.CloseAllWindow();
  EXPECT_FALSE(service.IsWindowOpen(WindowIDs::Of(17)));
}

}  // namespace
