#pragma once

#include "engine/Routine.h"

// The developer mode's daily chores, run by the main screen. They report
// fights as won without fighting, so they run only where the configuration
// switched that mode on and the build talks to the release servers; every
// request goes out without waiting for its reply, and later steps read
// whatever the store holds then. It reaches nothing of the main screen but
// the routine the screen runs it in. Main thread.
namespace MainDailyRoutine {

engine::Routine Run();

}  // namespace MainDailyRoutine
