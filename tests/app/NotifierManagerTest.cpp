/*
 * Drives the static event bus with named observers that append to one call log, then compares the
 * log with the expected order. A raise reaches the observers registered under its code for the
 * same argument list. Plain raises walk from last to first, typed ones from first to last, which
 * decides what an observer causes by changing the list during a raise. The last tests use the same
 * fixture for Subscriptions, which ends its registrations on Clear or at the end of its scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/Subscriptions.h"
#include "engine/AudioDevice.h"
#include "engine/Behaviour.h"
#include "engine/Destroy.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"

namespace {

// Observers that write their name into a shared call log.
struct Recorder {
  Recorder(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}

  // The parameter list decides which raise reaches a method: Args for a plain Notify, the listed
  // types for a typed one.
  bool Plain(const std::string&, const NotifierManager::Args&) { return Record(); }
  bool OnInt(const std::string&, int) { return Record(); }
  bool OnBool(const std::string&, bool) { return Record(); }
  bool OnThree(const std::string&, int, int, std::string) { return Record(); }
  // Has the signature of Plain but returns the handles flag, which NotifyOrdered takes as the sign
  // to stop.
  bool Ordered(const std::string&, const NotifierManager::Args&) {
    Record();
    return handles;
  }

  // Logs the name before running onCall, so an observer that throws or removes itself still
  // appears in the log. False means not handled.
  bool Record() {
    calls.push_back(name);
    if (onCall) onCall();
    return false;
  }

  std::string name;
  // Refers to the fixture's log, so that calls of several recorders land in one sequence.
  std::vector<std::string>& calls;
  // Empty by default; tests set it to change the registrations, or to throw, from inside a raise.
  std::function<void()> onCall;
  bool handles = false;
};

class NotifierManagerTest : public ::testing::Test {
 protected:
  // The bus is static and holds pointers to the recorders of a fixture, so nothing may remain
  // registered from one test to the next.
  void SetUp() override { NotifierManager::Unreg(); }
  void TearDown() override { NotifierManager::Unreg(); }

  std::vector<std::string> calls_;
  Recorder a_{"A", calls_};
  Recorder b_{"B", calls_};
  Recorder c_{"C", calls_};
};

using Calls = std::vector<std::string>;

TEST_F(NotifierManagerTest, PlainRaisesRunLastToFirstTypedOnesFirstToLast) {
  NotifierManager::Reg("E", &a_, &Recorder::Plain);
  NotifierManager::Reg("E", &b_, &Recorder::Plain);
  NotifierManager::Reg("E", &a_, &Recorder::OnInt);
  NotifierManager::Reg("E", &b_, &Recorder::OnInt);
  NotifierManager::Notify("E");
  EXPECT_EQ(calls_, (Calls{"B", "A"}));
  calls_.clear();
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, (Calls{"A", "B"}));
}

TEST_F(NotifierManagerTest, OnlyObserversOfTheRaisedArgumentListAreCalled) {
  NotifierManager::Reg("E", &a_, &Recorder::OnBool);
  NotifierManager::Reg("E", &b_, &Recorder::OnInt);
  NotifierManager::Notify<int>("E", 3);
  EXPECT_EQ(calls_, (Calls{"B"}));
  calls_.clear();
  // The argument lists must match exactly: an int packed into Args does not reach OnInt, and a
  // long is not converted to int.
  NotifierManager::Notify("E", {std::any(3)});
  NotifierManager::Notify<long>("E", 3L);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(NotifierManagerTest, SecondRegistrationOfTheSameObserverIsIgnored) {
  EXPECT_TRUE(NotifierManager::Reg("E", &a_, &Recorder::OnInt));
  EXPECT_FALSE(NotifierManager::Reg("E", &a_, &Recorder::OnInt));
  EXPECT_TRUE(NotifierManager::Reg("E", &b_, &Recorder::OnInt));
  // The same object may register again with another method; only the pair of object and method
  // counts as a repeat.
  EXPECT_TRUE(NotifierManager::Reg("E", &a_, &Recorder::OnBool));
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, (Calls{"A", "B"}));
}

TEST_F(NotifierManagerTest, MissingObserverIsRefused) {
  Recorder* none = nullptr;
  try {
    NotifierManager::Reg("E", none, &Recorder::OnInt);
    FAIL() << "a missing observer must be refused";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "observer can not be null!");
  }
  // The refusal comes before anything is stored under the code.
  EXPECT_EQ(NotifierManager::ObserverCount("E"), 0u);
}

TEST_F(NotifierManagerTest, PlainObserverRemovingItselfLeavesTheOthersCalledOnce) {
  NotifierManager::Reg("E", &a_, &Recorder::Plain);
  NotifierManager::Reg("E", &b_, &Recorder::Plain);
  NotifierManager::Reg("E", &c_, &Recorder::Plain);
  // The walk goes down from C at index 2. Removing B at index 1 does not move A at index 0, so A
  // is still met once.
  b_.onCall = [this] { NotifierManager::Unreg("E", &b_, &Recorder::Plain); };
  NotifierManager::Notify("E");
  EXPECT_EQ(calls_, (Calls{"C", "B", "A"}));
}

TEST_F(NotifierManagerTest, PlainObserverRemovingSeveralOthersDoesNotRunOffTheList) {
  NotifierManager::Reg("E", &a_, &Recorder::Plain);
  NotifierManager::Reg("E", &b_, &Recorder::Plain);
  NotifierManager::Reg("E", &c_, &Recorder::Plain);
  // After C removes itself and B, only A at index 0 is left. The walk would go on at index 1, now
  // past the end, and has to pass over it.
  c_.onCall = [this] {
    NotifierManager::Unreg("E", &c_, &Recorder::Plain);
    NotifierManager::Unreg("E", &b_, &Recorder::Plain);
  };
  NotifierManager::Notify("E");
  EXPECT_EQ(calls_, (Calls{"C", "A"}));
}

TEST_F(NotifierManagerTest, OneArgumentObserverRemovingItselfSkipsItsSuccessor) {
  NotifierManager::Reg("E", &a_, &Recorder::OnInt);
  NotifierManager::Reg("E", &b_, &Recorder::OnInt);
  NotifierManager::Reg("E", &c_, &Recorder::OnInt);
  // Removing A at index 0 moves B into its place, while the walk goes on at index 1, where C now
  // stands. B misses this raise but stays registered.
  a_.onCall = [this] { NotifierManager::Unreg("E", &a_, &Recorder::OnInt); };
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, (Calls{"A", "C"}));
}

TEST_F(NotifierManagerTest, OneArgumentObserverAddedDuringARaiseIsReached) {
  NotifierManager::Reg("E", &a_, &Recorder::OnInt);
  // B is appended at index 1 while the walk is at index 0, so the end of the list has to be read
  // again after the call.
  a_.onCall = [this] { NotifierManager::Reg("E", &b_, &Recorder::OnInt); };
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, (Calls{"A", "B"}));
}

TEST_F(NotifierManagerTest, PlainObserverAddedDuringARaiseWaitsForTheNext) {
  NotifierManager::Reg("E", &a_, &Recorder::Plain);
  // The walk starts at index 0 and goes down, so B at index 1 lies behind it.
  a_.onCall = [this] { NotifierManager::Reg("E", &b_, &Recorder::Plain); };
  NotifierManager::Notify("E");
  EXPECT_EQ(calls_, (Calls{"A"}));
}

TEST_F(NotifierManagerTest, ChangingTheListDuringAThreeArgumentRaiseFailsTheRaise) {
  // Removing itself as the last entry: everyone ran, then the raiser hears of it.
  NotifierManager::Reg("E", &a_, &Recorder::OnThree);
  NotifierManager::Reg("E", &b_, &Recorder::OnThree);
  b_.onCall = [this] { NotifierManager::Unreg("E", &b_, &Recorder::OnThree); };
  // The inner parentheses keep the commas between the template arguments from splitting the
  // macro's arguments.
  EXPECT_THROW((NotifierManager::Notify<int, int, std::string>("E", 1, 2, "x")), ObserverListChangedError);
  EXPECT_EQ(calls_, (Calls{"A", "B"}));

  // Not the last: the entries after it are skipped.
  NotifierManager::Unreg();
  calls_.clear();
  b_.onCall = nullptr;
  NotifierManager::Reg("E", &a_, &Recorder::OnThree);
  NotifierManager::Reg("E", &b_, &Recorder::OnThree);
  // A leaves while B is still to come, so the raise fails before B is called.
  a_.onCall = [this] { NotifierManager::Unreg("E", &a_, &Recorder::OnThree); };
  EXPECT_THROW((NotifierManager::Notify<int, int, std::string>("E", 1, 2, "x")), ObserverListChangedError);
  EXPECT_EQ(calls_, (Calls{"A"}));
}

TEST_F(NotifierManagerTest, OrderedRaiseStopsAtTheFirstHandler) {
  NotifierManager::Reg("E", &a_, &Recorder::Ordered);
  NotifierManager::Reg("E", &b_, &Recorder::Ordered);
  NotifierManager::Reg("E", &c_, &Recorder::Ordered);
  // B and C would both handle the event. The ordered raise goes first to last, unlike a plain one,
  // so A declines, B accepts and C is not asked.
  b_.handles = true;
  c_.handles = true;
  EXPECT_TRUE(NotifierManager::NotifyOrdered("E"));
  EXPECT_EQ(calls_, (Calls{"A", "B"}));
}

TEST_F(NotifierManagerTest, ObserverExceptionReachesTheRaiserAndStopsTheRaise) {
  NotifierManager::Reg("E", &a_, &Recorder::OnInt);
  NotifierManager::Reg("E", &b_, &Recorder::OnInt);
  // The exception arrives with its own type, not wrapped, and B, next in line, is not called.
  a_.onCall = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(NotifierManager::Notify<int>("E", 1), std::runtime_error);
  EXPECT_EQ(calls_, (Calls{"A"}));
}

TEST_F(NotifierManagerTest, NamesCompareByValue) {
  NotifierManager::Reg(UserInfoEvents::UserDailyRefresh, &a_, &Recorder::Plain);
  // Put together at run time, so its address differs from that of the constant and only the
  // characters can match.
  NotifierManager::Reg(std::string("User") + "DailyRefresh", &b_, &Recorder::Plain);
  // The weekly constant holds the same text as the daily one, so raising it reaches both observers
  // registered for the daily refresh.
  NotifierManager::Notify(UserInfoEvents::UserWeeklyRefresh);
  EXPECT_EQ(calls_, (Calls{"B", "A"}));
  EXPECT_STREQ(GamePetEvents::PetCatch, "NewPetGet");
}

TEST_F(NotifierManagerTest, RemovingTheCodeDuringARaiseLetsTheRaiseFinish) {
  NotifierManager::Reg("E", &a_, &Recorder::OnInt);
  NotifierManager::Reg("E", &b_, &Recorder::OnInt);
  // Dropping the whole code does not cut the running raise short: B is still called, although the
  // code is gone afterwards. Removing single observers does affect a running raise, as the tests
  // above show.
  a_.onCall = [] { NotifierManager::Unreg("E"); };
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, (Calls{"A", "B"}));
  EXPECT_FALSE(NotifierManager::HasCode("E"));
}

TEST_F(NotifierManagerTest, TokenObserversAreForgottenWithTheirToken) {
  int seen = 0;
  auto token = std::make_unique<ObserverToken>();
  const bool first = NotifierManager::Reg<int, int>("E", *token, [&seen](const std::string&, int x, int y) {
    seen += x + y;
    return false;
  });
  // The token is the observer's identity, so a different lambda under the same token, code and
  // argument list is still a repeat.
  const bool second = NotifierManager::Reg<int, int>("E", *token, [](const std::string&, int, int) { return false; });
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  NotifierManager::Notify<int, int>("E", 2, 3);
  EXPECT_EQ(seen, 5);
  // Destroying the token is enough; no Unreg is needed. The sum stays at 2 + 3 = 5 after the
  // second raise.
  token.reset();
  NotifierManager::Notify<int, int>("E", 2, 3);
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(NotifierManager::ObserverCount("E"), 0u);
}

struct ObserverBase : engine::Behaviour {
  bool OnEvent(const std::string&, bool) {
    ++calls;
    return false;
  }
  // Static, so that it can still be read once the component has been destroyed.
  static inline int calls = 0;
};
struct WindowLike : ObserverBase {};

TEST_F(NotifierManagerTest, ObserversOfADestroyedObjectAreForgotten) {
  engine::Engine engine;
  engine::GameObject& object = engine::GameObject::Create("Window");
  WindowLike& window = object.AddComponent<WindowLike>();
  // A member inherited from a base counts as the owner's own.
  EXPECT_TRUE(NotifierManager::Reg("E", &window, &WindowLike::OnEvent));
  // Both spellings name the one member declared in the base, so this is a repeat of the
  // registration above.
  EXPECT_FALSE(NotifierManager::Reg("E", &window, &ObserverBase::OnEvent));
  NotifierManager::Notify<bool>("E", true);
  EXPECT_EQ(WindowLike::calls, 1);
  // From here on window refers to a destroyed component; only the static counter may be read.
  engine::DestroyImmediate(object);
  NotifierManager::Notify<bool>("E", true);
  EXPECT_EQ(WindowLike::calls, 1);
  EXPECT_EQ(NotifierManager::ObserverCount("E"), 0u);
}

TEST_F(NotifierManagerTest, UnregOfUnknownCodesAndObserversChangesNothing) {
  // An unknown code, another observer and another method of the same observer each miss the one
  // registration, which must survive all three calls.
  NotifierManager::Unreg("nobody", &a_, &Recorder::OnInt);
  NotifierManager::Reg("E", &a_, &Recorder::OnInt);
  NotifierManager::Unreg("E", &b_, &Recorder::OnInt);
  NotifierManager::Unreg("E", &a_, &Recorder::OnBool);
  NotifierManager::Notify("nobody");
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, (Calls{"A"}));
}

}  // namespace

namespace {

using SubscriptionsTest = NotifierManagerTest;

TEST_F(SubscriptionsTest, ClearEndsEveryObserverAddedThroughIt) {
  Subscriptions subscriptions;
  subscriptions.Add("E", &a_, &Recorder::Plain);
  subscriptions.Add("E", &a_, &Recorder::OnInt);
  // This callable returns nothing, unlike the observers given to the bus, and needs no owner or
  // token from the caller.
  subscriptions.Add<int>("E", [this](const std::string&, int) { calls_.push_back("lambda"); });
  // Already registered: the bus keeps one, and so does the list.
  subscriptions.Add("E", &a_, &Recorder::Plain);
  NotifierManager::Reg("E", &b_, &Recorder::Plain);
  // Four calls of Add, one of them a repeat, give three. B went straight to the bus and is not
  // counted.
  EXPECT_EQ(subscriptions.Count(), 3u);

  NotifierManager::Notify("E");
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, (Calls{"B", "A", "A", "lambda"}));

  subscriptions.Clear();
  calls_.clear();
  NotifierManager::Notify("E");
  NotifierManager::Notify<int>("E", 1);
  EXPECT_EQ(calls_, Calls{"B"}) << "observers registered elsewhere stay";
  EXPECT_TRUE(subscriptions.Empty());
}

TEST_F(SubscriptionsTest, RemoveEndsOneCodeOfTheOwnerAndTheEndOfTheListEndsTheRest) {
  {
    Subscriptions subscriptions;
    subscriptions.Add("E", &a_, &Recorder::Plain);
    subscriptions.Add("F", &a_, &Recorder::Plain);
    subscriptions.Add("E", &b_, &Recorder::Plain);
    // Takes A off E only: A stays on F, and B stays on E.
    subscriptions.Remove("E", &a_);
    NotifierManager::Notify("E");
    NotifierManager::Notify("F");
    EXPECT_EQ(calls_, (Calls{"B", "A"}));
    // Added again after its removal, it is ended with the others.
    subscriptions.Add("E", &a_, &Recorder::Plain);
  }
  calls_.clear();
  NotifierManager::Notify("E");
  NotifierManager::Notify("F");
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
