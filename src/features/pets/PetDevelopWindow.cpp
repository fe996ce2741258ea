/*
 * Turns the opening arguments and the pet events into redraws of one mode panel. OnOpen resets the
 * shared state, reads the mode and the pet into it, and ShowWinData then picks the panel by that
 * mode. While the window is open, the observers redraw a panel, hide the overlay first where a
 * team changed, or close the window. Picks come back through ChoosePet, ShowPetbag and
 * ChoosePetExpItem; the first two route by the mode in state_, so the mode must be set before
 * anything is drawn or picked.
 */
#include "features/pets/PetDevelopWindow.h"

#include <any>
#include <functional>
#include <utility>

#include "app/EventNames.h"
#include "assets/SoundTypes.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "ui/windows/ControlSteps.h"

namespace {

// A mode the opener gave that draws nothing of its own, or lists no pets.
void NothingFor(int32_t mode, const char* what) {
  engine::Log::Warning("PetDevelopWindow: mode " + std::to_string(mode) + " has no " + what);
}

}  // namespace

void PetDevelopWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  bag_.Bind(BindPanel("Center/PetBag"), *this);
  feedFree_.Bind(BindPanel("Center/FeedFree"));
  smeltSwallow_.Bind(BindPanel("Center/SmeltSwallow"));
  teams_.Bind(BindPanel("Center/Battle"), BindPanel("Center/Explore"));
  catch_.Bind(BindPanel("Center/Catch"));
  ControlSteps::WireMask(BindObject("winBg1"), [this] { Close(); });
}

void PetDevelopWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  RegisterObservers();
  PetDevelopState& state = state_;
  // The window object is kept between openings, so what the last opening chose is cleared before
  // the arguments are read. Without arguments the mode stays kTame and there is no pet.
  state.winType = PetDevelopState::kTame;
  state.petSvrData.reset();
  state.feedItem.reset();
  state.choosePet.reset();
  // No team slot is chosen yet; slot numbers start at 0, so 0 could not serve as the empty value.
  state.choosePos = -1;
  if (!args.empty()) {
    state.winType = ControlSteps::FirstInt(args, PetDevelopState::kTame);
    if (args.size() > 1) {
      // An argument that yields no pet pointer leaves petSvrData null, and the panels have to cope
      // with that.
      if (const auto pet = ControlSteps::ArgumentAt<std::shared_ptr<PetSvrData>>(args, 1)) state.petSvrData = *pet;
      if (state.petSvrData) state.lastGrowth = state.petSvrData->GrowthVal;
    }
  }
  ShowWinData();
}

void PetDevelopWindow::OnClose() {
  Window::OnClose();
  bag_.Hide();
  Windows().OpenWindow(WindowID::PetWindow, {});
}

void PetDevelopWindow::RegisterObservers() {
  const auto redraw = [](std::function<void()> draw) {
    return [draw = std::move(draw)](const std::string&, const NotifierManager::Args&) {
      draw();
      return false;
    };
  };
  const auto closeOn = [this](const std::string&, const NotifierManager::Args&) {
    Close();
    return false;
  };
  // The overlay is hidden before the draw, so the list a pet was picked from does not stay over
  // the changed team.
  const auto hideAndRedraw = [this](std::function<void()> draw) {
    return [this, draw = std::move(draw)](const std::string&, const NotifierManager::Args&) {
      bag_.Hide();
      draw();
      return false;
    };
  };
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetAdventure, redraw([this] { ShowExplore(); }));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetAdventureTeam, hideAndRedraw([this] { ShowExplore(); }));
  // This event carries three typed values instead of an argument list, so it cannot go through the
  // wrappers above.
  Observers().Add<int32_t, int32_t, std::string>(
      GamePetEvents::PetCatch, [this](const std::string&, int32_t eventId, int32_t result, const std::string& content) {
        ShowCatchResult(eventId, result, content);
        return false;
      });
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFeed, redraw([this] { PetFeedReply(); }));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFightTeam, hideAndRedraw([this] { ShowBattle(); }));
  // Once the pet is freed there is nothing left to show here, and closing leads back to the pet
  // window through OnClose.
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFree, closeOn);
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFusion, redraw([this] { smeltSwallow_.FusionReply(); }));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetSwallow, redraw([this] { smeltSwallow_.SwallowReply(); }));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetUpdate, redraw([this] { ShowWinData(); }));
  // Whether the level rose or not.
  Observers().Add<bool>(GamePetEvents::PetUpgrade, [this](const std::string&, bool) {
    Close();
    return false;
  });
}

// Sets the visibility of all four panels before drawing, so the panel of an earlier mode cannot
// remain. With kFeed, for example, feedFree is true, the other panels are hidden and ShowFeedFree
// draws. A mode that matches no branch ends with every panel hidden and a warning.
void PetDevelopWindow::ShowWinData() {
  const int32_t mode = state_.winType;
  const bool feedFree =
      mode == PetDevelopState::kTame || mode == PetDevelopState::kFree || mode == PetDevelopState::kFeed;
  feedFree_.SetShown(feedFree);
  smeltSwallow_.SetShown(state_.ConsumesPets());
  teams_.SetShown(mode == PetDevelopState::kFightTeam, mode == PetDevelopState::kAdventure);
  catch_.SetShown(mode == PetDevelopState::kCatch);
  if (feedFree) {
    ShowFeedFree();
  } else if (state_.ConsumesPets()) {
    ShowSmeltSwallow();
  } else if (mode == PetDevelopState::kFightTeam) {
    ShowBattle();
  } else if (mode == PetDevelopState::kAdventure) {
    ShowExplore();
  } else if (mode == PetDevelopState::kCatch) {
    ShowCatch();
  } else {
    NothingFor(mode, "panel");
  }
}

// The refetch has to come first: the panel draws from state_.petSvrData and would otherwise repeat
// the values from before the feeding.
void PetDevelopWindow::PetFeedReply() {
  RefetchPet();
  ShowFeedFree();
}

void PetDevelopWindow::Update() { teams_.Tick(); }

// A null pet is still handed to the smelt panel, but the team panel takes a reference, so null
// must be stopped here.
void PetDevelopWindow::ChoosePet(const std::shared_ptr<PetSvrData>& pet) {
  if (state_.ConsumesPets()) smeltSwallow_.ChooseMaterial(pet);
  if (state_.BuildsTeam() && pet) teams_.ChoosePet(*pet);
}

void PetDevelopWindow::ShowPetbag() {
  if (state_.ConsumesPets()) {
    smeltSwallow_.ShowCandidates();
    return;
  }
  if (state_.BuildsTeam()) {
    teams_.ShowCandidates();
    return;
  }
  NothingFor(state_.winType, "pets to list");
}

// The item is stored before the redraw because the feed mode reads state_.feedItem to decide
// between the empty slot and the preview.
void PetDevelopWindow::ChoosePetExpItem(const std::shared_ptr<ItemSvrData>& items) {
  state_.feedItem = items;
  bag_.Hide();
  ShowFeedFree();
}
