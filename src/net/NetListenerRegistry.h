#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class INetListener;
class NetManager;

// Where the subsystems that own server-message listeners say how to make
// them, so that NetManager creates every listener without including a later
// subsystem's code. Each subsystem adds its factories at start-up, before
// NetManager is created; NetManager then makes the listeners in the fixed
// order of kCreationOrder, whatever the order of the additions. Main thread.
class NetListenerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<INetListener>(NetManager& manager)>;

  // The listeners of the game, in the order they are created and registered.
  static constexpr std::array<std::string_view, 10> kCreationOrder = {
      "GameEmailProxy", "GamePetProxy",  "GameEquipProxy", "GameRoleProxy",   "GameServerProxy",
      "GameStageProxy", "GameTaskProxy", "GameArenaProxy", "GameChargeProxy", "GameChallengeProxy",
  };

  // The registry the game's NetManager reads.
  [[nodiscard]] static NetListenerRegistry& Global();

  // False, with an error log, for a name outside kCreationOrder, a name
  // already added, or an empty factory.
  bool Add(std::string_view listenerName, Factory factory);
  void Remove(std::string_view listenerName);
  // Drops every factory.
  void Clear();
  [[nodiscard]] bool Contains(std::string_view listenerName) const;

  struct Entry {
    std::string_view name;
    Factory factory;
  };
  // The added factories in creation order.
  [[nodiscard]] std::vector<Entry> InCreationOrder() const;

 private:
  std::array<Factory, kCreationOrder.size()> factories_;
};
