#pragma once

#include <cstdint>

// The UI languages the text table has columns for. The numeric values are
// stored in the device settings, so they must not change.
enum class eLanguage : int32_t {
  None = 0,
  zhCN = 1,
  zhHantCN = 2,
  English = 3,
};
