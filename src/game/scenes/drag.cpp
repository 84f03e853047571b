/*
 * Moves the tool after the pointer with short tweens while a touch lasts, and puts it back at its
 * rest position after the release. The touch callbacks set Draging and start or stop the effect
 * and sounds; onTriggerStay reads that flag, so an overlap counts only during a drag. The position
 * taken in onCreate is the one onEnable and ResetPosition restore.
 */
#include "game/scenes/drag.h"

#include "engine/input/input.h"
#include "game/character/hair_style_class.h"
#include "game/scenes/spa.h"

namespace game {

namespace {
constexpr float followSeconds = 0.1f;
constexpr float springBackSeconds = 0.1f;
} // namespace

void Drag::onCreate()
{
    startposition = gameObject().position();
    camera = engine().findObjectOfType<eng::Camera>();
    Source = gameObject().get<eng::AudioSource>();
}

void Drag::onEnable()
{
    gameObject().setPosition(startposition);
    if (HandIndicator) {
        HandIndicator->setActive(true);
    }
}

eng::AudioSource* Drag::combSound() const
{
    // Child 1 exists only from two children on, so a "Comb" with fewer gives null, which both
    // callers take as no sound.
    if (gameObject().name() != "Comb" || gameObject().childCount() < 2) {
        return nullptr;
    }
    return gameObject().child(1).get<eng::AudioSource>();
}

void Drag::onTouchDown()
{
    if (HandIndicator) {
        HandIndicator->setActive(false);
    }
    if (auto* sound = combSound()) {
        sound->Play();
    }
}

void Drag::onDrag()
{
    glm::vec2 pointer = eng::Input::of(engine()).pointerPosition();
    glm::vec3 world = camera.require().screenToWorld(pointer);
    // Each drag call adds a tween, so finished ones are dropped here to keep the list from growing
    // as long as the drag lasts.
    std::erase_if(follow_, [](const eng::TweenRef& tween) { return !tween.running(); });
    follow_.push_back(eng::Tweens::of(engine()).moveTo(gameObject(), {world.x, world.y, 0.0f},
                                                       eng::TweenOptions{.duration = followSeconds}));
    Draging = true;
    // The check lets the effect and its sound start once instead of restarting on each drag call.
    if (System && !System->isPlaying()) {
        System->Play();
        if (Source) {
            Source->Play();
        }
    }
}

void Drag::onRelease()
{
    start(ResetPosition());
    Draging = false;
    if (System && Source && System->isPlaying()) {
        if (Source->isPlaying()) {
            Source->Stop();
        }
        System->Stop();
    }
    if (auto* sound = combSound()) {
        sound->Stop();
    }
}

void Drag::SourcePlay()
{
    // Overlaps are reported repeatedly, so a clip already playing runs on rather than starting
    // over.
    if (Source && !Source->isPlaying()) {
        Source->Play();
    }
}

eng::Sequence Drag::ResetPosition()
{
    co_await eng::wait(springBackSeconds);
    for (auto& tween : follow_) {
        tween.stop();
    }
    follow_.clear();
    gameObject().setPosition(startposition);
}

void Drag::onTriggerStay(eng::GameObject& other)
{
    if (!Draging) {
        return;
    }
    const std::string& tag = other.tag();
    if (tag == "Hairs") {
        if (HairStyleClass::instance) {
            HairStyleClass::instance->HairWork(other);
        }
    } else if (tag == "Soap") {
        if (spa* scene = spa::instance(engine())) {
            scene->Spa(other, gameObject());
            SourcePlay();
        }
    }
}

} // namespace game
