/*
 * Ties each pet and handbook component class to the string under which the registry knows it, in
 * one function that keeps no state; in each call the string passed equals the C++ class name.
 */
#include "features/pets/PetClasses.h"

#include "engine/ComponentRegistry.h"
#include "features/pets/CatchElement.h"
#include "features/pets/PetDevelopWindow.h"
#include "features/pets/PetElement.h"
#include "features/pets/PetInfoWindow.h"
#include "features/pets/PetWindow.h"
#include "features/pets/HandbookElement.h"
#include "features/pets/HandbookWindow.h"

void RegisterPetClasses(engine::ComponentRegistry& registry) {
  registry.Register<PetElement>("PetElement");
  registry.Register<PetWindow>("PetWindow");
  registry.Register<PetDevelopWindow>("PetDevelopWindow");
  registry.Register<PetInfoWindow>("PetInfoWindow");
  registry.Register<CatchElement>("CatchElement");
  registry.Register<HandbookWindow>("HandbookWindow");
  registry.Register<HandbookElement>("HandbookElement");
}
