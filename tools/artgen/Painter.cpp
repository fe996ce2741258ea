/*
 * Turns an order for a picture into a finished surface. Paint makes a canvas, picks one painting
 * method by the order's kind and returns what the canvas yields; PaintIcon serves every kind
 * without a case of its own. The methods derive their sizes from the order's width and height,
 * their colours from its quality and from hashes of its texts, and layer fills, silhouettes,
 * outlines and captions from back to front, so the order of calls decides what stays visible.
 * Silhouettes read from disk are kept in shapes_ and shared by pets and portraits.
 */
#include "Painter.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Emblems.h"
#include "Glyphs.h"
#include "Pen.h"
#include "data/GlobalData.h"
#include "engine/sdl/FontSet.h"
#include "engine/ui/Utf8.h"

namespace artgen {
namespace {

// Canvas samples along each side of an output pixel: an 80 by 80 icon is worked on at 320 by 320
// and so gets smooth edges.
constexpr int kOversample = 4;
// The top of a named icon that its caption takes; the silhouette is below.
constexpr float kCaptionBand = 0.32f;
// For pictures above the area limit in Paint, where the finer factor would take four times as many
// samples.
constexpr int kLargeOversample = 2;
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};
// Near black, for the rim of texts and for dark hollows.
constexpr Rgba kInk{0.08f, 0.08f, 0.1f, 1};
// Colours where no quality applies: skills gold, buffs green, tasks and the
// rest a steel blue; the suit frame teal and gold; the empty cell grey.
constexpr Rgba kSkillColor{0.98f, 0.78f, 0.3f, 1};
constexpr Rgba kBuffColor{0.45f, 0.9f, 0.6f, 1};
constexpr Rgba kPlainColor{0.6f, 0.72f, 0.88f, 1};
constexpr Rgba kSuitColor{0.25f, 0.85f, 0.8f, 1};
constexpr Rgba kGold{1.0f, 0.8f, 0.3f, 1};
constexpr Rgba kEmptyColor{0.42f, 0.42f, 0.46f, 1};

Rgba FromEngine(engine::Color color) { return {color.r, color.g, color.b, color.a}; }

// Qualities 1 to 6 take the game's own table, so a picture matches the colours used elsewhere; 7
// is the suit colour. Any other value, 0 included, falls through to a colour chosen by kind.
Rgba QualityColor(int32_t quality, ArtKind kind) {
  if (quality >= 1 && quality <= 6) return FromEngine(GlobalData::QualityColorOf(quality));
  if (quality == 7) return kSuitColor;
  if (kind == ArtKind::Skill) return kSkillColor;
  if (kind == ArtKind::Buff) return kBuffColor;
  if (kind == ArtKind::Frame || kind == ArtKind::Lock || kind == ArtKind::Banner) return kEmptyColor;
  return kPlainColor;
}

// FNV-1a over the bytes, in 32 bits. It gives the same value on every run and platform, which
// std::hash does not promise, so a name keeps its colour. Multiplication wraps around, as unsigned
// arithmetic allows.
uint32_t Hash(const std::string& text) {
  uint32_t hash = 2166136261u;
  // Read as unsigned: a signed char above 0x7f would be widened with ones and disturb the upper
  // bits.
  for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// A colour of its own for each name, near base, so pictures of one kind and
// quality still differ.
Rgba Nudge(Rgba base, const std::string& name, float amount) {
  // The low three bytes become red, green and blue: 0x00ff8040 gives 64, 128 and 255, or about
  // 0.25, 0.5 and 1. An amount of 0.22 moves base that share of the way towards it.
  const uint32_t hash = Hash(name);
  const Rgba own{static_cast<float>(hash & 0xff) / 255.0f, static_cast<float>((hash >> 8) & 0xff) / 255.0f,
                 static_cast<float>((hash >> 16) & 0xff) / 255.0f, 1};
  return Mix(base, own, amount);
}

// Takes by off all four sides, so it has to stay below half the shorter side. A box of 100 by 100
// inset by 9.5 measures 81 by 81.
Box Inset(const Box& box, float by) { return {box.x + by, box.y + by, box.width - 2 * by, box.height - 2 * by}; }

// Finds a leading grade, either one of the fixed words or a numeral followed by 阶. On success
// length is its size in bytes, not characters: 6 for both \"高级\" and \"三阶\" in UTF-8. On failure
// length is left as it was.
bool StartsWithGrade(const std::string& name, size_t& length) {
  static const std::array<std::string, 5> kGrades{"初级", "中级", "高级", "特级", "超级"};
  for (const std::string& grade : kGrades) {
    // A name that is nothing but the grade does not count, or ShortName would have no text left to
    // show.
    if (name.starts_with(grade) && name.size() > grade.size()) {
      length = grade.size();
      return true;
    }
  }
  static const std::string kDigits = "一二三四五六七八九十";
  // Byte offsets after the first and second character; cutting anywhere else could split a UTF-8
  // sequence.
  const size_t first = engine::ui::CodePointOffset(name, 1);
  const size_t second = engine::ui::CodePointOffset(name, 2);
  // For \"三阶剑\" the offsets are 3 and 6 and the name has 9 bytes, so the grade is 6 long. The
  // search alone would also accept an empty first character; the test for 阶 turns that down.
  if (kDigits.find(name.substr(0, first)) != std::string::npos && name.substr(first, second - first) == "阶" &&
      name.size() > second) {
    length = second;
    return true;
  }
  return false;
}

// A file that cannot be opened gives an empty text, which FigureOf then rejects as invalid JSON.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Accepts an array of at least three numbers and gives the fallback for anything else. A fourth
// entry is ignored: [0.2, 0.4, 0.6, 0.5] comes back with alpha 1.
Rgba ColorOf(const nlohmann::json& component, Rgba fallback) {
  const auto color = component.find("color");
  if (color == component.end() || !color->is_array() || color->size() < 3) return fallback;
  for (size_t i = 0; i < 3; ++i) {
    if (!(*color)[i].is_number()) return fallback;
  }
  return {(*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>(), 1};
}

// The first component of type Image, or null. The pointer leads into node, so it must not outlive
// the JSON value it was taken from.
const nlohmann::json* ImageOf(const nlohmann::json& node) {
  const auto components = node.find("components");
  if (components == node.end() || !components->is_array()) return nullptr;
  for (const auto& component : *components) {
    if (component.value("type", "") == "Image") return &component;
  }
  return nullptr;
}

}  // namespace

// The share of the height the caption takes, or 0 for none. PaintIcon decides by it whether to
// write a name at all, so both stay in step.
float CaptionBand(const ArtOrder& order) {
  // The comparison relies on the order in which ArtKind is declared: each kind placed before Title
  // counts as an icon. Moving a kind across Title changes whether it gets a caption.
  const bool icon = order.kind < ArtKind::Title || order.kind == ArtKind::Task || order.kind == ArtKind::Gift ||
                    order.kind == ArtKind::Card;
  return icon && order.width >= 80 && !order.label.empty() ? kCaptionBand : 0;
}

// Drops the grade and keeps at most count characters: \"高级生命药水\" with 2 gives \"生命\". The cut goes
// by code points, so no character is split.
std::string ShortName(const std::string& name, size_t count) {
  size_t skip = 0;
  std::string rest = StartsWithGrade(name, skip) ? name.substr(skip) : name;
  return rest.substr(0, engine::ui::CodePointOffset(rest, count));
}

// The first character of the grade, 高 for \"高级生命药水\" and 三 for \"三阶剑\"; empty for a name without a
// grade.
std::string GradeLetter(const std::string& name) {
  size_t skip = 0;
  return StartsWithGrade(name, skip) ? name.substr(0, engine::ui::CodePointOffset(name, 1)) : std::string();
}

Painter::Painter(std::filesystem::path resources, engine::sdl::FontSet& fonts)
    : resources_(std::move(resources)), fonts_(fonts) {}

Painter::~Painter() = default;

// Loads a silhouette once and then serves it from shapes_. The painter keeps ownership; callers
// only borrow the pointer.
const SDL_Surface* Painter::Shape(const std::string& name) {
  if (auto found = shapes_.find(name); found != shapes_.end()) return found->second.get();
  const std::filesystem::path file = resources_ / "Art/Char/Shapes" / (name + ".png");
  engine::sdl::UniqueSurface loaded(IMG_Load(file.c_str()));
  engine::sdl::UniqueSurface shape;
  // One pixel format for all silhouettes, the same one PaintText hands to PaintMask.
  if (loaded) shape.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  // A failed load is stored too, as null, so a missing picture is looked for on disk only once.
  return shapes_.emplace(name, std::move(shape)).first->second.get();
}

// Reads a figure's frame colour, body colour and silhouette name from its JSON. No file, or one
// whose root is not an object, gives nullopt and the caller keeps its own look.
std::optional<Painter::Figure> Painter::FigureOf(const std::string& figure) {
  const std::filesystem::path file = resources_ / (figure + ".json");
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which the test for an
  // object catches.
  const nlohmann::json root = nlohmann::json::parse(ReadText(file), nullptr, false);
  if (!root.is_object()) return std::nullopt;
  // What a readable file does not state stays at these values; the order's quality plays no part
  // in them.
  Figure look{kPlainColor, kWhite, "humanoid"};
  if (const nlohmann::json* frame = ImageOf(root)) look.frame = ColorOf(*frame, look.frame);
  // value returns the children as a copy, which lives as long as the loop. ImageOf's pointer leads
  // into that copy, so everything needed is copied into look before the pass ends.
  for (const auto& child : root.value("children", nlohmann::json::array())) {
    if (child.value("name", "") != "Body") continue;
    if (const nlohmann::json* body = ImageOf(child)) {
      look.body = ColorOf(*body, look.body);
      const std::string sprite = body->value("sprite", "");
      // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps to
      // 0, so the whole text is kept.
      look.shape = sprite.substr(sprite.rfind('/') + 1);
    }
  }
  return look;
}

// Writes a text centred on a point, as a wider dark copy with the coloured one on top. Empty text,
// a missing font or a failed rendering leaves the canvas as it was, since nothing is painted
// before all surfaces exist.
void Painter::PaintText(Canvas& canvas, const std::string& utf8, Point centre, float pixelSize, Rgba color) {
  if (utf8.empty()) return;
  // Letters are rendered at the canvas's finer resolution and scaled back when painted. At 24
  // pixels and a factor of 4 the font size is 96 and the outline 96 / 10 = 9.
  const int size = std::max(1, static_cast<int>(std::lround(pixelSize * static_cast<float>(canvas.Oversample()))));
  TTF_Font* font = fonts_.At(size);
  if (!font) return;
  // White, because PaintMask brings the final colour for each copy.
  const SDL_Color white{255, 255, 255, 255};
  const int outline = std::max(1, size / 10);
  TTF_SetFontOutline(font, outline);
  engine::sdl::UniqueSurface rim(TTF_RenderUTF8_Blended(font, utf8.c_str(), white));
  // The outline is a setting of the font object, so it has to be cleared before the body is
  // rendered; this also leaves the font without one for its next use.
  TTF_SetFontOutline(font, 0);
  engine::sdl::UniqueSurface body(TTF_RenderUTF8_Blended(font, utf8.c_str(), white));
  if (!rim || !body) return;
  engine::sdl::UniqueSurface rimArgb(SDL_ConvertSurfaceFormat(rim.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  engine::sdl::UniqueSurface bodyArgb(SDL_ConvertSurfaceFormat(body.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!rimArgb || !bodyArgb) return;
  const float scale = 1.0f / static_cast<float>(canvas.Oversample());
  // Measured on the rim, the larger of the two, so rim and body are centred together.
  const float width = static_cast<float>(rimArgb->w) * scale;
  const float height = static_cast<float>(rimArgb->h) * scale;
  const float x = centre.x - width / 2;
  const float y = centre.y - height / 2;
  canvas.PaintMask(*rimArgb, x, y, scale, {kInk.r, kInk.g, kInk.b, 0.9f});
  // The rim surface sticks out by the outline on each side, so the body moves in by that much: 9
  // samples at a factor of 4 are 2.25 pixels. Without the shift the letters would sit too far up
  // and left in their rim.
  const float offset = static_cast<float>(outline) * scale;
  canvas.PaintMask(*bodyArgb, x + offset, y + offset, scale, color);
}

// Returns the finished surface, or null with the reason in error. Only a portrait can fail while
// being painted; a size of zero or less is refused before a canvas is made.
engine::sdl::UniqueSurface Painter::Paint(const ArtOrder& order, std::string& error) {
  if (order.width <= 0 || order.height <= 0) {
    error = "no size";
    return nullptr;
  }
  // Decided by area: 200 by 200 is still painted with the finer factor, 201 by 200 is not.
  const bool large = order.width * order.height > 200 * 200;
  Canvas canvas(order.width, order.height, large ? kLargeOversample : kOversample);
  switch (order.kind) {
    case ArtKind::Title:
      PaintTitle(canvas, order);
      break;
    case ArtKind::StageCard:
      PaintStageCard(canvas, order);
      break;
    case ArtKind::Portrait:
    case ArtKind::Hero:
      if (!PaintPortrait(canvas, order, error)) return nullptr;
      break;
    case ArtKind::Map:
      PaintMap(canvas, order);
      break;
    case ArtKind::Frame:
    case ArtKind::HeadFrame:
      PaintFrame(canvas, order);
      break;
    case ArtKind::GradeMark:
    case ArtKind::TeamMark:
    case ArtKind::RankMedal:
      PaintBadge(canvas, order);
      break;
    case ArtKind::Button:
      PaintButton(canvas, order);
      break;
    case ArtKind::BarFill:
      PaintBarFill(canvas, order);
      break;
    case ArtKind::Banner:
      PaintBanner(canvas, order);
      break;
    case ArtKind::Arrow:
      PaintArrow(canvas, order);
      break;
    case ArtKind::RatingStar:
      PaintRatingStar(canvas, order);
      break;
    case ArtKind::GemHole:
      PaintGemHole(canvas, order);
      break;
    case ArtKind::AgeBadge:
      PaintAgeBadge(canvas, order);
      break;
    case ArtKind::Logo:
      PaintLogo(canvas, order);
      break;
    default:
      PaintIcon(canvas, order);
      break;
  }
  engine::sdl::UniqueSurface picture = canvas.Finish();
  if (!picture) error = SDL_GetError();
  return picture;
}

// The common icon: a rounded cell in the quality's colour, then one of four contents, then the
// caption if there is room. The contents are tried from the most special to the plain glyph.
void Painter::PaintIcon(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba quality = QualityColor(order.quality, order.kind);
  const Box whole{0, 0, w, h};
  // The figures for a 100 by 100 icon: border 3.5, corner radius 14, and a margin of 9.5 when
  // there is no caption.
  const float border = std::max(2.0f, w * 0.035f);
  const float radius = w * 0.14f;
  canvas.FillRoundBoxGradient(whole, radius, Mix(quality, kBlack, 0.62f), Mix(quality, kBlack, 0.86f));
  canvas.StrokeRoundBox(whole, radius, border, quality);
  // Large pictures show the name along the top, clear of the count and
  // level a cell writes in its lower corner; small ones show the silhouette
  // alone.
  const bool named = CaptionBand(order) > 0;
  // Lightened first and then shifted by the name, so that the glyph stands out from the dark cell
  // and still differs from its neighbours.
  const Rgba glyph = Nudge(Mix(quality, kWhite, 0.45f), order.name, 0.22f);
  const Rgba detail = Shade(Mix(quality, kBlack, 0.2f), 0.75f);
  const float margin = border + w * 0.06f;
  const float text = h * 0.24f;
  // At 100 by 100 a captioned icon gets a square of 60 at (20, 32), clear of the band above it;
  // without a caption the square is 81 wide.
  const Box area = named ? Box{w * 0.2f, h * kCaptionBand, w * 0.6f, w * 0.6f} : Inset(whole, margin);
  // PaintCreature is called within the condition and draws nothing when it returns false, so a pet
  // without a silhouette goes on to the last branch.
  if (order.kind == ArtKind::Pet && PaintCreature(canvas, order, area)) {
    PaintEmblemMark(canvas, order.emblem, area, quality, true);
  } else if ((order.kind == ArtKind::Skill || order.kind == ArtKind::Buff) && order.emblem != Emblem::None) {
    // A skill or a buff is its sign, in the sign's own colour.
    const Rgba color = Nudge(EmblemColor(order.emblem), order.name, 0.12f);
    if (order.ringed) {
      const Point centre{area.x + area.width / 2, area.y + area.height / 2};
      // Two discs leave a ring of 0.08 of the width, as the dark one covers the middle of the
      // first. The emblem has to follow them.
      canvas.FillEllipse(centre, area.width * 0.5f, area.height * 0.5f, color);
      canvas.FillEllipse(centre, area.width * 0.42f, area.height * 0.42f, Mix(quality, kBlack, 0.75f));
    }
    // Within a ring the emblem is inset by a fifth on each side: an area 60 wide leaves 36, inside
    // a hollow about 50 across. Without a ring it nearly fills the area.
    DrawEmblem(canvas, order.emblem, Inset(area, area.width * (order.ringed ? 0.2f : 0.04f)), color,
               Mix(quality, kBlack, 0.55f));
  } else if (order.kind == ArtKind::Ingot && order.variant > 1) {
    // Reached from a variant of 2 upwards; a single ingot is drawn as an ordinary glyph.
    PaintPile(canvas, order.variant, area, glyph, detail);
  } else {
    DrawGlyph(canvas, order.kind, area, glyph, detail);
    PaintEmblemMark(canvas, order.emblem, area, quality);
  }
  if (!named) return;
  // A caption given by the order wins over the shortened label. At 100 by 100 the letters are 24
  // high and centred at 3.5 + 16.32 = 19.82, above the silhouette that starts at 32.
  PaintText(canvas, order.caption.empty() ? ShortName(order.label, 2) : order.caption, {w / 2, border + text * 0.68f},
            text, kWhite);
}

// Has to be called after the silhouette, which it partly covers. Emblem::None leaves the
// silhouette bare.
void Painter::PaintEmblemMark(Canvas& canvas, Emblem emblem, const Box& area, Rgba quality, bool aside) {
  if (emblem == Emblem::None) return;
  // Large, on a dark disc over the silhouette's lower half: the silhouette
  // says what kind of thing it is, the emblem which one. Aside, smaller at
  // the lower left, where the silhouette is the thing itself (a pet).
  const float radius = area.width * (aside ? 0.22f : 0.3f);
  const Point centre = aside ? Point{area.x + area.width * 0.2f, area.y + area.height * 0.78f}
                             : Point{area.x + area.width * 0.5f, area.y + area.height * 0.64f};
  const Rgba color = EmblemColor(emblem);
  // The coloured disc shows only as a rim, 0.12 of the radius wide, around the dark one laid on
  // it.
  canvas.FillEllipse(centre, radius, radius, color);
  canvas.FillEllipse(centre, radius * 0.88f, radius * 0.88f, Mix(Mix(quality, kInk, 0.75f), kBlack, 0.3f));
  // For an area 60 wide the radius is 18 and the emblem's square 25.2, centred in the dark disc.
  const float side = radius * 1.4f;
  DrawEmblem(canvas, emblem, {centre.x - side / 2, centre.y - side / 2, side, side}, color, Mix(color, kBlack, 0.6f));
}

void Painter::PaintPile(Canvas& canvas, int32_t count, const Box& area, Rgba color, Rgba detail) {
  // Rows of ingots from the bottom up, each row one fewer: 1, 2 (1+1), 3
  // (2+1), 4 (3+1), 5 (3+2), 6 (3+2+1).
  static constexpr int kRows[][3] = {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {3, 2, 0}, {3, 2, 1}};
  // Clamped, so a count below 1 shows one ingot and a count above 6 shows six.
  const auto& rows = kRows[std::clamp(count, 1, 6) - 1];
  const float side = area.width * 0.42f;
  for (int row = 0; row < 3; ++row) {
    const int inRow = rows[row];
    for (int i = 0; i < inRow; ++i) {
      // Centres the row: three ingots sit at -0.9, 0 and 0.9 sides from the middle, two at -0.45
      // and 0.45. Steps shorter than a side let neighbours overlap slightly.
      const float x = area.x + area.width / 2 + (static_cast<float>(i) - static_cast<float>(inRow - 1) / 2) * side * 0.9f -
                      side / 2;
      // Together with the quarter side taken off below, the lowest row's square ends on the area's
      // lower edge, and each further row stands 0.42 of a side higher.
      const float y = area.y + area.height - side * 0.75f - static_cast<float>(row) * side * 0.42f;
      // Higher rows are painted later, over the ones below, and take a lower shade factor: 1,
      // 0.92, 0.84.
      DrawGlyph(canvas, ArtKind::Ingot, {x, y - side * 0.25f, side, side}, Shade(color, 1.0f - 0.08f * static_cast<float>(row)),
                detail);
    }
  }
}

// Paints a pet's own silhouette and returns true; without a shape name or a loadable picture it
// returns false with the canvas untouched.
bool Painter::PaintCreature(Canvas& canvas, const ArtOrder& order, const Box& area) {
  const SDL_Surface* shape = order.shape.empty() ? nullptr : Shape(order.shape);
  if (!shape) return false;
  const NameSign sign = SignOfName(order.label);
  // A sign found in the label sets the colour. Otherwise the quality's colour is shifted by half
  // towards the name's own, far more than for other icons.
  const Rgba body = sign.emblem != Emblem::None ? EmblemColor(sign.emblem)
                                                : Nudge(Mix(QualityColor(order.quality, order.kind), kWhite, 0.4f),
                                                        order.name, 0.5f);
  const float scale = area.width / static_cast<float>(shape->w);
  const float lift = area.width * 0.02f;
  // The same silhouette in black, moved right and down, shows as a shadow along the edges once the
  // body covers it.
  canvas.PaintMask(*shape, area.x + lift, area.y + lift, scale, {0, 0, 0, 0.55f});
  canvas.PaintMask(*shape, area.x, area.y, scale, body);
  return true;
}

void Painter::PaintTitle(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba quality = QualityColor(order.quality, order.kind);
  DrawGlyph(canvas, ArtKind::Title, {0, 0, w, h}, Nudge(Mix(quality, kBlack, 0.35f), order.name, 0.1f),
            Mix(quality, kBlack, 0.6f));
  // Follows the plate of the Title glyph, which fills the same fractions of the area, and
  // therefore comes after it.
  canvas.StrokeRoundBox({w * 0.1f, h * 0.2f, w * 0.8f, h * 0.5f}, w * 0.03f, std::max(2.0f, h * 0.05f),
                        Mix(quality, kWhite, 0.4f));
  // Centred at 0.45, the middle of a plate that runs from 0.2 to 0.7 of the height.
  PaintText(canvas, ShortName(order.label, 4), {w / 2, h * 0.45f}, h * 0.32f, kWhite);
}

// A landscape from back to front: sky, sun, hills, ground, a dark strip for the name, then the
// border over the edges of all of them.
void Painter::PaintStageCard(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba quality = QualityColor(order.quality, order.kind);
  const Box whole{0, 0, w, h};
  const Rgba sky = Nudge({0.35f, 0.55f, 0.75f, 1}, order.name, 0.45f);
  canvas.FillRoundBoxGradient(whole, w * 0.06f, Mix(sky, kWhite, 0.25f), Mix(sky, kBlack, 0.35f));
  canvas.FillEllipse({w * 0.74f, h * 0.28f}, h * 0.12f, h * 0.12f, Mix(kGold, kWhite, 0.3f));
  const Rgba far = Mix(sky, kBlack, 0.45f);
  // The ground takes its shift from the label and the sky from the name, so the two vary
  // independently.
  const Rgba near = Mix(Nudge({0.25f, 0.45f, 0.25f, 1}, order.label, 0.3f), kBlack, 0.3f);
  const std::vector<Point> hills{{0, h * 0.7f},        {w * 0.18f, h * 0.42f}, {w * 0.34f, h * 0.6f},
                                 {w * 0.52f, h * 0.36f}, {w * 0.72f, h * 0.62f}, {w * 0.86f, h * 0.48f},
                                 {w, h * 0.6f},        {w, h},                 {0, h}};
  canvas.FillPolygon(hills, far);
  const std::vector<Point> ground{{0, h * 0.78f}, {w * 0.3f, h * 0.68f}, {w * 0.62f, h * 0.76f}, {w, h * 0.66f},
                                  {w, h},         {0, h}};
  canvas.FillPolygon(ground, near);
  // Darkens the lowest 28 percent, so that white letters centred at 0.86 of the height stay
  // readable on a ground of any colour.
  canvas.FillRoundBox({0, h * 0.72f, w, h * 0.28f}, 0, {0, 0, 0, 0.45f});
  canvas.StrokeRoundBox(whole, w * 0.06f, std::max(3.0f, w * 0.025f), quality);
  PaintText(canvas, ShortName(order.label, 4), {w / 2, h * 0.86f}, h * 0.17f, kWhite);
}

// Paints a figure on a lit backdrop with its name below. It returns false, with error set, when
// the silhouette cannot be loaded, and does so before touching the canvas.
bool Painter::PaintPortrait(Canvas& canvas, const ArtOrder& order, std::string& error) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  // The look used when the figure's file cannot be read. A readable file replaces it as a whole,
  // colours included.
  Figure look{QualityColor(order.quality, order.kind), Mix(QualityColor(order.quality, order.kind), kWhite, 0.5f),
              "humanoid"};
  if (auto figure = FigureOf(order.figure)) look = *figure;
  const SDL_Surface* shape = Shape(look.shape);
  if (!shape) {
    error = "no silhouette " + look.shape + " for " + order.figure;
    return false;
  }
  const Box whole{0, 0, w, h};
  const float radius = std::min(w, h) * 0.1f;
  const float border = std::max(3.0f, std::min(w, h) * 0.045f);
  canvas.FillRoundBoxGradient(whole, radius, Mix(look.frame, kBlack, 0.55f), Mix(look.frame, kBlack, 0.88f));
  // A pale disc behind the figure, as a stage light.
  const float side = std::min(w, h * 0.78f) * 0.92f;
  // Set above the centre to leave room for the name. At 100 by 100 side is 78 * 0.92 = 71.76, so
  // the figure's square runs from about 6 to 78.
  const Point middle{w / 2, h * 0.42f};
  canvas.FillEllipse(middle, side * 0.46f, side * 0.46f, {look.frame.r, look.frame.g, look.frame.b, 0.25f});
  // Scaled by width alone; the placement below takes the silhouette to be as tall as it is wide.
  const float scale = side / static_cast<float>(shape->w);
  canvas.PaintMask(*shape, middle.x - side / 2, middle.y - side / 2, scale, {0, 0, 0, 0.5f});
  // The body is moved up and left by 0.015 of its size, so the dark copy beneath shows along its
  // right and lower edges.
  canvas.PaintMask(*shape, middle.x - side / 2 - side * 0.015f, middle.y - side / 2 - side * 0.015f, scale, look.body);
  canvas.StrokeRoundBox(whole, radius, border, look.frame);
  const float text = std::min(w, h) * 0.15f;
  // Lies inside the border, which is already drawn. At 100 by 100 it runs from 73 to 95.5 and
  // covers the foot of the figure; the text is centred in it at 84.25.
  canvas.FillRoundBox({border, h - border - text * 1.5f, w - 2 * border, text * 1.5f}, 0, {0, 0, 0, 0.5f});
  PaintText(canvas, ShortName(order.label, w >= 120 ? 4 : 2), {w / 2, h - border - text * 0.75f}, text, kWhite);
  return true;
}

// A background that fills the whole picture, with neither border nor text. The name varies the
// sky, the label the land.
void Painter::PaintMap(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba sky = Nudge({0.3f, 0.42f, 0.6f, 1}, order.name, 0.5f);
  const Rgba land = Nudge({0.22f, 0.32f, 0.2f, 1}, order.label, 0.45f);
  canvas.FillRoundBoxGradient({0, 0, w, h * 0.62f}, 0, Mix(sky, kBlack, 0.45f), Mix(sky, kWhite, 0.15f));
  // Starts at 0.6 while the sky ends at 0.62; the overlap keeps a seam from opening between them
  // when edges fall between pixels.
  canvas.FillRoundBoxGradient({0, h * 0.6f, w, h * 0.4f}, 0, Mix(land, kWhite, 0.1f), Mix(land, kBlack, 0.55f));
  const std::vector<Point> far{{0, h * 0.6f},         {w * 0.14f, h * 0.47f}, {w * 0.3f, h * 0.55f},
                               {w * 0.48f, h * 0.42f}, {w * 0.66f, h * 0.56f}, {w * 0.84f, h * 0.46f},
                               {w, h * 0.54f},        {w, h * 0.62f},         {0, h * 0.62f}};
  canvas.FillPolygon(far, Mix(sky, kBlack, 0.5f));
  const std::vector<Point> near{{0, h * 0.66f}, {w * 0.35f, h * 0.6f}, {w * 0.7f, h * 0.65f}, {w, h * 0.6f},
                                {w, h * 0.7f},  {0, h * 0.72f}};
  canvas.FillPolygon(near, Mix(land, kBlack, 0.25f));
}

// Paints three sorts of frame: a round one with an open middle, a plain empty cell for quality 0,
// and a coloured cell that gets gold trimmings at quality 7.
void Painter::PaintFrame(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  // Asks with Frame for both kinds, so a head frame without a quality is grey as well and not the
  // plain blue.
  const Rgba quality = QualityColor(order.quality, ArtKind::Frame);
  const Box whole{0, 0, w, h};
  if (order.kind == ArtKind::HeadFrame) {
    const Point centre{w / 2, h / 2};
    canvas.FillEllipse(centre, w * 0.48f, h * 0.48f, quality);
    canvas.FillEllipse(centre, w * 0.42f, h * 0.42f, Mix(quality, kBlack, 0.8f));
    // Opens the middle, leaving a band from 0.4 to 0.48 of the size. It comes after both discs,
    // since it clears whatever lies there.
    canvas.FillEllipse(centre, w * 0.4f, h * 0.4f, kWhite, Canvas::Mode::Erase);
    for (int i = 0; i < 4; ++i) {
      // A quarter turn for each stud, starting at an eighth, puts the four on the diagonals. They
      // lie at 0.45, in the middle of the band, and follow the erase so as to stay whole.
      const float angle = static_cast<float>(i) * 1.5708f + 0.7854f;
      canvas.FillEllipse({centre.x + std::cos(angle) * w * 0.45f, centre.y + std::sin(angle) * h * 0.45f}, w * 0.05f,
                         h * 0.05f, Mix(quality, kWhite, 0.5f));
    }
    return;
  }
  const float radius = w * 0.12f;
  const float border = w * 0.05f;
  if (order.quality == 0) {
    canvas.FillRoundBox(whole, radius, {0.16f, 0.16f, 0.18f, 0.9f});
    canvas.StrokeRoundBox(whole, radius, border * 0.6f, quality);
    return;
  }
  canvas.FillRoundBoxGradient(whole, radius, Mix(quality, kBlack, 0.55f), Mix(quality, kBlack, 0.85f));
  canvas.StrokeRoundBox(whole, radius, border, quality);
  // A fine second line inside the border: for a width of 100 the border is 5, the line's inset 8
  // and its thickness 1.5.
  canvas.StrokeRoundBox(Inset(whole, border * 1.6f), radius * 0.7f, std::max(1.0f, border * 0.3f),
                        {quality.r, quality.g, quality.b, 0.5f});
  if (order.quality == 7) {
    canvas.StrokeRoundBox(Inset(whole, border), radius * 0.8f, border * 0.5f, kGold);
    // The discs are centred on the corners themselves, so only a quarter of each falls within the
    // picture.
    for (const Point corner : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}}) {
      canvas.FillEllipse(corner, w * 0.1f, h * 0.1f, kGold);
    }
  }
}

// Paints a rank medal, a grade's diamond or, for anything else, a round mark with the label.
void Painter::PaintBadge(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Box whole{0, 0, w, h};
  if (order.kind == ArtKind::RankMedal) {
    static constexpr Rgba kPlaces[] = {{1.0f, 0.8f, 0.25f, 1}, {0.82f, 0.85f, 0.9f, 1}, {0.85f, 0.55f, 0.3f, 1}};
    // The variant is the place, from 1 to 3; values outside are clamped, so 0 gets the first metal
    // and 4 the third.
    const Rgba metal = kPlaces[std::clamp(order.variant, 1, 3) - 1];
    DrawGlyph(canvas, ArtKind::Medal, whole, metal, Mix(metal, kBlack, 0.35f));
    PaintText(canvas, order.label, {w / 2, h * 0.66f}, h * 0.3f, kWhite);
    return;
  }
  const Rgba quality = QualityColor(order.quality, order.kind);
  if (order.kind == ArtKind::GradeMark) {
    const std::vector<Point> diamond{{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}};
    canvas.FillPolygon(diamond, Mix(quality, kBlack, 0.3f));
    const std::vector<Point> inner{{w / 2, h * 0.12f}, {w * 0.88f, h / 2}, {w / 2, h * 0.88f}, {w * 0.12f, h / 2}};
    canvas.FillPolygon(inner, quality);
    // The letter is fixed here; the order's label is not used for a grade mark.
    PaintText(canvas, "S", {w / 2, h / 2}, h * 0.56f, kWhite);
    return;
  }
  canvas.FillEllipse({w / 2, h / 2}, w / 2, h / 2, Mix(quality, kWhite, 0.3f));
  canvas.FillEllipse({w / 2, h / 2}, w * 0.42f, h * 0.42f, Mix(quality, kBlack, 0.25f));
  PaintText(canvas, order.label, {w / 2, h / 2}, h * 0.56f, kWhite);
}

// No label is written here. Only the edge's colour depends on the variant; the face is the same
// for all.
void Painter::PaintButton(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Box whole{0, 0, w, h};
  // Light, so the colour the template tints it with shows; the second state
  // (a running team) glows warmer.
  const Rgba edge = order.variant == 2 ? Rgba{1.0f, 0.85f, 0.5f, 1} : Rgba{0.8f, 0.82f, 0.86f, 1};
  canvas.FillRoundBoxGradient(whole, h * 0.3f, kWhite, {0.78f, 0.8f, 0.84f, 1});
  // A gloss over the upper part. With a height of 60 it runs from 6 to 25.2, and its radius of 9.6
  // is half its height, so its ends are round.
  canvas.FillRoundBox({w * 0.06f, h * 0.1f, w * 0.88f, h * 0.32f}, h * 0.16f, {1, 1, 1, 0.5f});
  canvas.StrokeRoundBox(whole, h * 0.3f, std::max(2.0f, h * 0.07f), Shade(edge, 0.8f));
}

void Painter::PaintBarFill(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba quality = QualityColor(order.quality, order.kind);
  canvas.FillRoundBoxGradient({0, 0, w, h}, h * 0.45f, Mix(quality, kWhite, 0.35f), Mix(quality, kBlack, 0.3f));
  // The gloss stays 0.3 of the height away from both ends, so the bar has to be wider than 0.6 of
  // its height. A bar of 100 by 20 gets a strip of 88 by 4.4.
  canvas.FillRoundBox({h * 0.3f, h * 0.14f, w - h * 0.6f, h * 0.22f}, h * 0.11f, {1, 1, 1, 0.45f});
}

void Painter::PaintBanner(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  // Only 0 or not 0 matters here; the quality's own colour is not used.
  const Rgba color = order.quality == 0 ? Rgba{0.45f, 0.47f, 0.52f, 1} : kGold;
  const std::vector<Point> ribbon{{0, h * 0.2f},       {w * 0.12f, h * 0.2f}, {w * 0.12f, h * 0.85f},
                                  {0, h * 0.85f},      {w * 0.05f, h * 0.52f}};
  canvas.FillPolygon(ribbon, Mix(color, kBlack, 0.4f));
  const std::vector<Point> right{{w, h * 0.2f},   {w * 0.88f, h * 0.2f}, {w * 0.88f, h * 0.85f},
                                 {w, h * 0.85f},  {w * 0.95f, h * 0.52f}};
  canvas.FillPolygon(right, Mix(color, kBlack, 0.4f));
  // The plate begins at 0.08 while the ribbon ends reach in to 0.12, so it has to follow them to
  // hide their inner edges.
  canvas.FillRoundBoxGradient({w * 0.08f, h * 0.08f, w * 0.84f, h * 0.7f}, h * 0.12f, Mix(color, kWhite, 0.2f),
                              Mix(color, kBlack, 0.25f));
  canvas.StrokeRoundBox({w * 0.08f, h * 0.08f, w * 0.84f, h * 0.7f}, h * 0.12f, h * 0.04f, Mix(color, kWhite, 0.5f));
  // 0.43 is the middle of the plate, 0.08 plus half of 0.7, not of the picture.
  PaintText(canvas, order.label, {w / 2, h * 0.43f}, h * 0.46f, kWhite);
}

void Painter::PaintArrow(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba color = QualityColor(order.quality, order.kind);
  // Pointing right; the second points back out of the pet, its tail split.
  const std::vector<Point> arrow{{0, h * 0.3f},       {w * 0.6f, h * 0.3f}, {w * 0.6f, 0},      {w, h * 0.5f},
                                 {w * 0.6f, h},       {w * 0.6f, h * 0.7f}, {0, h * 0.7f},
                                 {order.variant == 2 ? w * 0.14f : 0, h * 0.5f}};
  canvas.FillPolygon(arrow, Mix(color, kBlack, 0.45f));
  // Measured from the height, so the rim keeps its width however long the arrow is. For 40 by 20
  // it is 2, and the inner tip ends at 36.8. The eighth point of both outlines makes the notch of
  // variant 2; otherwise it lies on the straight tail edge and changes nothing.
  const float in = h * 0.1f;
  const std::vector<Point> inner{{in, h * 0.38f},           {w * 0.64f, h * 0.38f}, {w * 0.64f, h * 0.16f},
                                 {w - in * 1.6f, h * 0.5f}, {w * 0.64f, h * 0.84f}, {w * 0.64f, h * 0.62f},
                                 {in, h * 0.62f},           {order.variant == 2 ? w * 0.14f + in : in, h * 0.5f}};
  canvas.FillPolygon(inner, Mix(color, kWhite, 0.25f));
}

// A light star over a larger dark one with the same centre; the part left uncovered forms the rim.
// The shorter side sets the size, so the star keeps its shape in a picture that is not square.
void Painter::PaintRatingStar(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba color = QualityColor(order.quality, order.kind);
  const float size = std::min(w, h);
  canvas.FillPolygon(Star(w / 2, h * 0.53f, 5, size * 0.5f, size * 0.21f), Mix(color, kBlack, 0.45f));
  canvas.FillPolygon(Star(w / 2, h * 0.53f, 5, size * 0.4f, size * 0.17f), Mix(color, kWhite, 0.3f));
}

void Painter::PaintGemHole(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Point centre{w / 2, h / 2};
  const float size = std::min(w, h);
  // A metal ring, lit from above, around a dark hollow that shows the
  // shape of a gem, dim: a place for a gem, not a gem.
  canvas.FillEllipse(centre, size * 0.48f, size * 0.48f, Mix(kEmptyColor, kWhite, 0.35f));
  // Moved down by 0.03, this disc leaves a light rim 0.07 wide at the top and 0.01 at the bottom,
  // which makes the light seem to come from above.
  canvas.FillEllipse({centre.x, centre.y + size * 0.03f}, size * 0.44f, size * 0.44f, Mix(kEmptyColor, kBlack, 0.35f));
  canvas.FillEllipse(centre, size * 0.36f, size * 0.36f, kInk);
  const Box area{w * 0.22f, h * 0.2f, w * 0.56f, h * 0.6f};
  const Rgba line = Mix(kEmptyColor, kInk, 0.25f);
  // Uses the ordinary gem shape with ink as detail, so its facets sink into the hollow and only a
  // dull body stays visible.
  DrawGlyph(canvas, ArtKind::Gem, area, line, kInk);
}

void Painter::PaintAgeBadge(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  const Rgba quality = QualityColor(order.quality, order.kind);
  const Box whole{0, 0, w, h};
  canvas.FillRoundBox(whole, w * 0.12f, kWhite);
  canvas.StrokeRoundBox(whole, w * 0.12f, w * 0.06f, Mix(quality, kBlack, 0.2f));
  // The strip keeps 0.06 of the width from each side, just the border's thickness, and runs from
  // 0.7 to 0.94 of the height. The small text is centred in it at 0.82.
  canvas.FillRoundBox({w * 0.06f, h * 0.7f, w * 0.88f, h * 0.24f}, w * 0.06f, Mix(quality, kBlack, 0.2f));
  PaintText(canvas, order.label, {w / 2, h * 0.38f}, h * 0.34f, Mix(quality, kBlack, 0.35f));
  PaintText(canvas, "适龄提示", {w / 2, h * 0.82f}, h * 0.14f, kWhite);
}

void Painter::PaintLogo(Canvas& canvas, const ArtOrder& order) {
  const float w = static_cast<float>(order.width);
  const float h = static_cast<float>(order.height);
  // A plate of light behind the game's name: rays, a ribbon, two gems.
  const Point centre{w / 2, h / 2};
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of a twelfth of a turn, 30 degrees, make the full circle.
    const float angle = static_cast<float>(i) * 0.5236f;
    // A thin triangle from the centre, 0.16 radians wide. Sideways it reaches half the width, up
    // and down a whole height, so steep rays run past the picture's edge.
    const std::vector<Point> ray{centre,
                                 {centre.x + std::cos(angle - 0.08f) * w * 0.5f, centre.y + std::sin(angle - 0.08f) * h},
                                 {centre.x + std::cos(angle + 0.08f) * w * 0.5f, centre.y + std::sin(angle + 0.08f) * h}};
    canvas.FillPolygon(ray, {1.0f, 0.85f, 0.4f, 0.18f});
  }
  const std::vector<Point> ribbon{{w * 0.06f, h * 0.22f}, {w * 0.94f, h * 0.22f}, {w * 0.88f, h * 0.5f},
                                  {w * 0.94f, h * 0.78f}, {w * 0.06f, h * 0.78f}, {w * 0.12f, h * 0.5f}};
  // Nearly opaque, it covers the middle, where the faint rays meet and add up to a brighter spot.
  canvas.FillPolygon(ribbon, {0.55f, 0.16f, 0.12f, 0.92f});
  canvas.StrokeRoundBox({w * 0.14f, h * 0.28f, w * 0.72f, h * 0.44f}, h * 0.1f, h * 0.035f, kGold);
  for (const float x : {w * 0.1f, w * 0.9f}) {
    // Both half axes are fractions of the height, 0.12 and 0.18, so the gems keep their
    // proportions however wide the plate is.
    const std::vector<Point> gem{{x, h * 0.32f}, {x + h * 0.12f, h * 0.5f}, {x, h * 0.68f}, {x - h * 0.12f, h * 0.5f}};
    canvas.FillPolygon(gem, kGold);
  }
}

}  // namespace artgen
