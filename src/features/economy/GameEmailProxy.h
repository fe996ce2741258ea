#pragma once

#include <span>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

// The listener of the mail messages, of the gift-code reply and of the
// collection updates. Mail replies and pushes write the mail records
// (EmailSvrData), the rewards they carry go to the got-items popup, and then
// the mail events are raised for the mail window and the main screen; the
// gift-code reply raises "UseCDK" after its popup; a collection update adds
// to the single collection record. A panel or push holding a mail whose
// attachment is not a reward string changes, shows and raises nothing. A
// reply that does not parse does nothing either. Keeps nothing between
// messages. Made once by NetManager, which owns it; main thread.
class GameEmailProxy final : public MessageTableListener<GameEmailProxy> {
 public:
  static constexpr const char* kListenerName = "GameEmailProxy";

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameEmailProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnMailAdd(const NetPackage& package);
  void OnMailDel(const NetPackage& package);
  void OnMailDelAll(const NetPackage& package);
  void OnMailPanel(const NetPackage& package);
  void OnMailRead(const NetPackage& package);
  void OnMailReceive(const NetPackage& package);
  void OnMailReceiveAll(const NetPackage& package);
  void OnUseCdk(const NetPackage& package);
  void OnAtlasUpdate(const NetPackage& package);
};
