/*
 * Calls the tool panel's item operations and checks their results: the keys stored in the
 * settings, the sprites and colours on the character's layers, the effects that play and the
 * highlights of the buttons. The same operation works on different items depending on the scene,
 * makeup in scene 4 and clothes in scene 6, so PanelScene registers one hand-built panel under
 * whichever number it is given. The character is not part of that scene: the panel and the tests
 * both reach her through GameManager's Controller.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "game/app/game_manager.h"
#include "game/character/botique.h"
#include "game/character/character_controller.h"
#include "game/character/tool_tab.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

using game::GameManager;
using game::ToolTab;

namespace {

// A salon scene with a tool panel, its celebration effects and (in the boutique) the effects host.
struct PanelScene : GameFixture {
    ToolTab* panel = nullptr;
    game::Botique* boutique = nullptr;

    explicit PanelScene(int scene)
    {
        start();
        GameManager::instance->Level = scene;
        // The builder runs at the load below and fills both panel and boutique, so neither can be
        // used before it. Both are built for every scene number; only the number decides which of
        // them an operation uses.
        engine().scenes().add(scene, "Panel", [this](eng::Engine& e) {
            auto& object = e.create("ToolTab");
            panel = &object.add<ToolTab>();
            // Has to match the name of the state added below, since this is the state the panel is
            // expected to play when it starts.
            panel->AnimationString = "Open";
            auto& animator = object.add<eng::Animator>();
            eng::AnimationClip open;
            open.name = "Open";
            open.length = 0.5f;
            animator.addState(open);
            auto& effects = e.create("PlayParticle", &object);
            for (int i = 0; i < 3; ++i) {
                auto& effect = e.create("Effect" + std::to_string(i), &effects).add<eng::ParticleSystem>();
                // Long enough that an effect is still playing after the 30 frames that the restart
                // test lets pass.
                effect.duration = 1.0f;
            }
            panel->PlayParticle = &effects;
            auto& host = e.create("Botique");
            boutique = &host.add<game::Botique>();
            for (int i = 0; i < 4; ++i) {
                boutique->Effects.emplace_back(
                    &e.create("BoutiqueEffect" + std::to_string(i), &host).add<eng::ParticleSystem>());
            }
        });
        engine().scenes().load(scene);
        frames(2);
    }
    game::CharacterController& girl() { return GameManager::instance->Controller.require(); }
    bool anyCelebration()
    {
        for (auto& child : panel->PlayParticle->children()) {
            if (child->get<eng::ParticleSystem>()->isPlaying()) {
                return true;
            }
        }
        return false;
    }
    std::string sprite(eng::GameObject& container, int layer = 0)
    {
        auto* renderer = container.child(layer).get<eng::SpriteRenderer>();
        // A layer without a sprite reads as an empty string, so a missing item shows up as a
        // failed comparison and not as a null access.
        return renderer->sprite ? renderer->sprite->id : "";
    }
};

} // namespace

TEST(ToolTab, StartsWithTheCurrentSlotAndTheCharacter)
{
    PanelScene game(4);
    EXPECT_EQ(game.panel->localValue, 0);
    EXPECT_EQ(game.panel->Controller, GameManager::instance->Controller);
    EXPECT_EQ(game.panel->animator->currentState(), "Open");
}

TEST(ToolTab, DataSet1IsBlushInTheMakeupSceneAndADressInTheBoutique)
{
    PanelScene makeup(4);
    makeup.panel->DataSet1(2);
    EXPECT_EQ(makeup.settings().getInt("blushid", -1), 2);
    EXPECT_FALSE(makeup.settings().hasKey("dressid"));
    // LevelItems[0] holds the makeup layers and its child 0 the blush; the dress further down is
    // child 0 of LevelItems[2].
    auto& blush = makeup.girl().LevelItems[0]->child(0);
    EXPECT_TRUE(blush.activeSelf());
    EXPECT_EQ(makeup.sprite(blush, 0), "makeup/blush/2");
    EXPECT_EQ(makeup.sprite(blush, 1), "makeup/blush/2") << "both cheeks get the same item";
    EXPECT_TRUE(makeup.anyCelebration());

    // The checks on the makeup scene have to be finished by now: girl() goes through the shared
    // GameManager::instance and not through the fixture it is called on.
    PanelScene boutique(6);
    boutique.panel->DataSet1(2);
    EXPECT_EQ(boutique.settings().getInt("dressid", -1), 2);
    EXPECT_FALSE(boutique.settings().hasKey("blushid"));
    EXPECT_EQ(boutique.sprite(boutique.girl().LevelItems[2]->child(0)), "boutique/dress/2");
    EXPECT_FALSE(boutique.anyCelebration()) << "the boutique plays its own effects instead";
}

TEST(ToolTab, EveryItemOperationStoresItsKeyAndDressesItsLayers)
{
    PanelScene makeup(4);
    makeup.panel->DataSet2(3);
    makeup.panel->DataSet3(4);
    makeup.panel->DataSet4(5);
    makeup.panel->DataSet5(6);
    makeup.panel->DataSet6(1);
    // The children follow the order of the operations: DataSet2 dresses child 1, DataSet3 child 2,
    // and so on. DataSet6 is the exception, as its one item number goes to both child 5 and child
    // 6.
    auto& group = *makeup.girl().LevelItems[0];
    EXPECT_EQ(makeup.sprite(group.child(1)), "makeup/lips/3");
    // Looks at layer 1, the second of the pair, to show that the item does not stop at the first.
    EXPECT_EQ(makeup.sprite(group.child(2), 1), "makeup/eyelash/4");
    EXPECT_EQ(makeup.sprite(group.child(3)), "makeup/eyebrow/5");
    EXPECT_EQ(makeup.sprite(group.child(4)), "makeup/eyelens/6");
    EXPECT_EQ(makeup.sprite(group.child(5)), "makeup/eyeshade/1");
    EXPECT_EQ(makeup.sprite(group.child(6)), "makeup/eyeshade2/1");
    EXPECT_TRUE(makeup.girl().Lipsparticles->activeSelf());
    EXPECT_TRUE(makeup.girl().Eyeparticles->activeSelf());
    for (auto [key, value] :
         {std::pair{"lipsid", 3}, {"eyelash", 4}, {"eyebrow", 5}, {"eyelens", 6}, {"eyeshade", 1}}) {
        EXPECT_EQ(makeup.settings().getInt(key, -1), value) << key;
    }
    makeup.panel->DataSet2(1);
    EXPECT_EQ(makeup.settings().getInt("lipsid", -1), 1) << "another item overwrites the key";

    PanelScene boutique(6);
    boutique.panel->DataSet2(4);
    boutique.panel->ChangeSpriteMeshSet(5);
    boutique.panel->ChangeLegs(3);
    boutique.panel->OnChangeDress();
    EXPECT_EQ(boutique.settings().getInt("neckid", -1), 4);
    EXPECT_EQ(boutique.settings().getInt("shoeid", -1), 5);
    EXPECT_EQ(boutique.settings().getInt("legsid", -1), 3);
    EXPECT_TRUE(boutique.girl().NecklaceParticles->activeSelf());
    EXPECT_EQ(boutique.girl().LeftShoe->sprite->id, "boutique/shoe/left/5");
    EXPECT_EQ(boutique.girl().RightShoe->sprite->id, "boutique/shoe/right/5");
    for (auto* leg : {boutique.girl().LeftLeg.get(), boutique.girl().RightLeg.get()}) {
        // Item numbers start at 1 and the colour list at 0, so ChangeLegs(3) gives both legs the
        // colour at index 2.
        EXPECT_EQ(leg->child(0).get<eng::SpriteMesh>()->color, boutique.girl().ChangeLegColor[2]);
    }
    // By now four operations have run in the boutique, and all four of its effects must be
    // playing.
    for (int effect = 0; effect < 4; ++effect) {
        EXPECT_TRUE(boutique.boutique->Effects[effect]->isPlaying()) << "effect " << effect;
    }
    EXPECT_EQ(boutique.girl().gameObject().get<eng::Animator>()->currentState(), "DressAnimation");
}

TEST(ToolTab, ACelebrationStillPlayingIsNotStartedAgain)
{
    PanelScene game(4);
    for (auto& child : game.panel->PlayParticle->children()) {
        child->get<eng::ParticleSystem>()->Play();
    }
    game.frames(30);
    game.panel->PlayHurrayparticle();
    game.frames(1);
    for (auto& child : game.panel->PlayParticle->children()) {
        // The playing time is the evidence. After 31 frames an undisturbed effect is past 0.5 s
        // and still within its duration of 1 s, while a restarted one would be close to 0.
        EXPECT_GT(child->get<eng::ParticleSystem>()->time(), 0.5f) << child->name() << " was started again";
    }
}

TEST(ToolTab, HighlightsMoveBetweenSubItemsAndTabs)
{
    PanelScene game(4);
    auto makeButton = [&](const std::string& name) -> eng::Outline& {
        auto& object = game.engine().create(name);
        object.add<eng::Image>();
        auto& outline = object.add<eng::Outline>();
        // Starts switched off, so an outline found on was switched on by the panel.
        outline.setEnabled(false);
        return outline;
    };
    auto& first = makeButton("ItemA");
    auto& second = makeButton("ItemB");
    game.panel->SubEnable(&first);
    game.panel->SubEnable(&second);
    EXPECT_FALSE(first.enabled());
    EXPECT_TRUE(second.enabled());
    // The item that loses the highlight keeps its white colour but drops to an alpha of 0.9; the
    // chosen one is fully opaque.
    EXPECT_EQ(first.gameObject().get<eng::Image>()->color, (eng::Color{1, 1, 1, 0.9f}));
    EXPECT_EQ(second.gameObject().get<eng::Image>()->color, eng::Color::white());

    auto& tabA = makeButton("TabA");
    auto& tabB = makeButton("TabB");
    game.panel->EnableParent(&tabA);
    game.panel->EnableParent(&tabB);
    EXPECT_FALSE(tabA.enabled());
    EXPECT_TRUE(tabB.enabled());
    // Opening a tab also gives up the chosen sub item, so ItemB is dimmed although no other item
    // was tapped.
    EXPECT_EQ(second.gameObject().get<eng::Image>()->color, (eng::Color{1, 1, 1, 0.9f}));
    // Here the old and the new tab are the same object. Switching the new one on before switching
    // the old one off would leave it dark, so the order inside EnableParent matters.
    game.panel->EnableParent(&tabB);
    EXPECT_TRUE(tabB.enabled()) << "tapping the open tab again keeps its highlight";
}

TEST(ToolTab, ABadItemNumberFailsTheOperationWithoutStoppingTheGame)
{
    PanelScene game(4);
    // The item number 9 makes DataSet4 fail. Running it through dispatch turns the failure into a
    // false result, where a direct call would let it escape into the test.
    bool ok = game.engine().dispatch(*game.panel, "DataSet4", [&] { game.panel->DataSet4(9); });
    EXPECT_FALSE(ok);
    game.frames(1);
    // A valid call on the same panel afterwards shows that the failed one left it working; the
    // stored key must then be 2.
    game.panel->DataSet4(2);
    EXPECT_EQ(game.settings().getInt("eyebrow", -1), 2);
}
