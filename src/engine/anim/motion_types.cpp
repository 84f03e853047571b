/*
 * Fills the global type registry with the motion components, and separately creates the motion
 * subsystems on one engine. Registration runs once per process because the registry is global,
 * while the subsystems are added for each engine passed in. Two small templates keep the fields
 * shared by the tweens and by the 2D colliders in one place.
 */
#include "engine/anim/motion_types.h"

#include "engine/anim/animator.h"
#include "engine/core/types.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween_component.h"

namespace eng {

namespace {

// The member pointers name TweenComponent, so T has to derive from it.
template <class T> void tweenComponent(TypeRegistry& types, const char* name)
{
    types.add<T>(name)
        .field("paused", &TweenComponent::paused)
        .field("duration", &TweenComponent::duration)
        .field("delay", &TweenComponent::delay);
}

template <class T> void collider(TypeRegistry& types, const char* name)
{
    types.add<T>(name).field("isTrigger", &Collider2D::isTrigger);
}

} // namespace

void registerMotionTypes()
{
    // Set before registering, so a repeated call returns at once and no type is added twice.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    auto& types = TypeRegistry::global();
    types.add<Animator>("Animator").op("Play", &Animator::Play).op("SetTrigger", &Animator::SetTrigger);
    types.add<ParticleSystem>("ParticleSystem")
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Clear", &ParticleSystem::Clear)
        .op("Emit", &ParticleSystem::Emit);
    tweenComponent<PulseTween>(types, "PulseTween");
    tweenComponent<BobTween>(types, "BobTween");
    tweenComponent<RotateTween>(types, "RotateTween");
    tweenComponent<FadeTween>(types, "FadeTween");
    collider<BoxCollider2D>(types, "BoxCollider2D");
    collider<CircleCollider2D>(types, "CircleCollider2D");
    collider<PolygonCollider2D>(types, "PolygonCollider2D");
    // Registered by name alone, with no fields or operations.
    types.add<Rigidbody2D>("Rigidbody2D");
    types.add<BoxCollider3D>("BoxCollider3D");
}

void addMotionSystems(Engine& engine)
{
    // The returned references are dropped: each call is made for its side effect of creating the
    // subsystem.
    Tweens::of(engine);
    AnimatorSystem::of(engine);
    ParticleSystems::of(engine);
    Physics2D::of(engine);
}

} // namespace eng
