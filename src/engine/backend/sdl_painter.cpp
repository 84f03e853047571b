#include "engine/backend/sdl_painter.h"

#include "engine/render/camera.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace eng {

namespace {

Uint8 channel(float value)
{
    return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(Color color)
{
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

constexpr int largestRaster = 4096;
// The rasters of pieces drawn stretched (particles, a few sizes each): kept while effects play.
constexpr std::size_t stretchedBudgetBytes = 4u << 20;
constexpr unsigned long long stretchedIdleFrames = 600;
// Pieces drawn tinted or half clear at their own size (buttons, frames) are blended here rather than
// through SDL's generic per-pixel loop, four times slower, when they are this small.
constexpr int largestTintedCopy = 256 * 256;
constexpr std::size_t tintedBudgetBytes = 2u << 20;

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), fetchCoveredArt_(options.fetchCoveredArt),
      softwareTarget_(std::move(options.softwareTarget)), art_(renderer,
                                [&] {
                                    SvgRasterCache::Options art{
                                        options.artDir, options.rasterBudgetBytes, options.rasterWorkers, {}};
                                    art.diskCacheDir = options.rasterCacheDir;
                                    art.previews = options.previews;
                                    art.lowPriorityWorkers = options.lowPriorityWorkers;
                                    return art;
                                }()),
      stretched_(renderer, stretchedBudgetBytes, stretchedIdleFrames,
                 softwareTarget_ ? KeptPixels::Premultiplied : KeptPixels::None),
      tinted_(renderer, softwareTarget_ ? tintedBudgetBytes : 0, stretchedIdleFrames, KeptPixels::Straight),
      text_(renderer)
{
}

SdlPainter::~SdlPainter()
{
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
}

glm::ivec2 SdlPainter::screenSize() const
{
    return glm::ivec2(Camera::screenSize);
}

std::optional<SpriteMetrics> SdlPainter::metrics(const Sprite& sprite)
{
    if (sprite.texture) {
        float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
        return SpriteMetrics{glm::vec2(sprite.texture->width(), sprite.texture->height()) / ppu,
                             sprite.pivot};
    }
    const SvgArt* art = art_.art(sprite.id);
    if (art == nullptr) {
        return std::nullopt;
    }
    return art->metrics;
}

void SdlPainter::beginFrame(Color background)
{
    flush();
    fit_ = Letterbox::fit(outputSize());
    scale_ = fit_.scale;
    art_.beginFrame(redrawing_);
    if (!redrawing_) {
        text_.beginFrame();
        stretched_.beginFrame();
        tinted_.beginFrame();
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect area = screenArea();
    SDL_Color fill = sdlColor(Color{background.r, background.g, background.b, 1.0f});
    glm::vec2 output = outputSize();
    if (area.x != 0 || area.y != 0 || area.w != int(output.x) || area.h != int(output.y)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Nothing of the world or the UI spills into the bars.
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, 255);
    SDL_RenderFillRect(renderer_, &area);
}

glm::vec2 SdlPainter::outputSize() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {float(width), float(height)};
}

SDL_Rect SdlPainter::screenArea() const
{
    glm::vec2 output = outputSize();
    int width = std::clamp(int(std::lround(fit_.size.x)), 1, std::max(int(output.x), 1));
    int height = std::clamp(int(std::lround(fit_.size.y)), 1, std::max(int(output.y), 1));
    return SDL_Rect{int(fit_.origin.x), int(fit_.origin.y), width, height};
}

SDL_FRect SdlPainter::toOutput(const ScreenRect& rect) const
{
    glm::vec2 at = fit_.toOutput({rect.x, rect.y});
    return SDL_FRect{at.x, at.y, rect.width * scale_, rect.height * scale_};
}

std::shared_ptr<RgbImage> SdlPainter::captureScreen()
{
    flush();
    glm::ivec2 logical = screenSize();
    SDL_Rect area = screenArea();
    int width = area.w;
    int height = area.h;
    // At the logical size (offscreen, or a window at 1:1) the pixels are read straight into the
    // picture. The picture of the last capture is read into again once nobody holds it any more (its
    // save is written): a fresh 6 MB buffer costs the capturing frame its zeroing and page faults.
    std::shared_ptr<RgbImage> image;
    if (lastCapture_ && lastCapture_.use_count() == 1) {
        // The last holder let go on another thread; its reads of the pixels come before our writes.
        std::atomic_thread_fence(std::memory_order_acquire);
        image = lastCapture_;
    } else {
        image = std::make_shared<RgbImage>(logical.x, logical.y);
        lastCapture_ = image;
    }
    bool direct = width == logical.x && height == logical.y;
    std::vector<Uint8> read(direct ? 0 : std::size_t(width) * height * 3);
    Uint8* target = direct ? image->pixels.data() : read.data();
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB24, target, width * 3) != 0) {
        return nullptr;
    }
    if (direct) {
        return image;
    }
    for (int y = 0; y < logical.y; ++y) {
        int sourceY = std::min(height - 1, int((y + 0.5f) * height / logical.y));
        for (int x = 0; x < logical.x; ++x) {
            int sourceX = std::min(width - 1, int((x + 0.5f) * width / logical.x));
            std::copy_n(&read[(std::size_t(sourceY) * width + sourceX) * 3], 3, image->row(y) + x * 3);
        }
    }
    return image;
}

std::shared_ptr<RgbImage> SdlPainter::captureOutput()
{
    glm::ivec2 output = glm::ivec2(outputSize());
    if (output.x <= 0 || output.y <= 0) {
        return nullptr;
    }
    flush();
    auto image = std::make_shared<RgbImage>(output.x, output.y);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int failed =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image->pixels.data(), output.x * 3);
    SDL_Rect area = screenArea();
    SDL_RenderSetClipRect(renderer_, &area);
    return failed == 0 ? image : nullptr;
}

SDL_Texture* SdlPainter::uploaded(const std::shared_ptr<Texture>& texture)
{
    auto& entry = textures_[texture.get()];
    if (entry.texture != nullptr && (entry.source.lock() != texture || entry.version != texture->version())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (entry.texture == nullptr && texture->width() > 0 && texture->height() > 0) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          texture->width(), texture->height());
        if (entry.texture != nullptr) {
            SDL_UpdateTexture(entry.texture, nullptr, texture->pixels().data(), texture->width() * 4);
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        entry.source = texture;
        entry.version = texture->version();
    }
    return entry.texture;
}

void SdlPainter::drawSprite(const Sprite& sprite, const ScreenRect& destination, Color tint,
                            float rotationDegrees, glm::vec2 pivot, bool flipX, bool flipY)
{
    held_.push_back(Draw{Draw::Kind::Sprite, sprite, destination, tint, rotationDegrees, pivot, flipX, flipY});
}

void SdlPainter::drawSpriteAdditive(const Sprite& sprite, const ScreenRect& destination, Color tint,
                                    float rotationDegrees)
{
    held_.push_back(Draw{Draw::Kind::Additive, sprite, destination, tint, rotationDegrees});
}

void SdlPainter::flush()
{
    if (held_.empty()) {
        return;
    }
    // Taken out first: drawing never adds draws, but a failure must not leave them to be drawn twice.
    std::vector<Draw> draws = std::move(held_);
    held_.clear();
    std::size_t first = lastCover(draws);
    if (fetchCoveredArt_) {
        for (std::size_t i = 0; i < first; ++i) {
            fetch(draws[i]);
        }
    }
    direct_ = directTarget();
    for (std::size_t i = first; i < draws.size(); ++i) {
        perform(draws[i]);
    }
    direct_ = {};
}

BlendTarget SdlPainter::directTarget() const
{
    if (!softwareTarget_ || SDL_GetRenderTarget(renderer_) != nullptr) {
        return {};
    }
    SDL_Surface* surface = softwareTarget_();
    glm::vec2 output = outputSize();
    if (surface == nullptr || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
        surface->format->Rmask != 0x00ff0000u || surface->format->Gmask != 0x0000ff00u ||
        surface->format->Bmask != 0x000000ffu || surface->w != int(output.x) || surface->h != int(output.y)) {
        return {};
    }
    SDL_Rect area = screenArea();
    BlendTarget target;
    target.pixels = static_cast<std::uint32_t*>(surface->pixels);
    target.pitch = surface->pitch;
    target.clipMin = {std::max(area.x, 0), std::max(area.y, 0)};
    target.clipMax = {std::min(area.x + area.w, surface->w), std::min(area.y + area.h, surface->h)};
    return target;
}

bool SdlPainter::blendDirect(const Sprite& sprite, glm::ivec2 size, const SDL_FRect& target, Color tint,
                             float rotationDegrees, glm::vec2 pivot, bool additive)
{
    // A copy at the raster's own size, unturned, is a plain blit, which SDL does as cheaply, pixel for pixel
    // as it always has.
    bool plain = rotationDegrees == 0.0f && int(target.w) == size.x && int(target.h) == size.y;
    if (direct_.pixels == nullptr || plain) {
        return false;
    }
    const BlendSource* pixels = stretched_.pixels(sprite.id, size.x, size.y);
    if (pixels == nullptr) {
        return false;
    }
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    BlendPiece piece;
    piece.origin = {target.x, target.y};
    piece.size = {target.w, target.h};
    piece.degrees = rotationDegrees;
    piece.pivot = pivot;
    piece.tint = {channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    piece.additive = additive;
    blendPiece(direct_, *pixels, piece);
    return true;
}

bool SdlPainter::coversScreen(const SDL_FRect& target) const
{
    SDL_Rect area = screenArea();
    return target.x <= float(area.x) && target.y <= float(area.y) &&
           target.x + target.w >= float(area.x + area.w) && target.y + target.h >= float(area.y + area.h);
}

glm::ivec2 SdlPainter::rasterSize(const ScreenRect& destination) const
{
    return {std::clamp(int(std::lround(destination.width * scale_)), 1, largestRaster),
            std::clamp(int(std::lround(destination.height * scale_)), 1, largestRaster)};
}

// From the top down, the first opaque full-screen fill, or art that is copied rather than blended
// (opaque, full alpha, unrotated) and fills the screen. Only the cover and what lies above it are
// looked up, so nothing under the cover is fetched here.
std::size_t SdlPainter::lastCover(const std::vector<Draw>& draws)
{
    for (std::size_t i = draws.size(); i-- > 0;) {
        const Draw& draw = draws[i];
        if (draw.kind == Draw::Kind::Fill) {
            if (channel(draw.color.a) == 255 && coversScreen(toOutput(draw.rect))) {
                return i;
            }
            continue;
        }
        if (draw.kind != Draw::Kind::Sprite || draw.sprite.texture || draw.rotationDegrees != 0.0f ||
            channel(draw.color.a) != 255 || !(draw.rect.width > 0.0f) || !(draw.rect.height > 0.0f)) {
            continue;
        }
        SDL_FRect target = toOutput(draw.rect);
        if (!coversScreen(target)) {
            continue;
        }
        glm::ivec2 size = rasterSize(draw.rect);
        auto found = art_.lookup(draw.sprite.id, size.x, size.y);
        if (found.exact) {
            target.w = float(size.x) + 0.01f;
            target.h = float(size.y) + 0.01f;
        }
        if (found.texture != nullptr && found.opaque && coversScreen(target)) {
            return i;
        }
        if (found.texture == nullptr && found.pending && !fetchCoveredArt_) {
            // The frame waits for this raster and is drawn again; only then does it show whether the
            // art hides what lies beneath, and only then need that be fetched.
            return i;
        }
    }
    return 0;
}

// A covered draw's art, asked for but not drawn.
void SdlPainter::fetch(const Draw& draw)
{
    bool art = draw.kind == Draw::Kind::Sprite || draw.kind == Draw::Kind::Additive;
    if (art && !draw.sprite.texture && draw.rect.width > 0.0f && draw.rect.height > 0.0f &&
        draw.color.a > 0.0f) {
        bool stretched = draw.raster.x > 0.0f && draw.raster.y > 0.0f;
        glm::ivec2 size = rasterSize(stretched ? ScreenRect{0.0f, 0.0f, draw.raster.x, draw.raster.y} : draw.rect);
        art_.lookup(draw.sprite.id, size.x, size.y);
    }
}

void SdlPainter::perform(const Draw& draw)
{
    switch (draw.kind) {
    case Draw::Kind::Sprite:
        blit(draw.sprite, draw.rect, draw.color, draw.rotationDegrees, draw.pivot, draw.flipX, draw.flipY,
             false, draw.raster);
        break;
    case Draw::Kind::Additive:
        blit(draw.sprite, draw.rect, draw.color, draw.rotationDegrees, {0.5f, 0.5f}, false, false, true,
             draw.raster);
        break;
    case Draw::Kind::Fill:
        fill(draw.rect, draw.color);
        break;
    case Draw::Kind::Text:
        text_.draw(draw.text, draw.style, draw.rect, draw.color, scale_, fit_.origin);
        break;
    case Draw::Kind::Line:
        line(draw.points, draw.width, draw.color);
        break;
    }
}

bool SdlPainter::copyTinted(const Sprite& sprite, glm::ivec2 size, const SDL_FRect& target, Color tint,
                            SDL_Texture* made)
{
    glm::u8vec4 mod{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    // Untinted copies go through SDL's own blitter for per-pixel alpha, which is as fast.
    bool tinted = (mod.r & mod.g & mod.b & mod.a) != 255;
    if (direct_.pixels == nullptr || !tinted || size.x * size.y > largestTintedCopy) {
        return false;
    }
    const std::vector<std::uint32_t>* pixels = tinted_.straightPixels(sprite.id, size.x, size.y);
    if (pixels == nullptr) {
        tinted_.keep(sprite.id, size.x, size.y, made);
        pixels = tinted_.straightPixels(sprite.id, size.x, size.y);
    }
    if (pixels == nullptr) {
        return false;
    }
    SDL_RenderFlush(renderer_);
    // Placed where SDL places a copy: the rectangle's corner truncated to whole pixels.
    blendTintedCopy(direct_, pixels->data(), size.x, size.y, {int(target.x), int(target.y)}, mod);
    return true;
}

void SdlPainter::drawStretched(const Sprite& sprite, glm::vec2 raster, const ScreenRect& destination, Color tint,
                               float rotationDegrees, bool additive)
{
    Draw draw{additive ? Draw::Kind::Additive : Draw::Kind::Sprite, sprite, destination, tint, rotationDegrees};
    draw.raster = raster;
    held_.push_back(std::move(draw));
}

void SdlPainter::blit(const Sprite& sprite, const ScreenRect& destination, Color tint, float rotationDegrees,
                      glm::vec2 pivot, bool flipX, bool flipY, bool additive, glm::vec2 raster)
{
    if (!(destination.width > 0.0f) || !(destination.height > 0.0f) || tint.a <= 0.0f) {
        return;
    }
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    SDL_FRect target = toOutput(destination);
    if (sprite.texture) {
        texture = uploaded(sprite.texture);
    } else {
        bool ownSize = !(raster.x > 0.0f && raster.y > 0.0f);
        glm::ivec2 size = rasterSize(ownSize ? destination : ScreenRect{0.0f, 0.0f, raster.x, raster.y});
        int width = size.x;
        int height = size.y;
        if (!ownSize && !flipX && !flipY &&
            blendDirect(sprite, size, target, tint, rotationDegrees, pivot, additive)) {
            return;
        }
        if (!ownSize) {
            texture = stretched_.find(sprite.id, width, height);
        }
        SvgRasterCache::Lookup found;
        if (texture == nullptr) {
            found = art_.lookup(sprite.id, width, height);
            texture = found.texture;
            opaque = found.opaque;
        }
        if (!ownSize && found.exact && !found.provisional) {
            if (SDL_Texture* kept = stretched_.keep(sprite.id, width, height, found.texture)) {
                texture = kept;
            }
        }
        if (found.exact && ownSize && !found.provisional && !additive && !flipX && !flipY &&
            rotationDegrees == 0.0f && !(found.opaque && channel(tint.a) == 255) &&
            copyTinted(sprite, size, target, tint, found.texture)) {
            return;
        }
        if (found.exact && ownSize) {
            // SDL truncates the size to whole pixels; the extra hundredth keeps it at the texture's
            // own size, so the blit is unscaled.
            target.w = width + 0.01f;
            target.h = height + 0.01f;
        } else if (ownSize && texture != nullptr) {
            placeStandIn(texture, size, target);
        }
    }
    if (texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(texture, channel(tint.a));
    // An opaque piece drawn at full alpha and unrotated looks the same copied as blended (a background
    // is most of the screen: copying it is several times cheaper).
    bool copy = !additive && opaque && channel(tint.a) == 255 && rotationDegrees == 0.0f;
    SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD
                                     : copy   ? SDL_BLENDMODE_NONE
                                              : SDL_BLENDMODE_BLEND);
    if (rotationDegrees == 0.0f && !flipX && !flipY) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_FPoint centre{pivot.x * target.w, pivot.y * target.h};
    // SDL turns clockwise on screen.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -rotationDegrees, &centre,
                      SDL_RendererFlip(flip));
}

// A stand-in a pixel or two larger or smaller than the asked size (the girl's layers as she moves: their
// sizes come a pixel or two apart) is drawn at its own size, centred where the asked one would be.
// Scaled by so little it would look the same, and SDL's software path scales a large piece at three
// times the cost of a plain blit (2-3 ms for one of her layers).
void SdlPainter::placeStandIn(SDL_Texture* texture, glm::ivec2 size, SDL_FRect& target)
{
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || std::abs(width - size.x) > 2 ||
        std::abs(height - size.y) > 2) {
        return;
    }
    target.x += (target.w - float(width)) * 0.5f;
    target.y += (target.h - float(height)) * 0.5f;
    target.w = float(width) + 0.01f;
    target.h = float(height) + 0.01f;
}

void SdlPainter::fillRect(const ScreenRect& rect, Color color)
{
    held_.push_back(Draw{Draw::Kind::Fill, {}, rect, color});
}

void SdlPainter::fill(const ScreenRect& rect, Color color)
{
    if (color.a <= 0.0f || !(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        return;
    }
    SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect target = toOutput(rect);
    SDL_RenderFillRectF(renderer_, &target);
}

void SdlPainter::drawText(std::string_view text, const TextStyle& style, const ScreenRect& box, Color color)
{
    Draw draw{Draw::Kind::Text, {}, box, color};
    draw.text = std::string(text);
    draw.style = style;
    held_.push_back(std::move(draw));
}

glm::vec2 SdlPainter::measureText(std::string_view text, const TextStyle& style, float wrapWidth)
{
    return text_.measure(text, style, wrapWidth, scale_);
}

void SdlPainter::drawLine(std::span<const glm::vec2> points, float width, Color color)
{
    Draw draw{Draw::Kind::Line, {}, {}, color};
    draw.points.assign(points.begin(), points.end());
    draw.width = width;
    held_.push_back(std::move(draw));
}

void SdlPainter::line(std::span<const glm::vec2> points, float width, Color color)
{
    if (points.size() < 2 || !(width > 0.0f) || color.a <= 0.0f) {
        return;
    }
    SDL_Color c = sdlColor(color);
    std::vector<SDL_Vertex> vertices;
    auto vertex = [&](glm::vec2 at) {
        glm::vec2 out = fit_.toOutput(at);
        vertices.push_back(SDL_Vertex{SDL_FPoint{out.x, out.y}, c, SDL_FPoint{0, 0}});
    };
    float half = width * 0.5f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 a = points[i];
        glm::vec2 b = points[i + 1];
        glm::vec2 along = b - a;
        float length = glm::length(along);
        if (length <= 0.0f) {
            continue;
        }
        glm::vec2 side = glm::vec2(-along.y, along.x) / length * half;
        vertex(a + side);
        vertex(a - side);
        vertex(b + side);
        vertex(a - side);
        vertex(b - side);
        vertex(b + side);
    }
    // Round joints, so bends show no notches.
    int segments = std::clamp(int(width * scale_ * 0.5f), 6, 24);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            float a0 = 2.0f * float(M_PI) * s / segments;
            float a1 = 2.0f * float(M_PI) * (s + 1) / segments;
            vertex(points[i]);
            vertex(points[i] + glm::vec2(std::cos(a0), std::sin(a0)) * half);
            vertex(points[i] + glm::vec2(std::cos(a1), std::sin(a1)) * half);
        }
    }
    if (!vertices.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), int(vertices.size()), nullptr, 0);
    }
}

} // namespace eng
