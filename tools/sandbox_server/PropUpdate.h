#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "proto/client/HumanProp.pb.h"

namespace sandbox {

// One property update carrying each (property, value) in order: how a
// request's counters reach the client's properties.
[[nodiscard]] inline com::halcyon::protomsg::SCHumanPropLongUpdate PropUpdate(
    std::initializer_list<std::pair<com::halcyon::protomsg::EHumanPropLong, int64_t>> values) {
  com::halcyon::protomsg::SCHumanPropLongUpdate update;
  for (const auto& [type, value] : values) {
    com::halcyon::protomsg::HumanPropLongPB* prop = update.add_props();
    prop->set_type(type);
    prop->set_value(value);
  }
  return update;
}

}  // namespace sandbox
