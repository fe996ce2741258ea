/*
 * Turns a thing's name into an emblem and draws emblems as small two-colour signs. A table of name
 * parts suggests the emblem, a second table holds a colour for each one, and a switch hands the
 * drawing to one helper per shape. The helpers work in a unit square with y growing downward, so
 * one set of coordinates fits every area; later strokes cover earlier ones, which makes their
 * order matter. DrawEmblem takes both colours from its caller and does not look them up itself.
 * The functions share only constant tables, so they can be called in any order.
 */
#include "Emblems.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "Pen.h"

namespace artgen {
namespace {

// What a part of a name stands for. The first part found in the name wins,
// so the longer, more telling parts come first ("生命" before "强化").
constexpr std::pair<std::string_view, Emblem> kNameParts[] = {
    {"力量", Emblem::Blade},     {"生机", Emblem::Leaf},      {"生命", Emblem::Heart},     {"治", Emblem::Heart},       {"愈", Emblem::Heart},
    {"焰", Emblem::Flame},       {"火", Emblem::Flame},       {"炎", Emblem::Flame},       {"息", Emblem::Flame},
    {"勇气", Emblem::Flame},     {"魂", Emblem::Flame},       {"雷", Emblem::Bolt},        {"电", Emblem::Bolt},
    {"冰", Emblem::Snowflake},   {"雪", Emblem::Snowflake},   {"霜", Emblem::Snowflake},   {"血", Emblem::Drop},
    {"液", Emblem::Drop},        {"精华", Emblem::Drop},      {"毒", Emblem::Skull},       {"魔王", Emblem::Skull},
    {"草", Emblem::Leaf},        {"粮", Emblem::Leaf},        {"壁", Emblem::Shield},      {"盾", Emblem::Shield},
    {"防御", Emblem::Shield},    {"守护", Emblem::Shield},    {"甲", Emblem::Shield},      {"抗性", Emblem::Ring},
    {"弱", Emblem::ArrowDown},   {"撕", Emblem::Claw},        {"爪", Emblem::Claw},        {"咬", Emblem::Claw},
    {"裂", Emblem::Claw},        {"吼", Emblem::Wave},        {"震", Emblem::Wave},        {"鸣", Emblem::Wave},
    {"暴", Emblem::Cross},       {"悬赏", Emblem::Cross},     {"命中", Emblem::Eye},       {"眼", Emblem::Eye},
    {"智慧", Emblem::Eye},       {"幻化", Emblem::Eye},       {"闪避", Emblem::Feather},   {"羽", Emblem::Feather},
    {"风", Emblem::Feather},     {"翼", Emblem::Feather},     {"速", Emblem::Hourglass},   {"事件", Emblem::Hourglass},
    {"升星", Emblem::Star},      {"星", Emblem::Star},        {"经验", Emblem::Star},      {"金币", Emblem::Coin},
    {"财", Emblem::Coin},        {"元宝", Emblem::Diamond},   {"精炼", Emblem::Diamond},   {"积分", Emblem::Diamond},
    {"附魔", Emblem::Crescent},  {"龙", Emblem::Crescent},    {"重铸", Emblem::Ring},      {"钻", Emblem::Gear},
    {"材料", Emblem::Gear},      {"掉落", Emblem::Key},       {"令", Emblem::Key},         {"券", Emblem::Key},
    {"封神", Emblem::Sun},       {"神", Emblem::Sun},         {"天", Emblem::Sun},         {"祥瑞", Emblem::Sun},
    {"强化", Emblem::ArrowUp},   {"提升", Emblem::ArrowUp},   {"成长", Emblem::ArrowUp},   {"意", Emblem::ArrowUp},
    {"破", Emblem::ArrowDown},   {"斩", Emblem::Blade},       {"剑", Emblem::Blade},       {"击", Emblem::Blade},
    {"战", Emblem::Blade},
};

void Flame(Pen& pen, Rgba color, Rgba detail) {
  // The outline dips to (0.66, 0.3) before rising again to (0.7, 0.18), and dips to (0.36, 0.4) on
  // the other side. These notches make the side tongues; without them the shape would read as a
  // drop.
  pen.Polygon({{0.5f, 0.04f}, {0.66f, 0.3f}, {0.7f, 0.18f}, {0.84f, 0.46f}, {0.82f, 0.72f}, {0.66f, 0.9f},
               {0.34f, 0.9f}, {0.18f, 0.72f}, {0.18f, 0.46f}, {0.3f, 0.26f}, {0.36f, 0.4f}},
              color);
  pen.Polygon({{0.5f, 0.42f}, {0.64f, 0.62f}, {0.62f, 0.8f}, {0.5f, 0.88f}, {0.38f, 0.8f}, {0.36f, 0.62f}}, detail);
}

void Bolt(Pen& pen, Rgba color, Rgba detail) {
  pen.Polygon({{0.58f, 0.04f}, {0.2f, 0.56f}, {0.46f, 0.56f}, {0.36f, 0.96f}, {0.8f, 0.4f}, {0.54f, 0.4f}}, color);
  pen.Polygon({{0.52f, 0.2f}, {0.34f, 0.48f}, {0.44f, 0.48f}}, detail);
}

void Drop(Pen& pen, Rgba color, Rgba detail) {
  // The triangle ends at y 0.44 while the ellipse below starts at 0.62 - 0.28 = 0.34. Keep that
  // overlap when moving either one, or a gap opens between tip and belly.
  pen.Polygon({{0.5f, 0.04f}, {0.72f, 0.44f}, {0.28f, 0.44f}}, color);
  pen.Ellipse(0.5f, 0.62f, 0.26f, 0.28f, color);
  pen.Ellipse(0.4f, 0.62f, 0.06f, 0.1f, detail);
}

void Leaf(Pen& pen, Rgba color, Rgba detail) {
  // Leaf and Feather are both long shapes with a central line, so they are turned by opposite
  // angles, 0.6 and -0.6 radians, which helps to tell them apart at icon size.
  Pen turned = pen.Turned(0.6f);
  turned.Polygon({{0.5f, 0.04f}, {0.68f, 0.18f}, {0.76f, 0.4f}, {0.7f, 0.64f}, {0.5f, 0.84f}, {0.3f, 0.64f},
                  {0.24f, 0.4f}, {0.32f, 0.18f}},
                 color);
  // The vein runs on to y 0.98 although the blade ends at 0.84, so its last stretch serves as the
  // stalk.
  turned.Polygon({{0.49f, 0.14f}, {0.51f, 0.14f}, {0.53f, 0.98f}, {0.47f, 0.98f}}, detail);
}

void Snowflake(Pen& pen, Rgba color, Rgba detail) {
  // Each arm runs through the middle to both edges, so three arms a third of pi apart give six
  // rays. Six turns would only draw every arm twice.
  for (int i = 0; i < 3; ++i) {
    Pen arm = pen.Turned(static_cast<float>(i) * std::numbers::pi_v<float> / 3);
    arm.Polygon({{0.46f, 0.06f}, {0.54f, 0.06f}, {0.54f, 0.94f}, {0.46f, 0.94f}}, color);
    arm.Polygon({{0.5f, 0.2f}, {0.66f, 0.08f}, {0.7f, 0.13f}, {0.5f, 0.3f}, {0.3f, 0.13f}, {0.34f, 0.08f}}, color);
    // The barbs of the arm's other end: the points above with y replaced by 1 - y, such as 0.2 to
    // 0.8 and 0.08 to 0.92. Change both lists together to keep the arm symmetric.
    arm.Polygon({{0.5f, 0.8f}, {0.66f, 0.92f}, {0.7f, 0.87f}, {0.5f, 0.7f}, {0.3f, 0.87f}, {0.34f, 0.92f}}, color);
  }
  pen.Ellipse(0.5f, 0.5f, 0.1f, 0.1f, detail);
}

void StarSign(Pen& pen, Rgba color, Rgba detail) {
  pen.Polygon(Star(0.5f, 0.54f, 5, 0.46f, 0.19f), color);
  pen.Polygon(Star(0.5f, 0.54f, 5, 0.18f, 0.08f), detail);
}

void Shield(Pen& pen, Rgba color, Rgba detail) {
  pen.Polygon({{0.14f, 0.14f}, {0.5f, 0.04f}, {0.86f, 0.14f}, {0.82f, 0.56f}, {0.5f, 0.96f}, {0.18f, 0.56f}}, color);
  // The two bars cross at y 0.38 to 0.46, and both end inside the outline. The signs are not
  // clipped to their own silhouette, so a longer bar would stick out of the shield.
  pen.Polygon({{0.46f, 0.14f}, {0.54f, 0.14f}, {0.54f, 0.84f}, {0.46f, 0.84f}}, detail);
  pen.Polygon({{0.24f, 0.38f}, {0.76f, 0.38f}, {0.76f, 0.46f}, {0.24f, 0.46f}}, detail);
}

void Heart(Pen& pen, Rgba color, Rgba detail) {
  // The lobes span x 0.1 to 0.54 and 0.46 to 0.9, so they overlap in the middle, and their outer
  // edges match the ends of the triangle below. Moving a lobe means moving the triangle's corner
  // too.
  pen.Ellipse(0.32f, 0.36f, 0.22f, 0.22f, color);
  pen.Ellipse(0.68f, 0.36f, 0.22f, 0.22f, color);
  pen.Polygon({{0.1f, 0.42f}, {0.9f, 0.42f}, {0.5f, 0.92f}}, color);
  pen.Ellipse(0.3f, 0.32f, 0.07f, 0.07f, detail);
}

void Plus(Pen& pen, Rgba color, Rgba detail) {
  // Rect takes the left and top edge and then the size, unlike Ellipse, which takes a centre and
  // radii. Each bar is centred by 0.36 + 0.28 / 2 = 0.5.
  pen.Rect(0.36f, 0.08f, 0.28f, 0.84f, 0.06f, color);
  pen.Rect(0.08f, 0.36f, 0.84f, 0.28f, 0.06f, color);
  pen.Rect(0.44f, 0.44f, 0.12f, 0.12f, 0.02f, detail);
}

void Blade(Pen& pen, Rgba color, Rgba detail) {
  // The sword is laid out upright, which keeps its points readable, and the turned pen tilts the
  // whole by an eighth of a circle. Its tip is 0.48 from the middle, so it stays within the square
  // at any angle.
  Pen turned = pen.Turned(std::numbers::pi_v<float> / 4);
  turned.Polygon({{0.42f, 0.66f}, {0.42f, 0.16f}, {0.5f, 0.02f}, {0.58f, 0.16f}, {0.58f, 0.66f}}, color);
  turned.Polygon({{0.22f, 0.66f}, {0.78f, 0.66f}, {0.78f, 0.74f}, {0.22f, 0.74f}}, color);
  turned.Polygon({{0.45f, 0.74f}, {0.55f, 0.74f}, {0.55f, 0.96f}, {0.45f, 0.96f}}, detail);
}

void Claw(Pen& pen, Rgba color, Rgba detail) {
  for (int i = 0; i < 3; ++i) {
    // The strokes start at x 0.2, 0.44 and 0.68. Each is 0.22 wide including its slant, so the
    // last ends at 0.9; a wider step would push it over the edge.
    const float x = 0.2f + static_cast<float>(i) * 0.24f;
    pen.Polygon({{x + 0.16f, 0.06f}, {x + 0.22f, 0.1f}, {x + 0.06f, 0.94f}, {x, 0.9f}}, color);
  }
  pen.Ellipse(0.5f, 0.5f, 0.05f, 0.05f, detail);
}

void Wave(Pen& pen, Rgba color, Rgba detail) {
  for (int i = 0; i < 3; ++i) {
    const float radius = 0.2f + static_cast<float>(i) * 0.14f;
    pen.Ellipse(0.16f, 0.5f, radius, radius, color);
    pen.Ellipse(0.16f, 0.5f, radius - 0.07f, radius - 0.07f, detail, Canvas::Mode::Erase);
  }
  pen.Rect(0, 0, 0.2f, 1, 0, detail, Canvas::Mode::Erase);
  // Must follow the clearing of the left strip: the dot spans x 0.06 to 0.26 and would otherwise
  // lose everything left of 0.2.
  pen.Ellipse(0.16f, 0.5f, 0.1f, 0.1f, color);
}

void Sun(Pen& pen, Rgba color, Rgba detail) {
  pen.Polygon(Star(0.5f, 0.5f, 12, 0.48f, 0.32f), color);
  // The detail disc is covered by a smaller one in the main colour, leaving a band 0.06 wide. Its
  // radius of 0.24 stays below the 0.32 where the rays begin, so the band lies wholly on the body.
  pen.Ellipse(0.5f, 0.5f, 0.24f, 0.24f, detail);
  pen.Ellipse(0.5f, 0.5f, 0.18f, 0.18f, color);
}

void Crescent(Pen& pen, Rgba color, Rgba detail) {
  pen.Ellipse(0.46f, 0.5f, 0.4f, 0.4f, color);
  pen.Ellipse(0.64f, 0.4f, 0.32f, 0.32f, color, Canvas::Mode::Erase);
  // Drawn after the erasing, because the star lies mostly in the area cut from the disc and would
  // vanish with it.
  pen.Polygon(Star(0.72f, 0.66f, 4, 0.12f, 0.04f), detail);
}

void Arrow(Pen& pen, Rgba color, Rgba detail, bool up) {
  // Both directions share one set of points; down is the same arrow turned by half a circle. The
  // pen is copied here, so the caller's pen keeps its orientation.
  Pen turned = up ? pen : pen.Turned(std::numbers::pi_v<float>);
  turned.Polygon({{0.5f, 0.04f}, {0.9f, 0.48f}, {0.64f, 0.48f}, {0.64f, 0.94f}, {0.36f, 0.94f}, {0.36f, 0.48f},
                  {0.1f, 0.48f}},
                 color);
  turned.Polygon({{0.44f, 0.56f}, {0.56f, 0.56f}, {0.56f, 0.86f}, {0.44f, 0.86f}}, detail);
}

void Diamond(Pen& pen, Rgba color, Rgba detail) {
  pen.Polygon({{0.5f, 0.04f}, {0.86f, 0.5f}, {0.5f, 0.96f}, {0.14f, 0.5f}}, color);
  pen.Polygon({{0.5f, 0.2f}, {0.7f, 0.5f}, {0.5f, 0.5f}}, detail);
}

void RingSign(Pen& pen, Rgba color, Rgba detail) {
  pen.Ring(0.5f, 0.5f, 0.42f, 0.26f, color);
  pen.Polygon({{0.78f, 0.12f}, {0.96f, 0.3f}, {0.72f, 0.36f}}, detail);
  // The second arrowhead is the first mirrored through the middle, x and y each replaced by 1
  // minus themselves: (0.78, 0.12) becomes (0.22, 0.88). Change the two together.
  pen.Polygon({{0.22f, 0.88f}, {0.04f, 0.7f}, {0.28f, 0.64f}}, detail);
}

void Feather(Pen& pen, Rgba color, Rgba detail) {
  Pen turned = pen.Turned(-0.6f);
  turned.Polygon({{0.5f, 0.02f}, {0.66f, 0.16f}, {0.7f, 0.4f}, {0.62f, 0.62f}, {0.52f, 0.8f}, {0.48f, 0.8f},
                  {0.4f, 0.6f}, {0.34f, 0.64f}, {0.3f, 0.4f}, {0.36f, 0.16f}},
                 color);
  turned.Polygon({{0.49f, 0.12f}, {0.51f, 0.12f}, {0.52f, 0.98f}, {0.48f, 0.98f}}, detail);
}

void Cross(Pen& pen, Rgba color, Rgba detail) {
  // The angles are a quarter of pi either way, so two upright bars become a diagonal cross,
  // distinct from the upright one of Plus.
  for (const float turn : {0.7854f, -0.7854f}) {
    pen.Turned(turn).Polygon({{0.38f, 0.04f}, {0.62f, 0.04f}, {0.62f, 0.96f}, {0.38f, 0.96f}}, color);
  }
  pen.Ellipse(0.5f, 0.5f, 0.1f, 0.1f, detail);
}

void Eye(Pen& pen, Rgba color, Rgba detail) {
  pen.Polygon({{0.04f, 0.5f}, {0.26f, 0.26f}, {0.5f, 0.18f}, {0.74f, 0.26f}, {0.96f, 0.5f}, {0.74f, 0.74f},
               {0.5f, 0.82f}, {0.26f, 0.74f}},
              color);
  pen.Ellipse(0.5f, 0.5f, 0.2f, 0.2f, detail);
  pen.Ellipse(0.5f, 0.5f, 0.09f, 0.09f, color);
}

void Gear(Pen& pen, Rgba color, Rgba detail) {
  // A bar through the middle makes two opposite teeth, so four bars give eight. They reach 0.46
  // from the middle and the disc below covers 0.34 of that, leaving teeth 0.12 long.
  for (int i = 0; i < 4; ++i) {
    pen.Turned(static_cast<float>(i) * std::numbers::pi_v<float> / 4)
        .Polygon({{0.4f, 0.04f}, {0.6f, 0.04f}, {0.6f, 0.96f}, {0.4f, 0.96f}}, color);
  }
  pen.Ellipse(0.5f, 0.5f, 0.34f, 0.34f, color);
  pen.Ellipse(0.5f, 0.5f, 0.14f, 0.14f, detail);
}

void Skull(Pen& pen, Rgba color, Rgba detail) {
  pen.Ellipse(0.5f, 0.42f, 0.36f, 0.34f, color);
  pen.Rect(0.3f, 0.6f, 0.4f, 0.3f, 0.06f, color);
  pen.Ellipse(0.36f, 0.44f, 0.09f, 0.1f, detail);
  pen.Ellipse(0.64f, 0.44f, 0.09f, 0.1f, detail);
  // The gap between the teeth ends at y 0.9, exactly where the jaw does (0.6 + 0.3), so it stays
  // open at the bottom edge without sticking out.
  pen.Rect(0.47f, 0.7f, 0.06f, 0.2f, 0, detail);
}

void Hourglass(Pen& pen, Rgba color, Rgba detail) {
  pen.Rect(0.18f, 0.04f, 0.64f, 0.1f, 0.03f, detail);
  pen.Rect(0.18f, 0.86f, 0.64f, 0.1f, 0.03f, detail);
  // The glass starts and ends at y 0.14 and 0.86, flush with the two plates, and narrows to 0.08
  // at the waist. The waist keeps the two halves one polygon.
  pen.Polygon({{0.24f, 0.14f}, {0.76f, 0.14f}, {0.54f, 0.5f}, {0.76f, 0.86f}, {0.24f, 0.86f}, {0.46f, 0.5f}}, color);
}

void Key(Pen& pen, Rgba color, Rgba detail) {
  // Lying across, so that it does not stand like an hourglass.
  Pen turned = pen.Turned(-std::numbers::pi_v<float> / 4);
  turned.Ring(0.5f, 0.22f, 0.2f, 0.09f, color);
  // The shaft starts at y 0.4, slightly inside the ring's lower edge at 0.22 + 0.2 = 0.42, so the
  // two parts join without a seam.
  turned.Polygon({{0.44f, 0.4f}, {0.56f, 0.4f}, {0.56f, 0.96f}, {0.44f, 0.96f}}, color);
  turned.Polygon({{0.56f, 0.7f}, {0.76f, 0.7f}, {0.76f, 0.78f}, {0.56f, 0.78f}}, color);
  turned.Polygon({{0.56f, 0.84f}, {0.7f, 0.84f}, {0.7f, 0.92f}, {0.56f, 0.92f}}, color);
  turned.Ellipse(0.5f, 0.22f, 0.04f, 0.04f, detail);
}

void CoinSign(Pen& pen, Rgba color, Rgba detail) {
  pen.Ellipse(0.5f, 0.5f, 0.44f, 0.44f, color);
  pen.Ring(0.5f, 0.5f, 0.36f, 0.31f, detail);
  // The square is painted in the detail colour and not erased, so the picture beneath does not
  // show through the coin.
  pen.Rect(0.4f, 0.4f, 0.2f, 0.2f, 0, detail);
}

}  // namespace

// Finds the emblem a name suggests, together with the part that suggested it. Callers need the
// part as well: "升星" and "星" both give Star, yet are different words and so may stand for
// different things. A name without a known part, the empty name included, gives a default
// NameSign.
NameSign SignOfName(const std::string& name) {
  // The order of the table decides, not the position in the name: "战神" gives Sun, because "神" is
  // listed before "战". A new part must therefore stand before any shorter part it contains, or it
  // is never reached.
  for (const auto& [part, emblem] : kNameParts) {
    // The part refers to a string literal of the table, so it stays valid after the name is gone.
    if (name.find(part) != std::string::npos) return {emblem, part};
  }
  return {};
}

Rgba EmblemColor(Emblem emblem) {
  // Indexed by the enum's value, so the rows must keep the order of Emblem. A row too many fails
  // to compile, but one too few is accepted and shifts or blanks colours; add the row together
  // with the enumerator.
  static constexpr std::array<Rgba, static_cast<size_t>(Emblem::Count)> kColors{{
      {0.9f, 0.9f, 0.9f, 1},    // None
      {1.0f, 0.5f, 0.15f, 1},   // Flame
      {1.0f, 0.92f, 0.3f, 1},   // Bolt
      {0.85f, 0.15f, 0.2f, 1},  // Drop
      {0.45f, 0.85f, 0.3f, 1},  // Leaf
      {0.7f, 0.9f, 1.0f, 1},    // Snowflake
      {1.0f, 0.85f, 0.35f, 1},  // Star
      {0.55f, 0.7f, 0.95f, 1},  // Shield
      {1.0f, 0.45f, 0.6f, 1},   // Heart
      {0.5f, 1.0f, 0.6f, 1},    // Plus
      {0.85f, 0.88f, 0.95f, 1}, // Blade
      {0.95f, 0.35f, 0.3f, 1},  // Claw
      {0.6f, 0.85f, 0.85f, 1},  // Wave
      {1.0f, 0.75f, 0.2f, 1},   // Sun
      {0.7f, 0.55f, 1.0f, 1},   // Crescent
      {0.4f, 1.0f, 0.5f, 1},    // ArrowUp
      {0.7f, 0.4f, 1.0f, 1},    // ArrowDown
      {0.4f, 0.9f, 1.0f, 1},    // Diamond
      {0.95f, 0.65f, 0.35f, 1}, // Ring
      {0.5f, 0.95f, 0.85f, 1},  // Feather
      {1.0f, 0.3f, 0.25f, 1},   // Cross
      {0.45f, 0.75f, 1.0f, 1},  // Eye
      {0.75f, 0.75f, 0.7f, 1},  // Gear
      {0.8f, 0.95f, 0.5f, 1},   // Skull
      {0.95f, 0.85f, 0.6f, 1},  // Hourglass
      {1.0f, 0.82f, 0.4f, 1},   // Key
      {1.0f, 0.8f, 0.25f, 1},   // Coin
  }};
  // Emblem::Count is one past the last row and must not be passed.
  return kColors[static_cast<size_t>(emblem)];
}

void DrawEmblem(Canvas& canvas, Emblem emblem, const Box& area, Rgba color, Rgba detail) {
  // An area under one pixel in either direction draws nothing, which also keeps zero and negative
  // sizes away from the canvas created below.
  if (emblem == Emblem::None || area.width < 1 || area.height < 1) return;
  // Drawn on a canvas of its own, so that what an emblem cuts out of itself
  // leaves the picture under it whole.
  Canvas own(static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height)), canvas.Oversample());
  // The canvas size is rounded up but the pen keeps the exact area: for a width of 30.4 the canvas
  // has 31 pixels and the sign fills 30.4 of them, so its last column is not cut off.
  Pen pen(own, {0, 0, area.width, area.height});
  // Every enumerator is listed and there is no default, so compilers that check switches over
  // enums can warn when a new emblem has no drawing.
  switch (emblem) {
    case Emblem::Flame: Flame(pen, color, detail); break;
    case Emblem::Bolt: Bolt(pen, color, detail); break;
    case Emblem::Drop: Drop(pen, color, detail); break;
    case Emblem::Leaf: Leaf(pen, color, detail); break;
    case Emblem::Snowflake: Snowflake(pen, color, detail); break;
    case Emblem::Star: StarSign(pen, color, detail); break;
    case Emblem::Shield: Shield(pen, color, detail); break;
    case Emblem::Heart: Heart(pen, color, detail); break;
    case Emblem::Plus: Plus(pen, color, detail); break;
    case Emblem::Blade: Blade(pen, color, detail); break;
    case Emblem::Claw: Claw(pen, color, detail); break;
    case Emblem::Wave: Wave(pen, color, detail); break;
    case Emblem::Sun: Sun(pen, color, detail); break;
    case Emblem::Crescent: Crescent(pen, color, detail); break;
    case Emblem::ArrowUp: Arrow(pen, color, detail, true); break;
    case Emblem::ArrowDown: Arrow(pen, color, detail, false); break;
    case Emblem::Diamond: Diamond(pen, color, detail); break;
    case Emblem::Ring: RingSign(pen, color, detail); break;
    case Emblem::Feather: Feather(pen, color, detail); break;
    case Emblem::Cross: Cross(pen, color, detail); break;
    case Emblem::Eye: Eye(pen, color, detail); break;
    case Emblem::Gear: Gear(pen, color, detail); break;
    case Emblem::Skull: Skull(pen, color, detail); break;
    case Emblem::Hourglass: Hourglass(pen, color, detail); break;
    case Emblem::Key: Key(pen, color, detail); break;
    case Emblem::Coin: CoinSign(pen, color, detail); break;
    case Emblem::None:
    case Emblem::Count: break;
  }
  // If no surface comes back, the emblem is left out without a message and the canvas stays as it
  // was.
  if (engine::sdl::UniqueSurface drawn = own.Finish()) {
    // The target takes the surface's own size, not that of the area, so the fractional part of the
    // area does not cause a rescale that would blur the sign.
    canvas.PaintPicture(*drawn, {area.x, area.y, static_cast<float>(drawn->w), static_cast<float>(drawn->h)});
  }
}

}  // namespace artgen
