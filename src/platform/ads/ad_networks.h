#pragma once

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/color.h"
#include "engine/render/painter.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/ads/primary_ad_sdk.h"
#include "platform/ads/second_ad_sdk.h"
#include "platform/ads/video_ad_service.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace detail {
class SimulatedPrimary;
class SimulatedVideo;
class SimulatedMediation;
class SimulatedSecond;
} // namespace detail

// The four ad sources as they behave on a phone, simulated: a load completes after a short delay of
// game time (or fails with a message when the source is set to nofill), a shown ad covers the screen
// with a countdown, and every event is raised on the main thread in this subsystem's animate phase,
// in the order the real SDKs raise them. Only one full-screen ad shows at a time.
//
// A shown ad ends when the player closes it (the close control appears when the countdown is over; a
// rewarded video can be closed after a second, which skips it), or by itself at the end of the
// countdown when auto-close is on (headless runs and tests, where nobody taps). An ad of a source set to
// skip is closed half-way through, as by a player who gives up: a rewarded video then earns nothing.
class AdNetworks : public eng::Subsystem {
public:
    static AdNetworks& of(eng::Engine& engine);
    explicit AdNetworks(eng::Engine& engine);
    ~AdNetworks() override;

    PrimaryAdSdk& primary();
    VideoAdService& video();
    MediationSdk& mediation();
    SecondAdSdk& second();

    // Which formats a source serves: the primary SDK all three; the others interstitials and rewarded.
    static bool offers(AdSource source, AdFormat format);
    // Raises std::invalid_argument for a format the source does not serve.
    void setFill(AdSource source, AdFormat format, AdFill fill);
    AdFill fill(AdSource source, AdFormat format) const;

    struct Timing {
        double loadSeconds = 0.5;
        double interstitialSeconds = 3.0;
        double rewardedSeconds = 6.0;
        double skipAfterSeconds = 1.0; // a rewarded video's close control appears after this
        double retrySeconds = 2.0;     // sources that load on their own try again after a failed load
    };
    Timing& timing() { return timing_; }
    bool autoClose() const { return autoClose_; }
    void setAutoClose(bool autoClose) { autoClose_ = autoClose; }

    // The full-screen ad on screen, for the presentation layer.
    struct ShownAd {
        AdSource source = AdSource::Primary;
        AdFormat format = AdFormat::Interstitial;
        std::string appName;
        std::string tagline;
        int palette = 0;
        double duration = 0.0;
        double elapsed = 0.0;
        bool finished = false; // the countdown is over (a rewarded video has earned its reward)
        bool closable = false;
        double secondsLeft() const { return duration > elapsed ? duration - elapsed : 0.0; }
    };
    const ShownAd* shownAd() const { return shown_ ? &shown_->ad : nullptr; }
    // The close control: ends the shown ad when it is closable. A rewarded video closed before the end
    // of its countdown counts as skipped.
    bool closeShownAd();

    // The primary SDK's banner, the most recent one not destroyed: absent, hidden (hidden, loading or
    // failed to load) or shown (loaded and on screen at the bottom edge).
    enum class BannerState { Absent, Hidden, Shown };
    struct BannerInfo {
        BannerState state = BannerState::Absent;
        std::string appName;
        int palette = 0;
    };
    BannerInfo banner() const;

    // Draws the banner in a renderer pass at order 300, under the panels the game opens, and the shown
    // ad at order 310, over them, and takes a tap on the close control. Call once the renderer exists.
    void attachOverlay();
    void drawBannerPass(eng::Painter& painter) const;
    void drawOverlay(eng::Painter& painter) const;
    // Where the close control is on the 1080x1920 screen, and the banner's strip.
    static eng::ScreenRect closeControl();
    static eng::ScreenRect bannerStrip();

    void animate(float deltaTime) override;
    // Input's filter while a full-screen ad shows: it takes every touch (a tap may close the ad).
    bool takeTouches(const std::vector<eng::Touch>& touches);

    // For the simulated SDKs.
    eng::Engine& engine() { return engine_; }
    void after(double seconds, std::function<void()> action);
    // Puts a full-screen ad on screen; false when another one is showing. `finished` runs when the
    // countdown is over, `closed(skipped)` when the ad leaves the screen.
    bool present(AdSource source, AdFormat format, std::function<void()> finished,
                 std::function<void(bool skipped)> closed);
    // A made-up advertised app for a new ad: its name, tagline and colours.
    struct Creative {
        std::string appName;
        std::string tagline;
        int palette = 0;
    };
    Creative nextCreative();

private:
    struct Showing {
        ShownAd ad;
        bool skips = false;
        std::function<void()> finished;
        std::function<void(bool)> closed;
    };
    struct Timer {
        double due = 0.0;
        std::function<void()> action;
    };
    void endShown(bool skipped);

    eng::Engine& engine_;
    Timing timing_;
    bool autoClose_ = true;
    bool overlayAttached_ = false;
    double clock_ = 0.0;
    int creatives_ = 0;
    std::array<AdFill, 12> fills_{};
    std::vector<Timer> timers_;
    std::optional<Showing> shown_;
    std::unique_ptr<detail::SimulatedPrimary> primary_;
    std::unique_ptr<detail::SimulatedVideo> video_;
    std::unique_ptr<detail::SimulatedMediation> mediation_;
    std::unique_ptr<detail::SimulatedSecond> second_;
};

} // namespace platform
