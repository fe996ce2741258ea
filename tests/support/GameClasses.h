#pragma once

#include "battle/result/ResultClasses.h"
#include "battle/screen/BattleScreenClasses.h"
#include "engine/ComponentRegistry.h"
#include "features/stages/StageClasses.h"
#include "screens/ScreenClasses.h"
#include "screens/main/MainScreenClasses.h"
#include "ui/GameUi.h"

namespace testsupport {

// Every component class of the game, windows and elements, as the client's
// boot registers them.
inline void RegisterGameClasses(engine::ComponentRegistry& classes) {
  RegisterGameUiClasses(classes);
  RegisterResultClasses(classes);
  RegisterBattleScreenClasses(classes);
  RegisterScreenClasses(classes);
  RegisterMainScreenClasses(classes);
  RegisterStageClasses(classes);
}

}  // namespace testsupport
