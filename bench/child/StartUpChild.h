#pragma once

#include <string_view>
#include <vector>

namespace bench {

// The client as a process of its own, started as the headless program starts
// (no font, no pixels, frames back to back on the manual clock) and played
// to the main screen with the long-played account. Arguments: the client
// configuration, the data folder, and "first" (the account typed in, the
// agreement ticked) or "returning" (the account remembered). On reaching the
// main screen it writes "main <cpu seconds so far>" and ends.
int RunStartUpChild(const std::vector<std::string_view>& arguments);
// A process that does nothing but start: it writes "ready <cpu seconds>" and
// ends, the start-up's baseline.
int RunEmptyChild();

}  // namespace bench
