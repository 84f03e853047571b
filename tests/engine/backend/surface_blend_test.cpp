/*
 * Compares the engine's own blending into ARGB pixels with what SDL's software renderer draws for
 * the same piece. Each comparison fills two equal surfaces, draws on one through SDL and on the
 * other through the engine, then counts the pixels that differ. Turned and stretched pieces may
 * differ a little at their edges, while an unscaled tinted copy must match in each colour bit. A
 * further test needs no SDL drawing: it blends one piece far larger than the clip and wants
 * changes inside the clip alone.
 */
#include "engine/backend/surface_blend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 160;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::uint32_t kGrey = 0xff606060u;

// The deleter travels with the pointer, so the surface is freed when a test leaves early through a
// failed ASSERT too.
SurfacePtr greySurface()
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface);
    SDL_FillRect(surface.get(), nullptr, kGrey);
    return surface;
}

// A 40x20 piece: its left half blue, its right half red, soft at the top and bottom rows.
std::vector<std::uint32_t> pieceArt()
{
    std::vector<std::uint32_t> art(40 * 20);
    for (int y = 0; y < 20; ++y) {
        std::uint32_t alpha = (y == 0 || y == 19) ? 0x80u : 0xffu;
        for (int x = 0; x < 40; ++x) {
            // The pixel is straight ARGB, colour not scaled by alpha: a blue one in row 0 is
            // 0x800000ff.
            art[std::size_t(y * 40 + x)] = (alpha << 24) | (x < 20 ? 0x000000ffu : 0x00ff0000u);
        }
    }
    return art;
}

std::uint32_t at(const SDL_Surface& surface, int x, int y)
{
    // SDL counts the pitch in bytes; divided by 4 it is the row length in pixels, 160 for a pitch
    // of 640.
    return static_cast<const std::uint32_t*>(surface.pixels)[std::size_t(y) * (surface.pitch / 4) + x];
}

// Gives the largest gap among the three colour channels and leaves alpha out: 0xff606060 against
// 0xff0000ff gives 159, from blue.
int channelDifference(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(int((a >> shift) & 0xffu) - int((b >> shift) & 0xffu)));
    }
    return most;
}

} // namespace

// The piece lands where SDL's software renderer puts the same turned, stretched, tinted copy, in the
// same colours: only the edges (filtered once here, twice there) may differ.
TEST(SurfaceBlend, MatchesSdlsSoftwareCopyTurnedStretchedAndTinted)
{
    auto art = pieceArt();
    eng::BlendSource source = eng::BlendSource::fromStraight(art.data(), 40, 20, 40 * 4);
    // SDL wraps the vector's memory without copying it, so `art` has to outlive this surface and
    // must not be resized.
    SurfacePtr artSurface(
        SDL_CreateRGBSurfaceWithFormatFrom(art.data(), 40, 20, 32, 40 * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    struct Case {
        const char* what;
        SDL_FRect rect;
        float degrees;
        glm::u8vec4 tint;
        bool additive;
    };
    const Case cases[] = {
        {"stretched", {30.0f, 50.0f, 90.0f, 30.0f}, 0.0f, {255, 255, 255, 255}, false},
        {"a quarter turn", {40.0f, 60.0f, 60.0f, 30.0f}, 90.0f, {255, 255, 255, 255}, false},
        {"turned and narrowed", {50.0f, 60.0f, 50.0f, 24.0f}, 37.0f, {255, 255, 255, 255}, false},
        {"tinted half clear", {30.0f, 50.0f, 80.0f, 40.0f}, -20.0f, {200, 255, 120, 128}, false},
        {"added as light", {30.0f, 50.0f, 80.0f, 40.0f}, 150.0f, {255, 200, 100, 200}, true},
    };
    for (const Case& c : cases) {
        SurfacePtr expected = greySurface();
        SurfacePtr ours = greySurface();
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, artSurface.get());
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        SDL_FPoint centre{c.rect.w * 0.5f, c.rect.h * 0.5f};
        // SDL turns clockwise for a positive angle while the engine's degrees run the other way,
        // so the sign is flipped to compare the same turn.
        SDL_RenderCopyExF(renderer, texture, nullptr, &c.rect, -c.degrees, &centre, SDL_FLIP_NONE);
        // Drawing commands may still be queued; the flush puts them into the surface before its
        // pixels are read.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        eng::BlendTarget target{
            static_cast<std::uint32_t*>(ours->pixels), ours->pitch, {0, 0}, {kSide, kSide}};
        eng::BlendPiece piece;
        piece.origin = {c.rect.x, c.rect.y};
        piece.size = {c.rect.w, c.rect.h};
        piece.degrees = c.degrees;
        piece.tint = c.tint;
        piece.additive = c.additive;
        eng::blendPiece(target, source, piece);

        int inked = 0;
        int apart = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                std::uint32_t want = at(*expected, x, y);
                std::uint32_t got = at(*ours, x, y);
                // A pixel counts as inked when either picture leaves the grey by more than 8, so a
                // piece drawn in the wrong place adds to the count from both sides.
                if (channelDifference(want, kGrey) > 8 || channelDifference(got, kGrey) > 8) {
                    ++inked;
                    apart += channelDifference(want, got) > 48 ? 1 : 0;
                }
            }
        }
        EXPECT_GT(inked, 400) << c.what;
        // The edge pixels, about a tenth of the piece's: a misplaced, mirrored or mistinted piece
        // differs over half of it.
        EXPECT_LT(apart, inked / 8) << c.what << ": " << apart << " of " << inked << " pixels apart";
    }
}

TEST(SurfaceBlend, DrawsOnlyInsideTheClip)
{
    auto art = pieceArt();
    eng::BlendSource source = eng::BlendSource::fromStraight(art.data(), 40, 20, 40 * 4);
    SurfacePtr surface = greySurface();
    // The clip takes its low corner in and leaves its high corner out: columns and rows 40 to 79,
    // 1600 pixels.
    eng::BlendTarget target{static_cast<std::uint32_t*>(surface->pixels), surface->pitch, {40, 40}, {80, 80}};
    eng::BlendPiece piece;
    piece.origin = {0.0f, 0.0f};
    // Turned about its middle at (80,80), the piece reaches at least 80 pixels in each direction,
    // and the clip's farthest corner is only about 57 away, so the whole clip is covered at any
    // angle.
    piece.size = {160.0f, 160.0f};
    piece.degrees = 30.0f;
    eng::blendPiece(target, source, piece);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            bool inside = x >= 40 && x < 80 && y >= 40 && y < 80;
            EXPECT_EQ(at(*surface, x, y) != kGrey, inside) << x << "," << y;
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

// A tinted or half-clear copy at the art's own size gives SDL's own pixels, to the last bit.
TEST(SurfaceBlend, ATintedCopyIsSdlsToTheBit)
{
    std::vector<std::uint32_t> art(37 * 23);
    std::uint32_t seed = 12345;
    for (auto& p : art) {
        // Unsigned arithmetic wraps, so the sequence is defined and the same on each run.
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
    // A fully clear and a fully opaque pixel among the random ones.
    art[0] &= 0x00ffffffu;
    art[1] |= 0xff000000u;
    SurfacePtr artSurface(
        SDL_CreateRGBSurfaceWithFormatFrom(art.data(), 37, 23, 32, 37 * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    const glm::u8vec4 tints[] = {
        {255, 255, 255, 128}, {200, 90, 255, 255}, {12, 250, 77, 201}, {255, 255, 255, 1}};
    for (glm::u8vec4 tint : tints) {
        SurfacePtr expected = greySurface();
        SurfacePtr ours = greySurface();
        for (SDL_Surface* surface : {expected.get(), ours.get()}) {
            // A background of every level, so the blend meets every value beneath.
            auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
            for (int i = 0; i < kSide * kSide; ++i) {
                // The product wraps to 32 bits and the shift leaves 24 for the colour, so alpha
                // stays 0x80: i=1 gives 0x809e3779. The plain index needs rows without padding, a
                // pitch of 160*4 bytes.
                pixels[i] = 0x80000000u | std::uint32_t(i * 2654435761u >> 8);
            }
        }
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, artSurface.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_Rect place{-5, 140, 37, 23}; // partly outside the surface: both clip the same
        SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        eng::BlendTarget target{
            static_cast<std::uint32_t*>(ours->pixels), ours->pitch, {0, 0}, {kSide, kSide}};
        eng::blendTintedCopy(target, art.data(), 37, 23, {place.x, place.y}, tint);
        int differing = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Alpha is masked off; only the colours are held to SDL's.
                differing += (at(*expected, x, y) & 0x00ffffffu) != (at(*ours, x, y) & 0x00ffffffu) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                                << int(tint.a);
    }
}
