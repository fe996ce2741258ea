// The saved-account list and its passwords. Input: the stored list text
// (up to the first line break), then operations, each one byte and a name
// up to the next line break. Besides not crashing, the current account after
// saving an account is that account (or the list is left as it was when the
// name cannot be listed), and a deleted account keeps no password.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/GlobalData.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"

namespace {

struct Stores {
  std::unique_ptr<platform::SettingsStore> settings;
  std::unique_ptr<platform::CredentialStore> credentials;
};

Stores& TheStores() {
  static Stores stores;
  return stores;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  Stores& stores = TheStores();
  // The list's rules are under test, not the file: a settings store in
  // memory keeps the run fast (the settings target fuzzes the file).
  stores.settings = platform::SettingsStore::Open(":memory:").Value();
  stores.credentials = platform::CredentialStore::Open(fuzz::ScratchFolder() / "credentials.json").Value();
  GlobalData::InstallStores(stores.settings.get(), stores.credentials.get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  GlobalData::SaveAccounts(input.Line());
  // Every input starts from no saved password: one left by each input before
  // would make the credential file, written whole on each change, grow
  // without end and the run slower with every input.
  std::vector<std::string> saved;
  for (int step = 0; step < 8 && !input.Empty(); ++step) {
    const uint8_t operation = input.Byte() % 3;
    const std::string name = input.Line();
    const bool listable = name.find('_') == std::string::npos;
    const auto listBefore = GlobalData::GetAccountArr();
    switch (operation) {
      case 0:
        GlobalData::SetAccount(name);
        if (listable) {
          fuzz::Check(GlobalData::GetAccount() == name, "the current account is not the one just saved");
        } else {
          fuzz::Check(GlobalData::GetAccountArr() == listBefore, "an unlistable name changed the list");
        }
        break;
      case 1:
        GlobalData::SetPassword(name, "pw-" + name);
        saved.push_back(name);
        fuzz::Check(GlobalData::GetPassword(name) == (listable ? "pw-" + name : std::string()),
                    "a saved password reads back wrong");
        break;
      default:
        GlobalData::DeleteAccount(name);
        fuzz::Check(GlobalData::GetPassword(name).empty(), "a deleted account kept its password");
        break;
    }
  }
  for (const std::string& name : saved) GlobalData::DeleteAccount(name);
  return 0;
}
