/*
 * Feeds pet messages to the listener and checks three things together: the stored records, the
 * events with their arguments, and the windows and sounds. ScriptedMessages delivers a message as
 * the network would and keeps one journal, so an expected list of calls also fixes their order.
 * The store is static, which is why the big table test empties and refills it before each case.
 * Other tests cover what an observer finds during the event, the popup for new pets, the upper
 * limit on pets and bodies that can't be parsed.
 */
#include "features/pets/GamePetProxy.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "engine/Log.h"
#include "net/NetListenerRegistry.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "support/ScriptedMessages.h"
#include "ui/windows/WindowID.h"

namespace {

namespace pb = com::halcyon::protomsg;

// The windows are held as plain integers because the recorder's lists of made and open windows are
// filled from integer ids.
constexpr int32_t kDevelopWindow = static_cast<int32_t>(WindowID::PetDevelopWindow);
constexpr int32_t kExchangeWindow = static_cast<int32_t>(WindowID::ExchangeWindow);

// The pets the fixture holds: 11 (level 5, loyalty 60, quality 3, swallowed
// once) and 12, both of table pet 300003.
constexpr int32_t kKept = 11;
// The pet that fusion, swallowing and freeing use up in the tests.
constexpr int32_t kConsumed = 12;

// Only id, table id and level vary. The lock is set, so that a caught pet found locked proves the
// flag was carried over into the record.
pb::PetInfoPB View(int32_t id, int32_t csvId, int32_t level) {
  pb::PetInfoPB view;
  view.set_id(id);
  view.set_icsvid(csvId);
  view.set_ilv(level);
  view.set_iquality(4);
  view.set_igrowthvalue(30);
  view.set_istar(2);
  view.set_islock(true);
  return view;
}

// Level and quality stay 0 unless a test needs them, as only reward rows for ids above 200000 show
// them.
void AddItem(google::protobuf::RepeatedPtrField<pb::ItemView>& items, int32_t csvId, int64_t count, int32_t level = 0,
             int32_t quality = 0) {
  pb::ItemView* item = items.Add();
  item->set_csvid(csvId);
  item->set_count(count);
  item->set_level(level);
  item->set_quality(quality);
}

// Looks the pet up anew at each call, and null means it isn't stored; the tests use that to prove
// a removal.
PetSvrData* Pet(int32_t id) { return DataManager::Get<PetSvrData>(RecordKey::Int(id)); }
PetTeamData* Team() { return DataManager::Get<PetTeamData>(); }

// Writes each row in brackets with commas between its numbers, as in "[200000,5,0]", so that one
// string compares rows, values and order.
std::string RewardText(const IWindowManager::RewardRows& rows) {
  std::string text;
  for (const auto& row : rows) {
    text += "[";
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + std::to_string(row[i]);
    text += "]";
  }
  return text;
}

// The listener behind a scripted connection, with the sample pet table, two
// stored pets and the team record; the windows, sounds and every pet event
// (with its arguments) go into one journal.
class GamePetProxyTest : public ::testing::Test {
 protected:
  // Events watched by code are journalled by name alone. The catch and the upgrade carry
  // arguments, so they get observers with matching types that write the values into the same
  // journal.
  void SetUp() override {
    Fill();
    for (const char* code : {GamePetEvents::PetFeed, GamePetEvents::PetFusion, GamePetEvents::PetSwallow,
                             GamePetEvents::PetAdventure, GamePetEvents::PetFree, GamePetEvents::PetLock,
                             GamePetEvents::PetAdventureTeam, GamePetEvents::PetFightTeam,
                             GamePetEvents::PetUpdate}) {
      messages_.Watch(code);
    }
    // Observers of the typed events' own signatures.
    NotifierManager::Reg<int32_t, int32_t, std::string>(
        GamePetEvents::PetCatch, token_, [this](const std::string&, int32_t event, int32_t kind, std::string content) {
          Calls().push_back("event NewPetGet " + std::to_string(event) + " " + std::to_string(kind) + " '" + content +
                            "'");
          return false;
        });
    NotifierManager::Reg<bool>(GamePetEvents::PetUpgrade, token_, [this](const std::string&, bool up) {
      Calls().push_back(std::string("event PetUpgrade ") + (up ? "true" : "false"));
      return false;
    });
  }

  // The sample pet table, the two pets and the team record.
  static void Fill() {
    // The table has to be loaded first, because the pets below take their table row from it.
    testsupport::ScriptedMessages::LoadSampleTable("pet");
    auto kept = std::make_shared<PetSvrData>();
    kept->Id = kKept;
    kept->PetCsv = DataManager::Get<PetCsvData>(RecordKey::Int(300003));
    kept->Level = 5;
    kept->iFidelityValue = 60;
    kept->Quality = 3;
    kept->Evolution = 2;
    DataManager::AddOrUpdateSvrData(kept);
    // Copies the first pet, so the two differ only in their id.
    auto consumed = std::make_shared<PetSvrData>(*kept);
    consumed->Id = kConsumed;
    DataManager::AddOrUpdateSvrData(consumed);
    auto team = std::make_shared<PetTeamData>();
    team->CatchCount = 9;
    // Position 0 holds the kept pet and the other four are empty, marked with 0.
    team->dicFightTeam = {{0, kKept}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    DataManager::AddOrUpdateSvrData(team);
  }

  std::vector<std::string>& Calls() { return messages_.Calls(); }

  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GamePetProxy::AddTo(registry); }};
  // Declared after messages_ and therefore destroyed before it, which matters because the
  // observers registered under this token write into that object's journal.
  ObserverToken token_;
};

TEST_F(GamePetProxyTest, ListensToTheTwelvePetMessagesInItsOrder) {
  GamePetProxy proxy;
  // The vectors are compared element by element, so a changed order fails just like a missing id.
  EXPECT_EQ(proxy.ListNetMessageInterests(),
            (std::vector<int32_t>{621, 622, 623, 624, 625, 626, 627, 628, 629, 630, 631, 632}));
}

// One reply each, from the fixture's store: what the player hears and sees,
// the events with their arguments in order, and the store afterwards.
TEST_F(GamePetProxyTest, EachReplyWritesTheStoreThenRaisesItsEvent) {
  struct Case {
    const char* what;
    std::function<void(testsupport::ScriptedMessages&)> deliver;
    std::vector<std::string> calls;
    std::function<void()> check;
    // Runs after the refill and before the delivery, for cases that need a different starting
    // state. It stands last with an empty default, so the other cases can leave it out.
    std::function<void()> before = [] {};
  };
  const std::vector<Case> cases = {
      {"621 caught: the new pet stored, its id the content",
       [](auto& m) {
         pb::SCPetCatch reply;
         reply.set_ieventid(7);
         // The kind 1 stands for a pet. The content is then the id of the stored pet, 5001, not
         // its table id 300005.
         reply.set_iisdrop(1);
         *reply.mutable_newpet() = View(5001, 300005, 1);
         reply.set_ishengyucount(4);
         m.Deliver(pb::SC_PET_CATCH, reply);
       },
       {"se 115", "event NewPetGet 7 1 '5001'"},
       [] {
         ASSERT_NE(Pet(5001), nullptr);
         EXPECT_EQ(Pet(5001)->PetCsv, DataManager::Get<PetCsvData>(RecordKey::Int(300005)));
         EXPECT_TRUE(Pet(5001)->isLock);
         EXPECT_EQ(Team()->CatchCount, 4);
       }},
      {"621 items: each item and its count, in order",
       [](auto& m) {
         pb::SCPetCatch reply;
         reply.set_ieventid(8);
         // The kind 2 stands for items. The content joins id and count with a bar and the items
         // with a semicolon.
         reply.set_iisdrop(2);
         AddItem(*reply.mutable_items(), 100010, 3);
         // This count doesn't fit into 32 bits and must still appear in full in the content.
         AddItem(*reply.mutable_items(), 100002, 20000000000);
         reply.set_ishengyucount(3);
         m.Deliver(pb::SC_PET_CATCH, reply);
       },
       {"se 116", "event NewPetGet 8 2 '100010|3;100002|20000000000'"},
       [] {
         EXPECT_EQ(DataManager::GetList<PetSvrData>()->size(), 2u);
         EXPECT_EQ(Team()->CatchCount, 3);
       }},
      {"621 nothing: an empty content",
       [](auto& m) {
         pb::SCPetCatch reply;
         reply.set_ieventid(9);
         // With kind 0 the item in the reply is ignored. The remaining count isn't set, so it
         // reads as 0 and replaces the 9 in the team record.
         reply.set_iisdrop(0);
         AddItem(*reply.mutable_items(), 100010, 3);
         m.Deliver(pb::SC_PET_CATCH, reply);
       },
       {"se 116", "event NewPetGet 9 0 ''"},
       [] { EXPECT_EQ(Team()->CatchCount, 0); }},
      {"621 without the team record",
       [](auto& m) {
         // The team table is removed beforehand. The sound and the event must still come, and no
         // team record may be made just to hold the count of 4; the event id was never set and
         // reads 0.
         pb::SCPetCatch reply;
         reply.set_iisdrop(0);
         reply.set_ishengyucount(4);
         m.Deliver(pb::SC_PET_CATCH, reply);
       },
       {"se 116", "event NewPetGet 0 0 ''"},
       [] { EXPECT_EQ(Team(), nullptr); },
       [] { static_cast<void>(DataManager::RemoveTable<PetTeamData>()); }},
      {"622 taming: the new loyalty",
       [](auto& m) {
         pb::SCPetFeed reply;
         reply.set_ipetid(kKept);
         reply.set_ifidelityvalue(90);
         m.Deliver(pb::SC_PET_FEED, reply);
       },
       {"event PetFeed"},
       [] { EXPECT_EQ(Pet(kKept)->iFidelityValue, 90); }},
      {"623 fusion: the stars, and the consumed pet gone",
       [](auto& m) {
         // One reply touches two pets: stars and star experience go to the kept one, and the other
         // leaves the store.
         pb::SCPetFusion reply;
         reply.set_ipetid(kKept);
         reply.set_istart(3);
         reply.set_istarexp(40);
         reply.set_ibepetid(kConsumed);
         m.Deliver(pb::SC_PET_FUSION, reply);
       },
       {"event PetFusion"},
       [] {
         EXPECT_EQ(Pet(kKept)->Star, 3);
         EXPECT_EQ(Pet(kKept)->StarExp, 40);
         EXPECT_EQ(Pet(kConsumed), nullptr);
       }},
      {"623 fusion into a pet no longer held: the consumed pet still goes",
       [](auto& m) {
         // Pet 77 isn't stored, so there is nowhere to write the stars. The removal may not depend
         // on finding it, and the stars must not land on another pet.
         pb::SCPetFusion reply;
         reply.set_ipetid(77);
         reply.set_istart(3);
         reply.set_ibepetid(kConsumed);
         m.Deliver(pb::SC_PET_FUSION, reply);
       },
       {"event PetFusion"},
       [] {
         EXPECT_EQ(Pet(kConsumed), nullptr);
         EXPECT_EQ(Pet(77), nullptr);
         EXPECT_EQ(Pet(kKept)->Star, 0);
       }},
      {"624 swallowing: quality, growth and outcome, and the consumed pet gone",
       [](auto& m) {
         pb::SCPetSwallow reply;
         reply.set_ipetid(kKept);
         reply.set_iquality(5);
         reply.set_igrowthvaule(120);
         // The fixture gives the pet the outcome 2, so reading 1 afterwards proves that the reply
         // was written.
         reply.set_ievolution(1);
         reply.set_ibepetid(kConsumed);
         m.Deliver(pb::SC_PET_SWALLOW, reply);
       },
       {"event PetSwallow"},
       [] {
         EXPECT_EQ(Pet(kKept)->Quality, 5);
         EXPECT_EQ(Pet(kKept)->GrowthVal, 120);
         EXPECT_EQ(Pet(kKept)->Evolution, 1);
         EXPECT_EQ(Pet(kConsumed), nullptr);
       }},
      {"624 swallowing by a pet no longer held: the consumed pet still goes",
       [](auto& m) {
         // As with fusion, the consumed pet is removed without a pet to write to, and the kept pet
         // stays at quality 3.
         pb::SCPetSwallow reply;
         reply.set_ipetid(77);
         reply.set_ibepetid(kConsumed);
         m.Deliver(pb::SC_PET_SWALLOW, reply);
       },
       {"event PetSwallow"},
       [] {
         EXPECT_EQ(Pet(kConsumed), nullptr);
         EXPECT_EQ(Pet(kKept)->Quality, 3);
       }},
      {"625 started: the start time kept, no rewards",
       [](auto& m) {
         pb::SCPetAdventure reply;
         // Operator 1 keeps the time from the reply. The item is there to show that a start opens
         // no reward popup.
         reply.set_ioperator(1);
         reply.set_operatortime(1700000000123);
         AddItem(*reply.mutable_items(), 100010, 3);
         m.Deliver(pb::SC_PET_ADVENTURE, reply);
       },
       {"event PetAdventure"},
       [] { EXPECT_EQ(Team()->AdventureStartTime, 1700000000123); }},
      {"625 ended: the start cleared and the rewards shown, items and equipment on either side of 200000",
       [](auto& m) {
         pb::SCPetAdventure reply;
         // Operator 2 clears the start time even though the reply carries one; the case sets a
         // time beforehand so that the 0 can be noticed.
         reply.set_ioperator(2);
         reply.set_operatortime(1700000000999);
         // Id 200000 still counts as an item and shows its count of 5, dropping level 7 and
         // quality 3. Id 200001 is the first on the other side and shows level 40 and quality 5 in
         // place of its count.
         AddItem(*reply.mutable_items(), 200000, 5, 7, 3);
         AddItem(*reply.mutable_items(), 200001, 1, 40, 5);
         m.Deliver(pb::SC_PET_ADVENTURE, reply);
       },
       {"getProp", "event PetAdventure"},
       [this] {
         EXPECT_EQ(Team()->AdventureStartTime, 0);
         ASSERT_EQ(messages_.Windows().rewardRows.size(), 1u);
         EXPECT_EQ(RewardText(messages_.Windows().rewardRows[0]), "[200000,5,0][200001,40,5]");
       },
       [] { Team()->AdventureStartTime = 1700000000123; }},
      {"625 ended with nothing found: the popup still opens",
       [](auto& m) {
         pb::SCPetAdventure reply;
         reply.set_ioperator(2);
         m.Deliver(pb::SC_PET_ADVENTURE, reply);
       },
       {"getProp", "event PetAdventure"},
       [] {}},
      {"625 another operator: the start cleared, no rewards",
       [](auto& m) {
         pb::SCPetAdventure reply;
         // An operator other than 1 clears the time, but the popup belongs to 2 alone, so the item
         // given here must not show.
         reply.set_ioperator(3);
         reply.set_operatortime(1700000000999);
         AddItem(*reply.mutable_items(), 100010, 3);
         m.Deliver(pb::SC_PET_ADVENTURE, reply);
       },
       {"event PetAdventure"},
       [] { EXPECT_EQ(Team()->AdventureStartTime, 0); },
       [] { Team()->AdventureStartTime = 1700000000123; }},
      {"626 freed without items: the pet gone, the popup still opens",
       [](auto& m) {
         // Removing the pet doesn't depend on rewards, and the popup opens even with an empty
         // list.
         pb::SCPetFree reply;
         reply.set_ipetid(kConsumed);
         m.Deliver(pb::SC_PET_FREE, reply);
       },
       {"getProp", "event PetFree"},
       [] { EXPECT_EQ(Pet(kConsumed), nullptr); }},
      {"627 locked",
       [](auto& m) {
         pb::SCPetLock reply;
         reply.set_ipetid(kKept);
         reply.set_istate(1);
         m.Deliver(pb::SC_PET_LOCK, reply);
       },
       {"event PetLock"},
       [] { EXPECT_TRUE(Pet(kKept)->isLock); }},
      {"627 any other state unlocks",
       [](auto& m) {
         pb::SCPetLock reply;
         reply.set_ipetid(kKept);
         // Only state 1 locks. The pet is locked beforehand, since an unlocked one would pass
         // without anything being written.
         reply.set_istate(2);
         m.Deliver(pb::SC_PET_LOCK, reply);
       },
       {"event PetLock"},
       [] { EXPECT_FALSE(Pet(kKept)->isLock); },
       [] { Pet(kKept)->isLock = true; }},
      {"628 adventure team: positions 1 to 4",
       [](auto& m) {
         pb::SCPetAdventureTeam reply;
         // Positions 2 and 4 aren't set and arrive as 0. They must be stored as well, so that the
         // map has all four keys.
         reply.set_ipos1id(kKept);
         reply.set_ipos3id(kConsumed);
         m.Deliver(pb::SC_PET_ADVENTURE_TEAM, reply);
       },
       {"event PetAdventureTeam"},
       [] {
         EXPECT_EQ(Team()->dicAdventureTeam, (std::map<int32_t, int32_t>{{1, kKept}, {2, 0}, {3, kConsumed}, {4, 0}}));
       }},
      {"629 fight team: positions 0 to 4 in order",
       [](auto& m) {
         pb::SCPetFightTeam reply;
         // The main position becomes key 0. The map is emptied beforehand, so the five keys found
         // afterwards must come from the reply.
         reply.mutable_petfightteam()->set_imainpos(kConsumed);
         reply.mutable_petfightteam()->set_ipos2(kKept);
         m.Deliver(pb::SC_PET_FIGHT_TEAM, reply);
       },
       {"event PetFightTeam"},
       [] {
         // Copied into a vector to compare the order in which the map is walked as well as its
         // contents.
         std::vector<std::pair<int32_t, int32_t>> team(Team()->dicFightTeam.begin(), Team()->dicFightTeam.end());
         EXPECT_EQ(team, (std::vector<std::pair<int32_t, int32_t>>{{0, kConsumed}, {1, 0}, {2, kKept}, {3, 0}, {4, 0}}));
       },
       [] { Team()->dicFightTeam.clear(); }},
      {"630 update: new records from the full views",
       [](auto& m) {
         pb::SCPetInfoUpdate reply;
         *reply.add_petinfo() = View(kKept, 300004, 8);
         *reply.add_petinfo() = View(5002, 999999, 2);
         m.Deliver(pb::SC_PET_INFO_UPDATE, reply);
       },
       {"event PetUpdate"},
       [] {
         EXPECT_EQ(Pet(kKept)->Level, 8);
         // The fixture's outcome was 2, so 0 shows that the old record was replaced and not merely
         // changed.
         EXPECT_EQ(Pet(kKept)->Evolution, 0) << "a full view carries no swallow outcome";
         EXPECT_EQ(Pet(kKept)->PetCsv, DataManager::Get<PetCsvData>(RecordKey::Int(300004)));
         ASSERT_NE(Pet(5002), nullptr);
         // A pet with an unknown table id is stored all the same, so code that reads PetCsv has to
         // expect null.
         EXPECT_EQ(Pet(5002)->PetCsv, nullptr) << "a table id without a row";
       }},
      {"632 the same level: false",
       [](auto& m) {
         pb::SCPetUpgrade reply;
         reply.set_ipetid(kKept);
         // The pet is already at level 5. The experience is written regardless, and the event says
         // false because the level didn't rise.
         reply.set_ilv(5);
         reply.set_iexp(70);
         m.Deliver(pb::SC_PET_UPGRADE, reply);
       },
       {"event PetUpgrade false"},
       [] { EXPECT_EQ(Pet(kKept)->Exp, 70); }},
      {"632 a higher level: true",
       [](auto& m) {
         pb::SCPetUpgrade reply;
         reply.set_ipetid(kKept);
         // Going from 5 to 6 makes the event say true, which means the old level has to be
         // compared before the new one is written.
         reply.set_ilv(6);
         reply.set_iexp(3);
         m.Deliver(pb::SC_PET_UPGRADE, reply);
       },
       {"event PetUpgrade true"},
       [] {
         EXPECT_EQ(Pet(kKept)->Level, 6);
         EXPECT_EQ(Pet(kKept)->Exp, 3);
       }},
      {"632 a pet no longer held: false, nothing written",
       [](auto& m) {
         pb::SCPetUpgrade reply;
         // The event is raised even when the pet isn't found, so a waiting window still gets its
         // answer.
         reply.set_ipetid(77);
         reply.set_ilv(9);
         m.Deliver(pb::SC_PET_UPGRADE, reply);
       },
       {"event PetUpgrade false"},
       [] {
         EXPECT_EQ(Pet(77), nullptr);
         EXPECT_EQ(Pet(kKept)->Level, 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from the same store, whatever the one before it removed or changed. Fill
    // has to follow, since it loads the pet table and the records again.
    DataManager::ReleaseStore();
    Fill();
    messages_.Windows().rewardRows.clear();
    c.before();
    // Cleared after the preparation, right before the delivery, so that the journal holds only
    // what the message caused.
    Calls().clear();
    c.deliver(messages_);
    EXPECT_EQ(Calls(), c.calls);
    c.check();
  }
}

TEST_F(GamePetProxyTest, RewardRowsKeepCountsUpTo200000AndLevelAndQualityAbove) {
  pb::SCPetFree reply;
  reply.set_ipetid(kConsumed);
  AddItem(*reply.mutable_items(), 200000, 5, 7, 3);
  AddItem(*reply.mutable_items(), 200001, 1, 40, 5);
  // The count is 2^32 + 5, and the row shows 5: a reward row keeps only the low 32 bits, unlike
  // the content of a catch, which carries the full number.
  AddItem(*reply.mutable_items(), 100002, 4294967301);
  messages_.Deliver(pb::SC_PET_FREE, reply);
  ASSERT_EQ(messages_.Windows().rewardRows.size(), 1u);
  EXPECT_EQ(RewardText(messages_.Windows().rewardRows[0]), "[200000,5,0][200001,40,5][100002,5,0]");
}

// What the event observers find: the caught pet already stored, and the
// catch counter of the team record changed where it lies.
TEST_F(GamePetProxyTest, ACatchStoresThePetAndTheCountBeforeTheEvent) {
  // Kept across the delivery to show that the record is changed in place. Code holding this
  // pointer sees the new count, and the final check proves no other record took its place.
  const PetTeamData* held = Team();
  bool stored = false;
  int32_t countSeen = -1;
  // Reads the store while the event is being raised; a look after the delivery couldn't tell which
  // came first.
  messages_.OnEvent<int32_t, int32_t, std::string>(GamePetEvents::PetCatch, [&] {
    stored = Pet(5001) != nullptr;
    countSeen = Team()->CatchCount;
  });
  pb::SCPetCatch reply;
  reply.set_iisdrop(1);
  *reply.mutable_newpet() = View(5001, 300005, 1);
  reply.set_ishengyucount(4);
  messages_.Deliver(pb::SC_PET_CATCH, reply);
  EXPECT_TRUE(stored);
  EXPECT_EQ(countSeen, 4);
  EXPECT_EQ(held->CatchCount, 4) << "the record read before sees the change";
  EXPECT_EQ(Team(), held);
}

// The new-pet push opens the detail popup for each pet, unless the
// development or the exchange window shows; no event either way.
TEST_F(GamePetProxyTest, ThePetAddPushShowsThePopupUnlessADevelopingWindowShows) {
  // Made and shown are separate because a window can exist while closed. The last case has both
  // windows made and neither shown, and the popup must open.
  struct Case {
    const char* what;
    std::vector<int32_t> created;
    std::vector<int32_t> shown;
    bool popup;
  };
  const std::vector<Case> cases = {
      {"nothing open", {}, {}, true},
      {"development window shown", {kDevelopWindow}, {kDevelopWindow}, false},
      {"exchange window shown", {kExchangeWindow}, {kExchangeWindow}, false},
      {"both made but closed", {kDevelopWindow, kExchangeWindow}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& windows = messages_.Windows();
    windows.created = {c.created.begin(), c.created.end()};
    windows.open = {c.shown.begin(), c.shown.end()};
    windows.windowArgs.clear();
    Calls().clear();
    pb::SCPetAdd reply;
    *reply.add_petinfo() = View(6001, 300001, 1);
    *reply.add_petinfo() = View(6002, 300002, 1);
    messages_.Deliver(pb::SC_PET_ADD, reply);
    // The pets are stored in each case; an open window holds back only the popup.
    ASSERT_NE(Pet(6001), nullptr);
    ASSERT_NE(Pet(6002), nullptr);
    if (!c.popup) {
      EXPECT_TRUE(Calls().empty());
      continue;
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"open 48", "open 48"}));
    ASSERT_EQ(windows.windowArgs.size(), 2u);
    // The arguments of the second opening belong to the second pet. at() throws if there are none,
    // and any_cast throws unless the argument is a shared pointer to the pet record.
    EXPECT_EQ(std::any_cast<std::shared_ptr<PetSvrData>>(windows.windowArgs[1].at(0))->Id, 6002)
        << "the single popup ends on the last pet";
  }
}

// A player holds at most 300 pets: an update or a push listing more keeps
// the first 300 and opens the popup no more often.
TEST_F(GamePetProxyTest, UpdatesAndPushesKeepNoMorePetsThanAPlayerHolds) {
  pb::SCPetInfoUpdate update;
  pb::SCPetAdd push;
  // The loop runs to kPets inclusive and so lists one pet too many. With a limit of 300, offset
  // 299 is the last one kept and 300 is dropped.
  for (int32_t i = 0; i <= ServerBounds::kPets; ++i) {
    *update.add_petinfo() = View(10000 + i, 300001, 1);
    *push.add_petinfo() = View(20000 + i, 300001, 1);
  }
  messages_.Deliver(pb::SC_PET_INFO_UPDATE, update);
  EXPECT_NE(Pet(10000 + ServerBounds::kPets - 1), nullptr);
  EXPECT_EQ(Pet(10000 + ServerBounds::kPets), nullptr);
  Calls().clear();
  // The store has already taken the update's pets, and the push still brings in 300 of its own, so
  // the limit applies to the list in one message and not to the total stored.
  messages_.Deliver(pb::SC_PET_ADD, push);
  EXPECT_EQ(Pet(20000 + ServerBounds::kPets), nullptr);
  EXPECT_EQ(Calls().size(), static_cast<size_t>(ServerBounds::kPets)) << "one popup per pet kept";
}

TEST_F(GamePetProxyTest, ABodyThatDoesNotParseChangesNothing) {
  // Takes the ids from the listener itself, so a message added there is tested without a change
  // here.
  for (const int32_t id : GamePetProxy().ListNetMessageInterests()) {
    SCOPED_TRACE(id);
    // Each 0xff byte says that another byte follows, so the first number never ends and the
    // parsing fails. The two pets and the count of 9 must then be as Fill left them.
    messages_.DeliverBytes(id, std::vector<uint8_t>{0xff, 0xff, 0xff});
  }
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(DataManager::GetList<PetSvrData>()->size(), 2u);
  EXPECT_EQ(Team()->CatchCount, 9);
}

}  // namespace
