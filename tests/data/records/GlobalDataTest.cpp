/*
 * Checks how GlobalData keeps settings, the account list and passwords. A test writes through
 * GlobalData and inspects the raw keys in folder_, or plants a raw value and reads it through
 * GlobalData. The logged-in UserInfoData record in DataManager supplies the user id or name that
 * goes into many keys, so LogIn comes before any per-user value is touched. Hooks, resource
 * version and the record store are static state shared between tests, which is why the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/LogFileCapture.h"
#include "data/records/SettingsFolder.h"
#include "data/records/UserInfoData.h"

namespace {

class GlobalDataTest : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::ReleaseStore(); }
  void TearDown() override {
    // The hooks outlive the test body, and one test installs a lambda holding a reference to its
    // own local variable. Setting them to null keeps a later read from calling into a function
    // that has returned.
    GlobalData::SetAutoCountMaxSource(nullptr);
    GlobalData::SetCardChecks(nullptr, nullptr);
    GlobalData::ResourceVer.clear();
    DataManager::ReleaseStore();
  }

  // Removes the table first so that the record of an earlier user cannot stay beside the new one.
  // The returned reference is to the stored record, so a caller can still change what GlobalData
  // sees, as the deify level test does. Do not keep it past the next removal of the table.
  static UserInfoData& LogIn(int32_t userId, const std::string& userName = "player") {
    DataManager::RemoveTable<UserInfoData>();
    auto user = std::make_shared<UserInfoData>();
    user->userId = userId;
    user->userName = userName;
    DataManager::AddOrUpdateSvrData(user);
    return *user;
  }

  SettingsFolder folder_;
};

TEST_F(GlobalDataTest, WithoutUserTheKeysHaveNoSuffix) {
  EXPECT_EQ(GlobalData::GetFightTimes(), 1);
  // This goes under the bare key, read while nobody is logged in. For user 12 the key gains a
  // suffix, so the default 1 comes back.
  ASSERT_TRUE(folder_.Settings().SetInt("HVKFightTimes", 4));
  EXPECT_EQ(GlobalData::GetFightTimes(), 4);
  LogIn(12);
  EXPECT_EQ(GlobalData::GetFightTimes(), 1);
}

TEST_F(GlobalDataTest, SetAccountMovesTheAccountToTheEnd) {
  GlobalData::SetAccount("b");
  EXPECT_EQ(folder_.Settings().GetString(GlobalData::UserAccount), "b");
  EXPECT_EQ(GlobalData::GetAccount(), "b");

  // SaveAccounts writes the joined text as given. SetAccount then takes b out of a, b, c and
  // appends it, while the unknown d is only appended. The last name is the current account, so
  // order matters here.
  GlobalData::SaveAccounts("a_b_c");
  GlobalData::SetAccount("b");
  EXPECT_EQ(folder_.Settings().GetString(GlobalData::UserAccount), "a_c_b");
  GlobalData::SetAccount("d");
  EXPECT_EQ(folder_.Settings().GetString(GlobalData::UserAccount), "a_c_b_d");
  EXPECT_EQ(GlobalData::GetAccountArr(), (std::vector<std::string>{"a", "c", "b", "d"}));
}

// The list joins names with "_": inside a name "%" and "_" are escaped, so
// every name comes back as itself and is the current account once saved.
TEST_F(GlobalDataTest, NamesHoldingTheSeparatorOrTheEscapeAreRememberedAsThemselves) {
  GlobalData::SetAccount("alice");
  GlobalData::SetPassword("alice", "pw-alice");
  GlobalData::SetAccount("bob_smith");
  GlobalData::SetPassword("bob_smith", "pw-bob");
  EXPECT_EQ(GlobalData::GetAccountArr(), (std::vector<std::string>{"alice", "bob_smith"}));
  EXPECT_EQ(GlobalData::GetAccount(), "bob_smith");
  EXPECT_EQ(GlobalData::GetPassword("bob_smith"), "pw-bob");
  EXPECT_EQ(folder_.Settings().GetString(GlobalData::UserAccount), "alice_bob%5Fsmith");

  // "%5F" is itself the escape for "_", so its "%" has to be stored as "%25", giving "%255F".
  // Otherwise the name would come back as "_".
  for (const std::string name : {"_", "100%", "%5F", "a__b_", "%", "_%25_"}) {
    GlobalData::SetAccount(name);
    EXPECT_EQ(GlobalData::GetAccount(), name);
  }
  EXPECT_EQ(GlobalData::GetAccountArr(),
            (std::vector<std::string>{"alice", "bob_smith", "_", "100%", "%5F", "a__b_", "%", "_%25_"}));
  GlobalData::SetAccount("bob_smith");
  GlobalData::DeleteAccount("_");
  EXPECT_EQ(GlobalData::GetAccountArr(),
            (std::vector<std::string>{"alice", "100%", "%5F", "a__b_", "%", "_%25_", "bob_smith"}));

  // A list saved before names were escaped reads as it always did, its
  // lone "%" signs included.
  GlobalData::SaveAccounts("carol_bob_50%");
  EXPECT_EQ(GlobalData::GetAccountArr(), (std::vector<std::string>{"carol", "bob", "50%"}));
  GlobalData::SetAccount("carol");
  EXPECT_EQ(folder_.Settings().GetString(GlobalData::UserAccount), "bob_50%25_carol");
  EXPECT_EQ(GlobalData::JoinAccounts({"x_y", "z"}), "x%5Fy_z");
}

// A list key holding a number (another program's value) is no list; it is
// kept under another key, not overwritten by the next saved account.
TEST_F(GlobalDataTest, AListKeyOfAnotherKindIsSetAsideBeforeAListIsWritten) {
  const std::string aside = std::string(GlobalData::UserAccount) + ".damaged";
  ASSERT_TRUE(folder_.Settings().SetInt(GlobalData::UserAccount, 42));
  // The read itself moves the number: 42 ends up under the ".damaged" key and the list key is gone
  // before anything is written.
  EXPECT_FALSE(GlobalData::GetAccountArr().has_value());
  EXPECT_EQ(folder_.Settings().GetInt(aside, 0), 42);
  EXPECT_FALSE(folder_.Settings().HasKey(GlobalData::UserAccount));

  ASSERT_TRUE(folder_.Settings().SetFloat(GlobalData::UserAccount, 2.5f));
  GlobalData::SetAccount("dora");
  EXPECT_EQ(GlobalData::GetAccountArr(), std::vector<std::string>{"dora"});
  EXPECT_FLOAT_EQ(folder_.Settings().GetFloat(aside, 0), 2.5f) << "the newest value set aside";

  ASSERT_TRUE(folder_.Settings().SetInt(GlobalData::UserAccount, 7));
  GlobalData::SaveAccounts("erin");
  EXPECT_EQ(folder_.Settings().GetInt(aside, 0), 7);
  EXPECT_EQ(GlobalData::GetAccount(), "erin");
}

TEST_F(GlobalDataTest, DeletingTheOnlyAccountLeavesNoListAndNoPassword) {
  GlobalData::SetAccount("b");
  GlobalData::SetPassword("b", "pw-b");
  EXPECT_EQ(GlobalData::GetPassword("b"), "pw-b");

  GlobalData::DeleteAccount("b");
  // The fallback "unset" tells a missing key from an empty value: getting "" means the key is
  // still there. GetAccountArr reports it as no list, not as a list with one empty name.
  EXPECT_EQ(folder_.Settings().GetString(GlobalData::UserAccount, "unset"), "");
  EXPECT_FALSE(folder_.Credentials().Get("curUserPasswordHVKb").has_value());
  EXPECT_EQ(GlobalData::GetPassword("b"), "");
  EXPECT_FALSE(GlobalData::GetAccountArr().has_value());
  EXPECT_EQ(GlobalData::GetAccount(), "");
}

TEST_F(GlobalDataTest, HighDifficultiesNeedDeifyLevels) {
  // A stored difficulty reads as 1 while the deify level is too low for it: 3 needs 100, 5 needs
  // 500 and 6 needs 800, and 4 is still refused at 299. Reaching the limit exactly is enough. 2
  // and 7 are returned even at level 0.
  struct Case {
    int32_t stored;
    int32_t deifyLevel;
    int32_t expected;
  };
  for (const Case& c : {Case{5, 499, 1}, Case{5, 500, 5}, Case{2, 0, 2}, Case{3, 99, 1}, Case{3, 100, 3},
                        Case{4, 299, 1}, Case{6, 799, 1}, Case{6, 800, 6}, Case{7, 0, 7}}) {
    LogIn(12).deifylevel = c.deifyLevel;
    GlobalData::SetFightDiffcult(c.stored);
    EXPECT_EQ(GlobalData::GetFightDiffcult(), c.expected) << c.stored << " at deify level " << c.deifyLevel;
  }
  DataManager::RemoveTable<UserInfoData>();
  ASSERT_TRUE(folder_.Settings().SetInt("HVKFightDiffcult", 3));
  EXPECT_EQ(GlobalData::GetFightDiffcult(), 1);
}

// The numbers are chosen so that their digits would run together without the "_". Skill state 1 of
// user 12 and skill state 11 of user 2 would both end in 112; with the separator they end in 1_12
// and 11_2.
TEST_F(GlobalDataTest, KeysSeparateTwoNumbersSoAccountsCannotCollide) {
  LogIn(12);
  GlobalData::SetFightStage(41, 4);
  GlobalData::SetFightStage(21, 2);
  GlobalData::SetAutoUseBuff(345, 1);
  GlobalData::SetEquipNewState(3);
  GlobalData::SetSkillState(1);
  GlobalData::SetInstanceContinue(1, 1);
  EXPECT_EQ(folder_.Settings().GetInt("HVKFightStage4_12"), 41);
  EXPECT_EQ(folder_.Settings().GetInt("HVKFightStage12"), 21);
  EXPECT_EQ(folder_.Settings().GetInt("HVKUseStrength12_345"), 1);
  EXPECT_EQ(folder_.Settings().GetInt("HVKEquipNewState12_3"), 1);
  EXPECT_EQ(folder_.Settings().GetInt("HVKSkillState1_12"), 1);
  EXPECT_EQ(folder_.Settings().GetInt("HVKInstanceContinue1_12"), 1);

  LogIn(12345);
  EXPECT_EQ(GlobalData::GetUseStrength(), 0);
  LogIn(1);
  EXPECT_FALSE(GlobalData::GetEquipNewState(23));
  LogIn(45);
  GlobalData::SetFightStage(3045, 3);
  LogIn(345);
  EXPECT_EQ(GlobalData::GetFightStage(0), 0);
  LogIn(2);
  EXPECT_FALSE(GlobalData::GetSkillState(11));
  EXPECT_FALSE(GlobalData::GetInstanceContinue(11));
}

TEST_F(GlobalDataTest, DecomposeChoicesStoreFiveFlagsAndReadSeven) {
  LogIn(12);
  // Seven flags are stored, but only the first five count: the last two are 1 in the text and
  // still read as false.
  ASSERT_TRUE(folder_.Settings().SetString("HVKDecomposeSet12", "1_0_1_1_1_1_1"));
  EXPECT_EQ(GlobalData::GetDecomposeSet(), (std::array<bool, 7>{true, false, true, true, true, false, false}));

  const std::array<bool, 7> all{true, true, true, true, true, true, true};
  GlobalData::SetDecomposeSet(all);
  EXPECT_EQ(folder_.Settings().GetString("HVKDecomposeSet12"), "1_1_1_1_1");
  const std::array<bool, 2> two{false, true};
  GlobalData::SetDecomposeSet(two);
  EXPECT_EQ(folder_.Settings().GetString("HVKDecomposeSet12"), "0_1");
  GlobalData::SetDecomposeSet({});
  EXPECT_EQ(folder_.Settings().GetString("HVKDecomposeSet12", "unset"), "");
  EXPECT_EQ(GlobalData::GetDecomposeSet(), (std::array<bool, 7>{}));
}

TEST_F(GlobalDataTest, AutoContinueIsCappedByTheBattleMaximum) {
  LogIn(12);
  EXPECT_EQ(GlobalData::GetAutoContinue(), 1);
  GlobalData::SetAutoContinue(10);
  EXPECT_EQ(GlobalData::GetAutoContinue(), 10);
  // The limit is applied on reading: the stored 10 is cut to 5, and without a source it came back
  // whole.
  GlobalData::SetAutoCountMaxSource([] { return 5; });
  EXPECT_EQ(GlobalData::GetAutoContinue(), 5);
}

TEST_F(GlobalDataTest, HangUpOptionsNeedTheirCardRunning) {
  LogIn(12);
  GlobalData::SetEquipDecompose(1);
  GlobalData::SetAutoBuff(1);
  EXPECT_FALSE(GlobalData::GetEquipDecompose());
  bool monthCard = true;
  // The checks are asked again at each read. Since monthCard is captured by reference, clearing it
  // below turns the option off without another write.
  GlobalData::SetCardChecks([&] { return monthCard; }, [] { return false; });
  EXPECT_TRUE(GlobalData::GetEquipDecompose());
  EXPECT_FALSE(GlobalData::GetAutoBuff());
  monthCard = false;
  EXPECT_FALSE(GlobalData::GetEquipDecompose());
}

TEST_F(GlobalDataTest, ReadListsKeepEachIdOncePerAccountName) {
  LogIn(12, "alice");
  EXPECT_FALSE(GlobalData::GetMarqueeRead(7));
  GlobalData::SaveMarqueeRead(7);
  GlobalData::SaveMarqueeRead(7);
  GlobalData::SaveMarqueeRead(70);
  EXPECT_EQ(folder_.Settings().GetString("aliceQuillHVKMarqueeRead"), "7_70");
  EXPECT_TRUE(GlobalData::GetMarqueeRead(70));
  EXPECT_FALSE(GlobalData::GetServerNoticeRead(7));
  GlobalData::SaveGameNoticeRead(3);
  EXPECT_EQ(folder_.Settings().GetString("aliceQuillHVKGameNoticeRead"), "3");

  ASSERT_TRUE(folder_.Settings().SetString("aliceQuillHVKServerNoticeRead", "x_5"));
  EXPECT_TRUE(GlobalData::GetServerNoticeRead(5));
  LogIn(13, "bob");
  EXPECT_FALSE(GlobalData::GetMarqueeRead(7));
}

TEST_F(GlobalDataTest, ResourceVersionComparesJoinedDigits) {
  GlobalData::ResourceVer = "1.0.9";
  EXPECT_EQ(GlobalData::GetResourceVersion(), "1.0.9");
  // The higher of the saved version and ResourceVer wins. Comparing them as text would fail here,
  // because "1.0.12" sorts before "1.0.9". A saved version that is lower, or has a part that is no
  // number, gives way to ResourceVer.
  GlobalData::SetResourceVersion("1.0.12");
  EXPECT_EQ(GlobalData::GetResourceVersion(), "1.0.12");
  GlobalData::SetResourceVersion("1.0.8");
  EXPECT_EQ(GlobalData::GetResourceVersion(), "1.0.9");
  GlobalData::SetResourceVersion("0");
  EXPECT_EQ(GlobalData::GetResourceVersion(), "1.0.9");
  GlobalData::SetResourceVersion("1.x");
  EXPECT_EQ(GlobalData::GetResourceVersion(), "1.0.9");
}

TEST_F(GlobalDataTest, FactorTablesAndComparers) {
  EXPECT_EQ(GlobalData::GetPetPosVal(-1), 0.0f);
  EXPECT_EQ(GlobalData::GetPetPosVal(0), 1.0f);
  EXPECT_EQ(GlobalData::GetPetPosVal(4), 0.3f);
  EXPECT_EQ(GlobalData::GetPetPosVal(7), 0.3f);
  EXPECT_EQ(GlobalData::GetPetLoyalVal(80), 0.5f);
  EXPECT_EQ(GlobalData::GetPetLoyalVal(81), 1.0f);
  EXPECT_EQ(GlobalData::GetMonsterRandDiffRatio(2), 1.5f);
  LogIn(12);
  GlobalData::SetFightDiffcult(2);
  EXPECT_EQ(GlobalData::GetMonsterDiffRatio(), 1.7f);
  GlobalData::SetFightDiffcult(5);
  EXPECT_EQ(GlobalData::GetMonsterDiffRatio(), 1.4f);
  EXPECT_EQ(GlobalData::CompareDescending(3, 2), -1);
  EXPECT_EQ(GlobalData::CompareAscending(3, 2), 1);
  // Both values have only zeros in their low 32 bits, so a comparer that narrowed them to int32_t
  // would call them equal.
  EXPECT_EQ(GlobalData::CompareDescendingLong(int64_t{1} << 40, int64_t{1} << 41), 1);
  EXPECT_EQ(GlobalData::CompareDateTimeAscending(DateTime::Create(2024, 1, 1), DateTime::Create(2024, 1, 1)), 0);
}

TEST_F(GlobalDataTest, SettingsAndPasswordsSurviveARestart) {
  LogIn(12, "alice");
  GlobalData::SetAccount("alice");
  GlobalData::SetPassword("alice", "pw-alice");
  GlobalData::SetBgmVolume(0.25f);
  GlobalData::SaveLanguage(2);
  GlobalData::SetFightStage(41, 4);
  GlobalData::SaveMarqueeRead(9);

  // From here on values have to come from what was written to the folder. The logged-in user is
  // held by DataManager, not by the folder, so the per-user keys are still found.
  folder_.Reopen();
  EXPECT_EQ(GlobalData::GetAccount(), "alice");
  EXPECT_EQ(GlobalData::GetPassword("alice"), "pw-alice");
  EXPECT_EQ(GlobalData::GetBgmVolume(), 0.25f);
  EXPECT_EQ(GlobalData::GetSoundVolume(), 1.0f);
  EXPECT_EQ(GlobalData::GetLanguage(), 2);
  EXPECT_EQ(GlobalData::GetFightStage(4), 41);
  EXPECT_TRUE(GlobalData::GetMarqueeRead(9));
}

TEST_F(GlobalDataTest, SavedPasswordIsInNoSettingsValueAndNotLogged) {
  const LogFileCapture log;
  const std::string password = "Pw-7f3c-secret";
  LogIn(12, "alice");
  GlobalData::SetAccount("alice");
  GlobalData::SetPassword("alice", password);
  GlobalData::DeleteAccount("nobody");
  // With no credential store the password has to be dropped with a log line, not put into the
  // settings instead. The store is then installed again so that the password saved first can be
  // read.
  GlobalData::InstallStores(&folder_.Settings(), nullptr);
  GlobalData::SetPassword("alice", password);
  GlobalData::InstallStores(&folder_.Settings(), &folder_.Credentials());
  ASSERT_TRUE(folder_.Settings().Save());

  folder_.Reopen();
  ASSERT_EQ(GlobalData::GetPassword("alice"), password);
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Folder())) {
    if (entry.path() == folder_.Credentials().File()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path();
  }
  EXPECT_TRUE(log.Contains("凭据存储未打开"));
  EXPECT_FALSE(log.Contains(password));
}

TEST_F(GlobalDataTest, WithoutStoresReadsGiveDefaultsAndWritesAreDropped) {
  // With null stores a setter has no effect and a getter gives its default, so BgmVolume reads 0.5
  // although 0.1 was just set.
  GlobalData::InstallStores(nullptr, nullptr);
  GlobalData::SetBgmVolume(0.1f);
  GlobalData::SetPassword("a", "p");
  EXPECT_EQ(GlobalData::GetBgmVolume(), 0.5f);
  EXPECT_EQ(GlobalData::GetPassword("a"), "");
  EXPECT_EQ(GlobalData::GetAutoContinue(), 1);
}

}  // namespace
