/*
 * Checks account requests, queued worker jobs, web requests and the network manager in turn; the
 * first one busy settles the answer.
 */
#include "client/OutsideWaits.h"

#include "app/AsyncManager.h"
#include "assets/AssetManager.h"
#include "net/NetManager.h"
#include "net/NetWorkFlag.h"
#include "net/account/AccountHttp.h"
#include "platform/WebClient.h"

bool ClientAwaitsOutside() {
  if (AccountHttp::FrontRequest() || AccountHttp::ActiveExchanges() > 0 || AsyncManager::QueuedCount() > 0) return true;
  if (AssetManager::AnyWebRequestActive()) return true;
  // Without a network manager there is no connection to wait for.
  if (const NetManager* net = NetManager::Instance()) {
    return net->Flag() == NetWorkFlag::CONN_BEGIN || net->Flag() == NetWorkFlag::WATING || net->QueuedCount() > 0;
  }
  return false;
}
