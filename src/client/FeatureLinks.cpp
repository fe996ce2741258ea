/*
 * Joins the feature libraries to the listener registry and to the clock's hooks. The Add functions
 * run before the boot creates the managers and touch only the registry they are given. The Link
 * functions write into the TimeManager, so they must run after it exists. A hook looks its window
 * up when it fires and does nothing unless that window is active.
 */
#include "client/FeatureLinks.h"

#include "app/TimeManager.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bosses/GameArenaProxy.h"
#include "features/bosses/GameChallengeProxy.h"
#include "features/economy/GameChargeProxy.h"
#include "features/economy/GameEmailProxy.h"
#include "features/economy/GameTaskProxy.h"
#include "features/equipment/GameEquipProxy.h"
#include "features/pets/GamePetProxy.h"
#include "features/stages/CharpterWindow.h"
#include "features/stages/GameStageProxy.h"
#include "ui/windows/WindowManager.h"

bool AddStageListeners(NetListenerRegistry& registry) { return GameStageProxy::AddTo(registry); }

bool AddEconomyListeners(NetListenerRegistry& registry) {
  // The chain stops at the first refusal, leaving the later listeners unadded; the boot then
  // refuses to start.
  return GameEmailProxy::AddTo(registry) && GameChargeProxy::AddTo(registry) && GameTaskProxy::AddTo(registry);
}

void LinkStages() {
  TimeManagerHooks& clock = TimeManager::GetSingleton()->Hooks();
  clock.reAutoAdventure = [] {
    // A null from GetWindow passes through the cast as null, so the test below covers it.
    auto* window = dynamic_cast<CharpterWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::CharpterWindow));
    if (window && window->IsActive) window->ReAutoAdventure();
  };
}

void LinkBag() {
  // The clock's hidden automatic routine confirms the popup it just opened.
  TimeManager::GetSingleton()->Hooks().bagAutoAdventure = [] {
    auto* popup = dynamic_cast<BagPopupWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::BagPopupWindow));
    if (popup && popup->IsActive) popup->AutoAdventure();
  };
}

bool AddEquipmentListeners(NetListenerRegistry& registry) { return GameEquipProxy::AddTo(registry); }

bool AddPetListeners(NetListenerRegistry& registry) { return GamePetProxy::AddTo(registry); }

bool AddBossListeners(NetListenerRegistry& registry) {
  return GameArenaProxy::AddTo(registry) && GameChallengeProxy::AddTo(registry);
}
