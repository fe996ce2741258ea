#include "net/NetPackage.h"

#include <algorithm>

#include "net/DataHelperFrame.h"
#include "platform/TcpSocket.h"

using platform::DesCipher;

namespace {

constexpr int32_t kHeaderSize = DataHelper::kFrameHeaderSize;

NetPackage::ParseResult Broken(std::string error) { return {NetPackage::ParseStatus::BrokenStream, std::move(error)}; }

}  // namespace

NetPackage::NetPackage(int32_t maxBodyLength) : maxBodyLength_(std::clamp(maxBodyLength, 0, kMaxBodyLength)) {}

NetPackage NetPackage::Make(int32_t msgID, int32_t serverType, std::span<const uint8_t> sendBody,
                            const DesCipher& cipher) {
  NetPackage package;
  package.MsgID = msgID;
  package.ServerType = serverType;
  package.SendMsgBody = cipher.Encrypt(sendBody);
  return package;
}

NetPackage NetPackage::CopyRequest() const {
  NetPackage copy;
  copy.MsgID = MsgID;
  copy.ServerType = ServerType;
  copy.SendMsgBody = SendMsgBody;
  return copy;
}

bool NetPackage::Build() {
  if (Available) return true;
  PackageBytes = DataHelper::PackageMessage(MsgID, ServerType, SendMsgBody);
  PackageSize = static_cast<int32_t>(PackageBytes.size());
  Available = true;
  return true;
}

NetPackage::ParseResult NetPackage::Parse(platform::TcpSocket& socket, std::size_t available, const DesCipher& cipher) {
  if (Available) return {ParseStatus::Complete, {}};
  if (mOffset < kHeaderSize) {
    ParseResult header = ReceiveHeader(socket, available);
    if (header.status != ParseStatus::Complete) return header;
    if (bodyLength_ == 0) {
      PackageBytes.clear();
      Available = true;
      return {ParseStatus::Complete, {}};
    }
  }
  // The body grows with the bytes as they come, never ahead of them, so a
  // header alone cannot make it take memory; clear() keeps its room, so a
  // frame no larger than an earlier one reallocates nothing.
  const std::size_t have = PackageBytes.size();
  const std::size_t take = std::min(static_cast<std::size_t>(bodyLength_) - have, available);
  PackageBytes.resize(have + take);
  ParseResult body = Receive(socket, std::span<uint8_t>(PackageBytes).subspan(have), available);
  PackageBytes.resize(static_cast<std::size_t>(mOffset - kHeaderSize));
  if (body.status != ParseStatus::Complete) return body;
  if (PackageBytes.size() < static_cast<std::size_t>(bodyLength_)) return {ParseStatus::Incomplete, {}};
  return Complete(cipher);
}

NetPackage::ParseResult NetPackage::ReceiveHeader(platform::TcpSocket& socket, std::size_t& available) {
  auto missing = std::span<uint8_t>(header_).subspan(static_cast<std::size_t>(mOffset));
  const int32_t before = mOffset;
  ParseResult received = Receive(socket, missing, available);
  if (received.status == ParseStatus::BrokenStream) return received;
  if (before < 4 && mOffset >= 4) {
    const int32_t length = DataHelper::ReadFrameInt(header_);
    // A negative length, or one that no encrypted body can have, means the
    // stream is out of step; reading on would take body bytes for headers.
    if (length < 0 || length > maxBodyLength_ || length % DesCipher::kBlockSize != 0) {
      return Broken("帧长度非法: " + std::to_string(length));
    }
    PackageSize = length + kHeaderSize;
    bodyLength_ = length;
    PackageBytes.clear();
  }
  if (before < 8 && mOffset >= 8) {
    MsgID = DataHelper::ReadFrameInt(std::span<const uint8_t>(header_).subspan(4));
  }
  // The server-type byte of a received frame means nothing to the client.
  return {mOffset == kHeaderSize ? ParseStatus::Complete : ParseStatus::Incomplete, {}};
}

NetPackage::ParseResult NetPackage::Receive(platform::TcpSocket& socket, std::span<uint8_t> into,
                                            std::size_t& available) {
  std::size_t filled = 0;
  while (filled < into.size() && available > 0) {
    const std::size_t want = std::min(into.size() - filled, available);
    platform::IoResult result = socket.Receive(into.subspan(filled, want));
    if (result.status == platform::IoStatus::Failed) return Broken("接收失败: " + result.error);
    if (result.status == platform::IoStatus::Closed) return Broken("连接在帧中途关闭: " + result.error);
    if (result.bytes == 0) break;
    filled += result.bytes;
    available -= std::min(available, result.bytes);
    mOffset += static_cast<int32_t>(result.bytes);
  }
  return {filled == into.size() ? ParseStatus::Complete : ParseStatus::Incomplete, {}};
}

NetPackage::ParseResult NetPackage::Complete(const DesCipher& cipher) {
  // Decrypted where it arrived: a body is copied neither out nor back.
  if (platform::Status plain = cipher.DecryptInPlace(PackageBytes); !plain) {
    PackageBytes.clear();
    return {ParseStatus::BadBody, "解密失败: " + plain.Error()};
  }
  Available = true;
  return {ParseStatus::Complete, {}};
}

void NetPackage::Dispose() {
  PackageSize = 0;
  MsgID = 0;
  mOffset = 0;
  Available = false;
  PackageBytes.clear();
  if (PackageBytes.capacity() > kKeptRoom) std::vector<uint8_t>().swap(PackageBytes);
  bodyLength_ = 0;
  header_ = {};
}
