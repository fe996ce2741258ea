// The resource manifest from the resource server: each line read as the data
// update reads it, and each key turned into its place in the raw folders.
// Input: the manifest text. Besides not crashing, every key taken stays
// inside the raw folders, and a line taken reads back the same once joined.
#include <filesystem>
#include <string>
#include <utility>

#include "FuzzSupport.h"
#include "app/GameSettings.h"
#include "assets/ManifestLine.h"
#include "assets/RawFolders.h"

namespace {

bool Inside(const std::string& path, const std::string& folder) {
  if (path.empty()) return false;
  const auto relative =
      std::filesystem::path(path).lexically_normal().lexically_relative(std::filesystem::path(folder).lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

void CheckKey(std::string_view key) {
  const std::pair<std::string, std::string> places[] = {
      {RawFolders::WritablePath(key), GameSettings::RAW_FOLDER()},
      {RawFolders::ReadOnlyPath(key), GameSettings::RAW_READONLY_FOLDER()},
  };
  for (const auto& [path, folder] : places) {
    if (path.empty()) {
      fuzz::Check(!RawFolders::IsSafeKey(key), "a safe key has no path");
      continue;
    }
    fuzz::Check(Inside(path, folder), "a manifest key leads outside the raw folders");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  GameSettings::Initialize({(fuzz::ScratchFolder() / "data").string(), (fuzz::ScratchFolder() / "readonly").string(), {}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(data, size);
  for (std::size_t number = 1; !input.Empty(); ++number) {
    const std::string text = input.Line();
    CheckKey(text);
    const std::optional<ManifestLine> line = ManifestLine::Parse(text, "fuzz", number);
    if (!line) continue;
    fuzz::Check(RawFolders::IsSafeKey(line->key), "a manifest line was taken with an unsafe key");
    CheckKey(line->key);
    const std::optional<ManifestLine> again = ManifestLine::Parse(line->Join(), "fuzz", number);
    fuzz::Check(again && again->key == line->key && again->hash == line->hash && again->size == line->size &&
                    again->preload == line->preload,
                "a manifest line reads back differently once joined");
  }
  return 0;
}
