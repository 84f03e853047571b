/*
 * Keeps a promo profile's descriptor and icons as files in one folder and turns a stored icon into
 * a sprite. With an empty folder path the existence tests answer false and deleting does nothing,
 * while readDescriptor and both writers raise a Failure. GetSprite runs LoadPNG and then
 * SpriteFromTex2d; the first gives null for a missing file and the second raises on null, so a
 * missing icon also ends at the profile's sprite guard.
 */
#include "game/promo/promo_cache.h"

#include "engine/core/failure.h"
#include "platform/atomic_file.h"
#include "platform/image_decoder.h"

#include <fstream>
#include <iterator>

namespace game {

std::filesystem::path PromoCache::GetSettingsFilePath() const
{
    // Joining an empty folder with the file name would give a path relative to the working
    // directory, so the result stays empty instead.
    return folder_.empty() ? std::filesystem::path() : folder_ / profile_.descriptorFile;
}

bool PromoCache::ConfigFileExists() const
{
    std::error_code error;
    // The error_code form does not throw on a file system error; such a file simply counts as
    // absent.
    return !folder_.empty() && std::filesystem::is_regular_file(GetSettingsFilePath(), error);
}

std::filesystem::path PromoCache::GetImagePath(int index) const
{
    if (folder_.empty()) {
        return {};
    }
    return folder_ / (profile_.iconPrefix + std::to_string(index) + ".png");
}

bool PromoCache::ImageExists(int index) const
{
    std::error_code error;
    return !folder_.empty() && std::filesystem::is_regular_file(GetImagePath(index), error);
}

void PromoCache::requireFolder() const
{
    if (folder_.empty()) {
        throw eng::Failure("there is no data folder to keep promo files in");
    }
}

std::string PromoCache::readDescriptor() const
{
    requireFolder();
    std::ifstream in(GetSettingsFilePath(), std::ios::binary);
    if (!in) {
        throw eng::Failure("cannot read " + GetSettingsFilePath().string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PromoCache::writeDescriptor(const std::string& text) const
{
    requireFolder();
    platform::writeFileAtomically(GetSettingsFilePath(), text);
}

void PromoCache::writeImage(int index, const std::vector<std::uint8_t>& bytes) const
{
    requireFolder();
    platform::writeFileAtomically(GetImagePath(index), bytes);
}

void PromoCache::deleteImage(int index) const
{
    if (folder_.empty()) {
        return;
    }
    // The code is filled but not read, so a file that is absent or cannot be removed is passed
    // over.
    std::error_code error;
    std::filesystem::remove(GetImagePath(index), error);
}

std::shared_ptr<eng::Texture> PromoCache::LoadPNG(const std::filesystem::path& path)
{
    std::error_code missing;
    if (path.empty() || !std::filesystem::exists(path, missing)) {
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw eng::Failure("cannot read " + path.string());
    }
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto texture = platform::decodeImage(bytes, &why);
    if (!texture) {
        throw eng::Failure(path.filename().string() + ": " + why);
    }
    return texture;
}

eng::SpriteRef PromoCache::SpriteFromTex2d(const std::shared_ptr<eng::Texture>& texture)
{
    if (!texture) {
        throw eng::Failure("there is no texture to make a sprite of");
    }
    auto copy = std::make_shared<eng::Texture>(texture->width(), texture->height());
    copy->pixels() = texture->pixels();
    copy->touch();
    return eng::spriteFromTexture(copy, {0.5f, 0.5f}, pixelsPerUnit, "promo icon");
}

eng::SpriteRef PromoCache::GetSprite(int index, const std::function<void(const std::string&)>& info) const
{
    auto makeSprite = [&](const std::shared_ptr<eng::Texture>& texture) -> eng::SpriteRef {
        // Under Nothing a failure to make the sprite goes to the caller; under any other guard it
        // is passed to info and gives null.
        if (profile_.spriteGuard == SpriteGuard::Nothing) {
            return SpriteFromTex2d(texture);
        }
        try {
            return SpriteFromTex2d(texture);
        } catch (const std::exception& failure) {
            info(failure.what());
            return nullptr;
        }
    };
    // Only WholeChain also covers LoadPNG. Under the other guards a file that does not decode
    // raises to the caller.
    if (profile_.spriteGuard != SpriteGuard::WholeChain) {
        return makeSprite(LoadPNG(GetImagePath(index)));
    }
    try {
        return makeSprite(LoadPNG(GetImagePath(index)));
    } catch (const std::exception& failure) {
        info(failure.what());
        return nullptr;
    }
}

} // namespace game
