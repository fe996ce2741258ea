/*
 * Draws one silhouette for each kind of picture that has one. DrawGlyph turns the kind into one of
 * the shape functions above it and calls it; each of these lays a Pen over the area and paints
 * with coordinates that are fractions of it, x to the right and y downwards. The two colours come
 * from the caller: color fills the body, detail the lines and trimmings. No state is kept between
 * calls, but the order of strokes within a shape matters, since later ones cover or erase earlier
 * ones.
 */
#include "Glyphs.h"

#include <numbers>

#include "Pen.h"

namespace artgen {
namespace {

// The points describe an upright sword, tip at y 0.06 and pommel at 0.91; the pen's eighth of a
// turn lays it diagonally. Edit the shape as if it stood upright.
void Weapon(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area, std::numbers::pi_v<float> / 4);
  pen.Polygon({{0.45f, 0.64f}, {0.45f, 0.17f}, {0.5f, 0.06f}, {0.55f, 0.17f}, {0.55f, 0.64f}}, color);
  pen.Polygon({{0.495f, 0.6f}, {0.495f, 0.16f}, {0.5f, 0.1f}, {0.505f, 0.16f}, {0.505f, 0.6f}}, detail);
  pen.Polygon({{0.3f, 0.64f}, {0.7f, 0.64f}, {0.7f, 0.7f}, {0.3f, 0.7f}}, detail);
  pen.Polygon({{0.46f, 0.7f}, {0.54f, 0.7f}, {0.54f, 0.88f}, {0.46f, 0.88f}}, color);
  pen.Ellipse(0.5f, 0.91f, 0.055f, 0.055f, detail);
}

// The slit is cut with Erase, so what was painted behind the helmet is lost there too. It has to
// follow the dome and the jaw, as a later fill would close it again.
void Helmet(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ellipse(0.5f, 0.5f, 0.32f, 0.34f, color);
  pen.Rect(0.18f, 0.5f, 0.64f, 0.3f, 0.04f, color);
  pen.Rect(0.3f, 0.5f, 0.4f, 0.08f, 0.03f, detail, Canvas::Mode::Erase);
  // Painted after the cut, this bar starts at 0.56 while the slit ends at 0.58, so it refills the
  // slit's last 0.02 in the middle.
  pen.Rect(0.46f, 0.56f, 0.08f, 0.24f, 0.02f, color);
  pen.Polygon({{0.47f, 0.17f}, {0.5f, 0.06f}, {0.53f, 0.17f}}, detail);
}

// One outline with both sleeves, mirrored about x 0.5: a point at x has its partner at 1 - x, such
// as 0.88 and 0.12. Move both together to keep it even.
void Armour(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.3f, 0.16f}, {0.42f, 0.12f}, {0.5f, 0.2f}, {0.58f, 0.12f}, {0.7f, 0.16f}, {0.88f, 0.36f},
               {0.77f, 0.46f}, {0.7f, 0.4f}, {0.7f, 0.88f}, {0.3f, 0.88f}, {0.3f, 0.4f}, {0.23f, 0.46f},
               {0.12f, 0.36f}},
              color);
  pen.Polygon({{0.48f, 0.24f}, {0.52f, 0.24f}, {0.52f, 0.86f}, {0.48f, 0.86f}}, detail);
  pen.Rect(0.3f, 0.56f, 0.4f, 0.05f, 0.0f, detail);
}

// A single outline; the point at (0.5, 0.42) is the crotch that parts the two legs.
void Legs(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.28f, 0.14f}, {0.72f, 0.14f}, {0.76f, 0.88f}, {0.56f, 0.88f}, {0.5f, 0.42f}, {0.44f, 0.88f},
               {0.24f, 0.88f}},
              color);
  pen.Rect(0.28f, 0.14f, 0.44f, 0.07f, 0.0f, detail);
}

// The fingers start 0.1 apart and are 0.09 wide, so a gap of 0.01 separates them above the palm.
// Their lower ends run into the palm, which has the same colour and hides the joins.
void Gloves(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Rect(0.3f, 0.2f, 0.4f, 0.48f, 0.12f, color);
  pen.Rect(0.3f, 0.14f, 0.09f, 0.3f, 0.045f, color);
  pen.Rect(0.4f, 0.1f, 0.09f, 0.3f, 0.045f, color);
  pen.Rect(0.5f, 0.11f, 0.09f, 0.3f, 0.045f, color);
  pen.Rect(0.6f, 0.16f, 0.09f, 0.28f, 0.045f, color);
  pen.Polygon({{0.66f, 0.5f}, {0.82f, 0.36f}, {0.88f, 0.42f}, {0.72f, 0.62f}}, color);
  pen.Rect(0.28f, 0.68f, 0.44f, 0.18f, 0.03f, detail);
}

// Sole and cuff are bands laid over the finished outline, so they have to come after it.
void Boots(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.3f, 0.12f}, {0.58f, 0.12f}, {0.58f, 0.58f}, {0.84f, 0.68f}, {0.86f, 0.88f}, {0.28f, 0.88f}}, color);
  pen.Rect(0.28f, 0.8f, 0.58f, 0.08f, 0.0f, detail);
  pen.Rect(0.3f, 0.12f, 0.28f, 0.07f, 0.0f, detail);
}

// The chain is an oval band 0.06 wide, made by filling the outer ellipse and erasing the inner
// one.
void Necklace(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ellipse(0.5f, 0.4f, 0.32f, 0.3f, color);
  pen.Ellipse(0.5f, 0.4f, 0.26f, 0.24f, color, Canvas::Mode::Erase);
  // The pendant starts at y 0.58, inside the erased oval that reaches down to 0.64; drawn before
  // the erase it would lose its tip.
  pen.Polygon({{0.5f, 0.58f}, {0.64f, 0.72f}, {0.5f, 0.92f}, {0.36f, 0.72f}}, color);
  pen.Polygon({{0.5f, 0.64f}, {0.58f, 0.72f}, {0.5f, 0.84f}, {0.42f, 0.72f}}, detail);
}

// The band's top edge is at 0.6 - 0.3 = 0.3 and the stone reaches down to 0.5, so the stone is
// painted second to sit on the band.
void Ring(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ring(0.5f, 0.6f, 0.3f, 0.22f, color);
  pen.Polygon({{0.36f, 0.26f}, {0.64f, 0.26f}, {0.72f, 0.34f}, {0.5f, 0.5f}, {0.28f, 0.34f}}, color);
  pen.Polygon({{0.42f, 0.3f}, {0.58f, 0.3f}, {0.62f, 0.34f}, {0.5f, 0.43f}, {0.38f, 0.34f}}, detail);
}

void Magic(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  // A gourd.
  Pen pen(canvas, area);
  // The two bulbs overlap between y 0.42 and 0.5; the belt in detail marks the waist there.
  pen.Ellipse(0.5f, 0.66f, 0.26f, 0.24f, color);
  pen.Ellipse(0.5f, 0.34f, 0.16f, 0.16f, color);
  pen.Rect(0.46f, 0.1f, 0.08f, 0.1f, 0.02f, detail);
  pen.Rect(0.34f, 0.46f, 0.32f, 0.05f, 0.02f, detail);
  pen.Ellipse(0.42f, 0.62f, 0.06f, 0.08f, detail);
}

// Two ribbons cross and end near y 0.48. The disc, whose top is at 0.37, is painted after them and
// hides their ends.
void Medal(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.3f, 0.06f}, {0.44f, 0.06f}, {0.56f, 0.44f}, {0.44f, 0.48f}}, detail);
  pen.Polygon({{0.56f, 0.06f}, {0.7f, 0.06f}, {0.56f, 0.48f}, {0.44f, 0.44f}}, detail);
  pen.Ellipse(0.5f, 0.64f, 0.27f, 0.27f, color);
  pen.Polygon(Star(0.5f, 0.65f, 5, 0.17f, 0.07f), detail);
}

void Wing(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors an offset from the middle line: 0.44 becomes x 0.06 on the left pass and 0.94 on the
    // right, so one list of points gives both wings.
    auto x = [side](float u) { return 0.5f + side * u; };
    pen.Polygon({{x(0.04f), 0.5f}, {x(0.2f), 0.22f}, {x(0.44f), 0.1f}, {x(0.4f), 0.3f}, {x(0.46f), 0.36f},
                 {x(0.36f), 0.5f}, {x(0.42f), 0.56f}, {x(0.3f), 0.7f}, {x(0.32f), 0.78f}, {x(0.12f), 0.76f}},
                color);
    pen.Polygon({{x(0.08f), 0.5f}, {x(0.22f), 0.3f}, {x(0.3f), 0.28f}, {x(0.12f), 0.56f}}, detail);
  }
}

// Discs from the largest to the smallest, each covering the middle of the one before. What stays
// of the second is a detail ring 0.04 wide, from 0.32 to 0.28.
void Coin(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ellipse(0.5f, 0.5f, 0.4f, 0.4f, color);
  pen.Ellipse(0.5f, 0.5f, 0.32f, 0.32f, detail);
  pen.Ellipse(0.5f, 0.5f, 0.28f, 0.28f, color);
  pen.Rect(0.4f, 0.4f, 0.2f, 0.2f, 0.0f, detail);
}

// Also the building block of the heaps in Painter::PaintPile, so a change here shows in every
// heap.
void Ingot(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.1f, 0.44f}, {0.28f, 0.5f}, {0.72f, 0.5f}, {0.9f, 0.44f}, {0.82f, 0.74f}, {0.18f, 0.74f}}, color);
  pen.Ellipse(0.5f, 0.46f, 0.18f, 0.14f, color);
  pen.Ellipse(0.5f, 0.44f, 0.1f, 0.07f, detail);
  pen.Rect(0.2f, 0.7f, 0.6f, 0.06f, 0.02f, detail);
}

// Three crystals on one base line at 0.86. Neighbours overlap a little in x, the first ending at
// 0.46 and the second starting at 0.4, so they join into one cluster.
void Material(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.2f, 0.86f}, {0.24f, 0.4f}, {0.36f, 0.3f}, {0.46f, 0.42f}, {0.44f, 0.86f}}, color);
  pen.Polygon({{0.4f, 0.86f}, {0.42f, 0.24f}, {0.54f, 0.1f}, {0.66f, 0.24f}, {0.64f, 0.86f}}, color);
  pen.Polygon({{0.6f, 0.86f}, {0.64f, 0.48f}, {0.74f, 0.4f}, {0.82f, 0.5f}, {0.8f, 0.86f}}, color);
  pen.Polygon({{0.5f, 0.8f}, {0.51f, 0.26f}, {0.54f, 0.18f}, {0.57f, 0.26f}, {0.56f, 0.8f}}, detail);
}

void Gem(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.3f, 0.22f}, {0.7f, 0.22f}, {0.88f, 0.42f}, {0.5f, 0.88f}, {0.12f, 0.42f}}, color);
  pen.Polygon({{0.36f, 0.26f}, {0.64f, 0.26f}, {0.72f, 0.42f}, {0.28f, 0.42f}}, detail);
  // The lower facet takes a shade of detail, so that it stands apart from the upper one without a
  // third colour from the caller.
  pen.Polygon({{0.28f, 0.46f}, {0.72f, 0.46f}, {0.5f, 0.8f}}, Shade(detail, 0.85f));
}

// The neck runs down to 0.46, well into the body that starts at 0.38, so no gap shows between
// them.
void Consumable(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ellipse(0.5f, 0.64f, 0.28f, 0.26f, color);
  pen.Rect(0.42f, 0.2f, 0.16f, 0.26f, 0.02f, color);
  pen.Rect(0.39f, 0.1f, 0.22f, 0.1f, 0.03f, detail);
  pen.Ellipse(0.5f, 0.7f, 0.2f, 0.14f, detail);
}

void Chest(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Rect(0.14f, 0.44f, 0.72f, 0.42f, 0.04f, color);
  pen.Rect(0.14f, 0.22f, 0.72f, 0.2f, 0.1f, color);
  // Lid and body leave a gap from 0.42 to 0.44; this band closes it, and the clasp goes on top.
  pen.Rect(0.14f, 0.42f, 0.72f, 0.05f, 0.0f, detail);
  pen.Rect(0.44f, 0.38f, 0.12f, 0.18f, 0.03f, detail);
}

// The sheet spans 0.2 to 0.8, and both rods reach over its ends to hide them.
void Scroll(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Rect(0.22f, 0.2f, 0.56f, 0.6f, 0.02f, color);
  pen.Rect(0.16f, 0.14f, 0.68f, 0.1f, 0.05f, detail);
  pen.Rect(0.16f, 0.76f, 0.68f, 0.1f, 0.05f, detail);
  pen.Polygon({{0.36f, 0.38f}, {0.62f, 0.34f}, {0.64f, 0.4f}, {0.38f, 0.44f}}, detail);
  pen.Polygon({{0.36f, 0.56f}, {0.58f, 0.52f}, {0.6f, 0.58f}, {0.38f, 0.62f}}, detail);
}

// A paw print. PaintIcon falls back to it for a pet whose own silhouette cannot be loaded.
void Pet(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ellipse(0.5f, 0.64f, 0.22f, 0.18f, color);
  pen.Ellipse(0.26f, 0.42f, 0.08f, 0.1f, color);
  pen.Ellipse(0.4f, 0.28f, 0.08f, 0.11f, color);
  pen.Ellipse(0.6f, 0.28f, 0.08f, 0.11f, color);
  pen.Ellipse(0.74f, 0.42f, 0.08f, 0.1f, color);
  pen.Ellipse(0.5f, 0.66f, 0.1f, 0.07f, detail);
}

void Skill(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon(Star(0.5f, 0.5f, 8, 0.42f, 0.2f), color);
  // The small star's points reach 0.2, just the inner radius of the large one, so it stays within
  // the body. PaintIcon uses this shape for skills without an emblem.
  pen.Polygon(Star(0.5f, 0.5f, 4, 0.2f, 0.09f, 0), detail);
}

// An upward arrow in a ring, for buffs without an emblem.
void Buff(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ring(0.5f, 0.5f, 0.4f, 0.33f, color);
  pen.Polygon({{0.5f, 0.18f}, {0.74f, 0.46f}, {0.58f, 0.46f}, {0.58f, 0.8f}, {0.42f, 0.8f}, {0.42f, 0.46f},
               {0.26f, 0.46f}},
              detail);
}

void Title(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Polygon({{0.0f, 0.3f}, {0.2f, 0.3f}, {0.2f, 0.8f}, {0.0f, 0.8f}, {0.08f, 0.55f}}, detail);
  pen.Polygon({{1.0f, 0.3f}, {0.8f, 0.3f}, {0.8f, 0.8f}, {1.0f, 0.8f}, {0.92f, 0.55f}}, detail);
  pen.Rect(0.1f, 0.2f, 0.8f, 0.5f, 0.04f, color);
}

void Task(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  // A cup.
  Pen pen(canvas, area);
  pen.Polygon({{0.24f, 0.14f}, {0.76f, 0.14f}, {0.7f, 0.48f}, {0.58f, 0.58f}, {0.42f, 0.58f}, {0.3f, 0.48f}}, color);
  pen.Ring(0.24f, 0.3f, 0.12f, 0.07f, color);
  pen.Ring(0.76f, 0.3f, 0.12f, 0.07f, color);
  // The stem starts 0.02 above the cup's lower edge and ends where the foot begins, so the three
  // parts hold together.
  pen.Rect(0.45f, 0.56f, 0.1f, 0.16f, 0.0f, color);
  pen.Rect(0.3f, 0.72f, 0.4f, 0.12f, 0.03f, detail);
  pen.Polygon(Star(0.5f, 0.32f, 5, 0.12f, 0.05f), detail);
}

void Gift(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Rect(0.18f, 0.42f, 0.64f, 0.44f, 0.03f, color);
  pen.Rect(0.14f, 0.3f, 0.72f, 0.14f, 0.03f, color);
  // One strip from 0.3 to 0.86 crosses lid and box alike. The loops end at 0.22 + 0.08 = 0.3,
  // where the strip starts.
  pen.Rect(0.45f, 0.3f, 0.1f, 0.56f, 0.0f, detail);
  pen.Ellipse(0.38f, 0.22f, 0.12f, 0.08f, detail);
  pen.Ellipse(0.62f, 0.22f, 0.12f, 0.08f, detail);
}

void Card(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Rect(0.1f, 0.24f, 0.8f, 0.52f, 0.06f, color);
  pen.Rect(0.1f, 0.34f, 0.8f, 0.08f, 0.0f, detail);
  pen.Rect(0.18f, 0.54f, 0.24f, 0.08f, 0.02f, detail);
}

void Lock(Canvas& canvas, const Box& area, Rgba color, Rgba detail) {
  Pen pen(canvas, area);
  pen.Ring(0.5f, 0.38f, 0.22f, 0.14f, color);
  // The shackle is a full ring reaching down to 0.6; the body starts at 0.42 and covers its lower
  // part, leaving an arch. Drawn the other way round, the ring would show on the body.
  pen.Rect(0.2f, 0.42f, 0.6f, 0.46f, 0.06f, color);
  pen.Ellipse(0.5f, 0.6f, 0.06f, 0.06f, detail);
  pen.Rect(0.47f, 0.6f, 0.06f, 0.16f, 0.0f, detail);
}

}  // namespace

// Looks up the shape and calls it once. A kind without a case leaves the canvas untouched and
// reports nothing, so a new kind that needs a silhouette has to be added here as well.
void DrawGlyph(Canvas& canvas, ArtKind kind, const Box& area, Rgba color, Rgba detail) {
  using Draw = void (*)(Canvas&, const Box&, Rgba, Rgba);
  Draw draw = nullptr;
  switch (kind) {
    case ArtKind::Weapon: draw = Weapon; break;
    case ArtKind::Helmet: draw = Helmet; break;
    case ArtKind::Armour: draw = Armour; break;
    case ArtKind::Legs: draw = Legs; break;
    case ArtKind::Gloves: draw = Gloves; break;
    case ArtKind::Boots: draw = Boots; break;
    case ArtKind::Necklace: draw = Necklace; break;
    case ArtKind::Ring: draw = Ring; break;
    case ArtKind::Magic: draw = Magic; break;
    // Both kinds share one shape; Painter::PaintBadge passes Medal for its rank medals and writes
    // the label over the star.
    case ArtKind::Medal: case ArtKind::RankMedal: draw = Medal; break;
    case ArtKind::Wing: draw = Wing; break;
    case ArtKind::Currency: draw = Coin; break;
    case ArtKind::Ingot: draw = Ingot; break;
    case ArtKind::Material: draw = Material; break;
    case ArtKind::Gem: draw = Gem; break;
    case ArtKind::Consumable: draw = Consumable; break;
    case ArtKind::Chest: draw = Chest; break;
    case ArtKind::Scroll: draw = Scroll; break;
    case ArtKind::Pet: draw = Pet; break;
    case ArtKind::Skill: draw = Skill; break;
    case ArtKind::Buff: draw = Buff; break;
    case ArtKind::Title: draw = Title; break;
    case ArtKind::Task: draw = Task; break;
    case ArtKind::Gift: draw = Gift; break;
    case ArtKind::Card: draw = Card; break;
    case ArtKind::Lock: draw = Lock; break;
    default: break;
  }
  if (draw) draw(canvas, area, color, detail);
}

}  // namespace artgen
