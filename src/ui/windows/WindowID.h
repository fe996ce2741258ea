#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Every window of the client by id; each name is also the name of the
// window's class and, after "p_", of its template under "UI/Window/".
enum class WindowID : int32_t {
  MainTitleWindow = 1,
  MainWindow = 2,
  DefenceIndulgeWindow = 3,
  AccountInfoWindow = 4,
  AgreementWindow = 5,
  LoginWindow = 6,
  CreatingCharacterWindow = 7,
  RealNameWindow = 8,
  AnnouncementWindow = 9,
  StageWindow = 10,
  CharpterWindow = 11,
  FightWindow = 12,
  FightResultWindow = 13,
  ArtifactWindow = 14,
  AttributeWindow = 15,
  BagPopupWindow = 16,
  BagWindow = 17,
  DeifyWindow = 18,
  EmailWindow = 19,
  EquipDevelopWindow = 20,
  EquipInfoWindow = 21,
  HelpWindow = 22,
  PlayerWindow = 23,
  PopupWindow = 24,
  SetWindow = 25,
  SkillWindow = 26,
  SkinWindow = 27,
  SmeltWindow = 28,
  SynthetiseWindow = 29,
  TaskWindow = 30,
  AchievementWindow = 31,
  ShopWindow = 32,
  PetWindow = 33,
  RechargeWindow = 34,
  TreasureWindow = 35,
  WelfareWindow = 36,
  RankWindow = 37,
  LoadingWindow = 38,
  EquipUpgradeWindow = 39,
  TowerWindow = 40,
  InstanceWindow = 41,
  TipWindow = 42,
  PetDevelopWindow = 43,
  InstancePropWindow = 44,
  ExchangeWindow = 45,
  SigninWindow = 46,
  BuffWindow = 47,
  PetInfoWindow = 48,
  DrawMarqueeWindow = 49,
  ConnectServerWindow = 50,
  OpenWindow = 51,
  RankInfoWindow = 52,
  MonsterSourceWindow = 53,
  ThroneWindow = 54,
  BossWindow = 55,
  ExperimentWindow = 56,
  DeifySourceWindow = 57,
  HandbookWindow = 58,
  VipWindow = 59,
  TitleAttributeWindow = 60,
  CompetitionWindow = 61,
  WorldBossWindow = 62,
  WorldBossRewardWindow = 63,
  AndroidPayWindow = 64,
  BowlWindow = 65,
  PopupSetWindow = 66,
  PrivacyWindow = 67,
  OfflineWindow = 68,
  FieldBossWindow = 69,
  TencentLoginWindow = 70,
  TreasureHuntWindow = 71,
  HangUpWindow = 72,
  CardWindow = 73,
  None = 9999,
};

inline constexpr int32_t kFirstWindowID = 1;
inline constexpr int32_t kLastWindowID = 73;

// The class and template name of the id; empty for None and for values that
// name no window.
[[nodiscard]] std::string_view WindowIDName(WindowID id);
// The id of a window class name; empty when no window has that name.
[[nodiscard]] std::optional<WindowID> WindowIDFromName(std::string_view name);
// Every window id, 1 to 73, in order.
[[nodiscard]] std::vector<WindowID> AllWindowIDs();

// The layer parent a window is put under; a property of its template.
enum class eWindowLayer : int32_t {
  Normal = 0,
  Dialog = 1,
  Toast = 2,
  Alert = 3,
};

// The arguments of an open: boxed values owned by the caller; a window that
// needs them later copies them in OnCreate or OnOpen. Numbers are boxed as
// int32_t (a mode, a tab, an id), texts as std::string.
using WindowArgs = std::vector<std::any>;
