/*
 * Converts between window ids and names through one table whose order has to follow the enum. An
 * id is its table index plus kFirstWindowID, so a new name must go in at the index of its enum
 * value, with kLastWindowID raised to match, or the ids after it map to the wrong class and
 * template.
 */
#include "ui/windows/WindowID.h"

#include <array>

namespace {

// Indexed by id - 1.
constexpr std::array<std::string_view, kLastWindowID> kNames{
    "MainTitleWindow",
    "MainWindow",
    "DefenceIndulgeWindow",
    "AccountInfoWindow",
    "AgreementWindow",
    "LoginWindow",
    "CreatingCharacterWindow",
    "RealNameWindow",
    "AnnouncementWindow",
    "StageWindow",
    "CharpterWindow",
    "FightWindow",
    "FightResultWindow",
    "ArtifactWindow",
    "AttributeWindow",
    "BagPopupWindow",
    "BagWindow",
    "DeifyWindow",
    "EmailWindow",
    "EquipDevelopWindow",
    "EquipInfoWindow",
    "HelpWindow",
    "PlayerWindow",
    "PopupWindow",
    "SetWindow",
    "SkillWindow",
    "SkinWindow",
    "SmeltWindow",
    "SynthetiseWindow",
    "TaskWindow",
    "AchievementWindow",
    "ShopWindow",
    "PetWindow",
    "RechargeWindow",
    "TreasureWindow",
    "WelfareWindow",
    "RankWindow",
    "LoadingWindow",
    "EquipUpgradeWindow",
    "TowerWindow",
    "InstanceWindow",
    "TipWindow",
    "PetDevelopWindow",
    "InstancePropWindow",
    "ExchangeWindow",
    "SigninWindow",
    "BuffWindow",
    "PetInfoWindow",
    "DrawMarqueeWindow",
    "ConnectServerWindow",
    "OpenWindow",
    "RankInfoWindow",
    "MonsterSourceWindow",
    "ThroneWindow",
    "BossWindow",
    "ExperimentWindow",
    "DeifySourceWindow",
    "HandbookWindow",
    "VipWindow",
    "TitleAttributeWindow",
    "CompetitionWindow",
    "WorldBossWindow",
    "WorldBossRewardWindow",
    "AndroidPayWindow",
    "BowlWindow",
    "PopupSetWindow",
    "PrivacyWindow",
    "OfflineWindow",
    "FieldBossWindow",
    "TencentLoginWindow",
    "TreasureHuntWindow",
    "HangUpWindow",
    "CardWindow",
};

}  // namespace

std::string_view WindowIDName(WindowID id) {
  const auto value = static_cast<int32_t>(id);
  // The range check comes before the index is formed: None (9999) gets an empty name, while
  // FightResultWindow (13) reads index 12.
  if (value < kFirstWindowID || value > kLastWindowID) return {};
  return kNames[static_cast<size_t>(value - kFirstWindowID)];
}

std::optional<WindowID> WindowIDFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    // The match is exact and case-sensitive, without the "p_" of template names; index 12 gives
    // back id 13.
    if (kNames[i] == name) return static_cast<WindowID>(static_cast<int32_t>(i) + kFirstWindowID);
  }
  return std::nullopt;
}

std::vector<WindowID> AllWindowIDs() {
  std::vector<WindowID> ids;
  ids.reserve(kNames.size());
  // Counts over the id range, so None, which lies outside it, is left out.
  for (int32_t value = kFirstWindowID; value <= kLastWindowID; ++value) ids.push_back(static_cast<WindowID>(value));
  return ids;
}
