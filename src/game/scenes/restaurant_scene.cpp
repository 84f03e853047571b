#include "game/scenes/restaurant_scene.h"

#include "engine/anim/animator.h"
#include "engine/input/touch_button.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/character/character_controller.h"
#include "game/scenes/eat_mask.h"
#include "game/ui/scale_to.h"

namespace game {

namespace {

eng::GameObject& entry(const std::vector<eng::Handle<eng::GameObject>>& list, long long index,
                       std::string_view what)
{
    return eng::at(list, index, what).require();
}

template <class T> T& componentOn(eng::GameObject& object, std::string_view what)
{
    T* component = object.get<T>();
    if (component == nullptr) {
        throw eng::Failure(std::string(what) + " on " + object.name() + " is missing");
    }
    return *component;
}

// The closing slices are refused until the stack holds this many slices (SortingId counts from 1).
constexpr int fullStackSortingId = 9;
// Ingredient 3 opens sauce 0; from ingredient 6 on, sauce 1 opens while sauce 0 is still closed.
constexpr int firstSauceIngredient = 3;
constexpr int secondSauceIngredient = 6;
// Slices draw above the plate and the counter's art: sorting order SortingId + this.
constexpr int sliceSortingBase = 51;
// The rig's item set that holds the slice sprites is the scene's index less this.
constexpr int itemSetOfScene = 4;
// Leaving the restaurant raises the unlock counter while it is below this.
constexpr int unlockCondition = 6;
constexpr float backHomeWait = 1.8f;
constexpr float finaleReturnWait = 4.0f;

} // namespace

const std::vector<eng::Handle<eng::GameObject>>* RestaurantScene::ticksOf(int foodType) const
{
    if (foodType == 0) {
        return &Ticks;
    }
    if (foodType == 1) {
        return &Ticks2;
    }
    return nullptr;
}

void RestaurantScene::onCreate()
{
    instance = this;
    GameManager& manager = GameManager::instance.require();
    eng::GameObject& character = manager.Controller.require().gameObject();
    eng::GameObject& anchor = Parent.require();
    character.setLocalScale(anchor.localScale());
    character.setPosition(anchor.position());
    // Once the scene is on its way back to the map (the finale runs its own return), the button
    // starts no second one: two returns would load the map twice and raise the counter twice.
    BackHome->onClick([self = eng::Handle<RestaurantScene>(this)] {
        RestaurantScene* scene = self.get();
        if (scene == nullptr || scene->leaving_) {
            return;
        }
        scene->leaving_ = true;
        GameManager::instance->LoadScene(unlockCondition, backHomeWait);
    });
    level = manager.Level - itemSetOfScene;
}

void RestaurantScene::EnableFoodType(int id)
{
    Fx->PlayOneShot(PlayPanelEffect);
    cacheId = id;
    componentOn<eng::Animator>(ResturantScene2.require(), "the view's animator").Play("Resturant");
    eng::GameObject& plate = entry(plates, id, "plates");
    plate.setActive(true);
    SpawnPoint->setParent(&plate, false);
    entry(FoodType, id, "food types").setActive(true);
    for (auto& button : ItemButtons) {
        button.require().setActive(false);
    }
    SortingId = 1;
}

void RestaurantScene::PutSlice(int id)
{
    // The closing slices need a full stack under them.
    if (id < closingSliceCount && SortingId <= fullStackSortingId) {
        return;
    }
    SaucesAddon(id);
    CreateSlice(id);
    if (id >= firstIngredient) {
        int tick = id - firstIngredient;
        if (const auto* ticks = ticksOf(cacheId)) {
            entry(*ticks, tick, "ticks").setActive(true);
        }
        tickIds.push_back(tick);
    }
}

void RestaurantScene::enableSauceButton(int index, bool enabled)
{
    eng::GameObject& button = entry(AllAddon, index, "add-on buttons");
    componentOn<eng::TouchButton>(button, "the touch button").setEnabled(enabled);
    componentOn<eng::TweenComponent>(button, "the tween").setEnabled(enabled);
}

void RestaurantScene::SaucesAddon(int id)
{
    if (id == firstSauceIngredient) {
        enableSauceButton(0, true);
    }
    if (id >= secondSauceIngredient &&
        !componentOn<eng::TouchButton>(entry(AllAddon, 0, "add-on buttons"), "the touch button").enabled()) {
        enableSauceButton(1, true);
    }
}

void RestaurantScene::CreateSlice(int id)
{
    PlayHurrayparticle();
    const ItemSets& set = *eng::at(GameManager::instance->Controller->Sets, level, "character item sets");
    eng::SpriteRef sprite = eng::at(set.Data1, id, "slice sprites");
    eng::GameObject& slice = engine().instantiate(Slice);
    slice.setTag("Sauce");
    auto& renderer = componentOn<eng::SpriteRenderer>(slice, "the slice's sprite");
    renderer.sprite = sprite;
    renderer.sortingOrder = SortingId + sliceSortingBase;
    ++SortingId;
    slice.setParent(&SpawnPoint.require(), false);
    // SortingId never drops below 1, so the stack always has a slice here.
    for (auto& bread : Breads) {
        bread->interactable = true;
    }
}

void RestaurantScene::FinalSlice(eng::GameObject* button)
{
    PlayHurrayparticle();
    // SortingId never drops below 1, so a closing slice is always taken. It advances the counter
    // twice in all (here and in CreateSlice).
    button->child(0).setActive(true);
    for (int sauce = 0; sauce < sauceCount; ++sauce) {
        entry(AllAddon, sauce, "add-on buttons").setActive(false);
    }
    Back->setActive(true);
    BackHome->gameObject().setActive(false);
    CreateSlice(button->name().find("Bun") != std::string::npos ? 1 : 0);
    ++SortingId;
    start(disableSlice());
}

eng::Sequence RestaurantScene::disableSlice()
{
    co_await eng::wait(2.0);
    // Stacks of boxes never come to rest in the physics world: freeze the finished dish.
    for (auto& child : SpawnPoint->children()) {
        if (auto* body = child->get<eng::Rigidbody2D>()) {
            body->bodyType = eng::BodyType::Static;
        }
    }
}

void RestaurantScene::SelectAddon(int id)
{
    PlayHurrayparticle();
    if (id >= sauceCount) {
        if (eng::GameObject* previous = cacheAddon.get()) {
            previous->setActive(false);
        }
        eng::GameObject& item = entry(Addon, id - sauceCount, "side items");
        item.setActive(true);
        cacheAddon = &item;
        return;
    }
    if (id == 0) {
        enableSauceButton(1, false);
        entry(FoodType, cacheId, "food types").setActive(false);
        cacheSauce = 1;
    } else if (id == 1) {
        enableSauceButton(0, false);
        cacheSauce = 0;
        entry(FoodType, cacheId, "food types").setActive(false);
    }
    playEffectClip();
    Slider->gameObject().setActive(true);
    entry(AllAddon, id, "add-on buttons").setActive(false);
    entry(ExtraItems, id, "sauce bottles").setActive(true);

    // The sauce layer: an invisible slice that the bottle's stream paints in.
    eng::SpriteRef sprite = eng::at(Sauce, id, "sauce sprites");
    eng::GameObject& layer = engine().instantiate(Slice);
    glm::vec3 at = layer.localPosition();
    layer.setLocalPosition({at.x, at.y, 0.01f});
    auto& renderer = componentOn<eng::SpriteRenderer>(layer, "the sauce layer's sprite");
    renderer.sprite = sprite;
    renderer.sortingOrder = SortingId + sliceSortingBase;
    layer.setLayer(sauceLayerPainting);
    renderer.color = {1.0f, 1.0f, 1.0f, 0.0f};
    layer.setParent(&SpawnPoint.require(), false);
}

bool RestaurantScene::SauceProgress(eng::GameObject& target)
{
    auto& renderer = componentOn<eng::SpriteRenderer>(target, "the sauce layer's sprite");
    Slider->setValue(Slider->value() + 0.01f);
    PlaySauceSound();
    if (renderer.color.a <= 0.99f) {
        return false;
    }
    entry(FoodType, cacheId, "food types").setActive(true);
    target.setLayer(sauceLayerDone);
    Slider->gameObject().setActive(false);
    Slider->setValue(0.0f);
    PlayHurrayparticle();
    playEffectClip();
    enableSauceButton(cacheSauce, true);
    return true;
}

void RestaurantScene::SelectAdd(int id)
{
    ++counter;
    PlayHurrayparticle();
    playEffectClip();
    entry(Addon, id, "side items").setActive(true);
    entry(AllAddon, id + sauceCount, "add-on buttons").setActive(false);
}

eng::GameObject* RestaurantScene::lastSlice() const
{
    const auto& children = SpawnPoint->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::GameObject& child = **it;
        bool sauceLayer = child.layer() == sauceLayerPainting || child.layer() == sauceLayerDone;
        if (!sauceLayer && !child.destroyPending()) {
            return &child;
        }
    }
    return nullptr;
}

void RestaurantScene::DeleteSlice()
{
    // SortingId 1 is the empty stack.
    if (SortingId < 2) {
        return;
    }
    // The last ingredient, not whatever came last: a sauce layer poured over it stays, since it
    // neither advanced SortingId nor set a tick.
    eng::GameObject* slice = lastSlice();
    if (slice == nullptr) {
        return;
    }
    if (!tickIds.empty()) {
        int k = tickIds.back();
        if (const auto* ticks = ticksOf(cacheId)) {
            eng::GameObject& tick = entry(*ticks, k, "ticks");
            tick.setActive(false);
            if (eng::GameObject* ingredient = tick.parent()) {
                componentOn<eng::Button>(*ingredient, "the ingredient's button").setEnabled(true);
            }
        }
        tickIds.pop_back();
    }
    engine().destroy(*slice);
    --SortingId;
}

void RestaurantScene::BackToResturant()
{
    componentOn<eng::Animator>(ResturantScene2.require(), "the view's animator").Play("Reverse");
    for (auto& panel : FoodType) {
        panel->setActive(false);
    }
    for (auto& button : ItemButtons) {
        button->setActive(false);
    }
    Table->setActive(true);
    eng::GameObject& plate = entry(plates, cacheId, "plates");
    plate.setParent(&Table.require(), true);
    componentOn<scaleTo>(plate, "the plate's scaleTo").setEnabled(true);
    eng::GameObject& dish = EatMask.require();
    componentOn<game::EatMask>(dish, "the dish's EatMask").setEnabled(true);
    componentOn<eng::BoxCollider3D>(dish, "the dish's box collider").setEnabled(true);
    Hand->setActive(true);
}

void RestaurantScene::Eat(int id)
{
    // A tap that comes after the finale began would only reach the finish test again.
    if (!leaving_) {
        start(eatItem(id));
    }
    Hand->setActive(false);
}

eng::Sequence RestaurantScene::eatItem(int id)
{
    if (id >= 0 && id < sideItemCount && !isEating) {
        --counter;
        isEating = true;
        eng::GameObject& item = entry(Addon, id, "side items");
        componentOn<eng::Animator>(item, "the side item's animator").setEnabled(true);
        componentOn<eng::BoxCollider3D>(item, "the side item's box collider").setEnabled(false);
        co_await eng::wait(4.0);
        isEating = false;
        co_await eng::nextFrame();
    } else if (id == dishItem && !isEating) {
        --counter;
        isEating = true;
        eng::GameObject& dish = EatMask.require();
        componentOn<eng::BoxCollider3D>(dish, "the dish's box collider").setEnabled(false);
        co_await eng::wait(1.0);
        while (Maskid < static_cast<int>(EatMask->childCount())) {
            co_await eng::wait(0.5);
            Fx->PlayOneShot(EatEffect);
            eng::GameObject& bite = EatMask->child(Maskid);
            bite.setActive(true);
            EatPopParticle->gameObject().setPosition(bite.position());
            EatPopParticle->Play();
            ++Maskid;
            // Another item may start between two bites.
            isEating = false;
        }
        for (eng::GameObject* part : engine().findWithTag("Sauce")) {
            part->setActive(false);
        }
        for (auto& bite : EatMask->children()) {
            bite->setActive(false);
        }
    } else if (id < 0 || id > dishItem) {
        co_return;
    }
    finishTest();
}

void RestaurantScene::finishTest()
{
    // Eating sequences overlap, so several can find the counter at 0: only the first runs the finale.
    if (counter != 0 || leaving_) {
        return;
    }
    leaving_ = true;
    start(finale());
}

eng::Sequence RestaurantScene::finale()
{
    Fireparticles->setActive(true);
    BackHome->gameObject().setActive(true);
    co_await eng::wait(1.0);
    GameManager::instance->PlayHurray();
    co_await eng::wait(1.0);
    // The game manager's return, run by this scene so it ends with it.
    start(GameManager::instance->loadLevel(unlockCondition, finaleReturnWait));
}

void RestaurantScene::PlaySauceSound()
{
    if (!Fx->isPlaying()) {
        Fx->PlayOneShot(SauceClip);
    }
}

void RestaurantScene::PlayHurrayparticle()
{
    playRandomCelebration(engine(), PlayParticle.require());
}

void RestaurantScene::playEffectClip()
{
    playRandomClip(engine(), Fx, EffectClips);
}

glm::vec3 RestaurantScene::HitPosition(const eng::Collision& collision) const
{
    if (collision.contacts.empty()) {
        throw eng::Failure("a collision without contact points");
    }
    return {collision.contacts.front().x, collision.contacts.front().y, 0.0f};
}

} // namespace game
