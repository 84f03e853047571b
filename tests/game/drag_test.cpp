/*
 * Drags a tool with simulated touches and checks its position, hint, sounds and effect frame by
 * frame. ToolScene builds a small scene with a camera and one tool, and a test feeds pointer
 * events in screen pixels and runs frames between them so that the tool can react. The tool chases
 * the finger by short tweens while it is held, and after release it waits briefly and returns to
 * its starting place.
 */
#include "engine/input/input.h"
#include "engine/input/touch_target.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/scenes/drag.h"
#include "game/scenes/particle_collision.h"
#include "game/scenes/spa.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using game::Drag;

namespace {

// A tool at (0, -3) with a touch box, a trigger collider, a sound and a hand hint, over a scene
// with a camera. One world unit is 192 screen pixels; the world origin is the screen's centre.
struct ToolScene : GameFixture {
    // These are filled by the scene's builder while scene 3 loads, and they point into that scene,
    // so they are of use only as long as it stays loaded.
    Drag* tool = nullptr;
    eng::GameObject* hand = nullptr;
    eng::AudioSource* combSound = nullptr;

    explicit ToolScene(const std::string& toolName = "Jar")
    {
        start();
        // The tool's name is a parameter because Drag treats a tool called "Comb" differently.
        engine().scenes().add(3, "Tools", [this, toolName](eng::Engine& e) {
            auto& camera = e.create("Main Camera");
            camera.setTag("MainCamera");
            camera.setLocalPosition({0.0f, 0.0f, -10.0f});
            camera.add<eng::Camera>();
            hand = &e.create("Hand");
            auto& object = e.create(toolName);
            object.setLocalPosition({0.0f, -3.0f, 0.0f});
            object.add<eng::TouchArea>().size = {1.0f, 1.0f};
            object.add<eng::BoxCollider2D>().isTrigger = true;
            object.add<eng::AudioSource>().clip = silentClip(1.0f);
            e.create("Tip", &object);
            auto& sound = e.create("Sound", &object);
            combSound = &sound.add<eng::AudioSource>();
            combSound->clip = silentClip(5.0f);
            tool = &object.add<Drag>();
            tool->HandIndicator = hand;
        });
        engine().scenes().load(3);
        frames(2);
    }

    // Screen y grows downwards, so the vertical part is subtracted: the tool at (0, -3) is at
    // pixel (540, 1536), and (1, 1) is at (732, 768).
    static glm::vec2 screen(glm::vec2 world)
    {
        return {540.0f + world.x * 192.0f, 960.0f - world.y * 192.0f};
    }
    eng::Input& input() { return eng::Input::of(engine()); }
    glm::vec3 at() { return tool->gameObject().position(); }
};

} // namespace

TEST(Drag, TrailsTheFingerAndSpringsBackAfterRelease)
{
    ToolScene scene;
    EXPECT_TRUE(scene.hand->activeSelf()) << "the hint shows while the tool waits";
    scene.input().pointerDown(ToolScene::screen({0.0f, -3.0f}));
    scene.frames(1);
    EXPECT_FALSE(scene.hand->activeSelf()) << "touch down hides the hint";
    EXPECT_FALSE(scene.tool->Draging) << "nothing moved yet";

    scene.input().pointerMove(ToolScene::screen({1.0f, 1.0f}));
    scene.frames(1);
    EXPECT_TRUE(scene.tool->Draging);
    EXPECT_NEAR(scene.at().y, -3.0f, 0.01f) << "the tween starts with the next frame";
    scene.frames(3);
    // The tool has left its place at -3 but has not reached the finger at 1, which rules out both
    // standing still and jumping.
    EXPECT_GT(scene.at().y, -2.0f);
    EXPECT_LT(scene.at().y, 1.0f) << "it trails the finger";
    // Every frame a new 0.1 s tween starts from where it is, so it closes in on a finger at rest.
    scene.frames(40);
    EXPECT_NEAR(scene.at().x, 1.0f, 0.01f);
    EXPECT_NEAR(scene.at().y, 1.0f, 0.01f);
    EXPECT_EQ(scene.at().z, 0.0f);

    scene.input().pointerUp(ToolScene::screen({1.0f, 1.0f}));
    scene.frames(1);
    EXPECT_FALSE(scene.tool->Draging);
    scene.frames(4);
    // Five frames after release, about 0.08 s, it has hardly moved; three frames later, at about
    // 0.13 s, it must be exactly home.
    EXPECT_NEAR(scene.at().y, 1.0f, 0.02f) << "it stays a moment before springing back";
    scene.frames(3);
    EXPECT_NEAR(scene.at().x, 0.0f, 1e-5f);
    EXPECT_NEAR(scene.at().y, -3.0f, 1e-5f);

    // Taken away and brought back: at rest with its hint showing again.
    scene.tool->gameObject().setActive(false);
    // Moved while inactive so that there is something to undo. No frame runs before the checks, so
    // activating it must itself restore the place and the hint.
    scene.tool->gameObject().setPosition({2.0f, 2.0f, 0.0f});
    scene.tool->gameObject().setActive(true);
    EXPECT_NEAR(scene.at().y, -3.0f, 1e-5f);
    EXPECT_TRUE(scene.hand->activeSelf());
}

TEST(Drag, TheCombSoundsFromTouchDownToReleaseEvenWithoutMoving)
{
    for (const char* name : {"Comb", "Brush"}) {
        ToolScene scene(name);
        scene.input().pointerDown(ToolScene::screen({0.0f, -3.0f}));
        scene.frames(1);
        // Both tools have the same Sound child with the same clip, so the name alone decides
        // whether it plays.
        EXPECT_EQ(scene.combSound->isPlaying(), std::string(name) == "Comb") << name;
        scene.input().pointerUp(ToolScene::screen({0.0f, -3.0f}));
        scene.frames(1);
        EXPECT_FALSE(scene.combSound->isPlaying()) << name;
        // With the frame above this makes eight frames after release, the same time as the spring
        // back takes after a real drag.
        scene.frames(7);
        EXPECT_NEAR(scene.at().y, -3.0f, 1e-5f) << "a tool released before it moved still springs back";
    }
}

TEST(Drag, PlaysItsEffectWhileMovingAndStopsItOnRelease)
{
    ToolScene scene;
    auto& effect = scene.engine().create("Spray", &scene.tool->gameObject()).add<eng::ParticleSystem>();
    // A looping effect does not end by itself, so when it is found stopped later, the release has
    // stopped it.
    effect.loop = true;
    scene.tool->System = &effect;
    // This is the tool's own source and not the one on its Sound child, which the comb uses.
    scene.tool->Source = scene.tool->gameObject().get<eng::AudioSource>();
    scene.input().pointerDown(ToolScene::screen({0.0f, -3.0f}));
    scene.frames(1);
    // Touching is not enough here: unlike the comb's sound, the effect waits for the first
    // movement.
    EXPECT_FALSE(effect.isPlaying());
    scene.input().pointerMove(ToolScene::screen({0.0f, -2.0f}));
    scene.frames(1);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(scene.tool->Source->isPlaying());
    scene.input().pointerUp(ToolScene::screen({0.0f, -2.0f}));
    scene.frames(1);
    EXPECT_FALSE(effect.isPlaying());
    // The clip lasts 1 s and just a few frames have passed, so the silence comes from the release
    // and not from the clip's end.
    EXPECT_FALSE(scene.tool->Source->isPlaying());
}
