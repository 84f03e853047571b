/*
 * Runs the exercise figures one after another. ChangeSet shows the figure numbered set and
 * collects its waypoint colliders, and when the dance for a closed figure ends,
 * onCharacterClipEnded calls it again. ChangeSet itself only reads set and only appends to
 * AllPoints, so before the next call set must have been advanced and AllPoints emptied.
 */
#include "game/scenes/gym_scene.h"

#include "engine/anim/animator.h"
#include "engine/tween/tween_component.h"
#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/character/character_controller.h"
#include "game/scenes/trail.h"

namespace game {

std::string GymScene::danceOf(int set)
{
    return "Dance" + std::to_string(set + 1);
}

void GymScene::onCreate()
{
    instance = this;
    GameManager::instance->Controller->addAnimationCompleteReaction(*this,
                                                                    [this] { onCharacterClipEnded(); });
}

void GymScene::onStart()
{
    eng::GameObject& character = GameManager::instance->Controller->gameObject();
    character.setLocalScale(Parent->localScale());
    character.setPosition(Parent->position());
    Back->onClick([] { GameManager::instance->LoadScene(9, 1.8f); });
    ChangeSet();
}

// The pen starts the set's dance when it closes a set; only the end of that dance brings the next
// set. The other clips of the girl (her entrance, a pose) end at level 9 too and must not skip one.
void GymScene::onCharacterClipEnded()
{
    // Waypoints still listed mean a figure is being traced, and set 0 means none has been closed
    // yet.
    if (GameManager::instance->Level != 9 || !AllPoints.empty() || set == 0) {
        return;
    }
    auto* animator = GameManager::instance->Controller->gameObject().get<eng::Animator>();
    // By now set has moved past the closed figure, so with set at 2 the clip must be danceOf(1),
    // "Dance2".
    if (animator == nullptr || animator->currentState() != danceOf(set - 1)) {
        return;
    }
    ChangeSet();
}

void GymScene::ChangeSet()
{
    // With three figures, set 0 to 2 opens one and 3 falls through to the ending below.
    if (set < static_cast<int>(Sets.size())) {
        eng::GameObject& figure = Sets[static_cast<std::size_t>(set)].require();
        if (eng::GameObject* parent = figure.parent()) {
            parent->setActive(true);
        }
        figure.setActive(true);
        eng::GameObject& markers = eng::at(AttachPoints, set, "gym marker sets").require();
        // Markers pair with waypoints by index, so the figure's child count drives the loop over
        // the markers.
        for (std::size_t i = 0; i < figure.childCount(); ++i) {
            if (auto* pulse = markers.child(static_cast<long long>(i)).get<eng::TweenComponent>()) {
                pulse->setEnabled(false);
            }
        }
        for (std::size_t i = 0; i < figure.childCount(); ++i) {
            eng::GameObject& point = figure.child(static_cast<long long>(i)).child(0);
            AllPoints.emplace_back(point.get<eng::BoxCollider3D>());
        }
        eng::BoxCollider3D& first = eng::at(AllPoints, 0, "gym waypoints").require();
        // Tracing starts at the first waypoint: its collider is switched on and the pen is placed
        // on it.
        first.setEnabled(true);
        Trail::instance->gameObject().setPosition(first.gameObject().position());
        return;
    }
    Back->gameObject().setActive(true);
    GameManager::instance->PlayHurray();
    FinalFireWorks->setActive(true);
    start(GameManager::instance->loadLevel(9, 5.0f));
}

void GymScene::PlayHurrayparticle()
{
    // The clip hangs on the celebration's result: when that is false, no sound is started.
    if (playRandomCelebration(engine(), PlayParticle.require())) {
        playRandomClip(engine(), Audio.require(), EffectClips);
    }
}

void GymScene::HitEffect(eng::GameObject* t)
{
    glm::vec3 at = t->position();
    // Only x and y follow the target; z stays at -0.5 whatever its depth.
    GymParticle->gameObject().setPosition({at.x, at.y, -0.5f});
    GymParticle->Play();
}

} // namespace game
