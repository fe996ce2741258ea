/*
 * Checks the in-place XOR that the boot tests use to encode their text table: the period of its
 * key stream, its reversal by a second pass, and empty input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Encrypter.h"

namespace {

constexpr const char* kKey = "Qk7mZ2pR9xT4vB1n";

TEST(EncrypterTest, KeyStreamRepeatsEverySeventeenBytes) {
  // XOR with zero leaves the key stream itself, here three periods of it.
  std::vector<uint8_t> zeros(3 * 17, 0);
  Encrypter::EncodeXor(zeros, kKey);
  const std::string key = kKey;
  int plainCycleMatches = 0;
  for (std::size_t i = 0; i < zeros.size(); ++i) {
    // The 16-character key is followed by its first character again, so bytes 16 and 17 are both
    // key[0]; a plain cycle would have key[1] at byte 17.
    const std::size_t j = i % 17;
    ASSERT_EQ(zeros[i], static_cast<uint8_t>(key[j == 16 ? 0 : j])) << i;
    const bool plainCycleAgrees = zeros[i] == static_cast<uint8_t>(key[i % 16]);
    if (i <= 16) {
      EXPECT_TRUE(plainCycleAgrees) << i;
    } else if (plainCycleAgrees) {
      ++plainCycleMatches;
    }
  }
  // A plain 16-byte cycle is right up to byte 16 and wrong for most bytes after.
  EXPECT_LT(plainCycleMatches, 6);
}

TEST(EncrypterTest, ScramblingIsItsOwnInverse) {
  const std::string text = "1001,确定,確定,OK\r\n1002,取消,取消,Cancel\n";
  std::string bytes = text;
  Encrypter::EncodeXor(bytes, kKey);
  // Rules out a pass that does nothing, which would also give the text back.
  EXPECT_NE(bytes, text);
  Encrypter::EncodeXor(bytes, kKey);
  EXPECT_EQ(bytes, text);
}

TEST(EncrypterTest, EmptyBufferOrKeyChangesNothing) {
  std::string bytes = "abc";
  Encrypter::EncodeXor(bytes, "");
  EXPECT_EQ(bytes, "abc");
  std::string empty;
  Encrypter::EncodeXor(empty, kKey);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
