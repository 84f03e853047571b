/*
 * Runs the treatment as a chain in which finishing one step opens the next. onStart starts
 * EnableStartItems, which opens the first step at the end of the frame. After that, Spa reports a
 * fully painted area to EnableButton, which closes the finished step's button, opens the one
 * useSequence names and advances sequenceId, until the call after the sixth step starts GoBackHome
 * and the map loads. Meanwhile the game manager's Controller points at this scene's girl, and
 * onDestroy hands it back.
 */
#include "game/scenes/spa.h"

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/outline.h"
#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/character/character_controller.h"

namespace game {

namespace {
constexpr float handBelowButton = 0.25f;
constexpr float paintPerStep = 0.01f;
constexpr float paintSeconds = 0.05f;
constexpr float painted = 0.99f;
// GoBack's time is a mode, not a duration: scene data passes exactly this for the closing
// celebration, anything else to leave at once.
constexpr float celebrationTime = 5.0f;
// The spa's exit opens the second scene: the counter rises from 0 to 1 and never further here.
constexpr int spaUnlockCondition = 1;

// The six steps in order: a new step is one row.
struct Step {
    spa::FaceLayers layers;
};
// Row s goes with useSequence[s], so both must stay in the same order: with the default sequence,
// step 2 opens button 5 and shows the water drops.
constexpr std::array<Step, 6> steps{{
    {spa::FaceLayers::FirstCream},
    {spa::FaceLayers::Unchanged},
    {spa::FaceLayers::WaterDrops},
    {spa::FaceLayers::SecondCream},
    {spa::FaceLayers::Unchanged},
    {spa::FaceLayers::WaterDrops},
}};
constexpr int stepCount = static_cast<int>(steps.size());

void closeButton(eng::Button& button)
{
    button.interactable = false;
    if (auto* outline = button.gameObject().get<eng::Outline>()) {
        outline->setEnabled(false);
    }
}

eng::TweenComponent* tweenOf(eng::Button& button)
{
    return button.gameObject().get<eng::TweenComponent>();
}
} // namespace

spa* spa::instance(eng::Engine& engine)
{
    if (!published_) {
        published_ = engine.findObjectOfType<spa>();
    }
    return published_.get();
}

void spa::onCreate()
{
    if (GameManager::instance && Girl) {
        GameManager::instance->Controller = Girl->get<CharacterController>();
    }
}

void spa::onStart()
{
    start(EnableStartItems());
}

void spa::onDestroy()
{
    // The girl goes with this scene: the game manager must not keep pointing at her.
    if (GameManager::instance && GameManager::instance->Controller &&
        &GameManager::instance->Controller->gameObject() == Girl.get()) {
        // Falls back to the controller on the manager's first child. A Controller that already
        // points at someone else is left alone by the test above.
        GameManager::instance->Controller =
            GameManager::instance->gameObject().child(0).get<CharacterController>();
    }
}

eng::Sequence spa::EnableStartItems()
{
    co_await eng::endOfFrame();
    published_ = this;
    StartPositionHand = Hand;
    for (auto& button : buttons) {
        if (button) {
            if (auto* tween = tweenOf(*button)) {
                tween->setEnabled(false);
            }
        }
    }
    EnableButton();
}

eng::Button& spa::stepButton(int step) const
{
    // Two lookups, each bounds-checked: step 3 gives useSequence[3] = 1, hence buttons[1].
    return eng::at(buttons, eng::at(useSequence, step, "spa steps"), "spa buttons").require();
}

void spa::EnableButton()
{
    int s = sequenceId;
    if (s == stepCount) {
        BackButton->gameObject().setActive(true);
        handIndicator->setActive(false);
        // This branch returns before the shared closing code below, so the sixth step's button has
        // to be closed here.
        closeButton(stepButton(stepCount - 1));
        slider->setValue(0.0f);
        slider->gameObject().setActive(false);
        FaceWater->setActive(false);
        start(GoBackHome(celebrationTime));
        return;
    }
    eng::Button& button = stepButton(s);
    button.interactable = true;
    Hand->setActive(true);
    // After EnableStartItems, StartPositionHand is the hand itself, so x keeps its value and only
    // the height follows the button.
    Hand->setPosition(
        {StartPositionHand->position().x, button.gameObject().position().y - handBelowButton, -0.01f});
    if (auto* tween = tweenOf(button)) {
        tween->paused = true;
    }
    showFaceLayers(steps[static_cast<std::size_t>(s)].layers);
    if (s > 0) {
        eng::Button& previous = stepButton(s - 1);
        closeButton(previous);
        if (auto* tween = tweenOf(previous)) {
            tween->paused = false;
        }
    }
    // The counter runs one ahead of the open step: while step 0 is being worked on it is 1, so the
    // call that finishes step 0 opens step 1 and closes step 0. Opening the last step leaves it at
    // 6, which the next call takes as the end.
    sequenceId = s + 1;
}

void spa::showFaceLayers(FaceLayers layers)
{
    switch (layers) {
    case FaceLayers::Unchanged:
        break;
    case FaceLayers::FirstCream:
        Soap->setActive(true);
        break;
    case FaceLayers::WaterDrops:
        if (auto* drops = FaceWater->child(0).get<eng::ParticleSystem>()) {
            drops->startColor = eng::Color::white();
        }
        FaceWater->setActive(true);
        Soap->setActive(false);
        Bleech->setActive(false);
        break;
    case FaceLayers::SecondCream:
        Bleech->setActive(true);
        FaceWater->setActive(false);
        break;
    }
}

void spa::Spa(eng::GameObject& area, eng::GameObject& tool)
{
    auto* sprite = area.get<eng::SpriteRenderer>();
    if (sprite == nullptr) {
        throw eng::Failure(area.path() + " has no sprite to paint");
    }
    // The alpha read before this call's fade drives both the slider and the finish test. At 0.50
    // the call asks for 0.51, shows 0.50 and stops there; the step ends only on a call that
    // already reads more than 0.99.
    float a = sprite->color.a;
    eng::Tweens::of(engine()).fadeTo(area, a + paintPerStep, eng::TweenOptions{.duration = paintSeconds});
    slider->setValue(a);
    if (a > painted) {
        slider->setValue(0.0f);
        slider->gameObject().setActive(false);
        tool.setActive(false);
        area.child(0).setActive(false);
        // Completion must be reported once per step, since a second call would move the sequence
        // on again.
        EnableButton();
        PlaySpaParticle();
        slider->setValue(0.0f);
    }
}

void spa::PlaySpaParticle()
{
    // The clip depends on the celebration's result, and without a PlayEffect the particles still
    // play.
    if (playRandomCelebration(engine(), SpaParticle.require()) && PlayEffect) {
        playRandomClip(engine(), PlayEffect, Particleclip);
    }
}

void spa::PlayTownl()
{
    // Repeated calls don't stack the clip; it also stays silent while another sound plays on
    // PlayEffect.
    if (!PlayEffect->isPlaying()) {
        PlayEffect->PlayOneShot(TowelClip);
    }
}

void spa::SelecDragItem(int id)
{
    eng::at(DragItems, id, "spa tools")->setActive(true);
}

void spa::GoBack(float time)
{
    start(GoBackHome(time));
}

eng::Sequence spa::GoBackHome(float time)
{
    GameManager& manager = GameManager::instance.require();
    const bool withCelebration = time == celebrationTime;
    if (withCelebration) {
        manager.PlayHurray();
        co_await eng::wait(0.5);
        FireWorks->setActive(true);
        co_await eng::wait(4.0);
    }
    // The spa loads the map itself, at once, rather than through the game manager's delayed return.
    manager.Level = 2;
    manager.raiseUnlockCounter(spaUnlockCondition);
    if (manager.LevelCompleted) {
        manager.LevelCompleted->gameObject().setActive(false);
    }
    engine().scenes().load(2);
}

} // namespace game
