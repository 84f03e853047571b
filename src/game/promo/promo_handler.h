#pragma once

#include "engine/core/component.h"
#include "game/promo/promo_cache.h"
#include "game/promo/promo_descriptor.h"
#include "game/promo/promo_profile.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class HttpRequest;
}

namespace game {

// What the three promo components share: the descriptor address, the log switch, the current
// descriptor, and the steps that keep the descriptor and icon files up to date. A component names its
// profile (file names, log prefix, what it drops and guards) and its class-wide update flag, and
// supplies the refresh, updateUI, that the apply step begins and waits for.
//
// Informational lines go to the debug log only when logOn is set; error lines always go to the error
// log. Every line starts with the profile's prefix.
class PromoHandler : public eng::Component {
public:
    bool logOn = false;
    std::string configFileUrl;
    std::optional<CrossPromoDescriptor> _currentDesc;

    virtual const PromoProfile& profile() const = 0;
    PromoCache cache() const;

    // Reads a document with this profile's rule for the running app; none (logged) when rejected.
    std::optional<CrossPromoDescriptor> parseResponse(std::string_view text);
    // Sets _currentDesc from the descriptor file (none when its text is rejected or unreadable).
    void loadConfig();
    // Marks the class as having asked for an update in this process and begins the download.
    void checkForUpdates();
    eng::Sequence DownloadJsonDescriptor();
    // The apply step (updateMoreAppsPage / updateNativeAds): the version rule, the cache update and
    // the refresh that follows it.
    eng::Sequence applyDescriptor(std::string responseJson);
    // Fetches icon `index` of the current descriptor into its icon file; produces true or false, or
    // nothing when the profile tests reachability and the network is down. A body that does not decode
    // as an image produces false and leaves a cached icon as it was.
    eng::Sequence downloadImage(int index);
    virtual eng::Sequence updateUI(bool forceReplace) = 0;

protected:
    // The class-wide flag: one per component class, for the life of the process.
    virtual bool& updatesChecked() = 0;
    void info(const std::string& text) const;
    void error(const std::string& text) const;
    // The running app's package identifier when this profile drops it while reading.
    std::optional<std::string> droppedAppId() const;
    std::string runningAppId() const;

    // The icon request of the panels' profiles: the latest request a chain made.
    std::shared_ptr<platform::HttpRequest> iconRequest_;

private:
    std::optional<std::string> iconUrl(int index, std::string& why) const;
};

} // namespace game
