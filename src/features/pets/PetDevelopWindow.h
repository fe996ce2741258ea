#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/bag/IPetExpItemChooser.h"
#include "features/pets/PetCatchPanel.h"
#include "features/pets/PetDevelopBag.h"
#include "features/pets/PetDevelopState.h"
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
// pets a mode may pick. The window reads the arguments into its state
// (PetDevelopState), owns one panel class per mode and the overlay, each
// binding and owning its own controls, shows the mode's panel and hands
// each reply to its panel. The ten pet observers stay registered in every
// mode while open, and the adventure clock ticks in every mode; every close
// hides the overlay and reopens the pet window. Made once by the window
// manager and kept; main thread.
class PetDevelopWindow : public Window, public IPetDevelop, public IPetExpItemChooser {
 public:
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
  void RefetchPet() { state_.RefetchPet(); }

  void ChoosePet(const std::shared_ptr<PetSvrData>& pet) override;
  void ClearSmeltSwallowChoose() override { smeltSwallow_.ClearMaterial(); }
  void SetChoosePos(int32_t pos) override { state_.choosePos = pos; }
  void ShowPetbag() override;
  void ChoosePetExpItem(const std::shared_ptr<ItemSvrData>& items) override;

  // The opening's state, as the window's tests look at it.
  [[nodiscard]] PetDevelopState& State() { return state_; }
  [[nodiscard]] const PetDevelopState& State() const { return state_; }

 private:
  void RegisterObservers();
  void PetFeedReply();

  PetDevelopState state_;
  PetDevelopBag bag_;
  PetFeedFreePanel feedFree_{*this, state_, bag_};
  PetSmeltSwallowPanel smeltSwallow_{*this, state_, bag_, *this, [this] { ShowWinData(); }};
  PetTeamPanel teams_{*this, state_, bag_, *this};
  PetCatchPanel catch_{*this};
};
