#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The frame of the game-server connection, as DataHelper writes it. A frame
// is a 9-byte header, the big-endian body length (the header not counted),
// the big-endian message id and one server-type byte, followed by the body.
namespace DataHelper {

inline constexpr int32_t kFrameHeaderSize = 9;

// The frame bytes of one message: header then data. The server type keeps
// its low 8 bits.
[[nodiscard]] std::vector<uint8_t> PackageMessage(int32_t cmd, int32_t serverType, std::span<const uint8_t> data);

// Big-endian signed 32-bit integer at the start of bytes (at least 4).
[[nodiscard]] int32_t ReadFrameInt(std::span<const uint8_t> bytes);

}  // namespace DataHelper
