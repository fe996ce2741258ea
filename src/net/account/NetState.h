#pragma once

#include <cstdint>

// What one account-server exchange reports to its handler.
enum class NetState : int32_t {
  Begine = 0,    // posted
  Progress = 1,  // the transfer moved
  Error = 2,     // finished with an error (no connection, an HTTP status outside 200-299)
  Timeout = 3,   // no progress for the exchange's time-out
  Succeed = 4,   // finished without an error
};
