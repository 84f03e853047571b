#pragma once

#include "engine/render/sprite.h"
#include "game/promo/promo_handler.h"
#include "game/promo/sequence_with_data.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {
class Button;
class GameObject;
class Image;
} // namespace eng

namespace game {

// The settings key that wakes a panel, and the order of the pick's two lookups.
struct PanelRules {
    const char* gateKey; // 1 once a panel of the class was enabled while the network was reachable
    bool spriteBeforeId; // the pick reads the icon before the item's Id
};

// A house-ad panel: shows the icon of a randomly picked promoted app, changes it every 2 seconds and
// opens the shown app's store page from GoToLink. It stays dormant until the device has once been
// online while such a panel was shown; from then on it works from its cache, offline too.
// The cross-promo panel and the native-ad panel are this class with their own profile and rules.
class PromoPanel : public PromoHandler {
public:
    static constexpr const char* siblingApp = "com.quendor.starlane.arcade";

    std::optional<std::string> link = std::string(siblingApp);
    eng::Handle<eng::Image> PromoImage;
    eng::Handle<eng::Button> PlayBtn;
    int randomNumberofApps = 0;
    std::optional<std::string> id;
    eng::SpriteRef img;
    std::shared_ptr<SequenceWithData> currentIconStep;

    // Opens "market://details?id=" + link (percent-encoded; nothing after "=" when link is absent).
    void GoToLink();
    // The refresh: fetch missing icons (all with forceReplace), pick and show one, ask once per process
    // for an update, wait 2 seconds and begin the next refresh.
    eng::Sequence updateUI(bool forceReplace) override;

protected:
    virtual const PanelRules& rules() const = 0;
    void onEnable() override;

private:
    void pick();
};

// The cross-promo panel.
class SelfCrossPromotionHandler : public PromoPanel {
public:
    static inline bool _updatesChecked = false;

    eng::Handle<eng::Button> OkBtn;
    eng::Handle<eng::GameObject> PromoWindow;

    const PromoProfile& profile() const override { return crossPromoProfile; }

protected:
    const PanelRules& rules() const override;
    bool& updatesChecked() override { return _updatesChecked; }
};

// The native-ad panel: the same panel from its own address, cache, gate key and update flag.
class NativeAdsHandler : public PromoPanel {
public:
    static inline bool _updatesChecked = false;

    const PromoProfile& profile() const override { return nativeAdsProfile; }

protected:
    const PanelRules& rules() const override;
    bool& updatesChecked() override { return _updatesChecked; }
};

} // namespace game
