// The saved-account list and its passwords. Input: the stored list text
// (up to the first line break), then operations, each one byte and a name
// up to the next line break. Besides not crashing, the current account after
// saving an account is that account and the list holds it once, any other
// name kept in order; and a deleted account keeps no password and leaves the
// list.
#include <algorithm>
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

// The stored list reads back as expected. A list of one empty name is stored
// as an empty text, which reads as no list.
bool ListReadsAs(const std::vector<std::string>& expected) {
  const auto list = GlobalData::GetAccountArr();
  if (!list) return expected.empty() || expected == std::vector<std::string>{""};
  return *list == expected;
}

// The list with the first entry of the name taken out.
std::vector<std::string> Without(std::vector<std::string> list, const std::string& name) {
  if (const auto found = std::find(list.begin(), list.end(), name); found != list.end()) list.erase(found);
  return list;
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
    const auto listBefore = GlobalData::GetAccountArr().value_or(std::vector<std::string>{});
    switch (operation) {
      case 0: {
        GlobalData::SetAccount(name);
        std::vector<std::string> expected = Without(listBefore, name);
        expected.push_back(name);
        fuzz::Check(GlobalData::GetAccount() == name, "the current account is not the one just saved");
        fuzz::Check(ListReadsAs(expected), "saving an account changed another entry of the list");
        break;
      }
      case 1:
        GlobalData::SetPassword(name, "pw-" + name);
        saved.push_back(name);
        fuzz::Check(GlobalData::GetPassword(name) == "pw-" + name, "a saved password reads back wrong");
        break;
      default: {
        GlobalData::DeleteAccount(name);
        fuzz::Check(GlobalData::GetPassword(name).empty(), "a deleted account kept its password");
        fuzz::Check(ListReadsAs(Without(listBefore, name)), "deleting an account changed more than its entry");
        break;
      }
    }
  }
  for (const std::string& name : saved) GlobalData::DeleteAccount(name);
  return 0;
}
