#pragma once

namespace sandbox {

class GameHandlerRegistry;

// One function per area of the game, each in its own file, adding that
// area's request handlers. A new area adds its function here and to
// AddGameHandlers.
void AddLoginHandlers(GameHandlerRegistry& registry);
void AddMainScreenHandlers(GameHandlerRegistry& registry);
void AddStageHandlers(GameHandlerRegistry& registry);
void AddItemUseHandlers(GameHandlerRegistry& registry);
void AddShopHandlers(GameHandlerRegistry& registry);

// Every area's handlers.
void AddGameHandlers(GameHandlerRegistry& registry);

}  // namespace sandbox
