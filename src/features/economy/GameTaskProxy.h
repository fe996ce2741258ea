#pragma once

#include <span>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

// The listener of the task, title and sign-in messages: it keeps the task
// records, the player's titles and the sign-in day up to date between the
// login snapshot and the daily refreshes, shows the rewards of a claimed task
// or a sign-in in the got-items popup and raises the events the task,
// achievement and sign-in windows redraw on. Changes are made on the stored
// records themselves, so holders of a record see them. Keeps nothing between
// messages. Made once by NetManager, which owns it; main thread.
class GameTaskProxy final : public MessageTableListener<GameTaskProxy> {
 public:
  static constexpr const char* kListenerName = "GameTaskProxy";

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameTaskProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnQuestReward(const NetPackage& package);
  void OnQuestUpdate(const NetPackage& package);
  void OnQuestReset(const NetPackage& package);
  void OnChangeTitle(const NetPackage& package);
  void OnTitleUpdate(const NetPackage& package);
  void OnSignIn(const NetPackage& package);
  void OnTitleDel(const NetPackage& package);
};
