#pragma once

namespace engine {
class ComponentRegistry;
}

// Adds the game's scroll views to a template registry by the names window
// templates use: "ScrollListView", "QLScrollRect", "KVSScrollRect",
// "KVSScrollTurnPage", "SlideScrollRect". Call once at start-up, after the
// UI toolkit's own.
void RegisterListComponents(engine::ComponentRegistry& registry);
