#include "features/equipment/EquipmentClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/equipment/EquipInfoElement.h"
#include "features/equipment/EquipInfoWindow.h"
#include "features/equipment/SingleDataElement.h"

void RegisterEquipmentClasses(engine::ComponentRegistry& registry) {
  registry.Register<SingleDataElement>("SingleDataElement");
  registry.Register<EquipInfoElement>("EquipInfoElement");
  registry.Register<EquipInfoWindow>("EquipInfoWindow");
}
