/*
 * Checks that replies parsed through ParsedReply hand their memory blocks back to a bounded store,
 * that the next parse draws on that store, and that a truncated body is reported through the
 * failure callback. SnapshotBody builds the serialised input and Parse wraps it. The inner scopes
 * matter: blocks return only when a reply is destroyed, so the kept size is compared inside and
 * after them.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/listeners/ParsedReply.h"
#include "proto/client/Human.pb.h"

namespace {

namespace pb = com::halcyon::protomsg;
using ProxyMessage::ParsedReply;
using ProxyMessage::detail::KeptBlockBytes;
using ProxyMessage::detail::kKeptBlockBytes;

// A snapshot with this many pieces of equipment, serialised.
std::string SnapshotBody(int equips) {
  pb::SCHumanDetailInfo info;
  for (int i = 0; i < equips; ++i) {
    pb::EquipPB* equip = info.add_equips();
    equip->set_id(i + 1);
    // Cycles through 100 to 149, so the piece at index 39999 gets 100 + 49 = 149.
    equip->set_csvid(100 + i % 50);
    for (int buff = 0; buff < 3; ++buff) equip->add_qualitybuffid(1000 + buff);
  }
  return info.SerializeAsString();
}

// The callback only ever sets the flag, so the caller starts it at false and one flag can watch
// several parses.
ParsedReply<pb::SCHumanDetailInfo> Parse(const std::string& body, bool& failed) {
  return ParsedReply<pb::SCHumanDetailInfo>(body.data(), static_cast<int>(body.size()), [&] { failed = true; });
}

TEST(ParsedReplyTest, ALargeReplyReadAgainTakesBackTheBlocksTheLastOneLeftAndKeepsNoMoreThanTheirBound) {
  const std::string large = SnapshotBody(40000);  // several megabytes of parts
  bool failed = false;
  {
    const auto reply = Parse(large, failed);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->equips_size(), 40000);
    EXPECT_EQ(reply->equips(39999).id(), 40000);
  }
  const std::size_t kept = KeptBlockBytes();
  EXPECT_GT(kept, 0u);
  EXPECT_LE(kept, kKeptBlockBytes);

  {
    const auto reply = Parse(large, failed);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->equips(39999).csvid(), 100 + 39999 % 50);
    EXPECT_EQ(KeptBlockBytes(), 0u);  // its large blocks came from those kept
  }
  // Equality shows that a second round neither loses blocks nor piles up more.
  EXPECT_EQ(KeptBlockBytes(), kept);
  EXPECT_FALSE(failed);
}

TEST(ParsedReplyTest, TwoRepliesReadAtOnceAndABodyThatDoesNotParse) {
  const std::string body = SnapshotBody(3000);
  bool failed = false;
  {
    const auto first = Parse(body, failed);
    const auto second = Parse(body, failed);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->equips(2999).id(), second->equips(2999).id());
  }
  const std::string broken = body.substr(0, body.size() / 2);
  const auto reply = Parse(broken, failed);
  EXPECT_FALSE(reply);
  EXPECT_TRUE(failed);
  EXPECT_LE(KeptBlockBytes(), kKeptBlockBytes);
}

}  // namespace
