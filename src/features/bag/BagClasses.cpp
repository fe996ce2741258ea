#include "features/bag/BagClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/bag/BagPopupWindow.h"

void RegisterBagClasses(engine::ComponentRegistry& registry) {
  registry.Register<BagPopupWindow>("BagPopupWindow");
}
