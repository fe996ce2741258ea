#pragma once

#include <cstdint>

#include "ui/dialogs/ePopupType.h"

// What the shared popup shows: the view of the current opening, the title
// met in a got-items list, and the quiz's counters. The popup owns it and
// hands it to its views, which read it and move it on (the got-items list
// turns into the title card, the quiz counts its answers). Main thread.
struct PopupState {
  ePopupType popupType = ePopupType::OneBtnText;
  // The title met in the current got-items list; 0 for none.
  int32_t TitleId = 0;
  // 1-based index of the question asked last, 0 before the first; kept across
  // openings so two quizzes in a row never start with the same question.
  int32_t questionRand = 0;
  int32_t questionWrong = 0;
};
