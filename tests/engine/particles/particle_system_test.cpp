/*
 * Runs the particle system in frames of one fixed length and compares counts, positions, sizes and
 * colours with values worked out by hand. Stream builds a scene in which a steady flow of
 * particles meets a trigger box, and a component on the nozzle collects the hits. Emitter builds a
 * system that is left unplayed, so a test emits by hand and steps to a chosen age before it looks.
 * Settings have to be written before Emit, because particles draw their start values there. The
 * drawing test puts a recording painter behind the renderer and reads back its calls.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace eng {
namespace {

// 1/16 s frames, 16 particles a second and 8 units a second: one particle born per frame, each
// moving exactly 0.5 units per frame, so every count below is exact.
constexpr float step = 0.0625f;

// Must sit on the object that owns the system: hits are reported to the components of that object,
// with the thing that was hit as argument. Nothing here removes duplicates, so a particle reported
// twice raises the count.
class HitCounter : public Component {
public:
    std::vector<std::string> hits;
    void onParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
};

// The pointers lead into objects held by the engine, so they are usable only while this Stream
// lives. Each test makes its own and starts from frame 0.
struct Stream {
    Engine engine;
    ParticleSystem* system = nullptr;
    HitCounter* counter = nullptr;
    GameObject* target = nullptr;

    Stream()
    {
        Engine::BuildScope scope(engine);
        GameObject& nozzle = engine.create("Nozzle");
        system = &nozzle.add<ParticleSystem>();
        system->loop = true;
        system->rateOverTime = 16.0f;
        system->startSpeed = 8.0f;
        // 3 s is 48 frames, more than the 30 and 21 frames the tests run, so a particle can leave
        // the count by hitting but not by age.
        system->startLifetime = 3.0f;
        system->direction = {1.0f, 0.0f};
        // No spread: with one, the paths to the face would differ in length and the exact hit
        // counts would no longer hold.
        system->coneAngle = 0.0f;
        system->collision = true;
        // The mask holds layer 0 alone, so moving the target to layer 5 takes it out of the
        // collisions and moving it back restores them.
        system->collidesWith = layerBit(0);
        // The emitter's own collider never counts.
        nozzle.add<CircleCollider2D>().radius = 0.3f;
        counter = &nozzle.add<HitCounter>();

        // Its near face at x = 2.7: a particle crosses it on its sixth move (2.5 -> 3.0).
        target = &engine.create("Face");
        target->setPosition({3.2f, 0.0f, 0.0f});
        auto& box = target->add<BoxCollider2D>();
        // One unit wide around x = 3.2 gives a span of 2.7 to 3.7, so moves of 0.5 cannot jump
        // over it: a particle would stand at 3.0 and at 3.5 inside it.
        box.size = {1.0f, 4.0f};
        box.isTrigger = true;
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine.frame(step);
        }
    }
};

TEST(ParticleCollision, EachParticleThatReachesTheTargetReportsOnceAndDies)
{
    Stream stream;
    stream.system->Play();
    // A particle first moves in the frame after its birth, so one born in frame n has moved six
    // times by frame n + 6. After 30 frames births 1 to 24 have hit, and births 25 to 30 are the
    // six still in flight.
    stream.run(30);
    // Born in frames 1..30; the ones born by frame 24 have made their sixth move.
    EXPECT_EQ(stream.counter->hits.size(), 24u);
    EXPECT_EQ(stream.system->particleCount(), 6u) << "a particle that hit must die";
    for (const auto& name : stream.counter->hits) {
        EXPECT_EQ(name, "Face");
    }
}

TEST(ParticleCollision, ATargetMovedToAnExcludedLayerStopsReportingAtOnce)
{
    Stream stream;
    stream.system->Play();
    stream.run(10);
    // Births 1 to 4 have reached the face by frame 10. This is an ASSERT because the later checks
    // build on the number.
    ASSERT_EQ(stream.counter->hits.size(), 4u);
    stream.target->setLayer(5);
    stream.run(10);
    EXPECT_EQ(stream.counter->hits.size(), 4u);
    // Six particles were in flight at frame 10 and ten more are born by frame 20. The oldest of
    // them has made 15 moves and is at x = 7.5, far behind the box.
    EXPECT_EQ(stream.system->particleCount(), 16u) << "the particles fly on through it";

    // Back on a counted layer, the particles now inside it hit as they move.
    stream.target->setLayer(0);
    stream.run(1);
    // Asks only for an increase, since several particles are at or in the box. One of them moves
    // from 2.5 to 3.0 in this frame and so crosses the face.
    EXPECT_GT(stream.counter->hits.size(), 4u);
}

TEST(ParticleSystem, ANonLoopingSystemStopsPlayingAfterItsDurationPlusLifetimeAndPlaysItsChildren)
{
    Engine engine;
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& burst = engine.create("Burst");
        parent = &burst.add<ParticleSystem>();
        // Emission ends at 0.5 s and a particle born then may live 0.25 s more, so the system is
        // due to stop at 0.75 s, which is frame 12. The child's sum is 0.5 s, frame 8, so at frame
        // 11 the two must give different answers.
        parent->duration = 0.5f;
        parent->startLifetime = 0.25f;
        // No steady emission, so the 12 particles counted below come from the burst alone.
        parent->rateOverTime = 0.0f;
        parent->bursts = {{0.0f, 12}};
        child = &engine.create("Sparkles", &burst).add<ParticleSystem>();
        child->duration = 0.25f;
        child->startLifetime = 0.25f;
    }
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    engine.frame(step);
    EXPECT_EQ(parent->particleCount(), 12u) << "the burst at time 0";
    for (int i = 0; i < 10; ++i) {
        engine.frame(step);
    }
    EXPECT_TRUE(parent->isPlaying()) << "0.6875 s of 0.75";
    EXPECT_FALSE(child->isPlaying());
    // The twelfth frame brings the time to 0.75 s. Sums of 1/16 s are exact in a float, which is
    // why the test can name the very frame of the stop.
    engine.frame(step);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0u);
}

// One emitter that is not playing: the tests emit by hand and watch the particles age.
struct Emitter {
    Engine engine;
    ParticleSystem* system = nullptr;

    Emitter()
    {
        Engine::BuildScope scope(engine);
        system = &engine.create("Emitter").add<ParticleSystem>();
        system->rateOverTime = 0.0f;
        system->coneAngle = 0.0f;
        system->direction = {1.0f, 0.0f};
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine.frame(step);
        }
    }
    // Needs a living particle. The tests call it again after each run and do not hold the
    // reference across frames.
    const Particle& only() const { return system->particles().at(0); }
};

TEST(ParticleLook, RotationSpeedSizeAndColourFollowTheParticlesAge)
{
    Emitter emitter;
    ParticleSystem& s = *emitter.system;
    s.startLifetime = 2.0f;
    s.startSpeed = 4.0f;
    s.startSize = 0.5f;
    s.startColor = {1.0f, 0.5f, 0.25f, 1.0f};
    s.startRotation = 30.0f;
    s.spin = 90.0f;
    s.drag = 0.5f;
    // Keys pair a fraction of the lifetime, not seconds, with a factor on the start size. Frame 20
    // is age 1.25 s of 2 s, fraction 0.625, half way between the last two keys: the factor is 1.5
    // and the size 1.5 * 0.5 = 0.75.
    s.sizeOverLife = {{0.0f, 0.0f}, {0.25f, 2.0f}, {1.0f, 1.0f}};
    // Before its first key the curve holds that key's white, so alpha stays 1 for the first half
    // of the life. At frame 28, fraction 0.875, three quarters of the fade are done and 0.25 is
    // left.
    s.colorOverLife = {{0.5f, Color::white()}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    s.Emit(1);

    struct Expect {
        int frame; // age = frame / 16 s
        float size;
        float alpha;
    };
    const Expect expected[] = {
        {0, 0.0f, 1.0f},    // born: the size curve's first key
        {4, 0.5f, 1.0f},    // a quarter of the way up to twice the size
        {8, 1.0f, 1.0f},    // at the peak
        {20, 0.75f, 0.75f}, // half way back down, a quarter faded
        {28, 0.5f * (2.0f - 0.625f / 0.75f), 0.25f},
    };
    int frame = 0;
    for (const auto& [at, size, alpha] : expected) {
        // Runs only the frames since the previous row, so the rows must be in rising order. The
        // first row runs none and sees the particle as Emit left it.
        emitter.run(at - frame);
        frame = at;
        const Particle& p = emitter.only();
        float age = static_cast<float>(at) * step;
        ASSERT_FLOAT_EQ(p.age, age);
        EXPECT_FLOAT_EQ(p.rotation, 30.0f + 90.0f * age) << "frame " << at;
        // Drag is an exponential decay, which gives the same speed at an age for any frame length.
        // Multiplying by 1 - 0.5 * step in each frame would already miss the tolerance at frame 4.
        EXPECT_NEAR(glm::length(p.velocity), 4.0f * std::exp(-0.5f * age), 1e-4f) << "frame " << at;
        EXPECT_FLOAT_EQ(p.size, size) << "frame " << at;
        EXPECT_FLOAT_EQ(p.color.a, alpha) << "frame " << at;
        EXPECT_FLOAT_EQ(p.color.g, 0.5f) << "the start colour is kept under the curve";
        EXPECT_FLOAT_EQ(p.flip, 1.0f) << "no flutter set";
    }
}

TEST(ParticleLook, FlutterIsTheCosineOfTheParticlesOwnTurn)
{
    Emitter emitter;
    emitter.system->startLifetime = 5.0f;
    emitter.system->flutter = 1.0f; // a turn a second: a half turn is 8 frames, a quarter 4
    emitter.system->Emit(6);
    // The flip is read at frames 3, 7 and 11, a quarter turn apart. The start phase is unknown to
    // the test, but it drops out of both comparisons below.
    emitter.run(3);
    std::vector<float> now;
    for (const Particle& p : emitter.system->particles()) {
        now.push_back(p.flip);
    }
    emitter.run(4);
    std::vector<float> quarter;
    for (const Particle& p : emitter.system->particles()) {
        quarter.push_back(p.flip);
    }
    emitter.run(4);
    bool phasesDiffer = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Matching by index works because 5 s outlasts these 11 frames: no particle dies and
        // changes the list.
        const Particle& p = emitter.system->particles()[i];
        EXPECT_NEAR(p.flip, now[i], 1e-4f) << "|cos| repeats every half turn";
        EXPECT_NEAR(now[i] * now[i] + quarter[i] * quarter[i], 1.0f, 1e-4f)
            << "cos² + sin² a quarter turn on";
        phasesDiffer = phasesDiffer || std::abs(now[i] - now[0]) > 0.05f;
    }
    EXPECT_TRUE(phasesDiffer) << "each particle starts at its own phase";
}

TEST(ParticleLook, EachParticleDrawsItsStartValuesFromTheRanges)
{
    Emitter emitter;
    ParticleSystem& s = *emitter.system;
    s.startLifetime = 0.5f;
    s.startLifetimeMax = 1.5f;
    s.startSpeed = 2.0f;
    s.startSpeedMax = 4.0f;
    s.startSize = 0.1f;
    s.startSizeMax = 0.3f;
    s.startRotation = -45.0f;
    s.startRotationMax = 45.0f;
    s.spin = 100.0f;
    s.spinMax = 200.0f;
    // The sign of the spin varies as well as its size, so the range below looks at the absolute
    // value and the count of negative spins checks the sign.
    s.spinEitherWay = true;
    // No frame runs after this, so the values are those of birth, before spin or drag change them.
    // With 400 even draws, the chance that none falls in the outer 5 percent at one end of a range
    // is 0.95 to the power 400, roughly one in a billion.
    s.Emit(400);

    struct Range {
        const char* what;
        std::function<float(const Particle&)> value;
        float low;
        float high;
    };
    const Range ranges[] = {
        {"lifetime", [](const Particle& p) { return p.lifetime; }, 0.5f, 1.5f},
        {"speed", [](const Particle& p) { return glm::length(p.velocity); }, 2.0f, 4.0f},
        {"size", [](const Particle& p) { return p.size; }, 0.1f, 0.3f},
        {"rotation", [](const Particle& p) { return p.rotation; }, -45.0f, 45.0f},
        {"spin", [](const Particle& p) { return std::abs(p.spin); }, 100.0f, 200.0f},
    };
    for (const auto& range : ranges) {
        // Starting least at the top of the range and most at the bottom makes an empty particle
        // list fail the spread checks.
        float least = range.high;
        float most = range.low;
        for (const Particle& p : s.particles()) {
            least = std::min(least, range.value(p));
            most = std::max(most, range.value(p));
        }
        float slack = (range.high - range.low) * 0.05f;
        EXPECT_GE(least, range.low - 1e-4f) << range.what;
        EXPECT_LE(most, range.high + 1e-4f) << range.what;
        EXPECT_LT(least, range.low + slack) << range.what << " should spread over its whole range";
        EXPECT_GT(most, range.high - slack) << range.what << " should spread over its whole range";
    }
    auto backwards = std::count_if(s.particles().begin(), s.particles().end(),
                                   [](const Particle& p) { return p.spin < 0.0f; });
    // Of 400 even choices 200 are expected, with a standard deviation of 10, so each limit lies
    // five deviations away.
    EXPECT_GT(backwards, 150);
    EXPECT_LT(backwards, 250);
}

TEST(ParticleLook, AParticlesColourComesFromTheListOrTheGradientTimesTheStartColour)
{
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    {
        Emitter emitter;
        // The colours on the list have alpha 1, so an alpha of 0.5 in a particle shows that the
        // start colour was multiplied in.
        emitter.system->startColor = {1.0f, 1.0f, 1.0f, 0.5f};
        emitter.system->startColors = {red, blue, Color::white()};
        emitter.system->Emit(60);
        int seen[3] = {0, 0, 0};
        for (const Particle& p : emitter.system->particles()) {
            EXPECT_FLOAT_EQ(p.color.a, 0.5f);
            // Alpha is set back to 1 so that the picked colour can be compared exactly with the
            // list; the start colour's factor of 1 leaves the other channels as they were.
            Color own{p.color.r, p.color.g, p.color.b, 1.0f};
            int which = own == red ? 0 : own == blue ? 1 : own == Color::white() ? 2 : -1;
            ASSERT_GE(which, 0) << "a colour not on the list";
            ++seen[which];
        }
        EXPECT_TRUE(seen[0] > 0 && seen[1] > 0 && seen[2] > 0) << "every colour of the list is picked";
    }
    {
        Emitter emitter;
        emitter.system->startGradient = {{0.0f, red}, {1.0f, blue}};
        // White would bring a green of 1, so the zero green checked below shows that the list was
        // not used.
        emitter.system->startColors = {Color::white()}; // the gradient wins
        emitter.system->Emit(60);
        float least = 1.0f;
        float most = 0.0f;
        for (const Particle& p : emitter.system->particles()) {
            // Red falls by the share by which blue rises: a quarter of the way along, they are
            // 0.75 and 0.25.
            EXPECT_NEAR(p.color.r + p.color.b, 1.0f, 1e-5f) << "a point between the two stops";
            EXPECT_EQ(p.color.g, 0.0f);
            least = std::min(least, p.color.r);
            most = std::max(most, p.color.r);
        }
        EXPECT_LT(least, 0.2f);
        EXPECT_GT(most, 0.8f);
    }
}

TEST(ParticleLook, AStretchedParticleIsDrawnAlongItsHeadingLongerTheFasterItGoes)
{
    ParticleSystem system;
    system.stretch = 0.5f;
    Particle p;
    p.size = 0.2f;
    // Rotation and flip get values that would show in the result. A moving, stretched particle
    // must ignore both; at rest they count again, giving a length of 0.2 * 0.5 = 0.1 at 10
    // degrees.
    p.rotation = 10.0f;
    p.flip = 0.5f;
    struct Case {
        glm::vec2 velocity;
        ParticleShape shape;
    };
    const Case cases[] = {
        {{4.0f, 0.0f}, {0.6f, 0.2f, 0.0f}},    // 0.2 * (1 + 0.5 * 4)
        {{0.0f, -2.0f}, {0.4f, 0.2f, -90.0f}}, // falling
        {{-1.0f, 1.0f}, {0.2f * (1.0f + 0.5f * std::sqrt(2.0f)), 0.2f, 135.0f}},
        {{0.0f, 0.0f}, {0.1f, 0.2f, 10.0f}}, // at rest: its own rotation and flutter
    };
    for (const auto& [velocity, shape] : cases) {
        p.velocity = velocity;
        ParticleShape drawn = system.shapeOf(p);
        EXPECT_FLOAT_EQ(drawn.length, shape.length) << velocity.x << "," << velocity.y;
        EXPECT_FLOAT_EQ(drawn.width, shape.width) << velocity.x << "," << velocity.y;
        EXPECT_FLOAT_EQ(drawn.angle, shape.angle) << velocity.x << "," << velocity.y;
    }
    system.stretch = 0.0f;
    p.velocity = {4.0f, 0.0f};
    // The second argument scales the width alone: 0.2 * 2 = 0.4. The speed of 4 has no effect on
    // the length once stretch is zero.
    ParticleShape flat = system.shapeOf(p, 2.0f);
    EXPECT_FLOAT_EQ(flat.length, 0.1f) << "unstretched: the size times the flutter";
    EXPECT_FLOAT_EQ(flat.width, 0.4f) << "times the sprite's aspect";
    EXPECT_FLOAT_EQ(flat.angle, 10.0f);
}

TEST(ParticleLook, TheTrailKeepsTheLastPositionsNewestFirst)
{
    Emitter emitter;
    emitter.system->startLifetime = 5.0f;
    emitter.system->startSpeed = 8.0f; // half a unit a frame along +x
    emitter.system->trailPoints = 3;
    // The interval is up at frames 2, 4, 6 and 8, when x before the move is 0.5, 1.5, 2.5 and 3.5.
    // The fourth point pushes out the oldest, 0.5.
    emitter.system->trailInterval = 2.0f * step;
    emitter.system->Emit(1);
    struct Expect {
        int frame;
        std::vector<float> xs; // trail points, newest first
    };
    const Expect expected[] = {
        {1, {}},
        {2, {0.5f}}, // the point where it stood when the interval was up, before that frame's move
        {4, {1.5f, 0.5f}},
        {9, {3.5f, 2.5f, 1.5f}}, // only three kept
    };
    int frame = 0;
    for (const auto& [at, xs] : expected) {
        emitter.run(at - frame);
        frame = at;
        const Particle& p = emitter.only();
        // The particle's own count says how many trail entries are filled, so it is asserted
        // before the loop reads them.
        ASSERT_EQ(p.trailPoints, static_cast<int>(xs.size())) << "frame " << at;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_FLOAT_EQ(p.trail[i].x, xs[i]) << "frame " << at << " point " << i;
        }
    }
}

// Records the particle pass: which way each sprite was blended, where and how turned, from which raster.
class ParticlePainter : public Painter {
public:
    struct Call {
        bool additive;
        ScreenRect rect;
        Color tint;
        float rotation;
        // Stays zero for sprites that come through drawSprite or drawSpriteAdditive, so a check on
        // the raster size also shows that drawStretched was used.
        glm::vec2 raster{0.0f};
    };
    std::vector<Call> calls;
    // 1920 pixels over a view 10 units high give the 192 px per unit that the sizes in the drawing
    // test rely on.
    glm::ivec2 screenSize() const override { return {1080, 1920}; }
    std::optional<SpriteMetrics> metrics(const Sprite&) override { return SpriteMetrics{}; }
    void drawSprite(const Sprite&, const ScreenRect& rect, Color tint, float rotation, glm::vec2, bool,
                    bool) override
    {
        calls.push_back({false, rect, tint, rotation});
    }
    void drawSpriteAdditive(const Sprite&, const ScreenRect& rect, Color tint, float rotation) override
    {
        calls.push_back({true, rect, tint, rotation});
    }
    void drawStretched(const Sprite&, glm::vec2 raster, const ScreenRect& rect, Color tint, float rotation,
                       bool additive) override
    {
        calls.push_back({additive, rect, tint, rotation, raster});
    }
    void fillRect(const ScreenRect&, Color) override {}
    void drawText(std::string_view, const TextStyle&, const ScreenRect&, Color) override {}
    glm::vec2 measureText(std::string_view, const TextStyle&, float) override { return {}; }
    void drawLine(std::span<const glm::vec2>, float, Color) override {}
};

TEST(ParticleDrawing, LightIsAddedStreaksTurnToTheirHeadingAndRastersComeFromFewSizes)
{
    Emitter emitter;
    ParticlePainter painter;
    {
        Engine::BuildScope scope(emitter.engine);
        auto& camera = emitter.engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.add<Camera>();
    }
    Renderer::of(emitter.engine).setPainter(&painter);
    ParticleSystem& s = *emitter.system;
    s.sprite = spriteAsset("fx/spark");
    s.blend = ParticleBlend::Additive;
    s.direction = {0.0f, 1.0f};
    s.startSpeed = 2.0f;
    s.startSize = 0.25f; // 48 px at 192 px a unit
    s.startLifetime = 5.0f;
    s.stretch = 0.5f; // twice as long at 2 units a second: 96 px
    s.trailPoints = 2;
    s.trailInterval = step;
    s.Emit(1);
    emitter.run(3);
    ASSERT_GE(painter.calls.size(), 3u) << "two trail copies and the spark";
    // Keeps the last frame only. A frame draws the trail copies from oldest to newest and then the
    // particle, so its three calls are the tail of the list.
    std::vector<ParticlePainter::Call> frame(painter.calls.end() - 3, painter.calls.end());
    for (const auto& call : frame) {
        EXPECT_TRUE(call.additive);
        EXPECT_FLOAT_EQ(call.rotation, 90.0f) << "flying up";
    }
    const auto& spark = frame[2];
    EXPECT_NEAR(spark.rect.width, 96.0f, 0.5f);
    EXPECT_NEAR(spark.rect.height, 48.0f, 0.5f);
    // The streak is its unstretched raster drawn longer, so its speed makes no new raster.
    EXPECT_GE(spark.raster.x, 48.0f);
    EXPECT_LE(spark.raster.x, 48.0f * 1.2f);
    EXPECT_FLOAT_EQ(spark.raster.y, spark.raster.x) << "the art's own shape (SpriteMetrics: square)";
    // The rectangle is centred on the particle even when stretched, so the streak reaches as far
    // behind it as ahead.
    glm::vec2 at = Camera::main(emitter.engine)->worldToScreen(emitter.only().position);
    EXPECT_NEAR(spark.rect.center().x, at.x, 0.01f);
    EXPECT_NEAR(spark.rect.center().y, at.y, 0.01f);
    EXPECT_LT(frame[0].tint.a, frame[1].tint.a) << "the oldest trail copy is the faintest";
    EXPECT_LT(frame[1].tint.a, spark.tint.a);
    EXPECT_LT(frame[0].rect.width, frame[1].rect.width) << "and the smallest";

    // Growing smoothly from 20 to 200 px, a particle is drawn at its own size every frame, from a dozen
    // or so rasters, each at most a fifth larger than the particle.
    s.Clear();
    s.blend = ParticleBlend::Normal;
    s.stretch = 0.0f;
    s.trailPoints = 0;
    s.startSize = 20.0f / 192.0f;
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 10.0f}};
    s.startLifetime = 10.0f;
    s.Emit(1);
    // The earlier spark was removed by Clear and its calls are dropped here, so what is recorded
    // next belongs to the growing particle alone.
    painter.calls.clear();
    emitter.run(160);
    std::vector<float> widths;
    std::vector<float> rasters;
    for (const auto& call : painter.calls) {
        EXPECT_FALSE(call.additive);
        EXPECT_GE(call.raster.x, call.rect.width - 0.01f) << "never blown up";
        EXPECT_LE(call.raster.x, call.rect.width * 1.2f) << "nor shrunk by much";
        widths.push_back(call.rect.width);
        rasters.push_back(call.raster.x);
    }
    // Sorting brings equal values together, which unique needs in order to leave just the distinct
    // sizes.
    for (auto* sizes : {&widths, &rasters}) {
        std::sort(sizes->begin(), sizes->end());
        sizes->erase(std::unique(sizes->begin(), sizes->end()), sizes->end());
    }
    // Compared with the number of calls and not with 160, so it does not matter whether the
    // particle is still drawn in the frame in which its 10 s end.
    EXPECT_EQ(widths.size(), painter.calls.size()) << "a new size every frame";
    // Steps of at most a factor 1.2 need log 10 / log 1.2, about 12.6 of them, to cover a tenfold
    // growth, and the two limits bracket that.
    EXPECT_LE(rasters.size(), 14u);
    EXPECT_GE(rasters.size(), 10u);

    // A tumbling piece narrows and widens from the one raster of its size.
    s.Clear();
    s.sizeOverLife.clear();
    s.startSize = 0.2f;
    s.flutter = 1.0f;
    s.Emit(1);
    painter.calls.clear();
    emitter.run(60);
    rasters.clear();
    float narrowest = 1e9f;
    for (const auto& call : painter.calls) {
        rasters.push_back(call.raster.x);
        narrowest = std::min(narrowest, call.rect.width);
    }
    std::sort(rasters.begin(), rasters.end());
    rasters.erase(std::unique(rasters.begin(), rasters.end()), rasters.end());
    EXPECT_EQ(rasters.size(), 1u);
    // The full width is 0.2 * 192 = 38.4 px. At one turn a second the 3.75 s run passes edge-on
    // several times, so some frame must be narrower than 19.2 px.
    EXPECT_LT(narrowest, 0.2f * 192.0f * 0.5f) << "it did tumble";
}

} // namespace
} // namespace eng
