#include "engine/core/engine.h"
#include "platform/pictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A picture of one colour with a darker left half, so a preview of the wrong picture or of half a
// picture shows.
std::shared_ptr<eng::RgbImage> picture(glm::u8vec3 color, int width = 64, int height = 48)
{
    auto image = std::make_shared<eng::RgbImage>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* at = image->row(y) + x * 3;
            int shade = x < width / 2 ? 2 : 1;
            at[0] = std::uint8_t(color.r / shade);
            at[1] = std::uint8_t(color.g / shade);
            at[2] = std::uint8_t(color.b / shade);
        }
    }
    return image;
}

} // namespace

TEST(Pictures, APreviewMadeInTheBackgroundIsWholeByTheNextFrameAndKeepsItsOwnPixels)
{
    eng::Engine engine;
    auto& pictures = platform::Pictures::of(engine);
    engine.frame(1.0f / 60);
    struct Shot {
        std::shared_ptr<eng::RgbImage> image;
        std::shared_ptr<eng::Texture> preview;
    };
    std::vector<Shot> shots;
    // Two previews in one frame, then one a frame later (from the texture made ahead): each stays its own.
    for (glm::u8vec3 color : {glm::u8vec3{230, 20, 40}, glm::u8vec3{20, 200, 60}}) {
        auto image = picture(color);
        shots.push_back({image, pictures.previewInBackground(image)});
    }
    engine.frame(1.0f / 60);
    auto later = picture({30, 40, 220}, 64, 48);
    shots.push_back({later, pictures.previewInBackground(later)});
    engine.frame(1.0f / 60);
    for (const auto& shot : shots) {
        auto expected = platform::previewTexture(*shot.image);
        ASSERT_EQ(shot.preview->width(), expected->width());
        ASSERT_EQ(shot.preview->height(), expected->height());
        EXPECT_EQ(shot.preview->pixels(), expected->pixels());
    }
    EXPECT_NE(shots[1].preview, shots[2].preview);
}
