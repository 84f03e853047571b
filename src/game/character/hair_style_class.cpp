/*
 * Turns comb contact into a finished hair style. onStart restores the earlier choice and places
 * the character, and EnableInteractiveObject swaps the picker and back button for the tool and the
 * progress slider. HairWork then adds up contact time and moves through the style's frames, and
 * finishStyle brings the controls back. `time` and `loop` carry the progress between calls, so a
 * pause in combing loses nothing.
 */
#include "game/character/hair_style_class.h"

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/character/character_controller.h"
#include "game/character/look_record.h"
#include "game/character/tool_tab.h"

#include <algorithm>

namespace game {

namespace {
constexpr float secondsPerStep = 2.0f;
// With four frames this is 3, the index of the finished look.
constexpr int lastStep = static_cast<int>(HairStyleClass::framesPerStyle) - 1;

void showSprite(eng::GameObject& layer, const eng::SpriteRef& sprite)
{
    auto* renderer = layer.get<eng::SpriteRenderer>();
    if (renderer == nullptr) {
        throw eng::Failure(layer.path() + " has no sprite renderer");
    }
    renderer->sprite = sprite;
}

} // namespace

void HairStyleClass::onCreate()
{
    Hairs.clear();
    instance = this;
}

void HairStyleClass::onEnable()
{
    if (!InteractableObjects.empty() && InteractableObjects[0]) {
        InteractableObjects[0]->setActive(false);
    }
}

void HairStyleClass::onStart()
{
    // A failure in this block is only logged, so the back button below is still wired.
    try {
        ToInteractWith = engine().findObjectOfType<AnimationSetController>();
        GameManager& manager = GameManager::instance.require();
        if (manager.HairChosen >= 0) {
            ToolTab::Instance.require().CheckIfHairsExits(manager.HairChosen);
            // HairChosen counts from 1, while Hairs and Ticks count from 0: style 3 is kept as 2
            // and lights tick 2.
            Hairs.push_back(manager.HairChosen - 1);
            eng::at(Ticks, manager.HairChosen - 1, "hair style ticks")->setActive(true);
        }
        eng::GameObject& character = manager.Controller->gameObject();
        character.setLocalScale(Parent->localScale());
        character.setPosition(Parent->position());
    } catch (const std::exception& failure) {
        engine().log().output(failure.what());
    }
    if (Back) {
        Back->onClick([] {
            if (GameManager::instance) {
                GameManager::instance->LoadScene(3, 2.0f);
            }
        });
    }
}

void HairStyleClass::EnableInteractiveObject(int id)
{
    // The tool first: a bad id must fail before the comb button, the picker and the back button go.
    eng::GameObject& tool = eng::at(InteractableObjects, id, "hair tools").require();
    comb->setActive(false);
    tab->setActive(false);
    Slider->gameObject().setActive(true);
    // Back stays hidden until finishStyle shows it again, so a style once begun is combed to its
    // end.
    Back->gameObject().setActive(false);
    playRandomClip(engine(), source, ParticleSound);
    tool.setActive(true);
}

void HairStyleClass::CacheTick(eng::Image* tick)
{
    ChacheTick = tick;
}

void HairStyleClass::effectBurst()
{
    int count = static_cast<int>(ParticleSystem->childCount());
    // With no effects to draw from, the burst is only a sound.
    if (count > 0) {
        if (auto* effect =
                ParticleSystem->child(engine().random().range(0, count)).get<eng::ParticleSystem>()) {
            effect->Play();
        }
    }
    playRandomClip(engine(), Fx, ParticleSound);
}

void HairStyleClass::HairWork(eng::GameObject& collision)
{
    if (!source->isPlaying()) {
        source->PlayOneShot(CombClip);
    }
    AnimationSetController& rig = ToInteractWith.require();
    const SpriteList& frames = eng::at(rig.AnimationSet, rig.ChangeSet, "hair styles")->SpriteSet;
    Slider->maxValue = static_cast<float>(frames.size());
    time += eng::Engine::fixedStep;
    // Half the contact time makes one slider unit per two-second step: one second into the second
    // step gives 0.5 + 1 = 1.5 out of 4.
    Slider->setValue(time * 0.5f + static_cast<float>(loop));
    // The bound on loop keeps the frame index within 0 to 3.
    if (time > secondsPerStep && loop <= lastStep) {
        // The first three frames are drawn on the object being combed; the last, finished one goes
        // on the rig's first child instead.
        eng::GameObject& target = loop < lastStep ? collision : rig.gameObject().child(0);
        showSprite(target, eng::at(frames, loop, "hair frames"));
        // Time beyond the two seconds is dropped, not carried into the next step.
        time = 0.0f;
        ++loop;
        effectBurst();
    }
    // Tested after the step above, so the style finishes in the same call that shows its last
    // frame.
    if (loop == static_cast<int>(framesPerStyle) && frames.size() == framesPerStyle) {
        finishStyle();
    }
}

void HairStyleClass::finishStyle()
{
    ToInteractWith->gameObject().child(1).setActive(false);
    InteractableObjects[0]->setActive(false);
    Back->gameObject().setActive(true);
    Slider->gameObject().setActive(false);
    Slider->setValue(0.0f);
    tab->setActive(true);
    // Only the step count needs clearing, as the last step has already set time to zero.
    loop = 0;
    Hairs.push_back(temoraryHairs);
    GameManager& manager = GameManager::instance.require();
    // Back to counting from 1, as onStart expects: style 2 in temoraryHairs becomes 3.
    manager.HairChosen = temoraryHairs + 1;
    effectBurst();
    if (ChacheTick) {
        ChacheTick->gameObject().setActive(true);
    }
    if (FireParticle) {
        engine().instantiate(FireParticle);
    }
    engine().settings().setInt(look::hairid, manager.Hairchosen);
}

} // namespace game
