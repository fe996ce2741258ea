/*
 * Checks how a role's collection grows from what it holds. CollectionNews compares the role's
 * present equipment and pets with what was collected before, returns only the new entries and
 * remembers them, so calling it changes the role and the order of the calls matters. AddTo then
 * writes the whole collection into the message.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BuildSampleWorld.h"
#include "RoleBook.h"
#include "RoleCollection.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;

// Reduces each update to its kind and id, in the order told, so a whole list can be compared at
// once.
std::vector<std::pair<int, int32_t>> RoleCollectionTold(const std::vector<pb::SCAtlasUpdate>& news) {
  std::vector<std::pair<int, int32_t>> told;
  for (const pb::SCAtlasUpdate& update : news) told.emplace_back(update.type(), update.csvid());
  return told;
}

// Whatever the role comes to hold is told once, by kind: equipment (magic
// pieces apart), pets and red pets; what it gives up stays collected.
TEST(RoleCollectionTest, WhatARoleHoldsIsCollectedOnceAndStays) {
  const sandbox::SampleWorld world = BuildSampleWorld();
  sandbox::Role role;
  role.equipment.pieces[1].set_csvid(200403);
  role.equipment.pieces[2].set_csvid(201001);
  // The same item as piece 1, under another key: the list below has 200403 once, so collecting
  // goes by item and not by piece.
  role.equipment.pieces[3].set_csvid(200403);
  role.pets.pets[1].set_icsvid(300001);
  role.pets.pets[1].set_iquality(1);
  role.pets.pets[2].set_icsvid(300006);
  // Quality 6 makes this pet count twice, as a pet and as a red pet, while the first, at quality
  // 1, is told only as a pet.
  role.pets.pets[2].set_iquality(6);

  EXPECT_EQ(RoleCollectionTold(sandbox::CollectionNews(world, role)),
            (std::vector<std::pair<int, int32_t>> {{pb::EATT_SUIT_EQUIP, 200403},
                                                   {pb::EATT_MAGIC_EQUIP, 201001},
                                                   {pb::EATT_PET, 300001},
                                                   {pb::EATT_PET, 300006},
                                                   {pb::EATT_PET_RED, 300006}}));
  EXPECT_TRUE(sandbox::CollectionNews(world, role).empty()) << "told once";

  // All equipment and the second pet are given up and the first pet is raised. Only the raise is
  // news; losses are not told.
  role.equipment.pieces.clear();
  role.pets.pets.erase(2);
  role.pets.pets[1].set_iquality(6);
  EXPECT_EQ(RoleCollectionTold(sandbox::CollectionNews(world, role)),
            (std::vector<std::pair<int, int32_t>> {{pb::EATT_PET_RED, 300001}}))
      << "a pet raised to red joins the red ones";

  pb::SCHumanDetailInfo info;
  role.collection.AddTo(info);
  const pb::AtlasPB& atlas = info.atlas();
  EXPECT_EQ(std::vector<int32_t>(atlas.suitcsvids().begin(), atlas.suitcsvids().end()), std::vector<int32_t> {200403});
  EXPECT_EQ(std::vector<int32_t>(atlas.magiccsvids().begin(), atlas.magiccsvids().end()), std::vector<int32_t> {201001});
  // 300006 is still listed in both pet lists although the role no longer has that pet.
  EXPECT_EQ(std::vector<int32_t>(atlas.petcsvids().begin(), atlas.petcsvids().end()),
            (std::vector<int32_t> {300001, 300006}));
  EXPECT_EQ(std::vector<int32_t>(atlas.redpetcsvids().begin(), atlas.redpetcsvids().end()),
            (std::vector<int32_t> {300001, 300006}));
}

}  // namespace
}  // namespace e2e
