/*
 * Tests how pointer input turns into UI events: what is hit, who is told and in which order.
 * Scripted input presses, moves and releases at screen points while frames are stepped, and probes
 * on the objects write what they hear into one shared journal that the tests compare. Other tests
 * query raycasts and rect mapping directly, or check the one-frame input flags and the scale of
 * canvases. The positions assume a screen of 750 by 1334 pixels, except where a test sets another
 * size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

// Writes every pointer event it receives into a journal.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
 public:
  // The journal is borrowed, and several probes can share it, so it keeps the order of events
  // across objects as well as within one.
  explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  // The click time becomes part of the entry, so a test that doesn't care about the time has to
  // match by prefix.
  void OnPointerClick(PointerEventData& e) override { Note("click@" + std::to_string(e.clickTime)); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }

 private:
  // Entries have the form "Panel.down", with the object's current name in front.
  void Note(const std::string& what) { journal_->push_back(Name() + "." + what); }
  std::vector<std::string>* journal_;
};

class Events : public testing::UiTest {
 protected:
  Events() {
    GameObject& canvas = GameObject::Create("Root");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas_ = &canvas;
  }

  // A 100 by 100 image at a canvas position (from the screen's centre).
  GameObject& Box(const char* name, Vector2 at, Transform* parent = nullptr) {
    // Without a parent the box hangs directly under the root canvas. Later siblings lie above
    // earlier ones, so the order of creation matters.
    GameObject& box = GameObject::Create(name, parent ? parent : &canvas_->GetTransform());
    RectTransform& rect = box.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(at);
    box.AddComponent<Image>();
    return box;
  }

  // Canvas positions count from the centre, so (0, 200) becomes (375, 867). This holds only while
  // the canvas has a scale of 1 on the default screen.
  static Vector2 Screen(Vector2 canvasPoint) { return {375 + canvasPoint.x, 667 + canvasPoint.y}; }

  std::vector<std::string> journal_;
  GameObject* canvas_;
};

TEST_F(Events, ClickGoesToTheFirstHandlerUpTheChainWithItsClickTime) {
  GameObject& panel = Box("Panel", {0, 0});
  panel.AddComponent<Probe>(&journal_);
  Box("Label", {0, 0}, &panel.GetTransform());  // no handler of its own
  // Some frames pass first, so the click time differs from the clock's start and a time left at
  // zero would be noticed.
  input_->StepFrames(9);
  input_->TapAt(Screen({0, 0}));
  // The label lies on top and is hit first, but the panel above it in the tree hears everything.
  // The click time is one frame of 1/30 second before the clock's reading once the tap is done.
  EXPECT_EQ(journal_, (std::vector<std::string>{"Panel.enter", "Panel.down", "Panel.up",
                                               "Panel.click@" + std::to_string(Time::UnscaledTime() - 1.0f / 30)}));
}

TEST_F(Events, DragPastTheThresholdBeginsADragAndCancelsTheClick) {
  GameObject& source = Box("Source", {0, 0});
  source.AddComponent<Probe>(&journal_);
  GameObject& target = Box("Target", {0, 200});
  target.AddComponent<Probe>(&journal_);
  input_->StepFrames();
  // The boxes reach 50 to each side of their centres. The move to 5 is too short to begin a drag,
  // 100 lies between the boxes, and 200 is the target's centre.
  input_->Drag({Screen({0, 0}), Screen({0, 5}), Screen({0, 100}), Screen({0, 200})});
  // The pointer leaves the source in the frame the drag begins (moves are
  // handled before drags), and the drop lands where the pointer is released.
  const std::vector<std::string> expected{"Source.enter", "Source.down",  "Source.exit", "Source.begin",
                                          "Source.drag",  "Target.enter", "Source.drag", "Source.up",
                                          "Target.drop",  "Source.end"};
  // The list holds no click for the source, although it heard both down and up: the drag cancelled
  // it.
  EXPECT_EQ(journal_, expected);
}

TEST_F(Events, AMoveWithinTheThresholdIsStillATap) {
  GameObject& box = Box("Box", {0, 0});
  box.AddComponent<Probe>(&journal_);
  input_->StepFrames();
  // A move of 6 by 6 is about 8.5 pixels long.
  input_->Drag({Screen({0, 0}), Screen({6, 6})});
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(journal_.back().rfind("Box.click", 0), 0u) << journal_.back();
}

// Something opens over the screen while a button is held (a window made or
// shown by a server message in the frames between press and release): the
// release goes where the pointer hits then, so only what takes raycasts over
// the button can take the tap away from it.
struct MidTapOpening {
  const char* name;
  bool ownCanvasAbove;  // on a canvas of its own, sorted above the button's
  Vector2 at;           // the opened graphic's canvas position; the button is at the centre
  bool takesRaycasts;
  bool buttonClicked;
  // Lets GoogleTest print a case by its name instead of dumping its bytes.
  friend void PrintTo(const MidTapOpening& opening, std::ostream* out) { *out << opening.name; }
};

// Events is already a fixture, so only the parameter interface is added; TestWithParam would bring
// in a second test base class.
class EventsAcrossAnOpening : public Events, public ::testing::WithParamInterface<MidTapOpening> {};

TEST_P(EventsAcrossAnOpening, OnlyWhatCoversTheButtonTakesItsRelease) {
  const MidTapOpening& opening = GetParam();
  Box("Button", {0, 0}).AddComponent<Probe>(&journal_);
  input_->StepFrames();
  // The press is handled in a frame of its own, before the window exists, so the button is already
  // the pressed object when something opens over it.
  input_->PressAt(Screen({0, 0}));
  input_->StepFrames();

  GameObject& window = GameObject::Create("Window", &canvas_->GetTransform());
  // The window spans the whole screen but has no graphic, so it takes no hits itself; only the box
  // inside it can cover the button.
  window.AddComponent<RectTransform>().SetSizeDelta({750, 1334});
  // Without its own canvas the window still lies above the button, because it comes later in the
  // tree.
  if (opening.ownCanvasAbove) {
    Canvas& canvas = window.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(10);
  }
  GameObject& opened = Box("Opened", opening.at, &window.GetTransform());
  opened.GetComponent<Image>()->SetRaycastTarget(opening.takesRaycasts);
  opened.AddComponent<Probe>(&journal_);
  input_->Release();
  input_->StepFrames();

  const auto count = [&](const std::string& entry) { return std::count(journal_.begin(), journal_.end(), entry); };
  // The release is told to the object that was pressed, whatever lies under the pointer by then.
  EXPECT_EQ(count("Button.up"), 1) << "the pressed button always hears the release";
  const bool clicked = std::any_of(journal_.begin(), journal_.end(),
                                   [](const std::string& entry) { return entry.starts_with("Button.click"); });
  // A click needs the press and the release to hit the same handler, so a covering raycast target
  // takes it away.
  EXPECT_EQ(clicked, opening.buttonClicked);
  for (const char* never : {"Opened.down", "Opened.up"}) EXPECT_EQ(count(never), 0) << never;
  EXPECT_TRUE(std::none_of(journal_.begin(), journal_.end(),
                           [](const std::string& entry) { return entry.starts_with("Opened.click"); }))
      << "what was not pressed is not clicked";
}

// A box at a height of 400 spans 350 to 450, well clear of the button's -50 to 50. The names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, EventsAcrossAnOpening,
    ::testing::Values(MidTapOpening{"StripOverTheButtonTakingNoRaycasts", false, {0, 0}, false, true},
                      MidTapOpening{"CanvasAboveTakingNoRaycasts", true, {0, 0}, false, true},
                      MidTapOpening{"CanvasAboveTakingRaycastsBesideTheButton", true, {0, 400}, true, true},
                      MidTapOpening{"BackgroundOverTheButton", false, {0, 0}, true, false},
                      MidTapOpening{"CanvasAboveCoveringTheButton", true, {0, 0}, true, false}),
    [](const ::testing::TestParamInfo<MidTapOpening>& info) { return std::string(info.param.name); });

TEST_F(Events, MasksAndRaycastTargetsDecideWhatIsHit) {
  GameObject& viewport = Box("Viewport", {0, 0});
  viewport.AddComponent<RectMask2D>();
  // The viewport's own image is taken out of the raycast while its mask still clips, which leaves
  // one hit at the centre.
  viewport.GetComponent<Image>()->SetRaycastTarget(false);
  Box("Inside", {0, 0}, &viewport.GetTransform());
  Box("ClippedAway", {0, 150}, &viewport.GetTransform());
  input_->StepFrames();
  const auto hitsInside = EventSystem::Current()->RaycastAll(Screen({0, 0}));
  ASSERT_EQ(hitsInside.size(), 1u);
  EXPECT_EQ(hitsInside[0].gameObject->Name(), "Inside");
  // This box spans 100 to 200 in height and the mask ends at 50, so no part of it can be reached.
  EXPECT_TRUE(EventSystem::Current()->RaycastAll(Screen({0, 150})).empty());
}

TEST_F(Events, AnOverridingCanvasDrawsAndIsHitAboveItsParent) {
  GameObject& popup = Box("Popup", {0, 0});
  popup.AddComponent<Canvas>().SetOverrideSorting(true);
  popup.GetComponent<Canvas>()->SetSortingOrder(10);
  Box("Later", {0, 0});  // later in the tree, but on the lower canvas
  input_->StepFrames();
  const auto hits = EventSystem::Current()->RaycastAll(Screen({0, 0}));
  ASSERT_EQ(hits.size(), 2u);
  // Hits are listed from the topmost down. By tree order alone the later box would come first; the
  // sorting order of 10 puts the popup ahead.
  EXPECT_EQ(hits[0].gameObject->Name(), "Popup");
}

TEST_F(Events, ScreenPointsMapIntoRects) {
  GameObject& box = Box("Box", {100, 50});
  box.GetRectTransform()->SetLocalScale({2, 2, 1});
  input_->StepFrames();
  // The point lies 20 to the right of the box's centre, and the scale of 2 halves that to 10 in
  // the box's own units.
  const auto local = RectUtility::ScreenPointToLocalPointInRectangle(*box.GetRectTransform(), Screen({120, 50}));
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 10, 1e-4f);
  EXPECT_NEAR(local->y, 0, 1e-4f);
  // Scaled by 2, the half width of 50 becomes 100, so the box runs from 0 to 200 around its centre
  // at 100: 199 is inside and 201 is outside.
  EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(*box.GetRectTransform(), Screen({199, 50})));
  EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(*box.GetRectTransform(), Screen({201, 50})));
  // A rect turned edge-on to the screen cannot be reached.
  box.GetRectTransform()->SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(RectUtility::ScreenPointToWorldPointInRectangle(*box.GetRectTransform(), Screen({100, 50})));
}

TEST_F(Events, RawInputFlagsLastOneFrame) {
  input_->PressAt({10, 10});
  // PressAt only queues the press; the flags change when the next frame opens.
  input_->StepFrames();
  EXPECT_TRUE(Input::PrimaryPressedThisFrame());
  EXPECT_TRUE(Input::PrimaryHeld());
  input_->StepFrames();
  // The pressed flag marks the change and is gone a frame later, whereas held lasts until the
  // release.
  EXPECT_FALSE(Input::PrimaryPressedThisFrame());
  EXPECT_TRUE(Input::PrimaryHeld());
  input_->Release();
  input_->StepFrames();
  EXPECT_TRUE(Input::PrimaryReleasedThisFrame());
  EXPECT_FALSE(Input::PrimaryHeld());
  input_->BackKey();
  // BackKey has already run its frame when it returns, so the flag is read at once; another step
  // would clear it.
  EXPECT_TRUE(Input::BackReleasedThisFrame());
  input_->StepFrames();
  EXPECT_FALSE(Input::BackReleasedThisFrame());
}

TEST(InputStateTest, AQuickTapInOneFrameIsSeenWholeAndASecondPressWaits) {
  InputState input;
  input.QueuePointerMove({5, 5});
  input.QueuePointerDown();
  input.QueuePointerUp();
  input.QueuePointerDown();
  // The frame takes the queue up to the first release and stops before the second press, since its
  // flags can tell of only one press.
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryPressedThisFrame());
  EXPECT_TRUE(input.PrimaryReleasedThisFrame());
  EXPECT_FALSE(input.PrimaryHeld());
  // The press left over arrives now, without a release, and the queue is empty afterwards.
  input.BeginFrame();
  EXPECT_TRUE(input.PrimaryPressedThisFrame());
  EXPECT_FALSE(input.PrimaryReleasedThisFrame());
  EXPECT_FALSE(input.HasQueuedInput());
}

struct ScaleCase {
  Vector2 screen;
  float match;
  float scale;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, FitsTheReferenceResolution) {
  // The match value weighs the width's ratio against the height's: 0 follows the width alone and 1
  // the height alone.
  EXPECT_NEAR(ScaleWithScreenSize(GetParam().screen, {750, 1334}, GetParam().match), GetParam().scale, 1e-4f);
}

// 1080 / 750 gives 1.44 whatever the height when the match is 0. At 0.5 the ratios 2 and 1 combine
// to their geometric mean, the square root of 2, and not to 1.5. An empty screen falls back to a
// scale of 1.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScaleCase{{750, 1334}, 0, 1}, ScaleCase{{1080, 1920}, 0, 1.44f},
                                           ScaleCase{{1080, 2340}, 0, 1.44f},
                                           ScaleCase{{1536, 2048}, 1, 2048.0f / 1334.0f},
                                           ScaleCase{{1500, 1334}, 0.5f, 1.41421f}, ScaleCase{{0, 0}, 0, 1}));

TEST_F(Events, RootCanvasCoversTheScreenAtItsScale) {
  CanvasScaler& scaler = canvas_->AddComponent<CanvasScaler>();
  // Both ratios are 1.44, 1080 / 750 and 2340 / 1625, so the outcome doesn't depend on the
  // scaler's match value.
  engine_->SetScreenSize(1080, 2340);
  scaler.SetReferenceResolution({750, 1625});  // as screen adaptation sets it on a tall screen
  input_->StepFrames();
  // The rect is in canvas units and stays at the reference size; the scale of 1.44 shows only in
  // the screen rect, which covers the full 1080 by 2340 pixels.
  const Rect rect = canvas_->GetRectTransform()->GetRect();
  EXPECT_NEAR(rect.width, 750, 1e-2f);
  EXPECT_NEAR(rect.height, 1625, 1e-2f);
  const Rect onScreen = RectUtility::ScreenRect(*canvas_->GetRectTransform());
  EXPECT_NEAR(onScreen.width, 1080, 1e-2f);
  EXPECT_NEAR(onScreen.height, 2340, 1e-2f);
}

}  // namespace
}  // namespace engine::ui
