// The account server's replies: the reply text decoded as the client decodes
// it, then handed to the handler of one of the eight requests, which maps its
// JSON onto the store's records. Input: one byte picking the handler, then
// the reply text. Besides not crashing, a reply ends in its completion or its
// failure, never both, and a failed reply changes no record.
#include <string>

#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountReplyHandlers.h"

namespace {

using Done = AccountReplyHandlers::Done;
using Handler = void (*)(const HttpReply&, const Done&, const Done&);

void OnVersion(const HttpReply& reply, const Done&, const Done& failed) { AccountReplyHandlers::OnVersion(reply, failed); }

constexpr Handler kHandlers[] = {
    &OnVersion,
    &AccountReplyHandlers::OnRegister,
    &AccountReplyHandlers::OnLogin,
    &AccountReplyHandlers::OnAndroidLogin,
    &AccountReplyHandlers::OnDelete,
    &AccountReplyHandlers::OnRealName,
    &AccountReplyHandlers::OnNotice,
    &AccountReplyHandlers::OnServerList,
};


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  fuzz::GameEngine();
  fuzz::LoadSampleTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const Handler handler = kHandlers[input.Byte() % std::size(kHandlers)];
  const std::optional<HttpReply> reply = AccountHttp::DecodeReply(input.RestText());
  if (!reply) return 0;

  DataManager::ResetStore();
  auto user = std::make_shared<UserInfoData>();
  user->userId = 4711;
  user->userName = "fuzzer";
  DataManager::AddOrUpdateSvrData(user);
  const fuzz::StoreFingerprint before = fuzz::TakeStoreFingerprint();
  int completed = 0;
  int failed = 0;
  handler(*reply, [&completed] { ++completed; }, [&failed] { ++failed; });
  fuzz::Check(completed + failed <= 1, "a reply ended both in its completion and in its failure");
  if (failed > 0) fuzz::Check(fuzz::TakeStoreFingerprint() == before, "a failed reply changed the store");
  return 0;
}
