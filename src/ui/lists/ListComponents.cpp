/*
 * Ties each list class to the string a template must spell to get it, so a class can be renamed
 * freely while changing a string breaks the templates using it.
 */
#include "ui/lists/ListComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/lists/KVSScrollRect.h"
#include "ui/lists/KVSScrollTurnPage.h"
#include "ui/lists/QLScrollRect.h"
#include "ui/lists/ScrollListView.h"
#include "ui/lists/SlideScrollRect.h"

void RegisterListComponents(engine::ComponentRegistry& registry) {
  registry.Register<ScrollListView>("ScrollListView");
  registry.Register<QLScrollRect>("QLScrollRect");
  registry.Register<KVSScrollRect>("KVSScrollRect");
  registry.Register<KVSScrollTurnPage>("KVSScrollTurnPage");
  registry.Register<SlideScrollRect>("SlideScrollRect");
}
