#include "engine/render/sprite.h"

#include <map>

namespace eng {

SpriteRef spriteAsset(const std::string& id)
{
    // Asset sprites are shared: the same id always gives the same sprite object.
    static std::map<std::string, SpriteRef> cache;
    auto& slot = cache[id];
    if (!slot) {
        auto sprite = std::make_shared<Sprite>();
        sprite->id = id;
        slot = sprite;
    }
    return slot;
}

SpriteRef spriteFromTexture(std::shared_ptr<Texture> texture, glm::vec2 pivot, float pixelsPerUnit,
                            std::string id)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->id = std::move(id);
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace eng
