/*
 * Checks the mail rules on plain records first, then the mail window that shows them. In the
 * window tests the test plays the server: Store changes the records, and a GameEmailEvents
 * notification tells the window to look at them, so the record has to be changed before its event
 * is raised. Taps then go in by object path, and the outcome is read from the window's parts, from
 * the recorded tips and from requests_. Nothing answers a request by itself, so a mail stays as
 * stored until the test changes it.
 */
#include "features/economy/EmailWindow.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/ServerBounds.h"
#include "data/records/EmailSvrData.h"
#include "data/records/PetSvrData.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "features/economy/EconomyClasses.h"
#include "features/economy/EmailElement.h"
#include "features/economy/MailRules.h"
#include "proto/client/Mail.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/WindowPaths.h"
#include "ui/icon/PropElement.h"

namespace {

namespace pb = com::halcyon::protomsg;
using Rows = std::vector<std::vector<int32_t>>;

// Puts the window tests' ids above 32 bits. An id cut to 32 bits would turn kBig + 2 into 2 and
// fail the comparisons with the request bodies.
constexpr int64_t kBig = int64_t{1} << 40;
constexpr int32_t kPet = 300002;

// The title carries the id without kBig, so mail kBig + 2 is headed "邮件2". Rewards of nullopt mean
// no attachment list at all, which is kept apart from an empty list. Mails made without a sendTime
// all share the same one.
EmailSvrData Mail(int64_t id, std::optional<Rows> rewards, bool read, bool received, int64_t sendTime = 1700000000) {
  EmailSvrData mail;
  mail.Id = id;
  mail.Title = "邮件" + std::to_string(id - kBig);
  mail.Content = "正文";
  mail.dicReward = std::move(rewards);
  mail.Read = read;
  mail.Received = received;
  mail.SendTime = sendTime;
  return mail;
}

TEST(MailRulesTest, MarksAndOpacityFollowReadReceivedAndAttachments) {
  struct Case {
    const char* what;
    EmailSvrData mail;
    bool open;
    bool waiting;
    MailRules::Marks marks;
  };
  const Rows items{{100001, 5}};
  // In these rows the first mark is the opposite of open, the second follows unread, and the third
  // needs a mail that is read with its attachments still waiting. Being unread does not make a
  // mail open by itself: the last case is unread, but its items are already taken, so it counts as
  // done and shows the first two marks together.
  const Case cases[] = {
      {"unread, no attachment", Mail(1, std::nullopt, false, false), true, false, {false, true, false}},
      {"read, no attachment", Mail(2, std::nullopt, true, false), false, false, {true, false, false}},
      {"read, an empty attachment list", Mail(3, Rows{}, true, false), false, false, {true, false, false}},
      {"unread with attachments", Mail(4, items, false, false), true, true, {false, true, false}},
      {"read, attachments waiting", Mail(5, items, true, false), true, true, {false, false, true}},
      {"read and received", Mail(6, items, true, true), false, false, {true, false, false}},
      {"received before it was opened", Mail(7, items, false, true), false, false, {true, true, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MailRules::IsOpen(c.mail), c.open) << c.what;
    EXPECT_EQ(MailRules::IsWaiting(c.mail), c.waiting) << c.what;
    EXPECT_EQ(MailRules::MarksOf(c.mail), c.marks) << c.what;
  }
  EXPECT_EQ(MailRules::CountText(205), "205/200") << "the figure is shown, not enforced";
}

TEST(MailRulesTest, AttachmentRowsGiveIconsAndThePetLimitGuardsReceiving) {
  using Icon = MailRules::Icon;
  // An item or pet row keeps its second number and takes a tap. Ids 200000 and 299999 are tested
  // as equipment at both ends, with 300001 just beyond: there the 20 from the mail is dropped for
  // 0. An empty row gives no icon at all.
  EXPECT_EQ(MailRules::IconOf({100001, 5}), (Icon{100001, 5, true}));
  EXPECT_EQ(MailRules::IconOf({200000, 20, 3}), (Icon{200000, 0, false})) << "equipment: table level, no tap";
  EXPECT_EQ(MailRules::IconOf({299999, 20, 3}), (Icon{299999, 0, false}));
  EXPECT_EQ(MailRules::IconOf({300001, 10, 4}), (Icon{300001, 10, true}));
  EXPECT_EQ(MailRules::IconOf({}), std::nullopt);

  // The pet sits in the second row, so a check of the first row alone would miss it.
  const EmailSvrData pet = Mail(1, Rows{{100001, 5}, {kPet, 1, 4}}, true, false);
  const EmailSvrData items = Mail(2, Rows{{100001, 5}}, true, false);
  const EmailSvrData takenPet = Mail(3, Rows{{kPet, 1, 4}}, true, true);
  using MailRules::Refusal;
  struct Case {
    const char* what;
    std::vector<EmailSvrData> mails;
    std::size_t pets;
    Refusal one;
    Refusal all;
  };
  // The limit lies between 299 and 300 pets. The taken pet separates the two checks: the single
  // one refuses at 300 although the mail is already received, while the check for all skips
  // received mails and finds only the items waiting.
  const Case cases[] = {
      {"a pet with 299 pets", {pet}, 299, Refusal::None, Refusal::None},
      {"a pet with 300 pets", {pet}, 300, Refusal::PetsFull, Refusal::PetsFull},
      {"items only with 300 pets", {items}, 300, Refusal::None, Refusal::None},
      {"a taken pet with 300 pets", {takenPet, items}, 300, Refusal::PetsFull, Refusal::None},
      {"nothing waiting", {takenPet, Mail(4, std::nullopt, true, false)}, 0, Refusal::None, Refusal::NothingWaiting},
  };
  // The single check gets only the first mail of each case, the other one the whole list.
  for (const Case& c : cases) {
    EXPECT_EQ(MailRules::ReceiveRefusal(c.mails.front(), c.pets), c.one) << c.what;
    EXPECT_EQ(MailRules::ReceiveAllRefusal(c.mails, c.pets), c.all) << c.what;
  }
}

// The mailbox from its template with the store filled by the test and the
// listener's events raised by it; tips, the item popup and the top bar are
// recorders, the two-button popup is the real one.
class EmailWindowTest : public testsupport::FeatureWindowTest {
 protected:
  EmailWindowTest() : FeatureWindowTest(requests_) {
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::BagPopupWindow, WindowID::EquipInfoWindow, WindowID::MainTitleWindow});
    testsupport::LoadSampleTables({"textConfig", "item", "equip", "pet"});
  }

  // Stores a copy under the mail's id, so storing the same id again replaces the record, as a
  // server update would. The window is not told; the test has to raise the matching event
  // afterwards.
  static void Store(const EmailSvrData& mail) { DataManager::AddOrUpdateSvrData(std::make_shared<EmailSvrData>(mail)); }
  // The ids run from 1 to count, so a later call with a higher count adds only the difference: 299
  // and then 300 gives 300 pets, not 599.
  static void HoldPets(int32_t count) {
    for (int32_t id = 1; id <= count; ++id) {
      auto pet = std::make_shared<PetSvrData>();
      pet->Id = id;
      DataManager::AddOrUpdateSvrData(std::move(pet));
    }
  }
  // Opens the list and answers its panel request with the store as it is.
  EmailWindow& OpenList() {
    auto* window = dynamic_cast<EmailWindow*>(Manager().OpenWindow(WindowID::EmailWindow));
    if (!window) throw std::runtime_error("the mail window did not open");
    StepFrames();
    NotifierManager::Notify(GameEmailEvents::GetEmailList);
    StepFrames();
    return *window;
  }
  // The mails of the rows on screen, in list order; the list binds its
  // views in its next frame.
  std::vector<int64_t> ListedIds(const EmailWindow& window) {
    StepFrames();
    std::vector<int64_t> ids;
    for (const EmailElement* row : window.ShownRows()) ids.push_back(row->emailSvrData->Id - kBig);
    return ids;
  }
  // Leaves out empty slots and icons switched off themselves. ActiveSelf ignores the parents, so
  // an icon under a hidden panel would still be listed.
  static std::vector<const PropElement*> ShownIcons(const EmailWindow& window) {
    std::vector<const PropElement*> icons;
    for (const auto& icon : window.listReward) {
      if (icon && icon->GetGameObject().ActiveSelf()) icons.push_back(icon.Get());
    }
    return icons;
  }
  void Tap(const std::string& relative) {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::EmailWindow, relative))) << relative;
  }
  // Goes by screen position, not by object path, and does not check that anything was hit; the
  // caller has to look at the window's state. The frames afterwards let the window act on the tap.
  void TapMask() {
    StepFrames();
    input_->TapAt({5, 5});
    StepFrames();
  }
  // The index-th row, under the list's container of that item.
  void TapRow(std::size_t index) {
    // Index 1 gives "1/quill1". The index counts rows in list order, newest first, not in the
    // order the mails were stored.
    const std::string item = std::to_string(index);
    Tap("Email/List/scroll_EmailElement/Viewport/Content/" + item + "/quill" + item);
  }
  // Gives an empty string when the popup's text is not there, so a question that was never asked
  // fails the comparison instead of ending in a null access.
  [[nodiscard]] static std::string PopupText() {
    const auto* text = engine::GameObject::Find(
        testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/Content/Text"));
    return text ? text->GetComponent<engine::ui::Text>()->GetText() : "";
  }
  void ConfirmPopup() {
    StepFrames();
    ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk")));
  }
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

  // Types come in the order sent, so comparing the whole list also proves that nothing else went
  // out.
  testsupport::RequestsByType requests_;
};

// No table at all is the empty mailbox: its text, "0/200" and buttons that
// do nothing; an emptied table is an empty list with working buttons.
TEST_F(EmailWindowTest, TheListIsDrawnOnlyWhenThePanelArrivesAndNoTableShowsTheEmptyText) {
  // A mail is already stored when the window opens, so the empty list below shows that the window
  // waits for the event, not that there was nothing to draw.
  Store(Mail(kBig + 1, std::nullopt, false, false));
  auto* window = dynamic_cast<EmailWindow*>(Manager().OpenWindow(WindowID::EmailWindow));
  ASSERT_NE(window, nullptr);
  StepFrames();
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSMailPanel"});
  EXPECT_TRUE(ListedIds(*window).empty()) << "nothing drawn before the reply";

  DataManager::RemoveTable<EmailSvrData>();
  NotifierManager::Notify(GameEmailEvents::GetEmailList);
  EXPECT_TRUE(Shown(window->txtNone));
  EXPECT_EQ(window->txtNum->GetText(), "0/200");
  Tap("Email/List/grid_Btns/btn_Del");
  Tap("Email/List/grid_Btns/btn_Get");
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSMailPanel"});
  EXPECT_TRUE(Tips().empty());

  // Storing a mail and removing it again leaves a table without records, the other kind of empty
  // mailbox.
  Store(Mail(kBig + 1, std::nullopt, true, false));
  DataManager::Remove<EmailSvrData>(RecordKey::Long(kBig + 1));
  NotifierManager::Notify(GameEmailEvents::DeleteEmail);
  EXPECT_FALSE(Shown(window->txtNone));
  EXPECT_EQ(window->txtNum->GetText(), "0/200");
  Tap("Email/List/grid_Btns/btn_Del");
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSMailPanel", "CSMailDelAll"}));
}

TEST_F(EmailWindowTest, MailsAreListedNewestFirstWithTheirMarksAndCount) {
  // The times 100, 300 and 200 expect the order 2, 3, 1, which neither the ids nor the order of
  // storing would give.
  Store(Mail(kBig + 1, std::nullopt, true, false, 100));
  Store(Mail(kBig + 2, Rows{{100001, 5}}, true, false, 300));
  Store(Mail(kBig + 3, std::nullopt, false, false, 200));
  EmailWindow& window = OpenList();
  EXPECT_EQ(ListedIds(window), (std::vector<int64_t>{2, 3, 1}));
  EXPECT_EQ(window.txtNum->GetText(), "3/200");
  const EmailElement& waiting = *window.ShownRows().at(0);
  EXPECT_TRUE(Shown(waiting.imgReadGet));
  EXPECT_FALSE(Shown(waiting.imgRead));
  const EmailElement& done = *window.ShownRows().at(2);
  EXPECT_TRUE(Shown(done.imgRead));
  // A finished mail has its title and time faded to an alpha of 100/255, about 0.39, while a
  // waiting one stays at 1.
  EXPECT_FLOAT_EQ(done.txtTitle->GetColor().a, 100.0f / 255.0f);
  EXPECT_FLOAT_EQ(done.txtTime->GetColor().a, 100.0f / 255.0f);
  EXPECT_FLOAT_EQ(waiting.txtTitle->GetColor().a, 1.0f);
  EXPECT_FALSE(Shown(window.contentPart));
}

// A row opens its mail at once; only an unread one sends the read request,
// and the read reply redraws that row for the return to the list.
TEST_F(EmailWindowTest, ARowOpensItsMailAtOnceAndReadsItOnlyWhenUnread) {
  Store(Mail(kBig + 1, std::nullopt, true, false, 100));
  Store(Mail(kBig + 2, Rows{{100001, 5}}, false, false, 200));
  EmailWindow& window = OpenList();
  TapRow(0);
  EXPECT_EQ(window.winType, EmailWindow::kMailMode);
  EXPECT_TRUE(Shown(window.contentPart));
  EXPECT_FALSE(Shown(window.listPart));
  EXPECT_EQ(window.txtTitle->GetText(), "邮件2");
  EXPECT_EQ(requests_.Body<pb::CSMailRead>("CSMailRead").id(), kBig + 2);

  // Plays the read reply: the record becomes read first, then the event names the mail by its id.
  Store(Mail(kBig + 2, Rows{{100001, 5}}, true, false, 200));
  NotifierManager::Notify<int64_t>(GameEmailEvents::ReadEmail, kBig + 2);
  Tap("Email/Panel/btn_Close");
  EXPECT_EQ(window.winType, EmailWindow::kListMode);
  StepFrames();
  EXPECT_TRUE(Shown(window.ShownRows().at(0)->imgReadGet)) << "read now, its attachment still waiting";

  TapRow(1);
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSMailPanel", "CSMailRead"})) << "no read for a read mail";
  EXPECT_TRUE(Shown(window.readonlyPart));
  EXPECT_FALSE(Shown(window.attachmentPart));
  // The mask, outside the panel, acts as the close button: back to the
  // list, then closed.
  TapMask();
  EXPECT_EQ(window.winType, EmailWindow::kListMode);
  TapMask();
  EXPECT_FALSE(window.IsActive);
}

// A body of a megabyte is laid out only up to the body bound, in either
// panel; the stored mail keeps it whole.
TEST_F(EmailWindowTest, AMailBodyIsLaidOutUpToTheBodyBound) {
  // The phrase has 8 characters of 3 bytes each in UTF-8, 24 bytes in all, so the loop ends after
  // 43691 copies with 1048584 bytes, just over a megabyte.
  std::string huge;
  while (huge.size() < (std::size_t{1} << 20)) huge += "很长的邮件正文，";
  // The bound counts characters, not bytes. CodePointOffset turns it into a byte offset, so the
  // cut falls between two characters and never inside one.
  const std::string shown = huge.substr(0, engine::ui::CodePointOffset(huge, ServerBounds::kBodyText));
  EmailSvrData plain = Mail(kBig + 1, std::nullopt, true, false, 100);
  plain.Content = huge;
  EmailSvrData gift = Mail(kBig + 2, Rows{{100001, 5}}, true, false, 200);
  // Each 'a' is one byte and one character, so this body is exactly as long as the bound allows
  // and nothing may be cut.
  gift.Content = std::string(ServerBounds::kBodyText, 'a');
  Store(plain);
  Store(gift);
  EmailWindow& window = OpenList();
  TapRow(0);
  EXPECT_EQ(window.attachmentText->GetText(), gift.Content) << "a body at the bound shows whole";
  Tap("Email/Panel/btn_Close");
  TapRow(1);
  EXPECT_EQ(window.readonlyText->GetText(), shown);
  EXPECT_EQ(DataManager::Get<EmailSvrData>(RecordKey::Long(kBig + 1))->Content.size(), huge.size());
}

TEST_F(EmailWindowTest, OneMailShowsItsAttachmentIconsAndIsReceivedOnceTheRewardArrives) {
  const Rows rewards{{100001, 5}, {}, {200103, 20, 3}, {kPet, 1, 4}};
  Store(Mail(kBig + 1, rewards, true, false));
  HoldPets(299);
  // Opened with a mail among its arguments, the window starts at that mail instead of the list.
  // The same mail is also in the store, and the later steps change that record.
  auto* opened = Manager().OpenWindow(WindowID::EmailWindow, {int32_t{2}, Mail(kBig + 1, rewards, true, false)});
  auto& window = dynamic_cast<EmailWindow&>(*opened);
  StepFrames();
  EXPECT_TRUE(requests_.Types().empty()) << "one mail is drawn at once, nothing asked";
  const auto icons = ShownIcons(window);
  ASSERT_EQ(icons.size(), 3u) << "the empty row has no icon";
  // Four reward rows, one of them empty, give three icons of 112 each, so the strip is 336 wide.
  EXPECT_FLOAT_EQ(window.iconStrip->SizeDelta().x, 3 * 112.0f);
  EXPECT_EQ(icons[0]->rbTxt->GetText(), "5");
  EXPECT_NE(icons[1]->rbTxt->GetText(), "20") << "equipment shows its table level, not the mail's";
  EXPECT_TRUE(Shown(window.attachmentPart));
  ASSERT_TRUE(window.btnRec->GetGameObject().ActiveInHierarchy());
  // Equipment takes no tap; an item opens its details.
  for (std::size_t i : {1u, 0u}) {
    // Gives each icon a name of its own, so that the path picks out exactly one. Index 1 is the
    // equipment, because the empty row before it takes no slot.
    window.listReward[i]->GetGameObject().SetName("icon" + std::to_string(i));
    Tap("Email/Content/Attachment/Reward/PropList/Scroll/Grid/icon" + std::to_string(i));
  }
  EXPECT_TRUE(OpensOf(WindowID::EquipInfoWindow).empty());
  EXPECT_EQ(OpensOf(WindowID::BagPopupWindow).size(), 1u);

  Tap("Email/Content/Attachment/grid_Btns/btn_Rec");
  EXPECT_EQ(requests_.Body<pb::CSMailReceive>("CSMailReceive").id(), kBig + 1) << "299 pets: received";
  // The first request got no reply, so the mail still waits and its button can be tapped again,
  // now with one pet more.
  HoldPets(300);
  Tap("Email/Content/Attachment/grid_Btns/btn_Rec");
  EXPECT_EQ(Tips(), std::vector<std::string>{"宠物数量已达上限"});
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSMailReceive"}) << "300 pets: nothing sent";

  Store(Mail(kBig + 1, rewards, true, true));
  NotifierManager::Notify<int64_t>(GameEmailEvents::GetEmailReward, kBig + 1);
  EXPECT_FALSE(window.btnRec->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(ShownIcons(window)[0]->hadGot->ActiveSelf()) << "the got overlay";
  // The event now names a mail that is no longer stored, so the window has nothing to show for it
  // and has to leave the mail view.
  DataManager::Remove<EmailSvrData>(RecordKey::Long(kBig + 1));
  NotifierManager::Notify<int64_t>(GameEmailEvents::GetEmailReward, kBig + 1);
  EXPECT_EQ(window.winType, EmailWindow::kListMode) << "a mail gone from the store returns to the list";
}

TEST_F(EmailWindowTest, DeletingOneMailAsksAndAPushedMailReturnsToTheList) {
  Store(Mail(kBig + 1, std::nullopt, true, false));
  EmailWindow& window = OpenList();
  TapRow(0);
  Tap("Email/Content/Readonly/grid_Btns/btn_Del");
  EXPECT_EQ(PopupText(), "确定删除该邮件吗？");
  ConfirmPopup();
  // The request carries a list of ids, and deleting one mail fills its first entry.
  EXPECT_EQ(requests_.Body<pb::CSMailDel>("CSMailDel").id(0), kBig + 1);

  // The delete was requested but never answered, so mail 1 is still stored and is listed beside
  // the new one. Both have the default time, and the expected order is then 1 before 2.
  Store(Mail(kBig + 2, std::nullopt, false, false));
  NotifierManager::Notify(GameEmailEvents::NewEmail);
  EXPECT_EQ(window.winType, EmailWindow::kListMode);
  EXPECT_TRUE(Shown(window.listPart));
  EXPECT_EQ(ListedIds(window), (std::vector<int64_t>{1, 2}));
}

// Receive all and delete all look at the listed mails first.
TEST_F(EmailWindowTest, ReceiveAllAndDeleteAllCheckTheWaitingMailsFirst) {
  // Neither mail has anything to take: the first is already received and the second has no
  // attachment. With 300 pets held, the tip also shows that an empty result is told as such and
  // not as a full pet list.
  Store(Mail(kBig + 1, Rows{{100001, 5}}, true, true));
  Store(Mail(kBig + 2, std::nullopt, false, false));
  HoldPets(300);
  EmailWindow& window = OpenList();
  Tap("Email/List/grid_Btns/btn_Get");
  EXPECT_EQ(Tips(), std::vector<std::string>{"没有可领取的附件"});
  Tap("Email/List/grid_Btns/btn_Del");
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSMailPanel", "CSMailDelAll"})) << "nothing waits: no question";

  Store(Mail(kBig + 3, Rows{{100010, 1}}, false, false));
  NotifierManager::Notify(GameEmailEvents::NewEmail);
  Tap("Email/List/grid_Btns/btn_Get");
  EXPECT_EQ(requests_.Types().back(), "CSMailReceiveAll") << "no waiting pet: 300 pets do not matter";
  // One waiting pet blocks the whole request, although the items of mail 3 could still be taken.
  // The count stays at three requests: the panel, the first delete and the one receive that
  // passed.
  Store(Mail(kBig + 4, Rows{{kPet, 1, 4}}, false, false));
  NotifierManager::Notify(GameEmailEvents::NewEmail);
  Tap("Email/List/grid_Btns/btn_Get");
  EXPECT_EQ(Tips().back(), "宠物数量已达上限");
  EXPECT_EQ(requests_.Types().size(), 3u);

  Tap("Email/List/grid_Btns/btn_Del");
  EXPECT_EQ(PopupText(), "有邮件的附件尚未领取，确定全部删除吗？");
  EXPECT_EQ(requests_.Types().size(), 3u) << "asked first";
  ConfirmPopup();
  EXPECT_EQ(requests_.Types().back(), "CSMailDelAll");
  static_cast<void>(window);
}

}  // namespace
