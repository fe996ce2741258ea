/*
 * Checks the wire format of one message in both directions: building a request into an encrypted
 * frame, and parsing server frames out of a socket that may hold less or more than one. A frame is
 * a 4-byte big-endian body length, a 4-byte id, one server type byte and the body. The receive
 * tests deliver bytes to a fake socket and call Parse, which keeps its progress in the package
 * until the frame is complete. Dispose readies the package for the next frame. BadBody loses one
 * frame, while BrokenStream means that the frame borders are lost.
 */
#include "net/NetPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "net/DataHelperFrame.h"
#include "net/NetEncrypter.h"
#include "platform/FakeTcpSocket.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Status = NetPackage::ParseStatus;

// Reads two digits at a time, so "feb9" gives 0xfe and 0xb9. A last digit without a partner is
// ignored.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Writes the high half of each byte first, in lower case, to match the expected strings in the
// tests.
std::string ToHex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The key has to be exactly 8 bytes, or there would be no cipher for Value() to return.
platform::DesCipher TestCipher() { return platform::DesCipher::FromText("12345678").Value(); }

// A frame as the server sends it: header, then the body encrypted.
Bytes ServerFrame(int32_t id, const Bytes& plain, uint8_t serverType = 5) {
  // The length in the header is that of the encrypted body: 12 plain bytes become 16, and the
  // frame is 25 bytes long.
  return DataHelper::PackageMessage(id, serverType, TestCipher().Encrypt(plain));
}

// One package is used for a whole test, so bytes left from an earlier parse can show up in a later
// one.
class ReceiveTest : public ::testing::Test {
 protected:
  // The fake socket has to be connected before it is read, and the connect completes only when it
  // is polled.
  void SetUp() override {
    socket_.BeginConnect("127.0.0.1", 9001);
    ASSERT_EQ(socket_.PollConnect(), platform::ConnectStatus::Connected);
  }
  // Offers all the waiting bytes, which may be more than one frame. Parse must take only its own.
  NetPackage::ParseResult Parse() { return package_.Parse(socket_, socket_.incoming.size(), cipher_); }

  platform::test::FakeTcpSocket socket_;
  platform::DesCipher cipher_ = TestCipher();
  NetPackage package_;
};

TEST(NetEncrypterTest, MatchesAnIndependentDesImplementation) {
  struct Case {
    std::string plain;
    std::string cipherHex;
  };
  // An empty text is one full block of padding. The 8-byte text ends in that same block,
  // feb959b7d4642fcb, because a text that fills its last block gets another one of padding and
  // blocks are encrypted independently.
  for (const Case& c : {Case {"", "feb959b7d4642fcb"}, Case {"ABCDEFGH", "96de603eaed6256ffeb959b7d4642fcb"},
                        Case {"hello, world", "8284d633ce07f0dc5bac9e2c0da1e247"}}) {
    SCOPED_TRACE(c.plain);
    auto encrypted = NetEncrypter::ToDESEncrypt(Text(c.plain), "12345678");
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(ToHex(encrypted.Value()), c.cipherHex);
    auto decrypted = NetEncrypter::ToDESDecrypt(FromHex(c.cipherHex), "12345678");
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(decrypted.Value(), Text(c.plain));
  }
}

TEST(NetEncrypterTest, AKeyThatIsNotEightBytesIsAnErrorNotPlainText) {
  // The last key has five characters but 9 bytes in UTF-8, so the rule counts bytes and not
  // characters.
  for (const char* key : {"", "1234567", "123456789", "密钥123"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(NetEncrypter::ToDESEncrypt(Text("secret token"), key));
  }
  ClientConfig config;
  config.bodyKey = "short";
  auto cipher = NetEncrypter::BodyCipher(config);
  ASSERT_FALSE(cipher);
  // The message names the setting, so that whoever reads the log knows what to correct.
  EXPECT_NE(cipher.Error().find("bodyKey"), std::string::npos);
  EXPECT_EQ(cipher.Error().find("short"), std::string::npos) << "the key itself is never quoted";
}

TEST(NetPackageTest, AnEmptyMarqueeRequestIsThe17ByteFrame) {
  // Read in order, the bytes are length 8, id 0x66 = 102, server type 5 and one block of padding:
  // 4 + 4 + 1 + 8 = 17.
  NetPackage package = NetPackage::Make(102, 5, {}, TestCipher());
  EXPECT_FALSE(package.Available);
  EXPECT_TRUE(package.Build());
  EXPECT_EQ(ToHex(package.PackageBytes),
            "0000000800000066"
            "05feb959b7d4642fcb");
  EXPECT_EQ(package.PackageSize, 17);
  const Bytes first = package.PackageBytes;
  // Building again must not encrypt or frame the bytes a second time.
  EXPECT_TRUE(package.Build());
  EXPECT_EQ(package.PackageBytes, first);
  // The copy kept for a possible resend frames to the same bytes.
  NetPackage copy = package.CopyRequest();
  EXPECT_FALSE(copy.Available);
  copy.Build();
  EXPECT_EQ(copy.PackageBytes, first);
}

TEST(NetPackageTest, ServerTypeKeepsItsLowByte) {
  NetPackage package = NetPackage::Make(1, 0x104, Text("x"), TestCipher());
  package.Build();
  // Byte 8 follows the two 4-byte numbers. Of 0x104 only 0x04 fits in it.
  EXPECT_EQ(package.PackageBytes[8], 0x04);
}

TEST_F(ReceiveTest, AFrameSplitAtAnyByteGivesTheSameMessage) {
  const Bytes plain = Text("hello, world");
  const Bytes frame = ServerFrame(235, plain);
  // Cuts the 25-byte frame after each of its first 24 bytes, so the break falls inside the length,
  // the id, the body and on the borders between them.
  for (std::size_t cut = 1; cut < frame.size(); ++cut) {
    SCOPED_TRACE(cut);
    package_.Dispose();
    socket_.Deliver(std::span(frame).first(cut));
    EXPECT_EQ(Parse().status, Status::Incomplete);
    EXPECT_FALSE(package_.Available);
    socket_.Deliver(std::span(frame).subspan(cut));
    EXPECT_EQ(Parse().status, Status::Complete);
    EXPECT_TRUE(package_.Available);
    EXPECT_EQ(package_.MsgID, 235);
    // The size is still that of the whole frame, 25, although the bytes now hold only the 12
    // decrypted ones.
    EXPECT_EQ(package_.PackageSize, static_cast<int32_t>(frame.size()));
    EXPECT_EQ(package_.PackageBytes, plain);
  }
}

TEST_F(ReceiveTest, AnEmptyBodyCompletesAfterTheHeaderWhateverTheServerType) {
  for (uint8_t serverType : {0, 5, 255}) {
    SCOPED_TRACE(int {serverType});
    package_.Dispose();
    // The body here is truly absent, with length 0, unlike an encrypted empty text of 8 bytes.
    // Parse must finish at the header and decrypt nothing.
    socket_.Deliver(DataHelper::PackageMessage(208, serverType, {}));
    EXPECT_EQ(Parse().status, Status::Complete);
    EXPECT_EQ(package_.MsgID, 208);
    EXPECT_TRUE(package_.PackageBytes.empty());
  }
}

TEST_F(ReceiveTest, TwoFramesInOneReadArriveAsTwoPackages) {
  Bytes both = ServerFrame(1, Text("first"));
  const Bytes second = ServerFrame(2, Text("second"));
  both.insert(both.end(), second.begin(), second.end());
  socket_.Deliver(both);
  // Both frames are 17 bytes, so Parse is offered 34 and has to stop after the first 17.
  ASSERT_EQ(Parse().status, Status::Complete);
  EXPECT_EQ(package_.PackageBytes, Text("first"));
  EXPECT_EQ(socket_.incoming.size(), second.size()) << "the next frame stays in the socket";
  package_.Dispose();
  ASSERT_EQ(Parse().status, Status::Complete);
  EXPECT_EQ(package_.MsgID, 2);
  EXPECT_EQ(package_.PackageBytes, Text("second"));
}

TEST_F(ReceiveTest, ALongFrameDoesNotKeepItsRoomButASmallOneDoes) {
  const Bytes small(1000, 's');
  socket_.Deliver(ServerFrame(1, small));
  ASSERT_EQ(Parse().status, Status::Complete);
  const std::size_t smallRoom = package_.PackageBytes.capacity();
  package_.Dispose();
  EXPECT_EQ(package_.PackageBytes.capacity(), smallRoom) << "a small frame's room serves the next one";

  // Four times the room a package may keep, so Dispose has to give memory back here.
  const Bytes push(NetPackage::kKeptRoom * 4, 'p');
  socket_.Deliver(ServerFrame(2, push));
  ASSERT_EQ(Parse().status, Status::Complete);
  EXPECT_EQ(package_.PackageBytes, push);
  package_.Dispose();
  EXPECT_LE(package_.PackageBytes.capacity(), NetPackage::kKeptRoom);

  socket_.Deliver(ServerFrame(3, Text("after")));
  ASSERT_EQ(Parse().status, Status::Complete);
  EXPECT_EQ(package_.PackageBytes, Text("after"));
}

TEST_F(ReceiveTest, ABodyThatDoesNotDecryptLosesOnlyItsFrame) {
  // One whole block is a valid length, so Parse reads it all and fails only at decrypting. That
  // leaves the socket at the start of the next frame.
  Bytes garbage(8, 0x41);
  socket_.Deliver(DataHelper::PackageMessage(235, 5, garbage));
  socket_.Deliver(ServerFrame(236, Text("next")));
  EXPECT_EQ(Parse().status, Status::BadBody);
  package_.Dispose();
  ASSERT_EQ(Parse().status, Status::Complete);
  EXPECT_EQ(package_.MsgID, 236);
  EXPECT_EQ(package_.PackageBytes, Text("next"));
}

TEST_F(ReceiveTest, ALengthThatNoBodyCanHaveBreaksTheStream) {
  // 7 and 12 are not multiples of 8. The others are negative or above the limit, and -8 and
  // 0x7FFFFFF8 would pass a check for multiples of 8 alone.
  for (int32_t length : {7, 12, -1, -8, NetPackage::kMaxBodyLength + 8, 0x7FFFFFF8, 0x7FFFFFFF}) {
    SCOPED_TRACE(length);
    package_.Dispose();
    socket_.incoming.clear();
    socket_.Deliver(DataHelper::PackageMessage(235, 5, {}));
    // The unsigned form gives the four bytes of a negative number as they would be on the wire: -1
    // becomes four times 0xFF.
    const auto raw = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i)
      socket_.incoming[static_cast<std::size_t>(i)] = static_cast<uint8_t>(raw >> (24 - 8 * i));
    const auto result = Parse();
    EXPECT_EQ(result.status, Status::BrokenStream);
    EXPECT_NE(result.error.find(std::to_string(length)), std::string::npos);
  }
}

TEST_F(ReceiveTest, TheLargestAllowedBodyIsAccepted) {
  socket_.Deliver(DataHelper::PackageMessage(204, 5, Bytes(static_cast<std::size_t>(NetPackage::kMaxBodyLength), 0)));
  // The bytes are no valid cipher text, but the length itself is fine.
  EXPECT_EQ(Parse().status, Status::BadBody);
}

TEST_F(ReceiveTest, APackageWithACapRefusesLongerBodiesAndTakesOneAtTheCap) {
  NetPackage capped(64);
  // 72 is one block above the cap of 64, so the length alone gets the frame refused.
  socket_.Deliver(DataHelper::PackageMessage(2, 5, Bytes(72, 0)));
  EXPECT_EQ(capped.Parse(socket_, socket_.incoming.size(), cipher_).status, Status::BrokenStream);

  capped.Dispose();
  socket_.incoming.clear();
  // 56 bytes and a block of padding make 64. The cap applies to the encrypted length, so this is
  // the longest plain body that fits.
  const Bytes plain(56, 'x');
  const Bytes frame = ServerFrame(2, plain);
  ASSERT_EQ(frame.size(), 9u + 64u);
  // Byte by byte, as a slow peer sends it.
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    socket_.Deliver(std::span(frame).subspan(i, 1));
    // Each call is told of a single byte, so the package has to carry its position through header
    // and body over 72 incomplete calls.
    ASSERT_EQ(capped.Parse(socket_, 1, cipher_).status, Status::Incomplete) << i;
  }
  socket_.Deliver(std::span(frame).last(1));
  ASSERT_EQ(capped.Parse(socket_, 1, cipher_).status, Status::Complete);
  EXPECT_EQ(capped.PackageBytes, plain);
}

TEST_F(ReceiveTest, ASocketFailureInsideAFrameBreaksTheStream) {
  const Bytes frame = ServerFrame(235, Text("hello"));
  // Five bytes end inside the 9-byte header, so the package is waiting for the other four.
  socket_.Deliver(std::span(frame).first(5));
  ASSERT_EQ(Parse().status, Status::Incomplete);
  socket_.failReads = true;
  // The call says that the missing 4 bytes are there, but the read fails. The rest of the frame
  // cannot be had, so the error is final and not Incomplete.
  EXPECT_EQ(package_.Parse(socket_, 4, cipher_).status, Status::BrokenStream);
}

}  // namespace
