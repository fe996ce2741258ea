#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace sandbox {

// One adventure stage as the game server needs it.
struct AdventureStage {
  int32_t id = 0;
  int32_t nextStage = 0;
  int32_t gold = 0;
  int32_t exp = 0;
  // Groups of table id and count (or id, level and quality above 200000).
  std::vector<std::vector<int32_t>> clearbonus;
  std::vector<std::vector<int32_t>> unchangeddrop;
};

// The facts of the sample tables the game server's sample player is built
// from, read once at start-up from the packed table files the resource server
// publishes, with the client's own table reader, so the player the client
// receives names only rows its tables hold. Immutable once loaded: any thread.
class SampleWorld {
 public:
  // Reads "stage", "item", "equip", "skin", "pet" and "quest" from the folder.
  [[nodiscard]] static platform::Result<SampleWorld> Load(const std::filesystem::path& rawFolder,
                                                          const std::string& tableKey);

  [[nodiscard]] const AdventureStage* Stage(int32_t id) const;
  // The adventure stage a new player starts with.
  [[nodiscard]] int32_t FirstStage() const { return firstStage_; }

  // Currency and material stacks of a new player: table id and count.
  std::vector<std::pair<int32_t, int64_t>> startItems;
  // One piece of equipment worn in the first loadout, its table id and slot.
  int32_t equipCsvId = 0;
  int32_t equipPosition = 0;
  int32_t equipQuality = 0;
  int32_t skinId = 0;
  int32_t petCsvId = 0;
  int32_t petQuality = 0;
  std::vector<int32_t> dailyQuests;

 private:
  std::map<int32_t, AdventureStage> stages_;
  int32_t firstStage_ = 0;
};

}  // namespace sandbox
