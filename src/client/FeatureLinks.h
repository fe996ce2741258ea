#pragma once

class NetListenerRegistry;

// The feature libraries' steps that are more than one call into the library:
// the listeners each adds (false when the registry refused one) and the
// links that reach it from the layers below (filled once the managers
// exist). Main thread.

bool AddStageListeners(NetListenerRegistry& registry);
// The mail listener, which so far answers the gift codes.
bool AddEconomyListeners(NetListenerRegistry& registry);
// The clock's hidden auto-play entry of the chapter window.
void LinkStages();
// The clock's hidden auto-play entry of the item popup.
void LinkBag();

bool AddEquipmentListeners(NetListenerRegistry& registry);

bool AddPetListeners(NetListenerRegistry& registry);

bool AddBossListeners(NetListenerRegistry& registry);
