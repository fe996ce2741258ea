#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameHandlerAreas.h"
#include "GameServerFixture.h"
#include "PrivateFiles.h"
#include "RoleBook.h"
#include "RoleStore.h"
#include "SandboxServer.h"
#include "TestStore.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

extern char** environ;

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The local servers stopped and started again over the same files: the
// roles and their orders come back from disk.
class SandboxRestartTest : public GameServerFixture {
 protected:
  static constexpr const char* kPassword = "restart-pass";

  SandboxRestartTest() { secrets_.AddSecret(kPassword); }

  // The servers stop and start again, and the probe connects anew.
  void RestartServers(bool freshWorld = false) {
    probe_.reset();
    server_.Restart(freshWorld);
    ASSERT_TRUE(server_);
    probe_ = std::make_unique<GameClientProbe>(server_->GamePort(), config_.bodyKey);
    ASSERT_TRUE(probe_->Connected());
  }

  static nlohmann::json Post(uint16_t port, const std::string& path, const httplib::Params& form) {
    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Post(path, form);
    if (!reply || reply->status != 200) return nlohmann::json();
    return nlohmann::json::parse(reply->body, nullptr, false);
  }

  // The order's id, of the first recharge offer.
  static std::string Order(GameClientProbe& probe) {
    pb::CSChargeOrder order;
    order.set_chargeid(1);
    order.set_shopid(1);
    order.set_callid(1);
    EXPECT_TRUE(probe.Send(pb::CS_CHARGE_ORDER, order));
    const auto reply = probe.Expect<pb::SCChargeOrder>(pb::SC_CHARGE_ORDER);
    EXPECT_TRUE(reply);
    return reply ? reply->orderid() : std::string();
  }
  // The store's receipt for the order as the client's payment names it.
  static std::string Receipt(uint16_t accountPort, const std::string& orderId, int64_t roleId) {
    const nlohmann::json answer = Post(accountPort, sandbox::TestStore::kPayPath,
                                       {{"order", orderId}, {"item", "1"}, {"price", "6"}, {"role", std::to_string(roleId)}});
    EXPECT_EQ(answer.value("ret", -1), 0);
    return answer.value("receipt", "");
  }
  static void Report(GameClientProbe& probe, const std::string& orderId, const std::string& receipt) {
    pb::CSChargeSuccess report;
    report.set_orderid(orderId);
    report.set_receipt(receipt);
    ASSERT_TRUE(probe.Send(pb::CS_CHARGE_SUCCESS, report));
  }
  // A purchase confirmed: its ingots, its VIP experience, then the
  // confirmation itself.
  static void ExpectConfirmed(GameClientProbe& probe, const std::string& orderId) {
    ASSERT_TRUE(probe.Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
    ASSERT_TRUE(probe.Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
    ASSERT_TRUE(probe.Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
    const auto confirmed = probe.Expect<pb::SCChargeSuccess>(pb::SC_CHARGE_SUCCESS);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->orderid(), orderId);
  }
  static void Rename(GameClientProbe& probe, const std::string& name) {
    pb::CSHumanRename rename;
    rename.set_name(name);
    ASSERT_TRUE(probe.Send(pb::CS_HUMAN_RENAME, rename));
    ASSERT_TRUE(probe.Expect<pb::SCHumanRename>(pb::SC_HUMAN_RENAME));
  }
  // Enters the game as the user on the probe; the snapshot that follows.
  static std::optional<pb::SCHumanDetailInfo> EnterAs(GameClientProbe& probe, int32_t userId,
                                                      const std::string& token) {
    pb::CSEnterGame enter;
    enter.set_userid(userId);
    enter.set_token(token);
    enter.set_serveruid(1);
    enter.set_combineid(1);
    EXPECT_TRUE(probe.Send(pb::CS_ENTER_GAME, enter));
    EXPECT_TRUE(probe.Expect<pb::SCEnterGameSuccess>(pb::SC_ENTER_GAME_SUCCESS));
    return probe.Expect<pb::SCHumanDetailInfo>(pb::SC_HUMAN_DETAIL_INFO);
  }
  [[nodiscard]] std::optional<sandbox::Role> RoleNow() const { return server_->Roles().Find(kUserId); }

  // A saved form of a version no server reads yet.
  static std::string LaterForm() {
    std::string form;
    nlohmann::json::to_cbor({{"version", 99}, {"role", nlohmann::json::object()}}, form);
    return form;
  }
  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
  }
};

// What the requests of a play changed, and what a test changed beside
// them, is the same role, field for field, once the servers are back; the
// next entry shows it.
TEST_F(SandboxRestartTest, ARolePlayedIsTheSameRoleAfterTheServersStartAgain) {
  Enter();
  Rename(*probe_, "旅人");
  const std::string orderId = Order(*probe_);
  Report(*probe_, orderId, Receipt(server_->AccountPort(), orderId, RoleNow()->roleId));
  ExpectConfirmed(*probe_, orderId);
  Order(*probe_);
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) { role.dice.Fix({3, 1, 4}); }));
  const std::optional<sandbox::Role> before = RoleNow();
  ASSERT_TRUE(before);

  RestartServers();
  const std::optional<sandbox::Role> after = RoleNow();
  ASSERT_TRUE(after) << "no role after the restart";
  EXPECT_TRUE(*after == *before);
  EXPECT_EQ(after->name, "旅人");
  EXPECT_EQ(after->charge.orders.size(), 2u);
  EXPECT_EQ(after->charge.vipExp, 60);

  Enter();
  EXPECT_EQ(detail_.human().name(), "旅人");
}

// A receipt paid before the restart pays nothing after it: the order stays
// paid. The orders made after the restart take ids never given before.
TEST_F(SandboxRestartTest, APaidReceiptReplayedAfterARestartIsRefused) {
  Enter();
  const std::string orderId = Order(*probe_);
  const std::string receipt = Receipt(server_->AccountPort(), orderId, RoleNow()->roleId);
  Report(*probe_, orderId, receipt);
  ExpectConfirmed(*probe_, orderId);
  const std::map<int32_t, int64_t> items = RoleNow()->items;
  const int64_t vipExp = RoleNow()->charge.vipExp;

  RestartServers();
  Enter();
  Report(*probe_, orderId, receipt);
  ExpectTextCode(sandbox::kOrderHandled);
  EXPECT_EQ(RoleNow()->items, items);
  EXPECT_EQ(RoleNow()->charge.vipExp, vipExp);
  const std::string next = Order(*probe_);
  EXPECT_NE(next, orderId);
  EXPECT_EQ(RoleNow()->charge.orders.size(), 2u);

  // A world started afresh counts its orders from 1 again, and still gives
  // no id of the world before.
  RestartServers(true);
  Enter();
  EXPECT_FALSE(server_->Roles().Find(kUserId)->charge.orders.contains(orderId));
  EXPECT_NE(Order(*probe_), orderId);
  Report(*probe_, orderId, receipt);
  ExpectTextCode(sandbox::kUnknownOrder);
}

// A fresh world has no roles but the same accounts: the player logs in as
// before and finds a new role; an account deleted takes its role along.
TEST_F(SandboxRestartTest, AFreshWorldKeepsTheAccountsAndADeletedAccountTakesItsRole) {
  const auto made = Post(server_->AccountPort(), "/account/register",
                         {{"userName", "walker"}, {"pwd", kPassword}, {"confirmPwd", kPassword}});
  ASSERT_EQ(made.value("ret", -1), 0);
  const int32_t userId = made["user"]["userId"].get<int32_t>();
  ASSERT_TRUE(EnterAs(*probe_, userId, made["user"]["token"].get<std::string>()));
  Rename(*probe_, "walker");
  ASSERT_TRUE(server_->Roles().Find(userId));

  RestartServers(true);
  EXPECT_FALSE(server_->Roles().Find(userId)) << "a fresh world has no roles";
  const auto login = Post(server_->AccountPort(), "/account/login", {{"userName", "walker"}, {"pwd", kPassword}});
  ASSERT_EQ(login.value("ret", -1), 0) << "the account outlived the world";
  const auto detail = EnterAs(*probe_, userId, login["user"]["token"].get<std::string>());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->human().name(), "");

  const auto deleted = Post(server_->AccountPort(), "/account/delete",
                            {{"userId", std::to_string(userId)}, {"token", login["user"]["token"].get<std::string>()}});
  ASSERT_EQ(deleted.value("ret", -1), 0);
  EXPECT_FALSE(server_->Roles().Find(userId));
  RestartServers();
  EXPECT_FALSE(server_->Roles().Find(userId)) << "the deleted account's role came back";
}

// A world's file that cannot be read whole stops the servers with a message
// naming it, and the file is left byte for byte as it was.
TEST_F(SandboxRestartTest, ADamagedWorldStopsTheServersNamingTheFileAndIsLeftAsItWas) {
  Enter();
  server_.Stop();
  const fs::path world = folder_ / "accounts.sqlite";
  const std::string sound = Bytes(world);
  ASSERT_GT(sound.size(), 4096u);
  ASSERT_FALSE(fs::exists(folder_ / "accounts.sqlite-wal")) << "the stop moved the log into the file";

  // Writes one role row's form as given, outside the servers, as another
  // tool would, in the rollback journal's mode (which the servers would
  // change in the file's header if they wrote to it).
  const auto withRoleForm = [&](const std::string& form) {
    std::ofstream(world, std::ios::binary | std::ios::trunc) << sound;
    sqlite3* database = nullptr;
    EXPECT_EQ(sqlite3_open(world.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(database, "UPDATE roles SET form = ? WHERE userId = ?", -1, &update, nullptr);
    sqlite3_bind_blob(update, 1, form.data(), static_cast<int>(form.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(update, 2, kUserId);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);
    sqlite3_close(database);
    return Bytes(world);
  };
  struct Damage {
    const char* name;
    std::string bytes;
    const char* why;
  };
  const Damage cases[] = {
      {"bytes that are no database", std::string(8192, 'x'), "is damaged"},
      {"a database cut short", sound.substr(0, sound.size() / 2), "is damaged"},
      {"a page overwritten", sound.substr(0, 4096) + std::string(4096, '\xee') + sound.substr(8192), "is damaged"},
      {"a role that is no saved form", withRoleForm("{\"version\": 1, \"role\": "), "the role of userId 7"},
      {"a role of a later server", withRoleForm(LaterForm()), "version 99"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(world, std::ios::binary | std::ios::trunc) << c.bytes;
    auto options = sandbox::SandboxOptions::FromConfig(config_);
    ASSERT_TRUE(options);
    options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
    options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
    options.Value().accountDatabase = world;
    sandbox::SandboxServer servers(std::move(options).Value());
    const platform::Status started = servers.Start();
    ASSERT_FALSE(started);
    EXPECT_NE(started.Error().find(world.string()), std::string::npos) << started.Error();
    EXPECT_NE(started.Error().find(c.why), std::string::npos) << started.Error();
    servers.Stop();
    EXPECT_TRUE(Bytes(world) == c.bytes) << "the damaged file was written to";
  }
}

// The world's files are its owner's alone: a folder the servers make is
// 0700, the database and its companions 0600, also a database that was
// readable by others before.
TEST_F(SandboxRestartTest, TheWorldsFilesAreTheOwnersAlone) {
  const fs::path data = folder_ / "data" / "sandbox";
  const mode_t above = ModeOf(folder_);
  auto options = sandbox::SandboxOptions::FromConfig(config_);
  ASSERT_TRUE(options);
  options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
  options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
  options.Value().accountDatabase = data / "accounts.sqlite";
  {
    sandbox::SandboxServer servers(options.Value());
    ASSERT_TRUE(servers.Start());
    EXPECT_EQ(ModeOf(folder_ / "data"), 0700u);
    EXPECT_EQ(ModeOf(data), 0700u);
    for (const char* name : {"accounts.sqlite", "accounts.sqlite-wal", "accounts.sqlite-shm"}) {
      EXPECT_EQ(ModeOf(data / name), 0600u) << name;
    }
  }
  ASSERT_EQ(::chmod((data / "accounts.sqlite").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
  {
    sandbox::SandboxServer servers(options.Value());
    ASSERT_TRUE(servers.Start());
    EXPECT_EQ(ModeOf(data / "accounts.sqlite"), 0600u);
    EXPECT_EQ(ModeOf(data), 0755u) << "a folder that exists may be anyone's: the program narrows its own";
  }
  ASSERT_TRUE(sandbox::MakeFolderPrivate(data));
  EXPECT_EQ(ModeOf(data), 0700u);
  EXPECT_EQ(ModeOf(folder_), above) << "the folders above are left";
}

// The program itself, killed (SIGKILL) between two requests, has kept every
// request it answered: started again over the same files, the same account
// logs into the same role, and the order it made before is still there to
// be paid.
TEST_F(SandboxRestartTest, TheProgramKilledBetweenRequestsKeepsEveryAnsweredRequest) {
  server_.Stop();
  const fs::path world = folder_ / "program" / "accounts.sqlite";
  const fs::path secret = folder_ / "program" / "store-secret";
  const fs::path errors = folder_ / "program.log";
  struct Program {
    pid_t pid = -1;
    int out = -1;
    uint16_t accountPort = 0;
    uint16_t gamePort = 0;
  };
  const auto start = [&]() -> Program {
    Program program;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return program;
    const std::string path = std::string(CLIENT_BINARY_DIR) + "/tools/sandbox_server/sandbox_server";
    std::vector<std::string> arguments = {path,     "--account-port", "0", "--resource-port", "0", "--game-port", "0",
                                          "--accounts", world.string(), "--store-secret", secret.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int spawned = posix_spawn(&program.pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    program.out = pipeFds[0];
    if (spawned != 0) return program;
    std::string printed;
    char buffer[256];
    pollfd ready {program.out, POLLIN, 0};
    while (printed.find('\n') == std::string::npos && ::poll(&ready, 1, 10000) > 0) {
      const ssize_t read = ::read(program.out, buffer, sizeof buffer);
      if (read <= 0) break;
      printed.append(buffer, static_cast<size_t>(read));
    }
    unsigned account = 0, resources = 0, game = 0;
    if (std::sscanf(printed.c_str(), "sandbox_server ready: account 127.0.0.1:%u, resources 127.0.0.1:%u, game 127.0.0.1:%u",
                    &account, &resources, &game) == 3) {
      program.accountPort = static_cast<uint16_t>(account);
      program.gamePort = static_cast<uint16_t>(game);
    }
    return program;
  };
  const auto kill = [](Program& program) {
    ::kill(program.pid, SIGKILL);
    int status = 0;
    ::waitpid(program.pid, &status, 0);
    ::close(program.out);
    EXPECT_TRUE(WIFSIGNALED(status));
  };

  Program first = start();
  ASSERT_NE(first.gamePort, 0) << Bytes(errors);
  const auto made = Post(first.accountPort, "/account/register",
                         {{"userName", "runner"}, {"pwd", kPassword}, {"confirmPwd", kPassword}});
  ASSERT_EQ(made.value("ret", -1), 0);
  const int32_t userId = made["user"]["userId"].get<int32_t>();
  std::string orderId;
  {
    GameClientProbe probe(first.gamePort, config_.bodyKey);
    ASSERT_TRUE(EnterAs(probe, userId, made["user"]["token"].get<std::string>()));
    Rename(probe, "runner");
    orderId = Order(probe);
    kill(first);
  }

  Program second = start();
  ASSERT_NE(second.gamePort, 0) << Bytes(errors);
  const auto login = Post(second.accountPort, "/account/login", {{"userName", "runner"}, {"pwd", kPassword}});
  ASSERT_EQ(login.value("ret", -1), 0);
  GameClientProbe probe(second.gamePort, config_.bodyKey);
  const auto detail = EnterAs(probe, userId, login["user"]["token"].get<std::string>());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->human().name(), "runner");
  Report(probe, orderId, Receipt(second.accountPort, orderId, detail->human().id()));
  ExpectConfirmed(probe, orderId);
  kill(second);
}

}  // namespace
}  // namespace e2e
