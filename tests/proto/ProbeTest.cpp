/*
 * Looks up one message type by its full name in the generated descriptor pool.
 */
#include <gtest/gtest.h>
#include <google/protobuf/descriptor.h>
#include "proto/client/Probe2.pb.h"
TEST(Probe, Pool) {
  auto* d = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("com.halcyon.protomsg.Probe2");
  ASSERT_NE(d, nullptr);
}
