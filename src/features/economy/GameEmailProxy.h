#pragma once

#include <span>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

// The listener of the mail messages and of the gift-code reply. So far it
// handles the gift-code reply alone: the items won go to the got-items popup
// (also when there are none) and then "UseCDK" is raised for the gift-code
// window. A reply that does not parse shows and raises nothing. Keeps
// nothing between messages. Made once by NetManager, which owns it; main
// thread.
class GameEmailProxy final : public MessageTableListener<GameEmailProxy> {
 public:
  static constexpr const char* kListenerName = "GameEmailProxy";

  // Adds the factory under this listener's name.
  static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameEmailProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnUseCdk(const NetPackage& package);
};
