#pragma once

#include <string_view>
#include <vector>

namespace bench {

// The client as a process of its own, as a window runs it (the real font and
// the offscreen renderer, nothing drawn), logged in with the long-played
// account and settled on the main screen; it writes "main <resident MB>",
// waits for a line on its stdin (the parent has the local servers push the
// long leaderboards meanwhile), opens every window once and writes
// "every <resident MB> <windows opened>". Arguments: the client
// configuration and an empty data folder.
int RunEveryWindowChild(const std::vector<std::string_view>& arguments);

}  // namespace bench
