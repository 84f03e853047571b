/*
 * Sets up an engine and a local server for the promo components and runs frames while real
 * requests cross the loopback. Each frame is 1/60 s of game time however long it takes, but the
 * server answers in wall time, so the waiting methods sleep briefly between frames. A test can
 * serve a descriptor, add a component that points at it, wait with runUntil() or settle(), and
 * then look at the files in the folder.
 */
#include "support/promo_run.h"

#include "engine/ui/image.h"
#include "game/promo/more_apps_handler.h"
#include "game/promo/promo_panel.h"
#include "platform/device.h"
#include "platform/http_client.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>

namespace {
// Gives each run in this process its own folder, even when one test makes two; the process id
// separates parallel processes.
int runNumber = 0;
}

PromoRun::PromoRun()
{
    folder = std::filesystem::path(testing::TempDir()) /
             ("promo-" + std::to_string(::getpid()) + "-" + std::to_string(++runNumber));
    // Process ids are reused, so a folder of the same name may be left from an earlier process.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Device::of(engine).setPersistentDataPath(folder);
    platform::Device::of(engine).setPackageId(runningApp);
    platform::HttpLimits limits;
    limits.connectTimeoutMs = 1000;
    limits.timeoutMs = 1500;
    platform::Http::of(engine).setLimits(limits);
    // These flags are static and outlive a run, so a value set by an earlier test would carry over
    // into this one.
    game::SelfCrossPromotionHandler::_updatesChecked = false;
    game::NativeAdsHandler::_updatesChecked = false;
    game::MoreAppsHandler::_updatesChecked = false;
    frames(1);
}

PromoRun::~PromoRun()
{
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

template <class T> T& PromoRun::add(const std::string& descriptorPath, bool active)
{
    // Stays open until the function returns, so the address and the image are set before the scope
    // ends.
    eng::Engine::BuildScope scope(engine);
    auto& object = engine.create("Panel");
    object.setActive(active);
    auto& component = object.template add<T>();
    component.logOn = true;
    component.configFileUrl = server.url(descriptorPath);
    // Resolved at compile time, so a T that is not a panel needs no PromoImage member.
    if constexpr (std::is_base_of_v<game::PromoPanel, T>) {
        component.PromoImage = &engine.create("Icon", &object).template add<eng::Image>();
    }
    return component;
}
// The template body is visible only in this source file, so each type the tests add needs a line
// here or linking fails.
template game::SelfCrossPromotionHandler& PromoRun::add(const std::string&, bool);
template game::NativeAdsHandler& PromoRun::add(const std::string&, bool);

void PromoRun::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        engine.frame(1.0f / 60.0f);
    }
}

bool PromoRun::runUntil(const std::function<bool()>& done, double wallSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

void PromoRun::advance(double seconds)
{
    // Adding 0.5 before the cast rounds to the nearest frame: 0.33 s gives 19.8 + 0.5 = 20.3, so
    // 20 frames.
    int count = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < count; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

void PromoRun::settle()
{
    // Quiet means no request in flight for half a second of wall time while the game runs on, so
    // that the chains have acted on every answer (a refresh begins its downloads at once).
    auto& http = platform::Http::of(engine);
    auto quietSince = std::chrono::steady_clock::now();
    // Ends the wait even if requests never stop; the caller is not told which of the two ends was
    // reached.
    auto deadline = quietSince + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (http.inFlight() > 0) {
            quietSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quietSince > std::chrono::milliseconds(500)) {
            break;
        }
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string PromoRun::descriptor(int version, const std::vector<PromoApp>& apps) const
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& app : apps) {
        // The icon path becomes a full address with this server's port, so the descriptor text can
        // differ from run to run.
        list.push_back({{"AppTitle", app.title}, {"IconUrl", server.url(app.icon)}, {"Id", app.id}});
    }
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}}.dump();
}

void PromoRun::serveDescriptor(const std::string& path, int version, const std::vector<PromoApp>& apps)
{
    server.serve(path, descriptor(version, apps), "application/json");
}

std::string PromoRun::read(const std::string& file) const
{
    // A file that is missing reads as an empty string; exists() tells the two apart.
    std::ifstream in(folder / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PromoRun::exists(const std::string& file) const
{
    return std::filesystem::exists(folder / file);
}

void PromoRun::write(const std::string& file, const std::string& bytes) const
{
    std::ofstream(folder / file, std::ios::binary) << bytes;
}

std::string pngOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int size)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = red;
        pixels[i + 1] = green;
        pixels[i + 2] = blue;
        pixels[i + 3] = 255;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t length = 0;
    // With a null buffer libpng only reports the size needed; the second call then fills a buffer
    // of that size. The stride of 0 stands for rows packed without padding.
    png_image_write_to_memory(&image, nullptr, &length, 0, pixels.data(), 0, nullptr);
    std::string bytes(length, '\0');
    png_image_write_to_memory(&image, bytes.data(), &length, 0, pixels.data(), 0, nullptr);
    bytes.resize(length);
    return bytes;
}

int redOf(const std::shared_ptr<const eng::Sprite>& sprite)
{
    // A red value lies between 0 and 255, so -1 cannot be mistaken for a black pixel.
    if (!sprite || !sprite->texture || sprite->texture->pixels().empty()) {
        return -1;
    }
    return sprite->texture->pixels()[0];
}
