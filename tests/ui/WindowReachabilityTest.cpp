// Every window opened from its real template, with the top bar where the
// game shows it: each control a player can see and must tap takes the tap
// at its centre, so nothing lies under the top bar, another window or the
// edge of the screen; and each window stands on a panel of its own, so what
// lies beneath never shows through. Each window's picture goes to
// <build>/screenshots/windows/ for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "data/DataHelperTime.h"
#include "data/GlobalData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/WorldBossData.h"
#include "support/WindowLayout.h"
#include "support/WindowPaths.h"
#include "ui/EveryWindowFixture.h"
#include "ui/windows/Element.h"

namespace ui_testing {
namespace {

// The path of an object below the root, for messages.
std::string PathBelow(const engine::GameObject& root, const engine::GameObject& object) {
  std::string path;
  for (const engine::Transform* node = &object.GetTransform(); node && node != &root.GetTransform(); node = node->Parent()) {
    path = node->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
  }
  return path;
}

using testsupport::LayoutBelow;
using testsupport::LayoutPath;
using testsupport::TapTaker;

// Whether a mask above the object clips the point away: a control scrolled
// out of its list is not for tapping until the player scrolls to it.
bool ClippedAway(const engine::GameObject& object, engine::Vector2 point) {
  for (const engine::Transform* node = object.GetTransform().Parent(); node; node = node->Parent()) {
    const engine::GameObject& above = node->GetGameObject();
    const auto* rectMask = above.GetComponent<engine::ui::RectMask2D>();
    const auto* mask = above.GetComponent<engine::ui::Mask>();
    if (!(rectMask && rectMask->Enabled()) && !(mask && mask->Enabled())) continue;
    const engine::Rect clip = engine::ui::RectUtility::ScreenRect(*above.GetRectTransform());
    if (point.x < clip.x || point.x > clip.xMax() || point.y < clip.y || point.y > clip.yMax()) return true;
  }
  return false;
}

void CollectControls(const engine::GameObject& object, std::vector<const engine::GameObject*>& controls) {
  if (!object.ActiveInHierarchy()) return;
  if (TapTaker(object) && object.GetRectTransform()) controls.push_back(&object);
  for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
    CollectControls(object.GetTransform().GetChild(i)->GetGameObject(), controls);
  }
}

// The window's drawn objects in draw order (parents before children).
void CollectDrawn(const engine::GameObject& object, std::vector<const engine::GameObject*>& drawn) {
  if (!object.ActiveInHierarchy()) return;
  if (object.GetRectTransform()) drawn.push_back(&object);
  for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
    CollectDrawn(object.GetTransform().GetChild(i)->GetGameObject(), drawn);
  }
}

// An opaque image of the window itself: not part of a control or of a list
// element, whose own pictures come and go with their data.
bool IsOpaquePanel(const engine::GameObject& object, const engine::GameObject& window) {
  const auto* image = object.GetComponent<engine::ui::Image>();
  if (!image || !image->Enabled() || image->GetColor().a < 0.99f) return false;
  for (const engine::Transform* node = &object.GetTransform(); node && node != &window.GetTransform(); node = node->Parent()) {
    const engine::GameObject& part = node->GetGameObject();
    if (part.GetComponent<engine::ui::Selectable>() || part.GetComponent<Element>()) return false;
  }
  return true;
}

// "<path>: <what takes its tap>; " for each control of the window whose
// centre does not reach it; empty when all do.
std::string UnreachableControls(const engine::GameObject& window, int screenWidth, int screenHeight) {
  std::vector<const engine::GameObject*> controls;
  CollectControls(window, controls);
  std::string report;
  for (const engine::GameObject* control : controls) {
    const engine::Vector2 centre = engine::ui::RectUtility::ScreenCenter(*control->GetRectTransform());
    const std::string path = PathBelow(window, *control);
    // A list row scrolled out of its list may lie beyond the screen too.
    if (ClippedAway(*control, centre)) continue;
    if (centre.x < 0 || centre.x > screenWidth || centre.y < 0 || centre.y > screenHeight) {
      report += path + ": off the screen; ";
      continue;
    }
    const auto hits = engine::ui::EventSystem::Current()->RaycastAll(centre);
    engine::GameObject* taker =
        hits.empty() ? nullptr : engine::ui::EventSystem::GetEventHandler<engine::ui::IPointerClickHandler>(hits.front().gameObject.Get());
    if (taker == control) continue;
    const engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    // A page of the window itself laid over the control (a list opened over
    // the form) hides it on purpose until the page closes.
    if (hit && LayoutBelow(*hit, window) && IsOpaquePanel(*hit, window)) continue;
    report += path + ": taken by " + (hit ? LayoutPath(*hit) : std::string("nothing")) + "; ";
  }
  return report;
}

// The ancestor of the item (or the item) whose parent is the closest common
// ancestor of it and the panel.
const engine::GameObject& BranchBelowCommonAncestor(const engine::GameObject& panel, const engine::GameObject& item) {
  const engine::GameObject* branch = &item;
  for (const engine::Transform* node = item.GetTransform().Parent(); node; node = node->Parent()) {
    if (LayoutBelow(panel, node->GetGameObject())) return *branch;
    branch = &node->GetGameObject();
  }
  return *branch;
}

bool Visible(const engine::GameObject& object) {
  if (const auto* text = object.GetComponent<engine::ui::Text>()) return text->Enabled() && !text->GetText().empty();
  const auto* image = object.GetComponent<engine::ui::Image>();
  return image && image->Enabled() && image->GetColor().a >= 0.05f;
}

// "<path>; " for each control and shown text of the window that does not
// stand on an opaque image of the window drawn before it, or that something
// else of the window shows through from between that image and it; empty
// when none.
std::string ItemsWithoutPanel(const engine::GameObject& window) {
  std::vector<const engine::GameObject*> drawn;
  CollectDrawn(window, drawn);
  std::string report;
  for (size_t at = 0; at < drawn.size(); ++at) {
    const engine::GameObject& item = *drawn[at];
    const auto* text = item.GetComponent<engine::ui::Text>();
    const bool shownText = text && text->Enabled() && !text->GetText().empty();
    if (!shownText && !TapTaker(item)) continue;
    const engine::Vector2 centre = engine::ui::RectUtility::ScreenCenter(*item.GetRectTransform());
    if (ClippedAway(item, centre)) continue;
    const auto covers = [&](const engine::GameObject& other) {
      return engine::ui::RectUtility::ScreenRect(*other.GetRectTransform()).Contains(centre);
    };
    size_t panel = at;
    for (size_t before = at; before-- > 0;) {
      if (IsOpaquePanel(*drawn[before], window) && !LayoutBelow(*drawn[before], item) && covers(*drawn[before])) {
        panel = before;
        break;
      }
    }
    if (panel == at) {
      report += PathBelow(window, item) + ": on nothing; ";
      continue;
    }
    // The item's group may lay a backdrop of its own over the panel (the
    // frame of a list opened over a form); when it does, anything of
    // another branch drawn between the panel and that backdrop shows
    // through it, since the backdrop is not opaque. Without a backdrop,
    // an item drawn over others is plain layering (an arrow on a field).
    const engine::GameObject& branch = BranchBelowCommonAncestor(*drawn[panel], item);
    size_t backdrop = at;
    for (size_t between = panel + 1; between < at; ++between) {
      const engine::GameObject& other = *drawn[between];
      if (LayoutBelow(other, branch) && !LayoutBelow(other, item) && other.GetComponent<engine::ui::Image>() && Visible(other) &&
          covers(other)) {
        backdrop = between;
        break;
      }
    }
    if (backdrop == at || drawn[backdrop]->GetComponent<engine::ui::Image>()->GetColor().a >= 0.99f) continue;
    for (size_t between = panel + 1; between < backdrop; ++between) {
      const engine::GameObject& other = *drawn[between];
      if (LayoutBelow(other, branch) || !Visible(other) || !covers(other)) continue;
      report += PathBelow(window, item) + ": " + PathBelow(window, other) + " shows through; ";
      break;
    }
  }
  return report;
}

// Windows that lie over others by design: the heads-up bar over the main
// screen and the feature windows, the floating tips and the busy overlay.
bool OverlaysByDesign(WindowID id) {
  return id == WindowID::MainTitleWindow || id == WindowID::TipWindow || id == WindowID::ConnectServerWindow;
}

TEST_F(EveryWindowTest, EveryControlOfEveryWindowTakesATapAtItsCentre) {
  const std::vector<WindowOpening> openings = Openings();
  ASSERT_FALSE(openings.empty());
  for (const WindowOpening& opening : openings) {
    SCOPED_TRACE(opening.label);
    Window* window = Open(opening);
    ASSERT_NE(window, nullptr);
    SaveShot(opening.label);
    EXPECT_EQ(UnreachableControls(window->GetGameObject(), engine_->ScreenWidth(), engine_->ScreenHeight()), "");
  }
}

TEST_F(EveryWindowTest, EveryWindowStandsOnAnOpaquePanelOfItsOwn) {
  for (const WindowOpening& opening : Openings()) {
    if (OverlaysByDesign(opening.id)) continue;
    SCOPED_TRACE(opening.label);
    Window* window = Open(opening);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ItemsWithoutPanel(window->GetGameObject()), "") << "no opaque panel behind these";
  }
}

// The main screen with its top bar in the normal configuration (every
// function shown), a world boss on (its countdown shows) and a player of
// level 1 (the lock marks show): no control draws over another.
TEST_F(EveryWindowTest, TheControlsOfTheMainScreenDoNotCoverOneAnother) {
  auto version = std::make_shared<LoginInfoData>();
  version->id = 1;
  version->type = 0;
  DataManager::AddOrUpdateSvrData(version);
  auto boss = std::make_shared<WorldBossData>();
  boss->Id = WorldBossData::kUpdatedKey;
  const int64_t now = DataHelper::TransDateTimeToTimeSpan(TimeManager::GetSingleton()->GetServerNowTime());
  boss->startTime = now - 24 * 3600;
  boss->endTime = now + 24 * 3600;
  DataManager::AddOrUpdateSvrData(boss);
  Window* main = Open({"MainWindow", WindowID::MainWindow, {}, eMainTitle::Main, nullptr});
  ASSERT_NE(main, nullptr);
  // The countdown comes back within a second of the opening.
  StepFrames(45);
  const engine::Transform* countdown = main->GetTransform().Find("Btns/btn_Demon/Animator/Open");
  ASSERT_NE(countdown, nullptr);
  ASSERT_TRUE(countdown->GetGameObject().ActiveInHierarchy()) << "the world boss countdown does not show";
  SaveShot("MainWindow.Countdown");
  const Window* bar = Manager().GetWindow(WindowID::MainTitleWindow);
  ASSERT_TRUE(bar && bar->IsActive);
  EXPECT_EQ(testsupport::WindowLayout({&main->GetGameObject(), &bar->GetGameObject()}).ControlsCoveringEachOther(), "");
}

// The marquee's strip runs over the top bar and over the battle screen: it
// covers no text or control of either, with every buff icon and the unlock
// line of the top bar shown, nor the battle screen's speed and revive row.
TEST_F(EveryWindowTest, TheMarqueeCoversNoTextOrControlOfTheTopBarOrTheBattleScreen) {
  Window* main = Open({"MainWindow", WindowID::MainWindow, {}, eMainTitle::Main, nullptr});
  ASSERT_NE(main, nullptr);
  Window* bar = Manager().GetWindow(WindowID::MainTitleWindow);
  ASSERT_NE(bar, nullptr);
  for (int icon = 1; icon <= 8; ++icon) {
    bar->GetTransform().Find("grid_Buff/I_BuffIcon" + std::to_string(icon))->GetGameObject().SetActive(true);
  }
  bar->GetTransform().Find("Unlock")->GetGameObject().SetActive(true);
  bar->GetTransform().Find("Unlock/2")->GetGameObject().GetComponent<engine::ui::Text>()->SetText("第一章 幽暗森林");
  Window* marquee = Manager().OpenWindow(WindowID::DrawMarqueeWindow, {int32_t {0}, std::string("欢迎来到本地测试服务器"), int32_t {1}});
  ASSERT_NE(marquee, nullptr);
  StepFrames(3);
  SaveShot("DrawMarqueeWindow.OverTheTopBar");
  const engine::Transform* strip = marquee->GetTransform().Find("Strip");
  ASSERT_NE(strip, nullptr);
  const engine::Rect band = engine::ui::RectUtility::ScreenRect(*strip->GetGameObject().GetRectTransform());
  EXPECT_EQ(testsupport::WindowLayout(bar->GetGameObject()).ShownUnder(band), "");
  EXPECT_EQ(testsupport::WindowLayout(main->GetGameObject()).ShownUnder(band), "");

  const std::vector<WindowOpening> openings = Openings();
  const auto fight = std::ranges::find_if(openings, [](const WindowOpening& o) { return o.id == WindowID::FightWindow; });
  ASSERT_NE(fight, openings.end());
  Window* battle = Open(*fight);
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(battle->GetTransform().Find("Center/Efficiency")->GetGameObject().ActiveInHierarchy());
  Manager().OpenWindow(WindowID::DrawMarqueeWindow, {int32_t {0}, std::string("欢迎来到本地测试服务器"), int32_t {1}});
  StepFrames(3);
  SaveShot("DrawMarqueeWindow.OverTheBattle");
  EXPECT_EQ(testsupport::WindowLayout(battle->GetGameObject()).ShownUnder(band), "");
}

// Every window as it opens over the sample world (and each view of the
// dialog): no text over another or out of its box, no control over another,
// nothing an element draws out of the element, no panel half over a picture
// or a text.
TEST_F(EveryWindowTest, EveryWindowKeepsWhatItShowsApartAndInsideItsBoxes) {
  for (const WindowOpening& opening : Openings()) {
    SCOPED_TRACE(opening.label);
    Window* window = Open(opening);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testsupport::WindowLayout(window->GetGameObject()).Faults(), "");
  }
}

// Each dialog opened over the main screen and its top bar takes every tap
// on the screen, around it as on it: nothing behind a dialog reacts.
TEST_F(EveryWindowTest, NothingBehindADialogTakesATap) {
  constexpr int kStep = 40;
  int dialogs = 0;
  for (const WindowOpening& opening : Openings()) {
    Manager().CloseAllWindow();
    Manager().OpenWindow(WindowID::MainWindow);
    Manager().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
    Window* window = Manager().OpenWindow(opening.id, opening.args);
    if (!window || window->layer() != eWindowLayer::Dialog) continue;
    SCOPED_TRACE(opening.label);
    if (opening.then) {
      StepFrames();
      opening.then(*window);
    }
    StepFrames(3);
    if (!window->IsActive) continue;
    ++dialogs;
    std::string through;
    for (int y = kStep / 2; y < engine_->ScreenHeight(); y += kStep) {
      for (int x = kStep / 2; x < engine_->ScreenWidth(); x += kStep) {
        const auto hits = engine::ui::EventSystem::Current()->RaycastAll({static_cast<float>(x), static_cast<float>(y)});
        const engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
        if (hit && LayoutBelow(*hit, window->GetGameObject())) continue;
        through += "(" + std::to_string(x) + "," + std::to_string(y) + ") " + (hit ? LayoutPath(*hit) : "nothing") + "; ";
      }
    }
    EXPECT_EQ(through, "") << "taps that pass the dialog";
  }
  EXPECT_GT(dialogs, 10);
}

// The saved accounts open in a list that lies inside the screen, each row
// with its delete button showing and taking taps.
TEST_F(EveryWindowTest, TheSavedAccountsOpenInsideTheScreenEachWithItsDeleteButton) {
  GlobalData::SetAccount("veteran1");
  GlobalData::SetAccount("tester01");
  Window* window = Open({"AccountInfoWindow", WindowID::AccountInfoWindow, {}, std::nullopt, nullptr});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::AccountInfoWindow, "Center/Login/dropdown1")));
  StepFrames(2);
  SaveShot("AccountInfoWindow.SavedAccounts");
  engine::Transform* list = window->GetTransform().Find("Center/Login/dropdown1/Dropdown List");
  ASSERT_NE(list, nullptr) << "the arrow does not open the list";
  engine::Transform* content = list->Find("Viewport/Content");
  ASSERT_NE(content, nullptr);
  int rows = 0;
  for (int i = 0; i < content->ChildCount(); ++i) {
    const engine::GameObject& row = content->GetChild(i)->GetGameObject();
    if (!row.ActiveSelf()) continue;
    ++rows;
    SCOPED_TRACE(row.Name());
    engine::Transform* remove = row.GetTransform().Find("Button");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->GetGameObject().ActiveInHierarchy());
    const engine::Rect box = engine::ui::RectUtility::ScreenRect(*remove->GetGameObject().GetRectTransform());
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.xMax(), engine_->ScreenWidth());
  }
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(UnreachableControls(list->GetGameObject(), engine_->ScreenWidth(), engine_->ScreenHeight()), "");
}

}  // namespace
}  // namespace ui_testing
