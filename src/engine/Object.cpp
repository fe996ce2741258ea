/*
 * Hands each object a slot and a generation from one shared table, and recycles the slot when the
 * object dies. The table has no locking, so creation and destruction must stay on one thread.
 */
#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {

struct SlotTable {
  std::vector<detail::ObjectSlot> slots;
  std::vector<uint32_t> free;
  uint64_t nextInstanceId = 1;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

namespace detail {
ObjectSlot* SlotAt(uint32_t index) {
  // The pointer holds only until the table grows: a later object creation may move the slots.
  SlotTable& table = Table();
  return index < table.slots.size() ? &table.slots[index] : nullptr;
}
}  // namespace detail

Object::Object() {
  SlotTable& table = Table();
  if (table.free.empty()) {
    slot_ = static_cast<uint32_t>(table.slots.size());
    table.slots.push_back({});
  } else {
    slot_ = table.free.back();
    table.free.pop_back();
  }
  generation_ = table.slots[slot_].generation;
  instanceId_ = table.nextInstanceId++;
}

// Takes nothing from the source: the copy has its own slot and instance id.
Object::Object(const Object&) : Object() {}

Object::~Object() {
  SlotTable& table = Table();
  // Outdates old handles before the slot is reused: one made at generation 0 no longer matches
  // once this becomes 1, even with a new object in the slot.
  ++table.slots[slot_].generation;
  table.free.push_back(slot_);
}

}  // namespace engine
