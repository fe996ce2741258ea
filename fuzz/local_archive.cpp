// The local archive and the pending-purchase record in it. Input: one byte
// picking what to do, then the bytes. Either the bytes are the account's file
// on disk, read back through the archive's key stream and the record reader;
// or they are the SDK's order text, stored and read back. Besides not
// crashing, a record read is one the text parser takes, with an order id and
// a receipt, and text the archive writes reads back unchanged.
#include <filesystem>
#include <memory>
#include <string>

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

bool SameRecord(const std::optional<PendingPurchase>& a, const std::optional<PendingPurchase>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->orderId == b->orderId && a->transactionId == b->transactionId && a->receipt == b->receipt);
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
    const std::optional<PendingPurchase> stored = PendingPurchase::ReadStored();
    fuzz::Check(SameRecord(stored, text.empty() ? std::nullopt : PendingPurchase::Parse(text)),
                "the stored record differs from its text");
    fuzz::Check(!stored || (!stored->orderId.empty() && !stored->receipt.empty()),
                "a record without order id or receipt was read");
  } else {
    std::filesystem::remove(file);
    const std::string text = input.RestText();
    PendingPurchase::Store(text);
    fuzz::Check(LocalArchive::Read(fileName) == text, "the archive read back other text than it wrote");
    fuzz::Check(SameRecord(PendingPurchase::ReadStored(), text.empty() ? std::nullopt : PendingPurchase::Parse(text)),
                "the stored record differs from the order text");
    if (const auto stored = PendingPurchase::ReadStored()) {
      fuzz::Check(PendingPurchase::DeleteStoredIfOrder(stored->orderId), "the record of its own order was kept");
      fuzz::Check(!PendingPurchase::ReadStored(), "a deleted record was read");
    }
  }
  return 0;
}
