// The local archive and the pending-purchase record in it. Input: one byte
// picking what to do, then the bytes. Either the bytes are the account's file
// on disk, read back through the archive's key stream and the record reader;
// or they are the SDK's order text, kept and read back. Besides not
// crashing, every record read has an order id and a receipt, an order text
// is kept exactly when it parses, and a kept record reads back as parsed and
// goes with its order.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/ClientConfig.h"
#include "app/Encrypter.h"
#include "app/GameSettings.h"
#include "app/PathHelper.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"

namespace {

bool SameRecord(const PendingPurchase& a, const PendingPurchase& b) {
  return a.orderId == b.orderId && a.transactionId == b.transactionId && a.receipt == b.receipt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  GameSettings::Initialize({(fuzz::ScratchFolder() / "data").string(), (fuzz::ScratchFolder() / "readonly").string(), {}});
  // The archive lies below the persistent folder: the scratch folder, never
  // the folder the run was started from.
  PathHelper::SetPersistentFolderSource([] { return (fuzz::ScratchFolder() / "persistent").string(); });
  ClientConfig config;
  config.tableKey = "fuzz-archive-key";
  Encrypter::Configure(config);
  LocalArchive::SetApplicationIdentifier("com.fuzz.archive");
  LocalArchive::CreatePersistentPath();
  auto user = std::make_shared<UserInfoData>();
  user->userName = "fuzzer";
  DataManager::AddOrUpdateSvrData(user);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const bool fileBytes = input.Byte() % 2 == 0;
  const std::string fileName = GlobalData::HVKiOSIAPBackFile().value();
  const std::filesystem::path file = LocalArchive::GetPersistentDataPath(fileName);
  if (fileBytes) {
    fuzz::WriteBytes(file, input.Rest());
    const std::string text = LocalArchive::Read(fileName);
    const std::vector<PendingPurchase> stored = PendingPurchase::ReadStored();
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    fuzz::Check(text.empty() ? stored.empty() : stored.size() <= lines, "more records were read than the file has lines");
    for (const PendingPurchase& record : stored) {
      fuzz::Check(!record.orderId.empty() && !record.receipt.empty(), "a record without order id or receipt was read");
    }
  } else {
    std::filesystem::remove(file);
    const std::string text = input.RestText();
    const std::optional<PendingPurchase> parsed = PendingPurchase::Parse(text);
    const bool kept = PendingPurchase::Keep(text);
    fuzz::Check(kept == parsed.has_value(), "an order text was kept exactly when it does not parse");
    const std::vector<PendingPurchase> stored = PendingPurchase::ReadStored();
    if (!parsed) {
      fuzz::Check(stored.empty(), "a record was read from an order text that does not parse");
    } else {
      fuzz::Check(stored.size() == 1 && SameRecord(stored.front(), *parsed), "the stored record differs from the order text");
      fuzz::Check(PendingPurchase::RemoveOrder(parsed->orderId), "the record of its own order was kept");
      fuzz::Check(PendingPurchase::ReadStored().empty(), "a removed record was read");
    }
  }
  return 0;
}
