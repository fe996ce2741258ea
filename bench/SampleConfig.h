#pragma once

#include <stdexcept>
#include <string>

#include "app/ClientConfig.h"

namespace bench {

// The client configuration of this build (its table and body keys), read
// once; the benchmarks decode with the keys the client itself uses.
inline const ClientConfig& SampleConfig() {
  static const ClientConfig config = [] {
    ClientConfigLoadResult loaded = ClientConfig::Load(std::string(CLIENT_BINARY_DIR) + "/resources/config/client.json");
    if (!loaded.config) throw std::runtime_error("no client configuration: " + loaded.error);
    return *loaded.config;
  }();
  return config;
}

}  // namespace bench
