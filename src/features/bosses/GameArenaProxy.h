#pragma once

#include <span>
#include <string_view>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

// The listener of the arena. Its replies become ArenaRankInfoData records
// (the rank list under the arena rank as sent, 1 the king; the challengers
// under the rank plus ArenaRankInfoData::kOpponentKeyBase, replaced whole by
// each challenger list), the single ArenaKingData (a new king replaces the
// old record, so the table's first record is always the current king), the
// arena fight record 9000 of StageSvrData with the opponent's details, and
// then a GameArenaEvents event: "ArenaFightBegin" carries the fight record,
// "ArenaFightEnd" (won, the player's rank); the others carry nothing. The
// arena window reads these records and observes these events; the detail
// reply opens the player detail view with the details, and the worship
// reward opens the got-items popup. A reply that does not parse or carries
// an entry without base info changes nothing and raises nothing. Keeps
// nothing between messages. Made once by NetManager, which owns it; main
// thread.
class GameArenaProxy final : public MessageTableListener<GameArenaProxy> {
 public:
  static constexpr const char* kListenerName = "GameArenaProxy";
  // The text of the tip shown when the server refuses a fight.
  static constexpr int32_t kFightRefusedText = 10023;

  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameArenaProxy>;
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnArenaRank(const NetPackage& package);
  void OnArenaList(const NetPackage& package);
  void OnHumanDetail(const NetPackage& package);
  void OnFightBegin(const NetPackage& package);
  void OnFightEnd(const NetPackage& package);
  void OnBuyNum(const NetPackage& package);
  void OnWorship(const NetPackage& package);

  static void Skip(int32_t msgId, std::string_view reason);
};
