#include "ui/GameUi.h"

#include "app/BootServices.h"
#include "engine/ComponentRegistry.h"
#include "ui/windows/ClickEffect.h"
#include "ui/windows/EventTriggerListener.h"
#include "ui/windows/GameCanvasScale.h"
#include "ui/windows/WindowManager.h"

void RegisterGameUiClasses(engine::ComponentRegistry& registry) {
  registry.Register<GameCanvasScale>("GameCanvasScale");
  registry.Register<ClickEffect>("ClickEffect");
  registry.Register<EventTriggerListener>("EventTriggerListener");
}

void AddGameUiServices(BootServices& services) {
  services.windowManager = []() -> IWindowManager& { return *WindowManager::GetSingleton(); };
}
