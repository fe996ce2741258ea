/*
 * Runs text lookups against a small in-memory table and checks which column, line break or
 * fallback comes back. The language source installed by the fixture reads language_, so a test
 * switches language by assigning that member before its next lookup. Table and source are static
 * state, so they are rebuilt before each test and cleared after it.
 */
#include "app/Localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/tables/SysZhCNCsvData.h"

namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::RemoveTable<SysZhCNCsvData>();
    DataManager::FillCsvData("textConfig", {"id,zh,hant,en", "int,string,string,string", "编号,简体,繁体,英文",
                                            "0,0,0,0", "10002,服务器维护中$请稍后,伺服器維護中,Server down$Wait",
                                            "10003,确定,確定,OK"});
    language_ = eLanguage::zhCN;
    Localization::SetLanguageSource([this] { return language_; });
  }
  void TearDown() override {
    // The source captures this, so it must go before the fixture does, or a later lookup would
    // call into a destroyed object.
    Localization::SetLanguageSource(nullptr);
    DataManager::RemoveTable<SysZhCNCsvData>();
  }

  eLanguage language_ = eLanguage::zhCN;
};

TEST_F(LocalizationTest, TextComesFromTheColumnOfTheCurrentLanguage) {
  EXPECT_EQ(Localization::GetText(10003, "def"), "确定");
  language_ = eLanguage::zhHantCN;
  EXPECT_EQ(Localization::GetText(10003, "def"), "確定");
  EXPECT_EQ(Localization::curLanguage, eLanguage::zhHantCN);
  language_ = eLanguage::English;
  EXPECT_EQ(Localization::GetText(10003, "def"), "OK");
}

TEST_F(LocalizationTest, DollarSignsBecomeLineBreaks) {
  EXPECT_EQ(Localization::GetText(10002, ""), "服务器维护中\n请稍后");
  language_ = eLanguage::English;
  EXPECT_EQ(Localization::GetText(10002, ""), "Server down\nWait");
  // Id 10002 is in the table, yet the passed text wins here, and its dollar sign is converted.
  // GetText below returns its default with the dollar sign untouched.
  EXPECT_EQ(Localization::GetTipText(10002, "第一行$第二行"), "第一行\n第二行");
  EXPECT_EQ(Localization::GetTipText(1, ""), "");
}

TEST_F(LocalizationTest, UnknownIdsAndLanguagesGiveTheDefault) {
  EXPECT_EQ(Localization::GetText(99999, "默认$文本"), "默认$文本");
  language_ = eLanguage::None;
  EXPECT_EQ(Localization::GetText(10003, "默认"), "默认");
  language_ = static_cast<eLanguage>(7);
  EXPECT_EQ(Localization::GetText(10003, "默认"), "默认");
  // Before the text table is loaded every lookup falls back.
  DataManager::RemoveTable<SysZhCNCsvData>();
  // Back to a known language, so that the missing table is the one reason left for the fallback.
  language_ = eLanguage::zhCN;
  EXPECT_EQ(Localization::GetText(10003, "默认"), "默认");
}

TEST_F(LocalizationTest, WithoutASourceTheFacadeLanguageRules) {
  Localization::SetLanguageSource(nullptr);
  Debuger::language = eLanguage::English;
  Localization::SetFont(std::string("a text element"));
  EXPECT_EQ(Localization::curLanguage, eLanguage::English);
  EXPECT_EQ(Localization::GetText(10003, "def"), "OK");
  // TearDown does not reset this static, so the test puts it back itself.
  Debuger::language = eLanguage::zhCN;
}

}  // namespace
