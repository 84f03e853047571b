/*
 * Drives touch input with simulated pointer, finger and key events and checks what comes out after
 * each engine frame. Events fed to eng::Input take effect when the next frame runs, which turns
 * them into touches with a phase, a position and a delta. The later tests go a layer up, where a
 * press picks an object, holds it and sends it hooks until the finger lifts. Probe components
 * write those hooks into a shared journal, so one comparison checks both which hooks ran and their
 * order. The order of input call, frame, then expectation matters throughout, because a frame left
 * out or added shifts the phases.
 */
#include "engine/input/input.h"
#include "engine/input/object_touches.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

using eng::TouchPhase;
using uitest::UiFixture;

namespace {

// What one frame showed of the first touch, copied out so that it stays valid after later frames.
struct Sample {
    bool present;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

// Runs one frame and reads the front touch, so each call moves time on and two calls in a row look
// at two different frames. With no touch it still returns Began as a filler phase, so the phase
// means something only when present is true.
Sample sample(eng::Engine& engine, eng::Input& input)
{
    engine.frame(1.0f / 60.0f);
    if (input.touches().empty()) {
        return {false, TouchPhase::Began, {}, {}};
    }
    const eng::Touch& touch = input.touches().front();
    return {true, touch.phase, touch.position, touch.deltaPosition};
}

// Records the touch hooks its object receives as "label:hook".
class TouchProbe : public eng::Component {
public:
    // Not owned. It must be set before any hook runs, since note dereferences it unchecked, and
    // the vector must outlive the component.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void onTouchDown() override { note("down"); }
    void onDrag() override { note("drag"); }
    void onRelease() override { note("release"); }
    void onToolkitTouch() override { note("toolkit"); }

private:
    void note(const char* hook) { journal->push_back(label + ":" + hook); }
};

// Adds the component first and fills it in afterwards, which works as long as no frame or hook
// runs in between. The returned reference is to the component that the object holds.
TouchProbe& addTouchProbe(eng::GameObject& object, std::vector<std::string>& journal, std::string label)
{
    auto& probe = object.add<TouchProbe>();
    probe.journal = &journal;
    probe.label = std::move(label);
    return probe;
}

// Names one object for every touch, whatever the point.
struct FixedPicker : eng::TouchPicker {
    // While this is unset the picker names no object, so other pickers decide alone. The test
    // changes it between picks.
    eng::Handle<eng::GameObject> object;
    eng::GameObject* pick(eng::Engine&, glm::vec3) override { return object.get(); }
};

} // namespace

TEST(Input, ATouchGoesThroughItsPhasesWithPerFrameDeltas)
{
    eng::Engine engine;
    auto& input = eng::Input::of(engine);
    EXPECT_FALSE(sample(engine, input).present);

    input.pointerDown({100.0f, 200.0f});
    // Moves after the press in the same frame wait: the press is where the finger went down.
    input.pointerMove({110.0f, 200.0f});
    auto began = sample(engine, input);
    EXPECT_TRUE(began.present);
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_EQ(began.position, (glm::vec2{100.0f, 200.0f}));
    EXPECT_EQ(began.delta, (glm::vec2{0.0f, 0.0f}));

    // The delta is measured from the last reported position, not from the last event. The press
    // was reported at (100, 200), so ending at (130, 190) gives (30, -10), which includes the
    // earlier move to (110, 200) that the press frame held back.
    input.pointerMove({130.0f, 190.0f});
    auto moved = sample(engine, input);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.position, (glm::vec2{130.0f, 190.0f}));
    EXPECT_EQ(moved.delta, (glm::vec2{30.0f, -10.0f})) << "both moves since the last frame";

    auto still = sample(engine, input);
    EXPECT_EQ(still.phase, TouchPhase::Stationary);
    EXPECT_EQ(still.delta, (glm::vec2{0.0f, 0.0f}));

    // The release carries its own position, so the Ended frame can have a delta too: 140 - 130 =
    // 10. The touch is gone one frame later.
    input.pointerUp({140.0f, 190.0f});
    auto ended = sample(engine, input);
    EXPECT_EQ(ended.phase, TouchPhase::Ended);
    EXPECT_EQ(ended.position, (glm::vec2{140.0f, 190.0f}));
    EXPECT_EQ(ended.delta, (glm::vec2{10.0f, 0.0f}));
    EXPECT_FALSE(sample(engine, input).present);

    // A tap between two frames still gives a frame with the press and one with the release.
    input.pointerDown({5.0f, 5.0f});
    input.pointerUp({5.0f, 5.0f});
    EXPECT_EQ(sample(engine, input).phase, TouchPhase::Began);
    EXPECT_EQ(sample(engine, input).phase, TouchPhase::Ended);
    EXPECT_FALSE(sample(engine, input).present);
}

TEST(Input, ASecondPressWithoutAReleaseDoesNotJamTheQueue)
{
    eng::Engine engine;
    auto& input = eng::Input::of(engine);
    input.pointerDown({10.0f, 10.0f});
    EXPECT_EQ(sample(engine, input).phase, TouchPhase::Began);
    // The first press has already been reported, so this one yields no second Began. The next
    // frame goes straight to Ended at the new position, and the frame after that is empty.
    input.pointerDown({20.0f, 10.0f});
    input.pointerUp({20.0f, 10.0f});
    auto next = sample(engine, input);
    EXPECT_EQ(next.phase, TouchPhase::Ended);
    EXPECT_EQ(next.position, (glm::vec2{20.0f, 10.0f}));
    EXPECT_FALSE(sample(engine, input).present);
}

// Further fingers are sampled like the pointer, each on its own, and follow touch 0 in id order.
TEST(Input, FurtherFingersFollowTouchZeroWithTheirOwnPhases)
{
    eng::Engine engine;
    auto& input = eng::Input::of(engine);
    // Runs one frame and copies out id and phase pairs in list order, so the comparisons below
    // check the order of the touches as well as their phases.
    auto frame = [&] {
        engine.frame(1.0f / 60.0f);
        std::vector<std::pair<int, TouchPhase>> seen;
        for (const eng::Touch& touch : input.touches()) {
            seen.emplace_back(touch.fingerId, touch.phase);
        }
        return seen;
    };
    using Seen = std::vector<std::pair<int, TouchPhase>>;

    input.fingerDown(2, {900.0f, 1700.0f});
    input.fingerUp(2); // a tap of a further finger still gives its press frame first
    EXPECT_EQ(frame(), (Seen{{2, TouchPhase::Began}}))
        << "with no pointer held, a further finger comes first";
    EXPECT_EQ(frame(), (Seen{{2, TouchPhase::Ended}}));
    EXPECT_EQ(frame(), Seen{});

    input.fingerDown(1, {900.0f, 1700.0f});
    // Finger 1 went down first, yet the pointer is listed before it: the order follows the id,
    // with the pointer as 0, and not the time of the press.
    input.pointerDown({100.0f, 100.0f});
    EXPECT_EQ(frame(), (Seen{{0, TouchPhase::Began}, {1, TouchPhase::Began}}));
    EXPECT_EQ(frame(), (Seen{{0, TouchPhase::Stationary}, {1, TouchPhase::Stationary}}))
        << "held fingers stay";
    input.fingerMove(1, {880.0f, 1650.0f});
    input.fingerDown(1, {870.0f, 1640.0f}); // a second press while held is a move
    EXPECT_EQ(frame(), (Seen{{0, TouchPhase::Stationary}, {1, TouchPhase::Moved}}));
    // From the press at (900, 1700) to the second press at (870, 1640) is (-30, -60). The move to
    // (880, 1650) in between is absorbed in the same frame.
    EXPECT_EQ(input.touches()[1].deltaPosition, (glm::vec2{-30.0f, -60.0f}));
    input.pointerUp({100.0f, 100.0f});
    input.fingerUp(1);
    EXPECT_EQ(frame(), (Seen{{0, TouchPhase::Ended}, {1, TouchPhase::Ended}}));
    EXPECT_EQ(input.touches()[1].position, (glm::vec2{870.0f, 1640.0f})) << "lifted where it last was";
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(frame(), Seen{});
}

TEST(Input, TheBackKeyIsUpInTheFrameAfterItsRelease)
{
    eng::Engine engine;
    auto& input = eng::Input::of(engine);
    input.pointerDown({1.0f, 1.0f});
    input.pointerUp({1.0f, 1.0f});
    // The press and release queued above need two frames to play out, but the key must show in the
    // first of them. It then lasts for that single frame.
    input.backKeyReleased();
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(input.backKeyUp()) << "not held back behind pointer events";
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(input.backKeyUp());
}

TEST(ObjectTouches, DownThenDragFromTheNextFrameThenReleaseWhereverTheFingerLifts)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown runs hooks
    UiFixture scene;
    TouchProbe* sleepy = nullptr;
    {
        eng::Engine::BuildScope scope(scene.engine);
        auto& brush = scene.engine.create("Brush");
        brush.setPosition({1.0f, 0.0f, 0.0f});
        brush.add<eng::TouchArea>().size = {1.0f, 2.0f};
        addTouchProbe(brush, journal, "brush");
        // Two probes on one object show that the hooks go to the object's components in the order
        // they were added.
        sleepy = &addTouchProbe(brush, journal, "disabled");
        // This object has a probe but no touch area, so the label "other" must never turn up in
        // the journal.
        addTouchProbe(scene.engine.create("Elsewhere"), journal, "other");
    }
    // Disabling a component does not stop its touch hooks, so this probe is still expected in each
    // list below. Deactivating the whole object does stop them, as the end of the test shows.
    sleepy->setEnabled(false);
    // Taking 192 pixels as one world unit, this is level with the brush's centre at x = 1 and 150
    // pixels off it vertically, inside the half height of 192.
    glm::vec2 onBrush{540.0f + 192.0f, 960.0f - 150.0f};
    scene.input.pointerDown(onBrush);
    scene.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"brush:down", "disabled:down"}));
    EXPECT_EQ(scene.touches.held(), &sleepy->gameObject());
    journal.clear();
    scene.frame();
    scene.input.pointerMove({100.0f, 100.0f});
    scene.frame();
    // Two frames with two probes each make four entries. The first frame had no move at all, and
    // in the second the finger was far outside the area: a held object keeps its drags wherever
    // the finger goes.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"brush:drag", "disabled:drag", "brush:drag", "disabled:drag"}))
        << "held still or moving, every frame";
    journal.clear();
    scene.input.pointerUp({100.0f, 100.0f});
    scene.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"brush:release", "disabled:release"}))
        << "far from the brush";
    journal.clear();
    scene.frame();
    EXPECT_TRUE(journal.empty());

    // A press beside it touches nothing and nothing drags.
    scene.input.pointerDown({540.0f, 960.0f});
    scene.frame();
    scene.frame();
    scene.input.pointerUp({540.0f, 960.0f});
    scene.frame();
    EXPECT_TRUE(journal.empty());

    // An object deactivated while held gets no more drags nor the release.
    scene.input.pointerDown(onBrush);
    scene.frame();
    sleepy->gameObject().setActive(false);
    scene.frame();
    scene.input.pointerUp(onBrush);
    scene.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"brush:down", "disabled:down"}));
}

TEST(ObjectTouches, APressDraggedOffATrayButtonCarriesOnAsADragOfTheToolItBringsOut)
{
    std::vector<std::string> journal;
    UiFixture scene;
    eng::Button* button = nullptr;
    eng::GameObject* tool = nullptr;
    int clicks = 0;
    int dragOuts = 0;
    {
        eng::Engine::BuildScope scope(scene.engine);
        auto& canvas = scene.canvas("Canvas");
        auto& image = scene.image("ToolButton", canvas, {300.0f, 0.0f}, {160.0f, 160.0f});
        button = &image.gameObject().add<eng::Button>();
        tool = &scene.engine.create("Tool");
        addTouchProbe(*tool, journal, "tool");
        // The tool starts inactive and has no touch area, so a press cannot pick it. It can be
        // held only through the explicit call in the drag-out handler.
        tool->setActive(false);
    }
    button->onClick([&] { ++clicks; });
    button->onDragOut([&] {
        ++dragOuts;
        // Activation comes before the hold, because an inactive object gets no drags or release
        // even while a finger is down.
        tool->setActive(true);
        scene.touches.hold(*tool);
    });
    glm::vec2 onButton = uitest::screenAt({300.0f, 0.0f});

    scene.input.pointerDown(onButton);
    scene.frame();
    // The image is 160 wide, so 20 to the left of its centre is still well inside it.
    scene.input.pointerMove(onButton + glm::vec2{-20.0f, 0.0f});
    scene.frame();
    EXPECT_EQ(dragOuts, 0) << "still over the button";
    EXPECT_TRUE(journal.empty());
    scene.input.pointerMove(uitest::screenAt({0.0f, 0.0f}));
    scene.frame();
    EXPECT_EQ(dragOuts, 1);
    // The hold sends the down hook within the same frame as the drag-out.
    EXPECT_EQ(journal, (std::vector<std::string>{"tool:down"})) << "its first drag comes the next frame";
    EXPECT_EQ(scene.touches.held(), tool);
    scene.input.pointerMove(onButton);
    scene.frame();
    scene.input.pointerUp(onButton);
    scene.frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"tool:down", "tool:drag", "tool:release"}));
    EXPECT_EQ(dragOuts, 1) << "once per press, even when the finger comes back over the button";
    EXPECT_EQ(clicks, 0) << "a press that brought the tool out is not also a tap";

    // A tap still clicks, and with no finger down nothing is held.
    journal.clear();
    scene.tap(onButton);
    EXPECT_EQ(clicks, 1);
    // Without a finger down, the hold must not even send the down hook, and the next frame leaves
    // nothing held.
    scene.touches.hold(*tool);
    scene.frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene.touches.held(), nullptr);
}

TEST(ObjectTouches, AHeldObjectIsDrawnShrunkWithItsChildrenAndSpringsBackAfterTheRelease)
{
    UiFixture scene;
    eng::GameObject* tool = nullptr;
    {
        eng::Engine::BuildScope scope(scene.engine);
        tool = &scene.engine.create("Comb");
        tool->setPosition({1.0f, 0.0f, 0.0f});
        tool->add<eng::TouchArea>().size = {1.0f, 1.0f};
        auto& tip = scene.engine.create("Tip", tool);
        tip.setLocalPosition({0.0f, 1.0f, 0.0f});
        tip.add<eng::SpriteRenderer>().sprite = eng::spriteAsset("tip");
    }
    // Each call runs a frame, so it also advances the shrink and spring animation. The tip is the
    // one sprite in the scene, so the first recorded draw call is its own, and at() throws if
    // nothing was drawn.
    auto tipRect = [&] {
        scene.painter.calls.clear();
        scene.frame();
        return scene.painter.calls.at(0).rect;
    };
    eng::ScreenRect rest = tipRect();
    glm::vec2 onTool{540.0f + 192.0f, 960.0f};
    scene.input.pointerDown(onTool);
    eng::ScreenRect held = tipRect();
    EXPECT_LT(held.width, rest.width) << "smaller from the frame of the press";
    // Screen y grows downwards and the tip sits above the tool, so moving towards the tool lowers
    // its bottom edge. A sprite shrinking about its own centre would raise that edge instead,
    // which tells the two cases apart.
    EXPECT_GT(held.y + held.height, rest.y + rest.height) << "the child moves in towards the tool's position";
    EXPECT_EQ(tool->localScale(), glm::vec3(1.0f)) << "the transform stays the scene's";
    scene.input.pointerUp(onTool);
    // The bounce has passed by the time the loop ends, so the peak is gathered along the way.
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        widest = std::max(widest, tipRect().width);
    }
    EXPECT_GT(widest, rest.width) << "a small bounce past its size";
    // The comparison is exact, so the spring has to come to rest on the full size within these
    // frames and not merely close to it.
    EXPECT_EQ(tipRect().width, rest.width);
}

TEST(ObjectTouches, TheObjectNearestTheCameraTakesTheTouchAcrossPickers)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown runs hooks
    UiFixture scene;
    eng::GameObject *back = nullptr, *front = nullptr, *collider = nullptr;
    auto picker = std::make_unique<FixedPicker>();
    // The reference is taken before ownership moves to the touches. Moving a unique_ptr leaves the
    // object where it is, so the reference stays good as long as the picker is kept.
    FixedPicker& fixed = *picker;
    scene.touches.addPicker(std::move(picker));
    {
        eng::Engine::BuildScope scope(scene.engine);
        front = &scene.engine.create("Front");
        // A smaller z is nearer the camera here: the front at -1 beats the back at 0, and the
        // collider at -2 beats both.
        front->setPosition({0.0f, 0.0f, -1.0f});
        front->add<eng::TouchArea>();
        back = &scene.engine.create("Back");
        back->add<eng::TouchArea>().size = {4.0f, 4.0f};
        // It has no touch area, so only the fixed picker can name it.
        collider = &scene.engine.create("Collider");
        collider->setPosition({0.0f, 0.0f, -2.0f});
    }
    glm::vec2 centre{540.0f, 960.0f};
    EXPECT_EQ(scene.touches.pick(centre), front) << "nearer the camera, though made earlier";
    // 300 pixels is about 1.6 units, within the back's half width of 2 but beyond the front's
    // area.
    EXPECT_EQ(scene.touches.pick({540.0f + 300.0f, 960.0f}), back);
    fixed.object = collider;
    EXPECT_EQ(scene.touches.pick(centre), collider) << "another picker's nearer object";
    // At z = 1 the collider is now behind the other two. The picker still names it, but the nearer
    // front wins.
    collider->setPosition({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(scene.touches.pick(centre), front);
    front->get<eng::TouchArea>()->setEnabled(false);
    fixed.object = nullptr;
    EXPECT_EQ(scene.touches.pick(centre), back) << "a disabled area takes no touch";
}

TEST(TouchButton, AnEnabledButtonRunsToolkitTouchesAndItsListenersOnTouchDown)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown runs hooks
    UiFixture scene;
    eng::TouchButton* button = nullptr;
    {
        eng::Engine::BuildScope scope(scene.engine);
        auto& object = scene.engine.create("Lipstick");
        object.add<eng::TouchArea>();
        addTouchProbe(object, journal, "tool");
        button = &object.add<eng::TouchButton>();
        button->onTouch([&] { journal.push_back("listener"); });
    }
    scene.tap({540.0f, 960.0f});
    // On the press the toolkit hooks run before the button's listeners, and both come ahead of the
    // release.
    EXPECT_EQ(journal, (std::vector<std::string>{"tool:down", "tool:toolkit", "listener", "tool:release"}));
    journal.clear();
    button->setEnabled(false);
    scene.tap({540.0f, 960.0f});
    // Disabling the button drops the toolkit hook and the listener, while the object's own down
    // and release still arrive.
    EXPECT_EQ(journal, (std::vector<std::string>{"tool:down", "tool:release"}));
}
