// What a simulated ad looks like on screen: a bottom banner strip and a full-screen card for
// interstitials and rewarded videos, drawn above the game and the UI.
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "platform/ads/ad_networks.h"
#include "platform/overlay_text.h"

#include <cmath>
#include <string>

namespace platform {

namespace {

// Coordinates in this file are in these units with y growing downwards, so the bottom strip, 150
// high, starts at 1920 - 150 = 1770.
constexpr float screenWidth = 1080.0f;
constexpr float screenHeight = 1920.0f;

// `top` and `bottom` are the ends of the full-screen gradient; `accent` fills the icon and the
// buttons, which carry white text.
struct Palette {
    eng::Color top;
    eng::Color bottom;
    eng::Color accent;
};

// Bright, saturated pairs that read as somebody else's app, well apart from the game's pastels.
const Palette palettes[] = {
    {{0.16f, 0.67f, 0.98f, 1.0f}, {0.42f, 0.20f, 0.86f, 1.0f}, {1.00f, 0.55f, 0.10f, 1.0f}},
    {{1.00f, 0.62f, 0.26f, 1.0f}, {0.93f, 0.23f, 0.42f, 1.0f}, {0.20f, 0.70f, 0.35f, 1.0f}},
    {{0.10f, 0.12f, 0.35f, 1.0f}, {0.05f, 0.70f, 0.80f, 1.0f}, {0.98f, 0.25f, 0.55f, 1.0f}},
    {{0.99f, 0.45f, 0.70f, 1.0f}, {0.99f, 0.80f, 0.30f, 1.0f}, {0.45f, 0.25f, 0.85f, 1.0f}},
    {{0.00f, 0.55f, 0.75f, 1.0f}, {0.10f, 0.85f, 0.65f, 1.0f}, {1.00f, 0.42f, 0.25f, 1.0f}},
    {{0.45f, 0.75f, 0.25f, 1.0f}, {0.15f, 0.45f, 0.20f, 1.0f}, {0.95f, 0.70f, 0.10f, 1.0f}},
};

// Accepts any index, negative ones included, and returns a reference into the static table, so
// callers can hold it while they draw.
const Palette& paletteOf(int index)
{
    constexpr int count = static_cast<int>(sizeof palettes / sizeof palettes[0]);
    // In C++ the remainder keeps the sign of the dividend, hence the second step: with 6 palettes,
    // -1 gives -1, then 5, then 5, while 7 gives 1, then 7, then 1.
    return palettes[((index % count) + count) % count];
}

// Linear blend of all four channels: t = 0 gives `a`, t = 1 gives `b`. Nothing is clamped, so
// callers keep t between 0 and 1.
eng::Color mix(eng::Color a, eng::Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

eng::Color withAlpha(eng::Color color, float alpha)
{
    color.a = alpha;
    return color;
}

constexpr eng::Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color ink{0.13f, 0.13f, 0.18f, 1.0f};
constexpr eng::Color grey{0.45f, 0.46f, 0.52f, 1.0f};
constexpr eng::Color adYellow{1.0f, 0.80f, 0.15f, 1.0f};

std::string initialOf(const std::string& name)
{
    return name.empty() ? std::string("?") : name.substr(0, 1);
}

// Everything scales with the rectangle, so one routine serves the banner's 110 unit icon (letter
// size 68.2) and the card's 220 unit one (136.4).
void drawIcon(eng::Painter& painter, const eng::ScreenRect& rect, const Palette& palette,
              const std::string& name)
{
    painter.fillRect(rect, palette.accent);
    eng::ScreenRect shine{rect.x, rect.y, rect.width, rect.height * 0.45f};
    painter.fillRect(shine, withAlpha(white, 0.18f));
    painter.drawText(initialOf(name), overlayText(rect.height * 0.62f, eng::TextAlign::MiddleCenter, true),
                     rect, white);
}

// Vertical positions are offsets from the strip, but horizontal ones are absolute and rely on the
// strip starting at x = 0.
void drawBanner(eng::Painter& painter, const AdNetworks::BannerInfo& banner)
{
    const Palette& palette = paletteOf(banner.palette);
    eng::ScreenRect strip = AdNetworks::bannerStrip();
    painter.fillRect(strip, white);
    painter.fillRect({strip.x, strip.y, strip.width, 4.0f}, withAlpha(grey, 0.35f));
    drawIcon(painter, {20.0f, strip.y + 20.0f, 110.0f, 110.0f}, palette, banner.appName);
    painter.fillRect({150.0f, strip.y + 24.0f, 54.0f, 36.0f}, adYellow);
    painter.drawText("Ad", overlayText(26.0f, eng::TextAlign::MiddleCenter, true),
                     {150.0f, strip.y + 24.0f, 54.0f, 36.0f}, ink);
    painter.drawText(banner.appName, overlayText(40.0f, eng::TextAlign::MiddleLeft, true),
                     {220.0f, strip.y + 16.0f, 600.0f, 50.0f}, ink);
    painter.drawText("Sponsored  -  Free download", overlayText(30.0f, eng::TextAlign::MiddleLeft),
                     {150.0f, strip.y + 80.0f, 680.0f, 44.0f}, grey);
    eng::ScreenRect open{850.0f, strip.y + 25.0f, 200.0f, 100.0f};
    painter.fillRect(open, palette.accent);
    painter.drawText("OPEN", overlayText(36.0f, eng::TextAlign::MiddleCenter, true), open, white);
}

// Paints back to front, since later fills cover earlier ones: gradient, confetti, top controls,
// card, footer. It only reads the ad's state; the countdown is advanced elsewhere.
void drawFullScreen(eng::Painter& painter, const AdNetworks::ShownAd& ad)
{
    const Palette& palette = paletteOf(ad.palette);
    constexpr int bands = 32;
    for (int band = 0; band < bands; ++band) {
        // Dividing by bands - 1 makes the last band reach the bottom colour exactly: 31 / 31 = 1.
        float t = static_cast<float>(band) / (bands - 1);
        float y = screenHeight * static_cast<float>(band) / bands;
        // Each band is 1920 / 32 = 60 high plus one unit of overlap, so rounding can't leave a gap
        // between neighbours.
        painter.fillRect({0.0f, y, screenWidth, screenHeight / bands + 1.0f},
                         mix(palette.top, palette.bottom, t));
    }
    // Confetti behind the card.
    const float confetti[][3] = {{120, 330, 60},  {860, 300, 44}, {700, 420, 28}, {240, 1560, 36},
                                 {900, 1500, 64}, {520, 250, 22}, {80, 1450, 26}};
    for (const auto& piece : confetti) {
        painter.fillRect({piece[0], piece[1], piece[2], piece[2]}, withAlpha(white, 0.28f));
    }

    eng::ScreenRect chip{40.0f, 60.0f, 250.0f, 70.0f};
    painter.fillRect(chip, withAlpha(white, 0.92f));
    painter.drawText("Sponsored", overlayText(34.0f, eng::TextAlign::MiddleCenter, true), chip, ink);

    eng::ScreenRect control = AdNetworks::closeControl();
    // The cross and the countdown share one spot. A rewarded video may become closable before its
    // countdown ends; the reward line below then still shows the time left.
    if (ad.closable) {
        painter.fillRect(control, withAlpha(white, 0.95f));
        glm::vec2 c = control.center();
        float arm = control.width * 0.22f;
        glm::vec2 first[] = {{c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}};
        glm::vec2 second[] = {{c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}};
        painter.drawLine(first, 10.0f, ink);
        painter.drawLine(second, 10.0f, ink);
    } else {
        painter.fillRect(control, withAlpha(ink, 0.45f));
        // Rounds up, so 2.3 seconds left reads 3. The small subtraction stops floating-point
        // residue from adding a second: 2.0000001 reads 2, not 3.
        int seconds = static_cast<int>(std::ceil(ad.secondsLeft() - 1e-6));
        painter.drawText(std::to_string(seconds), overlayText(52.0f, eng::TextAlign::MiddleCenter, true),
                         control, white);
    }

    if (ad.format == AdFormat::Rewarded) {
        int seconds = static_cast<int>(std::ceil(ad.secondsLeft() - 1e-6));
        std::string line = ad.finished ? "Reward earned!" : "Reward in " + std::to_string(seconds) + " s";
        painter.drawText(line, overlayText(44.0f, eng::TextAlign::MiddleCenter, true),
                         {0.0f, 180.0f, screenWidth, 70.0f}, white);
    }

    eng::ScreenRect card{90.0f, 540.0f, 900.0f, 850.0f};
    // The shadow goes down before the card, shifted right and down, so only its edges stay
    // visible.
    painter.fillRect({card.x + 12.0f, card.y + 16.0f, card.width, card.height}, withAlpha(ink, 0.25f));
    painter.fillRect(card, white);
    eng::ScreenRect hero{card.x, card.y, card.width, 330.0f};
    painter.fillRect(hero, mix(palette.accent, palette.top, 0.35f));
    painter.fillRect({card.x + 60.0f, card.y + 60.0f, 160.0f, 160.0f}, withAlpha(white, 0.22f));
    painter.fillRect({card.x + 640.0f, card.y + 40.0f, 200.0f, 200.0f}, withAlpha(white, 0.16f));
    painter.fillRect({card.x + 420.0f, card.y + 150.0f, 110.0f, 110.0f}, withAlpha(white, 0.30f));

    // The icon straddles the hero's lower edge: it spans y 790 to 1010 and the hero ends at 870.
    drawIcon(painter, {card.x + 60.0f, card.y + 250.0f, 220.0f, 220.0f}, palette, ad.appName);
    painter.drawText(ad.appName, overlayText(56.0f, eng::TextAlign::MiddleLeft, true),
                     {card.x + 310.0f, card.y + 360.0f, 570.0f, 80.0f}, ink);
    painter.drawText(ad.tagline, overlayText(32.0f, eng::TextAlign::MiddleLeft),
                     {card.x + 310.0f, card.y + 430.0f, 570.0f, 56.0f}, grey);
    painter.drawText("4.8 stars     1M+ downloads     Free", overlayText(34.0f, eng::TextAlign::MiddleCenter),
                     {card.x, card.y + 530.0f, card.width, 56.0f}, grey);
    eng::ScreenRect install{card.x + 60.0f, card.y + 640.0f, card.width - 120.0f, 150.0f};
    painter.fillRect(install, palette.accent);
    painter.drawText("INSTALL", overlayText(60.0f, eng::TextAlign::MiddleCenter, true), install, white);

    painter.drawText("The game goes on after this ad", overlayText(34.0f, eng::TextAlign::MiddleCenter),
                     {0.0f, 1760.0f, screenWidth, 60.0f}, withAlpha(white, 0.9f));
    // A zero duration counts as complete, which avoids dividing by zero, and the cap keeps the bar
    // on screen once elapsed passes duration. At 1.5 of 3 seconds the bar is 540 wide.
    float progress = ad.duration > 0.0 ? static_cast<float>(std::min(1.0, ad.elapsed / ad.duration)) : 1.0f;
    painter.fillRect({0.0f, screenHeight - 20.0f, screenWidth, 20.0f}, withAlpha(ink, 0.3f));
    painter.fillRect({0.0f, screenHeight - 20.0f, screenWidth * progress, 20.0f}, withAlpha(white, 0.85f));
}

} // namespace

// Both the drawing and the touch test start from this rectangle, so moving it moves them together.
eng::ScreenRect AdNetworks::closeControl()
{
    return {screenWidth - 150.0f, 40.0f, 110.0f, 110.0f};
}

eng::ScreenRect AdNetworks::bannerStrip()
{
    return {0.0f, screenHeight - 150.0f, screenWidth, 150.0f};
}

// Repeated calls do nothing, so each pass is registered once. The passes capture `this`, so this
// object must still exist whenever they run.
void AdNetworks::attachOverlay()
{
    if (overlayAttached_) {
        return;
    }
    overlayAttached_ = true;
    // The banner lies under the panels the player opens (pass 305); a full-screen ad covers them too.
    eng::Renderer::of(engine_).addPass(300, "ad banner",
                                       [this](eng::Painter& painter) { drawBannerPass(painter); });
    eng::Renderer::of(engine_).addPass(310, "ads", [this](eng::Painter& painter) { drawOverlay(painter); });
}

void AdNetworks::drawBannerPass(eng::Painter& painter) const
{
    BannerInfo info = banner();
    if (info.state == BannerState::Shown) {
        drawBanner(painter, info);
    }
}

void AdNetworks::drawOverlay(eng::Painter& painter) const
{
    if (shown_) {
        drawFullScreen(painter, shown_->ad);
    }
}

// Returns true to swallow the whole batch of touches and false to let it through to the game.
bool AdNetworks::takeTouches(const std::vector<eng::Touch>& touches)
{
    if (!shown_) {
        return false;
    }
    // A full-screen ad covers the game: no touch or back key reaches the scene underneath. Its close
    // control (a little larger than the drawn cross, for a finger) takes a tap once it is closable.
    if (overlayAttached_ && shown_->ad.closable) {
        eng::ScreenRect control = closeControl();
        // Adds 30 units on each side, turning the 110 square into a 170 one: x 900 to 1070, y 10
        // to 180.
        eng::ScreenRect target{control.x - 30.0f, control.y - 30.0f, control.width + 60.0f,
                               control.height + 60.0f};
        for (const eng::Touch& touch : touches) {
            // Only a touch that begins here counts, so a finger already resting on the spot when
            // the control appears does not close the ad.
            if (touch.phase == eng::TouchPhase::Began && target.contains(touch.position)) {
                // Closing may empty `shown_`, so the loop stops here and reads nothing more from
                // it.
                closeShownAd();
                break;
            }
        }
    }
    // Still true when the ad has just been closed, so the closing tap does not also press
    // something underneath.
    return true;
}

} // namespace platform
