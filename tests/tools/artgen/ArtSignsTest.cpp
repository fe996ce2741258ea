// How the sample art tells things of one kind apart: the emblem each thing
// carries and the caption each named icon shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtCatalog.h"

namespace {

using artgen::ArtKind;
using artgen::ArtOrder;
using artgen::Emblem;

// Builds an order whose name and label are the same text, so a test row needs only atlas, kind and
// label. Width, height and quality keep their defaults; a test that depends on size sets it
// afterwards.
ArtOrder Named(const std::string& atlas, ArtKind kind, const std::string& label) {
  ArtOrder order;
  order.atlas = atlas;
  order.name = label;
  order.kind = kind;
  order.label = label;
  return order;
}

TEST(ArtSignsTest, EachThingOfAKindGetsASignOfItsOwnAndGradesOfOneThingShareIt) {
  // Positions matter: the cases below look orders up by index, so a new row goes at the end or the
  // indices move with it.
  std::vector<ArtOrder> orders{
      Named("icon", ArtKind::Skill, "烈焰斩"),     Named("icon", ArtKind::Skill, "火球"),
      Named("icon", ArtKind::Skill, "雷霆击"),     Named("icon", ArtKind::Pet, "灵猫"),
      Named("icon", ArtKind::Pet, "雷豹"),         Named("equip", ArtKind::Medal, "铁勇气勋章"),
      Named("equip", ArtKind::Medal, "铜勇气勋章"), Named("icon", ArtKind::Consumable, "一阶加速符"),
      Named("icon", ArtKind::Consumable, "二阶加速符"), Named("equip", ArtKind::Helmet, "铁头盔"),
  };
  // Takes the whole list at once and writes into it, since an emblem depends on the other orders
  // of the kind: 火球 gets Drop only because 烈焰斩 already holds Flame.
  artgen::AssignEmblems(orders);
  struct Case {
    size_t at;
    Emblem emblem;
    const char* why;
  };
  for (const Case& c : {
           Case{0, Emblem::Flame, "the name's own"},
           Case{1, Emblem::Drop, "its own is another skill's: the first one free"},
           Case{2, Emblem::Bolt, "the name's own, though a skill before it lacked one"},
           Case{3, Emblem::Flame, "no name's own: the first one free in its kind"},
           Case{4, Emblem::Bolt, "a name's own goes before one without"},
           Case{5, Emblem::Flame, "another kind may carry the same emblem"},
           Case{6, Emblem::Flame, "one thing at another grade"},
           Case{7, Emblem::Hourglass, "the grade left out"},
           Case{8, Emblem::Hourglass, "the grade left out"},
           Case{9, Emblem::None, "a kind told apart by its slot"},
       }) {
    SCOPED_TRACE(orders[c.at].label + ": " + c.why);
    EXPECT_EQ(orders[c.at].emblem, c.emblem);
    // No kind here has more things than there are emblems, so none needs the ring.
    EXPECT_FALSE(orders[c.at].ringed);
  }
}

TEST(ArtSignsTest, AKindWithMoreThingsThanEmblemsUsesThemAgainInARing) {
  std::vector<ArtOrder> orders;
  // Count also covers None, which is no sign, hence the minus one.
  const int plain = static_cast<int>(Emblem::Count) - 1;
  // Runs to plain inclusive, one order more than there are emblems. The letter repeats every 26
  // and the z's count the rounds, so labels stay distinct: 0 gives "xa", 26 gives "xaz".
  for (int i = 0; i <= plain; ++i) orders.push_back(Named("icon", ArtKind::Buff, "x" + std::string(1, 'a' + i % 26) + std::string(i / 26, 'z')));
  artgen::AssignEmblems(orders);
  for (int i = 0; i < plain; ++i) EXPECT_FALSE(orders[static_cast<size_t>(i)].ringed) << i;
  // The extra order starts again at the first emblem, and the ring tells it from the earlier
  // holder.
  EXPECT_EQ(orders.back().emblem, Emblem::Flame);
  EXPECT_TRUE(orders.back().ringed);
}

TEST(ArtSignsTest, CaptionsThatTwoNamesWouldShareGiveWay) {
  std::vector<ArtOrder> orders{
      Named("equip", ArtKind::Armour, "银战甲"), Named("equip", ArtKind::Boots, "银战靴"),
      Named("equip", ArtKind::Legs, "银护腿"),   Named("equip", ArtKind::Gloves, "银护手"),
      Named("equip", ArtKind::Helmet, "铁头盔"), Named("icon", ArtKind::Currency, "金币"),
      Named("icon", ArtKind::Chest, "金币袋"),   Named("icon", ArtKind::Consumable, "一阶加速符"),
      Named("icon", ArtKind::Consumable, "二阶加速符"), Named("icon", ArtKind::Consumable, "一阶掉落符"),
      Named("icon", ArtKind::Material, "初级宠物粮"), Named("icon", ArtKind::Material, "中级宠物粮"),
  };
  for (ArtOrder& order : orders) order.width = order.height = 96;
  // Also begins with 金币, but at 48 pixels it is expected to get no caption, unlike 金币袋 at 96.
  ArtOrder small = Named("icon", ArtKind::Chest, "金币箱");
  small.width = small.height = 48;
  orders.push_back(small);
  // An empty caption means nothing was assigned: 金币 keeps its plain short name while 金币袋 gives way
  // as 金袋. 一阶加速符 and 一阶掉落符 would both be 一符, so they become 一加 and 一掉; 二符 has no rival and stays.
  artgen::AssignCaptions(orders);
  // Grades of one thing show their grade; two things of a grade that end
  // alike show their first letters instead.
  const std::vector<std::string> captions{"银甲", "银靴", "银腿", "银手", "", "", "金袋", "一加", "二符", "一掉",
                                          "初粮", "中粮", ""};
  // Must stop the test on a mismatch, because the loop indexes captions by the size of orders.
  ASSERT_EQ(orders.size(), captions.size());
  for (size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(orders[i].caption, captions[i]) << orders[i].label;
}

TEST(ArtSignsTest, APetWearsTheOutlineOfTheCreatureItsNameSays) {
  // The creature decides, not the words around it: 小火狐 is a beast despite its 火.
  for (const auto& [name, shape] : std::vector<std::pair<std::string, std::string>>{
           {"小火狐", "beast"}, {"雪兔", "rabbit"}, {"风鹰", "winged"}, {"岩龟", "turtle"}, {"麒麟", "qilin"},
           {"野猪", "boar"}, {"蛟龙", "serpent"}, {"无名灵", "spirit"}}) {
    EXPECT_EQ(artgen::PetShape(name), shape) << name;
  }
}

}  // namespace
