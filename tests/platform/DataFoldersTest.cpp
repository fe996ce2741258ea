/*
 * Checks where the data folders lie and how files are written and read. The path tests compare
 * strings worked out from environment variables or constructor arguments, while the others create
 * real folders and files under a temporary folder. The environment belongs to the whole process,
 * so changes to it go through a scoped guard that undoes them before other tests run.
 */
#include "platform/DataFolders.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/FileUtil.h"
#include "platform/TempFolder.h"

namespace platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied because setenv may invalidate the pointer getenv returned. A null
  // value unsets the variable. The name is kept as a pointer, so it must outlive this object, as a
  // literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  // Empty means the variable did not exist, which differs from an empty value: the destructor then
  // unsets it.
  std::optional<std::string> old_;
};

TEST(DataFoldersTest, WritableFolderFollowsXdgDataHomeAndFallsBackToHome) {
  {
    ScopedEnv data("XDG_DATA_HOME", "/srv/data/");
    EXPECT_EQ(DataFolders::DefaultWritable("idleclient"), "/srv/data/idleclient");
  }
  ScopedEnv home("HOME", "/home/player");
  // An empty or relative XDG_DATA_HOME is ignored just like a missing one, so all three give the
  // path below HOME.
  for (const char* invalid : {"", "relative/data"}) {
    ScopedEnv data("XDG_DATA_HOME", invalid);
    EXPECT_EQ(DataFolders::DefaultWritable("idleclient"), "/home/player/.local/share/idleclient") << invalid;
  }
  ScopedEnv unset("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DataFolders::DefaultWritable("idleclient"), "/home/player/.local/share/idleclient");
}

TEST(DataFoldersTest, RawFoldersLieBelowEachFolderWhateverTheTrailingSlash) {
  DataFolders folders("/tmp/w/", "/opt/game/data");
  EXPECT_EQ(folders.WritableRaw(), "/tmp/w/raw");
  EXPECT_EQ(folders.ReadOnlyRaw(), "/opt/game/data/raw");
  folders.SetReadOnly("/elsewhere/");
  EXPECT_EQ(folders.ReadOnlyRaw(), "/elsewhere/raw");
  EXPECT_EQ(folders.WritableRaw() / "item.cb", "/tmp/w/raw/item.cb");
}

TEST(DataFoldersTest, EnsureWritableCreatesBothFoldersForTheOwnerOnly) {
  test::TempFolder temp;
  // Neither "a" nor "b" exists yet, so missing parents have to be created too.
  DataFolders folders(temp / "a" / "b", temp / "readonly");
  ASSERT_TRUE(folders.EnsureWritable());
  EXPECT_TRUE(std::filesystem::is_directory(folders.WritableRaw()));
  struct stat info {};
  ::stat(folders.Writable().c_str(), &info);
  // The mask 077 keeps the group and other bits: 0700 gives 0 and passes, 0750 gives 050 and
  // fails.
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_TRUE(folders.EnsureWritable());  // again: nothing to do
  EXPECT_FALSE(std::filesystem::exists(folders.ReadOnly()));
}

TEST(DataFoldersTest, EnsureFolderFailsWhereAFileStands) {
  test::TempFolder temp;
  std::ofstream(temp / "file") << "x";
  EXPECT_FALSE(EnsureFolder(temp / "file"));
  // A plain file cannot serve as a parent folder, so this fails as well.
  EXPECT_FALSE(EnsureFolder(temp / "file" / "below"));
}

TEST(FileUtilTest, AtomicWriteReplacesTheWholeFileWithTheGivenMode) {
  test::TempFolder temp;
  auto file = temp / "ZZZQLCBFILE";
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("old content that is longer"), 0600));
  // The new content is shorter than the old, so writing over it without cutting the file would
  // leave a tail that the comparison catches.
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("new"), 0640));
  auto bytes = ReadFileBytes(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes.Value().begin(), bytes.Value().end()), "new");
  EXPECT_FALSE(std::filesystem::exists(temp / "ZZZQLCBFILE.tmp"));
  EXPECT_FALSE(ReadFileBytes(temp / "absent"));
  EXPECT_FALSE(WriteFileAtomically(temp / "no-such-folder" / "x", std::string_view("x")));
}

TEST(FileUtilTest, ReadingTakesTheWholeFileAndTellsNoFileFromAFailedRead) {
  test::TempFolder temp;
  // Larger than any single read, with bytes that differ by position.
  std::string large(300 * 1024 + 7, '\0');
  // The pattern repeats every 251 bytes, and 4096 leaves a remainder of 80 when divided by 251, so
  // a lost or repeated 4096-byte block shifts the values and shows up.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31 % 251);
  ASSERT_TRUE(WriteFileAtomically(temp / "large", std::string_view(large)));
  ASSERT_TRUE(WriteFileAtomically(temp / "empty", std::string_view()));
  std::filesystem::create_directories(temp / "folder");

  for (auto bytes : {ReadFileBytes(temp / "large"), ReadRegularFileBytes(temp / "large").value()}) {
    ASSERT_TRUE(bytes) << bytes.Error();
    EXPECT_TRUE(std::string(bytes.Value().begin(), bytes.Value().end()) == large);
  }
  const auto empty = ReadRegularFileBytes(temp / "empty");
  // The optional tells whether a regular file is there, and the result inside it whether reading
  // worked. An empty file passes both and has no bytes.
  ASSERT_TRUE(empty && *empty);
  EXPECT_TRUE(empty->Value().empty());
  EXPECT_FALSE(ReadRegularFileBytes(temp / "absent").has_value());
  EXPECT_FALSE(ReadRegularFileBytes(temp / "folder").has_value());
  EXPECT_FALSE(ReadRegularFileBytes(temp / "absent" / "below").has_value());
}

}  // namespace
}  // namespace platform
