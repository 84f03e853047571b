#pragma once

#include "engine/render/sprite.h"
#include "game/promo/promo_profile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Log;
}

namespace game {

// The cache files of one promo profile in the persistent data folder: the descriptor file and one
// icon file per kept item (prefix + index + ".png", whatever the image format). These are the
// operations of the profile's utility class (SelfCrossPromoUtils, NativeAdsUtils, Utils).
// With no data folder there is no cache: nothing exists and nothing is written.
class PromoCache {
public:
    static constexpr float pixelsPerUnit = 40.0f;

    PromoCache(const PromoProfile& profile, std::filesystem::path folder)
        : profile_(profile), folder_(std::move(folder))
    {
    }

    const PromoProfile& profile() const { return profile_; }
    std::filesystem::path GetSettingsFilePath() const;
    bool ConfigFileExists() const;
    std::filesystem::path GetImagePath(int index) const;
    bool ImageExists(int index) const;

    // Reads the descriptor file as text; raises eng::Failure when it cannot.
    std::string readDescriptor() const;
    // Both replace the file whole (written beside it, then renamed); raise eng::Failure when they cannot.
    void writeDescriptor(const std::string& text) const;
    void writeImage(int index, const std::vector<std::uint8_t>& bytes) const;
    void deleteImage(int index) const;

    // Null when the file does not exist; raises eng::Failure when it exists but does not decode.
    static std::shared_ptr<eng::Texture> LoadPNG(const std::filesystem::path& path);
    // A sprite over a copy of the whole texture, pivot at its centre, 40 pixels per unit.
    static eng::SpriteRef SpriteFromTex2d(const std::shared_ptr<eng::Texture>& texture);
    // SpriteFromTex2d(LoadPNG(GetImagePath(index))); what it catches (logging the failure's text as
    // an informational line through `info`) depends on the profile's sprite guard.
    eng::SpriteRef GetSprite(int index, const std::function<void(const std::string&)>& info) const;

private:
    void requireFolder() const;

    const PromoProfile& profile_;
    std::filesystem::path folder_;
};

} // namespace game
