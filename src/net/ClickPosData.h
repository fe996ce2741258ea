#pragma once

#include <cstdint>

#include "app/DateTime.h"
#include "data/QuillData.h"
#include "engine/Math.h"

// One burst of taps on one spot of the battle's result screen, as the
// window manager's repeated-tap detector collects it and reports it through
// NetAPI::HumanCheat. The records live only in the detector's own map, never
// in the store. Main thread.
class ClickPosData : public QuillData {
 public:
  // Never set: the detector keys its map by Pos.
  int32_t Id = 0;
  // The first tap, in canvas units from the screen centre.
  engine::Vector2 Pos;
  // Taps counted on this spot, the first included.
  int32_t totalClick = 0;
  // The battle's current stage at the first tap, 0 when none.
  int32_t stageId = 0;
  // Server time of the first tap.
  DateTime beginTime;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};
