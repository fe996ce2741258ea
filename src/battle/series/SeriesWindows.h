#pragma once

class StageSvrData;

// The windows the automatic series open and look at. Main thread.
namespace SeriesWindows {

// Closes every window and opens the battle window on the stage record; the
// caller has set the fight's scene and kind. The record is boxed as a
// std::shared_ptr<StageSvrData> copy, the battle window's only argument.
void OpenFightWindow(const StageSvrData& stageSvrData);
// Runs the item popup's hang-up step when the popup exists and is shown;
// false (and nothing) otherwise.
bool RunItemPopupHangUp();

}  // namespace SeriesWindows
