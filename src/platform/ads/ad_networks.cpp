/*
 * Simulates four ad SDKs on one clock and one screen, both owned by AdNetworks. A load or a
 * delayed event is queued with after() and runs from animate(), which also advances the
 * full-screen ad. To show such an ad, an SDK calls present() with a finished and a closed
 * callback, and present() refuses while another ad is up. Each SDK keeps its own load states and
 * turns these callbacks into its own style of events, results or messages. What a load yields is
 * decided by the fill set for that source and format.
 */
#include "platform/ads/ad_networks.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

#include <map>
#include <stdexcept>

namespace platform {

const char* adSourceName(AdSource source)
{
    switch (source) {
    case AdSource::Primary:
        return "primary";
    case AdSource::Video:
        return "video";
    case AdSource::Mediation:
        return "mediation";
    case AdSource::Second:
        return "second";
    }
    // Reached by a value that has no case above. Without a default label, a compiler can warn when
    // a new enumerator is left unnamed.
    return "?";
}

const char* adFormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "?";
}

namespace detail {

namespace {
constexpr const char* noFillMessage = "No fill";
} // namespace

// ---- primary SDK ----

class SimulatedBanner : public BannerView {
public:
    SimulatedBanner(AdNetworks& networks, AdNetworks::Creative creative)
        : networks_(networks), creative_(std::move(creative))
    {
    }

    // A call is ignored after destroy() or while a load is running. A finished banner may load
    // again, and if that load gets no fill, the earlier loaded state stays.
    void loadAd(const AdRequest&) override
    {
        if (destroyed_ || loading_) {
            return;
        }
        loading_ = true;
        networks_.after(networks_.timing().loadSeconds, [this] {
            loading_ = false;
            // destroy() may have been called during the wait, and then neither event is raised.
            if (destroyed_) {
                return;
            }
            eng::Log& log = networks_.engine().log();
            // The fill is read when the load ends, not when it was requested, so a change made
            // during the wait still counts.
            if (networks_.fill(AdSource::Primary, AdFormat::Banner) == AdFill::NoFill) {
                onAdFailedToLoad.raise(log, "Banner failed to load", noFillMessage);
            } else {
                loaded_ = true;
                onAdLoaded.raise(log, "Banner loaded");
            }
        });
    }
    // Showing before the load ends is remembered, so the banner comes on screen once loaded_ turns
    // true.
    void show() override { visible_ = !destroyed_; }
    void hide() override { visible_ = false; }
    void destroy() override
    {
        destroyed_ = true;
        visible_ = false;
        loaded_ = false;
    }

    bool destroyed() const { return destroyed_; }
    bool onScreen() const { return loaded_ && visible_ && !destroyed_; }
    const AdNetworks::Creative& creative() const { return creative_; }

private:
    AdNetworks& networks_;
    AdNetworks::Creative creative_;
    bool loading_ = false;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

// An interstitial that serves for one showing. It goes from New through Loading to Loaded or
// Failed, then from Loaded to Shown, and nothing leads back to New, so another ad needs another
// object.
class SimulatedInterstitial : public InterstitialAd {
public:
    explicit SimulatedInterstitial(AdNetworks& networks) : networks_(networks) {}

    void loadAd(const AdRequest&) override
    {
        if (state_ != State::New) {
            return;
        }
        state_ = State::Loading;
        networks_.after(networks_.timing().loadSeconds, [this] {
            // destroy() during the wait changes the state, which drops the result of the load
            // without an event.
            if (state_ != State::Loading) {
                return;
            }
            eng::Log& log = networks_.engine().log();
            if (networks_.fill(AdSource::Primary, AdFormat::Interstitial) == AdFill::NoFill) {
                state_ = State::Failed;
                onAdFailedToLoad.raise(log, "Interstitial failed to load", noFillMessage);
            } else {
                state_ = State::Loaded;
                onAdLoaded.raise(log, "Interstitial loaded");
            }
        });
    }
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override
    {
        eng::Log& log = networks_.engine().log();
        if (state_ != State::Loaded) {
            log.warning("Primary ad SDK: the interstitial is not ready to be shown");
            return;
        }
        // The finished callback is empty because an interstitial gives no reward. Closing raises
        // the same event whether the ad was skipped or seen to its end.
        bool shown = networks_.present(
            AdSource::Primary, AdFormat::Interstitial, [] {},
            [this, &log](bool) { onAdClosed.raise(log, "Interstitial closed"); });
        if (!shown) {
            log.warning("Primary ad SDK: another ad is on screen");
            return;
        }
        // Set only once present() has accepted the ad, so a refused one remains Loaded and can be
        // shown later.
        state_ = State::Shown;
        // A delay of 0 moves the event to the next animate(), so the handler does not run inside
        // the caller's show().
        networks_.after(0.0, [this, &log] { onAdOpening.raise(log, "Interstitial opening"); });
    }
    void destroy() override { state_ = State::Destroyed; }

private:
    enum class State { New, Loading, Loaded, Failed, Shown, Destroyed };
    AdNetworks& networks_;
    State state_ = State::New;
};

// A reusable rewarded video: after closing, or after a failed load, it returns to Empty and can be
// loaded again. It does not reload by itself, so the game has to call loadAd() each time.
class SimulatedRewardBasedVideo : public RewardBasedVideoAd {
public:
    explicit SimulatedRewardBasedVideo(AdNetworks& networks) : networks_(networks) {}

    void loadAd(const AdRequest&, const std::string&) override
    {
        if (state_ != State::Empty) {
            return;
        }
        state_ = State::Loading;
        networks_.after(networks_.timing().loadSeconds, [this] {
            eng::Log& log = networks_.engine().log();
            if (networks_.fill(AdSource::Primary, AdFormat::Rewarded) == AdFill::NoFill) {
                state_ = State::Empty;
                onAdFailedToLoad.raise(log, "Rewarded video failed to load", noFillMessage);
            } else {
                state_ = State::Loaded;
                onAdLoaded.raise(log, "Rewarded video loaded");
            }
        });
    }
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override
    {
        eng::Log& log = networks_.engine().log();
        if (state_ != State::Loaded) {
            log.warning("Primary ad SDK: no rewarded video is loaded");
            return;
        }
        bool shown = networks_.present(
            AdSource::Primary, AdFormat::Rewarded,
            [this, &log] {
                // Runs when the full duration has passed, before the ad closes. A skipped ad never
                // gets here and so gives no reward.
                onAdRewarded.raise(log, "Rewarded video rewarded", Reward{"coins", 10.0});
            },
            [this, &log](bool) {
                // Emptied before the event, so that a closed handler can call loadAd() at once; in
                // any other state that call would be ignored.
                state_ = State::Empty;
                onAdClosed.raise(log, "Rewarded video closed");
            });
        if (!shown) {
            log.warning("Primary ad SDK: another ad is on screen");
            return;
        }
        state_ = State::Showing;
        networks_.after(0.0, [this, &log] {
            onAdOpening.raise(log, "Rewarded video opening");
            onAdStarted.raise(log, "Rewarded video started");
        });
    }

private:
    enum class State { Empty, Loading, Loaded, Showing };
    AdNetworks& networks_;
    State state_ = State::Empty;
};

class SimulatedPrimary : public PrimaryAdSdk {
public:
    explicit SimulatedPrimary(AdNetworks& networks) : networks_(networks) {}

    SdkRef<BannerView> createBanner(const std::string&, AdSize, AdPosition) override
    {
        // A banner takes its creative when it is created, not when it loads, so even one that is
        // never shown moves the shared sequence on.
        banners_.push_back(std::make_shared<SimulatedBanner>(networks_, networks_.nextCreative()));
        return SdkRef<BannerView>(std::shared_ptr<BannerView>(banners_.back()));
    }
    // The SDK keeps every object it made for the whole run, so a dropped one is never freed under an
    // event that is still due.
    SdkRef<InterstitialAd> createInterstitial(const std::string&) override
    {
        interstitials_.push_back(std::make_shared<SimulatedInterstitial>(networks_));
        return SdkRef<InterstitialAd>(std::shared_ptr<InterstitialAd>(interstitials_.back()));
    }
    SdkRef<RewardBasedVideoAd> rewardBasedVideo() override
    {
        // Made on first request, and the same object is returned from then on, so callers share
        // its handlers and its load state.
        if (!rewarded_) {
            rewarded_ = std::make_shared<SimulatedRewardBasedVideo>(networks_);
        }
        return SdkRef<RewardBasedVideoAd>(std::shared_ptr<RewardBasedVideoAd>(rewarded_));
    }

    // Gives the newest banner that is not destroyed. If A and then B were created and B was
    // destroyed, the result is A; with no live banner it is null. The object still belongs to
    // banners_.
    const SimulatedBanner* currentBanner() const
    {
        for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
            if (!(*it)->destroyed()) {
                return it->get();
            }
        }
        return nullptr;
    }

private:
    AdNetworks& networks_;
    std::vector<std::shared_ptr<SimulatedBanner>> banners_;
    std::vector<std::shared_ptr<SimulatedInterstitial>> interstitials_;
    std::shared_ptr<SimulatedRewardBasedVideo> rewarded_;
};

// ---- the engine's video-ad service ----

class SimulatedVideo : public VideoAdService {
public:
    explicit SimulatedVideo(AdNetworks& networks) : networks_(networks) {}

    // Starts loading both placements; later calls change nothing. Until then the map is empty, so
    // no placement is ready and show() reports Failed.
    void initialize(const std::string&, bool) override
    {
        if (initialized_) {
            return;
        }
        initialized_ = true;
        placements_[defaultPlacement] = State::Empty;
        placements_[rewardedPlacement] = State::Empty;
        load(defaultPlacement);
        load(rewardedPlacement);
    }
    bool isInitialized() const override { return initialized_; }
    bool isReady(const std::string& placement) const override
    {
        // Uses find(), as the index operator would add an entry for an unknown placement.
        auto found = placements_.find(name(placement));
        return found != placements_.end() && found->second == State::Ready;
    }
    void show(const std::string& placement, std::function<void(ShowResult)> result) override
    {
        std::string id = name(placement);
        eng::Log& log = networks_.engine().log();
        // Keeps its own copy of the callback because it may run many frames after show() has
        // returned. An empty callback is accepted and nothing is reported.
        auto report = [result, &log](ShowResult outcome) {
            if (result) {
                eng::guarded(log, "Video ad result", [&] { result(outcome); });
            }
        };
        // The failure is queued rather than reported here, so the callback never runs before
        // show() returns.
        if (!isReady(id)) {
            networks_.after(0.0, [report] { report(ShowResult::Failed); });
            return;
        }
        bool shown = networks_.present(
            AdSource::Video, formatOf(id), [] {},
            [this, id, report](bool skipped) {
                // The next load begins before the result is reported. A callback that shows the
                // same placement again at once gets Failed, because it is still loading.
                placements_[id] = State::Empty;
                load(id);
                report(skipped ? ShowResult::Skipped : ShowResult::Finished);
            });
        if (!shown) {
            networks_.after(0.0, [report] { report(ShowResult::Failed); });
            return;
        }
        placements_[id] = State::Showing;
    }

private:
    enum class State { Empty, Loading, Ready, Showing };
    static std::string name(const std::string& placement)
    {
        return placement.empty() ? defaultPlacement : placement;
    }
    static AdFormat formatOf(const std::string& placement)
    {
        // Every placement other than the rewarded one counts as an interstitial. This picks both
        // the fill that is consulted and how long the ad lasts.
        return placement == rewardedPlacement ? AdFormat::Rewarded : AdFormat::Interstitial;
    }
    // The service keeps its placements filled on its own, trying again after a failed load.
    void load(const std::string& placement)
    {
        // Sets Loading whatever the state was, so callers must make sure no load or showing of
        // this placement is under way.
        placements_[placement] = State::Loading;
        networks_.after(networks_.timing().loadSeconds, [this, placement] {
            if (networks_.fill(AdSource::Video, formatOf(placement)) == AdFill::NoFill) {
                placements_[placement] = State::Empty;
                // The wait before a retry comes on top of the load time. With a load of 1 s and a
                // retry of 5 s, failed loads would end at about 1, 7 and 13 s.
                networks_.after(networks_.timing().retrySeconds, [this, placement] {
                    if (placements_[placement] == State::Empty) {
                        load(placement);
                    }
                });
            } else {
                placements_[placement] = State::Ready;
            }
        });
    }

    AdNetworks& networks_;
    bool initialized_ = false;
    std::map<std::string, State> placements_;
};

// ---- mediation SDK ----

class SimulatedMediation : public MediationSdk {
public:
    explicit SimulatedMediation(AdNetworks& networks) : networks_(networks) {}

    void init(const std::string& appKey, const std::vector<MediationAdUnit>& adUnits) override
    {
        // Checked before any unit is switched on, so a failed init() leaves the state as it was.
        if (appKey.empty()) {
            throw eng::Failure("Mediation SDK: the app key is empty");
        }
        for (MediationAdUnit unit : adUnits) {
            // An interstitial unit is only permitted here and waits for loadInterstitial(), while
            // a rewarded one starts loading at once. The test of rewardedUnit_ keeps a repeated
            // unit or a second init() from starting another chain of loads.
            if (unit == MediationAdUnit::Interstitial) {
                interstitialUnit_ = true;
            } else if (!rewardedUnit_) {
                rewardedUnit_ = true;
                loadRewarded();
            }
        }
    }
    void loadInterstitial() override
    {
        eng::Log& log = networks_.engine().log();
        if (!interstitialUnit_) {
            networks_.after(0.0, [this, &log] {
                interstitialAdLoadFailedEvent.raise(log, "Mediation interstitial load failed",
                                                    MediationError{508, "Interstitial was not initialised"});
            });
            return;
        }
        // A request while an ad is loading, ready or showing is dropped without an event. After a
        // close or a failed load the state is Empty and the game must ask again.
        if (interstitial_ != State::Empty) {
            return;
        }
        interstitial_ = State::Loading;
        networks_.after(networks_.timing().loadSeconds, [this, &log] {
            if (networks_.fill(AdSource::Mediation, AdFormat::Interstitial) == AdFill::NoFill) {
                interstitial_ = State::Empty;
                interstitialAdLoadFailedEvent.raise(log, "Mediation interstitial load failed",
                                                    MediationError{509, "No ads to show"});
            } else {
                interstitial_ = State::Ready;
                interstitialAdReadyEvent.raise(log, "Mediation interstitial ready");
            }
        });
    }
    bool isInterstitialReady() const override { return interstitial_ == State::Ready; }
    void showInterstitial() override
    {
        eng::Log& log = networks_.engine().log();
        // present() is called only for a ready ad, so an unready one neither takes the screen nor
        // uses up a creative. Both refusals end in the same show-failed event, but an ad refused
        // because the screen was taken stays Ready.
        bool shown = interstitial_ == State::Ready &&
                     networks_.present(
                         AdSource::Mediation, AdFormat::Interstitial, [] {},
                         [this, &log](bool) {
                             interstitial_ = State::Empty;
                             interstitialAdClosedEvent.raise(log, "Mediation interstitial closed");
                         });
        if (!shown) {
            networks_.after(0.0, [this, &log] {
                interstitialAdShowFailedEvent.raise(log, "Mediation interstitial show failed",
                                                    MediationError{509, "No ads to show"});
            });
            return;
        }
        interstitial_ = State::Showing;
        networks_.after(0.0, [this, &log] {
            interstitialAdOpenedEvent.raise(log, "Mediation interstitial opened");
            interstitialAdShowSucceededEvent.raise(log, "Mediation interstitial shown");
        });
    }
    bool isRewardedVideoAvailable() const override { return rewarded_ == State::Ready; }
    void showRewardedVideo() override
    {
        eng::Log& log = networks_.engine().log();
        bool shown = rewarded_ == State::Ready &&
                     networks_.present(
                         AdSource::Mediation, AdFormat::Rewarded,
                         [this, &log] {
                             // A full viewing raises ended, then rewarded, and closed once the ad
                             // leaves the screen. A skipped one raises closed alone.
                             rewardedVideoAdEndedEvent.raise(log, "Mediation rewarded video ended");
                             rewardedVideoAdRewardedEvent.raise(
                                 log, "Mediation rewarded video rewarded",
                                 MediationPlacement{"DefaultRewardedVideo", "Virtual Item", 1});
                         },
                         [this, &log](bool) {
                             // The handler runs while rewarded_ is still Showing, so the video
                             // reads as unavailable there. The next load starts after it returns.
                             rewardedVideoAdClosedEvent.raise(log, "Mediation rewarded video closed");
                             loadRewarded();
                         });
        if (!shown) {
            networks_.after(0.0, [this, &log] {
                rewardedVideoAdShowFailedEvent.raise(log, "Mediation rewarded video show failed",
                                                     MediationError{509, "No ads to show"});
            });
            return;
        }
        rewarded_ = State::Showing;
        networks_.after(0.0, [this, &log] {
            rewardedVideoAdOpenedEvent.raise(log, "Mediation rewarded video opened");
            // Availability is reported as false when a video opens and as true when a load
            // succeeds. A failed load reports nothing, since the value was false already.
            rewardedVideoAvailabilityChangedEvent.raise(log, "Mediation rewarded video availability", false);
            rewardedVideoAdStartedEvent.raise(log, "Mediation rewarded video started");
        });
    }

private:
    enum class State { Empty, Loading, Ready, Showing };
    // Rewarded videos load on their own, and again after a failed load.
    void loadRewarded()
    {
        rewarded_ = State::Loading;
        networks_.after(networks_.timing().loadSeconds, [this] {
            if (networks_.fill(AdSource::Mediation, AdFormat::Rewarded) == AdFill::NoFill) {
                rewarded_ = State::Empty;
                networks_.after(networks_.timing().retrySeconds, [this] {
                    // Checked again after the wait, so a retry cannot replace a state that has
                    // changed in the meantime.
                    if (rewarded_ == State::Empty) {
                        loadRewarded();
                    }
                });
                return;
            }
            rewarded_ = State::Ready;
            rewardedVideoAvailabilityChangedEvent.raise(networks_.engine().log(),
                                                        "Mediation rewarded video availability", true);
        });
    }

    AdNetworks& networks_;
    bool interstitialUnit_ = false;
    bool rewardedUnit_ = false;
    State interstitial_ = State::Empty;
    State rewarded_ = State::Empty;
};

// ---- second SDK ----

class SimulatedSecond : public SecondAdSdk {
public:
    explicit SimulatedSecond(AdNetworks& networks) : networks_(networks) {}

    // These three setters only store their values. The key and the initialized flag are tested
    // when a load ends, and the receiver is looked up for each event, so their order among
    // themselves does not matter.
    void setSdkKey(const std::string& key) override { key_ = key; }
    void initializeSdk() override { initialized_ = true; }
    void setEventReceiver(const std::string& objectName) override { receiver_ = objectName; }

    void preloadInterstitial() override { load(interstitial_, AdFormat::Interstitial, "LOADEDINTER"); }
    bool hasPreloadedInterstitial() const override { return interstitial_ == State::Ready; }
    void showInterstitial() override
    {
        if (interstitial_ != State::Ready) {
            networks_.engine().log().warning("Second ad SDK: no interstitial is preloaded");
            return;
        }
        bool shown = networks_.present(
            AdSource::Second, AdFormat::Interstitial, [] {},
            [this](bool) {
                interstitial_ = State::Empty;
                send("HIDDENINTER");
            });
        // If another ad holds the screen, this one stays Ready for a later call and no message is
        // sent.
        if (shown) {
            interstitial_ = State::Showing;
            networks_.after(0.0, [this] { send("DISPLAYEDINTER"); });
        }
    }

    void loadRewardedInterstitial() override { load(rewarded_, AdFormat::Rewarded, "LOADEDREWARDED"); }
    bool isIncentInterstitialReady() const override { return rewarded_ == State::Ready; }
    void showRewardedInterstitial() override
    {
        if (rewarded_ != State::Ready) {
            networks_.engine().log().warning("Second ad SDK: no rewarded interstitial is loaded");
            return;
        }
        bool shown = networks_.present(
            AdSource::Second, AdFormat::Rewarded,
            [this] {
                // Sent at the end of a full viewing. The closed callback sends the same stop
                // message only for a skipped ad, so the receiver gets it once either way.
                send("VIDEOSTOPPED");
                send("REWARDAPPROVEDINFO|10|coins");
            },
            [this](bool skipped) {
                // Emptied before the messages go out, so a receiver can ask for the next load
                // while handling them.
                rewarded_ = State::Empty;
                if (skipped) {
                    send("VIDEOSTOPPED");
                    send("USERCLOSEDEARLY");
                }
                send("HIDDENREWARDED");
            });
        if (shown) {
            rewarded_ = State::Showing;
            networks_.after(0.0, [this] {
                send("DISPLAYEDREWARDED");
                send("VIDEOBEGAN");
            });
        }
    }

private:
    enum class State { Empty, Loading, Ready, Showing };

    // Serves both kinds of ad by taking the member that holds the state. The timer keeps a
    // reference to it, so it must be a member of this object; a local variable would be gone when
    // the load ends.
    void load(State& state, AdFormat format, const char* loadedEvent)
    {
        if (state != State::Empty) {
            return;
        }
        state = State::Loading;
        networks_.after(networks_.timing().loadSeconds, [this, &state, format, loadedEvent] {
            // A missing key or a skipped initializeSdk() appears as a failed load after the usual
            // wait. There is no automatic retry: the state returns to Empty and the game has to
            // ask again.
            if (!initialized_ || key_.empty() || networks_.fill(AdSource::Second, format) == AdFill::NoFill) {
                state = State::Empty;
                send("LOADFAILED");
            } else {
                state = State::Ready;
                send(loadedEvent);
            }
        });
    }

    // Events go to the first active scene object with the receiver's name, as a named message.
    void send(const std::string& text)
    {
        eng::Engine& engine = networks_.engine();
        // With no receiver set, events are dropped without a warning; a name that matches no
        // object is logged below.
        if (receiver_.empty()) {
            return;
        }
        eng::GameObject* target = nullptr;
        engine.forEachObject(
            [&](eng::GameObject& object) {
                // The walk goes on after a match, so the null test is what keeps the first object
                // rather than the last.
                if (target == nullptr && object.name() == receiver_) {
                    target = &object;
                }
            },
            false);
        if (target == nullptr) {
            engine.log().warning("Second ad SDK: no object named " + receiver_ + " for the event " + text);
            return;
        }
        // The whole event is one string, with any fields separated by bars, as in
        // REWARDAPPROVEDINFO|10|coins. The receiver has to split it.
        target->sendMessage(eventMessage, {eng::Value(text)});
    }

    AdNetworks& networks_;
    std::string key_;
    std::string receiver_;
    bool initialized_ = false;
    State interstitial_ = State::Empty;
    State rewarded_ = State::Empty;
};

} // namespace detail

// ---- the simulation ----

PrimaryAdSdk& PrimaryAdSdk::of(eng::Engine& engine)
{
    // This and the three accessors below go through the engine's AdNetworks, which is why the SDKs
    // share one clock and one screen.
    return AdNetworks::of(engine).primary();
}
VideoAdService& VideoAdService::of(eng::Engine& engine)
{
    return AdNetworks::of(engine).video();
}
MediationSdk& MediationSdk::of(eng::Engine& engine)
{
    return AdNetworks::of(engine).mediation();
}
SecondAdSdk& SecondAdSdk::of(eng::Engine& engine)
{
    return AdNetworks::of(engine).second();
}

AdNetworks& AdNetworks::of(eng::Engine& engine)
{
    return engine.use<AdNetworks>();
}

// The SDK objects receive this object before its constructor body has run, so their constructors
// may only store the reference. Calling fill() from one would read the table before it is set
// below.
AdNetworks::AdNetworks(eng::Engine& engine)
    : engine_(engine), primary_(std::make_unique<detail::SimulatedPrimary>(*this)),
      video_(std::make_unique<detail::SimulatedVideo>(*this)),
      mediation_(std::make_unique<detail::SimulatedMediation>(*this)),
      second_(std::make_unique<detail::SimulatedSecond>(*this))
{
    fills_.fill(AdFill::Fill);
    eng::Input::of(engine).addFilter(
        [this](const std::vector<eng::Touch>& touches) { return takeTouches(touches); });
}

AdNetworks::~AdNetworks()
{
    // Pending events refer to the SDK objects: drop them first.
    timers_.clear();
    // The callbacks of an ad still on screen refer to the SDK objects too. They are dropped
    // without being called, so nothing is reported as closed at shutdown.
    shown_.reset();
}

PrimaryAdSdk& AdNetworks::primary()
{
    return *primary_;
}
VideoAdService& AdNetworks::video()
{
    return *video_;
}
MediationSdk& AdNetworks::mediation()
{
    return *mediation_;
}
SecondAdSdk& AdNetworks::second()
{
    return *second_;
}

bool AdNetworks::offers(AdSource source, AdFormat format)
{
    // Only the primary source has banners; the other formats are offered by every source.
    return source == AdSource::Primary || format != AdFormat::Banner;
}

// Throws for a pair that is not offered, so a mistaken setting is not silently stored. A new value
// applies to loads that have yet to end and to ads not yet presented.
void AdNetworks::setFill(AdSource source, AdFormat format, AdFill fill)
{
    if (!offers(source, format)) {
        throw std::invalid_argument(std::string("the ") + adSourceName(source) + " ad source has no " +
                                    adFormatName(format) + " ads");
    }
    // Each source has a row of three formats: source value 2 with format value 1 lands at 7.
    // fill() must use the same formula, and a format value of 3 or more would run into the next
    // source's row.
    fills_[static_cast<std::size_t>(source) * 3 + static_cast<std::size_t>(format)] = fill;
}

AdFill AdNetworks::fill(AdSource source, AdFormat format) const
{
    return fills_[static_cast<std::size_t>(source) * 3 + static_cast<std::size_t>(format)];
}

// Even a delay of 0 waits for the next animate(), and a negative one counts as 0. At clock 2.0, a
// delay of 0.5 is due at 2.5.
void AdNetworks::after(double seconds, std::function<void()> action)
{
    timers_.push_back(Timer{clock_ + std::max(0.0, seconds), std::move(action)});
}

AdNetworks::Creative AdNetworks::nextCreative()
{
    // Made-up apps; the sequence is fixed so screenshots and logs are the same on every run.
    static const std::pair<const char*, const char*> apps[] = {
        {"Bubble Garden Saga", "Pop, match and grow!"},   {"Puppy Bakery", "Bake for cute customers"},
        {"Starlight Racer", "Drift through neon cities"}, {"Candy Castle Builder", "A kingdom of sweets"},
        {"Ocean Pals", "Rescue 500 sea friends"},         {"Pixel Farm Story", "Plant, harvest, trade"},
    };
    constexpr int count = static_cast<int>(sizeof apps / sizeof apps[0]);
    // Banners and full-screen ads draw on the same counter. The sixth call gives index 5 and the
    // seventh starts again at 0. The index doubles as the palette, so an app keeps its colours.
    int index = creatives_++ % count;
    return Creative{apps[index].first, apps[index].second, index};
}

bool AdNetworks::present(AdSource source, AdFormat format, std::function<void()> finished,
                         std::function<void(bool skipped)> closed)
{
    // A refusal changes nothing and drops both callbacks uncalled, so the caller has to report it.
    // After an accepted ad, finished runs only if the full duration passes, and closed runs when
    // the ad leaves the screen.
    if (shown_) {
        return false;
    }
    Creative creative = nextCreative();
    Showing showing;
    showing.ad.source = source;
    showing.ad.format = format;
    showing.ad.appName = creative.appName;
    showing.ad.tagline = creative.tagline;
    showing.ad.palette = creative.palette;
    showing.ad.duration =
        format == AdFormat::Rewarded ? timing_.rewardedSeconds : timing_.interstitialSeconds;
    // Read once here, so a later setFill() does not affect the ad on screen. Loads test only for
    // NoFill, so a Skip ad loads like a filled one.
    showing.skips = fill(source, format) == AdFill::Skip;
    showing.finished = std::move(finished);
    showing.closed = std::move(closed);
    shown_ = std::move(showing);
    return true;
}

bool AdNetworks::closeShownAd()
{
    if (!shown_ || !shown_->ad.closable) {
        return false;
    }
    // Closing before the end counts as a skip. A rewarded ad can become closable before it is
    // finished; an interstitial becomes closable only when it finishes.
    endShown(!shown_->ad.finished);
    return true;
}

// Needs an ad on screen, since shown_ is read without a test. The callback is moved out first
// because reset() destroys the object that holds it.
void AdNetworks::endShown(bool skipped)
{
    // Off the screen before the handlers run: a closed handler may show the next ad.
    auto closed = std::move(shown_->closed);
    shown_.reset();
    if (closed) {
        eng::guarded(engine_.log(), "Ad closed", [&] { closed(skipped); });
    }
}

AdNetworks::BannerInfo AdNetworks::banner() const
{
    BannerInfo info;
    if (const auto* banner = primary_->currentBanner()) {
        // Hidden also covers a banner that is still loading or whose load failed. Its name and
        // palette are filled in all the same.
        info.state = banner->onScreen() ? BannerState::Shown : BannerState::Hidden;
        info.appName = banner->creative().appName;
        info.palette = banner->creative().palette;
    }
    return info;
}

// One frame of the simulation: due timers first, then the ad on screen. For an ad shown between
// frames, the queued opening events therefore come before any finish or close.
void AdNetworks::animate(float deltaTime)
{
    clock_ += deltaTime;
    // Timers that come due run in the order they were set; ones set meanwhile wait for the next frame.
    std::vector<Timer> due;
    std::vector<Timer> later;
    for (auto& timer : timers_) {
        (timer.due <= clock_ + 1e-9 ? due : later).push_back(std::move(timer));
    }
    // Replaced before the actions run, because they may call after(). New timers then go into
    // timers_ and leave the list being walked untouched.
    timers_ = std::move(later);
    for (auto& timer : due) {
        eng::guarded(engine_.log(), "Ad SDK", timer.action);
    }

    // Tested after the timers, as one of them may have put an ad on screen.
    if (!shown_) {
        return;
    }
    ShownAd& ad = shown_->ad;
    ad.elapsed += deltaTime;
    // An ad set to Skip ends at half its length, so one of 30 s closes at 15 s. Leaving at once
    // matters: ad refers into shown_, which has been reset, and the reward below must not be
    // given.
    if (shown_->skips && ad.elapsed + 1e-9 >= ad.duration * 0.5) {
        endShown(true);
        return;
    }
    if (ad.format == AdFormat::Rewarded && ad.elapsed >= timing_.skipAfterSeconds) {
        ad.closable = true;
    }
    if (!ad.finished && ad.elapsed + 1e-9 >= ad.duration) {
        // Set before the callback, so that it runs once and an ad closed from inside it does not
        // count as skipped.
        ad.finished = true;
        ad.closable = true;
        // A copy, because the callback may close the ad and so destroy the stored one while it is
        // running.
        auto finished = shown_->finished;
        if (finished) {
            eng::guarded(engine_.log(), "Ad finished", finished);
        }
    }
    // The callback may have closed the ad, so shown_ is tested before ad is read. With autoClose_
    // off, a finished ad stays up until closeShownAd() is called.
    if (shown_ && ad.finished && autoClose_) {
        endShown(false);
    }
}

} // namespace platform
