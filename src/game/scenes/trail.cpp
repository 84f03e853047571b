/*
 * Turns the first touch into a traced line along the waypoints of the current gym set. onUpdate
 * passes each touch phase on; a moving finger casts a ray, and when it meets the current
 * waypoint's collider the pen moves, the line grows and the next marker pulses. A full line makes
 * ChangePoint advance startPoint, and reaching the last waypoint starts ChangeSetRuntime. Progress
 * is shared through GymScene::instance (set, startPoint, AllPoints), so the indices there must
 * stay in step with the lists.
 */
#include "game/scenes/trail.h"

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_component.h"
#include "game/app/game_manager.h"
#include "game/app/random_pick.h"
#include "game/character/character_controller.h"
#include "game/scenes/gym_scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

// A zero vector stays zero (a waypoint or the pen at the world origin has no direction).
glm::vec3 direction(glm::vec3 v)
{
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

std::string formatStep(float value)
{
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns;
    // 32 characters are ample for the shortest form of a float.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

eng::GameObject& marker(GymScene& gym, int index)
{
    // Markers are the children of the set's attach point, in the same order as the waypoints, so
    // one index serves both.
    return eng::at(gym.AttachPoints, gym.set, "gym marker sets")->child(index);
}

void setMarkerPulse(eng::GameObject& marker, bool on)
{
    if (auto* pulse = marker.get<eng::TweenComponent>()) {
        pulse->setEnabled(on);
    }
}

eng::BoxCollider3D& currentPoint(GymScene& gym)
{
    return eng::at(gym.AllPoints, gym.startPoint, "gym waypoints").require();
}

} // namespace

void Trail::onCreate()
{
    instance = this;
}

void Trail::onStart()
{
    // This is the pen's own line; touchMoved replaces it with the waypoint's line on the first
    // hit.
    TrailRenderer = gameObject().get<eng::LineRenderer>();
    GymScene& gym = GymScene::instance.require();
    if (!gym.AllPoints.empty()) {
        gym.AllPoints[0]->setEnabled(true);
    }
}

void Trail::onUpdate()
{
    GymScene& gym = GymScene::instance.require();
    // ChangeSetRuntime empties the list when a set is done, so touches are ignored until there are
    // waypoints again.
    if (gym.AllPoints.empty()) {
        return;
    }
    const auto& touches = eng::Input::of(engine()).touches();
    if (touches.empty()) {
        return;
    }
    // Further fingers are ignored, and phases other than these three change nothing.
    const eng::Touch& touch = touches[0];
    if (touch.phase == eng::TouchPhase::Began) {
        touchBegan(touch.position);
    } else if (touch.phase == eng::TouchPhase::Moved) {
        touchMoved(touch.position);
    } else if (touch.phase == eng::TouchPhase::Ended) {
        showLost(false);
    }
}

void Trail::showLost(bool lost)
{
    if (Lost && Lost->activeSelf() != lost) {
        Lost->setActive(lost);
    }
}

void Trail::touchBegan(glm::vec2 screen)
{
    float reach = static_cast<float>(LayerMask);
    if (eng::raycastFromScreen(engine(), screen, reach)) {
        // The start is the waypoint's own position, not the touched spot, so the later direction
        // test does not depend on where the finger landed.
        glm::vec3 from = currentPoint(GymScene::instance.require()).gameObject().position();
        mouseDown = {from.x, from.y};
    }
}

void Trail::touchMoved(glm::vec2 screen)
{
    GymScene& gym = GymScene::instance.require();
    eng::Camera* camera = eng::Camera::main(engine());
    auto ray = eng::screenRay(engine(), screen);
    if (camera == nullptr || !ray) {
        return;
    }
    // The plane the pen moves in: through the pen, facing the camera.
    glm::vec3 planePoint = gameObject().position();
    glm::vec3 planeNormal = -(camera->gameObject().rotation() * glm::vec3(0.0f, 0.0f, 1.0f));

    auto hit = eng::raycast(engine(), ray->origin, ray->direction, static_cast<float>(LayerMask));
    // A hit on another object counts as lost just like no hit at all; while a set closes the hint
    // stays hidden.
    showLost(!closing_ && (!hit || hit->object != &currentPoint(gym).gameObject()));
    if (!hit) {
        return;
    }
    // The line grows faster the further the pen's direction from the origin has turned away from
    // that of the waypoint it started from.
    glm::vec2 from = glm::vec2(direction(glm::vec3(mouseDown, 0.0f)));
    glm::vec2 pen = glm::vec2(direction(gameObject().position()));
    float d = glm::distance(from, pen);
    engine().log().debug(formatStep(d));
    // Both vectors have at most unit length, so d runs from 0 to 2. The same direction gives 0 and
    // the least step of 0.01; a quarter turn in the x-y plane gives about 1.41, cut to 0.05.
    float step = std::clamp(d, 0.01f, 0.05f);

    // A set that is closing takes no more tracing.
    if (closing_) {
        return;
    }
    if (hit->object == &currentPoint(gym).gameObject()) {
        TrailRenderer = hit->object->get<eng::LineRenderer>();
        float facing = glm::dot(ray->direction, planeNormal);
        // A ray almost parallel to the plane has no usable crossing, and dividing by a value near
        // 0 would throw the pen far away.
        if (std::abs(facing) > 1e-6f) {
            // Distance along the ray to the plane: from z -10 looking along +z at a pen at z 0,
            // the normal is (0, 0, -1), so -10 / -1 = 10. A negative result lies behind the ray's
            // origin and leaves the pen where it is.
            float along = glm::dot(planePoint - ray->origin, planeNormal) / facing;
            if (along >= 0.0f) {
                gameObject().setPosition(ray->origin + ray->direction * along);
            }
        }
        // grow may advance startPoint through ChangePoint, so the pulse and the last-waypoint test
        // below must come after it to see the new waypoint.
        grow(step);
        pulseNextMarker();
    }
    if (gym.startPoint == static_cast<int>(gym.AllPoints.size()) - 1 &&
        gym.set < static_cast<int>(gym.Sets.size())) {
        start(ChangeSetRuntime());
    }
}

void Trail::grow(float step)
{
    auto& points = TrailRenderer->points;
    if (points.size() < 2) {
        points.resize(2, glm::vec3(0.0f));
    }
    // The line's length is the z of its second point. At 0.05 a move it passes 1 after about 20
    // moves, at 0.01 after about 100, and the next move then snaps to the next waypoint.
    float z = points[1].z;
    if (z < 1.0f) {
        points[1] = {0.0f, 0.0f, z + step};
    } else {
        ChangePoint();
    }
}

void Trail::pulseNextMarker()
{
    GymScene& gym = GymScene::instance.require();
    int last = static_cast<int>(gym.AllPoints.size()) - 1;
    // On the last waypoint the index stays at that waypoint, so the lookup does not run past the
    // markers.
    int next = std::clamp(gym.startPoint + 1, 0, std::max(last, 0));
    eng::GameObject& nextMarker = marker(gym, next);
    setMarkerPulse(nextMarker, true);
    eng::ParticleSystem& sparkle = gym.GymParticle.require();
    sparkle.gameObject().setPosition(nextMarker.position());
    // Play is called only on an idle system, so moving frames do not restart the sparkle.
    if (!sparkle.isPlaying()) {
        sparkle.Play();
    }
}

void Trail::ChangePoint()
{
    GymScene& gym = GymScene::instance.require();
    engine().log().debug("Value Changed");
    // Needs a marker after the current one, so startPoint must not yet be the last index.
    eng::GameObject& reached = marker(gym, gym.startPoint + 1);
    setMarkerPulse(reached, false);
    gameObject().setPosition(reached.position());
    glm::vec3 at = gameObject().position();
    mouseDown = {at.x, at.y};
    // TrailRenderer still names the waypoint being left; its collider has to go off before the
    // handle moves on below.
    if (auto* left = TrailRenderer->gameObject().get<eng::BoxCollider3D>()) {
        left->setEnabled(false);
    }
    ++gym.startPoint;
    eng::BoxCollider3D& current = currentPoint(gym);
    TrailRenderer = current.gameObject().get<eng::LineRenderer>();
    current.setEnabled(true);
}

eng::Sequence Trail::ChangeSetRuntime()
{
    GymScene& gym = GymScene::instance.require();
    // Set before the first wait, because onUpdate keeps running while this sequence is suspended
    // and AllPoints is still filled.
    closing_ = true;
    showLost(false);
    if (TrailRenderer) {
        TrailRenderer->setEnabled(false);
    }
    playRandomClip(engine(), gym.Fx.require(), gym.EffectClips);
    eng::GameObject& figure = eng::at(gym.Sets, gym.set, "gym sets").require();
    if (eng::GameObject* parent = figure.parent()) {
        parent->setActive(false);
    }
    figure.setActive(false);
    // Touches during the waits below still look up the current waypoint, and 0 is a valid index as
    // long as the list has entries.
    gym.startPoint = 0;

    // Each set has its own timing between fireworks and dance; set 1 fires them only after the
    // frame has ended.
    switch (gym.set) {
    case 0:
        PlayParticles();
        co_await eng::wait(0.8);
        break;
    case 1:
        co_await eng::endOfFrame();
        PlayParticles();
        break;
    case 2:
        PlayParticles();
        co_await eng::wait(2.0);
        break;
    case 3:
        PlayParticles();
        co_await eng::wait(1.0);
        break;
    default:
        engine().log().debug("invalid Input");
        break;
    }

    // The scene is looked up again after the wait instead of trusting the reference taken before
    // it.
    GymScene& after = GymScene::instance.require();
    if (auto* animator = GameManager::instance->Controller->gameObject().get<eng::Animator>()) {
        // The dance belongs to the set just finished, so it is chosen before set is raised.
        animator->Play(GymScene::danceOf(after.set));
    }
    playRandomClip(engine(), after.Fx.require(), after.EffectClips);
    // set stops at Sets.size(), the value for no sets left, which touchMoved tests before closing
    // one.
    if (after.set < static_cast<int>(after.Sets.size())) {
        ++after.set;
    }
    // Emptied before closing_ is dropped, so onUpdate cannot trace the finished waypoints again.
    after.AllPoints.clear();
    closing_ = false;
}

void Trail::PlayParticles()
{
    for (const auto& firework : GymScene::instance->FireWorks) {
        engine().instantiate(firework);
    }
}

} // namespace game
