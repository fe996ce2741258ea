#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class ContentSizeFitter;
class Text;
}  // namespace engine::ui

// The marquee (window 49): a strip in which the game server's broadcasts
// scroll from right to left, one after another. The marquee listener opens
// it with [id, text, count] for each broadcast; the window queues the text
// with its count (held to ServerBounds::kMarqueeRepeats, and at most
// ServerBounds::kMarqueeWaiting broadcasts wait), shows it that many times,
// lets each showing enter from x = w to 0 and leave to -w (w its width)
// at 150 units a second of game time, the next entering as the previous one
// leaves, in three slots used in turn, marks each broadcast id as shown for
// this user (id 0 is shown every time it comes), and closes itself when the
// queue has run out. Close-all leaves it open; its queues outlive a close.
// Made once by the window manager; main thread.
class DrawMarqueeWindow : public Window {
 public:
  static constexpr float speed = 150;
  static constexpr size_t kSlots = 3;
  // Where a slot waits, off the strip.
  static constexpr float kParkedX = 2000;

  std::array<engine::Handle<engine::ui::Text>, kSlots> listAllMarquee;
  // The broadcasts waiting, of equal length: each text once, with its id and
  // the showings it has left (at least 1).
  std::deque<std::string> MarqueeContents;
  std::deque<int32_t> MarqueeIds;
  std::deque<int32_t> MarqueeRepeats;
  bool IsShow = false;
  int32_t useObj = 0;
  // Game time summed over every frame the window was open; never reset.
  float inteval = 0;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void AddNewBroadcast(int32_t Id, const std::string& Broadcast, int32_t Count);

 protected:
  void Update() override;

 private:
  void ShowNext();
  engine::Routine EnterNextFrame(int32_t slot);
  void Leave(int32_t slot);
  void ParkAll();
  // The queue is empty, no text is entering and no slot is still showing.
  [[nodiscard]] bool Finished() const;
  void SetFitting(int32_t slot, bool on);
  [[nodiscard]] float SlotWidth(int32_t slot) const;
  void PlaceAt(int32_t slot, float x);

  std::array<engine::Handle<engine::ui::ContentSizeFitter>, kSlots> fitters_;
  std::optional<engine::RoutineId> pendingEntry_;
};
