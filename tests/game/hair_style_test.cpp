/*
 * Plays the hair scene from picking a style to the saved look. A pick goes through ToolTab to the
 * hair rig held by the manager; HairWork then gathers contact time, and every full step moves the
 * hair on by one frame. The fourth step finishes the style, shows its tick and stores hairid,
 * while a style finished earlier is shown at once without combing. HairScene builds the objects by
 * hand, and a saved style has to be stored before the game starts.
 */
#include "engine/anim/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "game/character/hair_style_class.h"
#include "game/character/tool_tab.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using game::GameManager;
using game::HairStyleClass;
using game::ToolTab;

namespace {

// Scene 5 with the tool panel and the hair scene around the persistent girl. `hairid` is stored
// before the game starts (the saved look restores it), unless it is -1.
struct HairScene : GameFixture {
    // These three point at objects that build() creates during the scene load, so they are null
    // before it and good only while that scene is loaded.
    ToolTab* panel = nullptr;
    HairStyleClass* hair = nullptr;
    eng::GameObject* anchor = nullptr;
    // Goes up with each call of the FireParticle hook, so a test can check that a finished style
    // sets it off exactly once.
    int fireworks = 0;

    explicit HairScene(int hairid = -1)
    {
        // With -1 the key is not written at all, which the later hasKey checks rely on.
        if (hairid >= 0) {
            settings().setInt("hairid", hairid);
        }
        start();
        GameManager::instance->Level = 5;
        // The builder has to be registered before the load that runs it.
        engine().scenes().add(5, "Hair", [this](eng::Engine& e) { build(e); });
        engine().scenes().load(5);
        frames(2);
    }

    void build(eng::Engine& e)
    {
        auto& panelObject = e.create("ToolTab");
        panel = &panelObject.add<ToolTab>();
        panel->AnimationString = "Open";
        eng::AnimationClip open;
        // The same text as AnimationString, so the panel finds a state by that name.
        open.name = "Open";
        panelObject.add<eng::Animator>().addState(open);
        panel->PlayParticle = &e.create("PlayParticle", &panelObject);
        e.create("Effect", panel->PlayParticle.get()).add<eng::ParticleSystem>();

        auto& host = e.create("HairStyle");
        hair = &host.add<HairStyleClass>();
        anchor = &e.create("Anchor");
        // Position and scale differ from the defaults, so a girl who was never moved to the anchor
        // would fail the checks.
        anchor->setLocalPosition({0.5f, -4.0f, 0.0f});
        anchor->setLocalScale({0.8f, 0.8f, 1.0f});
        hair->Parent = anchor;
        // One tool only, so 0 is the single valid number for EnableInteractiveObject.
        hair->InteractableObjects = {&e.create("Comb")};
        hair->Slider = &e.create("Slider").add<eng::Slider>();
        // The slider, the comb button and the ticks start hidden, so finding one active later
        // proves that the scene switched it on.
        hair->Slider->gameObject().setActive(false);
        hair->ParticleSystem = &e.create("Effects");
        e.create("Sparkle", hair->ParticleSystem.get()).add<eng::ParticleSystem>();
        hair->comb = &e.create("CombButton");
        hair->comb->setActive(false);
        hair->Back = &e.create("Back").add<eng::Button>();
        hair->source = &host.add<eng::AudioSource>();
        hair->Fx = &e.create("Fx").add<eng::AudioSource>();
        hair->ParticleSound = {silentClip(0.3f)};
        hair->CombClip = silentClip(0.5f);
        hair->tab = &e.create("Picker");
        // The tick at index i belongs to style i + 1; pick() turns this round with id - 1.
        for (int i = 0; i < 6; ++i) {
            auto& tick = e.create("Tick" + std::to_string(i + 1));
            tick.add<eng::Image>();
            tick.setActive(false);
            hair->Ticks.emplace_back(&tick);
        }
        hair->FireParticle = [this](eng::Engine& made) -> eng::GameObject& {
            ++fireworks;
            return made.create("Fire");
        };
    }

    // Children 0 and 1 hold the two parts of a style in work, and the comb touches child 1. Child
    // 2 shows a style that was finished before.
    eng::GameObject& rig() { return *GameManager::instance->Hairs; }
    // Gives the asset id of the child's sprite, or an empty text if no sprite is set. The child
    // has to carry a SpriteRenderer.
    std::string sprite(int child)
    {
        auto* renderer = rig().child(child).get<eng::SpriteRenderer>();
        return renderer->sprite ? renderer->sprite->id : "";
    }
    // Picks a style with its button (which also remembers the button's tick) and takes the comb.
    void pick(int id)
    {
        hair->CacheTick(hair->Ticks[static_cast<std::size_t>(id - 1)]->get<eng::Image>());
        panel->ChangeHair(id);
    }
    // Physics steps of the comb touching the hair.
    void comb(int steps)
    {
        // Calls HairWork directly, once per 0.02 s step, so no collider or physics run is needed.
        for (int i = 0; i < steps; ++i) {
            hair->HairWork(rig().child(1));
        }
    }
};

// A combing step needs more than 2 s of contact: 100 calls make 2.0 s and fall just short, and the
// 101st completes it.
constexpr int stepsPerFrame = 101; // just over 2 s of 0.02 s physics steps

} // namespace

TEST(HairStyle, FourCombingStepsFinishAStyleAndSaveIt)
{
    HairScene scene;
    EXPECT_EQ(scene.hair->Hairs.size(), 0u);
    for (auto& tick : scene.hair->Ticks) {
        EXPECT_FALSE(tick->activeSelf()) << "a new player sees no tick";
    }
    EXPECT_FALSE(scene.hair->InteractableObjects[0]->activeSelf());
    // She belongs to the manager and not to this scene, so her place and scale here come from the
    // anchor set in build().
    glm::vec3 girl = GameManager::instance->Controller->gameObject().position();
    EXPECT_FLOAT_EQ(girl.x, 0.5f);
    EXPECT_FLOAT_EQ(girl.y, -4.0f);
    EXPECT_FLOAT_EQ(GameManager::instance->Controller->gameObject().localScale().x, 0.8f);

    scene.pick(2);
    EXPECT_EQ(scene.sprite(0), "hair/plain/a/2");
    EXPECT_EQ(scene.sprite(1), "hair/plain/b/2");
    EXPECT_TRUE(scene.rig().child(0).activeSelf());
    EXPECT_TRUE(scene.rig().child(1).activeSelf());
    EXPECT_TRUE(scene.hair->comb->activeSelf());
    // The back button is away while a style is half done and returns with the fourth step.
    EXPECT_FALSE(scene.hair->Back->gameObject().activeSelf());
    // Hairchosen and HairChosen are two fields that differ in one capital. The first follows the
    // pick; the second is checked once the style is finished.
    EXPECT_EQ(GameManager::instance->Hairchosen, 2);
    EXPECT_FALSE(scene.settings().hasKey("hairid")) << "picking alone saves nothing";

    scene.hair->EnableInteractiveObject(0);
    EXPECT_TRUE(scene.hair->InteractableObjects[0]->activeSelf());
    EXPECT_TRUE(scene.hair->Slider->gameObject().activeSelf());
    EXPECT_FALSE(scene.hair->tab->activeSelf());

    scene.comb(100);
    EXPECT_EQ(scene.hair->loop, 0) << "2.0 s of contact is not yet a step";
    // The slider spans four steps of 2 s each, so 2.0 s of contact puts it at about 2.0 / 2 = 1
    // while loop is still 0.
    EXPECT_EQ(scene.hair->Slider->maxValue, 4.0f);
    EXPECT_NEAR(scene.hair->Slider->value(), 1.0f, 1e-3f);
    scene.comb(1);
    EXPECT_EQ(scene.hair->loop, 1);
    EXPECT_EQ(scene.sprite(1), "hair/style/2/frame/1") << "the touched hair shows the first frame";
    // Two more steps in one go bring frame 3, which shows that steps and frames move together.
    scene.comb(2 * stepsPerFrame);
    EXPECT_EQ(scene.sprite(1), "hair/style/2/frame/3");
    EXPECT_FALSE(scene.settings().hasKey("hairid"));
    scene.comb(stepsPerFrame);
    // The last frame goes to child 0, unlike the first three, and child 1 is hidden, so the comb
    // has nothing left to touch.
    EXPECT_EQ(scene.sprite(0), "hair/style/2/frame/4");

    // Back at 0, so the next style starts with its first step.
    EXPECT_EQ(scene.hair->loop, 0);
    EXPECT_FALSE(scene.rig().child(1).activeSelf());
    EXPECT_FALSE(scene.hair->InteractableObjects[0]->activeSelf());
    EXPECT_TRUE(scene.hair->Back->gameObject().activeSelf());
    EXPECT_FALSE(scene.hair->Slider->gameObject().activeSelf());
    EXPECT_EQ(scene.hair->Slider->value(), 0.0f);
    EXPECT_TRUE(scene.hair->tab->activeSelf());
    EXPECT_TRUE(scene.hair->Ticks[1]->activeSelf());
    EXPECT_EQ(scene.fireworks, 1);
    EXPECT_EQ(GameManager::instance->HairChosen, 2);
    EXPECT_EQ(scene.settings().getInt("hairid", -1), 2);
}

TEST(HairStyle, AFinishedStyleShowsAtOnceAndIsNotSavedAgain)
{
    HairScene scene(1); // style 1 finished in an earlier visit
    // Hairs counts from 0, so stored style 1 appears as 0.
    EXPECT_EQ(scene.hair->Hairs, std::vector<int>{0});
    EXPECT_TRUE(scene.hair->Ticks[0]->activeSelf());
    EXPECT_FALSE(scene.rig().child(0).activeSelf());
    EXPECT_EQ(scene.sprite(2), "hair/style/1/frame/4");
    EXPECT_TRUE(scene.hair->Back->gameObject().activeSelf());

    // Finishing style 2 puts a 2 in the settings. Without that, a repeated save of style 1 would
    // look the same as no save.
    scene.pick(2);
    scene.hair->EnableInteractiveObject(0);
    scene.comb(4 * stepsPerFrame);
    ASSERT_EQ(scene.settings().getInt("hairid", -1), 2);

    scene.pick(1);
    EXPECT_EQ(scene.sprite(2), "hair/style/1/frame/4");
    EXPECT_TRUE(scene.rig().child(2).activeSelf());
    EXPECT_FALSE(scene.rig().child(0).activeSelf());
    EXPECT_FALSE(scene.rig().child(1).activeSelf());
    EXPECT_FALSE(scene.hair->comb->activeSelf()) << "no comb for a finished style";
    EXPECT_TRUE(scene.hair->Back->gameObject().activeSelf());
    EXPECT_EQ(scene.settings().getInt("hairid", -1), 2) << "showing style 1 again does not save it";
    EXPECT_EQ(GameManager::instance->HairChosen, 2);
}

TEST(HairStyle, AStyleWithoutFourFramesIsRefused)
{
    HairScene scene;
    // Builds a set with the given number of frames. They all carry the name of style 1, as only
    // the count matters here.
    auto frames = [](int count) {
        auto set = std::make_shared<game::AnimationSet>();
        for (int i = 0; i < count; ++i) {
            set->SpriteSet.push_back(eng::spriteAsset("hair/style/1/frame/" + std::to_string(i + 1)));
        }
        return set;
    };
    auto& spare = scene.engine().create("SpareRig");
    // The object is off while the sets go in, so the frame check runs on the filled list when it
    // is switched on again.
    spare.setActive(false);
    auto& controller = spare.add<game::AnimationSetController>();
    controller.AnimationSet = {frames(4), frames(3), frames(5)};
    spare.setActive(true);
    EXPECT_FALSE(scene.logged("Hair style 1 has 4 frames, not 4: it is refused"));
    EXPECT_TRUE(scene.logged("Hair style 2 has 3 frames, not 4: it is refused"));
    EXPECT_TRUE(scene.logged("Hair style 3 has 5 frames, not 4: it is refused"));
    // canBeCombed counts from 0 while the log counts from 1: index 1 is style 2 with its three
    // frames. Index 3 lies past the three sets and is answered with false too.
    EXPECT_TRUE(controller.canBeCombed(0));
    EXPECT_FALSE(controller.canBeCombed(1));
    EXPECT_FALSE(controller.canBeCombed(3));

    auto& rig = *scene.hair->ToInteractWith;
    // The set is swapped after the rig has started, so the pick itself has to look at the frame
    // count again.
    rig.AnimationSet[2] = frames(3);
    scene.pick(3);
    EXPECT_TRUE(scene.logged("Hair style 3 cannot be picked: it does not have 4 frames"));
    EXPECT_EQ(GameManager::instance->Hairchosen, -1);
    EXPECT_FALSE(scene.hair->comb->activeSelf());
}

// The comb button hands over a tool by its number; a number outside the list fails before anything is
// hidden, so the player keeps the comb button, the picker and the back button.
TEST(HairStyle, AToolNumberOutsideTheListLeavesTheButtonsAsTheyAre)
{
    // With one tool in the list, -1 lies before it, 1 is the first number past it and 99 is far
    // outside.
    for (int id : {-1, 1, 99}) {
        SCOPED_TRACE(id);
        HairScene scene;
        scene.pick(2);
        // pick() hides the back button, so it is shown again by hand; otherwise the check below
        // could not tell whether the failed call had hidden it.
        scene.hair->Back->gameObject().setActive(true);
        EXPECT_THROW(scene.hair->EnableInteractiveObject(id), eng::Failure);
        EXPECT_TRUE(scene.hair->comb->activeSelf());
        EXPECT_TRUE(scene.hair->tab->activeSelf());
        EXPECT_TRUE(scene.hair->Back->gameObject().activeSelf());
        EXPECT_FALSE(scene.hair->Slider->gameObject().activeSelf());
        EXPECT_FALSE(scene.hair->InteractableObjects[0]->activeSelf());
    }
}
