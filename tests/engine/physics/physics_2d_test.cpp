/*
 * Checks 2D physics in whole scenes: trigger reports step by step, a stack of falling boxes, and
 * point queries. Probe components on the objects note what they are told, and the tests compare
 * the notes with positions they recorded or can work out. A probe raises its step counter before
 * the reports of that step arrive, which is what lets a report be matched to a position. The point
 * queries run without a single frame, so they must work from the current transforms.
 */
#include "engine/input/object_touches.h"
#include "engine/physics/collider_picker.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr float frame = 1.0f / 60.0f;

// Counts the physics steps and what each of them reported to this object.
class ContactProbe : public Component {
public:
    int steps = 0;
    std::vector<int> stayStep; // the step of each trigger stay report
    std::vector<std::string> stayWith;
    std::vector<Collision> enters;
    // Optional. It is called after the counter is raised, so inside it steps is already the number
    // of the current step.
    std::function<void()> everyStep;

    void onTriggerStay(GameObject& other) override
    {
        stayStep.push_back(steps);
        stayWith.push_back(other.name());
    }
    void onCollisionEnter(const Collision& collision) override { enters.push_back(collision); }

protected:
    void onFixedUpdate() override
    {
        ++steps;
        if (everyStep) {
            everyStep();
        }
    }
};

TEST(Physics2D, ATweenMovedTriggerOverAStaticTriggerReportsEveryPhysicsStep)
{
    Engine engine;
    GameObject* tool = nullptr;
    ContactProbe* toolProbe = nullptr;
    ContactProbe* areaProbe = nullptr;
    {
        Engine::BuildScope scope(engine);
        tool = &engine.create("Sponge");
        tool->setPosition({-4.0f, 0.2f, 0.0f});
        // Neither object gets a Rigidbody2D: the tween moves the transform, and the overlap has to
        // be found from that.
        tool->add<BoxCollider2D>().isTrigger = true;
        toolProbe = &tool->add<ContactProbe>();
        GameObject& area = engine.create("Cheek");
        auto& box = area.add<BoxCollider2D>();
        box.isTrigger = true;
        box.size = {2.0f, 2.0f};
        areaProbe = &area.add<ContactProbe>();
    }
    // Where the tool was when each step ran; its step hook runs just before that step's reports.
    std::vector<float> toolX{0.0f};
    toolProbe->everyStep = [&] { toolX.push_back(tool->position().x); };
    Tweens::of(engine).moveTo(*tool, {4.0f, 0.2f, 0.0f}, TweenOptions{.duration = 2.0f});
    // 150 frames are 2.5 s, half a second more than the tween, so the run includes steps in which
    // the tool rests at x = 4, clear of the area.
    for (int i = 0; i < 150; ++i) {
        engine.frame(frame);
    }

    int overlapping = 0;
    for (int stepIndex = 1; stepIndex <= toolProbe->steps; ++stepIndex) {
        // Entry 0 of toolX is a filler, so step n finds its position at index n. The sign can go
        // because the area is symmetric about x = 0.
        float x = std::abs(toolX[static_cast<std::size_t>(stepIndex)]);
        // Half widths of 0.5 and 1.0 make the boxes meet when their centres are 1.5 apart in x.
        // With only 0.2 between them in y, they overlap vertically all the time.
        if (std::abs(x - 1.5f) < 0.05f) {
            continue; // edges just touching: either answer will do
        }
        bool expected = x < 1.5f;
        overlapping += expected ? 1 : 0;
        auto reportsAt = [&](const ContactProbe& probe) {
            // Counts the reports of a step, so a step that reports twice fails just like one that
            // is missed.
            return std::count(probe.stayStep.begin(), probe.stayStep.end(), stepIndex);
        };
        EXPECT_EQ(reportsAt(*toolProbe), expected ? 1 : 0) << "tool, step " << stepIndex << " at x " << x;
        EXPECT_EQ(reportsAt(*areaProbe), expected ? 1 : 0) << "area, step " << stepIndex << " at x " << x;
    }
    // Without this, a run in which the tool never reached the area would pass the loop with zero
    // reports expected throughout.
    EXPECT_GT(overlapping, 30) << "the tool spends 0.75 s over the area";
    EXPECT_EQ(toolProbe->stayWith.front(), "Cheek");
    EXPECT_EQ(areaProbe->stayWith.front(), "Sponge");
}

// Goes inactive at its first trigger report.
class Deactivator : public Component {
public:
    void onTriggerStay(GameObject&) override { gameObject().setActive(false); }
};

TEST(Physics2D, TriggerStaysFollowTheLayerMatrixAndEndForAnObjectDeactivatedMidStep)
{
    Engine engine;
    GameObject* tool = nullptr;
    {
        Engine::BuildScope scope(engine);
        tool = &engine.create("Tool");
        tool->add<BoxCollider2D>().isTrigger = true;
        tool->add<ContactProbe>();
        engine.create("Area").add<CircleCollider2D>();
        engine.find("Area")->add<ContactProbe>();
        engine.create("Other").add<BoxCollider2D>();
        engine.find("Other")->add<ContactProbe>();
    }
    auto heard = [&](const char* name) {
        auto& probe = *engine.find(name)->get<ContactProbe>();
        // Takes the reports since the last call and empties the list, so each stage sees only its
        // own. They are sorted because the order of the pairs is not what is tested.
        auto names = probe.stayWith;
        std::sort(names.begin(), names.end());
        probe.stayWith.clear();
        return names;
    };
    using Names = std::vector<std::string>;
    engine.frame(0.02f);
    EXPECT_EQ(heard("Tool"), (Names{"Area", "Other"})) << "solid static colliders count for a trigger";
    // Area and Other overlap too, but both are solid and without a body, so neither hears of the
    // other.
    EXPECT_EQ(heard("Area"), (Names{"Tool"}));
    EXPECT_EQ(heard("Other"), (Names{"Tool"}));

    Physics2D::of(engine).setLayerCollision(0, 3, false);
    // The pair of layers 0 and 3 was switched off while nothing here was on layer 3, so it is this
    // move that parts Area from the tool.
    engine.find("Area")->setLayer(3);
    engine.frame(0.02f);
    EXPECT_EQ(heard("Tool"), (Names{"Other"}));
    EXPECT_EQ(heard("Area"), Names{});
    EXPECT_EQ(heard("Other"), (Names{"Tool"}));

    // The probe was added before this component and still notes the report that switches the tool
    // off. Going inactive in that call cancels the other half of the pair, the report to Other.
    tool->add<Deactivator>();
    engine.frame(0.02f);
    EXPECT_EQ(heard("Tool"), (Names{"Other"}));
    EXPECT_EQ(heard("Other"), Names{}) << "the tool went inactive while hearing of it";
}

TEST(Physics2D, TenDynamicBoxesStackOnAPlateAndStopMovingOnceStatic)
{
    Engine engine;
    std::vector<GameObject*> boxes;
    ContactProbe* bottomProbe = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& plate = engine.create("Plate");
        plate.setPosition({0.0f, -0.25f, 0.0f});
        plate.add<BoxCollider2D>().size = {6.0f, 0.5f};
        // The plate's top is at y = 0. Boxes 0.5 high start 0.7 apart, so gaps of 0.2 have to
        // close, and the settled centres are near 0.25, 0.75 and so on up to 4.75.
        for (int i = 0; i < 10; ++i) {
            GameObject& box = engine.create("Box" + std::to_string(i));
            box.setPosition({0.0f, 0.5f + 0.7f * static_cast<float>(i), 0.0f});
            box.add<BoxCollider2D>().size = {0.5f, 0.5f};
            box.add<Rigidbody2D>();
            if (i == 0) {
                bottomProbe = &box.add<ContactProbe>();
            }
            boxes.push_back(&box);
        }
    }
    for (int i = 0; i < 240; ++i) {
        engine.frame(frame);
    }
    // Each box rests on the one below (polygons keep Box2D's skin of 0.01 units around them).
    float below = 0.0f;
    for (int i = 0; i < 10; ++i) {
        glm::vec3 at = boxes[static_cast<std::size_t>(i)]->position();
        EXPECT_NEAR(at.y - below, i == 0 ? 0.25f : 0.5f, 0.03f) << "box " << i;
        EXPECT_NEAR(at.x, 0.0f, 0.05f) << "box " << i;
        below = at.y;
    }
    ASSERT_FALSE(bottomProbe->enters.empty());
    // The boxes fall together and Box1 keeps its gap until Box0 is stopped, so the plate is the
    // first thing Box0 meets.
    EXPECT_EQ(bottomProbe->enters.front().other->name(), "Plate");
    EXPECT_GE(bottomProbe->enters.front().contacts.size(), 1u);

    std::vector<glm::vec3> frozen;
    std::vector<glm::quat> frozenTurn;
    for (GameObject* box : boxes) {
        box->get<Rigidbody2D>()->bodyType = BodyType::Static;
    }
    // Lets the new body type reach the physics before the resting positions are recorded as the
    // reference.
    engine.frame(frame);
    engine.frame(frame);
    for (GameObject* box : boxes) {
        frozen.push_back(box->position());
        frozenTurn.push_back(box->rotation());
    }
    // A settled stack sleeps; wake it with one more box dropped off-centre onto the top.
    GameObject& dropped = engine.create("Dropped");
    // 0.2 off centre is still within the top box's half width of 0.25, so the dropped box is
    // supported and settles near 4.75 + 0.5 = 5.25.
    dropped.setPosition({0.2f, 7.0f, 0.0f});
    dropped.add<BoxCollider2D>().size = {0.5f, 0.5f};
    dropped.add<Rigidbody2D>().setVelocity({0.0f, -5.0f});
    for (int i = 0; i < 120; ++i) {
        engine.frame(frame);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Exact equality, without a tolerance: a static body must not give way at all under the
        // impact.
        EXPECT_EQ(boxes[i]->position(), frozen[i]) << "box " << i << " moved after freezing";
        EXPECT_EQ(boxes[i]->rotation(), frozenTurn[i]) << "box " << i << " turned after freezing";
        EXPECT_EQ(boxes[i]->get<Rigidbody2D>()->velocity(), glm::vec2(0.0f));
    }
    EXPECT_NEAR(dropped.position().y, frozen.back().y + 0.5f, 0.05f)
        << "the dropped box lands on the frozen stack";
}

TEST(Physics2D, APointQueryFindsTheTopMostColliderUnderThePoint)
{
    Engine engine;
    {
        Engine::BuildScope scope(engine);
        GameObject& back = engine.create("Back");
        back.add<BoxCollider2D>().size = {4.0f, 4.0f};
        GameObject& shirt = engine.create("Shirt");
        shirt.setPosition({0.5f, 0.0f, 0.0f});
        auto& polygon = shirt.add<PolygonCollider2D>();
        // The outline dips to its own centre between the two upper corners. With the shirt at x =
        // 0.5, the world point (0.5, 0.8) is (0, 0.8) here: inside the convex hull but outside the
        // shape.
        polygon.points = {{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}}; // a notch at the top
        polygon.isTrigger = true;
    }
    auto& physics = Physics2D::of(engine);
    EXPECT_EQ(physics.overlapPoint({0.5f, -0.5f}).size(), 2u);
    EXPECT_EQ(physics.topmostAt({0.5f, -0.5f})->name(), "Shirt") << "created later, so drawn on top";
    EXPECT_EQ(physics.topmostAt({0.5f, 0.8f})->name(), "Back") << "inside the notch of the concave outline";
    EXPECT_EQ(physics.topmostAt({5.0f, 5.0f}), nullptr);

    // Touches find the same object once the collider picker is installed.
    {
        Engine::BuildScope scope(engine);
        GameObject& camera = engine.create("Main Camera");
        camera.setTag("MainCamera");
        camera.setPosition({0.0f, 0.0f, -10.0f});
        camera.add<Camera>();
    }
    auto& touches = ObjectTouches::of(engine);
    glm::vec2 centre = Camera::screenSize * 0.5f;
    // Screen y grows downwards, so half a unit right and half a unit down is the world point (0.5,
    // -0.5) queried above.
    glm::vec2 belowCentre = centre + glm::vec2(0.5f, 0.5f) * Camera::main(engine)->pixelsPerUnit();
    EXPECT_EQ(touches.pick(belowCentre), nullptr) << "no picker for colliders yet";
    ColliderPicker::install(engine);
    ASSERT_NE(touches.pick(belowCentre), nullptr);
    EXPECT_EQ(touches.pick(belowCentre)->name(), "Shirt");

    // Moved by code between steps: the query sees where it is now.
    engine.find("Shirt")->setPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(physics.topmostAt({10.0f, -0.5f})->name(), "Shirt");
    EXPECT_EQ(touches.pick(belowCentre)->name(), "Back");
}

} // namespace
} // namespace eng
