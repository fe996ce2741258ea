/*
 * Checks a drop-down whose rows change with the window that opens it: difficulty rows are locked
 * by the player's level, saved accounts get delete buttons, and other windows get plain rows. The
 * fixture builds the host from JSON, sets the owner and the options, then taps the drop-down open.
 * Tests find the rows by name in the opened list and tap them or read their parts. The account
 * tests also install temporary settings and credential stores, which have to be in place before
 * accounts are saved and until the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"
#include "ui/widgets/KVSDropdown.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using widget_testing::WidgetTest;

// A drop-down whose rows carry a lock mark and a delete button, and the
// account and password fields of an owner.
constexpr const char* kDropdownHost = R"({ "name": "Host",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }, "children": [
  { "name": "Drop", "rect": { "anchoredPosition": [0, 400], "sizeDelta": [300, 60] },
    "components": [ { "type": "Image" },
      { "type": "KVSDropdown", "template": "Drop/Template", "captionText": "Drop/Label",
        "itemText": "Drop/Template/Viewport/Content/Item/Item Label" } ],
    "children": [
      { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "Text", "raycastTarget": false } ] },
      { "name": "Template", "active": false,
        "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1], "sizeDelta": [0, 480] },
        "components": [ { "type": "Image" } ], "children": [
        { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 0] },
          "children": [
          { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60] },
            "children": [
            { "name": "Item", "rect": { "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 60] },
              "components": [ { "type": "Toggle" } ], "children": [
              { "name": "Item Background", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                "components": [ { "type": "Image" } ] },
              { "name": "Item Label", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                "components": [ { "type": "Text", "raycastTarget": false } ] },
              { "name": "Item Lock", "active": false, "rect": { "sizeDelta": [20, 20] },
                "components": [ { "type": "Image", "raycastTarget": false } ] },
              { "name": "Button", "rect": { "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-30, 0],
                                             "sizeDelta": [40, 40] },
                "components": [ { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] } ] } ] },
  { "name": "Account", "rect": { "anchoredPosition": [0, -400], "sizeDelta": [300, 60] },
    "components": [ { "type": "InputField", "textComponent": "Account/Text" } ],
    "children": [ { "name": "Text", "rect": {}, "components": [ { "type": "Text" } ] } ] },
  { "name": "Password", "rect": { "anchoredPosition": [0, -500], "sizeDelta": [300, 60] },
    "components": [ { "type": "InputField", "contentType": "Password", "textComponent": "Password/Text" } ],
    "children": [ { "name": "Text", "rect": {}, "components": [ { "type": "Text" } ] } ] }
  ] })";

// Opening produces a Dropdown List beside the Template under Drop, and the rows are looked up
// there. The path starts at the UI root because the search is by whole scene path, not relative to
// Host.
constexpr const char* kDropdownContent = "UIRoot/UIWin/Normal/Host/Drop/Dropdown List/Viewport/Content";

class KVSDropdownTest : public WidgetTest {
 protected:
  void SetUp() override { Build(kDropdownHost); }

  KVSDropdown& Drop() { return At<KVSDropdown>("Host/Drop"); }
  // Opens the list by a tap, as a player would. Owner, options and value are set first because the
  // rows are dressed for the owner when the list appears. The value is set without notifying, so a
  // later change of Value comes from the test's own tap. It returns void because ASSERT_TRUE
  // requires that.
  void Open(WindowID owner, const std::vector<std::string>& options, int value = 0) {
    Drop().openWin = owner;
    Drop().ClearOptions();
    Drop().AddOptions(options);
    Drop().SetValueWithoutNotify(value);
    Tap("Host/Drop");
    ASSERT_TRUE(Drop().IsExpanded());
  }
  // The row of option k.
  static std::string Row(int option, const std::string& label) {
    // Option 4 of the difficulties becomes "Item 4: 封神300". The number is the option's place when
    // the list opened and stays in the name after a row above is deleted, so carol is still found
    // as item 2 once bob is gone.
    return std::string(kDropdownContent) + "/Item " + std::to_string(option) + ": " + label;
  }
  // A row's part, shown or hidden.
  static engine::GameObject& Part(const std::string& row, const char* part) {
    // The row is searched for by path, then the part among its children, because a part such as
    // the lock may be inactive. A missing row or part throws with both names, which fails the test
    // with a readable message instead of dereferencing null.
    engine::GameObject* found = engine::GameObject::Find(row);
    engine::Transform* child = found ? found->GetTransform().Find(part) : nullptr;
    if (!child) throw std::runtime_error("no " + std::string(part) + " in " + row);
    return child->GetGameObject();
  }
  // Puts a new user record with this level into the shared data, where the drop-down reads it.
  // Call it before Open, since the locks are checked on the rows as they were opened.
  static void SetDeifyLevel(int32_t level) {
    auto user = std::make_shared<UserInfoData>();
    user->deifylevel = level;
    DataManager::AddOrUpdateSvrData(user);
  }
};

// The first three carry no number and are free at every level tested. For the rest the number in
// the label is the level needed, so 封神300 is free from level 300 on. The order matters, since the
// flags in DeifyCase are matched by index.
const std::vector<std::string> kDifficulties{"普通", "困难", "极难", "封神100", "封神300", "封神500", "封神800"};

struct DeifyCase {
  int32_t level;
  // Which of kDifficulties may be chosen.
  std::vector<bool> free;
};

// The fixture base is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DifficultyRowsTest : public KVSDropdownTest, public ::testing::WithParamInterface<DeifyCase> {};

TEST_P(DifficultyRowsTest, TheChapterWindowLocksTheRowsAboveTheDeifyLevel) {
  SetDeifyLevel(GetParam().level);
  Open(WindowID::CharpterWindow, kDifficulties);
  for (size_t k = 0; k < kDifficulties.size(); ++k) {
    SCOPED_TRACE(kDifficulties[k]);
    const std::string row = Row(static_cast<int>(k), kDifficulties[k]);
    const bool free = GetParam().free[k];
    // A lock shows in two places, the disabled toggle and the visible mark, and both have to agree
    // with the static rule that is asked directly with the same label and level.
    EXPECT_EQ(engine::GameObject::Find(row)->GetComponent<engine::ui::Toggle>()->Enabled(), free);
    EXPECT_EQ(Part(row, "Item Lock").ActiveSelf(), !free);
    EXPECT_EQ(KVSDropdown::IsDifficultyFree(kDifficulties[k], GetParam().level), free);
  }
}

// The levels sit on the edges of the rule: 99 and 100 around the first limit, 799 and 800 around
// the last. Level 300 frees 封神300 itself, so a limit is inclusive.
INSTANTIATE_TEST_SUITE_P(
    Levels, DifficultyRowsTest,
    ::testing::Values(DeifyCase{0, {true, true, true, false, false, false, false}},
                      DeifyCase{99, {true, true, true, false, false, false, false}},
                      DeifyCase{100, {true, true, true, true, false, false, false}},
                      DeifyCase{300, {true, true, true, true, true, false, false}},
                      DeifyCase{799, {true, true, true, true, true, true, false}},
                      DeifyCase{800, {true, true, true, true, true, true, true}}));

TEST_F(KVSDropdownTest, ALockedRowCannotBeChosenAndAFreeOneCan) {
  SetDeifyLevel(300);
  Open(WindowID::CharpterWindow, kDifficulties);
  // The tap on the locked row does land, as the assertion requires, yet the value stays 0 and the
  // list stays open. Choosing the free row 4 changes the value and closes the list.
  ASSERT_TRUE(input_->Tap(Row(5, "封神500")));
  EXPECT_EQ(Drop().Value(), 0);
  EXPECT_TRUE(Drop().IsExpanded());
  ASSERT_TRUE(input_->Tap(Row(4, "封神300")));
  EXPECT_EQ(Drop().Value(), 4);
  EXPECT_FALSE(Drop().IsExpanded());
}

TEST_F(KVSDropdownTest, WithoutAPlayerRecordEveryDeifyRowIsLocked) {
  // No level is stored here. The first numbered row is then locked, while a row without a number
  // needs no record and stays free.
  Open(WindowID::CharpterWindow, kDifficulties);
  EXPECT_FALSE(engine::GameObject::Find(Row(3, "封神100"))->GetComponent<engine::ui::Toggle>()->Enabled());
  EXPECT_TRUE(engine::GameObject::Find(Row(0, "普通"))->GetComponent<engine::ui::Toggle>()->Enabled());
}

TEST_F(KVSDropdownTest, InAnyOtherWindowItIsThePlainDropDown) {
  // The same labels that the chapter window would lock are used, without a level, so the free top
  // row shows that the owner decides and not the text. No delete buttons are registered either.
  Open(WindowID::BagWindow, kDifficulties);
  const std::string row = Row(6, "封神800");
  EXPECT_TRUE(engine::GameObject::Find(row)->GetComponent<engine::ui::Toggle>()->Enabled());
  EXPECT_FALSE(Part(row, "Item Lock").ActiveSelf());
  EXPECT_TRUE(Drop().dicDelBtns.empty());
}

// The saved accounts of the device, with their passwords in the credential
// store, as the own-account login window offers them.
class AccountRowsTest : public KVSDropdownTest {
 protected:
  // The last entry is not a saved account but the choice to enter another one, so it sits at
  // option 3 and has nothing to delete.
  const std::vector<std::string> kAccounts{"alice", "bob", "carol", std::string(KVSDropdown::kOtherAccount)};

  void SetUp() override {
    // The base builds the host first, because the two fields handed to the drop-down below are
    // looked up in it.
    KVSDropdownTest::SetUp();
    auto settings = platform::SettingsStore::Open(folder_ / "settings.db");
    auto credentials = platform::CredentialStore::Open(folder_ / "credentials.json");
    ASSERT_TRUE(settings && credentials);
    settings_ = std::move(settings.Value());
    credentials_ = std::move(credentials.Value());
    // GlobalData gets plain pointers while the fixture keeps ownership, and the stores have to be
    // installed before the accounts and passwords are saved through it.
    GlobalData::InstallStores(settings_.get(), credentials_.get());
    for (const char* name : {"alice", "bob", "carol"}) {
      GlobalData::SetAccount(name);
      GlobalData::SetPassword(name, std::string("pw-") + name);
    }
    // The fields are assigned before any test opens the list, because opening is what fills them.
    Drop().ShowContent = &At<engine::ui::InputField>("Host/Account");
    Drop().ShowContent1 = &At<engine::ui::InputField>("Host/Password");
  }
  // Uninstalls the stores while they still exist; the fixture's members are destroyed only after
  // this, so GlobalData is not left pointing at freed stores.
  void TearDown() override { GlobalData::InstallStores(nullptr, nullptr); }

  // The index the drop-down holds for the delete button of option k.
  int MappedIndex(int option) {
    auto* button =
        Part(Row(option, kAccounts[static_cast<size_t>(option)]), "Button").GetComponent<engine::ui::Button>();
    // The map is keyed by button, so the lookup goes through it comparing pointers.
    for (const auto& [mapped, index] : Drop().dicDelBtns) {
      if (mapped.Get() == button) return index;
    }
    // Registered indices start at 1, so -1 cannot be mistaken for one.
    return -1;
  }

  std::unique_ptr<platform::SettingsStore> settings_;
  std::unique_ptr<platform::CredentialStore> credentials_;
};

TEST_F(AccountRowsTest, EverySavedAccountRowGetsADeleteButtonButTheOtherAccountRow) {
  Open(WindowID::AccountInfoWindow, kAccounts);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Part(Row(k, kAccounts[static_cast<size_t>(k)]), "Button").ActiveSelf());
    // The stored index is one more than the option: alice at option 0 is held as 1, carol at
    // option 2 as 3.
    EXPECT_EQ(MappedIndex(k), k + 1);
  }
  EXPECT_FALSE(Part(Row(3, kAccounts[3]), "Button").ActiveSelf());
}

TEST_F(AccountRowsTest, DeletingARowCallsBackWithItsOptionAndRenumbersTheRowsBelow) {
  std::vector<int32_t> deleted;
  // The callback receives the option, not the stored index: bob is held as 2 and arrives as 1,
  // which indexes kAccounts directly. Forgetting the account is left to this callback.
  Drop().BtnDelCall = [&](int32_t index) {
    deleted.push_back(index);
    GlobalData::DeleteAccount(kAccounts[static_cast<size_t>(index)]);
  };
  Open(WindowID::AccountInfoWindow, kAccounts);
  ASSERT_TRUE(input_->Tap(Row(1, "bob") + "/Button"));
  EXPECT_EQ(deleted, (std::vector<int32_t>{1}));
  EXPECT_EQ(engine::GameObject::Find(Row(1, "bob")), nullptr) << "the row is gone";
  // Carol was held as 3 and moves down to 2, while alice above the deleted row keeps 1. The list
  // stays open, so a next delete relies on these new numbers.
  EXPECT_EQ(MappedIndex(2), 2) << "carol's row took bob's place";
  EXPECT_EQ(MappedIndex(0), 1);
  EXPECT_TRUE(Drop().IsExpanded());

  // The account is forgotten, and so is its password.
  EXPECT_EQ(GlobalData::GetAccountArr(), (std::vector<std::string>{"alice", "carol"}));
  EXPECT_EQ(GlobalData::GetPassword("bob"), "");
  EXPECT_EQ(GlobalData::GetPassword("alice"), "pw-alice");
}

TEST_F(AccountRowsTest, WithoutACallbackADeleteOnlyRemovesTheRow) {
  Open(WindowID::AccountInfoWindow, kAccounts);
  ASSERT_TRUE(input_->Tap(Row(0, "alice") + "/Button"));
  EXPECT_EQ(engine::GameObject::Find(Row(0, "alice")), nullptr);
  // Without a callback nothing touches the stores, so the password outlives its row.
  EXPECT_EQ(GlobalData::GetPassword("alice"), "pw-alice");
}

TEST_F(AccountRowsTest, AnEmptyAccountFieldIsFilledWithTheChosenAccountAndItsMaskedPassword) {
  // Value 2 selects carol before the list opens, and opening alone fills both fields, with no row
  // tapped. The password field holds the real text, and its eight characters are displayed as
  // eight asterisks.
  Open(WindowID::AccountInfoWindow, kAccounts, 2);
  auto& account = At<engine::ui::InputField>("Host/Account");
  auto& password = At<engine::ui::InputField>("Host/Password");
  EXPECT_EQ(account.GetText(), "carol");
  EXPECT_EQ(password.GetText(), "pw-carol");
  EXPECT_EQ(password.DisplayedText(), "********");
}

TEST_F(AccountRowsTest, AFilledAccountFieldIsLeftAlone) {
  auto& account = At<engine::ui::InputField>("Host/Account");
  // The text has to be there before Open. An account typed by the user is kept, and the password
  // stays empty too, so alice's saved password is not paired with dave.
  account.SetText("dave");
  Open(WindowID::AccountInfoWindow, kAccounts);
  EXPECT_EQ(account.GetText(), "dave");
  EXPECT_EQ(At<engine::ui::InputField>("Host/Password").GetText(), "");
}

TEST_F(AccountRowsTest, ASavedPasswordIsNeverShownInAnUnmaskedField) {
  auto& password = At<engine::ui::InputField>("Host/Password");
  // Starts from a field that would show plain text. Opening has to switch it back to the password
  // type as it fills it in, so the saved text does not appear on screen.
  password.SetContentType(engine::ui::InputField::ContentType::Standard);
  Open(WindowID::AccountInfoWindow, kAccounts);
  EXPECT_EQ(password.GetContentType(), engine::ui::InputField::ContentType::Password);
  EXPECT_EQ(password.DisplayedText().find("pw-"), std::string::npos);
}

}  // namespace
