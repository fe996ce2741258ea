/*
 * Keeps the folders and mode switches in one State behind a mutex. Initialize fills it from the
 * given sources; the getters and setters go through Read and Write, which first call Ready to fill
 * it from the active configuration if nothing has yet.
 */
#include "app/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "app/Debuger.h"
#include "app/FileUtil.h"
#include "app/Hasher.h"
#include "app/UrlUtil.h"
#include "platform/DataFolders.h"

namespace {

struct State {
  std::mutex mutex;
  bool initialized = false;
  std::string dataFolder;
  std::string rawFolder;
  std::string rawReadOnlyFolder;
  std::string logFolder;
  bool debug = false;
  bool autoAdventure = false;
  bool eggshell = false;
};

State& GetState() {
  static State state;
  return state;
}

// The casts matter: std::tolower is undefined for a negative char.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A failure is only logged; the path stays set, so start-up goes on.
void EnsureWritable(const std::string& folder) {
  if (folder.empty()) return;
  if (auto status = FileUtil::EnsureFolder(folder); !status) {
    Debuger::LogError("GameSettings: " + status.Error());
  }
}

// The caller holds state.mutex. Calling a getter from here would lock it a second time, which
// std::mutex does not allow; MarkerMatches is fine because it takes no State.
void InitializeLocked(State& state, const GameSettings::Sources& sources) {
  state.rawReadOnlyFolder =
      sources.readOnlyFolder.empty() ? std::string() : UrlUtil::Combine(sources.readOnlyFolder, "raw");
  std::string data = sources.dataFolder;
  // "C:\game\data" becomes "C:/game/data" before the raw and log paths are built from it.
  std::replace(data.begin(), data.end(), '\\', '/');
  state.dataFolder = data;
  state.rawFolder = data.empty() ? std::string() : UrlUtil::Combine(data, "raw");
  state.logFolder = data.empty() ? std::string() : UrlUtil::Combine(data, "log");
  EnsureWritable(state.dataFolder);
  EnsureWritable(state.rawFolder);
  EnsureWritable(state.logFolder);

  // Cleared first, so a second run drops modes left by earlier markers or setters.
  state.eggshell = false;
  state.autoAdventure = false;
  state.debug = false;
  if (!state.rawFolder.empty()) {
    const auto marker = [&state](const char* name) { return UrlUtil::Combine(state.rawFolder, name); };
    state.autoAdventure =
        GameSettings::MarkerMatches(marker(GameSettings::kAutoAdventureMarker), sources.digests.autoAdventure);
    state.debug = GameSettings::MarkerMatches(marker(GameSettings::kDebugMarker), sources.digests.debug);
    // The eggshell marker counts only once the debug marker has matched; auto-adventure depends on
    // neither.
    if (state.debug) {
      state.eggshell = GameSettings::MarkerMatches(marker(GameSettings::kEggshellMarker), sources.digests.eggshell);
    }
  }
  state.initialized = true;
}

// First use without the boot's call: the configured data folder (nothing
// when none is configured) and the folder of the program.
State& Ready() {
  // The lock is released on return, so Read and Write take it again for the field itself. They
  // must not hold it when calling this.
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  if (!state.initialized) {
    const ClientConfig& config = ClientConfig::Active();
    InitializeLocked(state, {config.dataDir, platform::DataFolders::ExecutableFolder().string(),
                             config.hiddenModeDigests});
  }
  return state;
}

template <typename T>
T Read(T State::*member) {
  State& state = Ready();
  std::lock_guard lock(state.mutex);
  // Returns a copy made under the lock, so a caller's string stays intact if Initialize runs
  // again.
  return state.*member;
}

void Write(bool State::*member, bool value) {
  // Initialising first keeps a later first use from overwriting the value written here; an
  // explicit Initialize still resets it.
  State& state = Ready();
  std::lock_guard lock(state.mutex);
  state.*member = value;
}

}  // namespace

void GameSettings::Initialize(const Sources& sources) {
  State& state = GetState();
  std::lock_guard lock(state.mutex);
  InitializeLocked(state, sources);
}

std::string GameSettings::DATA_FOLDER() { return Read(&State::dataFolder); }
std::string GameSettings::RAW_FOLDER() { return Read(&State::rawFolder); }
std::string GameSettings::RAW_READONLY_FOLDER() { return Read(&State::rawReadOnlyFolder); }
std::string GameSettings::LOG_FOLDER() { return Read(&State::logFolder); }
bool GameSettings::Debug() { return Read(&State::debug); }
bool GameSettings::AutoAdventure() { return Read(&State::autoAdventure); }
void GameSettings::SetAutoAdventure(bool enable) { Write(&State::autoAdventure, enable); }
bool GameSettings::Eggshell() { return Read(&State::eggshell); }
void GameSettings::SetEggshell(bool enable) { Write(&State::eggshell, enable); }

bool GameSettings::MarkerMatches(const std::string& file, const std::string& digest) {
  // Tested before the disk is touched, so a mode without a digest costs no hashing.
  if (digest.empty()) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  auto hash = Hasher::CalcFileHash(file);
  return hash.IsOk() && !hash.Value().empty() && EqualIgnoringCase(hash.Value(), digest);
}
