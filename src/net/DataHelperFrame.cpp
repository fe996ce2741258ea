/*
 * Writes outgoing frames and reads their integers by shifting bytes, so the result does not depend
 * on the machine's byte order.
 */
#include "net/DataHelperFrame.h"

#include <cassert>

namespace DataHelper {
namespace {

void AppendInt(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

}  // namespace

std::vector<uint8_t> PackageMessage(int32_t cmd, int32_t serverType, std::span<const uint8_t> data) {
  std::vector<uint8_t> frame;
  frame.reserve(kFrameHeaderSize + data.size());
  // A 3-byte body writes 00 00 00 03, although the whole frame is 12 bytes long.
  AppendInt(frame, static_cast<uint32_t>(data.size()));
  AppendInt(frame, static_cast<uint32_t>(cmd));
  frame.push_back(static_cast<uint8_t>(serverType & 0xFF));
  frame.insert(frame.end(), data.begin(), data.end());
  return frame;
}

int32_t ReadFrameInt(std::span<const uint8_t> bytes) {
  assert(bytes.size() >= 4);
  const uint32_t value =
      (uint32_t {bytes[0]} << 24) | (uint32_t {bytes[1]} << 16) | (uint32_t {bytes[2]} << 8) | uint32_t {bytes[3]};
  // The bits are assembled unsigned and then reinterpreted, so FF FF FF FE reads as -2.
  return static_cast<int32_t>(value);
}

}  // namespace DataHelper
