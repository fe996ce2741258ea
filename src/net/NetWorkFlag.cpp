/*
 * Maps each connection flag to its own spelling through a switch, returning literals, so the view
 * stays valid for the whole run.
 */
#include "net/NetWorkFlag.h"

std::string_view NetWorkFlagName(NetWorkFlag flag) {
  switch (flag) {
    case NetWorkFlag::CONN_BEGIN:
      return "CONN_BEGIN";
    case NetWorkFlag::CONN_SUCCEED:
      return "CONN_SUCCEED";
    case NetWorkFlag::CONN_FAULT:
      return "CONN_FAULT";
    case NetWorkFlag::CONN_TIMEOUT:
      return "CONN_TIMEOUT";
    case NetWorkFlag::CONN_SHUTDOWN:
      return "CONN_SHUTDOWN";
    case NetWorkFlag::WATING:
      return "WATING";
    case NetWorkFlag::FETCHED:
      return "FETCHED";
    case NetWorkFlag::WATTING_TIMEOUT:
      return "WATTING_TIMEOUT";
  }
  // Reached by a value outside the enum, such as the initial state 0.
  return "0";
}
