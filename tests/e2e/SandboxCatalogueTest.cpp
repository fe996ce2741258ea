#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "proto/MessageRegistry.h"

namespace e2e {
namespace {

// Every request the client's catalogue can send has a handler on the local
// game server: the client messages of the schema, less the ones no
// operation of the catalogue sends (the catalogue's own test keeps the same
// list).
TEST(SandboxCatalogueTest, EveryRequestOfTheCatalogueHasAHandler) {
  const std::set<int32_t> neverSent = {201, 221, 231, 626, 629};
  sandbox::GameHandlerRegistry handlers;
  sandbox::AddGameHandlers(handlers);
  const MessageRegistry& schema = MessageRegistry::Generated();
  std::vector<int32_t> walked;
  for (int32_t id = 1; id < 10000; ++id) {
    if (!schema.Find(MessageDirection::ClientToServer, id) || neverSent.contains(id)) continue;
    walked.push_back(id);
    EXPECT_NE(handlers.Find(id), nullptr) << schema.Describe(MessageDirection::ClientToServer, id);
  }
  EXPECT_GT(walked.size(), 100u) << "the schema's client messages were found";
}

}  // namespace
}  // namespace e2e
