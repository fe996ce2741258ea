// The data update's rules, against a resource server made of local files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "AssetsTest.h"
#include "UpdateRecorder.h"
#include "app/Hasher.h"
#include "app/UrlUtil.h"
#include "assets/AssetManager.h"
#include "assets/QLDataHost.h"
#include "assets/RawFolders.h"

namespace assets::testing {
namespace {

namespace fs = std::filesystem;

// Update tests lay out a server folder, and where needed raw folders, under the fixture's
// temporary data folder, then start an update on a LoadingWindow object and step the engine until
// the recorder holds a finish or the updater pauses. Manifest lines have the form
// key|digest|size|preload, and this helper fills digest and size from real bytes, so a test that
// needs a mismatch writes other bytes or spells the line out. The URL, key and raw folder tests at
// the end call those rules directly, with no update running.
std::string Line(const std::string& key, const std::string& bytes, const std::string& preload = "1") {
  return key + "|" + Hasher::CalcHash(bytes) + "|" + std::to_string(bytes.size()) + "|" + preload;
}

class DataUpdateTest : public AssetsTest {
 protected:
  // The base fixture is built first, so data_ already exists here. The URL is static and outlives
  // a test, which is why each fixture sets it again for its own temporary folder.
  DataUpdateTest() { QLDataHost::SetUrl("file://" + (data_ / "server").string() + "/"); }

  // Publishes the files and a manifest of the given lines with its digest.
  void Publish(const std::map<std::string, std::string>& files, const std::string& manifest) {
    for (const auto& [key, bytes] : files) WriteFile(data_ / "server" / key, bytes);
    WriteFile(data_ / "server/ZZZQLCBFILE", manifest);
    // The digest covers the manifest's exact bytes, so even a differing line break at the end
    // makes it another manifest.
    WriteFile(data_ / "server/ZZZhash", Hasher::CalcHash(manifest));
  }

  // Runs an update to its end (or its pause); true when it finished.
  bool RunUpdate() {
    update_.BeginUpdate(engine::GameObject::Create("LoadingWindow"));
    // A failed download pauses the updater and never finishes by itself, so the pause must end the
    // wait too. Inst() may be null, hence the check. Running out of frames also gives false.
    return StepUntil([this] {
      QLDataUpdater* updater = QLDataUpdater::Inst();
      return !update_.finished.empty() || (updater && updater->IsPaused());
    }) && !update_.finished.empty();
  }

  // Collects the reports of the whole test, so what follows a Retry is added to the same lists.
  UpdateRecorder update_;
};

TEST_F(DataUpdateTest, EqualDigestRegistersTheLocalEntriesWithoutFetchingTheManifest) {
  const std::string manifest = Line("a.cb", "aaa");
  WriteFile(WritableRaw() / "a.cb", "aaa");
  WriteFile(WritableRaw() / "ZZZQLCBFILE", manifest);
  // Only the digest is published: fetching the manifest would fail.
  WriteFile(data_ / "server/ZZZhash", Hasher::CalcHash(manifest));

  ASSERT_TRUE(RunUpdate());
  ASSERT_EQ(update_.progress.size(), 1u);
  // Empty text is not the same as no text: this closing report carries an empty string, while the
  // first report of an update that fetched the manifest carries nullopt.
  EXPECT_EQ(update_.progress[0].text, std::optional<std::string>(""));
  EXPECT_EQ(update_.progress[0].fraction, 1.0f);
  EXPECT_EQ(update_.finished, std::vector<bool>{false});
  ASSERT_NE(AssetManager::GetCfg("a.cb"), nullptr);
  EXPECT_FALSE(AssetManager::GetCfg("a.cb")->needUpdate);
}

TEST_F(DataUpdateTest, MatchingReadOnlyManifestFinishesAtOnceWithNoEntries) {
  const std::string manifest = Line("a.cb", "aaa");
  WriteFile(ReadOnlyRaw() / "a.cb", "aaa");
  WriteFile(ReadOnlyRaw() / "ZZZQLCBFILE", manifest);
  WriteFile(data_ / "server/ZZZhash", Hasher::CalcHash(manifest));

  ASSERT_TRUE(RunUpdate());
  // The shipped files already match the server, so nothing is registered and nothing is copied to
  // the writable folder.
  EXPECT_EQ(AssetManager::Cfgs().Size(), 0u);
  EXPECT_FALSE(fs::exists(WritableRaw() / "a.cb"));
}

TEST_F(DataUpdateTest, FreshInstallFetchesEveryListedFileIntoItsFolders) {
  // CRLF, LF and a trailing blank line are mixed on purpose: each must end an entry, and the blank
  // one must not count as an entry.
  const std::string manifest = Line("a.cb", "new a") + "\r\n" + Line("sub/b.cb", "new b") + "\n\n";
  Publish({{"a.cb", "new a"}, {"sub/b.cb", "new b"}}, manifest);
  // What ships with the build does not count without a writable manifest.
  WriteFile(ReadOnlyRaw() / "a.cb", "new a");

  ASSERT_TRUE(RunUpdate());
  EXPECT_EQ(ReadFile(WritableRaw() / "a.cb"), "new a");
  EXPECT_EQ(ReadFile(WritableRaw() / "sub/b.cb"), "new b");
  // The manifest is stored byte for byte, mixed line ends included; a rewritten one would no
  // longer have the server's digest.
  EXPECT_EQ(ReadFile(WritableRaw() / "ZZZQLCBFILE"), manifest);
  EXPECT_EQ(update_.errors.size(), 0u);
}

TEST_F(DataUpdateTest, ManifestWithNothingToFetchIsStillStored) {
  WriteFile(WritableRaw() / "a.cb", "aaa");
  WriteFile(WritableRaw() / "ZZZQLCBFILE", Line("a.cb", "aaa"));
  // The extra field changes the manifest's digest but not the digest or size of a.cb, so the
  // manifest is fetched and no data file is.
  const std::string manifest = Line("a.cb", "aaa") + "|a later field";
  Publish({}, manifest);

  ASSERT_TRUE(RunUpdate());
  // The first report has no text and is already at 1.0, as there are no bytes to load; the second
  // is the closing one.
  ASSERT_EQ(update_.progress.size(), 2u);
  EXPECT_FALSE(update_.progress[0].text.has_value());
  EXPECT_EQ(update_.progress[0].fraction, 1.0f);
  EXPECT_EQ(update_.progress[1].text, std::optional<std::string>(""));
  EXPECT_EQ(ReadFile(WritableRaw() / "ZZZQLCBFILE"), manifest);
}

TEST_F(DataUpdateTest, ProgressCountsManifestSizesInMegabytes) {
  // 1572864 is 1.5 * 1048576, so the two entries total 3.00 and the first one done gives 1.50/3.00
  // = 0.5. The files really hold one byte each, which shows that progress comes from the
  // manifest's sizes and not from the bytes received.
  const std::string manifest = "a.cb|" + Hasher::CalcHash("a") + "|1572864|1\nb.cb|" + Hasher::CalcHash("b") + "|1572864|1";
  Publish({{"a.cb", "a"}, {"b.cb", "b"}}, manifest);

  ASSERT_TRUE(RunUpdate());
  // One report at the start, one after each of the two files, and the closing one.
  ASSERT_EQ(update_.progress.size(), 4u);
  EXPECT_FALSE(update_.progress[0].text.has_value());
  EXPECT_EQ(update_.progress[0].fraction, 0.0f);
  EXPECT_EQ(update_.progress[1].text, std::optional<std::string>("已下载<color=#00BF00>1.50兆</color>/3.00兆"));
  EXPECT_EQ(update_.progress[1].fraction, 0.5f);
  EXPECT_EQ(update_.progress[2].text, std::optional<std::string>("已下载<color=#00BF00>3.00兆</color>/3.00兆"));
  EXPECT_EQ(update_.progress[3].fraction, 1.0f);
}

TEST_F(DataUpdateTest, BadAndUnsafeManifestLinesAreLoggedOnceAndSkipped) {
  const std::string manifest = "too|few\n"
                               "size.cb|" + Hasher::CalcHash("x") + "|12kb|1\n"
                               "../escape.cb|" + Hasher::CalcHash("x") + "|1|1\n"
                               "/abs.cb|" + Hasher::CalcHash("x") + "|1|1\n"
                               "back\\slash.cb|" + Hasher::CalcHash("x") + "|1|1\n" +
                               Line("ok/good.cb", "good");
  Publish({{"ok/good.cb", "good"}}, manifest);
  WriteFile(data_ / "escape.cb", "must stay");

  ASSERT_TRUE(RunUpdate());
  // Further frames would raise the counts below if the lines were parsed and logged again.
  StepFrames(10);
  EXPECT_EQ(ReadFile(WritableRaw() / "ok/good.cb"), "good");
  EXPECT_EQ(ReadFile(data_ / "escape.cb"), "must stay");
  EXPECT_FALSE(fs::exists(WritableRaw() / "size.cb"));
  EXPECT_EQ(AssetManager::Cfgs().Size(), 1u);
  EXPECT_EQ(CountLog("字段不足"), 1u);
  EXPECT_EQ(CountLog("文件大小不是数字"), 1u);
  // The three are the parent step, the absolute path and the backslash; the first two bad lines
  // fail on their fields and have messages of their own.
  EXPECT_EQ(CountLog("文件名不安全"), 3u);
}

TEST_F(DataUpdateTest, ChangedLocalFileIsNotedInTheLocalManifestBeforeTheFirstDownload) {
  WriteFile(WritableRaw() / "a.cb", "edited");
  // The entry for a.cb has the digest of "aaa" while the disk holds "edited", and gone.cb has no
  // file at all.
  WriteFile(WritableRaw() / "ZZZQLCBFILE", Line("a.cb", "aaa") + "\n" + Line("gone.cb", "ggg", "0") + "\n");
  Publish({{"a.cb", "aaa"}, {"gone.cb", "ggg"}}, Line("a.cb", "aaa") + "\n" + Line("gone.cb", "ggg", "0"));

  update_.BeginUpdate(engine::GameObject::Create("LoadingWindow"));
  Step();
  // Only the digests are corrected: a.cb gets that of "edited" but keeps size 3, though the file
  // now has 6 bytes, and gone.cb gets an empty digest. The lines are rejoined with CRLF and no
  // line break at the end.
  EXPECT_EQ(ReadFile(WritableRaw() / "ZZZQLCBFILE"),
            "a.cb|" + Hasher::CalcHash("edited") + "|3|1\r\ngone.cb||3|0");
  ASSERT_TRUE(StepUntil([this] { return !update_.finished.empty(); }));
  EXPECT_EQ(ReadFile(WritableRaw() / "a.cb"), "aaa");
  EXPECT_EQ(ReadFile(WritableRaw() / "gone.cb"), "ggg");
}

TEST_F(DataUpdateTest, FailedManifestWriteIsLoggedAndTheUpdateStillFinishes) {
  Publish({{"a.cb", "aaa"}}, Line("a.cb", "aaa"));
  // A folder where the manifest belongs cannot be replaced by a file.
  fs::create_directories(WritableRaw() / "ZZZQLCBFILE");

  ASSERT_TRUE(RunUpdate());
  EXPECT_EQ(ReadFile(WritableRaw() / "a.cb"), "aaa");
  // The data file is in place before the manifest write fails, so the failure costs only the
  // stored manifest and is logged without pausing the update.
  EXPECT_EQ(CountLog("写入本地清单失败"), 1u);
}

TEST_F(DataUpdateTest, FailedDigestFetchResumesWithoutTakingTheDigestForADataFile) {
  // Nothing is published yet, so the very first request, for the digest, fails and pauses the
  // update.
  ASSERT_FALSE(RunUpdate());
  ASSERT_EQ(update_.errors.size(), 1u);
  EXPECT_EQ(update_.errors[0], (std::pair<std::string, std::string>{"ZZZhash", "资源下载出错"}));

  Publish({{"a.cb", "aaa"}}, Line("a.cb", "aaa"));
  QLDataUpdater::Inst()->Retry();
  ASSERT_TRUE(StepUntil([this] { return !update_.finished.empty(); }));
  EXPECT_EQ(ReadFile(WritableRaw() / "a.cb"), "aaa");
  // The retried request is still the digest's, so its bytes must be compared and not saved as a
  // raw file.
  EXPECT_FALSE(fs::exists(WritableRaw() / "ZZZhash"));
}

TEST_F(DataUpdateTest, SecondBeginWhileOneRunsIsIgnored) {
  // An empty manifest lists no files, which lets the first update finish without a download.
  Publish({}, "");
  engine::GameObject& window = engine::GameObject::Create("LoadingWindow");
  update_.BeginUpdate(window);
  UpdateRecorder second;
  second.BeginUpdate(window);
  // Checked before any frame is stepped, while the first update is still under way.
  EXPECT_EQ(window.GetComponents<QLDataUpdater>().size(), 1u);
  ASSERT_TRUE(StepUntil([this] { return !update_.finished.empty(); }));
  EXPECT_TRUE(second.finished.empty());
}

TEST(QLDataHostTest, OneTrailingSlashOfTheBaseUrlIsDropped) {
  const struct {
    const char* url;
    const char* stored;
  } cases[] = {{"http://h/res/Android/1.0.0/", "http://h/res/Android/1.0.0"},
               {"http://h/res/Android/1.0.0", "http://h/res/Android/1.0.0"},
               {"http://h/x//", "http://h/x/"}};
  for (const auto& c : cases) {
    QLDataHost::SetUrl(c.url);
    EXPECT_EQ(QLDataHost::Url, c.stored) << c.url;
  }
  QLDataHost::SetUrl("http://h/a/");
  // Combine must give the same address whether or not the base was set with a slash.
  const std::string withSlash = UrlUtil::Combine(QLDataHost::Url, "item.cb");
  QLDataHost::SetUrl("http://h/a");
  EXPECT_EQ(UrlUtil::Combine(QLDataHost::Url, "item.cb"), withSlash);
}

TEST(RawFoldersTest, KeysThatCouldLeaveTheRawFolderAreRefused) {
  // Refusal goes by the key's form, not by where it would end up: "sub//item.cb" and "./item.cb"
  // stay inside the folder and are still refused. "sub/../../x" shows that a parent step counts in
  // the middle of a key too.
  const struct {
    const char* key;
    bool safe;
  } cases[] = {{"item.cb", true},        {"sub/item.cb", true},   {"a/b/c.cb", true},     {"", false},
               {"../item.cb", false},    {"sub/../../x", false},  {"..", false},          {"/etc/passwd", false},
               {"sub\\item.cb", false},  {"C:/item.cb", false},   {"sub//item.cb", false}, {"./item.cb", false},
               {"sub/", false},          {"a\nb", false}};
  for (const auto& c : cases) EXPECT_EQ(RawFolders::IsSafeKey(c.key), c.safe) << c.key;
}

class RawFoldersReadTest : public AssetsTest {};

TEST_F(RawFoldersReadTest, TheWritableCopyWinsAndTheReadOnlyOneStandsInWhereNoFileIs) {
  // Turns a result into one string, so contents and error messages can be compared in the same
  // way.
  const auto read = [](std::string_view key) {
    auto bytes = RawFolders::ReadFile(key);
    return bytes ? std::string(bytes.Value().begin(), bytes.Value().end()) : "failed: " + bytes.Error();
  };
  WriteFile(WritableRaw() / "both.cb", "updated");
  WriteFile(ReadOnlyRaw() / "both.cb", "shipped");
  WriteFile(ReadOnlyRaw() / "shipped.cb", "shipped");
  // A folder bearing the file's name is no readable file, so the lookup must go on to the
  // read-only copy.
  fs::create_directories(WritableRaw() / "folder.cb");
  WriteFile(ReadOnlyRaw() / "folder.cb", "shipped");

  EXPECT_EQ(read("both.cb"), "updated");
  EXPECT_EQ(read("shipped.cb"), "shipped");
  EXPECT_EQ(read("folder.cb"), "shipped");
  EXPECT_EQ(read("absent.cb"), "failed: not in either raw folder");
  // An unsafe key gives the same error as an absent file.
  EXPECT_EQ(read("../both.cb"), "failed: not in either raw folder");
}

}  // namespace
}  // namespace assets::testing
