/*
 * Keeps the player's local settings, remembered accounts and saved passwords, and holds a few
 * small battle factors and sort comparers. Getters and setters build a text key, often from a
 * prefix plus the signed-in user's id taken from DataManager, and go through the Read and Write
 * helpers to the settings store; passwords go to the credential store instead. Both stores and the
 * card and count callbacks live in one shared struct that must be filled first: until then reads
 * give their defaults and writes are dropped with an error log. Some getters adjust the saved
 * value to the player's current level, card or limit without writing it back.
 */
#include "data/GlobalData.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"

namespace {

// The two pointers are borrowed, so the stores must outlive every call made here or be replaced
// through InstallStores. An unset pointer or callback is a valid state that each user of it checks
// for.
struct Stores {
  platform::SettingsStore* settings = nullptr;
  platform::CredentialStore* credentials = nullptr;
  std::function<int32_t()> autoCountMax;
  std::function<bool()> isMonthCard;
  std::function<bool()> isYearCard;
};

// A function-local static is built on first use, so an install call made during another file's
// static setup still finds it ready.
Stores& Installed() {
  static Stores stores;
  return stores;
}

// A saved value is found again only under the exact same text, so renaming one of these makes its
// getter fall back to the default for everyone who had saved something.
constexpr std::string_view kResourceVersionKey = "HVKResourceVersion";
constexpr std::string_view kLanguageKey = "QuillHVKLanguage";
constexpr std::string_view kAgreeStateKey = "QuillHVKAgreeState";
constexpr std::string_view kBgmVolumeKey = "BgmVolume";
constexpr std::string_view kSoundVolumeKey = "SoundVolume";
constexpr std::string_view kGameNoticeReadSuffix = "QuillHVKGameNoticeRead";
constexpr std::string_view kServerNoticeReadSuffix = "QuillHVKServerNoticeRead";
constexpr std::string_view kMarqueeReadSuffix = "QuillHVKMarqueeRead";
constexpr std::string_view kPendingPurchasePrefix = "HVKiOSIAPBack_";
// Joins account names, read notice ids and decompose flags. Only account names can contain it
// themselves, so only they are escaped; "%5F" in EncodeAccount and DecodeAccount is this
// character's ASCII code and has to change along with it.
constexpr char kListSeparator = '_';
// Stands between two numbers of one key, so that their digits cannot run
// together into another account's key.
constexpr std::string_view kNumberSeparator = "_";
// Difficulties from this one on keep their stage under a key of their own.
constexpr int32_t kFirstSeparateStageDifficulty = 3;
// Limits both reading and writing of the decompose flags. GetDecomposeSet returns seven, so the
// last two stay false whatever was passed to the setter.
constexpr std::size_t kStoredDecomposeFlags = 5;

// Looked up anew on each call, because the store may replace or remove the record; the pointer is
// not to be kept past the calling method.
const UserInfoData* User() { return DataManager::Get<UserInfoData>(); }

// Empty when no user record is loaded. Keys built from it then lack the id, so a value saved
// before login lands under a different key from the one read after it.
std::string UserSuffix() {
  const UserInfoData* user = User();
  return user ? std::to_string(user->userId) : std::string();
}

std::string UserName() {
  const UserInfoData* user = User();
  return user ? user->userName : std::string();
}

std::string Key(std::string_view prefix, const std::string& suffix) { return std::string(prefix) + suffix; }

std::string UserKey(std::string_view prefix) { return Key(prefix, UserSuffix()); }

// prefix, the user id, "_", the number.
std::string UserThenNumberKey(std::string_view prefix, int32_t number) {
  // User 12 with number 3 gives "12_3" and user 1 with number 23 gives "1_23"; without the
  // separator both would end in "123".
  return Key(prefix, UserSuffix() + std::string(kNumberSeparator) + std::to_string(number));
}

// prefix, the number, "_", the user id.
std::string NumberThenUserKey(std::string_view prefix, int32_t number) {
  return Key(prefix, std::to_string(number) + std::string(kNumberSeparator) + UserSuffix());
}

void LogDropped(std::string_view key) {
  Debuger::LogError("设置存储未打开，设置未保存：" + std::string(key));
}

// A missing store reads like a missing key: the caller gets its default and nothing is logged.
// ReadFloat and ReadText behave the same way, while the Write helpers do log.
int32_t ReadInt(const std::string& key, int32_t defaultValue) {
  const auto* settings = Installed().settings;
  return settings ? settings->GetInt(key, defaultValue) : defaultValue;
}

float ReadFloat(const std::string& key, float defaultValue) {
  const auto* settings = Installed().settings;
  return settings ? settings->GetFloat(key, defaultValue) : defaultValue;
}

std::string ReadText(const std::string& key, std::string_view defaultValue = {}) {
  const auto* settings = Installed().settings;
  return settings ? settings->GetString(key, defaultValue) : std::string(defaultValue);
}

void WriteInt(const std::string& key, int32_t value) {
  if (auto* settings = Installed().settings) {
    settings->SetInt(key, value);
  } else {
    LogDropped(key);
  }
}

void WriteFloat(const std::string& key, float value) {
  if (auto* settings = Installed().settings) {
    settings->SetFloat(key, value);
  } else {
    LogDropped(key);
  }
}

void WriteText(const std::string& key, std::string_view value) {
  if (auto* settings = Installed().settings) {
    settings->SetString(key, value);
  } else {
    LogDropped(key);
  }
}

// Empty parts are kept: "a__b" gives "a", "" and "b". An empty text gives one empty part rather
// than none, so the result has at least one element, and callers test for an empty text first when
// it means "nothing saved".
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(kListSeparator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string Join(const std::vector<std::string>& parts) {
  std::string joined;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (index > 0) joined += kListSeparator;
    joined += parts[index];
  }
  return joined;
}

// Nothing for a text that is not wholly a decimal integer.
std::optional<int64_t> ParseDecimal(std::string_view text) {
  int64_t value = 0;
  // Parsing stops without an error at the first character that is no digit, so the end must be
  // compared too: "12a" yields 12 with the end at "a" and is refused. A number too large for 64
  // bits sets the error; a leading minus is accepted, a leading plus is not.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The key is the user's name followed by the suffix, unlike the settings keyed by a prefix and the
// user id. Entries are compared as numbers, and one that does not parse equals no id, so a damaged
// entry is passed over and the rest still count.
bool ReadListHas(std::string_view suffix, int32_t id) {
  const std::string value = ReadText(Key(UserName(), std::string(suffix)));
  if (value.empty()) return false;
  for (const auto& entry : Split(value)) {
    if (ParseDecimal(entry) == id) return true;
  }
  return false;
}

// Checking first keeps each id in the list once and saves a write. Adding 9 to "3_4" stores
// "3_4_9"; the first id is stored alone, since a leading separator would read back as an empty
// entry.
void ReadListSave(std::string_view suffix, int32_t id) {
  if (ReadListHas(suffix, id)) return;
  const std::string key = Key(UserName(), std::string(suffix));
  const std::string value = ReadText(key);
  WriteText(key, value.empty() ? std::to_string(id) : value + kListSeparator + std::to_string(id));
}

// Drops the dots and reads the rest as one number: "1.2.3" becomes 123. Any other character, or a
// text with no digits, gives nothing.
std::optional<int64_t> VersionDigits(std::string_view version) {
  std::string digits(version);
  std::erase(digits, '.');
  return ParseDecimal(digits);
}

// Uses comparisons instead of a subtraction, which could overflow for large values of opposite
// sign. The type needs only > and <.
int32_t Compare(auto first, auto second) { return first > second ? 1 : (first < second ? -1 : 0); }

}  // namespace

// Replaces both pointers at once and takes no ownership. Passing null for one turns its settings
// or passwords back into defaults and logged, dropped writes.
void GlobalData::InstallStores(platform::SettingsStore* settings, platform::CredentialStore* credentials) {
  Installed().settings = settings;
  Installed().credentials = credentials;
}

// The source is called on each GetAutoContinue, so a changed limit takes effect at once. An empty
// function removes the limit.
void GlobalData::SetAutoCountMaxSource(std::function<int32_t()> source) {
  Installed().autoCountMax = std::move(source);
}

// Each check is called whenever its getter finds the setting switched on, so a card that starts or
// runs out is noticed without another call here. An empty check counts as having no card.
void GlobalData::SetCardChecks(std::function<bool()> isMonthCard, std::function<bool()> isYearCard) {
  Installed().isMonthCard = std::move(isMonthCard);
  Installed().isYearCard = std::move(isYearCard);
}

bool GlobalData::HasStores() { return Installed().settings && Installed().credentials; }

bool GlobalData::HasAutoCountMaxSource() { return static_cast<bool>(Installed().autoCountMax); }

bool GlobalData::HasCardChecks() { return Installed().isMonthCard && Installed().isYearCard; }

namespace {

// A name of the saved list as stored: "%" and the separator written as
// "%25" and "%5F".
std::string EncodeAccount(std::string_view name) {
  std::string stored;
  for (const char c : name) {
    if (c == '%') {
      stored += "%25";
    } else if (c == kListSeparator) {
      stored += "%5F";
    } else {
      stored += c;
    }
  }
  return stored;
}

// Only the two escapes EncodeAccount writes are read: any other "%" is the
// name's own, as in a list saved before names were escaped.
std::string DecodeAccount(std::string_view stored) {
  std::string name;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Needs two characters after the "%", so a name ending in "%" or "%2" keeps them as they are.
    // The output is not scanned again: the name "%5F" is stored as "%255F" and reads back as
    // "%5F", not as "_".
    if (stored[i] == '%' && i + 2 < stored.size()) {
      const std::string_view code = stored.substr(i + 1, 2);
      if (code == "25") {
        name += '%';
        // Skips the two code characters; the loop's own step then passes the "%".
        i += 2;
        continue;
      }
      if (code == "5F") {
        name += kListSeparator;
        i += 2;
        continue;
      }
    }
    name += stored[i];
  }
  return name;
}

// A value of another kind than text under the list's key (another program's,
// or an old version's) is no list, but may be someone's data: it is moved
// aside, as the settings store does with a damaged file, before a list is
// written over it. False while it is still in the way.
bool ListKeyIsFree() {
  auto* settings = Installed().settings;
  // Nothing can be in the way without a store. Answering true lets the later write reach
  // WriteText, which logs that it was dropped.
  if (!settings) return true;
  const auto kind = settings->KindOf(GlobalData::UserAccount);
  if (!kind || *kind == platform::SettingsStore::Kind::Text) return true;
  const std::string aside = std::string(GlobalData::UserAccount) + ".damaged";
  // The move must succeed before anyone writes the list, or the foreign value would be
  // overwritten. On failure it stays where it is and the callers give up their read or write.
  if (!settings->MoveKey(GlobalData::UserAccount, aside)) {
    Debuger::LogError("保存的账号列表不是文本，且无法另存为 " + aside + "，账号列表未保存");
    return false;
  }
  Debuger::LogError("保存的账号列表不是文本，已另存为 " + aside);
  return true;
}

}  // namespace

// Gives nothing for a missing or empty list, so a returned list has at least one name. Splitting
// has to come before decoding, or an underscore inside a name would cut it in two: "ann_b%5Fc"
// gives "ann" and "b_c". Even this read can move a non-text value aside.
std::optional<std::vector<std::string>> GlobalData::GetAccountArr() {
  if (!ListKeyIsFree()) return std::nullopt;
  const std::string value = ReadText(std::string(UserAccount));
  if (value.empty()) return std::nullopt;
  std::vector<std::string> accounts = Split(value);
  for (std::string& account : accounts) account = DecodeAccount(account);
  return accounts;
}

// The counterpart of GetAccountArr and the form SaveAccounts expects: "ann" and "b_c" become
// "ann_b%5Fc".
std::string GlobalData::JoinAccounts(const std::vector<std::string>& accounts) {
  std::vector<std::string> stored;
  stored.reserve(accounts.size());
  for (const std::string& account : accounts) stored.push_back(EncodeAccount(account));
  return Join(stored);
}

// The last name is the current account, because SetAccount puts the name it is given at the end.
std::string GlobalData::GetAccount() {
  const auto accounts = GetAccountArr();
  return accounts ? accounts->back() : std::string();
}

// An account already listed is moved to the end instead of being added twice: choosing "a" from
// "a", "b" stores "b", "a". If a non-text value could not be moved aside, the list starts out
// empty here, but SaveAccounts makes the same check and leaves that value untouched.
void GlobalData::SetAccount(std::string_view account) {
  std::vector<std::string> accounts = GetAccountArr().value_or(std::vector<std::string>{});
  if (const auto found = std::find(accounts.begin(), accounts.end(), account); found != accounts.end()) {
    accounts.erase(found);
  }
  accounts.emplace_back(account);
  SaveAccounts(JoinAccounts(accounts));
}

// Takes text already escaped and joined by JoinAccounts; a raw name containing an underscore would
// read back as two accounts.
void GlobalData::SaveAccounts(std::string_view accounts) {
  if (!ListKeyIsFree()) return;
  WriteText(std::string(UserAccount), accounts);
}

// A missing store and an account without a saved password both give an empty text, so callers
// cannot tell the two apart.
std::string GlobalData::GetPassword(std::string_view account) {
  const auto* credentials = Installed().credentials;
  if (!credentials) return {};
  return credentials->Get(Key(UserPassword, std::string(account))).value_or(std::string());
}

// The key holds the account name unescaped, so GetPassword and DeleteAccount must be given exactly
// the same name. A failure is only logged; the caller gets no result.
void GlobalData::SetPassword(std::string_view account, std::string_view password) {
  auto* credentials = Installed().credentials;
  if (!credentials) {
    Debuger::LogError("凭据存储未打开，密码未保存");
    return;
  }
  if (const auto status = credentials->Set(Key(UserPassword, std::string(account)), password); !status) {
    Debuger::LogError("密码未保存：" + status.Error());
  }
}

// The password and the list entry are removed independently: a failed or impossible password
// deletion is logged and the name still leaves the list. Removing the last name stores an empty
// text, which GetAccountArr reads as no list.
void GlobalData::DeleteAccount(std::string_view account) {
  if (auto* credentials = Installed().credentials) {
    if (const auto status = credentials->Delete(Key(UserPassword, std::string(account))); !status) {
      Debuger::LogError("已保存的密码未删除：" + status.Error());
    }
  } else {
    Debuger::LogError("凭据存储未打开，已保存的密码未删除");
  }
  auto accounts = GetAccountArr().value_or(std::vector<std::string>{});
  if (const auto found = std::find(accounts.begin(), accounts.end(), account); found != accounts.end()) {
    accounts.erase(found);
  }
  SaveAccounts(JoinAccounts(accounts));
}

// "0" stands for nothing saved. The stored version is returned only when its number is greater
// than the built-in one; on a tie, or when either does not read as a number, the built-in version
// is used.
std::string GlobalData::GetResourceVersion() {
  const std::string stored = ReadText(std::string(kResourceVersionKey), "0");
  if (stored == "0") return ResourceVer;
  const auto storedDigits = VersionDigits(stored);
  const auto builtInDigits = VersionDigits(ResourceVer);
  if (!storedDigits || !builtInDigits) {
    Debuger::LogError("数据版本不是数字，使用内置版本：已存 " + stored + " 内置 " + ResourceVer);
    return ResourceVer;
  }
  return *storedDigits > *builtInDigits ? stored : ResourceVer;
}

void GlobalData::SetResourceVersion(std::string_view version) {
  WriteText(std::string(kResourceVersionKey), version);
}

// Language, agreement state and the two volumes use keys without a user id, so all accounts share
// them and they can be read before login. Values are stored as given, with no range check.
int32_t GlobalData::GetLanguage() { return ReadInt(std::string(kLanguageKey), 0); }
void GlobalData::SaveLanguage(int32_t language) { WriteInt(std::string(kLanguageKey), language); }
int32_t GlobalData::GetAgreeState() { return ReadInt(std::string(kAgreeStateKey), 0); }
void GlobalData::SetAgreeState(int32_t state) { WriteInt(std::string(kAgreeStateKey), state); }
float GlobalData::GetBgmVolume() { return ReadFloat(std::string(kBgmVolumeKey), 0.5f); }
void GlobalData::SetBgmVolume(float volume) { WriteFloat(std::string(kBgmVolumeKey), volume); }
float GlobalData::GetSoundVolume() { return ReadFloat(std::string(kSoundVolumeKey), 1.0f); }
void GlobalData::SetSoundVolume(float volume) { WriteFloat(std::string(kSoundVolumeKey), volume); }

bool GlobalData::GetGameNoticeRead(int32_t id) { return ReadListHas(kGameNoticeReadSuffix, id); }
void GlobalData::SaveGameNoticeRead(int32_t id) { ReadListSave(kGameNoticeReadSuffix, id); }
bool GlobalData::GetServerNoticeRead(int32_t id) { return ReadListHas(kServerNoticeReadSuffix, id); }
void GlobalData::SaveServerNoticeRead(int32_t id) { ReadListSave(kServerNoticeReadSuffix, id); }
bool GlobalData::GetMarqueeRead(int32_t id) { return ReadListHas(kMarqueeReadSuffix, id); }
void GlobalData::SaveMarqueeRead(int32_t id) { ReadListSave(kMarqueeReadSuffix, id); }

// From here on most settings are kept per user id. User 12 reads "HVKEnterServer12"; another
// account on the same device has its own value or the default.
int32_t GlobalData::GetServerId() { return ReadInt(UserKey("HVKEnterServer"), 0); }
void GlobalData::SetServerId(int32_t serverId) { WriteInt(UserKey("HVKEnterServer"), serverId); }
int32_t GlobalData::GetFightTimes() { return ReadInt(UserKey("HVKFightTimes"), 1); }
void GlobalData::SetFightTimes(int32_t times) { WriteInt(UserKey("HVKFightTimes"), times); }

int32_t GlobalData::GetFightDiffcult() {
  const int32_t difficulty = ReadInt(UserKey("HVKFightDiffcult"), 0);
  // Difficulties 3 to 6 need these deify levels.
  constexpr std::array<int32_t, 4> kDeifyLevelNeeded{100, 300, 500, 800};
  // Returning early for other values also keeps the table index below within 0 to 3.
  if (difficulty < 3 || difficulty > 6) return difficulty;
  const UserInfoData* user = User();
  const int32_t deifyLevel = user ? user->deifylevel : 0;
  // Falls back to difficulty 1 when the level is too low: a saved 4 needs 300, so a player at 250
  // gets 1 and one at 300 gets 4. The saved choice is left alone and applies once the level is
  // reached. Without a user record the level counts as 0.
  return deifyLevel < kDeifyLevelNeeded[static_cast<std::size_t>(difficulty - 3)] ? 1 : difficulty;
}

void GlobalData::SetFightDiffcult(int32_t difficulty) { WriteInt(UserKey("HVKFightDiffcult"), difficulty); }

namespace {
// Difficulties below 3 share one saved stage. For user 12, difficulties 0 to 2 use
// "HVKFightStage12" and difficulty 3 uses "HVKFightStage3_12". Getter and setter both build the
// key here, so they cannot drift apart.
std::string FightStageKey(int32_t difficulty) {
  return difficulty < kFirstSeparateStageDifficulty ? UserKey("HVKFightStage")
                                                    : NumberThenUserKey("HVKFightStage", difficulty);
}
}  // namespace

int32_t GlobalData::GetFightStage(int32_t difficulty) { return ReadInt(FightStageKey(difficulty), 0); }
void GlobalData::SetFightStage(int32_t stageId, int32_t difficulty) { WriteInt(FightStageKey(difficulty), stageId); }
int32_t GlobalData::GetUseJinghun() { return ReadInt(UserKey("HVKUseJinghun"), 0); }
void GlobalData::SetUseJinghun(int32_t value) { WriteInt(UserKey("HVKUseJinghun"), value); }
int32_t GlobalData::GetUseStrength() { return ReadInt(UserKey("HVKUseStrength"), 0); }
void GlobalData::SetUseStrength(int32_t value) { WriteInt(UserKey("HVKUseStrength"), value); }
// Shares its prefix with GetUseStrength. For user 12 that one reads "HVKUseStrength12" and item 7
// here reads "HVKUseStrength12_7", so only the separator and item id keep them apart.
int32_t GlobalData::GetAutoUseBuff(int32_t itemId) { return ReadInt(UserThenNumberKey("HVKUseStrength", itemId), 0); }
void GlobalData::SetAutoUseBuff(int32_t itemId, int32_t value) {
  WriteInt(UserThenNumberKey("HVKUseStrength", itemId), value);
}

// Only an entry that reads as 1 is true, and missing entries stay false: "1_0_1" sets the first
// and third flags. Entries past the fifth are ignored.
std::array<bool, 7> GlobalData::GetDecomposeSet() {
  std::array<bool, 7> flags{};
  const std::string value = ReadText(UserKey("HVKDecomposeSet"));
  if (value.empty()) return flags;
  const auto entries = Split(value);
  for (std::size_t index = 0; index < entries.size() && index < kStoredDecomposeFlags; ++index) {
    flags[index] = ParseDecimal(entries[index]) == 1;
  }
  return flags;
}

// Fewer than five flags are stored as a shorter list, whose missing entries read back as false.
void GlobalData::SetDecomposeSet(std::span<const bool> flags) {
  std::vector<std::string> entries;
  for (std::size_t index = 0; index < flags.size() && index < kStoredDecomposeFlags; ++index) {
    entries.emplace_back(flags[index] ? "1" : "0");
  }
  WriteText(UserKey("HVKDecomposeSet"), Join(entries));
}

int32_t GlobalData::GetDecomposeLv() { return ReadInt(UserKey("HVKDecomposeLv"), 0); }
void GlobalData::SetDecomposeLv(int32_t index) { WriteInt(UserKey("HVKDecomposeLv"), index); }
// Only a stored 1 counts as true. The setter writes that 1 and no method here clears it again.
bool GlobalData::GetEquipNewState(int32_t equipId) {
  return ReadInt(UserThenNumberKey("HVKEquipNewState", equipId), 0) == 1;
}
void GlobalData::SetEquipNewState(int32_t equipId) { WriteInt(UserThenNumberKey("HVKEquipNewState", equipId), 1); }
bool GlobalData::GetItemNewState(int32_t itemId) {
  return ReadInt(UserThenNumberKey("HVKItemNewState", itemId), 0) == 1;
}
void GlobalData::SetItemNewState(int32_t itemId) { WriteInt(UserThenNumberKey("HVKItemNewState", itemId), 1); }
// Puts the skill id before the user id, the reverse of the equipment and item keys: skill 7 of
// user 12 is "HVKSkillState7_12". Getter and setter must keep the same order to meet under one
// key.
bool GlobalData::GetSkillState(int32_t skillId) {
  return ReadInt(NumberThenUserKey("HVKSkillState", skillId), 0) == 1;
}
void GlobalData::SetSkillState(int32_t skillId) { WriteInt(NumberThenUserKey("HVKSkillState", skillId), 1); }
bool GlobalData::GetInstanceSort() { return ReadInt(UserKey("HVKInstanceSort"), 0) == 1; }
void GlobalData::SetInstanceSort(int32_t value) { WriteInt(UserKey("HVKInstanceSort"), value); }
bool GlobalData::GetGameComment() { return ReadInt(UserKey("HVKGameComment"), 0) == 1; }
void GlobalData::SetGameComment(int32_t value) { WriteInt(UserKey("HVKGameComment"), value); }
bool GlobalData::GetGameShare() { return ReadInt(UserKey("HVKGameShare"), 0) == 1; }
void GlobalData::SetGameShare(int32_t value) { WriteInt(UserKey("HVKGameShare"), value); }
bool GlobalData::GetInstanceContinue(int32_t stageId) {
  return ReadInt(NumberThenUserKey("HVKInstanceContinue", stageId), 0) == 1;
}
void GlobalData::SetInstanceContinue(int32_t stageId, int32_t value) {
  WriteInt(NumberThenUserKey("HVKInstanceContinue", stageId), value);
}

// True only while the saved switch is on and the month card check agrees. The callback is tested
// before the call because calling an empty std::function throws. A card running out hides the
// switch without clearing it, so it returns with the next card; GetAutoBuff does the same with the
// year card.
bool GlobalData::GetEquipDecompose() {
  const auto& isMonthCard = Installed().isMonthCard;
  return ReadInt(UserKey("HVKEquipDecompose"), 0) == 1 && isMonthCard && isMonthCard();
}
void GlobalData::SetEquipDecompose(int32_t value) { WriteInt(UserKey("HVKEquipDecompose"), value); }
bool GlobalData::GetAutoBuff() {
  const auto& isYearCard = Installed().isYearCard;
  return ReadInt(UserKey("HVKAutoBuff"), 0) == 1 && isYearCard && isYearCard();
}
void GlobalData::SetAutoBuff(int32_t value) { WriteInt(UserKey("HVKAutoBuff"), value); }
int32_t GlobalData::GetAutoExp() { return ReadInt(UserKey("HVKAutoExp"), 0); }
void GlobalData::SetAutoExp(int32_t itemId) { WriteInt(UserKey("HVKAutoExp"), itemId); }
int32_t GlobalData::GetAutoDrop() { return ReadInt(UserKey("HVKAutoDrop"), 0); }
void GlobalData::SetAutoDrop(int32_t itemId) { WriteInt(UserKey("HVKAutoDrop"), itemId); }
int32_t GlobalData::GetAutoCoin() { return ReadInt(UserKey("HVKAutoCoin"), 0); }
void GlobalData::SetAutoCoin(int32_t itemId) { WriteInt(UserKey("HVKAutoCoin"), itemId); }
int32_t GlobalData::GetAutoSpeed() { return ReadInt(UserKey("HVKAutoSpeed"), 0); }
void GlobalData::SetAutoSpeed(int32_t itemId) { WriteInt(UserKey("HVKAutoSpeed"), itemId); }

// The limit is applied on reading: a saved 10 under a limit of 5 gives 5, and gives 10 again if
// the limit rises. Without a source the saved count is returned as it is.
int32_t GlobalData::GetAutoContinue() {
  const int32_t count = ReadInt(UserKey("HVKAutoContinue"), 1);
  const auto& autoCountMax = Installed().autoCountMax;
  return autoCountMax ? std::min(count, autoCountMax()) : count;
}
void GlobalData::SetAutoContinue(int32_t count) { WriteInt(UserKey("HVKAutoContinue"), count); }

// Gives a bare file name, such as "HVKiOSIAPBack_ann.txt" for "ann", or nothing when no user is
// loaded or the name is refused. An empty name, a slash, a backslash, a zero byte or ".." is
// refused with a log, as it could lead to another path. The explicit length 3 is needed because a
// zero byte would otherwise end the character set early.
std::optional<std::string> GlobalData::HVKiOSIAPBackFile() {
  const UserInfoData* user = User();
  if (!user) return std::nullopt;
  const std::string& name = user->userName;
  // The name comes from the account server and becomes part of a path.
  const bool plainName = !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
                         name.find("..") == std::string::npos;
  if (!plainName) {
    Debuger::LogError("账号名不能用作文件名，待确认订单不读写：用户 " + std::to_string(user->userId));
    return std::nullopt;
  }
  return std::string(kPendingPurchasePrefix) + name + ".txt";
}

// The boundary belongs to the lower step: 80 gives 0.5 and 81 gives 1.0.
float GlobalData::GetPetLoyalVal(int32_t loyalty) { return loyalty <= 80 ? 0.5f : 1.0f; }

// Position 0 counts in full and later ones at 0.3. Positions above 4 are brought down to the last
// entry, so the index stays inside the table; a negative one gives 0.
float GlobalData::GetPetPosVal(int32_t position) {
  constexpr std::array<float, 5> kPositionFactor{1.0f, 0.3f, 0.3f, 0.3f, 0.3f};
  if (position < 0) return 0.0f;
  return kPositionFactor[static_cast<std::size_t>(std::min(position, 4))];
}

// Works from the difficulty after GetFightDiffcult's level check, not from the raw saved value: a
// saved 4 at level 250 counts as 1 and gives 1.4.
float GlobalData::GetMonsterDiffRatio() {
  switch (GetFightDiffcult()) {
    case 1:
      return 1.4f;
    case 2:
      return 1.7f;
    default:
      return 1.0f;
  }
}

float GlobalData::GetMonsterRandDiffRatio(int32_t difficulty) {
  switch (difficulty) {
    case 1:
      return 1.2f;
    case 2:
      return 1.5f;
    default:
      return 1.0f;
  }
}

// The descending comparers swap their arguments: for 5 and 3 this returns -1, placing 5 first. The
// result is a sign, not a yes or no; passed directly as a std::sort predicate, -1 would also count
// as true.
int32_t GlobalData::CompareDescending(int32_t first, int32_t second) { return Compare(second, first); }
int32_t GlobalData::CompareDescendingLong(int64_t first, int64_t second) { return Compare(second, first); }
int32_t GlobalData::CompareAscending(int32_t first, int32_t second) { return Compare(first, second); }
int32_t GlobalData::CompareDateTimeAscending(DateTime first, DateTime second) { return Compare(first, second); }
int32_t GlobalData::CompareDateTimeDescending(DateTime first, DateTime second) { return Compare(second, first); }
