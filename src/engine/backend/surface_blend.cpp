/*
 * Blends ARGB art into a 32-bit surface on the CPU, by two separate routes that share no state.
 * The scaled and turned route needs art that fromStraight has premultiplied and bordered; it maps
 * target pixels back to texel coordinates, steps those along each row in fixed point and mixes
 * four texels. The unscaled route reads straight-alpha art directly and multiplies by alpha as it
 * goes. Both have an SSE2 path beside a scalar one. The target carries no size of its own, so its
 * clip rectangle must already lie inside the surface.
 */
#include "engine/backend/surface_blend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// x * y / 255, rounded, for x and y in 0-255.
inline std::uint32_t times(std::uint32_t x, std::uint32_t y)
{
    // Adding t >> 8 before the last shift turns a division by 256 into one by 255: 200 * 100 gives
    // t = 20128, then (20128 + 78) >> 8 = 78, and 255 * 255 gives exactly 255.
    std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Two pixels mixed, `share` (0-256) of the second, every channel at once: red and blue in one half of the
// word, alpha and green in the other.
inline std::uint32_t mix(std::uint32_t first, std::uint32_t second, std::uint32_t share)
{
    // The weights sum to 256, so a channel's total is at most 255 * 256 = 65280 and never carries
    // into its neighbour. With share 64, 100 and 200 give (100 * 192 + 200 * 64) >> 8 = 125.
    std::uint32_t keep = 256 - share;
    std::uint32_t rb = ((first & 0x00ff00ffu) * keep + (second & 0x00ff00ffu) * share) >> 8;
    std::uint32_t ag = (((first >> 8) & 0x00ff00ffu) * keep + ((second >> 8) & 0x00ff00ffu) * share) >> 8;
    return (rb & 0x00ff00ffu) | ((ag & 0x00ff00ffu) << 8);
}

#if defined(__SSE2__)
// Each 16-bit lane x * y / 255, rounded, for lanes in 0-255.
inline __m128i times16(__m128i x, __m128i y)
{
    // The largest sum, 65025 + 128 + 254, still fits 16 unsigned bits, so the lanes cannot wrap.
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// A range of x along a row. The default is unbounded, so it leaves whatever it is intersected with
// unchanged; `from` above `to` means empty.
struct Span {
    float from = -std::numeric_limits<float>::infinity();
    float to = std::numeric_limits<float>::infinity();
};

// The x (in pixels from the row's start) where start + x * step stays within [0, limit).
Span within(float start, float step, float limit)
{
    // A nearly level coordinate would make the divisions below blow up; the whole row is then in
    // or out, as its start decides.
    if (std::abs(step) < 1e-7f) {
        return start >= 0.0f && start < limit ? Span{} : Span{1.0f, 0.0f};
    }
    // The two crossings come in reverse order when step is negative: start 10, step -0.5, limit 10
    // gives a = 20 and b = 0, hence the min and max.
    float a = -start / step;
    float b = (limit - start) / step;
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

BlendSource BlendSource::fromStraight(const std::uint32_t* argb, int width, int height, int pitch)
{
    BlendSource source;
    source.width = width;
    source.height = height;
    int stride = width + 2;
    source.pixels.assign(std::size_t(stride) * std::size_t(height + 2), 0u);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may include padding, so the row is found through a byte
        // pointer.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(argb) + std::ptrdiff_t(y) * pitch);
        // Row y of the art lands in row y + 1, from column 1, leaving room for the border.
        std::uint32_t* out = &source.pixels[std::size_t(y + 1) * std::size_t(stride) + 1];
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            // Half-clear red 0x80ff0000 becomes 0x80800000: alpha stays, and colour never exceeds
            // alpha.
            out[x] = (a << 24) | (times((p >> 16) & 0xffu, a) << 16) | (times((p >> 8) & 0xffu, a) << 8) |
                     times(p & 0xffu, a);
        }
        // The side borders must be filled before the top and bottom rows are copied below, as
        // those copies carry the corners with them.
        out[-1] = out[0];
        out[width] = out[width - 1];
    }
    std::copy_n(&source.pixels[std::size_t(stride)], stride, source.pixels.begin());
    std::copy_n(&source.pixels[std::size_t(height) * std::size_t(stride)], stride,
                source.pixels.begin() + std::ptrdiff_t(height + 1) * stride);
    return source;
}

void blendPiece(const BlendTarget& target, const BlendSource& source, const BlendPiece& piece)
{
    // Written as !(x > 0) so that a NaN size is turned away too; the divisions by size below rely
    // on this.
    if (source.width <= 0 || source.height <= 0 || !(piece.size.x > 0.0f) || !(piece.size.y > 0.0f) ||
        piece.tint.a == 0 || target.pixels == nullptr) {
        return;
    }
    float radians = piece.degrees * 0.017453292519943295f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The pivot's place in the target, the one point that turning leaves fixed.
    glm::vec2 centre = piece.origin + piece.pivot * piece.size;
    float perX = float(source.width) / piece.size.x; // texels a pixel, along and across
    float perY = float(source.height) / piece.size.y;

    // The rows the turned rectangle covers.
    float top = std::numeric_limits<float>::infinity();
    float bottom = -top;
    for (glm::vec2 corner :
         {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f)}) {
        glm::vec2 d = (corner - piece.pivot) * piece.size;
        // Counter-clockwise on screen, where y runs down.
        float y = centre.y - s * d.x + c * d.y;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Rounded outwards, as the test on each pixel decides the exact edge.
    int rowFrom = std::max(target.clipMin.y, int(std::floor(top)));
    int rowTo = std::min(target.clipMax.y, int(std::ceil(bottom)));

    // Texel coordinates (in the bordered pixels) at a pixel's centre, as a plane over the target: a pixel
    // d from the centre shows the art at the unturned offset (c dx - s dy, s dx + c dy).
    float dudx = c * perX;
    float dudy = -s * perX;
    float dvdx = s * perY;
    float dvdy = c * perY;
    // The 0.5 inside is the pixel's centre. The one added at the end is the border's whole texel
    // less half a texel to reach texel centres: unturned art at its own size from x = 0 gives
    // pixel 0 u = 1.0, exactly the first art column.
    float u0 = (c * (0.5f - centre.x) - s * (0.5f - centre.y) + piece.pivot.x * piece.size.x) * perX + 0.5f;
    float v0 = (s * (0.5f - centre.x) + c * (0.5f - centre.y) + piece.pivot.y * piece.size.y) * perY + 0.5f;
    const float uLimit = float(source.width);
    const float vLimit = float(source.height);

    const int stride = source.width + 2;
    const std::uint32_t* texels = source.pixels.data();
    const std::uint32_t ta = piece.tint.a;
    // The art is premultiplied, so its colours must shrink with the tint's alpha as well as its
    // colour.
    const std::uint32_t tr = times(piece.tint.r, ta);
    const std::uint32_t tg = times(piece.tint.g, ta);
    const std::uint32_t tb = times(piece.tint.b, ta);
#if defined(__SSE2__)
    // Blue, green, red, alpha: the order of an ARGB word's bytes.
    const __m128i tint16 = _mm_setr_epi16(short(tb), short(tg), short(tr), short(ta), 0, 0, 0, 0);
    // Masks alpha out of an additive blend, which leaves the target's own alpha as it was.
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0);
#endif
    constexpr float fixedOne = 65536.0f;
    constexpr std::int32_t half = 1 << 15;
    // Coordinates are 16.16 fixed point in signed 32 bits, so the art must be under 32768 texels
    // each way.
    const auto uEnd = std::uint32_t(source.width) << 16;
    const auto vEnd = std::uint32_t(source.height) << 16;
    // Rounding the step costs at most half of 1/65536 texel a pixel, under 0.008 texel after 1000
    // pixels.
    const auto stepU = std::int32_t(std::lround(dudx * fixedOne));
    const auto stepV = std::int32_t(std::lround(dvdx * fixedOne));

    // The pixel under `out` with the art between the four texels at `at` laid over it.
    auto shade = [&](std::uint32_t d, const std::uint32_t* at, int stride, std::uint32_t shareU,
                     std::uint32_t shareV) -> std::uint32_t {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // One 8-byte load takes two neighbouring texels, widened to eight 16-bit lanes with the
        // left texel in the low four.
        __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
        __m128i bottom =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + stride)), zero);
        // Left texel's channels times (256 - share), right's times share, then the halves added.
        __m128i across = _mm_cvtsi32_si128(int((shareU << 16) | (256u - shareU)));
        // For a share of 64 the lanes go from 192, 64 to 192, 192, 64, 64 and then to four of
        // each, one weight for each channel of both texels.
        across = _mm_unpacklo_epi16(across, across);
        across = _mm_unpacklo_epi32(across, across);
        top = _mm_mullo_epi16(top, across);
        bottom = _mm_mullo_epi16(bottom, across);
        // The shift by 8 bytes brings the right texel's lanes under the left's; from here only the
        // low four lanes matter.
        top = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
        bottom = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)), 8);
        __m128i p = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256u - shareV))),
                                  _mm_mullo_epi16(bottom, _mm_set1_epi16(short(shareV))));
        p = _mm_srli_epi16(p, 8);
        p = times16(p, tint16);
        auto a = std::uint32_t(_mm_extract_epi16(p, 3));
        __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(d)), zero);
        if (piece.additive) {
            under = _mm_add_epi16(under, _mm_and_si128(p, colourLanes));
        } else {
            // The art is already multiplied by its alpha, so only the pixel beneath is scaled, by
            // what that alpha leaves uncovered.
            under = _mm_add_epi16(p, times16(under, _mm_set1_epi16(short(255u - std::min(a, 255u)))));
        }
        // The pack clamps each channel to 255, which is what stops additive light from wrapping
        // round.
        return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(under, under)));
#else
        std::uint32_t p = mix(mix(at[0], at[1], shareU), mix(at[stride], at[stride + 1], shareU), shareV);
        std::uint32_t a = times(p >> 24, ta);
        std::uint32_t r = times((p >> 16) & 0xffu, tr);
        std::uint32_t g = times((p >> 8) & 0xffu, tg);
        std::uint32_t b = times(p & 0xffu, tb);
        // With all four at zero both modes would return d unchanged, so this only saves work.
        if ((a | r | g | b) == 0) {
            return d;
        }
        std::uint32_t da = d >> 24;
        std::uint32_t dr = (d >> 16) & 0xffu;
        std::uint32_t dg = (d >> 8) & 0xffu;
        std::uint32_t db = d & 0xffu;
        if (piece.additive) {
            dr = std::min(255u, dr + r);
            dg = std::min(255u, dg + g);
            db = std::min(255u, db + b);
        } else {
            // With a = r = 128 over a red of 200, rest is 127 and times(200, 127) is 100, giving
            // 228.
            std::uint32_t rest = 255u - std::min(a, 255u);
            dr = std::min(255u, r + times(dr, rest));
            dg = std::min(255u, g + times(dg, rest));
            db = std::min(255u, b + times(db, rest));
            da = std::min(255u, a + times(da, rest));
        }
        return (da << 24) | (dr << 16) | (dg << 8) | db;
#endif
    };

    for (int y = rowFrom; y < rowTo; ++y) {
        float u = u0 + float(y) * dudy;
        float v = v0 + float(y) * dvdy;
        // Solving for the covered x first spares turned pieces a walk across the whole clip width
        // on each row.
        Span across = within(u - 0.5f, dudx, uLimit);
        Span down = within(v - 0.5f, dvdx, vLimit);
        float from = std::max({across.from, down.from, float(target.clipMin.x)});
        float to = std::min({across.to, down.to, float(target.clipMax.x)});
        // Also catches the empty span {1, 0}, whose ends stay crossed whatever they are
        // intersected with.
        if (!(to > from)) {
            continue;
        }
        // A pixel wider at each end than the float range, so its rounding cannot lose an edge
        // pixel; the fixed-point test below rejects the extras.
        int x = std::max(target.clipMin.x, int(std::ceil(from)) - 1);
        int xEnd = std::min(target.clipMax.x, int(std::floor(to)) + 1);
        // Started afresh from the float plane on each row, so step rounding does not build up down
        // the piece.
        auto fu = std::int32_t(std::lround((u + float(x) * dudx) * fixedOne));
        auto fv = std::int32_t(std::lround((v + float(x) * dvdx) * fixedOne));
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                     std::ptrdiff_t(y) * target.pitch);
        for (; x < xEnd; ++x, fu += stepU, fv += stepV) {
            std::int32_t iu = fu >> 16;
            std::int32_t iv = fv >> 16;
            // Only pixels whose centre lies on the rectangle, as SDL draws it.
            if (std::uint32_t(fu - half) >= uEnd || std::uint32_t(fv - half) >= vEnd) {
                continue;
            }
            const std::uint32_t* at = texels + std::ptrdiff_t(iv) * stride + iu;
            if ((at[0] | at[1] | at[stride] | at[stride + 1]) == 0) {
                continue;
            }
            // Rounds the 16-bit fraction to 0-256. A fraction of 0xff80 or more gives 256, which
            // takes the second texel whole.
            auto shareU = (std::uint32_t(fu & 0xffff) + 128u) >> 8;
            auto shareV = (std::uint32_t(fv & 0xffff) + 128u) >> 8;
            out[x] = shade(out[x], at, stride, shareU, shareV);
        }
    }
}

void blendTintedCopy(const BlendTarget& target, const std::uint32_t* art, int width, int height,
                     glm::ivec2 at, glm::u8vec4 tint)
{
    if (target.pixels == nullptr || art == nullptr || tint.a == 0) {
        return;
    }
    // Clipping only moves the edges; a copy wholly outside leaves right <= left or bottom <= top,
    // and the loops do nothing.
    int left = std::max(at.x, target.clipMin.x);
    int top = std::max(at.y, target.clipMin.y);
    int right = std::min(at.x + width, target.clipMax.x);
    int bottom = std::min(at.y + height, target.clipMax.y);
    // Unlike in blendPiece, the tint is not premultiplied: the art is straight, and colours meet
    // the combined alpha later.
    const std::uint32_t tr = tint.r;
    const std::uint32_t tg = tint.g;
    const std::uint32_t tb = tint.b;
    const std::uint32_t ta = tint.a;
#if defined(__SSE2__)
    // Blue, green, red, alpha, for two pixels; x / 255 truncated is (x * 0x8081) >> 23 for every x a
    // product of two channels can be.
    const __m128i tint16 = _mm_setr_epi16(short(tb), short(tg), short(tr), short(ta), short(tb), short(tg),
                                          short(tr), short(ta));
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i zero = _mm_setzero_si128();
    // The high half of the product is a shift by 16, and 7 more make 23: 200 * 100 = 20000 gives
    // 10039, then 78, as 20000 / 255 truncates to.
    auto over255 = [](__m128i x) {
        return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
    };
#endif
    // SDL's sums, truncating divisions included, so the pixels match it exactly.
    for (int y = top; y < bottom; ++y) {
        // Skips the clipped part of the art: with at.x = -3 and a clip starting at 0, reading
        // starts at column 3.
        const std::uint32_t* in = art + std::ptrdiff_t(y - at.y) * width + (left - at.x);
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                     std::ptrdiff_t(y) * target.pitch) +
                    left;
        int x = left;
#if defined(__SSE2__)
        // Handles pairs only; an odd last pixel falls to the scalar loop, which carries on from
        // the same x, in and out.
        for (; x + 2 <= right; x += 2, in += 2, out += 2) {
            __m128i source = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in)), zero);
            __m128i tinted = over255(_mm_mullo_epi16(source, tint16));
            // Copies each pixel's tinted alpha over all four of its lanes.
            __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);
            // Colours times their alpha (unchanged at full alpha, as SDL skips it there), alpha kept.
            __m128i premultiplied = over255(_mm_mullo_epi16(tinted, alpha));
            premultiplied =
                _mm_or_si128(_mm_andnot_si128(alphaLanes, premultiplied), _mm_and_si128(alphaLanes, tinted));
            __m128i under = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
            // A clear pixel needs no skip here: its alpha of 0 adds nothing and scales what is
            // beneath by 255 / 255.
            under = over255(_mm_mullo_epi16(under, _mm_sub_epi16(full, alpha)));
            __m128i blended = _mm_add_epi16(premultiplied, under);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(blended, blended));
        }
#endif
        for (; x < right; ++x, ++in, ++out) {
            std::uint32_t p = *in;
            // Truncation can bring a faint alpha to 0, and such a pixel leaves the target
            // untouched.
            std::uint32_t sa = (p >> 24) * ta / 255u;
            if (sa == 0) {
                continue;
            }
            std::uint32_t sr = ((p >> 16) & 0xffu) * tr / 255u;
            std::uint32_t sg = ((p >> 8) & 0xffu) * tg / 255u;
            std::uint32_t sb = (p & 0xffu) * tb / 255u;
            if (sa < 255u) {
                sr = sr * sa / 255u;
                sg = sg * sa / 255u;
                sb = sb * sa / 255u;
            }
            std::uint32_t d = *out;
            std::uint32_t rest = 255u - sa;
            // No clamp is needed: each source channel is now at most sa and each scaled target
            // channel at most 255 - sa. With sa = 64 over 200, the target keeps 200 * 191 / 255 =
            // 149.
            std::uint32_t da = sa + (d >> 24) * rest / 255u;
            std::uint32_t dr = sr + ((d >> 16) & 0xffu) * rest / 255u;
            std::uint32_t dg = sg + ((d >> 8) & 0xffu) * rest / 255u;
            std::uint32_t db = sb + (d & 0xffu) * rest / 255u;
            *out = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
}

} // namespace eng
