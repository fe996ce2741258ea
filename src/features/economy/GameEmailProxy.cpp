#include "features/economy/GameEmailProxy.h"

#include <memory>

#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "data/DataHelperRewards.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

bool GameEmailProxy::AddTo(NetListenerRegistry& registry) {
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GameEmailProxy>(); });
}

std::span<const GameEmailProxy::Route> GameEmailProxy::Routes() {
  static constexpr Route kRoutes[] = {
      {pb::SC_HUMAN_USE_CDK, &GameEmailProxy::OnUseCdk},
  };
  return kRoutes;
}

void GameEmailProxy::OnUseCdk(const NetPackage& package) {
  const auto reply = ProxyMessage::Parse<pb::SCHumanUseCdk>(package, kListenerName);
  if (!reply) return;
  // The popup first, so the window that observes the event finds it open.
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(UserInfoEvents::UseCDK);
}
