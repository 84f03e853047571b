/*
 * Exercises the UI layer from layout to drawing, input and widgets. Each test builds a fixture,
 * creates its object tree inside a BuildScope block that closes before the first frame runs, then
 * changes components or feeds pointer events, and reads the outcome from screenRect, hitTest, the
 * widgets or the calls recorded by the painter. Two coordinate systems meet here: positions under
 * a canvas count from the screen centre (540, 960) with y up, while screen rects and pointer
 * positions count from the upper-left corner with y down. World positions add a third, at 192
 * pixels per unit.
 */
#include "engine/core/types.h"
#include "engine/input/touch_target.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/outline.h"
#include "engine/ui/panel_motion.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/tap_point.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

using eng::GameObject;
using eng::ScreenRect;
using uitest::screenAt;
using uitest::UiFixture;

namespace {

// Compares with a tolerance of a thousandth of a pixel, since the rects come out of float
// arithmetic. On an empty optional the ASSERT leaves this helper alone: it keeps the lines below
// from dereferencing nothing, but the calling test goes on with its next statement.
void expectRect(const std::optional<ScreenRect>& rect, ScreenRect expected, const std::string& what)
{
    ASSERT_TRUE(rect.has_value()) << what;
    EXPECT_NEAR(rect->x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(rect->y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(rect->width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(rect->height, expected.height, 1e-3f) << what;
}

// A component whose named operation records its argument, for button bindings.
class ClickProbe : public eng::Component {
public:
    // Arguments in the order of the calls, so a missing call and a repeated one both show.
    std::vector<int> received;
    // Reached by name through the type registry, with its int taken from the eng::Value list given
    // to Button::bind.
    void Record(int value) { received.push_back(value); }
};

} // namespace

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectInsideItsParent)
{
    UiFixture ui;
    GameObject *panel = nullptr, *corner = nullptr, *strip = nullptr, *scaled = nullptr;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        panel = &ui.element("Panel", canvas, {100.0f, -200.0f}, {400.0f, 600.0f});
        // Upper-right corner of the panel, pivot at its own upper-right, 10 px in from both edges.
        corner = &ui.engine.create("Corner", panel);
        corner->add<eng::RectTransform>().place({1.0f, 1.0f}, {-10.0f, -10.0f}, {50.0f, 40.0f}, {1.0f, 1.0f});
        // Across the bottom of the panel, 20 px narrower than it, 30 px tall.
        strip = &ui.engine.create("Strip", panel);
        auto& rect = strip->add<eng::RectTransform>();
        // The anchors differ in x, so sizeDelta.x is added to the parent's width: 400 - 20 = 380.
        // In y they coincide, and sizeDelta.y is the height itself.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 0.0f};
        rect.pivot = {0.5f, 0.0f};
        rect.sizeDelta = {-20.0f, 30.0f};
        scaled = &ui.element("Scaled", *panel, {0.0f, 0.0f}, {100.0f, 100.0f});
        scaled->setLocalScale({2.0f, 0.5f, 1.0f});
    }
    // The panel's centre is at screen (640, 1160): 400x600 around it.
    expectRect(ui.ui.screenRect(*panel), {440.0f, 860.0f, 400.0f, 600.0f}, "panel");
    // The anchor is the panel's upper-right corner, (840, 860) on screen. Ten pixels in from both
    // edges puts the element's own upper-right at (830, 870), so its left edge is 830 - 50 = 780.
    expectRect(ui.ui.screenRect(*corner), {780.0f, 870.0f, 50.0f, 40.0f}, "corner");
    // Centred on the panel, 640 - 380 / 2 = 450, and standing on its bottom edge, 860 + 600 - 30 =
    // 1430.
    expectRect(ui.ui.screenRect(*strip), {450.0f, 1430.0f, 380.0f, 30.0f}, "strip");
    // The centre stays at (640, 1160) while the size becomes 200x50: 640 - 100 = 540 and 1160 - 25
    // = 1135.
    expectRect(ui.ui.screenRect(*scaled), {540.0f, 1135.0f, 200.0f, 50.0f}, "scaled about its pivot");
    // An object without a RectTransform has no rect at all, which is told apart from a rect of
    // size zero.
    EXPECT_FALSE(ui.ui.screenRect(ui.engine.create("World")).has_value());
}

// Holds both directions together: layout writes the element's place into the transform, and a
// write to the transform is taken back into anchoredPosition. If the second half were lost, the
// next layout would undo a tween's move.
TEST(RectTransform, TheTransformReadsAsTheWorldPositionAndMovingItMovesTheElement)
{
    UiFixture ui;
    GameObject* badge = nullptr;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        badge = &ui.element("Badge", canvas, {192.0f, 384.0f}, {50.0f, 50.0f});
    }
    ui.frame();
    // 192 screen pixels per world unit: the badge sits one unit right and two up of the camera.
    glm::vec3 world = badge->position();
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    auto centre = badge->get<eng::RectTransform>()->worldPosition();
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 1.0f, 1e-4f);
    EXPECT_NEAR(centre->y, 2.0f, 1e-4f);

    // A tween or a script moving the object moves the element on screen and stays put.
    badge->setPosition({-1.0f, 0.5f, 0.0f});
    // The second frame matters: it would show the element jumping back if layout still wrote the
    // old anchored position into the transform.
    ui.frames(2);
    auto rect = ui.ui.screenRect(*badge);
    ASSERT_TRUE(rect.has_value());
    // One world unit left is 192 pixels. Half a unit up is 96 pixels, subtracted because screen y
    // grows downwards.
    EXPECT_NEAR(rect->center().x, 540.0f - 192.0f, 1e-2f);
    EXPECT_NEAR(rect->center().y, 960.0f - 96.0f, 1e-2f);
    EXPECT_NEAR(badge->get<eng::RectTransform>()->anchoredPosition.x, -192.0f, 1e-2f);

    // The same kind of move, asked of the rect instead of the object; the transform has to agree
    // after one frame.
    badge->get<eng::RectTransform>()->setWorldPosition({0.0f, -1.0f, 0.0f});
    ui.frame();
    EXPECT_NEAR(badge->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(badge->position().y, -1.0f, 1e-4f);
}

// No frame runs between the checks, so hitTest has to answer from the current state of canvases,
// objects and images. The steps build on each other: each of the first four takes away the winner
// of the check before it, and the front canvas stays off to the end.
TEST(UiSystem, TheTopMostRaycastTargetTakesTheTouch)
{
    UiFixture ui;
    GameObject *high = nullptr, *first = nullptr, *second = nullptr, *child = nullptr;
    {
        eng::Engine::BuildScope scope(ui.engine);
        // Made first but sorted above the other canvas.
        auto& front = ui.canvas("Front", 5);
        high = &ui.image("High", front, {0.0f, 0.0f}, {100.0f, 100.0f}).gameObject();
        auto& back = ui.canvas("Back", 0);
        first = &ui.image("First", back, {0.0f, 0.0f}, {300.0f, 300.0f}).gameObject();
        // The shift of 20 px makes it span x -130 to 170, against -150 to 150 for First, and puts
        // its child at -5 to 45. So x = 0 lies in all three, while x = 100 lies in both siblings
        // but outside the child.
        second = &ui.image("Second", back, {20.0f, 0.0f}, {300.0f, 300.0f}).gameObject();
        child = &ui.image("Child", *second, {0.0f, 0.0f}, {50.0f, 50.0f}).gameObject();
    }
    glm::vec2 middle = screenAt({0.0f, 0.0f});
    EXPECT_EQ(ui.ui.hitTest(middle), high) << "the higher sorting order is on top";
    high->root().get<eng::Canvas>()->setEnabled(false);
    EXPECT_EQ(ui.ui.hitTest(middle), child) << "a child is above its parent";
    EXPECT_EQ(ui.ui.hitTest(screenAt({100.0f, 0.0f})), second) << "a later sibling is above an earlier one";
    child->get<eng::Image>()->raycastTarget = false;
    EXPECT_EQ(ui.ui.hitTest(middle), second) << "a graphic that is not a raycast target lets touches through";
    second->setActive(false);
    EXPECT_EQ(ui.ui.hitTest(middle), first);
    first->get<eng::Image>()->setEnabled(false);
    EXPECT_EQ(ui.ui.hitTest(middle), nullptr);
    first->get<eng::Image>()->setEnabled(true);
    // Making an image transparent is no way to let touches through; clearing raycastTarget,
    // disabling the image or deactivating its object is.
    first->get<eng::Image>()->color.a = 0.0f;
    EXPECT_EQ(ui.ui.hitTest(middle), first) << "a clear image still blocks";
    // The squares reach 150 px from the centre, so a point 400 px up misses them and the answer is
    // null.
    EXPECT_EQ(ui.ui.hitTest(screenAt({0.0f, 400.0f})), nullptr);
}

TEST(UiSystem, DrawsCanvasesBySortingOrderThenElementsInTreeOrder)
{
    UiFixture ui;
    {
        eng::Engine::BuildScope scope(ui.engine);
        // Made first but expected last in the drawing: order 1 goes over Base's 0, whatever the
        // order of creation.
        auto& top = ui.canvas("Top", 1);
        ui.image("Badge", top, {0.0f, 0.0f}, {10.0f, 10.0f});
        auto& base = ui.canvas("Base", 0);
        auto& panel = ui.image("Panel", base, {0.0f, 0.0f}, {500.0f, 500.0f});
        ui.image("Icon", panel.gameObject(), {0.0f, 0.0f}, {50.0f, 50.0f});
        auto& label =
            ui.element("Label", panel.gameObject(), {0.0f, -100.0f}, {400.0f, 60.0f}).add<eng::Text>();
        label.text = "Play";
        ui.image("Footer", base, {0.0f, -600.0f}, {500.0f, 100.0f});
        // With alpha 0 it must leave no call behind, so its name is absent from the list below.
        ui.image("Hidden", base, {0.0f, 0.0f}, {50.0f, 50.0f}).color.a = 0.0f;
    }
    ui.frame();
    // Depth first: Panel, its children Icon and Label in the order they were made, then Panel's
    // later sibling Footer. A text is recorded by its string, an image by its name behind "ui/".
    EXPECT_EQ(ui.painter.drawn(),
              (std::vector<std::string>{"ui/Panel", "ui/Icon", "Play", "ui/Footer", "ui/Badge"}));
}

TEST(Button, ClicksOnlyWhenEnabledInteractableAndTheEventSystemIsOn)
{
    struct Case {
        bool interactable, enabled, eventSystem, clicks;
    };
    // One case has all three switches on, and the others turn off one each, so a failure points at
    // the switch that was ignored.
    for (auto [interactable, enabled, eventSystem, clicks] :
         {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false},
          Case{true, true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "interactable " << interactable << ", enabled " << enabled
                                          << ", event system " << eventSystem);
        UiFixture ui;
        eng::Button* button = nullptr;
        std::vector<std::string> journal;
        {
            eng::Engine::BuildScope scope(ui.engine);
            auto& canvas = ui.canvas("Canvas");
            auto& image = ui.image("Play", canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
            button = &image.gameObject().add<eng::Button>();
            button->onClick([&] { journal.push_back("click"); });
            // A world object under the button: its touch is not a UI click.
            auto& piece = ui.engine.create("Piece");
            piece.add<eng::TouchArea>();
            struct Touched : eng::Component {
                // A local struct cannot use the local variables of the function around it, so the
                // journal is handed over by pointer.
                std::vector<std::string>* journal = nullptr;
                void onTouchDown() override { journal->push_back("world"); }
            };
            piece.add<Touched>().journal = &journal;
        }
        button->interactable = interactable;
        button->setEnabled(enabled);
        ui.events->setEnabled(eventSystem);
        ui.tap(screenAt({0.0f, 0.0f}));
        // The world object hears the press in all four cases, also when the button clicks. It
        // comes first because it answers the press, while the click waits for the release.
        std::vector<std::string> expected{"world"};
        if (clicks) {
            expected.push_back("click");
        }
        EXPECT_EQ(journal, expected);
    }
}

TEST(Button, ClicksOnReleaseOverItAndShowsThePressWhileHeld)
{
    UiFixture ui;
    eng::Button* button = nullptr;
    eng::Image* image = nullptr;
    int clicks = 0;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        image = &ui.image("Play", canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
        button = &image->gameObject().add<eng::Button>();
        auto& label =
            ui.element("Label", image->gameObject(), {0.0f, 0.0f}, {200.0f, 100.0f}).add<eng::Text>();
        label.text = "Play";
        button->onClick([&] { ++clicks; });
    }
    glm::vec2 centre = screenAt({0.0f, 0.0f});
    // Each pointer event is followed by a frame, which gives the UI its turn to react before
    // anything is checked.
    ui.input.pointerDown(centre);
    ui.frame();
    EXPECT_TRUE(button->pressed()) << "a press on its label presses the button";
    EXPECT_LT(image->drawColor().r, 1.0f) << "darker while held";
    EXPECT_EQ(clicks, 0) << "a click waits for the release";
    ui.input.pointerUp(centre);
    ui.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(image->drawColor(), eng::Color::white());

    // Off the button, the press shows no more and the release does not click.
    ui.input.pointerDown(centre);
    ui.frame();
    // The button's upper edge is 50 px above the centre, so 300 is well off it. The pressed state
    // has to go while the finger is still down, not at the release.
    ui.input.pointerMove(screenAt({0.0f, 300.0f}));
    ui.frame();
    EXPECT_FALSE(button->pressed());
    ui.input.pointerUp(screenAt({0.0f, 300.0f}));
    ui.frame();
    EXPECT_EQ(clicks, 1);

    // While the event system is off (a scene on its way) the button shows that it is not taking taps.
    ui.events->setEnabled(false);
    ui.frame();
    EXPECT_EQ(image->drawColor(), button->colors.waiting);
    ui.events->setEnabled(true);
    ui.frame();
    EXPECT_EQ(image->drawColor(), eng::Color::white());

    // The event system is on again by now, so the tint comes from the button's own state and not
    // from the waiting colour.
    button->interactable = false;
    ui.frame();
    EXPECT_EQ(image->drawColor().a, 0.5f) << "the disabled tint";
}

TEST(Button, AnswersAPressAtOnceWithAShrinkAndASpringBackAndAsksForTheClickSound)
{
    UiFixture ui;
    eng::Button* loud = nullptr;
    eng::Button* silent = nullptr;
    eng::GameObject* label = nullptr;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        loud = &ui.image("Loud", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}).gameObject().add<eng::Button>();
        label = &ui.element("Label", loud->gameObject(), {0.0f, 0.0f}, {200.0f, 100.0f});
        label->add<eng::Text>().text = "Play";
        silent =
            &ui.image("Silent", canvas, {0.0f, 400.0f}, {200.0f, 100.0f}).gameObject().add<eng::Button>();
        silent->pressSound = false;
    }
    std::vector<std::string> sounds;
    // The listener hears of presses, not of clicks, and gets the button itself, so the names
    // collected here tell which button asked for a sound.
    ui.ui.setPressListener([&](eng::Button& button) { sounds.push_back(button.gameObject().name()); });
    // Gives the width with the press feedback applied. Pass it an object that has a RectTransform,
    // since the optional is dereferenced unchecked.
    auto width = [&](eng::GameObject& object) { return ui.ui.screenRect(object)->width; };

    glm::vec2 centre = screenAt({0.0f, 0.0f});
    ui.input.pointerDown(centre);
    ui.frame();
    EXPECT_LT(loud->feedbackScale(), 1.0f) << "smaller in the very frame of the press";
    EXPECT_LT(width(*label), 200.0f) << "what is on the button shrinks with it";
    // The shrink is kept apart from localScale, so press feedback and a tween that scales the same
    // button do not overwrite each other.
    EXPECT_EQ(loud->gameObject().localScale(), glm::vec3(1.0f)) << "the transform is left to tweens";
    ui.frames(10);
    EXPECT_FLOAT_EQ(loud->feedbackScale(), loud->pressedScale);
    // Held at the very edge of its resting rect, it stays pressed instead of flickering.
    ui.input.pointerMove(screenAt({97.0f, 0.0f}));
    // The resting half-width is 100, so 97 is inside it, but a button drawn at less than 0.97 of
    // its size no longer reaches that far. Testing the finger against the shrunken rect would
    // release the button, let it grow and press it again in turn.
    ui.frames(2);
    EXPECT_TRUE(loud->pressed());
    ui.input.pointerUp(screenAt({97.0f, 0.0f}));
    ui.frame();
    float largest = 0.0f;
    // The scale is read before each frame runs, so the value right after the release counts too.
    // These frames must also be enough for the whole spring, because the scale is compared with
    // exactly 1 afterwards.
    for (int i = 0; i < 30; ++i) {
        largest = std::max(largest, loud->feedbackScale());
        ui.frame();
    }
    EXPECT_GT(largest, 1.0f) << "springs back past its size";
    EXPECT_EQ(loud->feedbackScale(), 1.0f) << "and comes to rest at it exactly";

    ui.tap(screenAt({0.0f, 400.0f}));
    loud->interactable = false;
    ui.input.pointerDown(centre);
    ui.frame();
    EXPECT_EQ(loud->feedbackScale(), 1.0f) << "a button that cannot click shows only its disabled tint";
    ui.input.pointerUp(centre);
    ui.frame();
    // Three presses, one sound: pressSound keeps the second button quiet, and the last press falls
    // on a button that is not interactable.
    EXPECT_EQ(sounds, std::vector<std::string>{"Loud"});
}

TEST(PanelMotion, PopsInWithAnOvershootAndFadesOutAfterItIsOffWithoutTakingTaps)
{
    UiFixture ui;
    eng::GameObject* panel = nullptr;
    eng::Image* box = nullptr;
    int underneath = 0;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        ui.image("Behind", canvas, {0.0f, 0.0f}, {300.0f, 300.0f})
            .gameObject()
            .add<eng::Button>()
            .onClick([&] { ++underneath; });
        // As large as the whole screen, so its image lies over the button behind it wherever a tap
        // lands.
        panel = &ui.element("Shade", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        panel->add<eng::Image>();
        box = &ui.image("Box", *panel, {0.0f, 0.0f}, {400.0f, 200.0f});
        // Names the child that grows when the panel comes on, which is why the test follows the
        // drawn width of the box and not that of the shade.
        panel->add<eng::PanelMotion>().popTarget = &box->gameObject();
        panel->setActive(false);
    }
    // Runs one frame and returns the box as drawn in it, or nothing if it was not drawn. Each call
    // moves the animation on, so two calls show two moments. The call is returned by value because
    // the recorded list is cleared on the next use.
    auto drawnBox = [&]() -> std::optional<uitest::RecordingPainter::Call> {
        ui.painter.calls.clear();
        ui.frame();
        for (auto& call : ui.painter.calls) {
            if (call.what == "ui/Box") {
                return call;
            }
        }
        return std::nullopt;
    };
    ui.frame();
    panel->setActive(true);
    auto first = drawnBox();
    ASSERT_TRUE(first);
    EXPECT_LT(first->rect.width, 400.0f * 0.7f) << "starts small";
    EXPECT_LT(first->color.a, 0.5f) << "and faint";
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        widest = std::max(widest, drawnBox()->rect.width);
    }
    EXPECT_GT(widest, 400.0f) << "overshoots";
    auto rest = drawnBox();
    // By now 32 frames have run since the panel came on, and the pop has to be over: full width,
    // full alpha, and a localScale that still reads 1.
    EXPECT_FLOAT_EQ(rest->rect.width, 400.0f);
    EXPECT_EQ(rest->color.a, 1.0f);
    EXPECT_EQ(box->gameObject().localScale(), glm::vec3(1.0f));

    panel->setActive(false);
    EXPECT_FALSE(panel->activeInHierarchy()) << "off at once, as the game asked";
    auto fading = drawnBox();
    ASSERT_TRUE(fading) << "still drawn while it fades";
    EXPECT_LT(fading->color.a, 1.0f);
    // The shade lies over this point, but its panel is already inactive, so the tap goes through
    // to the button behind while the picture is still fading.
    ui.tap(screenAt({0.0f, 0.0f}));
    EXPECT_EQ(underneath, 1) << "the fading picture takes no taps";
    ui.frames(12);
    EXPECT_FALSE(drawnBox()) << "gone once the fade is over";
}

TEST(UiSystem, ParticlesMarkedOverUiAreDrawnOverTheCanvasesTheOthersUnder)
{
    UiFixture ui;
    eng::ParticleSystems::of(ui.engine);
    eng::ParticleSystem* under = nullptr;
    eng::ParticleSystem* over = nullptr;
    {
        eng::Engine::BuildScope scope(ui.engine);
        ui.image("Map", ui.canvas("Canvas"), {0.0f, 0.0f}, {1080.0f, 1920.0f});
        under = &ui.engine.create("Under").add<eng::ParticleSystem>();
        under->sprite = eng::spriteAsset("under");
        over = &ui.engine.create("Over").add<eng::ParticleSystem>();
        over->sprite = eng::spriteAsset("over");
        // The other system keeps the default, so the test sees both sides of the full-screen map:
        // particles beneath it and above it.
        over->overUi = true;
    }
    ui.frame();
    // One particle each, so each system leaves a single entry in the drawing order.
    under->Emit(1);
    over->Emit(1);
    ui.painter.calls.clear();
    ui.frame();
    EXPECT_EQ(ui.painter.drawn(), (std::vector<std::string>{"under", "ui/Map", "over"}));
}

TEST(Button, BindingsCallNamedOperationsAndAFailingListenerStopsNoOther)
{
    // The registry is shared by the whole process, not owned by this fixture. The operation has to
    // be known there before the tap, because the binding below refers to it by name alone.
    eng::TypeRegistry::global().add<ClickProbe>("ClickProbe").op("Record", &ClickProbe::Record);
    UiFixture ui;
    eng::Button* button = nullptr;
    ClickProbe* probe = nullptr;
    GameObject* panel = nullptr;
    int after = 0;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        button = &ui.image("Play", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}).gameObject().add<eng::Button>();
        probe = &ui.engine.create("Receiver").add<ClickProbe>();
        panel = &ui.engine.create("Panel");
        // Stands ahead of the others: if its exception ended the click, neither the counter nor
        // the two bindings below would be reached.
        button->onClick([] { throw eng::Failure("listener broke"); });
        button->onClick([&] { ++after; });
        button->bind(probe->gameObject(), "Record", {eng::Value(7)});
        // The 0 arrives as false, so the click switches the panel off.
        button->bind(*panel, "SetActive", {eng::Value(0)});
    }
    ui.tap(screenAt({0.0f, 0.0f}));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(probe->received, (std::vector<int>{7}));
    EXPECT_FALSE(panel->activeSelf());
    // The exception does not vanish: its text goes to the engine's log, marked as coming from a
    // button click.
    EXPECT_TRUE(ui.engine.log().contains("Button click: listener broke"));
}

TEST(Slider, ClampsItsValueAndFollowsTheFinger)
{
    UiFixture ui;
    eng::Slider* slider = nullptr;
    eng::RectTransform* fill = nullptr;
    eng::RectTransform* knob = nullptr;
    std::vector<float> changes;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        auto& object = ui.image("Volume", canvas, {0.0f, 0.0f}, {400.0f, 40.0f}).gameObject();
        slider = &object.add<eng::Slider>();
        // The range does not start at 0 and is not 1 wide, so mixing up value and fraction would
        // show: fraction 0.25 is the value 12.5.
        slider->minValue = 10.0f;
        slider->maxValue = 20.0f;
        auto& area = ui.engine.create("Fill Area", &object);
        area.add<eng::RectTransform>().stretch();
        fill = &ui.engine.create("Fill", &area).add<eng::RectTransform>();
        knob = &ui.engine.create("Knob", &area).add<eng::RectTransform>();
        // The slider moves both parts by their anchors within the stretched Fill Area, so they
        // follow its size without any pixel values.
        slider->fillRect = fill;
        slider->handleRect = knob;
        slider->onValueChanged([&](float value) { changes.push_back(value); });
    }
    struct Case {
        float set, reads;
    };
    for (auto [set, reads] : {Case{15.0f, 15.0f}, Case{25.0f, 20.0f}, Case{-3.0f, 10.0f}}) {
        slider->setValue(set);
        EXPECT_EQ(slider->value(), reads) << "set " << set;
    }
    // The listener gets the values after clamping, not the ones passed in: 25 arrives as 20 and -3
    // as 10.
    EXPECT_EQ(changes, (std::vector<float>{15.0f, 20.0f, 10.0f}));
    // Clamps to 10, which the slider already holds since -3 was set.
    slider->setValue(-5.0f);
    EXPECT_EQ(changes.size(), 3u) << "no change, no call";
    // Stored while the range still reaches 20. As maxValue is a plain field, lowering it runs no
    // code of the slider, so the 16 below has to come from clamping in value().
    slider->setValueWithoutNotify(18.0f);
    slider->maxValue = 16.0f;
    EXPECT_EQ(slider->value(), 16.0f) << "a narrower range clamps the value read back";

    // The slider spans screen x 340..740: a press at 25% sets a quarter of the range, a drag follows.
    slider->maxValue = 20.0f;
    ui.input.pointerDown({440.0f, 960.0f});
    ui.frame();
    // (440 - 340) / 400 = 0.25, and 10 + 0.25 * 10 = 12.5.
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    // The slider spans y 940 to 980, so this point is below it. A drag that began on the slider
    // keeps hold of it and x alone counts: (640 - 340) / 400 = 0.75, which gives 17.5.
    ui.input.pointerMove({640.0f, 1000.0f});
    ui.frame();
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    // The fill ends, and the knob sits, at the fraction of the range, 7.5 / 10, and not at the
    // value.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(knob->anchorMin.x, 0.75f);
    ui.input.pointerMove({900.0f, 960.0f});
    ui.frame();
    EXPECT_EQ(slider->value(), 20.0f) << "past the end it stops at the end";
    ui.input.pointerUp({900.0f, 960.0f});
    ui.frame();

    slider->interactable = false;
    // This press would set 12.5 if it were taken, so the 20 left over from the drag proves it was
    // ignored.
    ui.tap({440.0f, 960.0f});
    EXPECT_EQ(slider->value(), 20.0f) << "a slider that is not interactable ignores the finger";
}

namespace {
// A 400x600 vertical scroll view with a 400x1600 list anchored to its top.
struct ScrollScene : UiFixture {
    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    eng::Button* item = nullptr;
    int clicks = 0;

    // The build scope ends with the constructor, so a test can still change the view before its
    // first frame. The click listener captures this: a scene has to stay where it was constructed,
    // as a copy would go on counting clicks in the first one.
    ScrollScene()
    {
        eng::Engine::BuildScope scope(engine);
        // The name being declared is already in scope in its own initializer, so without this->
        // the call would refer to the new reference instead of the fixture's method.
        auto& canvas = this->canvas("Canvas");
        auto& view = image("View", canvas, {0.0f, 0.0f}, {400.0f, 600.0f}).gameObject();
        view.add<eng::RectMask>();
        scroll = &view.add<eng::ScrollRect>();
        auto& list = engine.create("Content", &view);
        content = &list.add<eng::RectTransform>();
        // The list hangs from the view's top edge by its own top, so anchoredPosition.y is the
        // distance scrolled: 0 shows the beginning and 1600 - 600 = 1000 the end. In x it is as
        // wide as the view.
        content->anchorMin = {0.0f, 1.0f};
        content->anchorMax = {1.0f, 1.0f};
        content->pivot = {0.5f, 1.0f};
        content->sizeDelta = {0.0f, 1600.0f};
        scroll->content = content;
        // Content then stays where the finger leaves it, so the drag test can predict its offsets;
        // the glide test turns inertia back on.
        scroll->inertia = false;
        // In the middle of the view, and just below it.
        item = &image("Item", list, {0.0f, 500.0f}, {300.0f, 100.0f}).gameObject().add<eng::Button>();
        item->onClick([this] { ++clicks; });
        // The list's centre is 800 px below its top. The item, 500 px higher, sits 300 px down,
        // the middle of the 600 px view. This one spans 650 to 750 and so starts just past the
        // view's lower edge.
        image("Below", list, {0.0f, 100.0f}, {300.0f, 100.0f});
    }
};
} // namespace

TEST(ScrollRect, NormalizedPositionReadsBackAsSetThenClampsInTheLateUpdate)
{
    struct Case {
        float set, afterLateUpdate;
    };
    // One position inside the range and one beyond either end: 1.5 moves the list to -500 px and
    // -0.3 to 1300, both outside the 0 to 1000 it may rest in.
    for (auto [set, afterLateUpdate] : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.3f, 0.0f}}) {
        SCOPED_TRACE(set);
        ScrollScene scene;
        scene.frame();
        EXPECT_NEAR(scene.scroll->normalizedPosition().y, 1.0f, 1e-5f)
            << "a list anchored at its top starts at 1";
        scene.scroll->setNormalizedPosition({0.0f, set});
        // The clamp waits for the late update, so code that sets a position reads the same number
        // back until the frame has run, even one out of range.
        EXPECT_EQ(scene.scroll->normalizedPosition().y, set) << "exactly as set";
        // 1000 px of the list are hidden: position p shows it (1 - p) * 1000 px scrolled up.
        EXPECT_NEAR(scene.content->anchoredPosition.y, (1.0f - set) * 1000.0f, 1e-2f) << "moved at once";
        scene.frame();
        EXPECT_NEAR(scene.scroll->normalizedPosition().y, afterLateUpdate, 1e-5f);
    }
    ScrollScene disabled;
    // Setting and reading work on a disabled view as well. What stops is the clamp, so 1.5
    // outlives the frame.
    disabled.scroll->setEnabled(false);
    disabled.scroll->setNormalizedPosition({0.0f, 1.5f});
    disabled.frame();
    EXPECT_EQ(disabled.scroll->normalizedPosition().y, 1.5f) << "a disabled scroll view leaves its content";
}

TEST(ScrollRect, DraggingScrollsTheContentAndCancelsTheClickUnderTheFinger)
{
    ScrollScene scene;
    scene.frame();
    EXPECT_EQ(scene.painter.drawn(), (std::vector<std::string>{"ui/View", "ui/Item"}))
        << "an item outside the viewport is masked";
    // The centre of the second image, 700 px down the list: the mask takes it out of hit testing
    // as well as out of the drawing.
    EXPECT_EQ(scene.ui.hitTest(screenAt({0.0f, -400.0f})), nullptr);
    glm::vec2 start = screenAt({0.0f, 0.0f});
    ASSERT_EQ(scene.ui.hitTest(start), &scene.item->gameObject());
    scene.input.pointerDown(start);
    scene.frame();
    // Both positions are measured from the start, so the finger ends 300 px up, not 400.
    for (float y : {-100.0f, -300.0f}) {
        scene.input.pointerMove(start + glm::vec2(0.0f, y));
        scene.frame();
    }
    EXPECT_NEAR(scene.content->anchoredPosition.y, 300.0f, 1e-2f) << "the list follows the finger up";
    // The item has moved along with the finger, so being off the button is not what ends the
    // press; the scroll takes it over.
    EXPECT_FALSE(scene.item->pressed());
    scene.input.pointerUp(start + glm::vec2(0.0f, -300.0f));
    scene.frame();
    EXPECT_EQ(scene.clicks, 0) << "a scroll is not a click";
    // 300 of the 1000 hidden pixels are scrolled: 1 - 300 / 1000 = 0.7.
    EXPECT_NEAR(scene.scroll->normalizedPosition().y, 0.7f, 1e-4f);

    // Dragged past its end, a clamped view keeps the list inside.
    scene.input.pointerDown(start);
    scene.frame();
    // From 300 px this would ask for 2300, far beyond the 1000 px the list can move.
    scene.input.pointerMove(start + glm::vec2(0.0f, -2000.0f));
    scene.frame();
    EXPECT_NEAR(scene.content->anchoredPosition.y, 1000.0f, 1e-2f);
    scene.input.pointerUp(start + glm::vec2(0.0f, -2000.0f));
    scene.frame();
    EXPECT_NEAR(scene.scroll->normalizedPosition().y, 0.0f, 1e-5f);
}

TEST(ScrollRect, ReleasedContentGlidesOnSlowsDownAndStopsAtTheEnd)
{
    ScrollScene scene;
    scene.scroll->inertia = true;
    scene.frame();
    glm::vec2 start = screenAt({0.0f, 0.0f});
    scene.input.pointerDown(start);
    scene.frame();
    // Four steps of 20 px, one in each frame, give the view a steady speed to carry on with after
    // the release.
    for (int i = 1; i <= 4; ++i) {
        scene.input.pointerMove(start - glm::vec2(0.0f, 20.0f * static_cast<float>(i)));
        scene.frame();
    }
    scene.input.pointerUp(start - glm::vec2(0.0f, 80.0f));
    scene.frame();
    float released = scene.content->anchoredPosition.y;
    EXPECT_GT(released, 80.0f) << "the glide starts in the frame of the release";
    // Distance covered in each of five frames, so slowing down shows as smaller steps.
    std::vector<float> steps;
    float previous = released;
    for (int i = 0; i < 5; ++i) {
        scene.frame();
        steps.push_back(scene.content->anchoredPosition.y - previous);
        previous = scene.content->anchoredPosition.y;
    }
    EXPECT_GT(steps.front(), 0.0f) << "it goes on the way it was dragged";
    EXPECT_LT(steps.back(), steps.front()) << "and slows down";
    // Plenty of frames for the glide to die out. The velocity is compared exactly, so it has to
    // end at zero and not merely shrink towards it.
    scene.frames(600);
    EXPECT_EQ(scene.scroll->velocity(), glm::vec2(0.0f)) << "it comes to rest";
    EXPECT_LE(scene.content->anchoredPosition.y, 1000.0f + 1e-2f) << "inside its end";
}

TEST(VerticalLayoutGroup, StacksActiveChildrenAndTheFitterSumsTheirHeights)
{
    UiFixture ui;
    GameObject* list = nullptr;
    std::vector<GameObject*> rows;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        list = &ui.element("List", canvas, {0.0f, 0.0f}, {500.0f, 10.0f});
        list->get<eng::RectTransform>()->pivot = {0.5f, 1.0f};
        auto& group = list->add<eng::VerticalLayoutGroup>();
        // Left 10, right 30, top 20, bottom 40. Four different values make a mix-up of two sides
        // show in the rects below.
        group.padding = {10.0f, 30.0f, 20.0f, 40.0f};
        group.spacing = 5.0f;
        group.childAlignment = eng::TextAlign::UpperCenter;
        // Replaces the 10 px height the list was made with; the width stays at 500.
        list->add<eng::ContentSizeFitter>().verticalFit = eng::FitMode::PreferredSize;
        for (float height : {100.0f, 200.0f, 70.0f, 50.0f}) {
            rows.push_back(
                &ui.element("Row" + std::to_string(rows.size()), *list, {0.0f, 0.0f}, {200.0f, height}));
        }
        rows[2]->setActive(false);
    }
    ui.frame();
    // 20 + 100 + 5 + 200 + 5 + 50 + 40: the inactive row takes no room.
    auto listRect = ui.ui.screenRect(*list);
    ASSERT_TRUE(listRect.has_value());
    EXPECT_NEAR(listRect->height, 420.0f, 1e-3f);
    EXPECT_NEAR(listRect->y, 960.0f, 1e-3f) << "pivot at the top: it grows downwards";
    // Centred in the 460 px between the paddings: left edge at 290 + 10 + 130.
    expectRect(ui.ui.screenRect(*rows[0]), {430.0f, 980.0f, 200.0f, 100.0f}, "first row");
    // Each row starts one spacing below the row before: 980 + 100 + 5 = 1085, then 1085 + 200 + 5
    // = 1290. The inactive row adds neither its height nor a spacing.
    expectRect(ui.ui.screenRect(*rows[1]), {430.0f, 1085.0f, 200.0f, 200.0f}, "second row");
    expectRect(ui.ui.screenRect(*rows[3]), {430.0f, 1290.0f, 200.0f, 50.0f}, "last row");

    rows[2]->setActive(true);
    ui.frame();
    // The row brings its 70 px and one more spacing of 5, so the list grows from 420 to 495 and
    // the last row moves from 1290 to 1365.
    EXPECT_NEAR(ui.ui.screenRect(*list)->height, 495.0f, 1e-3f) << "rebuilt when a row comes back";
    EXPECT_NEAR(ui.ui.screenRect(*rows[3])->y, 1365.0f, 1e-3f);
}

TEST(BobTween, OnAUiElementBobsByItsOffsetInCanvasPixelsAndStaysOnScreen)
{
    // A bob in a scaled panel too: the panel's scale must not stretch the offset.
    for (float panelScale : {1.0f, 2.0f}) {
        UiFixture ui;
        {
            eng::Engine::BuildScope scope(ui.engine);
            auto& canvas = ui.canvas("Canvas");
            auto& panel = ui.element("Panel", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
            panel.setLocalScale({panelScale, panelScale, 1.0f});
            // Dividing by the scale makes the hand rest at the same screen point in both runs: at
            // scale 2 it is placed at (50, -150) and drawn at (100, -300).
            auto& hand =
                ui.image("Hand", panel, {100.0f / panelScale, -300.0f / panelScale}, {100.0f, 115.0f});
            auto& bob = hand.gameObject().add<eng::BobTween>();
            bob.offset = {-30.0f, 30.0f, 0.0f};
            bob.duration = 0.25f;
        }
        const glm::vec2 rest = screenAt({100.0f, -300.0f});
        float farthest = 0.0f;
        for (int frame = 0; frame < 40; ++frame) {
            ui.painter.calls.clear();
            ui.frame();
            // Checked in each frame, so a hand that drops out for a single one fails the test. It
            // also guards the index into the calls below.
            ASSERT_EQ(ui.painter.drawn(), (std::vector<std::string>{"ui/Hand"}))
                << "frame " << frame << ", panel scale " << panelScale;
            // Screen y runs down, so the offset (-30, 30) shows as (-30, -30), and x and y stay
            // equal all along the way.
            glm::vec2 moved = ui.painter.calls[0].rect.center() - rest;
            // Up and to the left along the diagonal, never past the offset.
            ASSERT_NEAR(moved.x, moved.y, 1e-2f) << "frame " << frame;
            ASSERT_LE(moved.x, 1e-2f) << "frame " << frame;
            ASSERT_GE(moved.x, -30.0f - 1e-2f) << "frame " << frame << ", panel scale " << panelScale;
            // The largest move so far, kept as a minimum because the movement is negative. The
            // bounds above would also hold for a hand that stood still; this value shows that it
            // travelled.
            farthest = std::min(farthest, moved.x);
        }
        EXPECT_NEAR(farthest, -30.0f, 0.5f) << "the bob must reach its offset; panel scale " << panelScale;
    }
}

TEST(Outline, DrawsItsHighlightBeneathTheImageOnlyWhileEnabled)
{
    UiFixture ui;
    eng::Outline* outline = nullptr;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        auto& image = ui.image("Tab", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
        image.color = {1.0f, 1.0f, 1.0f, 0.5f};
        outline = &image.gameObject().add<eng::Outline>();
        outline->effectColor = {1.0f, 0.8f, 0.2f, 1.0f};
        outline->effectDistance = {6.0f, -6.0f};
    }
    ui.frame();
    // Four copies and the image itself. An ASSERT, because the lines below index up to the fifth
    // call.
    ASSERT_EQ(ui.painter.calls.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        auto& copy = ui.painter.calls[i];
        EXPECT_EQ(copy.what, "ui/Tab");
        EXPECT_EQ(copy.color, (eng::Color{1.0f, 0.8f, 0.2f, 0.5f}))
            << "the effect colour at the image's alpha";
        // The image is 100 px wide around (540, 960), so its corner is at (490, 910). The absolute
        // value accepts a copy on either side, provided it is 6 px off on both axes.
        EXPECT_NEAR(std::abs(copy.rect.x - 490.0f), 6.0f, 1e-3f);
        EXPECT_NEAR(std::abs(copy.rect.y - 910.0f), 6.0f, 1e-3f);
    }
    EXPECT_EQ(ui.painter.calls[4].color, (eng::Color{1.0f, 1.0f, 1.0f, 0.5f}))
        << "the image itself is on top";

    outline->setEnabled(false);
    ui.painter.calls.clear();
    ui.frame();
    EXPECT_EQ(ui.painter.drawn(), (std::vector<std::string>{"ui/Tab"}));
    outline->setEnabled(true);
    ui.painter.calls.clear();
    ui.frame();
    EXPECT_EQ(ui.painter.calls.size(), 5u);
}

TEST(TapPoint, FindsWhereToTapAndSaysWhenAnObjectIsHiddenOrCovered)
{
    UiFixture ui;
    GameObject *play = nullptr, *label = nullptr, *popup = nullptr, *offscreen = nullptr, *piece = nullptr,
               *cover = nullptr;
    {
        eng::Engine::BuildScope scope(ui.engine);
        auto& canvas = ui.canvas("Canvas");
        play = &ui.image("Play", canvas, {0.0f, 100.0f}, {200.0f, 100.0f}).gameObject();
        label = &ui.element("Label", *play, {0.0f, 0.0f}, {200.0f, 100.0f});
        label->add<eng::Text>().text = "Play";
        popup = &ui.image("Popup", canvas, {0.0f, 0.0f}, {600.0f, 600.0f}).gameObject();
        popup->setActive(false);
        // Its centre is at screen x 2540, far beyond the 1080 px width. An element that is on but
        // out of view is reported with the same word as an inactive one.
        offscreen = &ui.image("Far", canvas, {2000.0f, 0.0f}, {100.0f, 100.0f}).gameObject();
        piece = &ui.engine.create("Piece");
        piece->setPosition({1.0f, -2.0f, 0.0f});
        piece->add<eng::TouchArea>();
        cover = &ui.engine.create("Cover");
        // Same x and y as the piece but a smaller z, which is nearer to the camera.
        cover->setPosition({1.0f, -2.0f, -1.0f});
        cover->add<eng::TouchArea>();
        cover->setActive(false);
    }
    ui.frame();
    // Receives the reason when no point is found. The calls below share it, so its text is
    // compared right after a call that failed.
    std::string why;
    auto point = eng::tapPoint(ui.engine, *play, why);
    ASSERT_TRUE(point.has_value()) << why;
    EXPECT_EQ(*point, screenAt({0.0f, 100.0f}));
    EXPECT_TRUE(eng::tapPoint(ui.engine, *label, why).has_value()) << "a label taps its button: " << why;
    EXPECT_FALSE(eng::tapPoint(ui.engine, *popup, why).has_value());
    EXPECT_NE(why.find("hidden"), std::string::npos) << why;
    EXPECT_FALSE(eng::tapPoint(ui.engine, *offscreen, why).has_value());
    EXPECT_NE(why.find("hidden"), std::string::npos) << why;

    // The popup reaches 300 px from the centre on each side, and the button lies 50 to 150 px
    // above it, so no part of the button is left to tap.
    popup->setActive(true);
    ui.frame();
    EXPECT_FALSE(eng::tapPoint(ui.engine, *play, why).has_value());
    EXPECT_EQ(why, "is covered by Canvas/Popup");

    auto worldPoint = eng::tapPoint(ui.engine, *piece, why);
    ASSERT_TRUE(worldPoint.has_value()) << why;
    // The popup is still open here, but it ends at screen y 1260 and the piece is at 1344, so it
    // is not in the way.
    EXPECT_EQ(*worldPoint, (glm::vec2{540.0f + 192.0f, 960.0f + 384.0f}));
    cover->setActive(true);
    EXPECT_FALSE(eng::tapPoint(ui.engine, *piece, why).has_value())
        << "a nearer world object takes the touch";
    EXPECT_EQ(why, "is covered by Cover");
}

// A canvas on the panel layer is drawn after an overlay drawn over the rest of the UI (the banner's
// order), and a press on it reaches no world object beneath; a canvas below the layer does neither.
TEST(Canvas, ThePanelLayerDrawsOverTheBannerAndTakesTheWorldsTouches)
{
    struct Case {
        int order;
        bool overBanner;
        bool worldTouched;
    };
    // The orders on both sides of the boundary show that panelLayer itself already counts as the
    // panel layer, and that one less does not.
    for (Case c : {Case{0, false, true}, Case{eng::Canvas::panelLayer - 1, false, true},
                   Case{eng::Canvas::panelLayer, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "sorting order " << c.order);
        UiFixture ui;
        std::vector<std::string> journal;
        {
            eng::Engine::BuildScope scope(ui.engine);
            auto& canvas = ui.canvas("Panels", c.order);
            // Fills the screen, so it lies over the piece in the middle as well as the strip the
            // banner pass paints along the bottom.
            ui.image("shade", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
            auto& piece = ui.engine.create("Piece");
            piece.add<eng::TouchArea>();
            struct Touched : eng::Component {
                std::vector<std::string>* journal = nullptr;
                void onTouchDown() override { journal->push_back("world"); }
            };
            piece.add<Touched>().journal = &journal;
        }
        eng::Renderer::of(ui.engine).addPass(300, "banner", [](eng::Painter& painter) {
            painter.fillRect({0.0f, 1770.0f, 1080.0f, 150.0f}, eng::Color::white());
        });
        ui.tap(screenAt({0.0f, 0.0f}));
        EXPECT_EQ(journal.empty(), !c.worldTouched);
        ui.painter.calls.clear();
        ui.frame();
        // Kept in a local, since the two iterators compared below have to point into one and the
        // same vector.
        auto drawn = ui.painter.drawn();
        auto shade = std::find(drawn.begin(), drawn.end(), "ui/shade");
        auto banner = std::find(drawn.begin(), drawn.end(), "");
        // Both entries have to be found first: a missing shade would give end(), which compares as
        // later than the banner and would pass for being drawn over it.
        ASSERT_NE(shade, drawn.end());
        ASSERT_NE(banner, drawn.end());
        EXPECT_EQ(shade > banner, c.overBanner);
    }
}
