#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/DesCipher.h"

namespace platform {
class TcpSocket;
}

// One game-server frame in either direction. Outgoing, the body is encrypted
// when the package is made and the frame is built just before it is written;
// the send queue owns it until then. Incoming, NetManager owns one package and
// fills it across frames of the game loop by a resumable parse; a listener
// sees it only for the duration of its HandleNetMessage call, because the
// package is reset right after dispatch. Main thread only.
class NetPackage {
 public:
  static constexpr int32_t kDefaultServerType = 5;
  // The largest body accepted from the server. The login snapshot, the
  // largest message, is far below it; a length above it can only be a broken
  // stream, and honouring it would let one bad header allocate gigabytes.
  static constexpr int32_t kMaxBodyLength = 4 * 1024 * 1024;

  enum class ParseStatus {
    // More bytes are needed; the package keeps what it has.
    Incomplete,
    // The frame is in: Available is set and PackageBytes holds the plain body.
    Complete,
    // The whole frame was read but its body does not decrypt; the stream is
    // still in step, so only this frame is lost.
    BadBody,
    // A length that cannot be true, or the socket failed or closed inside a
    // frame: the stream cannot be brought back into step.
    BrokenStream,
  };
  struct [[nodiscard]] ParseResult {
    ParseStatus status = ParseStatus::Incomplete;
    std::string error;
  };

  // An empty receive package.
  NetPackage() = default;
  // An empty receive package that refuses bodies longer than the cap (at most
  // kMaxBodyLength), for a reader that expects only small frames.
  explicit NetPackage(int32_t maxBodyLength);

  // An outgoing package: the body (the serialised message, empty for a
  // message without fields) is encrypted now. A cipher exists only for a
  // usable key, so the body can never end up in the frame in clear.
  [[nodiscard]] static NetPackage Make(int32_t msgID, int32_t serverType, std::span<const uint8_t> sendBody,
                                       const platform::DesCipher& cipher);
  // A new, unbuilt outgoing package with the same id, server type and
  // encrypted body, so that a frame made from it is byte for byte the first.
  [[nodiscard]] NetPackage CopyRequest() const;

  // Builds the frame once; a second call changes nothing. Always true.
  bool Build();

  // Receives what the socket has of the current incoming frame, at most
  // `available` bytes and never past the frame's end, so the next frame's
  // bytes stay in the socket.
  ParseResult Parse(platform::TcpSocket& socket, std::size_t available, const platform::DesCipher& cipher);

  // Ready for the next frame.
  void Dispose();

  // Frame bytes received so far.
  [[nodiscard]] int32_t Offset() const { return mOffset; }

  // Outgoing: the frame length once built. Incoming: body length + 9 once the
  // length field is in, 0 before.
  int32_t PackageSize = 0;
  int32_t MsgID = 0;
  int32_t ServerType = kDefaultServerType;
  // Outgoing only: the encrypted body.
  std::vector<uint8_t> SendMsgBody;
  // Outgoing: the frame once built. Incoming: the encrypted body while it
  // arrives, decrypted in place, then the plain body once Available; its
  // room is kept from frame to frame up to kKeptRoom, so one long push (a
  // leaderboard, a full mailbox) does not hold its size for the run.
  std::vector<uint8_t> PackageBytes;
  static constexpr std::size_t kKeptRoom = 64 * 1024;
  bool Available = false;

 private:
  ParseResult ReceiveHeader(platform::TcpSocket& socket, std::size_t& available);
  ParseResult Receive(platform::TcpSocket& socket, std::span<uint8_t> into, std::size_t& available);
  ParseResult Complete(const platform::DesCipher& cipher);

  int32_t mOffset = 0;
  std::array<uint8_t, 9> header_ {};
  int32_t maxBodyLength_ = kMaxBodyLength;
  // The length the header announced; PackageBytes holds what came of it.
  int32_t bodyLength_ = 0;
};
