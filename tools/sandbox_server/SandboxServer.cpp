/*
 * Brings the local servers up in dependency order and takes them down again. Start checks the key,
 * loads the tables and opens the world's database before any port opens, then starts the resource
 * server, the game server and, last, the account server, which has to be told the ports of the
 * other two. It returns at the first failure and leaves whatever already runs to Stop, which the
 * destructor also calls. The services share the session, role and option members held here.
 */
#include "SandboxServer.h"

#include <sys/resource.h>

#include <utility>

#include "PrivateFiles.h"
#include "RoleStore.h"
#include "SandboxLog.h"
#include "StoreSecret.h"

namespace sandbox {
namespace {

// Every connection holds a descriptor, and the default soft limit (often
// 1024) is far below what the servers may be asked to hold; the hard limit
// is as far as a process may go without privileges.
void RaiseDescriptorLimit() {
  rlimit limit {};
  // Nothing is left to raise when the soft limit already equals the hard one. A failure of either
  // call is not reported: the servers run on with the limit they have.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  const rlim_t before = limit.rlim_cur;
  limit.rlim_cur = limit.rlim_max;
  if (::setrlimit(RLIMIT_NOFILE, &limit) == 0) {
    SandboxLog::Write("sandbox", "descriptor limit raised from " + std::to_string(before) + " to " +
                                     std::to_string(limit.rlim_cur));
  }
}

}  // namespace

platform::Status SandboxServer::OpenWorld() {
  const std::filesystem::path& file = options_.accountDatabase;
  // Comes before either store opens the file, so both work on one that is already owner-only.
  if (auto made = MakeFilePrivate(file); !made) return made;
  // The roles first: their store checks the whole file, and every role is
  // read, before anything is written to it.
  auto roleStore = RoleStore::Open(file);
  if (!roleStore) return platform::Status::Fail(roleStore.Error());
  // Clearing has to come before Keep reads the roles: stored roles that Keep would refuse are gone
  // by then, which is why its error text can suggest --fresh.
  if (options_.freshWorld) {
    if (auto cleared = roleStore.Value()->Clear(); !cleared) return cleared;
    SandboxLog::Write("sandbox", "an empty world: every role of " + file.string() + " dropped");
  }
  if (auto kept = roles_.Keep(std::move(roleStore).Value()); !kept) {
    return platform::Status::Fail(kept.Error() + " (--fresh starts an empty world for the same accounts)");
  }
  // The accounts get a store of their own on the same file, opened only once the roles have been
  // accepted.
  auto store = AccountStore::Open(file);
  if (!store) return platform::Status::Fail(store.Error());
  store_ = std::move(store).Value();
  return platform::Status::Ok();
}

SandboxServer::SandboxServer(SandboxOptions options) : options_(std::move(options)) {}

SandboxServer::~SandboxServer() { Stop(); }

platform::Status SandboxServer::Start() {
  RaiseDescriptorLimit();
  // Built first so that an unusable key fails before the tables or the database are touched; the
  // game service receives the cipher further down.
  auto cipher = platform::DesCipher::FromText(options_.bodyKey);
  if (!cipher) return platform::Status::Fail("the body key is not usable: " + cipher.Error());
  auto world = SampleWorld::Load(options_.resourceFolder, options_.tableKey);
  if (!world) return platform::Status::Fail("sample tables: " + world.Error());
  world_ = std::move(world).Value();
  if (auto opened = OpenWorld(); !opened) return opened;

  resources_ = std::make_unique<ResourceService>(options_.resourceFolder);
  resources_->Mount(resourceListener_.Server());
  if (auto started = resourceListener_.Start(options_.resourcePort); !started) return started;

  // The generated secret is written back into options_ before the game service and the test store
  // are built from it, so both work with the same one.
  if (options_.storeSecret.empty()) {
    auto secret = RandomStoreSecret();
    if (!secret) return platform::Status::Fail("no store secret: " + secret.Error());
    options_.storeSecret = std::move(secret).Value();
  }
  if (options_.storeSecret.size() < StoreReceipt::kMinSecretBytes) {
    return platform::Status::Fail("the store secret is shorter than " + std::to_string(StoreReceipt::kMinSecretBytes) +
                                  " bytes");
  }

  // Filled before the game service, which is handed the dereferenced optional. Until this point
  // Broadcast finds it empty and returns 0.
  notices_.emplace(options_.Now());
  game_ = std::make_unique<GameService>(*world_, sessions_, roles_, *notices_, options_, cipher.Value());
  if (auto started = game_->Start(options_.gamePort); !started) return started;

  account_ = std::make_unique<AccountService>(*store_, sessions_, channelLogins_, roles_, options_);
  // Both ports are read after their servers have started, because a configured 0 becomes a real
  // port number only then.
  account_->SetPorts(resourceListener_.Port(), game_->Port());
  account_->Mount(accountListener_.Server());
  // The callback captures this, which stays valid because the server can't be copied and owns the
  // test store.
  testStore_ = std::make_unique<TestStore>(options_.storeSecret, [this] { return options_.Now(); });
  testStore_->Mount(accountListener_.Server());
  // Listening starts after both Mount calls, so no request can arrive before its handler is in
  // place.
  return accountListener_.Start(options_.accountPort);
}

int32_t SandboxServer::Broadcast(std::string content, int32_t times) {
  return notices_ ? notices_->Push(std::move(content), times) : 0;
}

void SandboxServer::Stop() {
  // Logins end first and the roles are committed last, when no server thread is left to change
  // them.
  accountListener_.Stop();
  if (game_) game_->Stop();
  resourceListener_.Stop();
  // What was changed outside a request (a test's change) is kept too.
  if (const platform::Status saved = roles_.Commit(); !saved) {
    // Only logged, since Stop returns nothing and also runs in the destructor.
    SandboxLog::Write("sandbox", "roles not saved at the stop: " + saved.Error());
  }
}

void SandboxServer::StopGameServer() {
  if (game_) game_->Stop();
}

platform::Status SandboxServer::RestartGameServer() {
  if (!game_) return platform::Status::Fail("game: never started");
  // The port in use is taken over, not options_.gamePort: with 0 there, a restart could land on
  // another port than the one the account service was given.
  const uint16_t port = game_->Port();
  game_->Stop();
  return game_->Start(port);
}

void SandboxServer::PushToUser(int32_t userId, int32_t scId, std::string body) {
  if (game_) game_->Push(userId, scId, std::move(body));
}

}  // namespace sandbox
