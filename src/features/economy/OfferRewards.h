#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "ui/icon/PropElement.h"

// The reward icons of a gift pack or a VIP level: a fixed number of cells
// drawing the first reward cells [item id, count] that fit, with details on
// tap; the cells left over are hidden. Main thread.
namespace OfferRewards {

void ShowCell(PropElement* cell, const std::vector<int32_t>* reward, int32_t quality);

template <std::size_t N>
void Show(const std::array<engine::Handle<PropElement>, N>& cells, const std::vector<std::vector<int32_t>>& rewards,
          int32_t quality) {
  for (std::size_t i = 0; i < N; ++i) ShowCell(cells[i].Get(), i < rewards.size() ? &rewards[i] : nullptr, quality);
}

}  // namespace OfferRewards
