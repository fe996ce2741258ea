/*
 * Checks the folder set-up and the three hidden modes, which marker files switch on when their MD5
 * digest equals a configured one, and then the hasher behind those digests. A test writes markers
 * into data/raw and then calls Initialize with the folders and digests. The settings are static,
 * so TearDown initialises them again with empty sources.
 */
#include "app/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Hasher.h"

namespace fs = std::filesystem;

namespace {

// MD5 of "open sesame".
const std::string kMarkerDigest = Hasher::CalcHash(std::string_view("open sesame"));

class GameSettingsTest : public ::testing::Test {
 protected:
  // Makes data/raw ahead of Initialize, because the markers are written there first.
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "raw");
  }
  void TearDown() override {
    GameSettings::Initialize({});
    fs::remove_all(root_);
  }

  // The default content is the text behind kMarkerDigest, so a marker written without an argument
  // matches it. Binary mode matters because the digest covers the exact bytes.
  void PutMarker(const char* name, const std::string& content = "open sesame") const {
    std::ofstream(root_ / "data" / "raw" / name, std::ios::binary) << content;
  }
  // The digests go in the order debug, autoAdventure, eggshell. All three are strings, so swapped
  // arguments would still compile. The "ship" folder is named but not created.
  GameSettings::Sources WithDigests(std::string debug, std::string autoAdventure, std::string eggshell) const {
    return {(root_ / "data").string(), (root_ / "ship").string(),
            {std::move(debug), std::move(autoAdventure), std::move(eggshell)}};
  }

  fs::path root_;
};

TEST_F(GameSettingsTest, FoldersAreJoinedAndTheWritableOnesCreated) {
  // "fresh" does not exist yet, so Initialize has to create it along with raw and log. The
  // read-only path is checked as text alone.
  GameSettings::Initialize({(root_ / "fresh").string(), "/opt/game", {}});
  EXPECT_EQ(GameSettings::DATA_FOLDER(), (root_ / "fresh").string());
  EXPECT_EQ(GameSettings::RAW_FOLDER(), (root_ / "fresh" / "raw").string());
  EXPECT_EQ(GameSettings::LOG_FOLDER(), (root_ / "fresh" / "log").string());
  EXPECT_EQ(GameSettings::RAW_READONLY_FOLDER(), "/opt/game/raw");
  EXPECT_TRUE(fs::is_directory(root_ / "fresh" / "raw"));
  EXPECT_TRUE(fs::is_directory(root_ / "fresh" / "log"));
}

TEST_F(GameSettingsTest, ShippedConfigurationKeepsEveryModeOffEvenWithMarkers) {
  // An empty marker too: its digest must not match an empty configured value.
  PutMarker(GameSettings::kDebugMarker, "");
  // These two hold the right content, so the empty digests alone must keep their modes off.
  PutMarker(GameSettings::kAutoAdventureMarker);
  PutMarker(GameSettings::kEggshellMarker);
  GameSettings::Initialize(WithDigests("", "", ""));
  EXPECT_FALSE(GameSettings::Debug());
  EXPECT_FALSE(GameSettings::AutoAdventure());
  EXPECT_FALSE(GameSettings::Eggshell());
}

TEST_F(GameSettingsTest, AMarkerWithTheConfiguredDigestSwitchesItsModeIgnoringCase) {
  PutMarker(GameSettings::kAutoAdventureMarker);
  PutMarker(GameSettings::kDebugMarker);
  PutMarker(GameSettings::kEggshellMarker);
  std::string lower = kMarkerDigest;
  // Only the letters A to F change. The lower-case form is passed for the debug mode alone, the
  // other two get it as the hasher gives it.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  GameSettings::Initialize(WithDigests(lower, kMarkerDigest, kMarkerDigest));
  EXPECT_TRUE(GameSettings::AutoAdventure());
  EXPECT_TRUE(GameSettings::Debug());
  EXPECT_TRUE(GameSettings::Eggshell());
}

// The content and all digests are right; the missing debug marker is the one thing that holds the
// mode back.
TEST_F(GameSettingsTest, EggshellNeedsTheDebugMarker) {
  PutMarker(GameSettings::kEggshellMarker);
  GameSettings::Initialize(WithDigests(kMarkerDigest, kMarkerDigest, kMarkerDigest));
  EXPECT_FALSE(GameSettings::Debug());
  EXPECT_FALSE(GameSettings::Eggshell());
}

TEST_F(GameSettingsTest, AWrongOrUnreadableMarkerFailsAndTheNextTestStillRuns) {
  PutMarker(GameSettings::kAutoAdventureMarker, "something else");
  // A folder in place of the file cannot be read as one.
  fs::create_directories(root_ / "data" / "raw" / GameSettings::kDebugMarker);
  GameSettings::Initialize(WithDigests(kMarkerDigest, kMarkerDigest, kMarkerDigest));
  EXPECT_FALSE(GameSettings::AutoAdventure());
  EXPECT_FALSE(GameSettings::Debug());

  // The folder has to go before a file can take its name.
  fs::remove_all(root_ / "data" / "raw" / GameSettings::kDebugMarker);
  PutMarker(GameSettings::kDebugMarker);
  // A second Initialize looks at the markers afresh, so Debug comes on while the wrong marker
  // still fails.
  GameSettings::Initialize(WithDigests(kMarkerDigest, kMarkerDigest, kMarkerDigest));
  EXPECT_FALSE(GameSettings::AutoAdventure());
  EXPECT_TRUE(GameSettings::Debug());
}

// SetEggshell works while Debug is off, so the tie between the two holds for the marker check and
// not for the setter. SetDebug(true) has no effect without a matching marker.
TEST_F(GameSettingsTest, TheSwitchesCanBeSetButDebugFollowsItsMarkerOnly) {
  GameSettings::Initialize(WithDigests("", "", ""));
  GameSettings::SetEggshell(true);
  GameSettings::SetAutoAdventure(true);
  GameSettings::SetDebug(true);
  EXPECT_TRUE(GameSettings::Eggshell());
  EXPECT_TRUE(GameSettings::AutoAdventure());
  EXPECT_FALSE(GameSettings::Debug());
}

TEST(HasherTest, DigestsAreUpperCaseHex) {
  // The well-known MD5 values of the empty text and of "abc"; the text, byte and stream forms must
  // agree on the latter.
  EXPECT_EQ(Hasher::CalcHash(std::string_view()), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Hasher::CalcHash(std::string_view("abc")), "900150983CD24FB0D6963F7D28E17F72");
  const uint8_t bytes[] = {'a', 'b', 'c'};
  EXPECT_EQ(Hasher::CalcHash(std::span<const uint8_t>(bytes)), "900150983CD24FB0D6963F7D28E17F72");
  // Writes out the given bytes themselves without hashing: 'a' is 0x61, so "abc" gives 616263.
  EXPECT_EQ(Hasher::ToHex(std::span<const uint8_t>(bytes)), "616263");
  std::istringstream stream("xxabc");
  // Skipping two characters shows that hashing starts at the stream's current position, not at its
  // beginning.
  stream.ignore(2);
  auto fromStream = Hasher::CalcHash(stream);
  ASSERT_TRUE(fromStream.IsOk());
  EXPECT_EQ(fromStream.Value(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(HasherTest, FileDigestsAndTheirExactComparison) {
  const fs::path file = fs::path(::testing::TempDir()) / "hasher_abc.txt";
  // The temporary stream is closed at the end of the statement, so the digest sees the full
  // content.
  std::ofstream(file, std::ios::binary) << "abc";
  auto digest = Hasher::CalcFileHash(file.string());
  ASSERT_TRUE(digest.IsOk());
  EXPECT_EQ(digest.Value(), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_TRUE(Hasher::CompareFileHash("900150983CD24FB0D6963F7D28E17F72", file.string()));
  // This comparison is exact about case, unlike the marker check in GameSettings.
  EXPECT_FALSE(Hasher::CompareFileHash("900150983cd24fb0d6963f7d28e17f72", file.string()));
  fs::remove(file);
  // A missing file is no error but gives an empty digest, so a caller that checks only IsOk()
  // cannot tell that the file was absent.
  auto missing = Hasher::CalcFileHash(file.string());
  ASSERT_TRUE(missing.IsOk());
  EXPECT_EQ(missing.Value(), "");
}

}  // namespace
