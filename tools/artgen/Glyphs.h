#pragma once

#include "ArtCatalog.h"
#include "Raster.h"

namespace artgen {

// The silhouette of a kind, filled in color into the square area, with its
// inner lines in detail (a lighter or darker shade of it). Kinds without a
// silhouette of their own (frames, cards, maps) draw nothing. Pure drawing;
// single-threaded.
void DrawGlyph(Canvas& canvas, ArtKind kind, const Box& area, Rgba color, Rgba detail);

}  // namespace artgen
