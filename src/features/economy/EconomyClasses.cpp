/*
 * Ties the economy screens' windows and elements to string keys in the engine's component
 * registry, so that a component can be looked up by name instead of by type. The one function
 * passes each class as a template argument next to its key, which is why the full class headers
 * are included here while the header only forward-declares the registry. It keeps no state of its
 * own; the caller supplies the registry.
 */
#include "features/economy/EconomyClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/economy/AchievementAllElement.h"
#include "features/economy/AchievementElement.h"
#include "features/economy/AchievementWindow.h"
#include "features/economy/AndroidPayWindow.h"
#include "features/economy/BowlWindow.h"
#include "features/economy/CardElement.h"
#include "features/economy/CardWindow.h"
#include "features/economy/EmailElement.h"
#include "features/economy/EmailWindow.h"
#include "features/economy/GiftElement.h"
#include "features/economy/RechargeElement.h"
#include "features/economy/RechargeWindow.h"
#include "features/economy/ShopWindow.h"
#include "features/economy/SigninWindow.h"
#include "features/economy/TaskElement.h"
#include "features/economy/TaskWindow.h"
#include "features/economy/VipElement.h"
#include "features/economy/VipWindow.h"

void RegisterEconomyClasses(engine::ComponentRegistry& registry) {
  // The key is free text that the compiler does not check against the type: a renamed class keeps
  // its old key until the string is changed too.
  registry.Register<TaskWindow>("TaskWindow");
  registry.Register<TaskElement>("TaskElement");
  registry.Register<SigninWindow>("SigninWindow");
  registry.Register<ShopWindow>("ShopWindow");
  registry.Register<EmailWindow>("EmailWindow");
  registry.Register<EmailElement>("EmailElement");
  registry.Register<RechargeWindow>("RechargeWindow");
  registry.Register<RechargeElement>("RechargeElement");
  registry.Register<GiftElement>("GiftElement");
  registry.Register<AndroidPayWindow>("AndroidPayWindow");
  registry.Register<VipWindow>("VipWindow");
  registry.Register<VipElement>("VipElement");
  registry.Register<CardWindow>("CardWindow");
  registry.Register<CardElement>("CardElement");
  registry.Register<BowlWindow>("BowlWindow");
  registry.Register<AchievementWindow>("AchievementWindow");
  registry.Register<AchievementElement>("AchievementElement");
  registry.Register<AchievementAllElement>("AchievementAllElement");
}
