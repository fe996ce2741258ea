/*
 * Compares MD5 digests of text with known values, and digests of files with those of the same
 * bytes in memory.
 */
#include "platform/Md5.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/TempFolder.h"

namespace platform {
namespace {

TEST(Md5Test, DigestsTextInEitherCase) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog", true), "9E107D9D372BB6826BD81D3542A419D6");
  // The explicit length 3 keeps the zero byte and the "b"; a plain literal would end after "a".
  EXPECT_EQ(Md5Hex(std::string_view("a\0b", 3)), Md5Hex(std::string("a\0b", 3)));
}

TEST(Md5Test, DigestsAFileLargerThanOneReadLikeTheSameBytesInMemory) {
  test::TempFolder folder;
  std::string content;
  for (int i = 0; i < 200000; ++i) content += static_cast<char>(i * 7);
  // The temporary stream closes here, so all 200000 bytes are written before the file is digested.
  std::ofstream(folder / "data.cb", std::ios::binary) << content;

  auto digest = Md5FileHex(folder / "data.cb", true);
  ASSERT_TRUE(digest) << digest.Error();
  EXPECT_EQ(digest.Value(), Md5Hex(content, true));
}

TEST(Md5Test, MissingFileIsAnError) {
  test::TempFolder folder;
  EXPECT_FALSE(Md5FileHex(folder / "absent"));
  // A folder is an error too, not an empty file.
  EXPECT_FALSE(Md5FileHex(folder.Path()));
}

}  // namespace
}  // namespace platform
