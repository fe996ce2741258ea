/*
 * Checks the logging facade: which calls reach Log.txt, which reach the engine log, and what
 * happens to a leftover file while logging is off. The fixture points the facade at a fresh folder
 * and a fixed clock, so file contents can be compared byte for byte. The switch, the folder and
 * the clock are static, which is why TearDown puts them back. Tests that want entries turn
 * EnableLog on themselves.
 */
#include "app/Debuger.h"

#include <gtest/gtest.h>

#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DeviceTime.h"
#include "engine/Log.h"
#include "platform/DeviceClock.h"

namespace fs = std::filesystem;

namespace {

class DebugerTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests do not meet each other's files. The fixed
  // clock stands at 01:05:07 UTC, and the offset of 8 * 3600 seconds makes it the 09:05:07 seen in
  // the expected entries.
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("debuger_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Debuger::SetLogFolder(folder_.string() + "/");
    // 09:05:07 in UTC+8.
    DeviceTime::SetClock(std::make_shared<platform::FixedDeviceClock>(int64_t{1709600707} * 1000, 8 * 3600));
  }
  void TearDown() override {
    Debuger::EnableLog = false;
    Debuger::SetLogFolder("");
    DeviceTime::UseSystem();
    fs::remove_all(folder_);
  }

  fs::path LogFile() const { return folder_ / "Log.txt"; }
  // Reads in binary, so the byte order mark and line ends appear as written. A missing file gives
  // an empty string.
  std::string ReadLog() const {
    std::ifstream file(LogFile(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk when the
  // facade looks. It has neither a byte order mark nor a line end.
  void LeaveOldLog() const { std::ofstream(LogFile()) << "old run"; }

  fs::path folder_;
};

TEST_F(DebugerTest, EachEntryIsABlankLineThenTheClockAndTheMessage) {
  Debuger::EnableLog = true;
  Debuger::Log("A");
  Debuger::Log("A");
  // The three-byte mark comes once, at the start of a new file; then each entry is a line with one
  // space, and a line with time, colon, two spaces and message.
  EXPECT_EQ(ReadLog(), "\xEF\xBB\xBF \n09:05:07:  A\n \n09:05:07:  A\n");
  EXPECT_EQ(Debuger::LogFilePath(), (folder_ / "Log.txt").string());
}

TEST_F(DebugerTest, AppendingToAnExistingFileWritesNoSecondByteOrderMark) {
  LeaveOldLog();
  Debuger::EnableLog = true;
  Debuger::LogError("坏了");
  Debuger::LogErrorFormat("获取{0} Error:{1}", "UI/Window/p_Bag", 404);
  // The old text had no line end, so the space of the first entry's blank line lands right behind
  // "old run".
  EXPECT_EQ(ReadLog(), "old run \n09:05:07:  坏了\n \n09:05:07:  获取UI/Window/p_Bag Error:404\n");
}

TEST_F(DebugerTest, OnlyLogAndTheErrorFormsWriteTheFile) {
  Debuger::EnableLog = true;
  // With a second argument, Log leaves the file alone, unlike the one-argument form. Logging is
  // on, so the missing file is not due to the switch.
  Debuger::Log("with context", "p_Bag");
  Debuger::LogFormat("{0}", 1);
  Debuger::LogWarning("warning");
  Debuger::LogWarningFormat("{0}", 2);
  Debuger::LogException(std::runtime_error("boom"));
  EXPECT_FALSE(fs::exists(LogFile()));
}

TEST_F(DebugerTest, WithLoggingOffLogDeletesALeftoverFileAndLogErrorDoesNot) {
  LeaveOldLog();
  // The error forms go first, because the Log call further down deletes the file they are checked
  // against.
  Debuger::LogError("ignored");
  Debuger::LogErrorFormat("ignored {0}", 1);
  ASSERT_TRUE(fs::exists(LogFile()));
  EXPECT_EQ(ReadLog(), "old run");

  Debuger::Log("ignored");
  EXPECT_FALSE(fs::exists(LogFile()));
  // Nothing there any more: still nothing written or raised.
  Debuger::Log("ignored");
  EXPECT_FALSE(fs::exists(LogFile()));
}

// The facade remembers that it has looked for a leftover file. Writing an entry or setting the
// folder clears that memory, and the next Log call deletes again.
TEST_F(DebugerTest, WithLoggingOffTheFolderIsLookedAtOnceUntilAnEntryIsWritten) {
  LeaveOldLog();
  Debuger::Log("off");
  ASSERT_FALSE(fs::exists(LogFile()));
  // Not looked for on every call: a file appearing from outside stays.
  LeaveOldLog();
  Debuger::Log("off");
  EXPECT_TRUE(fs::exists(LogFile()));
  // An entry written makes the next call look again.
  Debuger::WriteLog("written");
  Debuger::Log("off");
  EXPECT_FALSE(fs::exists(LogFile()));
  // So does a new folder.
  Debuger::SetLogFolder(folder_.string() + "/");
  LeaveOldLog();
  Debuger::Log("off");
  EXPECT_FALSE(fs::exists(LogFile()));
}

TEST_F(DebugerTest, MessagesReachTheEngineLogAtTheirLevelOnlyWhileLoggingIsOn) {
  // Created before the calls with logging off, so that it would catch any line they let through.
  engine::LogCapture capture;
  Debuger::Log("off");
  Debuger::LogError("off");
  Debuger::LogWarning("off");
  EXPECT_TRUE(capture.Lines().empty());

  Debuger::EnableLog = true;
  Debuger::Log("info line");
  Debuger::LogWarningFormat("warning {0}", 7);
  Debuger::LogError("error line", "p_Bag");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "info line"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "warning 7"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "error line"));
  EXPECT_TRUE(capture.Contains("p_Bag"));
}

TEST_F(DebugerTest, WriteLogAppendsWhateverEnableLogSays) {
  Debuger::WriteLogFormat("{0}={1}", "a", true);
  // The bool comes out as "True" with a capital letter. EnableLog is still off here.
  EXPECT_EQ(ReadLog(), "\xEF\xBB\xBF \n09:05:07:  a=True\n");
}

TEST_F(DebugerTest, EntriesFromManyThreadsStayWhole) {
  Debuger::EnableLog = true;
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      // The order between threads is open, so the checks below look at the shape and number of
      // entries, not their sequence.
      for (int i = 0; i < kEach; ++i) Debuger::LogError("thread " + std::to_string(t) + " entry " + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();

  std::string text = ReadLog();
  // With the mark cut off, the first blank line reads like the others.
  ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
  text.erase(0, 3);
  std::istringstream lines(text);
  std::string blank;
  std::string entry;
  int count = 0;
  // Reads lines in pairs; a torn or mixed entry would break the pairing or the expected start.
  // Whole output gives 4 * 50 = 200 pairs.
  while (std::getline(lines, blank) && std::getline(lines, entry)) {
    EXPECT_EQ(blank, " ");
    EXPECT_EQ(entry.rfind("09:05:07:  thread ", 0), 0u) << entry;
    ++count;
  }
  EXPECT_EQ(count, kThreads * kEach);
}

// The facade must neither create the missing folders nor throw, since an exception would fail the
// test.
TEST_F(DebugerTest, AFolderThatCannotBeWrittenLosesTheEntryQuietly) {
  Debuger::SetLogFolder((folder_ / "missing" / "deeper").string());
  Debuger::EnableLog = true;
  Debuger::Log("lost");
  Debuger::LogError("lost");
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

}  // namespace
