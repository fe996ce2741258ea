#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/bag/IPetExpItemChooser.h"
#include "features/pets/PetCatchPanel.h"
#include "features/pets/PetElementOwners.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui
class ItemSvrData;
class PetElement;
class CatchElement;
class PetSvrData;
class PropElement;
class ScrollListView;

// The pet development window (43): one panel per mode, opened by the pet
// window with [mode (int32_t)] or [mode, pet (std::shared_ptr<PetSvrData>)]:
// 1 taming, 4 freeing and 8 feeding on the "FeedFree" panel, 2 fusion and 3
// swallowing ("SmeltSwallow"), 5 the fight team ("Battle"), 6 the adventure
// team and its adventure ("Explore") and 7 catching with its story
// ("Catch"). The "PetBag" overlay lists the experience items to feed or the
// pets a mode may pick. The ten pet observers stay registered in every mode
// while open, and the adventure clock ticks in every mode; every close hides
// the overlay and reopens the pet window. Made once by the window manager and
// kept; main thread.
class PetDevelopWindow : public Window, public IPetDevelop, public IPetExpItemChooser {
 public:
  class BagItemAdpater;
  class BagPetAdpater;

  static constexpr int32_t kTame = 1;
  static constexpr int32_t kFree = 4;
  static constexpr int32_t kFeed = 8;

  int32_t winType = kTame;
  std::shared_ptr<PetSvrData> petSvrData;
  std::shared_ptr<ItemSvrData> feedItem;
  std::shared_ptr<PetSvrData> choosePet;
  int32_t choosePos = -1;
  int32_t lastGrowth = 0;

  engine::Handle<engine::GameObject> FeedFree;
  engine::Handle<engine::GameObject> SmeltSwallow;
  engine::Handle<engine::GameObject> Battle;
  engine::Handle<engine::GameObject> Explore;
  engine::Handle<engine::GameObject> Catch;
  engine::Handle<engine::GameObject> PetBag;
  engine::Handle<ScrollListView> bagScroll;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Shows the mode's panel and draws it.
  void ShowWinData();
  void ShowFeedFree();
  // Fusion (2) and swallowing (3) on the "SmeltSwallow" panel.
  void ShowSmeltSwallow();
  // The experience items held, on the overlay.
  void ShowExpItem();

  void ChoosePet(const std::shared_ptr<PetSvrData>& pet) override;
  void ClearSmeltSwallowChoose() override;
  void SetChoosePos(int32_t pos) override { choosePos = pos; }
  void ShowPetbag() override;
  void ChoosePetExpItem(const std::shared_ptr<ItemSvrData>& items) override;

  // The teams, the adventure and catching (modes 5, 6 and 7).
  static constexpr int32_t kFightTeam = 5;
  static constexpr int32_t kAdventure = 6;
  static constexpr int32_t kCatch = 7;
  // The adventure clock: the time scale summed each frame.
  float intenval = 0;
  void Update() override;
  void ShowBattle();
  void ShowExplore();
  void ShowCatch();
  // The story of a catch: event id, drop kind and content of "NewPetGet".
  void ShowCatchResult(int32_t eventId, int32_t result, const std::string& content);

 private:
  struct TeamSlot {
    engine::Handle<PetElement> cell;
    engine::Handle<engine::ui::Button> btnNone;
  };
  struct TeamParts {
    TeamSlot main;
    TeamSlot assistants[4];
    TeamSlot explorers[4];
    engine::Handle<engine::GameObject> time;
    engine::Handle<engine::ui::Text> timeValue;
    engine::Handle<engine::ui::Button> btnDone;
    engine::Handle<engine::ui::Image> btnDoneImage;
    engine::Handle<engine::ui::Text> btnDoneLabel;
    engine::Handle<engine::ui::Text> sums[4];
  };
  void BindTeams();
  void BindCatch();
  void DrawTeamSlot(TeamSlot& slot, int32_t petId, int32_t position, int32_t kind);
  void ShowAdventureTime();
  void ShowTeamCandidates();
  void ChooseTeamPet(const PetSvrData& pet);
  TeamParts teams_;
  PetCatchPanel catch_{*this};

 private:
  struct FeedFreeParts {
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> arrowR;
    engine::Handle<PetElement> pet;
    engine::Handle<PropElement> item;
    engine::Handle<engine::ui::Text> itemTip;
    engine::Handle<engine::ui::Button> btnNone;
    engine::Handle<engine::ui::Text> resultTitle;
    engine::Handle<engine::ui::Text> resultValue;
    engine::Handle<engine::ui::Text> resultRange;
    engine::Handle<engine::ui::Button> btnDone;
    engine::Handle<engine::ui::Text> btnDoneLabel;
  };

  void BindFeedFree();
  void RegisterObservers();
  void ShowTame();
  void ShowFeed();
  void ShowOverlay(const std::string& title);
  void HidePetBag();
  void PetFeedReply();
  void ShowResult(const std::string& caption, const std::string& value, const std::string& increase);

  struct SmeltSwallowParts {
    engine::Handle<engine::ui::Text> title;
    engine::Handle<PetElement> pet;
    engine::Handle<PetElement> material;
    engine::Handle<engine::ui::Button> btnNone;
    engine::Handle<engine::ui::Text> materialTip;
    engine::Handle<engine::GameObject> resultTips;
    engine::Handle<engine::ui::Text> resultTitle;
    engine::Handle<engine::ui::Text> resultValue;
    engine::Handle<engine::ui::Text> resultRange;
    engine::Handle<engine::ui::Text> cost;
    engine::Handle<engine::ui::Button> btnDone;
    engine::Handle<engine::ui::Text> btnDoneLabel;
  };

  // Fusion, swallowing and freeing (PetDevelopSmeltSwallow.cpp, PetDevelopFree.cpp).
  [[nodiscard]] bool ConsumesPets() const;
  void BindSmeltSwallow();
  void ShowSmeltSwallowBag();
  void ChooseMaterial(const std::shared_ptr<PetSvrData>& pet);
  void SmeltSwallowDone();
  void PetFusionReply();
  void PetSwallowReply();
  void ShowFree();
  // The pet choice of the overlay, in the given order.
  void ShowPetList(std::vector<std::shared_ptr<PetSvrData>> pets);
  // The developed pet as the store now holds it; kept as it was when gone.
  void RefetchPet();

  FeedFreeParts feedFree_;
  SmeltSwallowParts smeltSwallow_;
};
