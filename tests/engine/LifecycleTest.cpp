/*
 * Checks when the engine calls the hooks of a behaviour: on creation, activation, enabling,
 * destruction, application notices and changes made in the middle of an update pass. Recorders
 * write "<object>.<hook>" into the fixture's journal, and the tests compare its exact order.
 * Creation and activation write their entries at once, while Start and the updates need a Step, so
 * many tests clear the journal between setting up and the part they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "EngineFixture.h"
#include "engine/Destroy.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, CreationRunsInsideAddThenStartBeforeTheFirstUpdate) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Recorder>(&journal_);
  // Awake and OnEnable have run before AddComponent returns; Start waits for the next frame and,
  // as the second Step shows, does not come again.
  EXPECT_EQ(journal_, (Journal{"A.Awake", "A.OnEnable"}));

  Step();
  EXPECT_EQ(journal_, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
  journal_.clear();
  Step();
  EXPECT_EQ(journal_, (Journal{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndStartsComeFirst) {
  GameObject& second = GameObject::Create("B");
  // The names run against the creation order, so sorting by name would fail the test. All starts
  // come before the first update, rather than each object running Start and Update in turn.
  GameObject& first = GameObject::Create("A", &second.GetTransform());
  second.AddComponent<Recorder>(&journal_);
  first.AddComponent<Recorder>(&journal_);
  journal_.clear();
  Step();
  EXPECT_EQ(journal_, (Journal{"B.Start", "A.Start", "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesItsComponentsWhenFirstActivated) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C", &parent.GetTransform());
  // The parent is hidden before the component is added, so Awake is held back although the child
  // itself is still set active.
  parent.SetActive(false);
  child.AddComponent<Recorder>(&journal_);
  Step();
  EXPECT_TRUE(journal_.empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(journal_, (Journal{"C.Awake", "C.OnEnable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // Awake runs once in a component's life; hiding and showing again only repeats the OnDisable and
  // OnEnable pair.
  EXPECT_EQ(journal_, (Journal{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, ADisabledBehaviourGetsNoUpdatesAndItsHooksPair) {
  GameObject& object = GameObject::Create("A");
  auto& recorder = object.AddComponent<Recorder>(&journal_);
  Step();
  journal_.clear();
  recorder.SetEnabled(false);
  // Disabling twice must write a single OnDisable, as the hook follows a change of state and not
  // the call.
  recorder.SetEnabled(false);
  Step();
  recorder.SetEnabled(true);
  EXPECT_EQ(journal_, (Journal{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesHandles) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C", &parent.GetTransform());
  Recorder& recorder = child.AddComponent<Recorder>(&journal_);
  Handle<GameObject> parentHandle(parent);
  Handle<Recorder> recorderHandle(recorder);
  Step();
  journal_.clear();

  Destroy(parent);
  // Destroy only marks the object: handles still reach it and no hook has run, but searches
  // already pass over it and its children.
  EXPECT_TRUE(parentHandle);
  EXPECT_TRUE(parent.IsDestroying());
  EXPECT_EQ(GameObject::Find("C"), nullptr) << "an object being destroyed is not found";
  EXPECT_TRUE(journal_.empty());

  Step();
  // The child goes with its parent, after one last full frame of updates.
  EXPECT_EQ(journal_, (Journal{"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(recorderHandle);
  EXPECT_EQ(recorderHandle.Get(), nullptr);
  // No roots are left, so the child was not moved up to the scene when its parent went.
  EXPECT_EQ(engine_->Scenes().ActiveScene().RootCount(), 0u);
}

// On its own destruction, destroys another object.
class Dragger : public Behaviour {
 public:
  // A handle, as the target may be gone before this object's own end.
  Handle<GameObject> other;

 protected:
  void OnDestroy() override {
    if (GameObject* target = other.Get()) Destroy(*target);
  }
};

// The second destroy is requested while the first is being carried out at the end of the frame. It
// must be finished in that same frame and not be left for the next.
TEST_F(LifecycleTest, AnObjectDestroyedByAnotherDestroyHookIsGoneAfterTheSameFrame) {
  GameObject& first = GameObject::Create("First");
  GameObject& second = GameObject::Create("Second");
  first.AddComponent<Dragger>().other = second;
  second.AddComponent<Recorder>(&journal_);
  Handle<GameObject> secondHandle(second);
  Step();
  journal_.clear();

  Destroy(first);
  Step();
  EXPECT_FALSE(secondHandle);
  // Second still gets its updates, because nothing has asked for its end until First's OnDestroy
  // runs.
  EXPECT_EQ(journal_, (Journal{"Second.Update", "Second.LateUpdate", "Second.OnDisable", "Second.OnDestroy"}));
  EXPECT_EQ(engine_->Scenes().ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateEndsTheObjectBeforeReturning) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Recorder>(&journal_);
  Handle<GameObject> handle(object);
  DestroyImmediate(object);
  // No Step ran, so there is neither Start nor an update between the opening and closing hooks.
  EXPECT_EQ(journal_, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject& object = GameObject::Create("A");
  Recorder& recorder = object.AddComponent<Recorder>(&journal_);
  Handle<Recorder> handle(recorder);
  Destroy(recorder);
  Step();
  EXPECT_FALSE(handle);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal_.back(), "A.OnDestroy");

  LogCapture log;
  // A transform cannot be destroyed apart from its object; the attempt is logged as an error.
  Destroy(object.GetTransform());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "transform"));
}

TEST_F(LifecycleTest, AnObjectThatNeverWokeGetsNoDestroyHook) {
  GameObject& object = GameObject::Create("A");
  // Hiding must come before AddComponent, or Awake would run at once and the destroy hook would
  // then be due.
  object.SetActive(false);
  object.AddComponent<Recorder>(&journal_);
  DestroyImmediate(object);
  EXPECT_TRUE(journal_.empty());
}

class Thrower : public Behaviour {
 public:
  int updates = 0;

 protected:
  void Awake() override { throw std::runtime_error("awake failed"); }
  void Update() override {
    // Counted before the throw, so the number tells how often the engine called the hook.
    ++updates;
    throw std::runtime_error("update failed");
  }
};

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  GameObject& object = GameObject::Create("Bad");
  Thrower& thrower = object.AddComponent<Thrower>();
  // Created after the throwing object, so its updates come later in the pass and show that the
  // exception did not end it.
  GameObject::Create("Good").AddComponent<Recorder>(&journal_);
  Step();
  Step();
  // A failed Awake does not take the behaviour out of the pass: it is still updated in both
  // frames, and a failed update does not stop the next one.
  EXPECT_EQ(thrower.updates, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "awake failed"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "update failed"));
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "Good.Update"), 2);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjectsButNotDisabledBehaviours) {
  GameObject& hidden = GameObject::Create("Hidden");
  // Made without a journal, this recorder notes nothing; only its type matters to the search.
  hidden.AddComponent<Recorder>();
  hidden.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);

  GameObject& shown = GameObject::Create("Shown");
  Recorder& recorder = shown.AddComponent<Recorder>();
  recorder.SetEnabled(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), &recorder);
  // One, not two: the recorder on the hidden object is left out here as well.
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

class PauseListener : public Behaviour {
 public:
  // Each listener keeps its own list, so the enabled and the disabled one can be compared apart.
  std::vector<std::string> events;
  void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { events.push_back("quit"); }
};

TEST_F(LifecycleTest, ApplicationNotificationsReachEnabledActiveBehaviours) {
  auto& listening = GameObject::Create("On").AddComponent<PauseListener>();
  auto& disabled = GameObject::Create("Off").AddComponent<PauseListener>();
  disabled.SetEnabled(false);
  engine_->SetApplicationPaused(true);
  engine_->SetApplicationFocus(false);
  engine_->SetApplicationPaused(false);
  engine_->NotifyQuit();
  engine_->NotifyQuit();
  // NotifyQuit was called twice but "quit" appears once.
  EXPECT_EQ(listening.events, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
  EXPECT_TRUE(disabled.events.empty());
}

// Runs an action in its first Update, then records as a Recorder does.
class Trigger : public Recorder {
 public:
  using Recorder::Recorder;
  std::function<void()> action;

 protected:
  void Update() override {
    // The note comes first, so "T.Update" stands ahead of whatever the action writes.
    Recorder::Update();
    // The action is taken out of the member before it is called, so it runs in one update only.
    if (action) std::exchange(action, nullptr)();
  }
};

// Changes during the update pass take effect as a walk over every behaviour
// in creation order would see them: a behaviour after the one acting is
// reached when it is active by then, one before it waits for the next frame,
// and one made meanwhile starts next frame.
TEST_F(LifecycleTest, ChangesDuringThePassFollowTheCreationOrder) {
  // Creation order is the point here: Early stands before the trigger, Late and Stopped behind it.
  // The first Step gets every Start out of the way before two of them are hidden.
  GameObject& early = GameObject::Create("Early");
  early.AddComponent<Recorder>(&journal_);
  Trigger& trigger = GameObject::Create("T").AddComponent<Trigger>(&journal_);
  GameObject& late = GameObject::Create("Late");
  late.AddComponent<Recorder>(&journal_);
  GameObject& stopped = GameObject::Create("Stopped");
  stopped.AddComponent<Recorder>(&journal_);
  Step();
  early.SetActive(false);
  late.SetActive(false);
  journal_.clear();

  // Captures by reference, which holds because the action runs in the Step below, while these
  // locals still live.
  trigger.action = [&] {
    early.SetActive(true);
    late.SetActive(true);
    stopped.SetActive(false);
    GameObject::Create("New").AddComponent<Recorder>(&journal_);
  };
  Step();
  // Early was passed over before it became active, so it misses Update but gets LateUpdate. Late
  // is still ahead and gets both, Stopped is switched off before its turn and gets neither, and
  // New only wakes.
  EXPECT_EQ(journal_, (Journal{"T.Update", "Early.OnEnable", "Late.OnEnable", "Stopped.OnDisable", "New.Awake",
                               "New.OnEnable", "Late.Update", "Early.LateUpdate", "T.LateUpdate",
                               "Late.LateUpdate"}));
  journal_.clear();
  Step();
  // New starts before any update of this frame and then takes its place last, in creation order.
  // Stopped stays silent.
  EXPECT_EQ(journal_, (Journal{"New.Start", "Early.Update", "T.Update", "Late.Update", "New.Update", "Early.LateUpdate",
                               "T.LateUpdate", "Late.LateUpdate", "New.LateUpdate"}));
}

// Overrides no hook, so it has no Update for the pass to call.
class Idle : public Behaviour {};

// What is hidden or disabled, and what has no Update, costs the update pass
// nothing: it is not visited at all.
TEST_F(LifecycleTest, ThePassVisitsOnlyActiveBehavioursThatUpdate) {
  GameObject& shown = GameObject::Create("Shown");
  shown.AddComponent<Recorder>(&journal_);
  GameObject& hidden = GameObject::Create("Hidden");
  for (int i = 0; i < 50; ++i) GameObject::Create("Row", &hidden.GetTransform()).AddComponent<Recorder>(&journal_);
  GameObject::Create("Idle").AddComponent<Idle>();
  Step();
  // 1 shown recorder and 50 rows make 51; the idle behaviour is not counted.
  EXPECT_EQ(engine_->UpdatedBehaviourCount(), 51u);
  hidden.SetActive(false);
  Step();
  // Hiding the parent takes all 50 rows out of the pass, leaving the one shown recorder.
  EXPECT_EQ(engine_->UpdatedBehaviourCount(), 1u);
  hidden.SetActive(true);
  journal_.clear();
  Step();
  // Shown again, each row is back in the pass exactly once: the journal counts the calls and the
  // engine counts the visits.
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "Row.Update"), 50);
  EXPECT_EQ(engine_->UpdatedBehaviourCount(), 51u);
}

}  // namespace
}  // namespace engine::testing
