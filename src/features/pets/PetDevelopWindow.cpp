#include "features/pets/PetDevelopWindow.h"

#include <any>
#include <functional>
#include <utility>

#include "app/EventNames.h"
#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "features/pets/PetConsumeRules.h"
#include "ui/windows/ControlSteps.h"

namespace {

// A mode the opener gave that draws nothing of its own, or lists no pets.
void NothingFor(int32_t mode, const char* what) {
  engine::Log::Warning("PetDevelopWindow: mode " + std::to_string(mode) + " has no " + what);
}

}  // namespace

void PetDevelopWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  FeedFree = BindObject("Center/FeedFree");
  SmeltSwallow = BindObject("Center/SmeltSwallow");
  Battle = BindObject("Center/Battle");
  Explore = BindObject("Center/Explore");
  Catch = BindObject("Center/Catch");
  BindBag();
  BindFeedFree();
  BindSmeltSwallow();
  BindTeams();
  BindCatch();
  ControlSteps::WireMask(BindObject("winBg1"), [this] { Close(); });
  for (const char* panel : {"Center/SmeltSwallow", "Center/Battle", "Center/Explore", "Center/Catch"}) {
    ControlSteps::Wire(Bind<engine::ui::Button>(std::string(panel) + "/Panel/btn_Close"), *this,
                       eSEType::ui_Button03, [this] { Close(); });
  }
}

void PetDevelopWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  RegisterObservers();
  winType = kTame;
  petSvrData.reset();
  feedItem.reset();
  choosePet.reset();
  choosePos = -1;
  if (!args.empty()) {
    winType = ControlSteps::FirstInt(args, kTame);
    if (args.size() > 1) {
      if (const auto pet = ControlSteps::ArgumentAt<std::shared_ptr<PetSvrData>>(args, 1)) petSvrData = *pet;
      if (petSvrData) lastGrowth = petSvrData->GrowthVal;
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
  const auto hideAndRedraw = [this](std::function<void()> draw) {
    return [this, draw = std::move(draw)](const std::string&, const NotifierManager::Args&) {
      bag_.Hide();
      draw();
      return false;
    };
  };
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetAdventure, redraw([this] { ShowExplore(); }));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetAdventureTeam, hideAndRedraw([this] { ShowExplore(); }));
  Observers().Add<int32_t, int32_t, std::string>(
      GamePetEvents::PetCatch, [this](const std::string&, int32_t eventId, int32_t result, const std::string& content) {
        ShowCatchResult(eventId, result, content);
        return false;
      });
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFeed, redraw([this] { PetFeedReply(); }));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFightTeam, hideAndRedraw([this] { ShowBattle(); }));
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

void PetDevelopWindow::ShowWinData() {
  const bool feedFree = winType == kTame || winType == kFree || winType == kFeed;
  ControlSteps::SetActive(FeedFree.Get(), feedFree);
  ControlSteps::SetActive(SmeltSwallow.Get(), ConsumesPets());
  ControlSteps::SetActive(Battle.Get(), winType == kFightTeam);
  ControlSteps::SetActive(Explore.Get(), winType == kAdventure);
  ControlSteps::SetActive(Catch.Get(), winType == kCatch);
  if (feedFree) {
    ShowFeedFree();
  } else if (ConsumesPets()) {
    ShowSmeltSwallow();
  } else if (winType == kFightTeam) {
    ShowBattle();
  } else if (winType == kAdventure) {
    ShowExplore();
  } else if (winType == kCatch) {
    ShowCatch();
  } else {
    NothingFor(winType, "panel");
  }
}

void PetDevelopWindow::PetFeedReply() {
  RefetchPet();
  ShowFeedFree();
}

void PetDevelopWindow::RefetchPet() {
  if (!petSvrData) return;
  if (auto* stored = DataManager::Get<PetSvrData>(RecordKey::Int(petSvrData->Id))) {
    petSvrData = std::make_shared<PetSvrData>(*stored);
  }
}

bool PetDevelopWindow::ConsumesPets() const {
  return winType == PetConsumeRules::kFusion || winType == PetConsumeRules::kSwallow;
}

void PetDevelopWindow::Update() { teams_.Tick(intenval); }

void PetDevelopWindow::ChoosePet(const std::shared_ptr<PetSvrData>& pet) {
  if (ConsumesPets()) smeltSwallow_.ChooseMaterial(pet);
  if (BuildsTeam() && pet) teams_.ChoosePet(*pet);
}

void PetDevelopWindow::ShowPetbag() {
  if (ConsumesPets()) {
    smeltSwallow_.ShowCandidates();
    return;
  }
  if (BuildsTeam()) {
    teams_.ShowCandidates();
    return;
  }
  NothingFor(winType, "pets to list");
}

void PetDevelopWindow::ChoosePetExpItem(const std::shared_ptr<ItemSvrData>& items) {
  feedItem = items;
  bag_.Hide();
  ShowFeedFree();
}
