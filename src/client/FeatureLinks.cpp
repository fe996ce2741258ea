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

void AddStageListeners(NetListenerRegistry& registry) { static_cast<void>(GameStageProxy::AddTo(registry)); }

void AddEconomyListeners(NetListenerRegistry& registry) {
  static_cast<void>(GameEmailProxy::AddTo(registry));
  static_cast<void>(GameChargeProxy::AddTo(registry));
  static_cast<void>(GameTaskProxy::AddTo(registry));
}

void LinkStages() {
  TimeManagerHooks& clock = TimeManager::GetSingleton()->Hooks();
  clock.reAutoAdventure = [] {
    auto* window = WindowManager::GetSingleton()->Find<CharpterWindow>(WindowID::CharpterWindow);
    if (window && window->IsActive) window->ReAutoAdventure();
  };
}

void LinkBag() {
  // The clock's hidden automatic routine confirms the popup it just opened.
  TimeManager::GetSingleton()->Hooks().bagAutoAdventure = [] {
    auto* popup = WindowManager::GetSingleton()->Find<BagPopupWindow>(WindowID::BagPopupWindow);
    if (popup && popup->IsActive) popup->AutoAdventure();
  };
}

void AddEquipmentListeners(NetListenerRegistry& registry) { static_cast<void>(GameEquipProxy::AddTo(registry)); }

void AddPetListeners(NetListenerRegistry& registry) { static_cast<void>(GamePetProxy::AddTo(registry)); }

void AddBossListeners(NetListenerRegistry& registry) {
  static_cast<void>(GameArenaProxy::AddTo(registry));
  static_cast<void>(GameChallengeProxy::AddTo(registry));
}
