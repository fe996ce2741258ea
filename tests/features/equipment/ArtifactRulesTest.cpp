/*
 * Tests the two decisions behind the artifact dialog: which text describes the latest gained star,
 * and whether a reset or star-up request may be sent. The star text is resolved through the static
 * store, from the piece's last buff id to a buff row and on to the attribute row that names it.
 * The checks take plain flags or a bare piece, and their result maps to a tip id, with 0 meaning
 * send.
 */
#include "features/equipment/ArtifactRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/BuffCsvData.h"
#include "support/StoreRows.h"

namespace {

using namespace ArtifactRules;

class ArtifactRulesTest : public ::testing::Test {
 protected:
  ArtifactRulesTest() {
    // The store is static and outlives a test, so it is emptied both before the rows are added and
    // after the test ends.
    DataManager::ReleaseStore();
    testsupport::AddRow<AttributeCsvData>("23,暴击抵抗,a,b,0");
    testsupport::AddRow<AttributeCsvData>("43,幸运,c,d,0");
    // The two buffs share the value 150 and differ in attribute, 23 against 43, so the percent
    // form can be seen to depend on the attribute id.
    testsupport::AddRow<BuffCsvData>("7001,a,23,150,150,i,s,0,d");
    testsupport::AddRow<BuffCsvData>("7002,b,43,150,150,i,s,0,d");
  }
  ~ArtifactRulesTest() override { DataManager::ReleaseStore(); }

  static EquipSvrData Piece(bool upStar, std::vector<int32_t> buffs) {
    EquipSvrData piece;
    piece.UpStar = upStar;
    piece.artifactBuffId(std::move(buffs));
    return piece;
  }
};

TEST_F(ArtifactRulesTest, TheLatestStarReadsItsBuffInThePanelsPercentForm) {
  struct Case {
    const char* what;
    EquipSvrData piece;
    const char* text;
  };
  // The last id in the list is the latest star: {7002, 7001} reads buff 7001, whose 150 on
  // attribute 23 becomes 150 / 100 = 1.5%. The reversed list reads 7002 and stays a flat 150.
  const Case cases[] = {
      {"attribute 23 is a percentage", Piece(true, {7002, 7001}), "暴击抵抗+1.5%"},
      {"attribute 43 is not", Piece(true, {7001, 7002}), "幸运+150"},
      {"no star gained", Piece(false, {7001}), "无"},
      {"a gained star without its buff id", Piece(true, {}), "无"},
      {"a buff without a row", Piece(true, {9999}), "无"},
  };
  for (const Case& c : cases) EXPECT_EQ(LatestStarText(c.piece), c.text) << c.what;
}

TEST_F(ArtifactRulesTest, TheStarChecksRefuseInOrder) {
  struct Case {
    const char* what;
    StarCheck check;
    int32_t text;
  };
  // A reset needs both the gained-star flag and a buff id, and this is checked before the
  // materials. Star-up takes two flags: whether a further star exists, then whether the materials
  // are held. The last star wins when both are false.
  const Case cases[] = {
      {"reset without a gained star", ResetCheck(Piece(false, {7001}), true), 10053},
      {"reset of a gained star the server named no buff for", ResetCheck(Piece(true, {}), true), 10053},
      {"reset with materials short", ResetCheck(Piece(true, {7001}), false), 10040},
      {"reset", ResetCheck(Piece(true, {7001}), true), 0},
      {"up at the last star", UpCheck(false, false), 10054},
      {"up with materials short", UpCheck(true, false), 10040},
      {"up", UpCheck(true, true), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefusalText(c.check), c.text) << c.what;
    // Ties the two results together: a text id of 0 must come with Send, and a refusal must have a
    // text to show.
    EXPECT_EQ(c.check == StarCheck::Send, c.text == 0) << c.what;
  }
}

}  // namespace
