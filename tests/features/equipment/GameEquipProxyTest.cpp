/*
 * Feeds scripted server replies to the equipment listener and checks two things for each: the
 * journal, which holds sounds, tips, popups and events in the order they happened, and the store.
 * The table tests hand each ReplyCase to Run, which resets the store, arranges it, sets the look,
 * delivers the messages and compares. The store is read inside the observer, at the moment an
 * event is raised, so a listener that raised its event before storing the data would show the old
 * state and fail. An event argument of 0 means that no piece or loadout is named.
 */
#include "features/equipment/GameEquipProxy.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/DataManager.h"
#include "data/records/EquipRecordBuilder.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/tables/EquipCsvData.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/ScriptedMessages.h"
#include "support/StoreRows.h"

namespace {

namespace pb = com::halcyon::protomsg;
using testsupport::ScriptedMessages;

// Rows of suit 7 (two of them), one without a suit; 209999 has no row.
constexpr int32_t kSuitHelmet = 290001;
constexpr int32_t kSuitArmour = 290002;
constexpr int32_t kPlainBoots = 290008;
constexpr int32_t kNoRow = 209999;

std::string S(int32_t value) { return std::to_string(value); }

// An empty list still gives "[]", which keeps an update without pieces visible in the journal.
std::string Ids(const std::vector<int32_t>& ids) {
  std::string text;
  for (const int32_t id : ids) text += (text.empty() ? "" : ",") + S(id);
  return "[" + text + "]";
}

// The table row is looked up here, so the equip table has to be loaded first; for kNoRow the
// pointer stays null. The returned piece is the stored one, so a case can go on setting fields on
// it, as with StorePiece(12, 200101)->isWear = true.
std::shared_ptr<EquipSvrData> StorePiece(int32_t id, int32_t csvId) {
  auto piece = std::make_shared<EquipSvrData>();
  piece->Id = id;
  piece->CsvId = csvId;
  piece->EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(csvId));
  piece->isGet = true;
  DataManager::AddOrUpdateSvrData(piece);
  return piece;
}

// Fills the slots but does not count the suits; a case that needs a count beforehand builds its
// loadout by hand.
void StoreLoadout(int32_t id, bool inUse, OrderedMap<int32_t, int32_t> slots = {}) {
  auto loadout = std::make_shared<EquipTeamData>();
  loadout->Id = id;
  loadout->isUse = inUse;
  loadout->dicEquipPos = std::move(slots);
  DataManager::AddOrUpdateSvrData(loadout);
}

// Both look the record up anew on each call and give null when there is none. A reply may replace
// or remove a record, so fetch it again after a delivery.
const EquipSvrData* Piece(int32_t id) { return DataManager::Get<EquipSvrData>(RecordKey::Int(id)); }
const EquipTeamData* Loadout(int32_t id) { return DataManager::Get<EquipTeamData>(RecordKey::Int(id)); }

// "1:on 2:off" over the stored loadouts in table order.
std::string InUse() {
  std::string text;
  if (const auto loadouts = DataManager::GetList<EquipTeamData>()) {
    for (const EquipTeamData* loadout : *loadouts) {
      text += (text.empty() ? "" : " ") + S(loadout->Id) + (loadout->isUse ? ":on" : ":off");
    }
  }
  return text;
}

// Slots appear in the order they were added, not by number, so the expected text also shows which
// slot was new. "none" tells a missing loadout from an empty one.
std::string Slots(int32_t loadoutId) {
  const EquipTeamData* loadout = Loadout(loadoutId);
  if (!loadout) return "none";
  std::string text = loadout->isUse ? "in use" : "not in use";
  for (const auto& [slot, id] : loadout->dicEquipPos) text += " " + S(slot) + "=" + S(id);
  text += " suits";
  for (const auto& [suit, count] : loadout->dicSuit) text += " " + S(suit) + "x" + S(count);
  return text;
}

// Hole values read as a gem's id, 0 for a drilled but empty hole and -1 for one not drilled yet. A
// piece without hole entries gives an empty text.
std::string Holes(const EquipSvrData* piece) {
  if (!piece) return "no piece";
  std::string text;
  for (const auto& [hole, gem] : piece->dicHole) text += (text.empty() ? "" : ",") + S(hole) + "=" + S(gem);
  return text;
}

// The piece most replies carry. Strengthening is 2 and the star is left unset, so the fixture's
// score rule gives 2 * 100 + 0 = 200, the score seen in the expected texts.
pb::EquipPB Common(int32_t id, int32_t csvId) {
  pb::EquipPB equip;
  equip.set_id(id);
  equip.set_csvid(csvId);
  equip.set_level(30);
  equip.set_quality(4);
  equip.mutable_common()->set_enhancelevel(2);
  return equip;
}

// Works on its own copy of the piece, so the caller's message keeps its holes as they were.
pb::EquipPB WithHoles(pb::EquipPB equip, int32_t hole0, int32_t hole1, int32_t hole2) {
  pb::ArtifactGem* gem = equip.mutable_common()->mutable_gem();
  gem->set_hole0(hole0);
  gem->set_hole1(hole1);
  gem->set_hole2(hole2);
  return equip;
}

// For any reply with an equip field. The other fields keep their defaults, so a strengthening
// reply made here has result false until a case sets it.
template <typename Reply>
Reply WithEquip(const pb::EquipPB& equip) {
  Reply reply;
  *reply.mutable_equip() = equip;
  return reply;
}

pb::EquipLocate Locate(int32_t team, int32_t slot, int32_t equipId) {
  pb::EquipLocate locate;
  locate.set_teamindex(team);
  locate.set_locate(slot);
  locate.set_equipid(equipId);
  return locate;
}

// One reply of the table: what the store held before, the message, and what
// the journal and the store show when its event is raised.
struct ReplyCase {
  const char* what;
  // May be null, and then the case starts from the freshly reset store.
  std::function<void()> arrange;
  std::function<void(ScriptedMessages&)> deliver;
  // Compared whole and in order, so an extra, missing or misplaced sound, tip or event fails the
  // case.
  std::vector<std::string> calls;
  // The store as an observer of the event sees it (or, without an event, afterwards).
  std::function<std::string()> look;
  // Expected result of look. When several events are raised, it is the state at the last one.
  std::string seen;
};

// The listener behind a scripted connection, over the sample equipment rows
// and texts, with a plain score rule, every equipment event journaled with
// its argument and the store looked at when it is raised.
class GameEquipProxyTest : public ::testing::Test {
 protected:
  // Tips are compared as Chinese texts, so the language is fixed. The score rule gives
  // strengthening and star separate digits: +2 with star 4 makes 204, and a wrong number shows
  // which field was missed.
  GameEquipProxyTest() {
    Localization::SetLanguageSource([] { return eLanguage::zhCN; });
    EquipRecordBuilder::SetScoreRule([](const EquipSvrData& piece) { return piece.strengthLv * 100 + piece.star; });
  }
  // Both hooks are static and outlive the fixture, so they are taken back to keep this rule and
  // language out of other tests.
  ~GameEquipProxyTest() override {
    EquipRecordBuilder::SetScoreRule(nullptr);
    Localization::SetLanguageSource(nullptr);
  }

  // Run calls this before each case, since all cases of a table share one fixture. The store is
  // emptied before the rows are loaded, because the table rows live in it too. The last column of
  // the added rows is the suit: 7 for helmet and armour, 0 for the boots.
  void Reset() {
    DataManager::ReleaseStore();
    ScriptedMessages::LoadSampleTable("textConfig");
    ScriptedMessages::LoadSampleTable("equip");
    testsupport::AddRow<EquipCsvData>(S(kSuitHelmet) + ",h,i,1,1,1,1,,,,,,,,0,,7");
    testsupport::AddRow<EquipCsvData>(S(kSuitArmour) + ",a,i,1,1,2,1,,,,,,,,0,,7");
    testsupport::AddRow<EquipCsvData>(S(kPlainBoots) + ",b,i,1,1,8,1,,,,,,,,0,,0");
    messages_.Calls().clear();
    messages_.Windows().rewardRows.clear();
    seen_.clear();
  }

  // Sets what to look at and, on the first call, registers the observers.
  void Watch(const std::function<std::string()>& look) {
    look_ = look;
    // The observers stay registered across the cases of a test and read look_ when called.
    // Registering again would journal each event twice.
    if (watching_) return;
    watching_ = true;
    for (const char* code : {GameEquipEvents::EquipTeamChange, GameEquipEvents::EquipWear, GameEquipEvents::EquipDown,
                             GameEquipEvents::EquipStrength, GameEquipEvents::EquipRecast,
                             GameEquipEvents::EquipEnchant, GameEquipEvents::EquipRefine, GameEquipEvents::EquipLock,
                             GameEquipEvents::EquipUpStar, GameEquipEvents::EquipResetStar,
                             GameEquipEvents::EquipGemUp, GameEquipEvents::EquipGemDown, GameEquipEvents::EquipHole}) {
      // The lambda keeps its own string, because the loop variable is gone by the time an event
      // arrives.
      const std::string name = code;
      NotifierManager::Reg<int32_t>(name, token_, [this, name](const std::string&, int32_t id) {
        Saw("event " + name + " " + S(id));
        return false;
      });
    }
    // This event carries a list of ids and the decompose event a general argument pack, so neither
    // fits the loop above, whose events carry a single id.
    NotifierManager::Reg<std::vector<int32_t>>(GameEquipEvents::EquipUpdate, token_,
                                               [this](const std::string&, std::vector<int32_t> ids) {
                                                 Saw("event EquipUpdate " + Ids(ids));
                                                 return false;
                                               });
    NotifierManager::Reg<const NotifierManager::Args&>(GameEquipEvents::EquipDecompose, token_,
                                                       [this](const std::string&, const NotifierManager::Args&) {
                                                         Saw("event EquipDecompose");
                                                         return false;
                                                       });
  }

  // Journals first and then looks at the store. Each event overwrites seen_, so the last one of a
  // delivery decides it.
  void Saw(const std::string& entry) {
    messages_.Calls().push_back(entry);
    if (look_) seen_ = look_();
  }

  // Plays one case. The order counts: the reset comes before arrange, or it would wipe what was
  // arranged, and the look is set before delivery, or the events would be read with the previous
  // case's look.
  void Run(const ReplyCase& c) {
    SCOPED_TRACE(c.what);
    Reset();
    if (c.arrange) c.arrange();
    Watch(c.look);
    c.deliver(messages_);
    EXPECT_EQ(messages_.Calls(), c.calls);
    // Where no event was raised, as after a removal or a lock for an unknown piece, the store is
    // read now. This is how such a case proves that nothing else changed.
    if (seen_.empty() && c.look) seen_ = c.look();
    EXPECT_EQ(seen_, c.seen);
  }

  // Only the equipment listener is added to this connection, so what the journal shows comes from
  // it or from the observers.
  ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GameEquipProxy::AddTo(registry); }};
  ObserverToken token_;
  // Stays true for the life of the fixture; Reset does not touch it, since the registrations
  // outlast a case.
  bool watching_ = false;
  std::function<std::string()> look_;
  std::string seen_;
};

// Compares the whole list, so adding, dropping or moving an interest fails here. The order is not
// numeric: 405 stands before 404 and 402.
TEST_F(GameEquipProxyTest, ListensToTheSixteenRepliesInItsOrder) {
  const GameEquipProxy proxy;
  EXPECT_EQ(proxy.ListNetMessageInterests(),
            (std::vector<int32_t>{225, 226, 227, 405, 404, 402, 407, 403, 406, 401, 408, 410, 409, 412, 413, 411}));
}

// Covers the loadout in use, its slots and its suit counts. Switching never creates a loadout,
// whereas wearing and taking off do, and the one they create is not in use.
TEST_F(GameEquipProxyTest, LoadoutRepliesSwitchWearAndTakeOff) {
  const ReplyCase cases[] = {
      {"a switch clears only the first other loadout in use and names the one now in use",
       [] {
         // Loadouts 1 and 3 are both in use on purpose. The switch to 2 clears 1 and stops, so 3
         // stays on. The stored order 1, 3, 2 decides which one counts as first.
         StoreLoadout(1, true);
         StoreLoadout(3, true);
         StoreLoadout(2, false);
       },
       [](ScriptedMessages& m) {
         pb::SCHumanChangeEquipTeam reply;
         auto* team = reply.add_teams();
         team->set_index(2);
         team->set_used(true);
         m.Deliver(pb::SC_HUMAN_CHANGE_EQUIPTEAM, reply);
       },
       {"event EquipTeamChange 2"}, InUse, "1:off 3:on 2:on"},
      {"a switch that marks none in use names 0 and creates no loadout",
       [] { StoreLoadout(1, true); },
       [](ScriptedMessages& m) {
         // Loadout 1 is cleared even though the reply puts no other in use, and the unknown index
         // 4 leaves no record behind.
         pb::SCHumanChangeEquipTeam reply;
         auto* team = reply.add_teams();
         team->set_index(4);
         team->set_used(false);
         m.Deliver(pb::SC_HUMAN_CHANGE_EQUIPTEAM, reply);
       },
       {"event EquipTeamChange 0"}, InUse, "1:off"},
      {"wearing into a loadout the store lacks creates it, not in use, and counts its suits",
       [] {
         // The pieces must be in the store, as a loadout holds only ids and the suit comes from a
         // piece's table row. Pieces 1 and 2 share suit 7, piece 3 has no row and piece 4 has suit
         // 0, so the count is 7x2.
         StorePiece(1, kSuitHelmet);
         StorePiece(3, kNoRow);
         StorePiece(4, kPlainBoots);
         StorePiece(2, kSuitArmour);
       },
       [](ScriptedMessages& m) {
         // One message is used for four deliveries, with its locate overwritten each time. The
         // store is judged at the last event, when slots 1, 0, 6 and 7 are filled in that order.
         pb::SCHumanWearEquip reply;
         *reply.mutable_locate() = Locate(5, 1, 2);
         m.Deliver(pb::SC_HUMAN_WEAR_EQUIP, reply);
         // A second piece of suit 7 next to one without a row and one without a suit.
         for (const auto& [slot, id] : {std::pair{0, 1}, std::pair{6, 3}, std::pair{7, 4}}) {
           *reply.mutable_locate() = Locate(5, slot, id);
           m.Deliver(pb::SC_HUMAN_WEAR_EQUIP, reply);
         }
       },
       {"event EquipWear 2", "event EquipWear 1", "event EquipWear 3", "event EquipWear 4"},
       [] { return Slots(5); }, "not in use 1=2 0=1 6=3 7=4 suits 7x2"},
      {"taking off a slot the loadout never had adds it and names 0",
       [] { StoreLoadout(0, true, {{1, 2}}); },
       [](ScriptedMessages& m) {
         // Slot 4 was never in the loadout, so there is no former piece to name and the event
         // carries 0. The slot is still written as 4=0, and slot 1 keeps its piece.
         pb::SCHumanDownEquip reply;
         *reply.mutable_locate() = Locate(0, 4, 0);
         m.Deliver(pb::SC_HUMAN_DOWN_EQUIP, reply);
       },
       {"event EquipDown 0"}, [] { return Slots(0); }, "in use 1=2 4=0 suits"},
      {"taking off in a loadout the store lacks creates it, not in use",
       nullptr,
       [](ScriptedMessages& m) {
         // Nothing is arranged, so loadout 2 comes into being through this reply alone, with the
         // emptied slot 3 as its one entry.
         pb::SCHumanDownEquip reply;
         *reply.mutable_locate() = Locate(2, 3, 0);
         m.Deliver(pb::SC_HUMAN_DOWN_EQUIP, reply);
       },
       {"event EquipDown 0"}, [] { return Slots(2); }, "not in use 3=0 suits"},
      {"taking off names the piece that sat in the slot and recounts the suits",
       [] {
         StorePiece(1, kSuitHelmet);
         StorePiece(2, kSuitArmour);
         // Built by hand because the suits must be counted before the reply: 7x2 at first, which
         // has to drop to 7x1. The id is not set and stays 0, the loadout the reply names.
         auto loadout = std::make_shared<EquipTeamData>();
         loadout->isUse = true;
         loadout->dicEquipPos = {{0, 1}, {1, 2}};
         loadout->RecountSuits();
         DataManager::AddOrUpdateSvrData(loadout);
       },
       [](ScriptedMessages& m) {
         // The locate carries 0 as its piece, yet the event names 2: the former piece has to be
         // read from the slot before the slot is cleared.
         pb::SCHumanDownEquip reply;
         *reply.mutable_locate() = Locate(0, 1, 0);
         m.Deliver(pb::SC_HUMAN_DOWN_EQUIP, reply);
       },
       {"event EquipDown 2"}, [] { return Slots(0); }, "in use 0=1 1=0 suits 7x1"},
  };
  for (const ReplyCase& c : cases) Run(c);
}

// "lv30 q4 +2 lock" and so on: the fields a reply writes.
std::string Fields(int32_t id) {
  const EquipSvrData* p = Piece(id);
  if (!p) return "none";
  std::string text = "lv" + S(p->Level) + " q" + S(p->quality) + " +" + S(p->strengthLv) + " score" + S(p->Score);
  if (p->isLock) text += " lock";
  if (p->isWear) text += " worn";
  if (p->isGet) text += " got";
  return text;
}

// Each table entry gives the piece before the reply, the reply, and the piece as seen during the
// event. Sounds stand in front of the event in the journal, for failures too.
TEST_F(GameEquipProxyTest, PieceRepliesStoreThePieceBeforeTheirEvent) {
  const ReplyCase cases[] = {
      {"an update stores each piece, new ones got, and names them in order",
       [] { StorePiece(12, 200101)->isWear = true; },
       [](ScriptedMessages& m) {
         // Piece 11 is new and piece 12 is held and worn. The update must keep the worn mark of
         // 12, which is set only in the store here, while it writes level, quality and
         // strengthening for both.
         pb::SCEquipUpdate reply;
         *reply.add_equip() = Common(11, 200101);
         *reply.add_equip() = Common(12, 200102);
         m.Deliver(pb::SC_EQUIP_UPDATE, reply);
       },
       {"event EquipUpdate [11,12]"}, [] { return Fields(11) + " / " + Fields(12); },
       "lv30 q4 +2 score200 got / lv30 q4 +2 score200 worn got"},
      {"an empty update names no piece",
       nullptr, [](ScriptedMessages& m) { m.Deliver(pb::SC_EQUIP_UPDATE, pb::SCEquipUpdate()); },
       {"event EquipUpdate []"}, nullptr, ""},
      {"a strengthening plays its sound and stores the piece",
       [] { StorePiece(5, 200101); },
       [](ScriptedMessages& m) {
         // Success depends on the result flag. The failure case after this one sends the same
         // piece without the flag, and none of its data may reach the store: +1 stays +1 and the
         // event names 0.
         pb::SCEquipEnhance reply = WithEquip<pb::SCEquipEnhance>(Common(5, 200101));
         reply.set_result(true);
         m.Deliver(pb::SC_EQUIP_ENHANCE, reply);
       },
       {"se 110", "event EquipStrength 5"}, [] { return Fields(5); }, "lv30 q4 +2 score200 got"},
      {"a failed strengthening changes nothing and names 0",
       [] { StorePiece(5, 200101)->strengthLv = 1; },
       [](ScriptedMessages& m) { m.Deliver(pb::SC_EQUIP_ENHANCE, WithEquip<pb::SCEquipEnhance>(Common(5, 200101))); },
       {"se 111", "event EquipStrength 0"}, [] { return Fields(5); }, "lv0 q0 +1 score0 got"},
      {"a recast plays its sound first",
       nullptr, [](ScriptedMessages& m) { m.Deliver(pb::SC_EQUIP_RECAST, WithEquip<pb::SCEquipRecast>(Common(6, 200101))); },
       {"se 112", "event EquipRecast 6"}, [] { return Fields(6); }, "lv30 q4 +2 score200 got"},
      {"a refine, a star up, a star reset and a new hole each name their piece",
       nullptr,
       [](ScriptedMessages& m) {
         // Four different replies in one delivery, with ids 7 to 10 to tell their events apart.
         // The look runs at each event, and the last one shows the holes of piece 10.
         m.Deliver(pb::SC_EQUIP_REFINE, WithEquip<pb::SCEquipRefine>(Common(7, 200101)));
         m.Deliver(pb::SC_EQUIP_UPGRADE_STAR, WithEquip<pb::SCEquipUpgradeStar>(Common(8, 200101)));
         m.Deliver(pb::SC_EQUIP_REFINE_STAR, WithEquip<pb::SCEquipRefineStar>(Common(9, 200101)));
         m.Deliver(pb::SC_EQUIP_GEM_HOLE, WithEquip<pb::SCEquipGemHole>(WithHoles(Common(10, 200101), 0, -1, -1)));
       },
       {"event EquipRefine 7", "event EquipUpStar 8", "event EquipResetStar 9", "event EquipHole 10"},
       [] { return Holes(Piece(10)); }, "0=0,1=-1,2=-1"},
      {"a lock sets only the lock of the held piece",
       [] { StorePiece(5, 200101)->strengthLv = 3; },
       [](ScriptedMessages& m) {
         // The message carries level 30, quality 4 and +2 as well, but a lock reply may only touch
         // the lock: the held piece keeps lv0 q0 +3.
         pb::EquipPB equip = Common(5, 200101);
         equip.set_lock(true);
         m.Deliver(pb::SC_EQUIP_LOCK, WithEquip<pb::SCEquipLock>(equip));
       },
       {"se 125", "event EquipLock 5"}, [] { return Fields(5); }, "lv0 q0 +3 score0 lock got"},
      {"a lock for a piece the store lacks changes nothing and raises nothing",
       nullptr,
       [](ScriptedMessages& m) { m.Deliver(pb::SC_EQUIP_LOCK, WithEquip<pb::SCEquipLock>(Common(5, 200101))); },
       {"se 125"}, [] { return Fields(5); }, "none"},
      {"a reply that does not parse changes nothing and raises nothing",
       [] { StorePiece(5, 200101); },
       [](ScriptedMessages& m) {
         // Bytes that do not parse as the reply. No event follows, so Run reads the store after
         // delivery and must find the piece just as it was arranged.
         const uint8_t junk[] = {0x0a, 0xff, 0xff};
         m.DeliverBytes(pb::SC_EQUIP_ENCHANT, junk);
       },
       {}, [] { return Fields(5); }, "lv0 q0 +0 score0 got"},
  };
  for (const ReplyCase& c : cases) Run(c);
}

// Sends enchant replies that fill many fields at once and reads the stored piece directly, to pin
// how each message field lands in the record.
TEST_F(GameEquipProxyTest, TheFieldRulesOfAReply) {
  // Called by hand because this test does not go through Run.
  Reset();
  pb::EquipPB common = Common(1, 200101);
  // The enchant level is written to two fields, so enchantLv and enchantId both read 3, while the
  // attribute id 17 ends up in enchantVal.
  common.mutable_common()->set_enchantlevel(3);
  common.mutable_common()->set_enchantattrid(17);
  // UpStar tells whether the star lies above the initial one: 4 against 2 sets it, and the second
  // reply with 2 against 2 clears it again.
  common.mutable_common()->set_star(4);
  common.mutable_common()->set_initstar(2);
  // Zeros in the artifact and quality buff lists are kept, so the positions in the list hold. The
  // enchant buffs of the magic part below drop theirs: 5, 0, 7 becomes 5, 7.
  for (const int id : {0, 12}) common.mutable_common()->add_artifactbuffid(id);
  for (const int id : {0, 104}) common.add_qualitybuffid(id);
  messages_.Deliver(pb::SC_EQUIP_ENCHANT, WithEquip<pb::SCEquipEnchant>(common));
  const EquipSvrData* piece = Piece(1);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->enchantLv, 3);
  EXPECT_EQ(piece->enchantId, 3);
  EXPECT_EQ(piece->enchantVal, 17);
  EXPECT_TRUE(piece->UpStar);
  EXPECT_EQ(piece->artifactBuffId(), (std::vector<int32_t>{0, 12}));
  EXPECT_EQ(piece->qualityBuffId(), (std::vector<int32_t>{0, 104}));
  // 2 * 100 + 4 = 204. A score worked out before the fields were written would still be 0.
  EXPECT_EQ(piece->Score, 204) << "the score comes from the fields just set";

  common.mutable_common()->set_star(2);
  messages_.Deliver(pb::SC_EQUIP_ENCHANT, WithEquip<pb::SCEquipEnchant>(common));
  // The piece is looked up again, since the pointer fetched above may no longer be the stored
  // record.
  EXPECT_FALSE(Piece(1)->UpStar);

  // Has only a magic part and a table id without a row, so the listener has to store it without
  // reading either the common part or the row.
  pb::EquipPB magic;
  magic.set_id(2);
  magic.set_csvid(kNoRow);
  for (const int id : {5, 0, 7}) magic.mutable_magic()->add_enchantbuffid(id);
  messages_.Deliver(pb::SC_EQUIP_ENCHANT, WithEquip<pb::SCEquipEnchant>(magic));
  EXPECT_EQ(Piece(2)->enchantBuffId(), (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(Piece(2)->EquipCsv, nullptr) << "a piece without its row is kept";
  EXPECT_EQ(Piece(2)->Score, 0);
}

// Both replies list ids, and an id the store lacks must not stop the others from being handled.
// They differ in what follows: a decompose plays a sound, opens the popup and raises its event, a
// removal does none of these.
TEST_F(GameEquipProxyTest, DecomposingAndRemovingPassOverUnknownPieces) {
  const ReplyCase cases[] = {
      {"a decompose removes the pieces, shows what they gave and then raises its event",
       [] {
         StorePiece(1, 200101);
         StorePiece(2, 200102);
       },
       [](ScriptedMessages& m) {
         pb::SCEquipDecompose reply;
         // Piece 1 is held and 77 is not. Piece 2 is stored but not named, so it has to remain.
         reply.add_id(1);
         reply.add_id(77);
         auto* coin = reply.add_views();
         // The coin view has a count but no level or quality, and the piece view the reverse, so
         // the popup rows can show which field each kind uses.
         coin->set_csvid(100001);
         coin->set_count(5000);
         auto* piece = reply.add_views();
         piece->set_csvid(200105);
         piece->set_level(60);
         piece->set_quality(5);
         m.Deliver(pb::SC_EQUIP_DECOMPOSE, reply);
       },
       {"se 113", "getProp", "event EquipDecompose"},
       [] { return Fields(1) + " / " + Fields(2); }, "none / lv0 q0 +0 score0 got"},
      {"a decompose without materials still shows the popup",
       nullptr, [](ScriptedMessages& m) { m.Deliver(pb::SC_EQUIP_DECOMPOSE, pb::SCEquipDecompose()); },
       {"se 113", "getProp", "event EquipDecompose"}, nullptr, ""},
      {"a removal raises nothing",
       [] {
         StorePiece(1, 200101);
         StorePiece(2, 200102);
       },
       [](ScriptedMessages& m) {
         // Piece 2 goes, 99 is passed over and piece 1 stays. No event is raised, so the store is
         // read after the delivery.
         pb::SCEquipRemove reply;
         reply.add_id(2);
         reply.add_id(99);
         m.Deliver(pb::SC_EQUIP_REMOVE, reply);
       },
       {}, [] { return Fields(1) + " / " + Fields(2); }, "lv0 q0 +0 score0 got / none"},
  };
  for (const ReplyCase& c : cases) Run(c);
  // Each Run clears the popup's rows first, so after the loop those of the first case are gone. It
  // is played once more to have them at hand.
  Run(cases[0]);
  ASSERT_EQ(messages_.Windows().rewardRows.size(), 1u);
  // The middle number is the count for the coin, 5000, and the level for the piece, 60. The last
  // is the quality, 0 where the view has none.
  EXPECT_EQ(messages_.Windows().rewardRows[0],
            (std::vector<std::vector<int32_t>>{{100001, 5000, 0}, {200105, 60, 5}}));
}

// The tip follows from comparing the holes before and after the reply, so the old ones must be
// read before the piece is overwritten. The event is raised whether or not a tip was shown.
TEST_F(GameEquipProxyTest, GemRepliesTipBeforeTheirEvent) {
  // Makes an arrange step that stores piece 1 with these three holes. The numbers are captured by
  // value because the step runs long after this call has returned.
  const auto held = [](int32_t hole0, int32_t hole1, int32_t hole2) {
    return [=] { StorePiece(1, 200101)->dicHole = {{0, hole0}, {1, hole1}, {2, hole2}}; };
  };
  // Makes the delivery of a reply whose holes are the state after the gem went in; gemDown does
  // the same for a gem taken out.
  const auto gemUp = [](int32_t hole0, int32_t hole1, int32_t hole2) {
    return [=](ScriptedMessages& m) {
      m.Deliver(pb::SC_EQUIP_GEM_UP, WithEquip<pb::SCEquipGemUp>(WithHoles(Common(1, 200101), hole0, hole1, hole2)));
    };
  };
  const auto gemDown = [](int32_t hole0, int32_t hole1, int32_t hole2) {
    return [=](ScriptedMessages& m) {
      m.Deliver(pb::SC_EQUIP_GEM_DOWN,
                WithEquip<pb::SCEquipGemDown>(WithHoles(Common(1, 200101), hole0, hole1, hole2)));
    };
  };
  const auto holes = [] { return Holes(Piece(1)); };
  // In the first case hole 0 goes from 0 to 100302, a filling, and hole 1 from 100301 to 100303, a
  // replacement; only the replacement is tipped. A step from -1 to a gem, or from no hole entry at
  // all, gives no tip, though the new holes are stored all the same.
  const ReplyCase cases[] = {
      {"a replaced gem outranks a filled hole", held(0, 100301, -1), gemUp(100302, 100303, -1),
       {"tip 宝石已替换", "event EquipGemUp 1"}, holes, "0=100302,1=100303,2=-1"},
      {"a filled hole", held(0, -1, -1), gemUp(100302, -1, -1), {"tip 宝石镶嵌成功", "event EquipGemUp 1"}, holes,
       "0=100302,1=-1,2=-1"},
      {"an undrilled hole never tips", held(-1, -1, -1), gemUp(100302, -1, -1), {"event EquipGemUp 1"}, holes,
       "0=100302,1=-1,2=-1"},
      {"a piece without holes before never tips", [] { StorePiece(1, 200101); }, gemUp(100302, 0, 0),
       {"event EquipGemUp 1"}, holes, "0=100302,1=0,2=0"},
      {"a gem taken out", held(100302, 0, -1), gemDown(0, 0, -1), {"tip 宝石已卸下", "event EquipGemDown 1"}, holes,
       "0=0,1=0,2=-1"},
      {"nothing changed: no tip, the event all the same", held(100302, 0, -1), gemDown(100302, 0, -1),
       {"event EquipGemDown 1"}, holes, "0=100302,1=0,2=-1"},
  };
  for (const ReplyCase& c : cases) Run(c);
}

}  // namespace
