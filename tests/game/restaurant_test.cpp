/*
 * Plays the restaurant through the real scene: slices build a dish, sauce is poured over it, the
 * dish goes to the table and is eaten, and the scene returns to the map. The fixture loads the
 * scene and offers the steps of that path, while the tests read the state the scene exposes, above
 * all the stack under its spawn point, the sorting id and the counter of things left to eat. The
 * steps have an order: food type first, then slices, then sauce and side items, then the closing
 * slice. Much of the outcome hangs on engine time, so the durations passed to the fixture are part
 * of what is checked.
 */
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/touch_button.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "game/app/game_manager.h"
#include "game/scenes/eat_mask.h"
#include "game/scenes/particle_collision.h"
#include "game/scenes/restaurant_scene.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameManager;
using game::RestaurantScene;

namespace {

// The real restaurant (scene 7) with the persistent game manager, as the map would open it.
struct Restaurant : GameFixture {
    RestaurantScene* scene = nullptr;

    // The game manager is used right after start, so start has to come first. The scene's instance
    // is read only after two frames, once the loaded scene has had time to set itself up.
    Restaurant()
    {
        start();
        GameManager::instance->Level = 7;
        engine().scenes().load(7);
        frames(2);
        scene = RestaurantScene::instance.get();
    }

    // Slices and sauce layers on the stack (the dish's eating object is the spawn point's first child).
    std::vector<eng::GameObject*> stack()
    {
        // Slices and sauce layers share one tag, and a part removed in this frame can still be a
        // child, so it is left out. Parts come in the order they were added, so the back one is
        // the newest.
        std::vector<eng::GameObject*> parts;
        for (auto& child : scene->SpawnPoint->children()) {
            if (child->tag() == "Sauce" && !child->destroyPending()) {
                parts.push_back(child.get());
            }
        }
        return parts;
    }
    // A sauce counts as open while the touch button on its bottle is enabled.
    bool sauceOpen(int index)
    {
        return scene->AllAddon[static_cast<std::size_t>(index)]->get<eng::TouchButton>()->enabled();
    }
    // Ticks begin at ingredient 2, because 0 and 1 are the closing slices: ingredient 3 is
    // Ticks[1]. An id below 2 would wrap round to a huge index.
    eng::GameObject& tick(int ingredientId)
    {
        return *scene->Ticks[static_cast<std::size_t>(ingredientId - 2)];
    }
    // A dish closed on a burger with the given ingredients, carried to the table.
    void serve(const std::vector<int>& ingredients, const std::vector<int>& sideItems = {})
    {
        scene->EnableFoodType(0);
        // Each slice gets half a second to fall before the next one follows.
        for (int id : ingredients) {
            scene->PutSlice(id);
            advance(0.5f);
        }
        for (int item : sideItems) {
            scene->SelectAdd(item);
        }
        scene->FinalSlice(&object("Canvas/BurgerPanel/Bun"));
        advance(2.5f);
        scene->BackToResturant();
        advance(1.5f);
    }
    // Taps the screen where a world object is, through the dish's ray test.
    void tapAt(eng::GameObject& target)
    {
        // Aims 0.3 above the object's origin and turns that point into screen coordinates, so the
        // tap takes the same way as a player's. Press and release are put in separate frames so
        // that the scene gets to see both.
        eng::Camera* camera = eng::Camera::main(engine());
        glm::vec2 screen = camera->worldToScreen(target.position() + glm::vec3(0.0f, 0.3f, 0.0f));
        auto& input = eng::Input::of(engine());
        input.pointerDown(screen);
        frames(1);
        input.pointerUp(screen);
        frames(1);
    }
};

// Hands the emitter a single particle hit on the target without simulating any particles, so a
// test can set the number of hits exactly.
void report(eng::GameObject& emitter, eng::GameObject& target)
{
    static_cast<eng::Component*>(emitter.get<game::particleCollision>())->onParticleCollision(target);
}

} // namespace

TEST(Restaurant, ClosingSlicesNeedAFullStack)
{
    struct Case {
        int sortingId;
        bool accepted;
    };
    // 10 is the lowest height tried that takes a closing slice, and 9 is the last one refused.
    for (auto [sortingId, accepted] : {Case{1, false}, Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(sortingId);
        Restaurant game;
        game.scene->EnableFoodType(0);
        for (int id : {0, 1}) {
            // The height is set directly, which saves stacking nine slices, and set anew for each
            // id because an accepted slice moves it on.
            game.scene->SortingId = sortingId;
            std::size_t before = game.stack().size();
            game.scene->PutSlice(id);
            EXPECT_EQ(game.stack().size(), before + (accepted ? 1 : 0)) << "closing slice " << id;
        }
        EXPECT_TRUE(game.scene->tickIds.empty()) << "a closing slice set an ingredient's tick";
    }
}

TEST(Restaurant, SlicesTakeTheRigsSpritesAndStackInDrawOrder)
{
    Restaurant game;
    game.scene->EnableFoodType(1);
    EXPECT_EQ(game.scene->SpawnPoint->parent(), game.scene->plates[1].get());
    for (int id : {3, 10, 12}) {
        game.scene->PutSlice(id);
    }
    auto parts = game.stack();
    ASSERT_EQ(parts.size(), 3u);
    // The sprite number is the slice id plus one: 3, 10 and 12 give 4, 11 and 13.
    const char* sprites[] = {"restaurant/slice/4", "restaurant/slice/11", "restaurant/slice/13"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto* renderer = parts[i]->get<eng::SpriteRenderer>();
        EXPECT_EQ(renderer->sprite->id, sprites[i]);
        // Draw order starts at 52 and rises by one with each part, so a later slice covers the
        // earlier ones.
        EXPECT_EQ(renderer->sortingOrder, 52 + static_cast<int>(i));
    }
    // It starts at 1, so three slices bring it to 4.
    EXPECT_EQ(game.scene->SortingId, 4);
    // The index is again the id minus 2, so slice 10 lights Ticks2[8]. Slice 3 would have lit
    // Ticks[1] on a burger, which has to stay dark here.
    EXPECT_TRUE(game.scene->Ticks2[8]->activeSelf()) << "the sandwich's ham tick";
    EXPECT_FALSE(game.scene->Ticks[1]->activeSelf()) << "a burger tick for a sandwich";
    EXPECT_TRUE(game.scene->Breads[0]->interactable);
    // They fall onto the plate and onto each other.
    game.advance(2.0f);
    EXPECT_LT(parts[0]->position().y, parts[1]->position().y);
    EXPECT_LT(parts[1]->position().y, parts[2]->position().y);
    EXPECT_LT(parts[2]->position().y, game.scene->SpawnPoint->position().y - 2.0f) << "did not fall";
}

TEST(Restaurant, SaucesOpenAsTheStackGrows)
{
    struct Case {
        std::vector<int> ingredients;
        bool sauce0;
        bool sauce1;
    };
    // The order of ingredients matters. After 3 has opened sauce 0, a 7 no longer opens sauce 1,
    // so {3, 7} ends with one bottle; in {8, 3} the 8 comes first, and the 3 then opens the other
    // one as well.
    const Case cases[] = {
        {{2, 4, 5}, false, false}, {{3}, true, false},
        {{6}, false, true},        {{3, 7}, true, false}, // sauce 1 only while sauce 0 is not open
        {{8, 3}, true, true},                             // ingredient 3 always opens sauce 0
        {{2, 9}, false, true},
    };
    for (const Case& c : cases) {
        Restaurant game;
        game.scene->EnableFoodType(0);
        for (int id : c.ingredients) {
            game.scene->PutSlice(id);
        }
        SCOPED_TRACE(::testing::PrintToString(c.ingredients));
        EXPECT_EQ(game.sauceOpen(0), c.sauce0);
        EXPECT_EQ(game.sauceOpen(1), c.sauce1);
        // The tween on a bottle has to go on and off together with its touch button.
        EXPECT_EQ(game.scene->AllAddon[0]->get<eng::TweenComponent>()->enabled(), c.sauce0);
        EXPECT_EQ(game.scene->AllAddon[1]->get<eng::TweenComponent>()->enabled(), c.sauce1);
    }
}

TEST(Restaurant, DeleteSliceUndoesTheLastIngredient)
{
    Restaurant game;
    game.scene->EnableFoodType(0);
    game.scene->DeleteSlice();
    EXPECT_EQ(game.scene->SortingId, 1) << "undid with nothing on the plate";

    auto& cheese = game.object("Canvas/BurgerPanel/Cheese");
    // Clicks the real buttons because they are part of the check: a button goes off with its
    // ingredient, and undo has to turn it on again.
    for (const char* name : {"Patty", "Lettuce", "Cheese"}) {
        game.object(std::string("Canvas/BurgerPanel/") + name).get<eng::Button>()->click();
    }
    EXPECT_FALSE(cheese.get<eng::Button>()->enabled()) << "an ingredient goes on once";
    auto parts = game.stack();
    ASSERT_EQ(parts.size(), 3u);
    game.scene->DeleteSlice();
    game.frames(1);
    // The third part has been destroyed by now, so its pointer must not be followed any more.
    EXPECT_EQ(game.stack(), (std::vector<eng::GameObject*>{parts[0], parts[1]}));
    EXPECT_EQ(game.scene->SortingId, 3);
    EXPECT_FALSE(game.tick(3).activeSelf());
    EXPECT_TRUE(game.tick(2).activeSelf());
    EXPECT_TRUE(game.tick(4).activeSelf());
    EXPECT_TRUE(cheese.get<eng::Button>()->enabled());
    // These are tick indices and not ingredient ids: Patty is 2 and leaves 0, Lettuce is 4 and
    // leaves 2, while the 1 of the removed Cheese is gone.
    EXPECT_EQ(game.scene->tickIds, (std::vector<int>{0, 2}));
}

// A sauce layer poured over the stack is not an ingredient: undo takes the ingredient under it, with
// its tick, and the layer stays.
TEST(Restaurant, DeleteSliceAfterASauceKeepsTheSauceLayer)
{
    Restaurant game;
    game.scene->EnableFoodType(0);
    game.scene->PutSlice(2);
    game.scene->PutSlice(3);
    game.scene->SelectAddon(0);
    auto parts = game.stack();
    ASSERT_EQ(parts.size(), 3u);
    eng::GameObject& layer = *parts[2];
    ASSERT_EQ(layer.layer(), RestaurantScene::sauceLayerPainting);
    auto& stream = game.object("KetchupBottle/Stream");
    // A hundred hits complete the layer, so the undo below meets a finished layer on top of the
    // stack.
    for (int i = 0; i < 100; ++i) {
        report(stream, layer);
    }
    game.scene->DeleteSlice();
    game.frames(1);
    EXPECT_EQ(game.stack(), (std::vector<eng::GameObject*>{parts[0], &layer}));
    EXPECT_FALSE(game.tick(3).activeSelf());
    // Two slices had brought it to 3 and the sauce layer added nothing, so one undo gives 2.
    EXPECT_EQ(game.scene->SortingId, 2);
    // A second undo in the same frame takes the next ingredient, not the one already going.
    game.scene->PutSlice(4);
    game.scene->PutSlice(5);
    game.scene->DeleteSlice();
    game.scene->DeleteSlice();
    game.frames(1);
    EXPECT_EQ(game.stack(), (std::vector<eng::GameObject*>{parts[0], &layer}));
}

TEST(Restaurant, ASauceLayerCompletesOnItsHundredthReportAndThenTakesNoMore)
{
    Restaurant game;
    game.scene->EnableFoodType(0);
    game.scene->PutSlice(3);
    game.scene->SelectAddon(0);
    EXPECT_FALSE(game.scene->FoodType[0]->activeSelf()) << "the panel stays open while pouring";
    EXPECT_FALSE(game.sauceOpen(1)) << "both sauces at once";
    // Sauce index 0 is remembered as 1, in step with its sprite number below.
    EXPECT_EQ(game.scene->cacheSauce, 1);
    auto& bottle = game.object("KetchupBottle");
    EXPECT_TRUE(bottle.activeSelf());
    eng::GameObject& layer = *game.stack().back();
    auto* look = layer.get<eng::SpriteRenderer>();
    // The layer starts fully transparent and is painted in by the hits that follow.
    EXPECT_EQ(look->color.a, 0.0f);
    EXPECT_EQ(look->sprite->id, "restaurant/sauce/1");

    auto& stream = game.object("KetchupBottle/Stream");
    for (int i = 1; i <= 99; ++i) {
        report(stream, layer);
    }
    EXPECT_EQ(layer.layer(), RestaurantScene::sauceLayerPainting) << "complete before the 100th report";
    // Each report adds a hundredth, so 99 of them give 0.99; the tolerance takes up the rounding
    // of repeated float additions.
    EXPECT_NEAR(game.scene->Slider->value(), 0.99f, 1e-4f);
    report(stream, layer);
    EXPECT_EQ(layer.layer(), RestaurantScene::sauceLayerDone);
    EXPECT_FALSE(bottle.activeSelf()) << "the bottle stayed out";
    EXPECT_FALSE(game.scene->Slider->gameObject().activeSelf());
    EXPECT_EQ(game.scene->Slider->value(), 0.0f);
    EXPECT_TRUE(game.scene->FoodType[0]->activeSelf());
    EXPECT_TRUE(game.sauceOpen(1)) << "the other sauce did not open again";
    // Reports of the same frame after the completing one change nothing.
    float alpha = look->color.a;
    // Completion hid the slider. It is shown again so that being hidden cannot be the reason its
    // value stays at 0.
    game.scene->Slider->gameObject().setActive(true);
    report(stream, layer);
    EXPECT_EQ(look->color.a, alpha);
    EXPECT_EQ(game.scene->Slider->value(), 0.0f);
}

// The real stream: poured from above the stack it hits only the sauce layer (layer 16), never the
// slices, and paints it in within a few seconds.
TEST(Restaurant, TheBottlesStreamPaintsOnlyTheSauceLayer)
{
    Restaurant game;
    game.scene->EnableFoodType(0);
    game.scene->PutSlice(3);
    game.advance(1.5f);
    game.scene->SelectAddon(0);
    game.advance(1.5f);
    auto parts = game.stack();
    eng::GameObject& layer = *parts.back();
    auto& stream = *game.object("KetchupBottle/Stream").get<eng::ParticleSystem>();
    // The bottle is set at height 2 above the stack and its stream started directly, so no
    // dragging by a player is involved.
    game.object("KetchupBottle").setPosition({0.0f, 2.0f, 0.0f});
    stream.Play();
    game.advance(6.0f);
    EXPECT_EQ(layer.layer(), RestaurantScene::sauceLayerDone);
    // The slice under the layer has to keep full opacity, since paint works through the alpha of
    // what it hits.
    EXPECT_EQ(parts[0]->get<eng::SpriteRenderer>()->color.a, 1.0f);
    EXPECT_EQ(parts[0]->layer(), 0) << "the stream painted a slice";
}

TEST(Restaurant, ASliceLandingOnTheStackSplashesAtTheContact)
{
    Restaurant game;
    game.scene->EnableFoodType(0);
    auto& splash = *game.scene->ParticleSystem;
    glm::vec3 rest = splash.gameObject().position();
    game.scene->PutSlice(2);
    game.advance(2.0f);
    EXPECT_FALSE(splash.isPlaying()) << "landing on the plate splashed";
    EXPECT_EQ(splash.gameObject().position(), rest);
    eng::GameObject& below = *game.stack().front();
    game.scene->PutSlice(4);
    bool splashed = false;
    // Watched frame by frame because the position has to be read as soon as the splash starts. The
    // limit of 120 frames ends the loop if no landing is noticed.
    for (int frame = 0; frame < 120 && !splashed; ++frame) {
        game.frames(1);
        splashed = splash.isPlaying();
    }
    ASSERT_TRUE(splashed);
    glm::vec3 at = splash.gameObject().position();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
    // The upper face of the lower slice is taken to be 0.12 above its origin, and the splash may
    // be 0.05 away from it.
    float top = below.position().y + 0.12f;
    EXPECT_NEAR(at.y, top, 0.05f) << "not at the contact between the slices";
}

TEST(Restaurant, TapsAtTheTableAreMatchedByName)
{
    struct Case {
        const char* name;
        int id;
    };
    // A name counts by what it contains, not by full equality: Cone12 holds Cone1 and gives 2.
    // BigDonutCone2 holds both Donut and Cone2 and comes out as 1.
    for (auto [name, id] :
         {Case{"Juice", 0}, Case{"Donut", 1}, Case{"Cone1", 2}, Case{"Cone2", 3}, Case{"DishMasks", 4},
          Case{"JuiceMasks", 0}, Case{"Cone12", 2}, Case{"BigDonutCone2", 1}}) {
        EXPECT_EQ(game::EatMask::itemFor(name), id) << name;
    }
    for (const char* name : {"Plate", "juice", "Cone", "Mask", ""}) {
        EXPECT_FALSE(game::EatMask::itemFor(name).has_value()) << name;
    }
}

TEST(Restaurant, ADishWithoutSideItemsEndsWithTheFinaleAfterTheLastBite)
{
    Restaurant game;
    game.serve({2, 3, 4});
    EXPECT_TRUE(game.scene->Hand->activeSelf());
    // The counter holds what is left to eat: one for the dish and one more for each side item
    // chosen.
    EXPECT_EQ(game.scene->counter, 1);
    game.tapAt(*game.scene->EatMask);
    // It falls at the tap and not after the last bite, so 0 alone does not mean that eating is
    // over; Maskid follows the bites.
    EXPECT_EQ(game.scene->counter, 0);
    EXPECT_FALSE(game.scene->Hand->activeSelf());
    EXPECT_FALSE(game.scene->EatMask->get<eng::BoxCollider3D>()->enabled()) << "the dish can be tapped again";
    // Five bites: 1 s, then one every 0.5 s.
    game.advance(3.4f);
    EXPECT_EQ(game.scene->Maskid, 4);
    EXPECT_FALSE(game.scene->Fireparticles->activeSelf()) << "the finale came before the last bite";
    // The fifth bite comes at 1 + 5 × 0.5 = 3.5 s. The 3.4 s above stop just before it, and this
    // step crosses it.
    game.advance(0.15f);
    EXPECT_EQ(game.scene->Maskid, 5);
    EXPECT_TRUE(game.scene->Fireparticles->activeSelf());
    EXPECT_TRUE(game.scene->BackHome->gameObject().activeSelf());
    EXPECT_TRUE(game.engine().findWithTag("Sauce").empty()) << "the dish was not cleared";
    // The return follows about 6 s after the finale, so 5.8 s leave the scene in place and the
    // next 0.3 s pass the mark.
    game.advance(5.8f);
    EXPECT_EQ(game.activeScene(), 7);
    game.advance(0.3f);
    EXPECT_EQ(game.activeScene(), 2);
    EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), 1);
}

TEST(Restaurant, WithASideItemTheDishAloneLeavesOneToEat)
{
    Restaurant game;
    game.serve({2, 3}, {1});
    EXPECT_EQ(game.scene->counter, 2);
    auto& donut = *game.scene->Addon[1];
    EXPECT_TRUE(donut.activeInHierarchy());
    game.tapAt(*game.scene->EatMask);
    // Five seconds are well past the dish's 3.5, so it is the item still left in the counter that
    // holds the finale back.
    game.advance(5.0f);
    EXPECT_EQ(game.scene->counter, 1);
    EXPECT_FALSE(game.scene->Fireparticles->activeSelf());
    game.tapAt(donut);
    EXPECT_TRUE(donut.get<eng::Animator>()->enabled()) << "the donut is not being eaten";
    // The donut takes about 4 s: 3.9 s are just too short, and the following 0.2 s complete it.
    game.advance(3.9f);
    EXPECT_FALSE(game.scene->Fireparticles->activeSelf()) << "the finale came before the donut was eaten";
    game.advance(0.2f);
    EXPECT_EQ(game.scene->counter, 0);
    EXPECT_TRUE(game.scene->Fireparticles->activeSelf());
}

// A side item started between two bites overlaps the dish: both sequences end at the finish test with
// the counter at 0, and only the first may start the finale and the return.
TEST(Restaurant, OverlappingMealsRunTheFinaleOnce)
{
    Restaurant game;
    game.serve({2, 3}, {0});
    game.tapAt(*game.scene->EatMask);
    // At 1.7 s the dish is between its first bite at 1.5 s and its second at 2 s. isEating is off
    // in that gap, which lets the second tap through.
    game.advance(1.7f);
    ASSERT_FALSE(game.scene->isEating);
    game.tapAt(*game.scene->Addon[0]);
    EXPECT_EQ(game.scene->counter, 0);
    // Brings the time to 3.7 s, just past the dish's last bite at 3.5 s, while the side item is
    // still under way.
    game.advance(2.0f);
    ASSERT_TRUE(game.scene->Fireparticles->activeSelf()) << "the dish's finale";
    // Put away what the first finale showed; a second finale would show it again.
    game.scene->Fireparticles->setActive(false);
    game.scene->BackHome->gameObject().setActive(false);
    // Carries the side item to its own finish test, which finds the counter at 0 a second time.
    game.advance(2.5f);
    EXPECT_FALSE(game.scene->isEating);
    EXPECT_FALSE(game.scene->Fireparticles->activeSelf()) << "the finale ran twice";
    EXPECT_FALSE(game.scene->BackHome->gameObject().activeSelf()) << "the finale ran twice";
    // And a tap that reaches the scene once it is leaving starts no eating and no return.
    game.scene->EatMask->get<game::EatMask>()->OnTouchDone(1);
    EXPECT_EQ(game.scene->counter, 0);
    EXPECT_FALSE(game.scene->Addon[1]->get<eng::Animator>()->enabled());
    // About 9.7 s have passed since the first tap, beyond the finale at 3.5 s plus the 6 s until
    // the return.
    game.advance(3.5f);
    EXPECT_EQ(game.activeScene(), 2);
    EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), 1) << "the counter rose twice";
}

// Once the finale is under way the back button starts no second return (the game manager's own
// return would outlive the scene and load the map a second time).
TEST(Restaurant, TheBackButtonStartsOneReturnOnly)
{
    Restaurant game;
    game.serve({2});
    // Starts the dish directly with item 4, the number that the name DishMasks maps to, and skips
    // the tap.
    game.scene->Eat(4);
    game.advance(3.6f);
    ASSERT_TRUE(game.scene->BackHome->gameObject().activeSelf());
    game.scene->BackHome->click();
    EXPECT_EQ(GameManager::instance->Level, 7) << "the back button started its return";
    game.advance(6.2f);
    ASSERT_EQ(game.activeScene(), 2);
    // The handle turns empty when its object is destroyed. A second load of the map would show the
    // same scene number 2, so only a lost object can give it away.
    eng::Handle<eng::GameObject> map(&game.object("LevelSelection"));
    game.advance(3.0f);
    EXPECT_TRUE(map) << "the map was loaded a second time";
    EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), 1);
}
