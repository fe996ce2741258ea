#pragma once

#include <cstdint>
#include <string>

// What the boot asks of the game-server client (the networking layer
// implements it on its NetManager singleton and hands it over through
// BootServices).
class INetManager {
 public:
  virtual ~INetManager() = default;

  // The game-server address of the next connect (NetManager.ConnetIP and
  // ConnetPort).
  virtual void SetConnetAddress(const std::string& host, int32_t port) = 0;
};
