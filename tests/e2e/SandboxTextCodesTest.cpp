#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameHandlerAreas.h"
#include "GameRequests.h"
#include "ServerTextCodes.h"
#include "data/DataManager.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "support/SampleTables.h"

namespace e2e {
namespace {

bool HasChinese(const std::string& text) {
  // A UTF-8 lead byte of the CJK blocks (U+3000 to U+9FFF, U+FF00 up).
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0xE3 && static_cast<unsigned char>(c) <= 0xEF) return true;
  }
  return false;
}

class SandboxTextCodesTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::LoadSampleTables({"errorCode", "textConfig", "sysZhCN1"}); }
  void TearDown() override { DataManager::ReleaseStore(); }
};

// Every text code the local account and game servers can send has its row
// in the sample error-code table and words in the sample text tables, so
// the player never reads a bare "错误码".
TEST_F(SandboxTextCodesTest, EveryCodeTheServersSendHasItsWords) {
  const ServerTextCodes sent =
      ServerTextCodes::Read(std::filesystem::path(CLIENT_SOURCE_DIR) / "tools" / "sandbox_server");
  EXPECT_TRUE(sent.unresolved.empty()) << ::testing::PrintToString(sent.unresolved);
  // The reading itself finds the codes of each way of sending one.
  for (const int32_t known : {sandbox::GameRequests::kPlainFailureCode, sandbox::GameRequests::kEnterExpired,
                              int32_t {1006}, sandbox::kTaskNotDone, sandbox::kNoOfflineReward, int32_t {10089}}) {
    EXPECT_TRUE(sent.codes.contains(known)) << known;
  }
  for (const auto& [code, where] : sent.codes) {
    SCOPED_TRACE("text code " + std::to_string(code) + " sent at " + *where.begin());
    const auto* row = DataManager::Get<ErrorCodeCsvData>(RecordKey::Int(code));
    const auto* text = row ? DataManager::Get<SysZhCNCsvData>(RecordKey::Int(row->Content)) : nullptr;
    EXPECT_NE(row, nullptr) << "no error-code row";
    EXPECT_TRUE(!row || text) << "no text " << row->Content;
    EXPECT_TRUE(!text || HasChinese(text->ZhCN)) << text->ZhCN;
  }
}

}  // namespace
}  // namespace e2e
