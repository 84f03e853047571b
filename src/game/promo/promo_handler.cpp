/*
 * Keeps a promo component's descriptor and icons in step between the network and the files under
 * the persistent data folder. checkForUpdates begins the download; its text goes through
 * parseResponse, the version test and the descriptor file before it becomes _currentDesc, and
 * updateUI then shows the result. downloadImage is a separate step that the panels' updateUI runs
 * for an icon, with its address taken from _currentDesc. File names, log prefix and guards come
 * from profile(), so the same code serves components with different caches.
 */
#include "game/promo/promo_handler.h"

#include "engine/core/engine.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/image_decoder.h"
#include "platform/network.h"

namespace game {

// Built anew on each call from the profile and the data folder, so callers share the files on disk
// and not a cache object.
PromoCache PromoHandler::cache() const
{
    return PromoCache(profile(), platform::Device::of(engine()).persistentDataPath());
}

void PromoHandler::info(const std::string& text) const
{
    if (logOn) {
        engine().log().debug(profile().logPrefix + text);
    }
}

void PromoHandler::error(const std::string& text) const
{
    engine().log().error(profile().logPrefix + text);
}

std::string PromoHandler::runningAppId() const
{
    return platform::Device::of(engine()).packageId();
}

std::optional<std::string> PromoHandler::droppedAppId() const
{
    return profile().dropsRunningApp ? std::optional<std::string>(runningAppId()) : std::nullopt;
}

std::optional<CrossPromoDescriptor> PromoHandler::parseResponse(std::string_view text)
{
    // The qualification is needed: inside the class the plain name finds this member and not the
    // free function that does the parsing.
    auto descriptor = game::parseResponse(text, droppedAppId());
    if (!descriptor) {
        error("Json parse error");
    }
    return descriptor;
}

void PromoHandler::loadConfig()
{
    std::string text;
    try {
        text = cache().readDescriptor();
    } catch (const std::exception& failure) {
        error(failure.what());
        // A descriptor left from an earlier load must not survive a failed read, or the refresh
        // would show apps that the file no longer backs.
        _currentDesc.reset();
        return;
    }
    _currentDesc = parseResponse(text);
}

void PromoHandler::checkForUpdates()
{
    // Set before the download begins, not when it succeeds, so a failed download still counts as
    // this process's check for the panels' refresh.
    updatesChecked() = true;
    start(DownloadJsonDescriptor());
}

eng::Sequence PromoHandler::DownloadJsonDescriptor()
{
    auto request = platform::Http::of(engine()).get(configFileUrl);
    // The lambda holds its own copy of the shared pointer, which keeps the request alive for as
    // long as the wait tests it.
    auto done = [request] { return request->isDone(); };
    co_await eng::until(done);
    if (!request->error().empty()) {
        error("WWW error: " + request->error());
        co_return;
    }
    info("Descriptor downloaded");
    co_await applyDescriptor(request->text());
}

eng::Sequence PromoHandler::applyDescriptor(std::string responseJson)
{
    // Parsing comes before any change to the cache, so a rejected answer leaves the files and
    // _currentDesc as they were.
    std::optional<CrossPromoDescriptor> descriptor = parseResponse(responseJson);
    if (!descriptor) {
        error("Error parsing downloaded descriptor file");
        co_return;
    }
    PromoCache files = cache();
    // A file another instance wrote while this one had nothing cached has no version to compare
    // with: it is taken like a first download.
    bool replacing = files.ConfigFileExists() && _currentDesc.has_value();
    if (replacing) {
        // An equal version counts as old: with version 4 current, a received 4 stops here and a 5
        // goes on.
        if (descriptor->Version <= _currentDesc->Version) {
            info("Downloaded version is not new.");
            co_return;
        }
        // Removes icons whose index the new list no longer reaches: going from 5 apps to 3 deletes
        // icons 3 and 4. A list of equal or greater length deletes nothing.
        for (int index = descriptor->AppsCount; index < _currentDesc->AppsCount; ++index) {
            files.deleteImage(index);
        }
    } else {
        info("First time file load");
    }
    bool written = true;
    try {
        files.writeDescriptor(responseJson);
    } catch (const std::exception& failure) {
        error(failure.what());
        written = false;
    }
    if (!written) {
        co_return;
    }
    // Reached after a successful write, so a failed one keeps the previous descriptor in memory
    // and begins no refresh.
    _currentDesc = std::move(descriptor);
    // A replacement forces all icons to be fetched again, because the same index may now belong to
    // another app; a first load fetches just the missing ones.
    co_await updateUI(replacing);
}

std::optional<std::string> PromoHandler::iconUrl(int index, std::string& why) const
{
    if (!_currentDesc) {
        why = "there is no descriptor to take icon " + std::to_string(index) + " from";
        return std::nullopt;
    }
    if (index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) {
        why = "there is no app " + std::to_string(index) + " in the descriptor";
        return std::nullopt;
    }
    const AppItem& item = _currentDesc->Items[static_cast<std::size_t>(index)];
    // With no address the function still falls through to the return below, which then hands back
    // an empty optional together with the reason.
    if (!item.IconUrl) {
        why = "app " + std::to_string(index) + " has no icon address";
    }
    return item.IconUrl;
}

eng::Sequence PromoHandler::downloadImage(int index)
{
    if (profile().iconNeedsReachability && !platform::Network::of(engine()).reachable()) {
        // Ends without a value, which SequenceWithData::resultIsTrue reads as false, so a panel
        // logs this case as a failed icon too.
        co_return;
    }
    std::string why;
    std::optional<std::string> url = iconUrl(index, why);
    if (!url) {
        info(why);
        co_yield false;
        co_return;
    }
    auto request = platform::Http::of(engine()).get(*url);
    bool inSlot = profile().iconRequestInSlot;
    if (inSlot) {
        iconRequest_ = request;
    }
    // In the panels' profiles the slot holds the latest request of any chain, and that is the one
    // this step waits for and reads.
    auto awaited = [this, request, inSlot] { return inSlot && iconRequest_ ? iconRequest_ : request; };
    auto done = [awaited] { return awaited()->isDone(); };
    co_await eng::until(done);
    std::shared_ptr<platform::HttpRequest> finished = awaited();
    if (!finished->error().empty()) {
        error("WWW error: " + finished->error());
        co_yield false;
        co_return;
    }
    std::string notImage;
    // The decoded picture serves as a test and is dropped; what goes into the cache is the body as
    // received.
    if (!platform::decodeImage(finished->bytes(), &notImage)) {
        error("Icon " + std::to_string(index) + " is not an image (" + notImage + "): " + finished->url());
        co_yield false;
        co_return;
    }
    // C++ allows no co_yield inside a catch block, so the outcome leaves the handler through this
    // flag.
    bool written = true;
    try {
        cache().writeImage(index, finished->bytes());
    } catch (const std::exception& failure) {
        error(failure.what());
        written = false;
    }
    co_yield written;
}

} // namespace game
