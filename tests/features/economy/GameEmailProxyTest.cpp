/*
 * Feeds scripted server replies for mail, collection and gift codes to a listener and checks what
 * it leaves behind. A test builds a protobuf message and delivers it through the fixture, then
 * reads the records back from DataManager, the popup's rows from the scripted windows and the
 * order of popups and events from one journal. Small builders make the mails and item views.
 * Because setting up a mailbox delivers a panel, which raises an event of its own, tests that
 * check later events clear the journal right after the setup.
 */
#include "features/economy/GameEmailProxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/EmailSvrData.h"
#include "data/records/HandBookSvrData.h"
#include "proto/client/Atlas.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/MessageType.pb.h"
#include "support/ScriptedMessages.h"

namespace {

namespace pb = com::halcyon::protomsg;
using Rows = std::vector<std::vector<int32_t>>;
using MailIds = std::vector<int64_t>;

// Ids past 32 bits, as the server hands them out.
constexpr int64_t kBigMailId = int64_t{1} << 40;

// The title carries the id, so a check on the title shows which mail a record came from. The send
// time varies with the last three digits of the id: 1099511627777, which is kBigMailId + 1, gives
// 1700000777.
pb::Mail MailOf(int64_t id, const std::string& attachment = "", bool read = false, bool received = false) {
  pb::Mail mail;
  mail.set_id(id);
  mail.set_title("标题" + std::to_string(id));
  mail.set_content("正文");
  mail.set_attachment(attachment);
  mail.set_sendtime(1700000000 + id % 1000);
  mail.set_read(read);
  mail.set_received(received);
  return mail;
}
// Works on the bare repeated field, so single receive and receive-all can share it. Level and
// quality are left unset.
void AddMailView(google::protobuf::RepeatedPtrField<pb::ItemView>* views, int32_t csvId, int64_t count) {
  pb::ItemView* view = views->Add();
  view->set_csvid(csvId);
  view->set_count(count);
}
// Keeps two empty states apart: nullopt means there is no mail table, while an empty vector means
// the table exists with no mail in it. An empty panel leads to the first, deleting the last mail
// to the second. The ids are sorted so that expectations do not depend on the order in which the
// store lists its records.
[[nodiscard]] std::optional<MailIds> StoredIds() {
  const auto list = DataManager::GetList<EmailSvrData>();
  if (!list) return std::nullopt;
  MailIds ids;
  for (const EmailSvrData* mail : *list) ids.push_back(mail->Id);
  std::sort(ids.begin(), ids.end());
  return ids;
}
// Null when the store holds no mail under the id. Look the record up again after a delivery
// instead of holding the pointer, since a panel or push may replace the record.
[[nodiscard]] const EmailSvrData* Stored(int64_t id) { return DataManager::Get<EmailSvrData>(RecordKey::Long(id)); }

// The listener behind the connection, its replies scripted, with the
// got-items popup and every event it raises in one journal, so their order
// shows. The two events with a mail id are watched by observers of their
// own signature, one 64-bit argument, which record the id.
class GameEmailProxyTest : public ::testing::Test {
 protected:
  GameEmailProxyTest() {
    for (const char* code : {GameEmailEvents::GetEmailList, GameEmailEvents::NewEmail, GameEmailEvents::DeleteEmail,
                             GameEmailEvents::DeleteEmailAll, GameEmailEvents::GetEmailRewardAll, UserInfoEvents::UseCDK}) {
      messages_.Watch(code);
    }
    // These two events carry the mail's id, so they are registered here with an int64_t argument
    // and not through Watch. The entry is written in the same "event name" form with the id
    // appended, for example "event ReadEmail 1099511627777", and goes into the journal that the
    // other events and the popup use, which keeps their relative order visible.
    for (const char* code : {GameEmailEvents::ReadEmail, GameEmailEvents::GetEmailReward}) {
      NotifierManager::Reg<int64_t>(code, token_, [this](const std::string& raised, int64_t id) {
        messages_.Calls().push_back("event " + raised + " " + std::to_string(id));
        return false;
      });
    }
  }

  static void AddItem(pb::SCHumanUseCdk& reply, int32_t csvId, int64_t count, int32_t level = 0, int32_t quality = 0) {
    pb::ItemView* view = reply.add_items();
    view->set_csvid(csvId);
    view->set_count(count);
    view->set_level(level);
    view->set_quality(quality);
  }
  // The panel reply itself raises GetEmailList, so a test that goes on to check other events has
  // to empty the journal after calling this.
  void Panel(std::initializer_list<pb::Mail> mails) {
    pb::SCMailPanel panel;
    for (const pb::Mail& mail : mails) *panel.add_mail() = mail;
    messages_.Deliver(pb::SC_MAIL_PANEL, panel);
  }
  // Copies the journal before emptying it, so each expectation covers only what happened since the
  // last take or clear.
  [[nodiscard]] std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls = messages_.Calls();
    messages_.Calls().clear();
    return calls;
  }

  ObserverToken token_;
  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GameEmailProxy::AddTo(registry); }};
};

TEST_F(GameEmailProxyTest, APanelReplacesEveryMailAndAnEmptyOneLeavesNoTableButStillRaises) {
  Panel({MailOf(kBigMailId + 1), MailOf(kBigMailId + 2, "100001|5")});
  EXPECT_EQ(StoredIds(), (MailIds{kBigMailId + 1, kBigMailId + 2}));
  Panel({MailOf(kBigMailId + 3)});
  EXPECT_EQ(StoredIds(), (MailIds{kBigMailId + 3})) << "mails the new panel does not list are gone";
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"event GetEmailList", "event GetEmailList"}));

  Panel({});
  EXPECT_EQ(StoredIds(), std::nullopt) << "an empty panel leaves no mail table";
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"event GetEmailList"}));
}

// A bad attachment anywhere in a panel or a push keeps the message out
// whole: the mailbox is as it was and nothing is raised.
TEST_F(GameEmailProxyTest, APanelOrPushWithABadAttachmentChangesAndRaisesNothing) {
  Panel({MailOf(kBigMailId + 1)});
  messages_.Calls().clear();
  // The bad attachment sits between two good mails. Neither neighbour may be stored and the old
  // mail must survive, so a listener that cleared the table or stored mails one by one while
  // parsing would fail here.
  Panel({MailOf(kBigMailId + 2), MailOf(kBigMailId + 3, "100001|x"), MailOf(kBigMailId + 4)});
  pb::SCMailAdd push;
  *push.add_mail() = MailOf(kBigMailId + 5);
  *push.add_mail() = MailOf(kBigMailId + 6, "1;;a");
  messages_.Deliver(pb::SC_MAIL_ADD, push);
  EXPECT_EQ(StoredIds(), (MailIds{kBigMailId + 1}));
  EXPECT_TRUE(TakeCalls().empty());
}

// A panel keeps the first mails up to the bound, and a mail the first
// attachment rows up to the popup's bound.
TEST_F(GameEmailProxyTest, APanelKeepsTheFirstMailsAndAttachmentRowsUpToTheirBounds) {
  pb::SCMailPanel panel;
  // Row n carries count n, and the loop brings the total to one row more than the bound. With a
  // bound of 3 the text would end in 100001|4 and the last row kept would be {100001, 3}, which
  // proves that the surplus is cut from the end and not from the front.
  std::string attachment = "100001|1";
  for (int32_t row = 1; row <= ServerBounds::kRewardRows; ++row) attachment += ";100001|" + std::to_string(row + 1);
  // One mail too many, with ids counting from 1, so the mail that must be missing is the one with
  // the highest id. Only mail 1 carries the long attachment.
  for (int64_t id = 1; id <= ServerBounds::kMails + 1; ++id) *panel.add_mail() = MailOf(id, id == 1 ? attachment : "");
  messages_.Deliver(pb::SC_MAIL_PANEL, panel);
  const std::optional<MailIds> stored = StoredIds();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->size(), static_cast<size_t>(ServerBounds::kMails));
  EXPECT_EQ(DataManager::Get<EmailSvrData>(RecordKey::Long(ServerBounds::kMails + 1)), nullptr);
  const EmailSvrData* first = DataManager::Get<EmailSvrData>(RecordKey::Long(1));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->dicReward.has_value());
  EXPECT_EQ(first->dicReward->size(), static_cast<size_t>(ServerBounds::kRewardRows));
  EXPECT_EQ(first->dicReward->back(), (std::vector<int32_t>{100001, ServerBounds::kRewardRows}));
}

TEST_F(GameEmailProxyTest, AttachmentsBecomeRewardRowsInOrder) {
  struct Case {
    const char* attachment;
    std::optional<Rows> rows;
  };
  // Both "0" and an empty text mean no attachment and give nullopt, not an empty list. A trailing
  // semicolon is not an error: it adds an empty row at the end.
  const Case cases[] = {
      {"100001|5;300002|10|4", Rows{{100001, 5}, {300002, 10, 4}}},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"100001|5;", Rows{{100001, 5}, {}}},
  };
  // The same mail id serves each case, so each panel replaces the mail of the case before it.
  for (const Case& c : cases) {
    Panel({MailOf(kBigMailId, c.attachment)});
    ASSERT_NE(Stored(kBigMailId), nullptr) << c.attachment;
    EXPECT_EQ(Stored(kBigMailId)->dicReward, c.rows) << "attachment \"" << c.attachment << "\"";
  }
}

// Read and receive change only a stored mail's two flags, and raise with the
// 64-bit id whether or not the store held it; receive opens its popup also
// with no rows.
TEST_F(GameEmailProxyTest, ReadAndReceiveMarkOnlyStoredMailsAndAlwaysRaiseWithTheId) {
  Panel({MailOf(kBigMailId + 1, "100001|5")});
  messages_.Calls().clear();

  pb::SCMailRead read;
  // The reply differs from the stored mail in its title and has no attachment. If the listener
  // stored the whole reply instead of copying the flags, the title check and the reward check
  // below would both fail.
  pb::Mail readMail = MailOf(kBigMailId + 1, "", true, false);
  readMail.set_title("changed");
  *read.mutable_mail() = readMail;
  messages_.Deliver(pb::SC_MAIL_READ, read);
  ASSERT_NE(Stored(kBigMailId + 1), nullptr);
  EXPECT_TRUE(Stored(kBigMailId + 1)->Read);
  EXPECT_FALSE(Stored(kBigMailId + 1)->Received);
  EXPECT_EQ(Stored(kBigMailId + 1)->Title, "标题" + std::to_string(kBigMailId + 1)) << "other fields stay";
  EXPECT_EQ(Stored(kBigMailId + 1)->dicReward, (Rows{{100001, 5}}));

  pb::SCMailReceive receive;
  *receive.mutable_mail() = MailOf(kBigMailId + 1, "", true, true);
  AddMailView(receive.mutable_views(), 100001, 5);
  messages_.Deliver(pb::SC_MAIL_RECEIVE, receive);
  EXPECT_TRUE(Stored(kBigMailId + 1)->Received);

  pb::SCMailReceive unknown;
  *unknown.mutable_mail() = MailOf(kBigMailId + 9, "", true, true);
  messages_.Deliver(pb::SC_MAIL_RECEIVE, unknown);
  *read.mutable_mail() = MailOf(kBigMailId + 9, "", true);
  // The message object is used again with a mail the store does not hold. The event is still
  // expected, but no record may appear.
  messages_.Deliver(pb::SC_MAIL_READ, read);
  EXPECT_EQ(StoredIds(), (MailIds{kBigMailId + 1})) << "nothing stored for a mail the store does not hold";

  // "getProp" marks the got-items popup, which comes before the event of each receive reply.
  // Reading a mail opens no popup, so its event stands alone.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"event ReadEmail " + std::to_string(kBigMailId + 1), "getProp",
                                                   "event GetEmailReward " + std::to_string(kBigMailId + 1), "getProp",
                                                   "event GetEmailReward " + std::to_string(kBigMailId + 9),
                                                   "event ReadEmail " + std::to_string(kBigMailId + 9)}));
  // The rows come from the reply's views, not from the mail's stored attachment. The second
  // receive had no views and therefore shows an empty list.
  EXPECT_EQ(messages_.Windows().rewardRows, (std::vector<Rows>{Rows{{100001, 5, 0}}, Rows{}}));

  // Without its mail the reply is dropped.
  messages_.Deliver(pb::SC_MAIL_RECEIVE, pb::SCMailReceive());
  messages_.Deliver(pb::SC_MAIL_READ, pb::SCMailRead());
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(GameEmailProxyTest, ReceiveAllMarksTheListedStoredMailsAndAlwaysOpensThePopup) {
  Panel({MailOf(kBigMailId + 1, "100001|5"), MailOf(kBigMailId + 2, "100001|7")});
  messages_.Calls().clear();
  // The reply lists one stored mail and one unknown one, and leaves out the stored mail ending in
  // +1. Only the stored mail that is listed may change, and the unknown one must not be created.
  pb::SCMailReceiveAll all;
  *all.add_mails() = MailOf(kBigMailId + 2, "", true, true);
  *all.add_mails() = MailOf(kBigMailId + 8, "", true, true);
  AddMailView(all.mutable_views(), 100001, 7);
  messages_.Deliver(pb::SC_MAIL_RECEIVE_ALL, all);
  EXPECT_FALSE(Stored(kBigMailId + 1)->Received) << "the server decides which mails it gave";
  EXPECT_TRUE(Stored(kBigMailId + 2)->Received);
  EXPECT_EQ(StoredIds(), (MailIds{kBigMailId + 1, kBigMailId + 2}));
  // An empty reply marks nothing, yet it still opens the popup with no rows and raises the event.
  messages_.Deliver(pb::SC_MAIL_RECEIVE_ALL, pb::SCMailReceiveAll());
  EXPECT_EQ(TakeCalls(),
            (std::vector<std::string>{"getProp", "event GetEmailRewardAll", "getProp", "event GetEmailRewardAll"}));
  EXPECT_EQ(messages_.Windows().rewardRows, (std::vector<Rows>{Rows{{100001, 7, 0}}, Rows{}}));
}

TEST_F(GameEmailProxyTest, DeletesRemoveTheListedMailsAndKeepTheTable) {
  Panel({MailOf(kBigMailId + 1), MailOf(kBigMailId + 2), MailOf(kBigMailId + 3)});
  messages_.Calls().clear();
  pb::SCMailDel del;
  del.add_id(kBigMailId + 1);
  // This id is not in the store. It must be skipped without disturbing the removal of the other
  // one.
  del.add_id(kBigMailId + 7);
  messages_.Deliver(pb::SC_MAIL_DEL, del);
  EXPECT_EQ(StoredIds(), (MailIds{kBigMailId + 2, kBigMailId + 3}));
  pb::SCMailDelAll delAll;
  delAll.add_id(kBigMailId + 2);
  delAll.add_id(kBigMailId + 3);
  messages_.Deliver(pb::SC_MAIL_DEL_ALL, delAll);
  // An empty vector, not nullopt: deleting the mails one by one leaves the table in place, unlike
  // an empty panel.
  EXPECT_EQ(StoredIds(), MailIds{}) << "an emptied mailbox keeps its table";
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"event DeleteEmail", "event DeleteEmailAll"}));
}

TEST_F(GameEmailProxyTest, APushAddsMailsAndReplacesAStoredOneKeepingItAsTheReplacedCopy) {
  Panel({MailOf(kBigMailId + 1)});
  messages_.Calls().clear();
  pb::SCMailAdd push;
  pb::Mail again = MailOf(kBigMailId + 1, "100001|9");
  again.set_title("新的");
  *push.add_mail() = again;
  *push.add_mail() = MailOf(kBigMailId + 2);
  messages_.Deliver(pb::SC_MAIL_ADD, push);
  EXPECT_EQ(StoredIds(), (MailIds{kBigMailId + 1, kBigMailId + 2}));
  EXPECT_EQ(Stored(kBigMailId + 1)->Title, "新的");
  // The store keeps the record that the push displaced, so the old title can still be read next to
  // the new one.
  const EmailSvrData* replaced = DataManager::GetReplaced<EmailSvrData>(RecordKey::Long(kBigMailId + 1));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->Title, "标题" + std::to_string(kBigMailId + 1));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"event NewEmail"}));
}

TEST_F(GameEmailProxyTest, ACollectionUpdateAddsToTheListOfItsKindOnceAndAlwaysStoresTheRecord) {
  struct Case {
    int32_t type;
    int32_t csvId;
    std::vector<int32_t> equip;
    std::vector<int32_t> pet;
    std::vector<int32_t> redPet;
  };
  // The cases build on each other, because the record lives on from one delivery to the next and
  // the expected lists are running totals. Types 1 and 2 both feed the equipment list, 3 the pets
  // and 4 the red pets, while 0 and 9 change no list. The fourth case sends 200001 again and the
  // list stays {200001, 200002}.
  const Case cases[] = {
      {0, 200001, {}, {}, {}},                          // no list, but the record is made with Id 1
      {1, 200001, {200001}, {}, {}},
      {2, 200002, {200001, 200002}, {}, {}},
      {1, 200001, {200001, 200002}, {}, {}},            // already collected
      {3, 300001, {200001, 200002}, {300001}, {}},
      {4, 300005, {200001, 200002}, {300001}, {300005}},
      {9, 300006, {200001, 200002}, {300001}, {300005}},
  };
  for (const Case& c : cases) {
    pb::SCAtlasUpdate update;
    update.set_type(static_cast<pb::EAtlasType>(c.type));
    update.set_csvid(c.csvId);
    messages_.Deliver(pb::SC_ATLAS_UPDATE, update);
    // All types share the one record under key 1, so each pass can check all three lists and catch
    // an id that landed in the wrong one.
    const HandBookSvrData* record = DataManager::Get<HandBookSvrData>(RecordKey::Int(1));
    ASSERT_NE(record, nullptr) << "type " << c.type;
    EXPECT_EQ(record->listEquip, c.equip) << "type " << c.type;
    EXPECT_EQ(record->listPet, c.pet) << "type " << c.type;
    EXPECT_EQ(record->listRedPet, c.redPet) << "type " << c.type;
  }
  EXPECT_TRUE(TakeCalls().empty()) << "no event";
}

TEST_F(GameEmailProxyTest, AGiftCodeReplyShowsTheItemsAndThenRaisesUseCdk) {
  pb::SCHumanUseCdk reply;
  AddItem(reply, 100001, 5);
  // Up to 200000 an item with its count; above it a piece with level and
  // quality.
  AddItem(reply, 200000, 7, 9, 9);
  AddItem(reply, 200001, 1, 3, 4);
  messages_.Deliver(pb::SC_HUMAN_USE_CDK, reply);
  ASSERT_EQ(messages_.Windows().rewardRows.size(), 1u);
  // Shows the boundary from both sides. Item 200000 keeps its count of 7 and drops its level and
  // quality of 9, while 200001 drops its count of 1 and shows level 3 and quality 4.
  EXPECT_EQ(messages_.Windows().rewardRows[0], (Rows{{100001, 5, 0}, {200000, 7, 0}, {200001, 3, 4}}));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"getProp", "event UseCDK"}));
}

TEST_F(GameEmailProxyTest, AReplyWithoutItemsStillOpensThePopupAndAnUnreadableOneDoesNothing) {
  messages_.Deliver(pb::SC_HUMAN_USE_CDK, pb::SCHumanUseCdk());
  EXPECT_EQ(messages_.Windows().rewardRows, std::vector<Rows>{Rows{}});
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"getProp", "event UseCDK"}));

  // Each byte has its continuation bit set, so the first field tag never ends and protobuf refuses
  // the body.
  const uint8_t garbage[] = {0xff, 0xff, 0xff};
  for (const int32_t id : {pb::SC_HUMAN_USE_CDK, pb::SC_MAIL_PANEL, pb::SC_MAIL_RECEIVE}) {
    messages_.DeliverBytes(id, garbage);
  }
  // The journal was emptied just above, so an entry here could only come from the unreadable
  // bodies. An empty but valid reply opens the popup, one that fails to parse must not.
  EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
