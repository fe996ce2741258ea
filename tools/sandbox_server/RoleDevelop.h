#pragma once

#include "platform/Result.h"
#include "proto/client/Equip.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// Developing a role's own piece on the local game server: each request is
// checked whole (the piece, its kind, the table rows, what it costs against
// what the role holds) before anything is spent, so a refused request leaves
// the role as it was. A strengthening without the second material succeeds
// by the row's rate, and a recast draws a new grade (the common grade most
// often, the best one least) and a value inside that grade's range, both on
// the role's dice; an enchant draws the next grade and its buff and a
// refine swaps the chosen quality buff for the next one of the table, each
// taken in turn from the role's count of developments, so a run plays the
// same each time. A medal or wing is strengthened through its own
// enhance rows (EnhanceMedalOrWing). The game server's thread.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipEnhance> Strengthen(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSEquipEnhance& request,
    StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipRecast> Recast(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSEquipRecast& request, StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipEnchant> Enchant(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSEquipEnchant& request,
    StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipRefine> Refine(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSEquipRefine& request, StackChanges& changes);
// Opens the hole (0 to 2) of a common or deify piece, paying the costs of
// the next hole; an open hole is refused.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipGemHole> OpenHole(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSEquipGemHole& request,
    StackChanges& changes);
// Sets a held gem into an open hole, giving back the gem it held; takes a
// gem out into the role's stacks.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipGemUp> SetGem(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSEquipGemUp& request, StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipGemDown> TakeGem(
    Role& role, const com::halcyon::protomsg::CSEquipGemDown& request, StackChanges& changes);

}  // namespace sandbox
