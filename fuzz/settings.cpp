// The settings store. Input: one byte picking what to do, then the bytes.
// Either the bytes are the settings file as found on disk: it opens (set
// aside when it is no sound settings file) and takes a write that lasts; or
// they are a key and a value of one kind, written and read back after
// reopening. Besides not crashing, every value reads back as written.
#include <bit>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

namespace {

std::filesystem::path File() { return fuzz::ScratchFolder() / "settings.sqlite"; }

void RemoveFiles() {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", ".damaged", ".damaged-wal"}) {
    std::filesystem::remove_all(File().string() + suffix, ignored);
  }
}

std::unique_ptr<platform::SettingsStore> Open() {
  auto opened = platform::SettingsStore::Open(File());
  if (!opened) fuzz::Fail(("a settings file in a writable folder did not open: " + opened.Error()).c_str());
  return std::move(opened).Value();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  const uint8_t mode = input.Byte();
  RemoveFiles();
  if (mode % 2 == 0) {
    fuzz::WriteBytes(File(), input.Rest());
    {
      auto store = Open();
      static_cast<void>(store->GetString("curUserAccountHVK"));
      fuzz::Check(store->SetInt("fuzz probe", 7), "a write failed after opening");
    }
    fuzz::Check(Open()->GetInt("fuzz probe") == 7, "a write did not last");
    return 0;
  }
  const std::string key = input.Line();
  const uint8_t kind = input.Byte() % 3;
  const auto value = input.Rest();
  {
    auto store = Open();
    if (kind == 0) {
      store->SetString(key, std::string(reinterpret_cast<const char*>(value.data()), value.size()));
    } else if (kind == 1) {
      int number = 0;
      std::memcpy(&number, value.data(), std::min(sizeof number, value.size()));
      store->SetInt(key, number);
    } else {
      uint32_t bits = 0;
      std::memcpy(&bits, value.data(), std::min(sizeof bits, value.size()));
      const float number = std::bit_cast<float>(bits);
      // A NaN cannot be kept, and must not be reported as kept.
      const bool written = store->SetFloat(key, number);
      if (!written) {
        fuzz::Check(number != number, "a float was refused");
        return 0;
      }
    }
  }
  auto store = Open();
  fuzz::Check(store->HasKey(key), "a key written is missing after reopening");
  if (kind == 0) {
    fuzz::Check(store->GetString(key, "\x01missing") ==
                    std::string(reinterpret_cast<const char*>(value.data()), value.size()),
                "a text reads back changed");
  } else if (kind == 1) {
    int number = 0;
    std::memcpy(&number, value.data(), std::min(sizeof number, value.size()));
    fuzz::Check(store->GetInt(key, number ^ 1) == number, "an integer reads back changed");
  } else {
    uint32_t bits = 0;
    std::memcpy(&bits, value.data(), std::min(sizeof bits, value.size()));
    fuzz::Check(std::bit_cast<uint32_t>(store->GetFloat(key, 0.0f)) == bits, "a float reads back changed");
  }
  return 0;
}
