/*
 * Names the sound-table keys that SoundManager casts to int32_t for its lookup. Music and effects
 * share one key space, 1 to 6 and 101 to 125, so the two ranges must not overlap.
 */
#pragma once

#include <cstdint>

// Music ids: keys of the sound table.
enum class eBgmType : int32_t {
  bgm_ui_Login = 1,
  bgm_ui_Main = 2,
  bgm_ui_InExplorer = 3,
  bgm_ui_Fight01 = 4,
  bgm_ui_Fight02 = 5,
  bgm_ui_Dispatch = 6,
};

// Sound-effect ids: keys of the sound table.
enum class eSEType : int32_t {
  ui_Button01 = 101,
  // The value is the key, not the number in the name: ui_Button03 is 102.
  ui_Button03 = 102,
  ui_Button02 = 103,
  ui_Warning = 104,
  ui_LevelUp = 105,
  ui_BattleWin = 106,
  ui_BattleLose = 107,
  ui_EquipUp = 108,
  ui_EquipDown = 109,
  ui_EquipUpgrade = 110,
  ui_EquipUpgradeFail = 111,
  ui_EquipRecast = 112,
  ui_EquipDeCompose = 113,
  ui_HeCheng = 114,
  ui_Catch = 115,
  ui_CatchFail = 116,
  ui_GetItem = 117,
  ui_Sell = 118,
  ui_OpenBox = 119,
  ui_EquipInset = 120,
  ui_DeleteMail = 121,
  ui_PetSet = 122,
  ui_PetDown = 123,
  ui_GemDown = 124,
  ui_Lock = 125,
};
