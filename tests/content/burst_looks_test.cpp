/*
 * Turns burst looks into particle systems and checks what the engine ends up with, then checks the
 * looks' tinting and their art files. The first test builds a look with two layers through
 * addBurst and follows it from the fields of the look to the particles alive after one frame. The
 * second works on plain look values and needs no engine. The third walks the shared looks, with
 * their layers, and searches the asset folder for each sprite.
 */
#include "content/burst_looks.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace content {
namespace {

TEST(BurstLooks, ALayeredLookIsOneSystemPerLayerThatPlaysWithItAndFliesItsWay)
{
    // Sets no radius, so the 0.5 expected of this layer below can only come from the look. Its
    // cone of 180 is wider than the look's 30, and its order lies one below the look's.
    BurstLook glow{
        .sprite = "fx/glow", .count = 2, .cone = 180.0f, .light = true, .name = "Glow", .above = -1};
    // Has a radius and a cone of its own, 0.1 and 90, and is still expected to end with the look's
    // 0.5 and 30. Only its trail and count stay as written here.
    BurstLook sparks{
        .sprite = "fx/spark", .count = 5, .cone = 90.0f, .radius = 0.1f, .trail = 3, .name = "Sparks"};
    BurstLook look{.sprite = "fx/streak",
                   .count = 10,
                   .cone = 30.0f,
                   .direction = {1.0f, 0.0f},
                   .radius = 0.5f,
                   .cycle = 0.8f,
                   .loop = true,
                   .order = 150,
                   .overUi = true,
                   .stretch = 0.2f,
                   .layers = {glow, sparks}};
    eng::Engine engine;
    // A pointer, because addBurst returns a reference that has to outlive the build scope below,
    // and a reference could not be declared here and bound later.
    eng::ParticleSystem* system = nullptr;
    {
        eng::Engine::BuildScope scope(engine);
        system = &addBurst(engine.create("Shell"), look);
    }
    auto& shell = system->gameObject();
    // Stops the test on a wrong count, since the loop below asks for children 0 and 1 by index.
    ASSERT_EQ(shell.childCount(), 2u);
    EXPECT_EQ(system->stretch, 0.2f);
    EXPECT_EQ(system->blend, eng::ParticleBlend::Normal);

    struct Expect {
        const char* name;
        int order;
        float cone;
        float radius;
        eng::ParticleBlend blend;
        int trail;
    };
    // The orders are counted from the look's 150: Glow has above = -1 and lands on 149, Sparks
    // leaves above unset and lands on 151. Additive blending follows from light = true, which only
    // Glow has.
    const Expect layers[] = {
        {"Glow", 149, 30.0f, 0.5f, eng::ParticleBlend::Additive, 0}, // beneath, within the look's cone
        {"Sparks", 151, 30.0f, 0.5f, eng::ParticleBlend::Normal, 3},
    };
    for (std::size_t i = 0; i < std::size(layers); ++i) {
        const Expect& expected = layers[i];
        auto& child = shell.child(static_cast<long long>(i));
        auto* layer = child.get<eng::ParticleSystem>();
        ASSERT_NE(layer, nullptr) << expected.name;
        EXPECT_EQ(child.name(), expected.name);
        EXPECT_EQ(layer->sortingOrder, expected.order) << expected.name;
        EXPECT_EQ(layer->coneAngle, expected.cone) << expected.name;
        EXPECT_EQ(layer->radius, expected.radius) << expected.name;
        EXPECT_EQ(layer->direction, glm::vec2(1.0f, 0.0f)) << expected.name;
        EXPECT_EQ(layer->blend, expected.blend) << expected.name;
        EXPECT_EQ(layer->trailPoints, expected.trail) << expected.name;
        // Loop, drawing over the UI and the 0.8 second cycle are set on the look alone, so finding
        // them here shows that the layers inherit them.
        EXPECT_TRUE(layer->loop && layer->overUi) << expected.name;
        EXPECT_EQ(layer->duration, 0.8f) << expected.name;
    }
    // Only the top system is told to play. The 2 and 5 particles counted in the children show that
    // the call reaches the layers as well. One frame of 0.0625 s is far shorter than the 0.8 s
    // cycle, so no second burst can have added to the counts.
    system->Play();
    engine.frame(0.0625f);
    EXPECT_EQ(system->particleCount(), 10u);
    EXPECT_EQ(shell.child(0).get<eng::ParticleSystem>()->particleCount(), 2u);
    EXPECT_EQ(shell.child(1).get<eng::ParticleSystem>()->particleCount(), 5u);
}

TEST(BurstLooks, ATintColoursTheLayersButNotAPalette)
{
    const eng::Color pink{1.0f, 0.5f, 0.7f, 1.0f};
    // White at alpha 0.6: after tinting, red, green and blue are the tint's, while alpha stays 0.6
    // instead of becoming the tint's 1.0.
    BurstLook glow{.color = {1.0f, 1.0f, 1.0f, 0.6f}};
    BurstLook shell{.layers = {glow}};
    BurstLook tinted = shell.withColor(pink);
    EXPECT_EQ(tinted.color, pink);
    EXPECT_EQ(tinted.layers[0].color, (eng::Color{1.0f, 0.5f, 0.7f, 0.6f})) << "the layer keeps its strength";

    BurstLook confetti = bursts::salonConfetti;
    // Without a palette this look would take the tint like the one above, and the two checks below
    // would be testing the wrong case.
    ASSERT_TRUE(confetti.palette);
    BurstLook kept = confetti.withColor(pink);
    EXPECT_EQ(kept.color, confetti.color);
    EXPECT_EQ(kept.colors, confetti.colors);
}

// Every piece of art a look or one of its layers draws is there.
TEST(BurstLooks, EveryLookDrawsArtThatExists)
{
    // A look is checked only if it is listed here, so a new one needs its own line. The name is
    // there for the failure message.
    const std::vector<std::pair<const char*, const BurstLook*>> looks = {
        {"gymSparkle", &bursts::gymSparkle},
        {"gymFirework", &bursts::gymFirework},
        {"gymRocket", &bursts::gymRocket},
        {"gymCheer", &bursts::gymCheer},
        {"confettiRain", &bursts::confettiRain},
        {"starShower", &bursts::starShower},
        {"heartCloud", &bursts::heartCloud},
        {"flameJets", &bursts::flameJets},
        {"salonSparkles", &bursts::salonSparkles},
        {"salonHearts", &bursts::salonHearts},
        {"salonStars", &bursts::salonStars},
        {"salonConfetti", &bursts::salonConfetti},
        {"spaFirework", &bursts::spaFirework},
        {"hairFire", &bursts::hairFire},
        {"photoConfetti", &bursts::photoConfetti},
        {"photoHearts", &bursts::photoHearts},
        {"photoStars", &bursts::photoStars},
        {"photoHit", &bursts::photoHit},
        {"sauceSplash", &bursts::sauceSplash},
        {"eatPop", &bursts::eatPop},
        {"dishCelebration", &bursts::dishCelebration},
        {"dishFirework", &bursts::dishFirework},
        {"roomSparkle", &bursts::roomSparkle},
        {"mapTap", &bursts::mapTap},
        {"mapFirework", &bursts::mapFirework},
        {"toolSparkle", &bursts::toolSparkle},
        {"dressEffect", &bursts::dressEffect},
        {"necklaceEffect", &bursts::necklaceEffect},
        {"tightsEffect", &bursts::tightsEffect},
        {"shoesEffect", &bursts::shoesEffect},
        {"boutiqueTouch", &bursts::boutiqueTouch},
        {"levelCompleteSparkles", &bursts::levelCompleteSparkles},
        {"levelCompleteConfetti", &bursts::levelCompleteConfetti},
        {"itemSparkle", &bursts::itemSparkle},
        {"clipBurst", &bursts::clipBurst},
        {"danceFire", &bursts::danceFire},
        {"menuSparkle", &bursts::menuSparkle},
    };
    const std::filesystem::path art = std::filesystem::path(TOVISNA_ASSET_DIR) / "art";
    for (const auto& [name, top] : looks) {
        // A stack of looks still to check, instead of recursion: each look taken off puts its
        // layers on, so layers inside layers are reached too. The pointers stay valid because
        // nothing changes the looks meanwhile.
        std::vector<const BurstLook*> pending{top};
        while (!pending.empty()) {
            const BurstLook* look = pending.back();
            pending.pop_back();
            // The sprite id is a path below the art folder without its extension: "fx/glow" stands
            // for art/fx/glow.svg. A failed check does not end the walk, so one run names every
            // absent file.
            EXPECT_TRUE(std::filesystem::exists(art / (look->sprite + ".svg")))
                << name << ": " << look->sprite;
            for (const BurstLook& layer : look->layers) {
                pending.push_back(&layer);
            }
        }
    }
}

} // namespace
} // namespace content
