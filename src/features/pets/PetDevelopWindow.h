#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/bag/IPetExpItemChooser.h"
#include "features/pets/PetCatchPanel.h"
#include "features/pets/PetDevelopBag.h"
#include "features/pets/PetElementOwners.h"
#include "features/pets/PetFeedFreePanel.h"
#include "features/pets/PetSmeltSwallowPanel.h"
#include "features/pets/PetTeamPanel.h"
#include "ui/windows/Window.h"

class ItemSvrData;
class PetSvrData;

// The pet development window (43): one panel per mode, opened by the pet
// window with [mode (int32_t)] or [mode, pet (std::shared_ptr<PetSvrData>)]:
// 1 taming, 4 freeing and 8 feeding on the "FeedFree" panel, 2 fusion and 3
// swallowing ("SmeltSwallow"), 5 the fight team ("Battle"), 6 the adventure
// team and its adventure ("Explore") and 7 catching with its story
// ("Catch"). The "PetBag" overlay lists the experience items to feed or the
// pets a mode may pick. The window keeps the mode and what it develops,
// owns one panel class per mode and the overlay, binds their controls, and
// hands each reply to its panel. The ten pet observers stay registered in
// every mode while open, and the adventure clock ticks in every mode; every
// close hides the overlay and reopens the pet window. Made once by the
// window manager and kept; main thread.
class PetDevelopWindow : public Window, public IPetDevelop, public IPetExpItemChooser {
 public:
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

  engine::Handle<engine::GameObject> FeedFree;
  engine::Handle<engine::GameObject> SmeltSwallow;
  engine::Handle<engine::GameObject> Battle;
  engine::Handle<engine::GameObject> Explore;
  engine::Handle<engine::GameObject> Catch;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;
  void Update() override;

  // Shows the mode's panel and draws it.
  void ShowWinData();
  void ShowFeedFree() { feedFree_.Show(); }
  void ShowSmeltSwallow() { smeltSwallow_.Show(); }
  void ShowExpItem() { feedFree_.ShowExpItems(); }
  void ShowBattle() { teams_.ShowBattle(); }
  void ShowExplore() { teams_.ShowExplore(); }
  void ShowCatch() { catch_.Show(); }
  // The story of a catch: event id, drop kind and content of "NewPetGet".
  void ShowCatchResult(int32_t eventId, int32_t result, const std::string& content) {
    catch_.ShowResult(eventId, result, content);
  }
  // The developed pet as the store now holds it; kept as it was when gone.
  void RefetchPet();

  void ChoosePet(const std::shared_ptr<PetSvrData>& pet) override;
  void ClearSmeltSwallowChoose() override { smeltSwallow_.ClearMaterial(); }
  void SetChoosePos(int32_t pos) override { choosePos = pos; }
  void ShowPetbag() override;
  void ChoosePetExpItem(const std::shared_ptr<ItemSvrData>& items) override;

 private:
  // Binding each panel's controls (PetDevelopBinds.cpp).
  // The result preview and request button of the panel under that path.
  void BindResult(PetResultBox& box, const std::string& panel);
  void BindFeedFree();
  void BindSmeltSwallow();
  void BindTeams();
  void BindCatch();
  void BindBag();

  void RegisterObservers();
  void PetFeedReply();
  [[nodiscard]] bool ConsumesPets() const;
  [[nodiscard]] bool BuildsTeam() const { return winType == kFightTeam || winType == kAdventure; }

  PetDevelopBag bag_;
  PetFeedFreePanel feedFree_{*this, bag_};
  PetSmeltSwallowPanel smeltSwallow_{*this, bag_};
  PetTeamPanel teams_{*this, bag_};
  PetCatchPanel catch_{*this};
};
