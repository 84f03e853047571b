/*
 * Decorates scenes that are already built: it places pictures and sparkle bursts, then attaches
 * components that drive them, so both functions only do setup work. The menu's clouds and bursts
 * are free-standing world objects measured in world units, while its hand hint and the whole map
 * set are UI images measured in canvas pixels. The UI pieces hang from objects looked up by path,
 * so those objects must exist before either function is called.
 */
#include "content/ambient_movers.h"

#include "content/burst_looks.h"
#include "content/ui_builders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/ui/alpha_to_and_fro_image.h"
#include "game/ui/move_to_fro.h"
#include "game/ui/random_particles_play.h"

#include <string>

namespace content {

namespace {

constexpr eng::Color cloudTint{1.0f, 1.0f, 1.0f, 0.7f};

// Turns a failed lookup into an eng::Failure that names the path, so a renamed canvas or map
// object stops the scene's build here instead of ending in a null dereference.
eng::GameObject& required(eng::Engine& engine, const char* path)
{
    eng::GameObject* found = engine.find(path);
    if (found == nullptr) {
        throw eng::Failure(std::string("the scene has no ") + path);
    }
    return *found;
}

struct Drift {
    glm::vec2 at;
    glm::vec2 by;
    float scale;
};

} // namespace

void addMenuMovers(eng::Engine& engine)
{
    // Small clouds drift to and fro in the strip of sky above the shop.
    for (const Drift& drift :
         {Drift{{-0.9f, 4.45f}, {0.8f, 0.0f}, 0.5f}, Drift{{1.3f, 4.2f}, {-0.6f, 0.05f}, 0.4f}}) {
        auto& cloud = engine.create("Cloud");
        cloud.setLocalPosition({drift.at.x, drift.at.y, 0.0f});
        cloud.setLocalScale({drift.scale, drift.scale, 1.0f});
        auto& look = cloud.add<eng::SpriteRenderer>();
        look.sprite = eng::spriteAsset("ambient/cloud");
        look.color = cloudTint;
        look.sortingOrder = -90;
        cloud.add<game::MoveToFro>().DistanceToCover = drift.by;
    }
    auto& sparkles = engine.create("AmbientSparkles");
    auto& bursts = sparkles.add<game::RandomParticlesPlay>();
    bursts.MinTime = 2.0f;
    bursts.MaxTime = 4.0f;
    for (glm::vec2 at :
         {glm::vec2{-1.8f, 2.6f}, glm::vec2{1.9f, 3.6f}, glm::vec2{1.6f, -0.4f}, glm::vec2{-1.5f, -2.5f}}) {
        addBurst(engine, sparkles, "Sparkle", {at.x, at.y, -1.0f}, bursts::menuSparkle);
    }
    // A hand that fades in and out beside the play button until the menu is left.
    auto& canvas = required(engine, "Canvas");
    auto& hint =
        ui::image(engine, canvas, "PlayHint", "ui/hand", {0.5f, 0.0f}, {190.0f, 150.0f}, {170.0f, 196.0f});
    // The hand sits beside the play button, so it must not take part in hit tests and catch taps
    // meant for what lies under it.
    hint.raycastTarget = false;
    hint.gameObject().add<game::AlphaToAndFroImage>();
}

void addMapMovers(eng::Engine& engine)
{
    // On the scrolling map: clouds drifting along its edges and twinkles here and there, all in
    // the map's own canvas pixels so they scroll with it.
    auto& map = required(engine, "Canvas/ScrollView/MapContent");
    for (const Drift& drift :
         {Drift{{-400.0f, 1250.0f}, {150.0f, 0.0f}, 1.0f}, Drift{{400.0f, 900.0f}, {-130.0f, 0.0f}, 0.8f},
          Drift{{-420.0f, -60.0f}, {120.0f, 0.0f}, 0.9f}, Drift{{420.0f, -700.0f}, {-150.0f, 0.0f}, 1.0f},
          Drift{{-400.0f, -1450.0f}, {140.0f, 0.0f}, 0.8f}}) {
        // The map is the parent, so the position counts from its centre and the cloud moves with
        // the map's content.
        auto& cloud = ui::image(engine, map, "Cloud", "ambient/cloud", {0.5f, 0.5f}, drift.at,
                                {286.0f * drift.scale, 185.0f * drift.scale});
        cloud.raycastTarget = false;
        cloud.color = cloudTint;
        cloud.gameObject().add<game::MoveToFro>().DistanceToCover = drift.by;
    }
    for (glm::vec2 at : {glm::vec2{-430.0f, 1480.0f}, glm::vec2{430.0f, 1150.0f}, glm::vec2{-60.0f, 820.0f},
                         glm::vec2{380.0f, 360.0f}, glm::vec2{-380.0f, -420.0f}, glm::vec2{60.0f, -900.0f},
                         glm::vec2{-430.0f, -1250.0f}, glm::vec2{420.0f, -1700.0f}}) {
        auto& twinkle = ui::image(engine, map, "Twinkle", "ui/sparkle", {0.5f, 0.5f}, at, {64.0f, 64.0f});
        twinkle.raycastTarget = false;
        twinkle.gameObject().add<game::AlphaToAndFroImage>();
    }
}

} // namespace content
