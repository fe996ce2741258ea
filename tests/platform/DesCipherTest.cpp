/*
 * Checks DES encryption with padding, and the raw block calls beneath it, against fixed expected
 * values and by decrypting again. Small helpers turn text and hex into byte vectors and back so
 * that results compare as readable strings. The raw calls add no padding, which lets the tests
 * build cipher text with wrong padding and confirm that both ways of decrypting refuse it.
 */
#include "platform/DesCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Takes two digits per byte, so "0123" gives 0x01 and 0x23. A single digit left at the end is
// ignored.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    // The high four bits come first: 0x3f becomes '3', then 'f'.
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

TEST(DesCipherTest, PaddedEncryptionMatchesIndependentCheckValues) {
  struct Case {
    std::string plain;
    std::string cipherHex;
  };
  // The lengths cover the padding rule. Empty text becomes one block of padding, 8 bytes gain a
  // whole extra block, and 12 bytes gain 4 to make 16. The first result reappears as the last
  // block of the second, since both encrypt the same padding block independently of what precedes
  // it.
  const Case cases[] = {
      {"", "feb959b7d4642fcb"},
      {"ABCDEFGH", "96de603eaed6256ffeb959b7d4642fcb"},
      {"hello, world", "8284d633ce07f0dc5bac9e2c0da1e247"},
  };
  auto cipher = DesCipher::FromText("12345678");
  ASSERT_TRUE(cipher) << cipher.Error();
  for (const Case& c : cases) {
    auto encrypted = cipher.Value().Encrypt(Bytes(c.plain));
    EXPECT_EQ(ToHex(encrypted), c.cipherHex) << '"' << c.plain << '"';
    auto decrypted = cipher.Value().Decrypt(encrypted);
    ASSERT_TRUE(decrypted) << decrypted.Error();
    EXPECT_EQ(decrypted.Value(), Bytes(c.plain));
  }
}

TEST(DesCipherTest, RawBlockMatchesStandardVector) {
  auto cipher = DesCipher::FromKey(FromHex("0123456789abcdef"));
  ASSERT_TRUE(cipher) << cipher.Error();
  auto plain = Bytes("Now is t");
  // The output must be sized beforehand: the block call fills it and does not grow it.
  std::vector<std::uint8_t> block(8);
  cipher.Value().EncryptBlocks(plain, block);
  EXPECT_EQ(ToHex(block), "3fa40e8a984d4815");
  // Input and output may be the same buffer.
  cipher.Value().DecryptBlocks(block, block);
  EXPECT_EQ(block, plain);
}

TEST(DesCipherTest, RefusesKeysThatAreNotEightUsableBytes) {
  EXPECT_FALSE(DesCipher::FromText("1234567"));
  EXPECT_FALSE(DesCipher::FromText("123456789"));
  // Eight characters but more than eight UTF-8 bytes.
  EXPECT_FALSE(DesCipher::FromText("密钥1234"));
  // A DES weak key: encrypting twice would give the plain text back.
  EXPECT_FALSE(DesCipher::FromKey(FromHex("0101010101010101")));
}

TEST(DesCipherTest, EncryptWithABadKeyFailsInsteadOfReturningThePlainText) {
  auto encrypted = DesEncrypt(Bytes("secret token"), "short");
  EXPECT_FALSE(encrypted);
  EXPECT_FALSE(encrypted.Error().empty());
}

TEST(DesCipherTest, DecryptRejectsBadLengthsAndBadPadding) {
  auto cipher = DesCipher::FromText("12345678").Value();
  auto good = cipher.Encrypt(Bytes("hello, world"));

  EXPECT_FALSE(cipher.Decrypt({}));
  // Dropping one byte leaves 15, which is not a multiple of the 8-byte block.
  EXPECT_FALSE(cipher.Decrypt(std::vector<std::uint8_t>(good.begin(), good.end() - 1)));
  EXPECT_FALSE(cipher.Decrypt(std::vector<std::uint8_t>(7, 0)));

  // Blocks whose plain text ends in padding bytes 0, 9, or 2 after a 3.
  std::vector<std::vector<std::uint8_t>> badPlainBlocks = {
      {1, 2, 3, 4, 5, 6, 7, 0},
      {1, 2, 3, 4, 5, 6, 7, 9},
      {1, 2, 3, 4, 5, 6, 3, 2},
  };
  for (auto block : badPlainBlocks) {
    // Encrypt would add correct padding, so the raw call is used to produce these blocks. In the
    // third, the last byte 2 claims two padding bytes, but the one before it is 3.
    cipher.EncryptBlocks(block, block);
    EXPECT_FALSE(cipher.Decrypt(block));
  }
  // A different key turns the padding into noise.
  EXPECT_FALSE(DesDecrypt(good, "87654321"));
}

TEST(DesCipherTest, DecryptingInPlaceGivesThePlainBytesAndRefusesWhatDecryptRefuses) {
  auto cipher = DesCipher::FromText("12345678").Value();
  for (const char* text : {"", "ABCDEFGH", "hello, world"}) {
    std::vector<std::uint8_t> buffer = cipher.Encrypt(Bytes(text));
    ASSERT_TRUE(cipher.DecryptInPlace(buffer)) << text;
    // The vector shrinks to the plain length: "hello, world" goes from 16 bytes to 12, and the
    // empty text from 8 to 0.
    EXPECT_EQ(buffer, Bytes(text));
  }
  std::vector<std::uint8_t> empty;
  EXPECT_FALSE(cipher.DecryptInPlace(empty));
  std::vector<std::uint8_t> ragged(7, 0);
  EXPECT_FALSE(cipher.DecryptInPlace(ragged));
  std::vector<std::uint8_t> badPadding = {1, 2, 3, 4, 5, 6, 3, 2};
  cipher.EncryptBlocks(badPadding, badPadding);
  EXPECT_FALSE(cipher.DecryptInPlace(badPadding));
}

}  // namespace
}  // namespace platform
