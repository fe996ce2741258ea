/*
 * Checks that a fully filled role survives being turned into bytes, committed through a book to an
 * SQLite file and found again by a second book. PlayedRole builds the role that every test here
 * starts from, while the fixture gives each test its own folder and the database path that
 * OpenStore opens. One test edits the saved form as JSON to see which gaps take defaults and which
 * forms are refused. The last forks a writer, counts its reports over a pipe, kills it and reads
 * the same file from the parent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "RoleBook.h"
#include "RoleForm.h"
#include "RoleStore.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The saved form of roles and the store that keeps them, on files of the
// test's own folder.
class SandboxRoleStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("role-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by a run that died before TearDown is
    // cleared first.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "world.sqlite";
  }
  void TearDown() override {
    // With an error code passed in, remove_all does not throw, so a failed cleanup does not fail
    // the test.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // A role with every field of every part away from its default, as a long
  // game leaves one.
  static sandbox::Role PlayedRole(int32_t userId) {
    // A field added to the role needs a value here that differs from its default. If both sides
    // hold the default, the equality checks cannot notice that the saved form drops the field.
    sandbox::Role role;
    role.userId = userId;
    role.roleId = sandbox::RoleBook::kRoleIdBase + userId;
    role.name = "勇者 7";
    role.level = 61;
    // Too large for 32 bits, so a form that narrows the number would change it. The same goes for
    // -2^62 in the fight below, which also needs its sign kept.
    role.exp = 123456789012;
    role.clearedStage = 1032;
    role.createTime = 1717243200;
    role.loginTime = 1717250000;
    role.items = {{100001, 98765}, {100002, 120}};
    role.treasures = {{101, 110001}, {102, 111001}};
    role.fight = sandbox::PendingFight {1032, 2, 10, -4611686018427387904, 5};
    role.adventureOffer = 4;
    role.vipLevel = 3;
    role.buyNumType2 = 2;
    role.buffs = {{18, {3, 1717300000}}};
    role.redeemedGiftCodes = {"QUILL2024"};

    com::halcyon::protomsg::EquipPB piece;
    piece.set_id(9);
    piece.set_csvid(200103);
    piece.set_lock(true);
    piece.set_level(12);
    piece.add_qualitybuffid(7);
    // The key repeats the id set in the message, and the loadout on the next line names the same
    // 9. The pet below follows the same pattern with 4.
    role.equipment.pieces[9] = piece;
    role.equipment.loadouts[1] = {true, {{0, 9}}};
    role.equipment.developments = 14;

    role.character.skins = {{1, 3}, {3, 1}};
    role.character.wornSkin = 3;
    role.character.alchemy = {{5, 20}, {2, 7}};
    role.character.alchemyLevel = 2;
    role.character.alchemyCount = 9;
    role.treasureFight = 102;
    role.randomEvent = sandbox::PendingEvent {111001, 40001, 3};

    role.plays.tower = {18, 25, 2, 1, false};
    role.plays.dungeons[3] = {1, {30101, 30102}};
    role.plays.offline = {{1, 4}, {5, 2}};
    role.plays.away = {1717250100, 75, 30};

    com::halcyon::protomsg::PetInfoPB pet;
    pet.set_id(4);
    pet.set_icsvid(300002);
    pet.set_islock(true);
    pet.set_ilv(20);
    pet.set_istar(2);
    role.pets.pets[4] = pet;
    role.pets.fightTeam = {4, 0, 0, 0, 0};
    role.pets.adventureTeam = {0, 4, 0, 0};
    role.pets.catchesLeft = 1;
    role.pets.adventureStart = 1717240000;
    role.pets.nextPetId = 5;
    role.pets.caught = 6;

    role.charge.orders["SBX100007-1-00ff"] = {1, 1, 1, 1, true};
    role.charge.orders["SBX100007-2-a0a0"] = {2, 3, 2, 41001, false};
    role.charge.ordersMade = 2;
    role.charge.chargeIds = {1};
    role.charge.vipGiftIds = {1, 2};
    role.charge.gifts = {{2, 1}};
    role.charge.giftsIndefinite = {{5, 3}};
    role.charge.cards = {{1, {1717200000, 1717240000}}};
    role.charge.vipExp = 360;
    role.charge.basinNum = 2;

    role.quests.status = {{1001, 3}};
    role.quests.counted = {{1002, 4}};
    role.quests.finishedAt = {{1001, 1717245000}};
    role.quests.told = {{1002, {1, 4}}};
    role.quests.resets = 1;
    role.gameDay = 19875;
    role.gameWeek = 2839;
    role.signDay = 3;
    role.signTime = 1717230000;
    role.deify = {true, 2, 11, {{4, 20}}};

    com::halcyon::protomsg::Mail mail;
    mail.set_id(sandbox::RoleMail::kFirstMailId + 3);
    mail.set_title("欢迎");
    mail.set_attachment("100001|500");
    mail.set_read(true);
    role.mail.mails[mail.id()] = mail;
    role.mail.nextId = mail.id() + 1;
    role.collection.equip = {200103};
    role.collection.magic = {220002};
    role.collection.pets = {1, 3};
    role.collection.redPets = {3};

    role.arena.ladder = {900001, role.roleId, 900002};
    role.arena.used = 2;
    role.arena.bought = 1;
    role.arena.worshipped = 1;
    role.arena.kingWorships = 5;
    role.arena.kingSince = 1717000000;
    role.arena.opponent = 900001;

    role.bosses.world = {1717240000, 1717241800, 5000, 7000, 1717240100, 1, true, true, true};
    role.bosses.wild[2] = {900, 0, 1717250000, 1717249000, true, 1200, {1717248000}};
    role.bosses.ticketsBought = 2;
    role.bosses.challengesUsed = 3;
    role.bosses.wildFight = 2;

    // Slot 1 holds zero, so an entry with a zero value has to come back as an entry and not be
    // dropped as empty.
    role.panels.skillSlots = {{0, 11}, {1, 0}, {2, 13}};
    role.panels.titles = {{1, {true, 1717246000}}};
    role.vipWings = {1, 2};
    role.smelts = 8;

    role.trials.demonUsed = 1;
    role.trials.spreadUsed = 2;
    role.trials.spreadBosses = {{7, {50101, 3}}};
    role.trials.practice = {1, 2, 60101, 60102, 340, 2, {{1, 900}}};
    role.trials.eventsDrawn = 4;
    // The dice are drawn from before and after Fix, so they are saved part way through their
    // course and not as freshly made.
    role.dice = sandbox::DiceFor(role.roleId);
    static_cast<void>(role.dice.Below(100));
    role.dice.Fix({5, 6, 7});
    static_cast<void>(role.dice.Below(100));
    return role;
  }

  [[nodiscard]] std::unique_ptr<sandbox::RoleStore> OpenStore() const {
    auto store = sandbox::RoleStore::Open(file_);
    // Recorded with EXPECT because ASSERT cannot be used in a function that returns a value; after
    // a failed open the caller gets null.
    EXPECT_TRUE(store) << store.Error();
    return store ? std::move(store).Value() : nullptr;
  }

  fs::path folder_;
  fs::path file_;
};

// A role comes back from its saved form as it went in, every part of it,
// through the book, its store and a second book over the same file.
TEST_F(SandboxRoleStoreTest, EveryKindOfStateReadsBackEqual) {
  const sandbox::Role played = PlayedRole(7);
  // Were the fixture's role equal to a default one, the comparisons below could pass with nothing
  // saved at all.
  ASSERT_FALSE(played == sandbox::Role()) << "the fixture changes the role";
  // Tried without SQLite first, so a failure here points at the form and not at the store.
  const auto read = sandbox::RoleForm::Read(sandbox::RoleForm::Write(played));
  ASSERT_TRUE(read) << read.Error();
  EXPECT_TRUE(read.Value() == played);

  {
    // The block ends the first book, and the store it was given, before the second one opens the
    // file. What the second finds therefore has to come from disk.
    sandbox::RoleBook book;
    ASSERT_TRUE(book.Keep(OpenStore()));
    book.Ensure(7, [] { return sandbox::Role(); });
    ASSERT_TRUE(book.Update(7, [&](sandbox::Role& role) { role = played; }));
    ASSERT_TRUE(book.Commit());
  }
  sandbox::RoleBook again;
  ASSERT_TRUE(again.Keep(OpenStore()));
  auto found = again.Find(7);
  ASSERT_TRUE(found);
  // Compared before the draw below, since drawing moves the dice of the found role on.
  EXPECT_TRUE(*found == played);
  // The dice go on where they stopped.
  sandbox::Role copy = played;
  EXPECT_EQ(copy.dice.Below(100), found->dice.Below(100));
}

// A form saved before a field existed reads back with the field's default;
// a form that is no role, or of a later version, is refused with why.
TEST_F(SandboxRoleStoreTest, AnOlderFormTakesDefaultsAndAnythingElseIsRefused) {
  // The saved form is CBOR, so it can be decoded to JSON, edited by field name and encoded again
  // with the helper below.
  const auto formOf = [](const sandbox::Role& role) {
    return nlohmann::json::from_cbor(sandbox::RoleForm::Write(role));
  };
  const auto written = [](const nlohmann::json& form) {
    std::string bytes;
    nlohmann::json::to_cbor(form, bytes);
    return bytes;
  };
  nlohmann::json form = formOf(PlayedRole(7));
  // One whole part and one field deep inside another are removed, so defaults are tried at both
  // depths.
  form["role"].erase("pets");
  form["role"]["plays"]["tower"].erase("alive");
  const auto older = sandbox::RoleForm::Read(written(form));
  ASSERT_TRUE(older) << older.Error();
  EXPECT_TRUE(older.Value().pets == sandbox::RolePets());
  // The fixture moves every field off its default, so true can only be the default here, while
  // maxLayer beside it keeps its saved 25.
  EXPECT_TRUE(older.Value().plays.tower.alive);
  EXPECT_EQ(older.Value().plays.tower.maxLayer, 25);

  // Starts from a fresh full form on each call, so each case built with it has a single fault.
  const auto with = [&](const char* pointer, nlohmann::json value) {
    nlohmann::json changed = formOf(PlayedRole(7));
    changed[nlohmann::json::json_pointer(pointer)] = std::move(value);
    return written(changed);
  };
  struct Refused {
    const char* name;
    std::string form;
    const char* why;
  };
  // The two binary cases differ after their second byte: 3 is followed by three bytes, which are
  // all there but do not parse, while 80 is followed by one, so the data ends too early. The text
  // "version 2" is written out and needs another look when kVersion changes.
  for (const Refused& c : {
           Refused {"bytes cut short", sandbox::RoleForm::Write(PlayedRole(7)).substr(0, 100), "not the saved form"},
           Refused {"no version", written({{"role", nlohmann::json::object()}}), "no version"},
           Refused {"a later version", with("/version", sandbox::RoleForm::kVersion + 1), "version 2"},
           Refused {"a number as text", with("/role/level", "sixty"), "must be number"},
           Refused {"pieces as text", with("/role/equipment/pieces", "piece"), "EquipPB messages must be bytes"},
           Refused {"a piece that does not parse",
                    with("/role/equipment/pieces", nlohmann::json::binary({1, 3, 0xff, 0xff, 0xff})),
                    "EquipPB messages do not parse"},
           Refused {"a piece cut short", with("/role/equipment/pieces", nlohmann::json::binary({1, 80, 8})),
                    "EquipPB messages are cut short"},
       }) {
    SCOPED_TRACE(c.name);
    const auto read = sandbox::RoleForm::Read(c.form);
    // Fatal, because the error is read next and there is one only when the form was refused.
    ASSERT_FALSE(read);
    EXPECT_NE(read.Error().find(c.why), std::string::npos) << read.Error();
  }
}

// A server killed in the middle of a write loses that write only: a child
// commits the same turn number into three roles, one write a turn, and
// reports each commit; killed just after some reports, in the middle of the
// next write, every role reads back whole, all three at one turn, and no
// reported commit is lost.
TEST_F(SandboxRoleStoreTest, AWriterKilledAtAnyMomentLeavesEveryRoleAtOneWholeCommit) {
  // Has to stay above the largest kill point, 40, so that the writer still has turns left when the
  // kill comes.
  constexpr int kTurns = 60;
  // Made before the writer starts, so that it spends its time in the
  // writes, where the kill is to land.
  std::vector<std::vector<std::pair<int32_t, std::string>>> turns(kTurns + 1);
  // Entry 0 stays empty, so a turn's number is its index and also the number of reports sent once
  // it is committed.
  for (int turn = 1; turn <= kTurns; ++turn) {
    for (const int32_t userId : {1, 2, 3}) {
      sandbox::Role role = PlayedRole(userId);
      // The turn number goes into exp and into 2000 items, so a role mixed from two writes would
      // disagree with itself.
      role.exp = turn;
      // Large enough that a write spans many pages.
      for (int32_t item = 0; item < 2000; ++item) role.items[item] = turn;
      turns[turn].emplace_back(userId, sandbox::RoleForm::Write(role));
    }
  }
  for (const int reportsBeforeKill : {1, 7, 19, 40}) {
    SCOPED_TRACE(reportsBeforeKill);
    // The side files go with the database, since a killed writer cannot tidy them away. In the
    // first round none of the three exists, which remove accepts without an error.
    fs::remove(file_);
    fs::remove(file_.string() + "-wal");
    fs::remove(file_.string() + "-shm");
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit or the kill, so it never runs the fixture's TearDown,
    // which would delete the folder the parent still needs. The exit codes 2, 3 and 4 tell which
    // step failed.
    if (child == 0) {
      ::close(reports[0]);
      // Opened after the fork, because an SQLite connection must not be carried into a child
      // process.
      auto store = sandbox::RoleStore::Open(file_);
      if (!store || !store.Value()->Prepare()) ::_exit(2);
      for (int turn = 1; turn <= kTurns; ++turn) {
        if (!store.Value()->Write(turns[turn])) ::_exit(3);
        // Sent only after Write has returned, so the parent can know of fewer commits than were
        // made but not of more.
        const char done = 1;
        if (::write(reports[1], &done, 1) != 1) ::_exit(4);
      }
      ::pause();
    }
    ::close(reports[1]);
    // The parent has just closed its own write end, so read returns 0 once the child is gone and
    // the loop ends instead of hanging.
    int reported = 0;
    char done = 0;
    while (reported < reportsBeforeKill && ::read(reports[0], &done, 1) == 1) ++reported;
    ASSERT_EQ(reported, reportsBeforeKill) << "the writer stopped early";
    ::kill(child, SIGKILL);
    // Waiting for the child ensures that it has ended, and its file locks with it, before the
    // parent opens the database.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    sandbox::RoleBook book;
    ASSERT_TRUE(book.Keep(OpenStore()));
    // Holds the turn found in each role and hides the prepared forms of the same name.
    std::vector<int64_t> turns;
    for (const int32_t userId : {1, 2, 3}) {
      const auto role = book.Find(userId);
      ASSERT_TRUE(role);
      turns.push_back(role->exp);
      // Item 1999 is the last one filled in, so its match with exp shows that the role comes from
      // a single write.
      EXPECT_EQ(role->items.at(1999), role->exp);
    }
    EXPECT_EQ(turns, std::vector<int64_t>(3, turns[0]));
    // Not an equality: after 7 reports are read, turn 8 may already be committed before the kill
    // lands, so 8 is as right as 7.
    EXPECT_GE(turns[0], reportsBeforeKill);
  }
}

}  // namespace
}  // namespace e2e
