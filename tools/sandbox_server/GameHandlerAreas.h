#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sandbox {

class GameHandlerRegistry;

// One function per area of the game, each in its own file, adding that
// area's request handlers. A new area adds its function here and to
// AddGameHandlers.
void AddLoginHandlers(GameHandlerRegistry& registry);
// Redeems kSampleGiftCode once per role; refuses an unknown code and a used
// one with these text codes.
void AddGiftCodeHandlers(GameHandlerRegistry& registry);
inline constexpr std::string_view kSampleGiftCode = "QUILL2024";
inline constexpr int32_t kUnknownGiftCode = 1401;
inline constexpr int32_t kUsedGiftCode = 1402;
void AddNoticeHandlers(GameHandlerRegistry& registry);
// Adventures and the offers they come with; taking an offer no adventure
// made is refused with kNoRandomEvent.
void AddStageHandlers(GameHandlerRegistry& registry);
inline constexpr int32_t kNoRandomEvent = 1602;
void AddItemUseHandlers(GameHandlerRegistry& registry);
void AddShopHandlers(GameHandlerRegistry& registry);
void AddTreasureHandlers(GameHandlerRegistry& registry);
void AddEquipHandlers(GameHandlerRegistry& registry);
void AddTowerHandlers(GameHandlerRegistry& registry);
void AddDungeonHandlers(GameHandlerRegistry& registry);
// Raising the offline tracks and claiming what the time away gathered; a
// claim with nothing gathered is refused with kNoOfflineReward.
void AddOfflineHandlers(GameHandlerRegistry& registry);
inline constexpr int32_t kNoOfflineReward = 1601;
void AddPetHandlers(GameHandlerRegistry& registry);
void AddCharacterHandlers(GameHandlerRegistry& registry);
// Orders of the recharge offers and their confirmation: a report is refused
// with one of these text codes, each of which settles it on the client.
void AddChargeHandlers(GameHandlerRegistry& registry);
inline constexpr int32_t kUnknownOrder = 1361;
inline constexpr int32_t kOrderHandled = 1363;
inline constexpr int32_t kOrderCheckFailed = 1367;
// The VIP gifts, the cards' daily reward and the gold basin.
void AddChargeRewardHandlers(GameHandlerRegistry& registry);
// The wing of a VIP level the role has reached, once.
void AddVipWingHandlers(GameHandlerRegistry& registry);
// Task claims and the daily reset (once a day, refused after with
// kTaskResetUsed), and the daily sign-in (refused with kSignInRefused).
void AddTaskHandlers(GameHandlerRegistry& registry);
inline constexpr int32_t kTaskResetUsed = 10115;
inline constexpr int32_t kTaskNotDone = 1501;
inline constexpr int32_t kSignInRefused = 1502;
// The mailbox (RoleMail) and its requests; PushMail sends the role a new
// mail as the server's push.
void AddMailHandlers(GameHandlerRegistry& registry);
struct GameState;
class GameConnection;
void PushMail(GameState& state, GameConnection& connection, const std::string& title, const std::string& content,
              const std::string& attachment);
// The arena among the local world's rivals, the leaderboards and other
// players' details.
void AddArenaHandlers(GameHandlerRegistry& registry);
// The score exchange's offers.
void AddExchangeHandlers(GameHandlerRegistry& registry);

// Strengthening, recasting, enchanting, refining, gem holes and gems
// (RoleDevelop.h).
void AddDevelopHandlers(GameHandlerRegistry& registry);
// Skill slots, wearing a title and giving up a buff.
void AddPanelHandlers(GameHandlerRegistry& registry);

// Medal and wing levels, artifact stars and the deify track.
void AddGrowthHandlers(GameHandlerRegistry& registry);

// The world boss and the wild bosses, in a world of the role's own.
void AddWorldBossHandlers(GameHandlerRegistry& registry);
void AddWildBossHandlers(GameHandlerRegistry& registry);

// Synthesis by recipe and smelting of materials or top-quality pieces.
void AddCraftHandlers(GameHandlerRegistry& registry);
// The demon and spread bosses (RoleTrials.h), and the practice stages.
void AddBossStageHandlers(GameHandlerRegistry& registry);
void AddPracticeHandlers(GameHandlerRegistry& registry);

// Every area's handlers.
void AddGameHandlers(GameHandlerRegistry& registry);

}  // namespace sandbox
