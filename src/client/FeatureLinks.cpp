#include "client/FeatureLinks.h"

#include "app/TimeManager.h"
#include "engine/Log.h"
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
    auto* window = dynamic_cast<CharpterWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::CharpterWindow));
    if (window && window->IsActive) window->ReAutoAdventure();
  };
  // The bag popup's automatic adventure is not built yet; should the clock
  // call it, the skipped step shows in the log.
  clock.bagAutoAdventure = [] {
    engine::Log::Warning("BagPopupWindow.AutoAdventure: the automatic adventure is not built");
  };
}

void AddEquipmentListeners(NetListenerRegistry& registry) { static_cast<void>(GameEquipProxy::AddTo(registry)); }

void AddPetListeners(NetListenerRegistry& registry) { static_cast<void>(GamePetProxy::AddTo(registry)); }
