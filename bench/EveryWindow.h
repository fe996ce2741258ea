#pragma once

#include <cstddef>

namespace bench {

class BenchClient;

// Opens every window of the game once from the main screen, lets each lay
// out and take its server's replies, and closes it, as a player who has
// looked at everything once; then stands on the main screen again. The
// login road's windows (which would leave the game) were opened on the way
// in and are not opened again. Returns how many windows were opened.
std::size_t OpenEveryWindowOnce(BenchClient& client);

// Frames run on the main screen before any window is opened: the baseline
// frames of the every-window benchmark, and as many before its memory is read.
inline constexpr int kMainScreenFrames = 300;

// The resident memory of this process now, in megabytes.
[[nodiscard]] double ResidentMegabytes();

}  // namespace bench
