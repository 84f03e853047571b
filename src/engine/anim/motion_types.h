#pragma once

namespace eng {

// Registers the component types of the motion layers (animators, particle systems, tween components,
// colliders and bodies) under their class names, with the operations and fields the harness and
// content bindings use: Animator.Play/SetTrigger(string), ParticleSystem.Play/Stop/Clear and
// Emit(int), the tween components' paused/duration/delay, the colliders' isTrigger. Safe to call
// more than once.
void registerMotionTypes();

class Engine;

// Adds the motion subsystems in their phase order: tweens, animators, particle systems, 2D physics.
// Each is also made on first use, but one first used from inside a frame phase (a tween started by
// a touch handler) would join the subsystem list while the engine walks it; call this once when the
// engine is set up.
void addMotionSystems(Engine& engine);

} // namespace eng
