#include "engine/backend/sdl_painter.h"

#include "engine/render/camera.h"

#include <SDL2/SDL.h>
#include <algorithm>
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

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, Options options)
    : renderer_(renderer),
      art_(renderer, [&] {
          SvgRasterCache::Options art{options.artDir, options.rasterBudgetBytes, options.rasterWorkers, {}};
          art.diskCacheDir = options.rasterCacheDir;
          art.previews = options.previews;
          art.lowPriorityWorkers = options.lowPriorityWorkers;
          return art;
      }()),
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
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scale_, &scaleY);
    if (!(scale_ > 0.0f)) {
        scale_ = 1.0f;
    }
    art_.beginFrame(redrawing_);
    if (!redrawing_) {
        text_.beginFrame();
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_Color fill = sdlColor(Color{background.r, background.g, background.b, 1.0f});
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    glm::vec2 size = Camera::screenSize;
    if (outputWidth == int(size.x) && outputHeight == int(size.y)) {
        // No letterbox bars: one clear does it.
        SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    fillRect({0.0f, 0.0f, size.x, size.y}, Color{background.r, background.g, background.b, 1.0f});
}

std::shared_ptr<RgbImage> SdlPainter::captureScreen()
{
    glm::ivec2 logical = screenSize();
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // The logical screen's place in the output: centred, letterboxed.
    int width = std::clamp(int(std::lround(logical.x * scale_)), 1, std::max(outputWidth, 1));
    int height = std::clamp(int(std::lround(logical.y * scale_)), 1, std::max(outputHeight, 1));
    SDL_Rect area{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
    std::vector<Uint8> read(std::size_t(width) * height * 3);
    // Read in output pixels: with a logical size set, SDL would move and clip the rectangle.
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalWidth, &logicalHeight);
    if (logicalWidth != 0) {
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    int failed = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB24, read.data(), width * 3);
    if (logicalWidth != 0) {
        SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
    }
    if (failed != 0) {
        return nullptr;
    }
    auto image = std::make_shared<RgbImage>(logical.x, logical.y);
    if (width == logical.x && height == logical.y) {
        image->pixels = std::move(read);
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
    if (!(destination.width > 0.0f) || !(destination.height > 0.0f) || tint.a <= 0.0f) {
        return;
    }
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    SDL_FRect target{destination.x, destination.y, destination.width, destination.height};
    if (sprite.texture) {
        texture = uploaded(sprite.texture);
    } else {
        int width = std::clamp(int(std::lround(destination.width * scale_)), 1, largestRaster);
        int height = std::clamp(int(std::lround(destination.height * scale_)), 1, largestRaster);
        auto found = art_.lookup(sprite.id, width, height);
        texture = found.texture;
        opaque = found.opaque;
        if (found.exact) {
            // SDL truncates the scaled size to whole pixels; the extra hundredth keeps it at the
            // texture's own size, so the blit is unscaled.
            target.w = (width + 0.01f) / scale_;
            target.h = (height + 0.01f) / scale_;
        }
    }
    if (texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(texture, channel(tint.a));
    // An opaque piece drawn at full alpha and unrotated looks the same copied as blended (a background
    // is most of the screen: copying it is several times cheaper).
    bool copy = opaque && channel(tint.a) == 255 && rotationDegrees == 0.0f;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

void SdlPainter::fillRect(const ScreenRect& rect, Color color)
{
    if (color.a <= 0.0f || !(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        return;
    }
    SDL_Color c = sdlColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &target);
}

void SdlPainter::drawText(std::string_view text, const TextStyle& style, const ScreenRect& box, Color color)
{
    text_.draw(text, style, box, color, scale_);
}

glm::vec2 SdlPainter::measureText(std::string_view text, const TextStyle& style, float wrapWidth)
{
    return text_.measure(text, style, wrapWidth, scale_);
}

void SdlPainter::drawLine(std::span<const glm::vec2> points, float width, Color color)
{
    if (points.size() < 2 || !(width > 0.0f) || color.a <= 0.0f) {
        return;
    }
    SDL_Color c = sdlColor(color);
    std::vector<SDL_Vertex> vertices;
    auto vertex = [&](glm::vec2 at) {
        vertices.push_back(SDL_Vertex{SDL_FPoint{at.x, at.y}, c, SDL_FPoint{0, 0}});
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
