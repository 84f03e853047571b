/*
 * Drives a promo panel from its first enable through an endless chain of refreshes. onEnable
 * passes the stored gate, then either shows the cached descriptor or starts a download, whose
 * apply step ends in the same updateUI. A refresh fills in icons, lets pick choose an app, waits,
 * and starts its successor. Chains can overlap, and they share _currentDesc and currentIconStep;
 * GoToLink uses the link that pick stored last.
 */
#include "game/promo/promo_panel.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/app/stored_flag.h"
#include "platform/network.h"
#include "platform/url_opener.h"

namespace game {

namespace {
constexpr PanelRules crossPromoRules{"PanelAds", false};
constexpr PanelRules nativeAdsRules{"NativeAdsHandle", true};
constexpr double rotationSeconds = 2.0;
} // namespace

const PanelRules& SelfCrossPromotionHandler::rules() const
{
    return crossPromoRules;
}

const PanelRules& NativeAdsHandler::rules() const
{
    return nativeAdsRules;
}

void PromoPanel::onEnable()
{
    auto& network = platform::Network::of(engine());
    auto& settings = engine().settings();
    bool reachable = network.reachable();
    readStoredFlag(engine(), rules().gateKey,
                   reachable ? "it is overwritten with 1" : "the panel stays hidden");
    if (reachable) {
        settings.setInt(rules().gateKey, 1);
    }
    // Enabled offline with nothing stored, the key reads 0 and the panel stops here. One enable
    // while online stores 1, and later offline enables then pass.
    if (settings.getInt(rules().gateKey, 0) != 1) {
        return;
    }
    if (cache().ConfigFileExists()) {
        loadConfig();
        start(updateUI(false));
    } else if (network.reachable()) {
        checkForUpdates();
    }
    info("data path: " + cache().GetSettingsFilePath().string());
}

void PromoPanel::GoToLink()
{
    platform::UrlOpener::of(engine()).open("market://details?id=" +
                                           platform::percentEncode(link.value_or("")));
}

void PromoPanel::pick()
{
    const auto& items = _currentDesc->Items;
    randomNumberofApps = engine().random().range(0, static_cast<int>(items.size()));
    PromoCache files = cache();
    auto logText = [this](const std::string& text) { info(text); };
    try {
        // In the native profile an unreadable icon file throws out of GetSprite. Reading the icon
        // first then leaves id untouched, so it still belongs to the picture that img kept.
        if (rules().spriteBeforeId) {
            img = files.GetSprite(randomNumberofApps, logText);
            id = eng::at(items, randomNumberofApps, "promoted apps").Id;
        } else {
            id = eng::at(items, randomNumberofApps, "promoted apps").Id;
            img = files.GetSprite(randomNumberofApps, logText);
        }
    } catch (const std::exception& failure) {
        info(failure.what());
    }
    // The picture and the link change together; without an icon the panel keeps showing the
    // earlier app and opens that app's page.
    if (img) {
        PromoImage->sprite = img;
        link = id;
    }
}

eng::Sequence PromoPanel::updateUI(bool forceReplace)
{
    if (!_currentDesc) {
        error("desciptor is NULL");
        co_return;
    }
    // The size is read again on each round because another chain may replace _currentDesc while
    // this one waits for an icon.
    for (int index = 0; index < static_cast<int>(_currentDesc->Items.size()); ++index) {
        if (cache().ImageExists(index) && !forceReplace) {
            continue;
        }
        currentIconStep = std::make_shared<SequenceWithData>(*this, downloadImage(index));
        // This copy keeps the awaited step alive if another chain puts a newer one into
        // currentIconStep.
        auto step = currentIconStep;
        co_await step->outer();
        // Another chain may have begun a newer step meanwhile; the latest one is what counts.
        if (!currentIconStep->resultIsTrue()) {
            error("Failded to load image");
        }
    }
    pick();
    // A forced refresh comes from a download just applied, so it does not ask for another.
    if (!forceReplace && !updatesChecked() && platform::Network::of(engine()).reachable()) {
        checkForUpdates();
    }
    co_await eng::wait(rotationSeconds);
    // Started as a sequence of its own and not awaited, so this one can end instead of nesting
    // deeper with each rotation. Passing false makes the next round use cached icons.
    start(updateUI(false));
}

} // namespace game
