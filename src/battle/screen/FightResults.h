#pragma once

#include <cstdint>
#include <string>

#include "app/IWindowManager.h"
#include "ui/windows/WindowID.h"

struct FightState;

// The battle screen's ways into the result window, which each of its parts
// may take. Main thread.
namespace FightResults {

// The result window's stage id of a wild boss is this plus the boss id.
inline constexpr int32_t kWildBossResultBase = 81000;

void Open(IWindowManager& windows, WindowArgs args);
// The fight under way lost, the battle speed reset.
void OpenLoss(IWindowManager& windows, const FightState& fight);
// The stage has ended without a fight to replay (the record built no
// opponent, or the fight asked for is missing): logged with why, the clock
// and the fight stopped, a loss opened.
void EndWithoutFight(IWindowManager& windows, FightState& fight, const std::string& why);

}  // namespace FightResults
