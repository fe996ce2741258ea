/*
 * Keeps the one service table in a function-local static, its slots empty until Install.
 */
#include "app/BootServices.h"

#include <utility>

namespace {

BootServices& Installed() {
  static BootServices services;
  return services;
}

}  // namespace

void BootServices::Install(BootServices services) { Installed() = std::move(services); }

const BootServices& BootServices::Current() { return Installed(); }
