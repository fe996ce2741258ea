#include "features/pets/PetDevelopWindow.h"

#include <any>
#include <utility>

#include "app/EventNames.h"
#include "assets/SoundTypes.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/pets/CatchElement.h"
#include "ui/lists/ScrollListView.h"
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
  PetBag = BindObject("Center/PetBag");
  bagScroll = Bind<ScrollListView>("Center/PetBag/scroll_PetElement");
  BindFeedFree();
  BindSmeltSwallow();
  BindTeams();
  BindCatch();
  ControlSteps::WireMask(BindObject("winBg1"), [this] { Close(); });
  for (const char* panel : {"Center/SmeltSwallow", "Center/Battle", "Center/Explore", "Center/Catch"}) {
    ControlSteps::Wire(Bind<engine::ui::Button>(std::string(panel) + "/Panel/btn_Close"), *this,
                       eSEType::ui_Button03, [this] { Close(); });
  }
  ControlSteps::Wire(Bind<engine::ui::Button>("Center/PetBag/Panel/btn_Close"), *this, eSEType::ui_Button03,
                     [this] { HidePetBag(); });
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
      if (const auto* pet = std::any_cast<std::shared_ptr<PetSvrData>>(&args[1])) petSvrData = *pet;
      if (petSvrData) lastGrowth = petSvrData->GrowthVal;
    }
  }
  ShowWinData();
}

void PetDevelopWindow::OnClose() {
  Window::OnClose();
  HidePetBag();
  Windows().OpenWindow(WindowID::PetWindow, {});
}

void PetDevelopWindow::RegisterObservers() {
  const auto redraw = [this](void (PetDevelopWindow::*draw)()) {
    return [this, draw](const std::string&, const NotifierManager::Args&) {
      (this->*draw)();
      return false;
    };
  };
  const auto closeOn = [this](const std::string&, const NotifierManager::Args&) {
    Close();
    return false;
  };
  const auto hideAndRedraw = [this](void (PetDevelopWindow::*draw)()) {
    return [this, draw](const std::string&, const NotifierManager::Args&) {
      HidePetBag();
      (this->*draw)();
      return false;
    };
  };
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetAdventure, redraw(&PetDevelopWindow::ShowExplore));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetAdventureTeam, hideAndRedraw(&PetDevelopWindow::ShowExplore));
  Observers().Add<int32_t, int32_t, std::string>(
      GamePetEvents::PetCatch, [this](const std::string&, int32_t eventId, int32_t result, const std::string& content) {
        ShowCatchResult(eventId, result, content);
        return false;
      });
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFeed, redraw(&PetDevelopWindow::PetFeedReply));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFightTeam, hideAndRedraw(&PetDevelopWindow::ShowBattle));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFree, closeOn);
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetFusion, redraw(&PetDevelopWindow::PetFusionReply));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetSwallow, redraw(&PetDevelopWindow::PetSwallowReply));
  Observers().Add<NotifierManager::Args>(GamePetEvents::PetUpdate, redraw(&PetDevelopWindow::ShowWinData));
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

void PetDevelopWindow::ChoosePet(const std::shared_ptr<PetSvrData>& pet) {
  if (ConsumesPets()) ChooseMaterial(pet);
  if ((winType == kFightTeam || winType == kAdventure) && pet) ChooseTeamPet(*pet);
}

void PetDevelopWindow::ShowPetbag() {
  if (ConsumesPets()) {
    ShowSmeltSwallowBag();
    return;
  }
  if (winType == kFightTeam || winType == kAdventure) {
    ShowTeamCandidates();
    return;
  }
  NothingFor(winType, "pets to list");
}

void PetDevelopWindow::ChoosePetExpItem(const std::shared_ptr<ItemSvrData>& items) {
  feedItem = items;
  HidePetBag();
  ShowFeedFree();
}

void PetDevelopWindow::HidePetBag() { ControlSteps::SetActive(PetBag.Get(), false); }

void PetDevelopWindow::ShowOverlay(const std::string& title) {
  ControlSteps::SetActive(PetBag.Get(), true);
  ControlSteps::SetText(Bind<engine::ui::Text>("Center/PetBag/Panel/Title/txt_Title"), title);
}

void PetDevelopWindow::BindCatch() {
  PetCatchPanel::Parts& parts = catch_.Controls();
  for (int32_t k = 1; k <= PetCatchPanel::kLines; ++k) {
    parts.lines[k - 1] = Bind<CatchElement>("Center/Catch/grid_CatchElement/c_CatchElement" + std::to_string(k));
  }
  parts.slider = Bind<engine::ui::Slider>("Center/Catch/Slider");
  parts.timesValue = Bind<engine::ui::Text>("Center/Catch/Cost/Times/Value");
  parts.toolsValue = Bind<engine::ui::Text>("Center/Catch/Cost/Tools/Value");
  parts.toggle = Bind<engine::ui::Toggle>("Center/Catch/Cost/Toggle");
  parts.btnDone = Bind<engine::ui::Button>("Center/Catch/btn_Done");
}

void PetDevelopWindow::ShowCatch() { catch_.Show(); }

void PetDevelopWindow::ShowCatchResult(int32_t eventId, int32_t result, const std::string& content) {
  catch_.ShowResult(eventId, result, content);
}
