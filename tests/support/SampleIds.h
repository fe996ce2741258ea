#pragma once

#include <cstdint>

namespace testsupport {

// Ids of the sample world's tables that many tests name: items, the first
// stage, tasks and equipment slots. A test file takes the ones it needs with
// a using-declaration.
inline constexpr int32_t kCoin = 100001;
inline constexpr int32_t kCoinItem = kCoin;
inline constexpr int32_t kGold = 100002;
inline constexpr int32_t kIngot = kGold;
inline constexpr int32_t kExp = 100003;
inline constexpr int32_t kStone = 100010;
inline constexpr int32_t kGoldTicket = 100011;
inline constexpr int32_t kDrill = 100017;
inline constexpr int32_t kSkinStone = 100174;
inline constexpr int32_t kPetFood = 100180;
inline constexpr int32_t kMailPiece = 200103;
inline constexpr int32_t kSpareSkin = 400003;
inline constexpr int32_t kFirstStage = 1001;
// The catches a role gets each game day: the pet configuration's catchtime.
inline constexpr int32_t kDailyCatches = 10;
// The sample daily tasks of the adventure road.
inline constexpr int32_t kFiveFights = 1;
inline constexpr int32_t kTenWolves = 2;
inline constexpr int32_t kTwoFights = 4;
// The equipment slot of the medal.
inline constexpr int32_t kMedal = 6;
// The path of the player's own piece in the equipment information panel.
inline constexpr const char* kMine = "Center/EquipInfo/Equips/curEquip/c_EquipInfoElement(Clone)/";

}  // namespace testsupport
