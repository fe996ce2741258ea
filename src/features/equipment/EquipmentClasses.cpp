/*
 * Maps the class names found in equipment templates to the C++ component types that stand behind
 * them. The one function hands the registry a type and a string key per component, and the
 * registry passed in holds the result, so nothing is kept here. A template can name one of these
 * components only after this function has run, which ties it to start-up, before the first
 * equipment window is built.
 */
#include "features/equipment/EquipmentClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "features/equipment/EquipHoleElement.h"
#include "features/equipment/EquipInfoElement.h"
#include "features/equipment/EquipInfoWindow.h"
#include "features/equipment/AttributeWindow.h"
#include "features/equipment/PlayerWindow.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/SkinElement.h"
#include "features/equipment/SkinWindow.h"
#include "features/equipment/ArtifactWindow.h"
#include "features/equipment/DeifyElement.h"
#include "features/equipment/DeifySourceWindow.h"
#include "features/equipment/DeifyWindow.h"
#include "features/equipment/EquipUpgradeWindow.h"
#include "features/equipment/BuffWindow.h"
#include "features/equipment/SkillElement.h"
#include "features/equipment/SkillIconElement.h"
#include "features/equipment/SkillWindow.h"
#include "features/equipment/ThroneWindow.h"
#include "features/equipment/TitleAttributeWindow.h"
#include "features/equipment/TitleElement.h"

// The string is the key and is independent of the C++ name, although the two are spelled alike
// here. After a class is renamed its string has to stay as the templates spell it. A new component
// needs both its include above and a line here.
void RegisterEquipmentClasses(engine::ComponentRegistry& registry) {
  registry.Register<SingleDataElement>("SingleDataElement");
  registry.Register<EquipInfoElement>("EquipInfoElement");
  registry.Register<EquipInfoWindow>("EquipInfoWindow");
  registry.Register<PlayerWindow>("PlayerWindow");
  registry.Register<AttributeWindow>("AttributeWindow");
  registry.Register<SkinWindow>("SkinWindow");
  registry.Register<SkinElement>("SkinElement");
  registry.Register<EquipUpgradeWindow>("EquipUpgradeWindow");
  registry.Register<ArtifactWindow>("ArtifactWindow");
  registry.Register<EquipHoleElement>("EquipHoleElement");
  registry.Register<DeifySourceWindow>("DeifySourceWindow");
  registry.Register<DeifyWindow>("DeifyWindow");
  registry.Register<DeifyElement>("DeifyElement");
  registry.Register<EquipDevelopWindow>("EquipDevelopWindow");
  registry.Register<SkillWindow>("SkillWindow");
  registry.Register<SkillElement>("SkillElement");
  registry.Register<SkillIconElement>("SkillIconElement");
  registry.Register<BuffWindow>("BuffWindow");
  registry.Register<TitleElement>("TitleElement");
  registry.Register<TitleAttributeWindow>("TitleAttributeWindow");
  registry.Register<ThroneWindow>("ThroneWindow");
}
