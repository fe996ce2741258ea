/*
 * Plays a client that lists, reads, takes and deletes the mails of a new role, and checks both the
 * replies and the role the server keeps. A request can set off several messages, so the fixture's
 * reader skips ahead to the one a test names. What it skips is lost, which means a test has to ask
 * for messages in the order the server sends them.
 */
#include <optional>
#include <string>
#include <vector>

#include "GameRequests.h"
#include "GameServerFixture.h"
#include "RoleBook.h"
#include "RoleMail.h"
#include "proto/client/Atlas.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// The game server's mailbox, played by a bare client on a new role's three
// mails: the notice, the gift of coins and stones and the equipment piece.
class SandboxMailTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    // Enter needs the server and connection of the base SetUp, and an ASSERT that fails there does
    // not stop this function by itself.
    if (HasFatalFailure()) return;
    Enter();
  }
  // The next reply of that id, passing over the item and property updates
  // that come first.
  template <typename Reply>
  std::optional<Reply> Until(int32_t scId) {
    // Gives up after eight messages, so a reply that never comes cannot keep the loop going on
    // unrelated updates. The result is also empty when no message arrives or when the body of the
    // matching one does not parse.
    for (int i = 0; i < 8; ++i) {
      const auto reply = probe_->Next();
      if (!reply) return std::nullopt;
      if (reply->id != scId) continue;
      Reply message;
      if (!message.ParseFromString(reply->body)) return std::nullopt;
      return message;
    }
    return std::nullopt;
  }
  // Asks the server anew on each call. An empty list stands for an empty mailbox and for a missing
  // reply alike, so tests that index into it assert the size first.
  std::vector<pb::Mail> Mails() {
    probe_->Send(pb::CS_MAIL_PANEL, pb::CSMailPanel());
    const auto panel = Until<pb::SCMailPanel>(pb::SC_MAIL_PANEL);
    return panel ? std::vector<pb::Mail>(panel->mail().begin(), panel->mail().end()) : std::vector<pb::Mail>{};
  }
  // The plain failure in place of a reply.
  bool Refused() {
    // A missing message counts as not refused. The result is returned rather than asserted, which
    // lets each caller add its own reason.
    const auto code = probe_->Expect<pb::SCHumanTextCode>(pb::SC_HUMAN_TEXT_CODE);
    return code && code->id() == sandbox::GameRequests::kPlainFailureCode;
  }
  [[nodiscard]] sandbox::RoleMail Box() const { return server_->Roles().Find(kUserId)->mail; }
};

TEST_F(SandboxMailTest, MailsAreReadAndTakenOnceAndThePieceJoinsTheCollection) {
  const std::vector<pb::Mail> mails = Mails();
  ASSERT_EQ(mails.size(), 3u);
  EXPECT_GE(mails[0].id(), sandbox::RoleMail::kFirstMailId) << "ids past 32 bits";
  const int64_t notice = mails[0].id();
  const int64_t gift = mails[1].id();
  // Pairs of item id and count, split by semicolons: 5000 of item 100001 and 3 of item 100010,
  // which become the two views of the reply below.
  EXPECT_EQ(mails[1].attachment(), "100001|5000;100010|3");

  pb::CSMailRead read;
  read.set_id(notice);
  probe_->Send(pb::CS_MAIL_READ, read);
  const auto wasRead = Until<pb::SCMailRead>(pb::SC_MAIL_READ);
  ASSERT_TRUE(wasRead);
  EXPECT_TRUE(wasRead->mail().read());
  // Read and received are separate marks; opening a mail takes nothing from it.
  EXPECT_FALSE(wasRead->mail().received());

  pb::CSMailReceive receive;
  receive.set_id(gift);
  probe_->Send(pb::CS_MAIL_RECEIVE, receive);
  const auto taken = Until<pb::SCMailReceive>(pb::SC_MAIL_RECEIVE);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->mail().received());
  ASSERT_EQ(taken->views_size(), 2);
  EXPECT_EQ(taken->views(0).count(), 5000);
  probe_->Send(pb::CS_MAIL_RECEIVE, receive);
  EXPECT_TRUE(Refused()) << "a second take is refused";
  receive.set_id(notice);
  probe_->Send(pb::CS_MAIL_RECEIVE, receive);
  EXPECT_TRUE(Refused()) << "nothing to take in the notice";

  // Only the piece still waits; taking it gives the role the piece and adds
  // it to the collection once.
  const std::size_t piecesBefore = server_->Roles().Find(kUserId)->equipment.pieces.size();
  probe_->Send(pb::CS_MAIL_RECEIVE_ALL, pb::CSMailReceiveAll());
  // Three messages are awaited in sending order: the equipment update, the reply, then the
  // collection update. Waiting for the reply first would skip over the equipment update and lose
  // it.
  const auto given = Until<pb::SCEquipUpdate>(pb::SC_EQUIP_UPDATE);
  ASSERT_TRUE(given) << "the piece goes out as an equipment update";
  ASSERT_EQ(given->equip_size(), 1);
  EXPECT_EQ(given->equip(0).csvid(), sandbox::kSampleMailPiece);
  const auto role = server_->Roles().Find(kUserId);
  ASSERT_TRUE(role);
  const auto& pieces = role->equipment.pieces;
  EXPECT_EQ(pieces.size(), piecesBefore + 1);
  // Pieces are keyed by their own id, while csvid names the kind. The collection checked at the
  // end is keyed by the kind.
  ASSERT_TRUE(pieces.contains(given->equip(0).id()));
  EXPECT_EQ(pieces.at(given->equip(0).id()).csvid(), sandbox::kSampleMailPiece);
  const auto all = Until<pb::SCMailReceiveAll>(pb::SC_MAIL_RECEIVE_ALL);
  ASSERT_TRUE(all);
  // The gift is already taken and the notice holds nothing, so the third mail is the one listed.
  ASSERT_EQ(all->mails_size(), 1);
  EXPECT_EQ(all->mails(0).id(), mails[2].id());
  const auto atlas = Until<pb::SCAtlasUpdate>(pb::SC_ATLAS_UPDATE);
  ASSERT_TRUE(atlas) << "the piece joins the collection after the request";
  EXPECT_EQ(atlas->type(), pb::EATT_SUIT_EQUIP);
  EXPECT_EQ(atlas->csvid(), sandbox::kSampleMailPiece);
  EXPECT_TRUE(server_->Roles().Find(kUserId)->collection.equip.contains(sandbox::kSampleMailPiece));
}

TEST_F(SandboxMailTest, DeletesRemoveOneMailOrAllAndNameWhatWent) {
  const std::vector<pb::Mail> mails = Mails();
  ASSERT_EQ(mails.size(), 3u);
  pb::CSMailDel del;
  del.add_id(mails[0].id());
  // No mail has this id, since mail ids start far above it. The unknown id is passed over without
  // failing the request, and the reply names just the mail that was removed.
  del.add_id(int64_t{42});
  probe_->Send(pb::CS_MAIL_DEL, del);
  const auto deleted = Until<pb::SCMailDel>(pb::SC_MAIL_DEL);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(std::vector<int64_t>(deleted->id().begin(), deleted->id().end()), std::vector<int64_t>{mails[0].id()});
  probe_->Send(pb::CS_MAIL_DEL_ALL, pb::CSMailDelAll());
  const auto all = Until<pb::SCMailDelAll>(pb::SC_MAIL_DEL_ALL);
  ASSERT_TRUE(all);
  // Three mails less the one deleted above. Neither the gift nor the piece was taken, so deleting
  // all does not spare mails that still hold something.
  EXPECT_EQ(all->id_size(), 2);
  EXPECT_TRUE(Mails().empty());
}

}  // namespace
}  // namespace e2e
