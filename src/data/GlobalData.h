#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/DateTime.h"
#include "engine/Math.h"

namespace platform {
class CredentialStore;
class SettingsStore;
}  // namespace platform

// The device-local preferences and the fixed game constants the formulas and
// windows read. Preferences live in the settings store, saved passwords only
// in the credential store; both belong to the application, which installs
// them at start-up (until then reads give the defaults and writes are logged
// and dropped). Most keys carry the logged-in user's id, so several accounts
// on one device keep their own settings; where a key joins the user id to a
// second number, a "_" stands between them so that user 12 with item 345 and
// user 12345 cannot share a value. All static; main thread only.
class GlobalData {
 public:
  static constexpr std::string_view UserAccount = "curUserAccountHVK";
  static constexpr std::string_view UserPassword = "curUserPasswordHVK";

  // The built-in data version; the boot sets it from the configuration.
  static inline std::string ResourceVer;

  static constexpr std::array<engine::Color, 6> QualityColor{{
      {255 / 255.0f, 255 / 255.0f, 255 / 255.0f, 1.0f},
      {76 / 255.0f, 255 / 255.0f, 81 / 255.0f, 1.0f},
      {76 / 255.0f, 202 / 255.0f, 255 / 255.0f, 1.0f},
      {188 / 255.0f, 101 / 255.0f, 253 / 255.0f, 1.0f},
      {255 / 255.0f, 165 / 255.0f, 30 / 255.0f, 1.0f},
      {233 / 255.0f, 63 / 255.0f, 72 / 255.0f, 1.0f},
  }};
  static constexpr std::array<std::string_view, 6> EquipNameStr{};
  static constexpr std::array<std::string_view, 14> EquipTypeStr{
      "头盔", "衣服", "裤子", "武器", "项链", "手套", "戒指", "鞋子", "法身", "法宝", "勋章", "勋章", "勋章", "勋章"};
  static constexpr std::array<std::string_view, 4> EquipMainLvStr{"普通", "标准", "优秀", "极品"};
  static constexpr std::array<float, 4> EquipMainAttLow{1.0f, 1.14f, 1.28f, 1.42f};
  static constexpr std::array<float, 4> EquipMainAttUp{1.14f, 1.28f, 1.42f, 1.64f};
  static constexpr std::array<float, 19> EquipStrengRatio{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f,
                                                          1.7f, 1.8f, 2.1f, 2.4f, 2.7f, 3.0f, 3.4f,
                                                          3.9f, 4.3f, 4.7f, 5.1f, 5.5f};
  static constexpr std::array<std::string_view, 4> ItemTypeStr{"货币", "消耗品", "材料", "寻宝图"};
  // The fixed tables read by a 1-based number from data: QualityColor by a
  // quality (1 to 6), ItemTypeStr by an item type (1 to 4). Every window reads
  // those tables through these, never by indexing them itself, because data
  // holds numbers the tables lack (a pet evolved to quality 7, an item of a
  // type added later): the number is clamped to the first or last entry, and
  // each table and number out of range is logged once per run, so a window
  // redrawn every frame does not flood the log.
  [[nodiscard]] static engine::Color QualityColorOf(int32_t quality);
  [[nodiscard]] static std::string_view ItemTypeStrOf(int32_t type);
  // The 0-based entry of a table of size entries for the 1-based number,
  // clamped as above; table names the table in the log. size must not be 0.
  [[nodiscard]] static size_t FixedTableIndex(int32_t number, size_t size, std::string_view table);
  static constexpr std::array<float, 4> SkillRatio{0.0f, 0.15f, 0.2f, 0.25f};
  static constexpr float MaxSkillRatio = 0.7f;
  static constexpr float MonsterSkillRatio = 0.2f;
  static constexpr std::array<std::string_view, 4> PetExploreName{"探险实力", "探险铜钱", "探险物品", "探险元宝"};
  static constexpr std::array<std::string_view, 7> EnchantQuality{
      "ui_main_GridSSS06", "ui_main_GridSSS06", "ui_main_GridSSS06", "ui_main_GridSSS07",
      "ui_main_GridSSS08", "ui_main_GridSSS09", "ui_main_GridSSS10"};
  static constexpr std::array<std::string_view, 7> EnchantQualityS{
      "ui_main_GridSSS01", "ui_main_GridSSS01", "ui_main_GridSSS01", "ui_main_GridSSS02",
      "ui_main_GridSSS03", "ui_main_GridSSS04", "ui_main_GridSSS05"};
  // Equipment level limits for decomposition; 0 means no limit.
  static constexpr std::array<int32_t, 21> DecomposeLevel{0,  5,  10, 15, 20, 25, 30, 35, 40, 45, 50,
                                                          55, 60, 65, 70, 75, 80, 85, 90, 95, 100};

  // Not owned; either may be null. Pass nulls to uninstall.
  static void InstallStores(platform::SettingsStore* settings, platform::CredentialStore* credentials);
  // The battle's largest automatic repeat count; without a source the stored
  // count is not capped.
  static void SetAutoCountMaxSource(std::function<int32_t()> source);
  // Whether the month and the year card run (the data queries install theirs);
  // without a check a card counts as not running.
  static void SetCardChecks(std::function<bool()> isMonthCard, std::function<bool()> isYearCard);
  // What the boot's link check asks: which of the above are installed.
  [[nodiscard]] static bool HasStores();
  [[nodiscard]] static bool HasAutoCountMaxSource();
  [[nodiscard]] static bool HasCardChecks();

  // Saved account names, the current one last; nothing when none is saved.
  // The list joins the names with "_"; inside a name "%" is written "%25" and
  // "_" "%5F", so any name reads back as itself, and a list of names holding
  // neither reads as it always did. A stored value of another kind than text
  // is set aside under the key plus ".damaged" (logged) and reads as no list.
  [[nodiscard]] static std::optional<std::vector<std::string>> GetAccountArr();
  [[nodiscard]] static std::string GetAccount();
  static void SetAccount(std::string_view account);
  // Stores the text as the whole list, as JoinAccounts writes one.
  static void SaveAccounts(std::string_view accounts);
  [[nodiscard]] static std::string JoinAccounts(const std::vector<std::string>& accounts);
  [[nodiscard]] static std::string GetPassword(std::string_view account);
  static void SetPassword(std::string_view account, std::string_view password);
  static void DeleteAccount(std::string_view account);

  [[nodiscard]] static std::string GetResourceVersion();
  static void SetResourceVersion(std::string_view version);
  [[nodiscard]] static int32_t GetLanguage();
  static void SaveLanguage(int32_t language);
  [[nodiscard]] static int32_t GetAgreeState();
  static void SetAgreeState(int32_t state);
  [[nodiscard]] static float GetBgmVolume();
  static void SetBgmVolume(float volume);
  [[nodiscard]] static float GetSoundVolume();
  static void SetSoundVolume(float volume);

  [[nodiscard]] static bool GetGameNoticeRead(int32_t id);
  static void SaveGameNoticeRead(int32_t id);
  [[nodiscard]] static bool GetServerNoticeRead(int32_t id);
  static void SaveServerNoticeRead(int32_t id);
  [[nodiscard]] static bool GetMarqueeRead(int32_t id);
  static void SaveMarqueeRead(int32_t id);

  [[nodiscard]] static int32_t GetServerId();
  static void SetServerId(int32_t serverId);
  [[nodiscard]] static int32_t GetFightTimes();
  static void SetFightTimes(int32_t times);
  // The stored difficulty, or 1 while the deify level is below what it needs.
  [[nodiscard]] static int32_t GetFightDiffcult();
  static void SetFightDiffcult(int32_t difficulty);
  [[nodiscard]] static int32_t GetFightStage(int32_t difficulty);
  static void SetFightStage(int32_t stageId, int32_t difficulty);
  [[nodiscard]] static int32_t GetUseJinghun();
  static void SetUseJinghun(int32_t value);
  [[nodiscard]] static int32_t GetUseStrength();
  static void SetUseStrength(int32_t value);
  [[nodiscard]] static int32_t GetAutoUseBuff(int32_t itemId);
  static void SetAutoUseBuff(int32_t itemId, int32_t value);
  // Seven flags; only the first five are stored.
  [[nodiscard]] static std::array<bool, 7> GetDecomposeSet();
  static void SetDecomposeSet(std::span<const bool> flags);
  [[nodiscard]] static int32_t GetDecomposeLv();
  static void SetDecomposeLv(int32_t index);
  [[nodiscard]] static bool GetEquipNewState(int32_t equipId);
  static void SetEquipNewState(int32_t equipId);
  [[nodiscard]] static bool GetItemNewState(int32_t itemId);
  static void SetItemNewState(int32_t itemId);
  [[nodiscard]] static bool GetSkillState(int32_t skillId);
  static void SetSkillState(int32_t skillId);
  [[nodiscard]] static bool GetInstanceSort();
  static void SetInstanceSort(int32_t value);
  [[nodiscard]] static bool GetGameComment();
  static void SetGameComment(int32_t value);
  [[nodiscard]] static bool GetGameShare();
  static void SetGameShare(int32_t value);
  [[nodiscard]] static bool GetInstanceContinue(int32_t stageId);
  static void SetInstanceContinue(int32_t stageId, int32_t value);
  [[nodiscard]] static bool GetEquipDecompose();
  static void SetEquipDecompose(int32_t value);
  [[nodiscard]] static bool GetAutoBuff();
  static void SetAutoBuff(int32_t value);
  [[nodiscard]] static int32_t GetAutoExp();
  static void SetAutoExp(int32_t itemId);
  [[nodiscard]] static int32_t GetAutoDrop();
  static void SetAutoDrop(int32_t itemId);
  [[nodiscard]] static int32_t GetAutoCoin();
  static void SetAutoCoin(int32_t itemId);
  [[nodiscard]] static int32_t GetAutoSpeed();
  static void SetAutoSpeed(int32_t itemId);
  [[nodiscard]] static int32_t GetAutoContinue();
  static void SetAutoContinue(int32_t count);

  // "HVKiOSIAPBack_" + the account name + ".txt"; nothing without a user
  // record, or when the name is empty or could leave the archive folder
  // (separators, ".."), which is logged.
  [[nodiscard]] static std::optional<std::string> HVKiOSIAPBackFile();

  [[nodiscard]] static float GetPetLoyalVal(int32_t loyalty);
  [[nodiscard]] static float GetPetPosVal(int32_t position);
  [[nodiscard]] static float GetMonsterDiffRatio();
  [[nodiscard]] static float GetMonsterRandDiffRatio(int32_t difficulty);

  [[nodiscard]] static int32_t CompareDescending(int32_t first, int32_t second);
  [[nodiscard]] static int32_t CompareDescendingLong(int64_t first, int64_t second);
  [[nodiscard]] static int32_t CompareAscending(int32_t first, int32_t second);
  [[nodiscard]] static int32_t CompareDateTimeAscending(DateTime first, DateTime second);
  [[nodiscard]] static int32_t CompareDateTimeDescending(DateTime first, DateTime second);
};
