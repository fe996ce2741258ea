#pragma once

// Whether the client waits on something outside its frames: an account or
// resource request, a worker job, a game-server connect, a request queued or
// a reply awaited. Drivers that run frames on a manual clock (the end-to-end
// roads, the benchmarks) let real time pass while it does, so replies meet
// the client's own time-outs as on a player's device. Main thread.
[[nodiscard]] bool ClientAwaitsOutside();
