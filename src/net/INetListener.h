#pragma once

#include <cstdint>
#include <vector>

class NetPackage;

// A handler of server messages. NetManager routes every complete server
// message to the listeners registered for its id, on the main thread, one
// message per frame. The package is valid only during HandleNetMessage:
// parse PackageBytes there and keep no reference. An exception thrown here
// loses that one message and is logged; it never reaches the game.
class INetListener {
 public:
  virtual ~INetListener() = default;

  // The server message ids this listener handles.
  [[nodiscard]] virtual std::vector<int32_t> ListNetMessageInterests() const = 0;
  virtual void HandleNetMessage(const NetPackage& package) = 0;
};
