/*
 * Registers the bag feature's windows, and the element classes shown inside them, with the
 * template registry. It only fills the registry and creates no window.
 */
#include "features/bag/BagClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/BagWindow.h"
#include "features/bag/ExchangeElement.h"
#include "features/bag/ExchangeWindow.h"
#include "features/bag/MonsterSourceElement.h"
#include "features/bag/MonsterSourceWindow.h"
#include "features/bag/SmeltElement.h"
#include "features/bag/SmeltWindow.h"
#include "features/bag/SynthetiseWindow.h"

void RegisterBagClasses(engine::ComponentRegistry& registry) {
  // The strings are what templates refer to, so they must stay the same even if a C++ class is
  // renamed.
  registry.Register<BagPopupWindow>("BagPopupWindow");
  registry.Register<BagWindow>("BagWindow");
  registry.Register<ExchangeWindow>("ExchangeWindow");
  registry.Register<ExchangeElement>("ExchangeElement");
  registry.Register<MonsterSourceWindow>("MonsterSourceWindow");
  registry.Register<MonsterSourceElement>("MonsterSourceElement");
  registry.Register<SynthetiseWindow>("SynthetiseWindow");
  registry.Register<SmeltWindow>("SmeltWindow");
  registry.Register<SmeltElement>("SmeltElement");
}
