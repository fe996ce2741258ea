#pragma once

#include <cstdint>

#include "RoleBook.h"

namespace sandbox {

// How many of the table id the role's stacks hold; 0 without a stack.
[[nodiscard]] inline int64_t Held(const Role& role, int32_t csvId) {
  const auto found = role.items.find(csvId);
  return found == role.items.end() ? 0 : found->second;
}

}  // namespace sandbox
