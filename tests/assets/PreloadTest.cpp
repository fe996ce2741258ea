// The table preload after the data update.
#include <gtest/gtest.h>

#include "AssetsTest.h"
#include "UpdateRecorder.h"
#include "assets/QLDataHost.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "data/tables/SoundCsvData.h"

namespace assets::testing {
namespace {

using Progress = UpdateRecorder::Progress;

// These tests put scrambled sample tables and a manifest into the raw folders, run the preload on
// a LoadingWindow object, and then check the recorded progress and the records that reached
// DataManager. No update runs first, so the manifest is written by hand; its digest field is just
// "X", which the preload does not check against the files. Progress follows the sizes in the
// manifest, so round numbers there give exact fractions.
class PreloadTest : public AssetsTest {
 protected:
  // The source is static, so a test that switches it would change those after it. The destructor
  // runs even when an ASSERT ends the test early.
  ~PreloadTest() override { QLDataHost::source = QLDataHost::Source::FromServer; }

  // Key and table name are separate so that a table can be stored under a key with a folder, such
  // as "sub/errorCode.cb" from errorCode.csv.
  void WriteTable(const std::filesystem::path& folder, const std::string& key, const std::string& table) {
    WriteFile(folder / key, Scramble(SampleTable(table)));
  }
  // Runs a preload to its end; false when it never finished.
  bool RunPreload() {
    preload_.BeginPreload(engine::GameObject::Create("LoadingWindow"));
    return StepUntil([this] { return !preload_.finished.empty(); }, kFrame);
  }

  UpdateRecorder preload_;
};

void ExpectProgress(const std::vector<Progress>& actual, const std::vector<Progress>& expected) {
  // Guards the indexing of expected below. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].text, expected[i].text) << i;
    EXPECT_FLOAT_EQ(actual[i].fraction, expected[i].fraction) << i;
  }
}

TEST_F(PreloadTest, ProgressIsTheShareOfBytesAndEveryFlaggedTableLands) {
  WriteTable(WritableRaw(), "constant.cb", "constant");
  WriteTable(WritableRaw(), "SoundConfig.cb", "SoundConfig");
  WriteTable(WritableRaw(), "sub/errorCode.cb", "errorCode");
  // The counted sizes are 100 + 300 + 600 = 1000, giving 0.1, 0.4 and 1.0. LoginTextCsvData.cb is
  // flagged, yet it is neither loaded nor counted: its 10 bytes would make the first step
  // 100/1010.
  WriteFile(WritableRaw() / "ZZZQLCBFILE",
            "constant.cb|X|100|1\r\nnotes.txt|X|0|0\r\nSoundConfig.cb|X|300|1\r\n"
            "LoginTextCsvData.cb|X|10|1\r\nsub/errorCode.cb|X|600|1\r\n");

  ASSERT_TRUE(RunPreload());
  ExpectProgress(preload_.progress, {{"constant.cb", 0.1f}, {"SoundConfig.cb", 0.4f}, {"sub/errorCode.cb", 1.0f}});
  EXPECT_EQ(preload_.finished.size(), 1u);
  EXPECT_NE(DataManager::Get<ConstantCsvData>(RecordKey::Int(37)), nullptr);
  EXPECT_NE(DataManager::Get<SoundCsvData>(RecordKey::Int(101)), nullptr);
  EXPECT_NE(DataManager::Get<ErrorCodeCsvData>(RecordKey::Int(19)), nullptr) << "a folder key loads by its file name";
  // The preloader is gone once it has reported its finish.
  EXPECT_EQ(AssetPreLoader::Instance(), nullptr);
}

TEST_F(PreloadTest, NoFlaggedTableFinishesAtOnce) {
  // Only the text "1" flags a file; the tables are there, so a looser
  // reading would load and count them.
  WriteTable(WritableRaw(), "constant.cb", "constant");
  WriteTable(WritableRaw(), "SoundConfig.cb", "SoundConfig");
  WriteTable(WritableRaw(), "errorCode.cb", "errorCode");
  WriteFile(WritableRaw() / "ZZZQLCBFILE",
            "constant.cb|X|100|0\nSoundConfig.cb|X|300|2\nerrorCode.cb|X|600|\nLoginTextCsvData.cb|X|10|1\n");
  preload_.BeginPreload(engine::GameObject::Create("LoadingWindow"));
  Step();
  // With nothing to load there is one report, without text and already at 1.0, within the first
  // frame.
  ExpectProgress(preload_.progress, {{std::nullopt, 1.0f}});
  EXPECT_EQ(preload_.finished.size(), 1u);
  // Gives a load that was wrongly started time to land before the tables are checked for absence.
  StepFrames(5);
  EXPECT_FALSE(DataManager::GetList<ConstantCsvData>().has_value());
  EXPECT_FALSE(DataManager::GetList<SoundCsvData>().has_value());
  EXPECT_FALSE(DataManager::GetList<ErrorCodeCsvData>().has_value());
}

TEST_F(PreloadTest, AKeyListedAgainLoadsOnceAndIsLoggedOnce) {
  WriteTable(WritableRaw(), "constant.cb", "constant");
  WriteTable(WritableRaw(), "SoundConfig.cb", "SoundConfig");
  WriteFile(WritableRaw() / "ZZZQLCBFILE",
            "constant.cb|X|100|1\nSoundConfig.cb|X|300|1\nconstant.cb|X|100|1\nconstant.cb|X|100|1\n");

  ASSERT_TRUE(RunPreload());
  // The repeats stay out of the total: 100/400 is 0.25, where counting all three would give
  // 100/600.
  ExpectProgress(preload_.progress, {{"constant.cb", 0.25f}, {"SoundConfig.cb", 1.0f}});
  // Two repeats of the key still make one log line.
  EXPECT_EQ(CountLog("数据清单重复列出 constant.cb"), 1u);
}

TEST_F(PreloadTest, WritableCopyWinsOverTheShippedOne) {
  // Data starts on the fifth line; the three empty lines stand where the sample tables have their
  // other heading rows.
  WriteFile(WritableRaw() / "SoundConfig.cb", Scramble("Id,Type,Num,resource\n\n\n\n1,1,1,downloaded\n"));
  WriteFile(ReadOnlyRaw() / "SoundConfig.cb", Scramble("Id,Type,Num,resource\n\n\n\n1,1,1,shipped\n"));
  // The manifest exists only in the read-only folder, so it is read from there while the table it
  // lists comes from the writable one: the choice is made for each file.
  WriteFile(ReadOnlyRaw() / "ZZZQLCBFILE", "SoundConfig.cb|X|10|1");

  ASSERT_TRUE(RunPreload());
  ASSERT_NE(DataManager::Get<SoundCsvData>(RecordKey::Int(1)), nullptr);
  EXPECT_EQ(DataManager::Get<SoundCsvData>(RecordKey::Int(1))->resource, "downloaded");
}

TEST_F(PreloadTest, UnreadableOrNonTableEntriesAreReportedAndThePreloadStillFinishes) {
  WriteTable(WritableRaw(), "constant.cb", "constant");
  // Four flagged entries, of which one loads: a name that is no table, a good table, a table
  // without a file, and an unsafe key.
  WriteFile(WritableRaw() / "ZZZQLCBFILE",
            "readme.txt|X|50|1\nconstant.cb|X|100|1\nSoundConfig.cb|X|300|1\n../escape.cb|X|5|1\n");

  ASSERT_TRUE(RunPreload());
  EXPECT_EQ(preload_.finished.size(), 1u);
  // Only a real table that could not be read counts as failed; the text file and the unsafe key
  // are not listed.
  EXPECT_EQ(AssetPreLoader::FailedTables(), std::vector<std::string>{"SoundConfig.cb"});
  EXPECT_EQ(CountLog("表格加载失败 SoundConfig.cb"), 1u);
  EXPECT_EQ(CountLog("文件名不安全"), 1u);
  EXPECT_FALSE(DataManager::GetList<SoundCsvData>().has_value()) << "a missing file is no empty table";
  EXPECT_NE(DataManager::Get<ConstantCsvData>(RecordKey::Int(37)), nullptr);
  ASSERT_FALSE(preload_.progress.empty());
  // Progress still reaches the end although a table failed, so a window that waits for 1.0 is not
  // left hanging.
  EXPECT_EQ(preload_.progress.back().fraction, 1.0f);
}

TEST_F(PreloadTest, EmptyTablesAfterTheLastSizedOneAreNotWaitedFor) {
  WriteTable(WritableRaw(), "constant.cb", "constant");
  WriteTable(WritableRaw(), "SoundConfig.cb", "SoundConfig");
  // constant.cb is 100 of 100 bytes, so the total is reached while the zero-sized entry is still
  // to come, and the preload finishes there. The file of SoundConfig.cb exists, so its absence
  // below is not a read failure.
  WriteFile(WritableRaw() / "ZZZQLCBFILE", "constant.cb|X|100|1\nSoundConfig.cb|X|0|1\n");

  ASSERT_TRUE(RunPreload());
  ExpectProgress(preload_.progress, {{"constant.cb", 1.0f}});
  EXPECT_FALSE(DataManager::GetList<SoundCsvData>().has_value());
}

TEST_F(PreloadTest, PlainCsvSourceReadsTheReadableTables) {
  QLDataHost::source = QLDataHost::Source::LocalCSV;
  std::filesystem::create_directories(ResourceRoot() / "tables");
  // Stored as plain text and under the .csv name, though the manifest key is SoundConfig.cb. The
  // raw folders hold no such table, so the record below can only come from here.
  WriteFile(ResourceRoot() / "tables/SoundConfig.csv", SampleTable("SoundConfig"));
  // The manifest is still read from the raw folder and still decides which tables load; only the
  // place of the tables changes.
  WriteFile(WritableRaw() / "ZZZQLCBFILE", "SoundConfig.cb|X|300|1");

  ASSERT_TRUE(RunPreload());
  ASSERT_NE(DataManager::Get<SoundCsvData>(RecordKey::Int(125)), nullptr);
  EXPECT_EQ(DataManager::Get<SoundCsvData>(RecordKey::Int(125))->resource, "ui_Lock");
}

}  // namespace
}  // namespace assets::testing
