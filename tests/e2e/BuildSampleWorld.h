#pragma once

#include <gtest/gtest.h>

#include <string>

#include "SampleWorld.h"
#include "app/ClientConfig.h"

namespace e2e {

// The build's sample world as the local server reads it: the packed tables
// under the table key of the shipped configuration. Records a test failure
// and gives an empty world when either cannot be read.
inline sandbox::SampleWorld BuildSampleWorld() {
  const ClientConfigLoadResult loaded =
      ClientConfig::Load(std::string(CLIENT_BINARY_DIR) + "/resources/config/client.json");
  EXPECT_TRUE(loaded.config) << loaded.error;
  if (!loaded.config) return {};
  auto world = sandbox::SampleWorld::Load(std::string(CLIENT_BINARY_DIR) + "/data/raw", loaded.config->tableKey);
  EXPECT_TRUE(world) << world.Error();
  return world ? std::move(world).Value() : sandbox::SampleWorld {};
}

}  // namespace e2e
