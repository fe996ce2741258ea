#include "features/economy/EconomyClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/economy/EmailElement.h"
#include "features/economy/EmailWindow.h"
#include "features/economy/ShopWindow.h"
#include "features/economy/SigninWindow.h"
#include "features/economy/TaskElement.h"
#include "features/economy/TaskWindow.h"

void RegisterEconomyClasses(engine::ComponentRegistry& registry) {
  registry.Register<TaskWindow>("TaskWindow");
  registry.Register<TaskElement>("TaskElement");
  registry.Register<SigninWindow>("SigninWindow");
  registry.Register<ShopWindow>("ShopWindow");
  registry.Register<EmailWindow>("EmailWindow");
  registry.Register<EmailElement>("EmailElement");
}
