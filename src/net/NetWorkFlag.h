#pragma once

#include <cstdint>
#include <string_view>

// The game-server connection's state and state events. CONN_BEGIN to
// CONN_SHUTDOWN are stored as the state; WATING, FETCHED and WATTING_TIMEOUT
// are only raised. Before the first connect or request the state is 0, which
// names no member.
enum class NetWorkFlag : int32_t {
  CONN_BEGIN = 1,
  CONN_SUCCEED = 2,
  CONN_FAULT = 3,
  CONN_TIMEOUT = 4,
  CONN_SHUTDOWN = 5,
  WATING = 6,
  FETCHED = 7,
  WATTING_TIMEOUT = 8,
};

// What a connect is for; only ENTERGAME and ReConnect change what happens.
enum class ConnectState : int32_t {
  Version = 0,
  REGISTER = 1,
  LOGIN = 2,
  ENTERGAME = 3,
  ServerList = 4,
  AppStart = 5,
  ReConnect = 6,
};

// The member's name ("CONN_SUCCEED"), or the number for a value that names
// none (the initial 0), as the connection log shows it.
[[nodiscard]] std::string_view NetWorkFlagName(NetWorkFlag flag);
