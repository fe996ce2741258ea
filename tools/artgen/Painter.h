#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "ArtCatalog.h"
#include "Raster.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {
class FontSet;
}

namespace artgen {

// Draws the placeholder picture of an order: its kind's silhouette, the
// frame colour of its quality (the colours the game gives each quality), and
// the first characters of its name; cards wear the silhouette and colours
// of the fighter the battle shows. A picture depends only on its order, so
// the same tables always give the same pictures. Reads the fighter templates
// and their silhouettes from the resource folder. Single-threaded.
class Painter {
 public:
  Painter(std::filesystem::path resources, engine::sdl::FontSet& fonts);
  ~Painter();

  // The picture, ARGB8888; nullptr (and the reason in error) when a part
  // of it cannot be made.
  [[nodiscard]] engine::sdl::UniqueSurface Paint(const ArtOrder& order, std::string& error);

 private:
  // A fighter's look, from its template: the frame's and the body's colours
  // and the body's silhouette.
  struct Figure {
    Rgba frame;
    Rgba body;
    std::string shape;
  };

  void PaintIcon(Canvas& canvas, const ArtOrder& order);
  // The emblem on a disc over the silhouette in area, or aside of it.
  void PaintEmblemMark(Canvas& canvas, Emblem emblem, const Box& area, Rgba quality, bool aside = false);
  // A pile of count ingots standing in area.
  void PaintPile(Canvas& canvas, int32_t count, const Box& area, Rgba color, Rgba detail);
  // A pet's silhouette in its colour over area; false when it has none.
  bool PaintCreature(Canvas& canvas, const ArtOrder& order, const Box& area);
  void PaintTitle(Canvas& canvas, const ArtOrder& order);
  void PaintStageCard(Canvas& canvas, const ArtOrder& order);
  bool PaintPortrait(Canvas& canvas, const ArtOrder& order, std::string& error);
  void PaintMap(Canvas& canvas, const ArtOrder& order);
  void PaintFrame(Canvas& canvas, const ArtOrder& order);
  void PaintBadge(Canvas& canvas, const ArtOrder& order);
  void PaintButton(Canvas& canvas, const ArtOrder& order);
  void PaintBarFill(Canvas& canvas, const ArtOrder& order);
  void PaintBanner(Canvas& canvas, const ArtOrder& order);
  void PaintArrow(Canvas& canvas, const ArtOrder& order);
  void PaintGemHole(Canvas& canvas, const ArtOrder& order);
  void PaintRatingStar(Canvas& canvas, const ArtOrder& order);
  void PaintAgeBadge(Canvas& canvas, const ArtOrder& order);
  void PaintLogo(Canvas& canvas, const ArtOrder& order);

  // Text centred on centre, pixelSize high, with a dark outline.
  void PaintText(Canvas& canvas, const std::string& utf8, Point centre, float pixelSize, Rgba color);
  [[nodiscard]] std::optional<Figure> FigureOf(const std::string& figure);
  [[nodiscard]] const SDL_Surface* Shape(const std::string& name);

  std::filesystem::path resources_;
  engine::sdl::FontSet& fonts_;
  std::map<std::string, engine::sdl::UniqueSurface> shapes_;
};

// The part of an icon's height, from its top, that its caption takes; 0 for
// a picture without one.
[[nodiscard]] float CaptionBand(const ArtOrder& order);

// The characters of a name a picture shows: its first count characters,
// once a grade in front ("三阶", "高级") is left out, since the frame's
// colour already tells the grade.
[[nodiscard]] std::string ShortName(const std::string& name, size_t count);

// The first character of the grade a name starts with ("初" of "初级宠物粮",
// "三" of "三阶加速符"); empty for a name without one.
[[nodiscard]] std::string GradeLetter(const std::string& name);

}  // namespace artgen
