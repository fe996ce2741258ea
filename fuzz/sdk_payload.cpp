// The platform SDK's callback texts and the store's purchase text. Input: the
// text. Besides not crashing, a payload reads consistently (empty is an empty
// usable payload, "null" is null) and a purchase record taken from a text
// has its order id and receipt.
#include <string>

#include "FuzzSupport.h"
#include "data/records/PendingPurchase.h"
#include "screens/SdkPayload.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const std::string text = input.RestText();
  const SdkPayload payload = SdkPayload::Parse(text);
  if (text.empty()) fuzz::Check(payload.usable && !payload.isNull, "an empty payload is not an empty usable one");
  fuzz::Check(!(payload.isNull && payload.usable), "a payload is both null and usable");
  for (const auto& [name, value] : payload.data) {
    fuzz::Check(payload.HasData(name) && payload.Data(name) == value, "a data member reads back differently");
  }
  if (const auto purchase = PendingPurchase::Parse(text)) {
    fuzz::Check(!purchase->orderId.empty() && !purchase->receipt.empty(), "a purchase without order id or receipt");
  }
  return 0;
}
