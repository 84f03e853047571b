#include "content/scenes/gym_builder.h"

#include "content/character_rig.h"
#include "content/panels/ad_placements.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/show_effects.h"
#include "content/ui_builders.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_target.h"
#include "engine/physics/box_collider_3d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "game/scenes/gym_scene.h"
#include "game/scenes/sportswear.h"
#include "game/scenes/trail.h"
#include "game/scenes/way_point_system.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace content {

namespace {

// Draw order of the gym's world pieces (lines are drawn above every sprite, particles above lines).
enum Order : int { markerOrder = 20, penOrder = 30, ballOrder = 5, guideLineOrder = 0, traceLineOrder = 1 };

// How far either side of a segment the finger may stray and still trace it, and how far the hit
// area reaches past its ends (world units).
constexpr float hitWidth = 0.8f;
constexpr float hitOverhang = 0.35f;
// The box around the last waypoint of a figure (it has no segment of its own).
constexpr float endBox = 0.8f;

constexpr eng::Color traceColor{0.96f, 0.35f, 0.58f, 1.0f};
constexpr eng::Color guideColor{1.0f, 1.0f, 1.0f, 0.75f};
constexpr eng::Color arrowColor{0.33f, 0.78f, 0.68f, 1.0f};

std::vector<glm::vec2> starOutline(glm::vec2 centre, float outer, float inner)
{
    std::vector<glm::vec2> points;
    for (int i = 0; i <= 10; ++i) {
        float angle =
            std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// Turns the object so its local z runs from `from` to `to` in the screen plane, stretched so that
// local z = 1 lands on `to`; local y faces the camera's axis, local x lies across the segment.
void alongSegment(eng::GameObject& object, glm::vec2 from, glm::vec2 to)
{
    glm::vec2 delta = to - from;
    float length = glm::length(delta);
    glm::vec2 d = delta / length;
    glm::mat3 axes(glm::vec3(-d.y, d.x, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(d.x, d.y, 0.0f));
    object.setLocalRotation(glm::quat_cast(axes));
    object.setLocalScale({1.0f, 1.0f, length});
}

eng::LineRenderer& segmentLine(eng::GameObject& object, eng::Color color, float width, int order, float end)
{
    auto& line = object.add<eng::LineRenderer>();
    line.useWorldSpace = false;
    line.points = {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, end)};
    line.color = color;
    line.width = width;
    line.sortingOrder = order;
    return line;
}

// A waypoint: child 0 carries the hit area and the line that grows towards the next waypoint;
// child 1 the pale guide of the whole segment.
void addWaypoint(eng::Engine& engine, eng::GameObject& set, int index, glm::vec2 at, const glm::vec2* next)
{
    auto& point = engine.create("Point" + std::to_string(index), &set);
    point.setLocalPosition({at, 0.0f});
    auto& trace = engine.create("Line", &point);
    auto& box = trace.add<eng::BoxCollider3D>();
    if (next != nullptr) {
        alongSegment(trace, at, *next);
        float length = glm::length(*next - at);
        box.center = {0.0f, 0.0f, 0.5f};
        box.size = {hitWidth, 1.0f, 1.0f + 2.0f * hitOverhang / length};
        auto& guide = engine.create("Guide", &point);
        alongSegment(guide, at, *next);
        segmentLine(guide, guideColor, 0.09f, guideLineOrder, 1.0f);
    } else {
        box.size = {endBox, endBox, 1.0f};
    }
    box.setEnabled(false);
    segmentLine(trace, traceColor, 0.16f, traceLineOrder, 0.0f);
}

// An arrowhead halfway along a segment, pointing the way to trace it: two strokes on the guide line,
// under the traced line (which covers it once the segment is done).
void addArrowhead(eng::Engine& engine, eng::GameObject& arrows, int index, glm::vec2 from, glm::vec2 to)
{
    auto& arrow = engine.create("Arrow" + std::to_string(index), &arrows);
    glm::vec2 d = glm::normalize(to - from);
    glm::vec2 across{-d.y, d.x};
    glm::vec2 tip = (from + to) * 0.5f + d * 0.09f;
    arrow.setLocalPosition({tip, 0.0f});
    auto& line = arrow.add<eng::LineRenderer>();
    line.useWorldSpace = false;
    glm::vec2 back = -d * 0.2f;
    line.points = {glm::vec3(back + across * 0.17f, 0.0f), glm::vec3(0.0f),
                   glm::vec3(back - across * 0.17f, 0.0f)};
    line.color = arrowColor;
    line.width = 0.09f;
    line.sortingOrder = guideLineOrder;
}

// How a waypoint's marker looks: the start badge; the last is a golden star, or a golden ring round
// the start badge when the figure ends where it began.
enum class MarkerKind { Start, Middle, Goal, GoalAtStart };

void addMarker(eng::Engine& engine, eng::GameObject& markers, int index, glm::vec2 at, MarkerKind kind)
{
    auto& marker = engine.create("Marker" + std::to_string(index), &markers);
    marker.setLocalPosition({at, 0.0f});
    auto& sprite = marker.add<eng::SpriteRenderer>();
    const char* art = kind == MarkerKind::Start         ? "gym/marker/start"
                      : kind == MarkerKind::Goal        ? "gym/marker/goal"
                      : kind == MarkerKind::GoalAtStart ? "gym/marker/goal_ring"
                                                        : "gym/marker";
    sprite.sprite = eng::spriteAsset(art);
    // The start badge sits over a goal ring at the same place.
    sprite.sortingOrder = kind == MarkerKind::Start ? markerOrder + 1 : markerOrder;
    auto& pulse = marker.add<eng::PulseTween>();
    pulse.scale = {1.45f, 1.45f};
    pulse.duration = 0.35f;
    pulse.setEnabled(false);
}

struct Figure {
    eng::GameObject* waypoints = nullptr;
    eng::GameObject* markers = nullptr;
};

// A figure's objects: its root (shown and hidden with the set), the waypoints and the markers.
Figure addFigure(eng::Engine& engine, eng::GameObject& exercises, const ExerciseFigure& figure)
{
    auto& root = engine.create(figure.name, &exercises);
    auto& waypoints = engine.create("Waypoints", &root);
    auto& markers = engine.create("Markers", &root);
    auto& arrows = engine.create("Arrows", &root);
    const auto& points = figure.points;
    bool closed = points.size() > 2 && glm::distance(points.front(), points.back()) < 0.01f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2* next = i + 1 < points.size() ? &points[i + 1] : nullptr;
        addWaypoint(engine, waypoints, static_cast<int>(i), points[i], next);
        bool last = i + 1 == points.size();
        MarkerKind kind = i == 0 && !last ? MarkerKind::Start
                          : last          ? (closed ? MarkerKind::GoalAtStart : MarkerKind::Goal)
                                          : MarkerKind::Middle;
        addMarker(engine, markers, static_cast<int>(i), points[i], kind);
        if (next != nullptr) {
            addArrowhead(engine, arrows, static_cast<int>(i), points[i], *next);
        }
    }
    root.setActive(false);
    return {&waypoints, &markers};
}

eng::GameObject& addPen(eng::Engine& engine)
{
    auto& pen = engine.create("Pen");
    auto& glow = pen.add<eng::SpriteRenderer>();
    glow.sprite = eng::spriteAsset("gym/pen");
    glow.sortingOrder = penOrder;
    pen.add<eng::LineRenderer>().useWorldSpace = false;
    auto& lost = engine.create("Lost", &pen);
    auto& ring = lost.add<eng::SpriteRenderer>();
    ring.sprite = eng::spriteAsset("gym/pen/lost");
    ring.sortingOrder = penOrder + 1;
    lost.add<eng::PulseTween>().scale = {1.15f, 1.15f};
    lost.setActive(false);
    pen.add<game::Trail>().Lost = &lost;
    return pen;
}

eng::ParticleSystem& addSparkle(eng::Engine& engine)
{
    return addBurst(engine.create("GymParticle"), bursts::gymSparkle);
}

std::vector<eng::Template> fireworks()
{
    struct Shot {
        glm::vec3 at;
        eng::Color color;
        const char* sprite;
    };
    const Shot shots[] = {
        {{-1.7f, 3.0f, 0.0f}, {1.0f, 0.55f, 0.72f, 1.0f}, "ui/particle/dot"},
        {{1.7f, 3.3f, 0.0f}, {0.55f, 0.8f, 1.0f, 1.0f}, "ui/sparkle"},
        {{0.0f, 1.6f, 0.0f}, {1.0f, 0.85f, 0.4f, 1.0f}, "ui/particle/confetti"},
    };
    std::vector<eng::Template> templates;
    for (const auto& shot : shots) {
        BurstLook look = bursts::gymFirework.withColor(shot.color);
        look.sprite = shot.sprite;
        templates.push_back(fireworkTemplate("FireWork", shot.at, look));
    }
    return templates;
}

// The finale: rockets bursting again and again over the gym until the map loads.
eng::GameObject& addFinalFireworks(eng::Engine& engine)
{
    auto& finale = engine.create("FinalFireWorks");
    const std::pair<glm::vec2, eng::Color> rockets[] = {
        {{-1.6f, 3.4f}, {1.0f, 0.5f, 0.7f, 1.0f}}, {{1.5f, 2.8f}, {0.6f, 0.85f, 1.0f, 1.0f}},
        {{0.0f, 3.9f}, {1.0f, 0.85f, 0.4f, 1.0f}}, {{-0.9f, 1.5f}, {0.65f, 0.95f, 0.75f, 1.0f}},
        {{1.1f, 1.2f}, {0.8f, 0.65f, 1.0f, 1.0f}},
    };
    int index = 0;
    for (const auto& [at, color] : rockets) {
        auto& rocket = engine.create("Rocket" + std::to_string(index), &finale);
        rocket.setLocalPosition({at, 0.0f});
        BurstLook look = bursts::gymRocket.withColor(color);
        look.cycle = 1.1f + 0.15f * static_cast<float>(index);
        addBurst(rocket, look);
        ++index;
    }
    finale.setActive(false);
    return finale;
}

// Confetti from the corners; the scene plays one at random for a cheer.
eng::GameObject& addCheers(eng::Engine& engine)
{
    auto& cheers = engine.create("HurrayParticles");
    // Confetti of every colour from both corners.
    for (float x : {-2.6f, 2.6f}) {
        auto& side = engine.create(x < 0.0f ? "ConfettiLeft" : "ConfettiRight", &cheers);
        side.setLocalPosition({x, -1.5f, 0.0f});
        BurstLook look = bursts::gymCheer;
        look.direction = {x < 0.0f ? 0.5f : -0.5f, 1.0f};
        addBurst(side, look);
    }
    return cheers;
}

// An exercise ball that rolls in from the left onto the mat when the gym opens; a tap on it sparkles
// and sets off a cheer.
void addRollingBall(eng::Engine& engine, eng::GameObject& gym)
{
    auto& ball = engine.create("Ball");
    ball.setLocalPosition({-4.2f, -4.25f, 0.0f});
    auto& sprite = ball.add<eng::SpriteRenderer>();
    sprite.sprite = eng::spriteAsset("gym/ball");
    sprite.sortingOrder = ballOrder;
    ball.add<eng::TouchArea>().size = {0.95f, 0.95f};
    auto& tap = ball.add<eng::TouchButton>();
    tap.bind(gym, "HitEffect", {eng::Value(eng::Handle<eng::GameObject>(&ball))});
    tap.bind(gym, "PlayHurrayparticle");
    auto& path = engine.create("BallPath");
    auto& mover = path.add<game::WayPointSystem>();
    const glm::vec2 stops[] = {
        {-4.2f, -4.25f}, {-3.6f, -4.25f}, {-3.0f, -4.25f}, {-2.5f, -4.25f}, {-1.95f, -4.25f}};
    int index = 0;
    for (glm::vec2 stop : stops) {
        auto& point = engine.create("Stop" + std::to_string(index++), &path);
        point.setLocalPosition({stop, 0.0f});
        mover.WayPoints.emplace_back(&point);
    }
    mover.Movement = &ball;
}

} // namespace

const std::vector<ExerciseFigure>& gymFigures()
{
    static const std::vector<ExerciseFigure> figures = {
        {"Line", {{-1.9f, 2.4f}, {1.9f, 2.4f}}},
        {"Zigzag", {{-2.0f, 3.3f}, {-1.0f, 1.5f}, {0.0f, 3.3f}, {1.0f, 1.5f}, {2.0f, 3.3f}}},
        {"Square", {{-1.3f, 3.5f}, {1.3f, 3.5f}, {1.3f, 0.9f}, {-1.3f, 0.9f}, {-1.3f, 3.5f}}},
        {"Star", starOutline({0.0f, 2.2f}, 1.6f, 0.68f)},
    };
    return figures;
}

void buildGym(eng::Engine& engine, const std::vector<ExerciseFigure>& figures)
{
    buildSceneOpening(engine, 9);

    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition({0.0f, -4.75f, 0.0f});
    anchor.setLocalScale({0.58f, 0.58f, 1.0f});

    auto& sceneObject = engine.create("GymScene");
    auto& gym = sceneObject.add<game::GymScene>();
    // She trains in a sports top and a headband; her dress waits for her.
    sceneObject.add<game::Sportswear>().Layers = {
        {eng::spriteAsset("gym/sportswear/top"), girlDressOrder},
        {eng::spriteAsset("gym/sportswear/headband"), girlHairTopOrder}};
    gym.Parent = &anchor;
    auto& exercises = engine.create("Exercises");
    for (const auto& figure : figures) {
        Figure made = addFigure(engine, exercises, figure);
        gym.Sets.emplace_back(made.waypoints);
        gym.AttachPoints.emplace_back(made.markers);
    }
    addPen(engine);
    gym.GymParticle = &addSparkle(engine);
    gym.FireWorks = fireworks();
    auto& finale = addFinalFireworks(engine);
    gym.FinalFireWorks = &finale;
    // The interstitial waits for the finale, so it never breaks a figure being traced.
    addSalonAds(engine, &finale);
    gym.PlayParticle = &addCheers(engine);
    gym.Audio = &sceneObject.add<eng::AudioSource>();
    gym.Fx = &engine.create("Fx").add<eng::AudioSource>();
    gym.EffectClips = {eng::synth::cheer(), eng::synth::sparkle(), eng::synth::chime()};
    addRollingBall(engine, sceneObject);

    auto& canvas = ui::canvas(engine, "Canvas");
    gym.Back = &ui::button(engine, canvas, "BackButton", "ui/button/back", {0.0f, 1.0f}, {120.0f, -120.0f},
                           {170.0f, 170.0f});

    buildSceneClosing(engine);
}

void buildGymScene(eng::Engine& engine)
{
    buildGym(engine, gymFigures());
}

} // namespace content
