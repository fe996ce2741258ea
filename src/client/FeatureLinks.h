#pragma once

class NetListenerRegistry;

// The feature libraries' steps that are more than one call into the library:
// the listeners each adds and the links that reach it from the layers below
// (filled once the managers exist). Main thread.

void AddStageListeners(NetListenerRegistry& registry);
// The mail listener, which so far answers the gift codes.
void AddEconomyListeners(NetListenerRegistry& registry);
// The clock's hidden auto-play entry of the chapter window.
void LinkStages();
// The clock's hidden auto-play entry of the item popup.
void LinkBag();

void AddEquipmentListeners(NetListenerRegistry& registry);

void AddPetListeners(NetListenerRegistry& registry);

void AddBossListeners(NetListenerRegistry& registry);
