#pragma once

#include <cstdint>
#include <map>

#include "engine/Handle.h"
#include "ui/windows/Window.h"

class SingleDataElement;

// The title summary (60), opened from the achievement window: one attribute
// line per attribute its template lists (children "single" + attribute id),
// each the sum of the buffs of every owned title, worn or not, and 0 for an
// attribute no title raises. It observes nothing. Made once by the window
// manager and kept; main thread only.
class TitleAttributeWindow : public Window {
 public:
  static constexpr const char* kLinesPath = "TitleAttribute/List/Attribute";

  std::map<int32_t, engine::Handle<SingleDataElement>> dicAttribute;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowWinData();
};
