#include "engine/sdl/SdlRenderer.h"

#include "engine/sdl/SdlLibraries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/RenderStateEffects.h"
#include "engine/ui/FontMetrics.h"

namespace engine::sdl {
namespace {

// The name on a placeholder box: small, and never taller than a third of it.
constexpr int kLabelMaxPixels = 14;
constexpr int kLabelMinPixels = 8;
constexpr float kPlaceholderBorderShade = 0.6f;
constexpr Color kLabelColor{0.1f, 0.1f, 0.1f, 1};

SDL_Color ToSdlColor(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

int Round(float value) { return static_cast<int>(std::lround(value)); }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

// A quad whose edges follow the screen axes (the usual, unrotated case),
// drawn as a rectangle so its pixels are exact and neighbours tile without
// seams; the flip says which way a mirrored quad's texture faces.
struct AlignedQuad {
  SDL_Rect rect;
  int flip;
};

std::optional<AlignedQuad> AsAligned(const QuadDraw& quad, int screenHeight) {
  const auto& c = quad.corners;  // bottom left, top left, top right, bottom right
  if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return std::nullopt;
  const int x0 = Round(std::min(c[0].x, c[2].x));
  const int x1 = Round(std::max(c[0].x, c[2].x));
  const int top = Round(static_cast<float>(screenHeight) - std::max(c[0].y, c[1].y));
  const int bottom = Round(static_cast<float>(screenHeight) - std::min(c[0].y, c[1].y));
  int flip = SDL_FLIP_NONE;
  if (c[2].x < c[0].x) flip |= SDL_FLIP_HORIZONTAL;
  if (c[1].y < c[0].y) flip |= SDL_FLIP_VERTICAL;
  return AlignedQuad{{x0, top, x1 - x0, bottom - top}, flip};
}

SDL_Rect BoundingBox(const QuadDraw& quad, int screenHeight) {
  float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
  for (const Vector2& corner : quad.corners) {
    x0 = std::min(x0, corner.x);
    x1 = std::max(x1, corner.x);
    y0 = std::min(y0, corner.y);
    y1 = std::max(y1, corner.y);
  }
  const float height = static_cast<float>(screenHeight);
  return {Round(x0), Round(height - y1), Round(x1) - Round(x0), Round(height - y0) - Round(height - y1)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, std::shared_ptr<FontSet> fonts)
    : window_(window), fonts_(std::move(fonts)) {}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the SDL renderer: free them before it goes.
  texts_.Clear();
  sprites_.Clear();
  frame_.reset();
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(std::shared_ptr<FontSet> fonts) {
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, std::move(fonts)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window& window, std::shared_ptr<FontSet> fonts) {
  std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(&window, std::move(fonts)));
  renderer->renderer_.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer->renderer_) {
    renderer->renderer_.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!renderer->renderer_) {
    Log::Error(std::string("the window gives no renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer->renderer_.get(), &info) == 0) {
    Log::Info(std::string("drawing with the SDL renderer \"") + info.name + "\"");
  }
  return renderer;
}

bool SdlRenderer::PrepareTarget(int width, int height) {
  const bool resized = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  if (!window_) {
    if (surface_ && !resized) return true;
    // A software renderer draws into exactly one surface: a new size needs both anew.
    texts_.Clear();
    sprites_.Clear();
    renderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
      Log::Error(std::string("cannot make the offscreen picture: ") + SDL_GetError());
      surface_.reset();
      return false;
    }
    return true;
  }
  if (!frame_ || resized) {
    frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame_) {
      Log::Error(std::string("cannot make the frame texture: ") + SDL_GetError());
      return false;
    }
  }
  return SDL_SetRenderTarget(renderer_.get(), frame_.get()) == 0;
}

void SdlRenderer::BeginFrame(int width, int height) {
  clips_.clear();
  clipEmpty_ = false;
  inFrame_ = PrepareTarget(std::max(1, width), std::max(1, height));
  if (!inFrame_) return;
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
}

void SdlRenderer::DrawQuad(const QuadDraw& quad) {
  if (!inFrame_ || clipEmpty_) return;
  const Color tint = ApplyState(quad.color, quad.state);
  if (tint.a <= 0) return;
  if (!quad.sprite) {
    FillQuad(quad, tint);
    return;
  }
  SDL_Texture* texture = quad.sprite->IsPlaceholder() ? nullptr : sprites_.Get(*renderer_, *quad.sprite, quad.state);
  if (texture) {
    DrawTexturedQuad(quad, *quad.sprite, *texture, tint);
  } else {
    DrawPlaceholder(quad, tint);
  }
}

void SdlRenderer::FillQuad(const QuadDraw& quad, Color tint) {
  const auto aligned = AsAligned(quad, height_);
  if (!aligned) {
    DrawGeometry(quad, nullptr, nullptr, tint);
    return;
  }
  if (aligned->rect.w <= 0 || aligned->rect.h <= 0) return;
  const SDL_Color color = ToSdlColor(tint);
  SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
  // An opaque box covers what is under it: without blending the software
  // renderer fills it as plain rows of pixels (SDL_FillRect) rather than
  // blending pixel by pixel, with the same result.
  const bool opaque = color.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_.get(), &aligned->rect);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawTexturedQuad(const QuadDraw& quad, const Sprite& sprite, SDL_Texture& texture, Color tint) {
  const auto aligned = AsAligned(quad, height_);
  if (!aligned) {
    DrawGeometry(quad, &sprite, &texture, tint);
    return;
  }
  if (aligned->rect.w <= 0 || aligned->rect.h <= 0) return;
  const SDL_Color color = ToSdlColor(tint);
  SDL_SetTextureColorMod(&texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(&texture, color.a);
  // A frame of a sheet copies its part of the sheet's texture.
  const PixelRect& frame = sprite.Frame();
  const SDL_Rect part{frame.x, frame.y, frame.width, frame.height};
  const SDL_Rect* source = sprite.IsWholeFile() ? nullptr : &part;
  // Unmirrored, a plain copy: the software renderer blits it scaled
  // (SDL_BlitScaled) instead of going through its rotation path.
  if (aligned->flip == SDL_FLIP_NONE) {
    SDL_RenderCopy(renderer_.get(), &texture, source, &aligned->rect);
    return;
  }
  SDL_RenderCopyEx(renderer_.get(), &texture, source, &aligned->rect, 0, nullptr,
                   static_cast<SDL_RendererFlip>(aligned->flip));
}

void SdlRenderer::DrawGeometry(const QuadDraw& quad, const Sprite* sprite, SDL_Texture* texture, Color tint) {
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  // The corners' texture coordinates: the sprite's frame of its file.
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (sprite && sprite->FileWidth() > 0 && sprite->FileHeight() > 0) {
    const PixelRect& frame = sprite->Frame();
    const auto fileWidth = static_cast<float>(sprite->FileWidth());
    const auto fileHeight = static_cast<float>(sprite->FileHeight());
    u0 = static_cast<float>(frame.x) / fileWidth;
    u1 = static_cast<float>(frame.x + frame.width) / fileWidth;
    v0 = static_cast<float>(frame.y) / fileHeight;
    v1 = static_cast<float>(frame.y + frame.height) / fileHeight;
  }
  const SDL_FPoint uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
  const SDL_Color color = ToSdlColor(tint);
  SDL_Vertex vertices[4];
  for (size_t i = 0; i < 4; ++i) {
    vertices[i].position = {quad.corners[i].x, static_cast<float>(height_) - quad.corners[i].y};
    vertices[i].color = color;
    vertices[i].tex_coord = uv[i];
  }
  if (texture) {
    // The vertex colour tints here; a tint left on the texture would apply twice.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(renderer_.get(), texture, vertices, 4, kIndices, 6);
}

void SdlRenderer::DrawPlaceholder(const QuadDraw& quad, Color tint) {
  const Color fill = Multiply(tint, PlaceholderTint(quad.sprite->Name()));
  FillQuad(quad, fill);
  const SDL_Rect box = BoundingBox(quad, height_);
  if (box.w <= 2 || box.h <= 2) return;
  if (AsAligned(quad, height_)) {
    const SDL_Color border = ToSdlColor({fill.r * kPlaceholderBorderShade, fill.g * kPlaceholderBorderShade,
                                         fill.b * kPlaceholderBorderShade, fill.a});
    SDL_SetRenderDrawColor(renderer_.get(), border.r, border.g, border.b, border.a);
    SDL_RenderDrawRect(renderer_.get(), &box);
  }
  const int pixels = std::clamp(box.h / 3, kLabelMinPixels, kLabelMaxPixels);
  DrawLabel(quad.sprite->Name(), pixels, box, {kLabelColor.r, kLabelColor.g, kLabelColor.b, tint.a});
}

void SdlRenderer::DrawLabel(const std::string& utf8, int pixelSize, const SDL_Rect& box, Color color) {
  if (utf8.empty()) return;
  const auto entry = texts_.Get(*renderer_, *fonts_, utf8, pixelSize);
  if (!entry) return;
  // The name stays inside its box: clip to the box within the current clip.
  const SDL_Rect clip = clips_.empty() ? box : Intersect(clips_.back(), box);
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(renderer_.get(), &clip);
  const SDL_Rect target{box.x + (box.w - entry->width) / 2, box.y + (box.h - entry->height) / 2, entry->width,
                        entry->height};
  const SDL_Color sdlColor = ToSdlColor(color);
  SDL_SetTextureColorMod(entry->texture, sdlColor.r, sdlColor.g, sdlColor.b);
  SDL_SetTextureAlphaMod(entry->texture, sdlColor.a);
  SDL_RenderCopy(renderer_.get(), entry->texture, nullptr, &target);
  ApplyClip();
}

void SdlRenderer::DrawText(const TextDraw& text) {
  if (!inFrame_ || clipEmpty_ || text.text.empty()) return;
  const Color color = ApplyState(text.color, text.state);
  if (color.a <= 0) return;
  // The rect is the run's laid-out width in screen pixels, measured with the
  // current metrics in canvas units; their ratio is the canvas scale, which
  // gives the pixel size to draw the font at.
  const float units = ui::FontMetrics::Current().LineWidth(text.text, text.fontSize);
  const float scale = units > 0 ? std::abs(text.rect.width) / units : 1.0f;
  const int pixelSize = std::max(1, Round(static_cast<float>(text.fontSize) * scale));
  const auto entry = texts_.Get(*renderer_, *fonts_, text.text, pixelSize);
  if (!entry) return;
  // Glyphs sit centred in the line's box. The font drawn at a whole pixel
  // size, hinted, is a few per cent wider or narrower than the run laid out
  // in canvas units; drawn into the laid-out width, a text ends where its
  // layout (its box, a caret after it, the text beside it) says it does.
  const float top = static_cast<float>(height_) - text.rect.yMax();
  const int laidOut = Round(std::abs(text.rect.width));
  const int width = laidOut > 0 && std::abs(laidOut - entry->width) > 1 ? laidOut : entry->width;
  const SDL_Rect target{Round(text.rect.x), Round(top + (text.rect.height - static_cast<float>(entry->height)) / 2),
                        width, entry->height};
  const SDL_Color sdlColor = ToSdlColor(color);
  SDL_SetTextureColorMod(entry->texture, sdlColor.r, sdlColor.g, sdlColor.b);
  SDL_SetTextureAlphaMod(entry->texture, sdlColor.a);
  SDL_RenderCopy(renderer_.get(), entry->texture, nullptr, &target);
}

SDL_Rect SdlRenderer::ToSdl(const Rect& screenRect) const {
  const float height = static_cast<float>(height_);
  const int x0 = Round(screenRect.x);
  const int x1 = Round(screenRect.xMax());
  const int top = Round(height - screenRect.yMax());
  const int bottom = Round(height - screenRect.y);
  return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

void SdlRenderer::PushClip(const Rect& screenRect) {
  const SDL_Rect rect = ToSdl(screenRect);
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  if (!renderer_) return;
  if (clips_.empty()) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    return;
  }
  const SDL_Rect& clip = clips_.back();
  // SDL reads an empty clip rectangle as "no clipping": skip the draws instead.
  clipEmpty_ = clip.w <= 0 || clip.h <= 0;
  if (!clipEmpty_) SDL_RenderSetClipRect(renderer_.get(), &clip);
}

void SdlRenderer::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  clips_.clear();
  ApplyClip();
  texts_.EndFrame();
  if (window_) {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
  } else {
    // Drawing is batched: the surface holds the frame only once flushed.
    SDL_RenderFlush(renderer_.get());
  }
  ++frames_;
}

UniqueSurface SdlRenderer::CaptureFrame() {
  if (frames_ == 0 || !renderer_) return nullptr;
  if (!window_) return UniqueSurface(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  UniqueSurface copy(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!copy) return nullptr;
  // Read from the frame texture, not the presented back buffer, whose
  // contents are undefined after a present.
  SDL_SetRenderTarget(renderer_.get(), frame_.get());
  const int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  if (read != 0) {
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    return nullptr;
  }
  return copy;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  UniqueSurface frame = CaptureFrame();
  if (!frame) {
    Log::Error("no frame to save to " + file.string());
    return false;
  }
  if (IMG_SavePNG(frame.get(), file.c_str()) != 0) {
    Log::Error("cannot save the screenshot " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::sdl
