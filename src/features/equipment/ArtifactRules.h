#pragma once

#include <cstdint>
#include <string>

class EquipSvrData;

// The artifact window's decisions apart from its controls: the text of the
// attribute the latest star brought and the checks of the star tabs.
// Stateless; main thread (the buff rows come from the store).
namespace ArtifactRules {

inline constexpr int32_t kTabReset = 1;
inline constexpr int32_t kTabUp = 2;
inline constexpr int32_t kTabGems = 3;
inline constexpr int32_t kHoles = 3;
inline constexpr int32_t kMaterialCells = 5;

inline constexpr int32_t kHoleText = 10050;
inline constexpr int32_t kUpResultText = 10051;
inline constexpr int32_t kResetResultText = 10052;
inline constexpr int32_t kNoStarText = 10053;
inline constexpr int32_t kLastStarText = 10054;
inline constexpr int32_t kMaterialsShortText = 10040;

// A piece has a star of its own to reroll only when it gained one and the
// server named that star's attribute; a gained star without one is treated
// as none, as there is nothing to send.
[[nodiscard]] bool HasGainedStar(const EquipSvrData& piece);

// "<attribute>+<value>" of the last artifact buff, in the panel's percent
// form; "无" when no star was gained or its buff has no row.
[[nodiscard]] std::string LatestStarText(const EquipSvrData& piece);

enum class StarCheck { NoStarGained, LastStar, MaterialsShort, Send };
[[nodiscard]] StarCheck ResetCheck(const EquipSvrData& piece, bool materialFull);
[[nodiscard]] StarCheck UpCheck(bool hasUpCost, bool materialFull);
// The tip of a refusal; 0 for Send.
[[nodiscard]] int32_t RefusalText(StarCheck check);

}  // namespace ArtifactRules
