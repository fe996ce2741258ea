/*
 * Connects the UI layer with the rest of the program at start-up. One function gives the component
 * registry a class for each template name, and the other gives the boot services a way to reach
 * the window manager. Neither creates a window or a component itself.
 */
#include "ui/GameUi.h"

#include "app/BootServices.h"
#include "engine/ComponentRegistry.h"
#include "ui/dialogs/HelpWindow.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/dialogs/TipWindow.h"
#include "ui/icon/MonsterElement.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/ListComponents.h"
#include "ui/widgets/CentroSymmetry.h"
#include "ui/widgets/DynamicSlider.h"
#include "ui/widgets/IrregularCenter.h"
#include "ui/widgets/KVSDropdown.h"
#include "ui/widgets/Table.h"
#include "ui/widgets/TypewriterShow.h"
#include "ui/widgets/UIDragItem.h"
#include "ui/windows/ClickEffect.h"
#include "ui/windows/EventTriggerListener.h"
#include "ui/windows/GameCanvasScale.h"
#include "ui/windows/WindowManager.h"

// Each string must match the name written in the templates exactly; renaming a C++ class must
// leave its string as it is.
void RegisterGameUiClasses(engine::ComponentRegistry& registry) {
  registry.Register<GameCanvasScale>("GameCanvasScale");
  registry.Register<ClickEffect>("ClickEffect");
  registry.Register<EventTriggerListener>("EventTriggerListener");
  registry.Register<PopupWindow>("PopupWindow");
  registry.Register<TipWindow>("TipWindow");
  registry.Register<HelpWindow>("HelpWindow");
  registry.Register<UIDragItem>("UIDragItem");
  registry.Register<IrregularCenter>("IrregularCenter");
  registry.Register<CentroSymmetry>("CentroSymmetry");
  registry.Register<KVSDropdown>("KVSDropdown");
  registry.Register<Table>("Table");
  registry.Register<TypewriterShow>("TypewriterShow");
  registry.Register<DynamicSlider>("DynamicSlider");
  registry.Register<PropElement>("PropElement");
  // The monster cell of the stage screens and the wild bosses.
  registry.Register<MonsterElement>("MonsterElement");
  RegisterListComponents(registry);
}

void AddGameUiServices(BootServices& services) {
  // The slot holds a function, so the singleton is looked up when a caller asks for it and not
  // while the slot is being filled.
  services.windowManager = []() -> IWindowManager& { return *WindowManager::GetSingleton(); };
}
