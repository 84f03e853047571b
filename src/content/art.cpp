/*
 * Builds art ids and sprite lists from 1-based numbers, and holds the girl's face points and
 * tights colours.
 */
#include "content/art.h"

namespace content::art {

std::string itemId(const std::string& role, int number)
{
    return role + "/" + std::to_string(number);
}

std::vector<eng::SpriteRef> itemList(const std::string& role, int count)
{
    std::vector<eng::SpriteRef> list;
    // Art numbers start at 1 but the list starts at 0, so item n sits at index n - 1; a count of 0
    // gives an empty list.
    for (int number = 1; number <= count; ++number) {
        list.push_back(eng::spriteAsset(itemId(role, number)));
    }
    return list;
}

std::vector<eng::SpriteRef> hairStyleFrames(int style)
{
    std::vector<eng::SpriteRef> frames;
    for (int frame = 1; frame <= hairFrames; ++frame) {
        frames.push_back(
            eng::spriteAsset("hair/style/" + std::to_string(style) + "/frame/" + std::to_string(frame)));
    }
    return frames;
}

glm::vec3 girlPoint(glm::vec2 artUnits)
{
    // Flips y as well as scaling: leftEye at (-41, -614) becomes (-0.41, 6.14, 0).
    return {artUnits.x / 100.0f, -artUnits.y / 100.0f, 0.0f};
}

const glm::vec2 leftEye{-41.0f, -614.0f};
const glm::vec2 rightEye{41.0f, -614.0f};
const glm::vec2 leftCheek{-60.0f, -582.0f};
const glm::vec2 rightCheek{60.0f, -582.0f};

const std::vector<eng::Color>& tightsColors()
{
    // Eight colours, not itemsPerList, so take the range from the list's size.
    static const std::vector<eng::Color> colors = {
        {1.0f, 0.62f, 0.76f, 1.0f},  {0.55f, 0.88f, 0.76f, 1.0f}, {0.74f, 0.64f, 0.96f, 1.0f},
        {0.55f, 0.78f, 0.98f, 1.0f}, {1.0f, 0.88f, 0.45f, 1.0f},  {1.0f, 0.6f, 0.52f, 1.0f},
        {0.56f, 0.42f, 0.62f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
    };
    return colors;
}

} // namespace content::art
