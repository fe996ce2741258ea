#include "features/equipment/EquipmentClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/equipment/EquipInfoElement.h"
#include "features/equipment/EquipInfoWindow.h"
#include "features/equipment/AttributeWindow.h"
#include "features/equipment/PlayerWindow.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/SkinElement.h"
#include "features/equipment/SkinWindow.h"

void RegisterEquipmentClasses(engine::ComponentRegistry& registry) {
  registry.Register<SingleDataElement>("SingleDataElement");
  registry.Register<EquipInfoElement>("EquipInfoElement");
  registry.Register<EquipInfoWindow>("EquipInfoWindow");
  registry.Register<PlayerWindow>("PlayerWindow");
  registry.Register<AttributeWindow>("AttributeWindow");
  registry.Register<SkinWindow>("SkinWindow");
  registry.Register<SkinElement>("SkinElement");
}
