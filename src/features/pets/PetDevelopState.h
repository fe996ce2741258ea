#pragma once

#include <cstdint>
#include <memory>

class ItemSvrData;
class PetSvrData;

// What the pet development window's current opening develops: its mode, the
// pet, and the choices made on its panels (the experience items to feed, the
// material pet, the team slot being filled), with the adventure clock. The
// window owns it, fills it from the arguments of each opening and hands it
// to its panels, which read it and record their choices. Main thread.
struct PetDevelopState {
  // The modes the pet window opens the development window with.
  static constexpr int32_t kTame = 1;
  static constexpr int32_t kFree = 4;
  static constexpr int32_t kFeed = 8;
  static constexpr int32_t kFightTeam = 5;
  static constexpr int32_t kAdventure = 6;
  static constexpr int32_t kCatch = 7;

  int32_t winType = kTame;
  std::shared_ptr<PetSvrData> petSvrData;
  std::shared_ptr<ItemSvrData> feedItem;
  // The material of fusion or swallowing.
  std::shared_ptr<PetSvrData> choosePet;
  // The team slot the pet list fills.
  int32_t choosePos = -1;
  // The growth before the last swallow.
  int32_t lastGrowth = 0;
  // The adventure clock: the time scale summed each frame.
  float intenval = 0;

  // The developed pet as the store now holds it; kept as it was when gone.
  void RefetchPet();
  // Fusion and swallowing.
  [[nodiscard]] bool ConsumesPets() const;
  [[nodiscard]] bool BuildsTeam() const { return winType == kFightTeam || winType == kAdventure; }
};
