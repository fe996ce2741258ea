#pragma once

namespace platform {

// The number of processors the program may run on; at least 1. Any thread.
int ProcessorCount();

}  // namespace platform
