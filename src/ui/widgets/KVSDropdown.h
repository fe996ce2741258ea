#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Dropdown.h"
#include "ui/windows/WindowID.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

// The toolkit's drop-down with one addition: each time the player taps it
// open, it adjusts the rows of the list just built, for the window that owns
// it. In the chapter window the difficulty rows above what the player's
// deify level allows are locked; in the own-account login window each saved
// account row gets a delete button, and an empty account field is filled with
// the chosen account and its saved password (into a masked field). Anywhere
// else it is the plain drop-down. The owner sets openWin (its own windowID)
// when it is created, and the callback and fields it needs. Templates carry
// it ("KVSDropdown"); main thread.
class KVSDropdown : public engine::ui::Dropdown {
 public:
  static constexpr std::string_view kOtherAccount = "其他账号";

  // A row's delete button and the row's index among the list content's
  // children; rebuilt at each opening.
  std::vector<std::pair<engine::Handle<engine::ui::Button>, int>> dicDelBtns;
  // Called with the option index of a deleted row.
  std::function<void(int32_t)> BtnDelCall;
  // The owner's account and password fields.
  engine::Handle<engine::ui::InputField> ShowContent;
  engine::Handle<engine::ui::InputField> ShowContent1;
  WindowID openWin = WindowID::None;

  KVSDropdown() = default;

  // Whether a difficulty row with this label may be chosen at a deify level.
  [[nodiscard]] static bool IsDifficultyFree(std::string_view label, int32_t deifyLevel);

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;

 private:
  // Builds a copy from the base's closed copy, so the copy does not share
  // the original's open list.
  KVSDropdown(const engine::ui::Dropdown& closedBase, const KVSDropdown& settings);

  [[nodiscard]] engine::Transform* ListContent() const;
  void LockDifficultyRows(engine::Transform& content);
  void AddDeleteButtons(engine::Transform& content);
  void FillAccountFields();
  void DeleteRow(const engine::Handle<engine::ui::Button>& button);
};
