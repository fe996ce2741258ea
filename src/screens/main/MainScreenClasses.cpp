/*
 * Ties two class name strings to the C++ window types registered under them.
 */
#include "screens/main/MainScreenClasses.h"

#include "engine/ComponentRegistry.h"
#include "screens/main/MainTitleWindow.h"
#include "screens/main/MainWindow.h"

void RegisterMainScreenClasses(engine::ComponentRegistry& registry) {
  registry.Register<MainWindow>("MainWindow");
  registry.Register<MainTitleWindow>("MainTitleWindow");
}
