/*
 * Starting the second SDK and answering its text events meet in one object: onStart hands over the
 * key before initializing and gives the object's name as the address for events, which then arrive
 * at onAppLovinEventReceived. There a reward text is cut up by splitFields and its amount checked
 * by parseAmount before anything is paid out. A malformed text throws, and the handler logs it and
 * ends.
 */
#include "game/ads/app_lovin_intilization.h"

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "game/ads/inilization_rewarded_video.h"
#include "platform/ads/second_ad_sdk.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace game {

namespace {

std::vector<std::string> splitFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        std::size_t bar = text.find('|', begin);
        // With no bar left, `bar` is npos and the length exceeds what remains, so substr stops at
        // the end of the text. "A|5|gold" gives three fields, "A|5|" also three, the last one
        // empty.
        fields.push_back(text.substr(begin, bar - begin));
        if (bar == std::string::npos) {
            return fields;
        }
        begin = bar + 1;
    }
}

double parseAmount(const std::string& field)
{
    double amount = 0.0;
    const char* end = field.data() + field.size();
    // Digits with an optional sign and fraction only: the reader would also take "nan" and "inf".
    auto [stop, error] = std::from_chars(field.data(), end, amount, std::chars_format::fixed);
    // `stop != end` refuses a number followed by anything else: "5x" stops at the x and throws.
    if (field.empty() || error != std::errc() || stop != end || !std::isfinite(amount)) {
        throw eng::Failure("The reward amount '" + field + "' is not a number");
    }
    return amount;
}

} // namespace

void AppLovinIntilization::onStart()
{
    auto& sdk = platform::SecondAdSdk::of(engine());
    sdk.setSdkKey(sdkKey);
    sdk.initializeSdk();
    sdk.loadRewardedInterstitial();
    sdk.setEventReceiver(gameObject().name());
    sdk.preloadInterstitial();
}

void AppLovinIntilization::onAppLovinEventReceived(std::string text)
{
    try {
        auto& sdk = platform::SecondAdSdk::of(engine());
        if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
            std::vector<std::string> fields = splitFields(text);
            if (fields.size() < 3) {
                throw eng::Failure("The reward text '" + text + "' has fewer than three fields");
            }
            // Called for its exception only: a bad amount leaves here, before the next load and
            // before the reward.
            parseAmount(fields[1]);
            sdk.loadRewardedInterstitial();
            if (eng::GameObject* receiver = InilizationRewardedVideo::callBackObject.get()) {
                receiver->sendMessage("VideoWatches");
            }
        }
        if (text == "LOADFAILED") {
            sdk.loadRewardedInterstitial();
        }
    } catch (const std::exception& error) {
        engine().log().debug(error.what());
    }
}

} // namespace game
