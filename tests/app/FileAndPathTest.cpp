/*
 * Checks small helpers for URLs, paths, files and folders, request errors, maps and letter case.
 * The URL and path cases work on strings alone, while FileUtilTest works on disk below a folder
 * named after the running test. One path test replaces a static folder source and puts it back to
 * null before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Extension.h"
#include "app/FileUtil.h"
#include "app/PathHelper.h"
#include "app/UrlUtil.h"

namespace fs = std::filesystem;

namespace {

TEST(UrlUtilTest, CombinePutsExactlyOneSlashAtTheSeam) {
  // The join drops at most one slash from each side and puts one in, so "res" and "//a.cb" keep a
  // double slash. An empty side still gets the slash: "" and "raw" give "/raw".
  struct Case {
    const char* url1;
    const char* url2;
    const char* joined;
  } cases[] = {
      {"http://host/res/", "/a.cb", "http://host/res/a.cb"},
      {"http://host/res", "a.cb", "http://host/res/a.cb"},
      {"http://host/res/", "a.cb", "http://host/res/a.cb"},
      {"http://host/res", "/a.cb", "http://host/res/a.cb"},
      // Only the first of two leading slashes goes.
      {"http://host/res", "//a.cb", "http://host/res//a.cb"},
      {"", "raw", "/raw"},
      {"/data", "", "/data/"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlUtil::Combine(c.url1, c.url2), c.joined) << c.url1 << " + " << c.url2;
}

// Backslashes become slashes before the name is cut off, so Windows paths work on each platform.
// The name is what follows the last slash, empty for "raw/", and the extension starts at the last
// dot: "a.b.c" gives "a.b".
TEST(PathHelperTest, FileNamesAfterNormalising) {
  EXPECT_EQ(PathHelper::NormalizePath("C:\\game\\raw/a.cb"), "C:/game/raw/a.cb");
  EXPECT_EQ(PathHelper::GetFileName("raw/code/Item.cb"), "Item.cb");
  EXPECT_EQ(PathHelper::GetFileName("C:\\game\\Item.cb"), "Item.cb");
  EXPECT_EQ(PathHelper::GetFileName("raw/"), "");
  EXPECT_EQ(PathHelper::GetFileName("Item.cb"), "Item.cb");
  EXPECT_EQ(PathHelper::GetFileNameWithoutExt("raw/textConfig.cb"), "textConfig");
  EXPECT_EQ(PathHelper::GetFileNameWithoutExt("raw/a.b.c"), "a.b");
  EXPECT_EQ(PathHelper::GetFileNameWithoutExt("raw/README"), "README");
}

TEST(PathHelperTest, PersistentPathEndsInOneSlashWithOrWithoutTrailingSlash) {
  EXPECT_EQ(PathHelper::GetPathFromPersistentPath("/home/p/app", "raw"), "/home/p/app/raw/");
  EXPECT_EQ(PathHelper::GetPathFromPersistentPath("/home/p/app", "raw/"), "/home/p/app/raw/");
  EXPECT_EQ(PathHelper::GetPathFromPersistentPath("/home/p/app/", "raw\\sub"), "/home/p/app/raw/sub/");
  // A rooted relative path stands alone.
  EXPECT_EQ(PathHelper::GetPathFromPersistentPath("/home/p/app", "/tmp/x"), "/tmp/x/");
  // Empty: the folder exactly as the platform gives it.
  EXPECT_EQ(PathHelper::GetPathFromPersistentPath("C:\\p", ""), "C:\\p");

  // The form with one argument asks this source for the base folder; the form above gets it passed
  // in.
  PathHelper::SetPersistentFolderSource([] { return std::string("/persist"); });
  EXPECT_EQ(PathHelper::GetPathFromPersistentPath("QuillGame"), "/persist/QuillGame/");
  // The source is static, so this also keeps it from reaching later tests.
  PathHelper::SetPersistentFolderSource(nullptr);
  // No folder known yet: no path at all, never one below the working folder.
  EXPECT_EQ(PathHelper::GetPathFromPersistentPath("QuillGame"), "");
}

class FileUtilTest : public ::testing::Test {
 protected:
  // Removes the folder without creating it, so EnsureFolder has to make the root as well, and
  // other tests make what they need.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("file_util_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Writes exactly one byte, which the size check below relies on. The parent folder must exist,
  // or no file appears.
  static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

  fs::path root_;
};

TEST_F(FileUtilTest, EnsureCreatesFoldersParentsAndEmptyFiles) {
  ASSERT_TRUE(FileUtil::EnsureFolder((root_ / "a/b").string()));
  EXPECT_TRUE(fs::is_directory(root_ / "a/b"));
  // The last part of the path counts as a file name, so only the folders above it are made.
  ASSERT_TRUE(FileUtil::EnsureFileParent((root_ / "c/d/file.cb").string()));
  EXPECT_TRUE(fs::is_directory(root_ / "c/d"));
  EXPECT_FALSE(fs::exists(root_ / "c/d/file.cb"));
  ASSERT_TRUE(FileUtil::EnsureFile((root_ / "e/f.txt").string()));
  EXPECT_EQ(fs::file_size(root_ / "e/f.txt"), 0u);
  // An existing file keeps its content.
  Touch(root_ / "e/g.txt");
  ASSERT_TRUE(FileUtil::EnsureFile((root_ / "e/g.txt").string()));
  EXPECT_EQ(fs::file_size(root_ / "e/g.txt"), 1u);
}

// The flag decides about the top folder itself: false empties and keeps it, true removes it too. A
// missing folder is reported as false, not as done.
TEST_F(FileUtilTest, DeleteFolderEmptiesAndKeepsOrRemovesTheFolder) {
  fs::create_directories(root_ / "top/sub/deeper");
  Touch(root_ / "top/one.txt");
  Touch(root_ / "top/sub/two.txt");
  Touch(root_ / "top/sub/deeper/three.txt");
  ASSERT_TRUE(FileUtil::DeleteFolder((root_ / "top").string(), false));
  EXPECT_TRUE(fs::is_directory(root_ / "top"));
  EXPECT_TRUE(fs::is_empty(root_ / "top"));

  // Filled again, so that the second call also has content to delete.
  Touch(root_ / "top/four.txt");
  ASSERT_TRUE(FileUtil::DeleteFolder((root_ / "top").string(), true));
  EXPECT_FALSE(fs::exists(root_ / "top"));
  EXPECT_FALSE(FileUtil::DeleteFolder((root_ / "missing").string(), true));
}

TEST_F(FileUtilTest, DeleteFolderRemovesLinksWithoutFollowingThem) {
  fs::create_directories(root_ / "keep");
  Touch(root_ / "keep/precious.txt");
  fs::create_directories(root_ / "top");
  // The link leads out of the deleted folder to a sibling. Deletion that went through it would
  // take precious.txt along.
  fs::create_directory_symlink(root_ / "keep", root_ / "top/link");
  ASSERT_TRUE(FileUtil::DeleteFolder((root_ / "top").string(), true));
  EXPECT_TRUE(fs::exists(root_ / "keep/precious.txt"));
}

// Has nothing but the Error() method that HasError needs, so the helper works on a type without a
// common request base.
struct FakeRequest {
  std::optional<std::string> error;
  const std::optional<std::string>& Error() const { return error; }
};

TEST(ExtensionTest, HasErrorOnlyForANonEmptyErrorText) {
  EXPECT_FALSE(Extension::HasError(FakeRequest{}));
  // An error that is present but empty counts as none.
  EXPECT_FALSE(Extension::HasError(FakeRequest{std::string()}));
  EXPECT_TRUE(Extension::HasError(FakeRequest{std::string("404 Not Found")}));
}

TEST(ExtensionTest, FirstEntryOfAMapAndCaseChangesOverARange) {
  // A map is ordered by key, so the first entry is 1 although 3 is listed first.
  const std::map<int, std::string> map{{3, "c"}, {1, "a"}};
  EXPECT_EQ(Extension::FirstKey(map), 1);
  EXPECT_EQ(Extension::FirstValue(map), "a");
  // An empty map has no first entry to return, so the helper throws.
  EXPECT_THROW((void)Extension::FirstValue(std::map<int, int>{}), std::out_of_range);

  // The arguments are start and length: from index 1, three letters of "hello" change. Positions
  // count characters, not UTF-8 bytes, so index 1 lies just behind the Chinese character, and a
  // length past the end stops there.
  EXPECT_EQ(Extension::ToUpper("hello", 1, 3), "hELLo");
  EXPECT_EQ(Extension::ToLower("中ABC", 1, 2), "中abC");
  EXPECT_EQ(Extension::ToUpper("abc", 2, 10), "abC");
}

}  // namespace
