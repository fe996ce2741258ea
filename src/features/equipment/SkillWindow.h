#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

class SkillElement;

// The skill window (26): every player skill in a list with its unlock level,
// and the three slots above it; a row's toggle puts its skill into the first
// free slot or takes it out, a slot's button takes its skill out. The server
// decides: the window redraws when the role listener has stored a slot
// change. Opened by the top bar without arguments (closing brings the top
// bar back) and by the arena with the int 2 (closing returns nowhere).
// Made once by the window manager and kept; main thread only.
class SkillWindow : public Window {
 public:
  static constexpr int32_t kReturnToTopBar = 1;
  static constexpr std::size_t kSlots = 3;

  std::vector<engine::Handle<SkillElement>> listSkills;
  std::vector<engine::Handle<engine::Transform>> listSkillPos;
  engine::Handle<engine::RectTransform> listGrid;
  engine::Handle<engine::RectTransform> listRect;
  int32_t winOpen = kReturnToTopBar;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  bool ChangeSkill(const std::string& code, const std::vector<std::any>& args);
  void ShowWinData();

 private:
  void ShowSlots();
};
