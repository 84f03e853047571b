/*
 * Plays animation clips on a small hierarchy, girl > Head > Face, and checks what they leave on
 * its objects. Each test builds a Rig, picks a state with Play and moves time on with run(), then
 * reads positions, colours, sprites and the values the probe has collected. Clip time follows from
 * the number of frames run since the state started, so the frame counts in the tests are part of
 * what they expect.
 */
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// An eighth of a second is exact in binary, so summed frames land precisely on the keys at 0.5 and
// 0.75.
constexpr float step = 0.125f;

class EventProbe : public Component {
public:
    std::vector<int> pings;
    void Ping(int value) { pings.push_back(value); }
};

// Runs during static initialisation, before any test. The clip names its event's operation only by
// the text "Ping", which is registered here for the probe's type; the bool exists just to have
// something to initialise.
const bool registered = [] {
    TypeRegistry::global().add<EventProbe>("AnimatorEventProbe").op("Ping", &EventProbe::Ping);
    return true;
}();

struct Rig {
    Engine engine;
    GameObject* root = nullptr;
    GameObject* face = nullptr;
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
    SpriteRef smile = std::make_shared<Sprite>(Sprite{"face/smile", nullptr});
    SpriteRef wink = std::make_shared<Sprite>(Sprite{"face/wink", nullptr});

    // With active = false the root is switched off before it gets its components, so the animator
    // is added to an object that is already inactive.
    explicit Rig(bool active = true)
    {
        Engine::BuildScope scope(engine);
        root = &engine.create("girl");
        root->setActive(active);
        face = &engine.create("Face", &engine.create("Head", root));
        face->add<SpriteRenderer>().sprite = smile;
        probe = &root->add<EventProbe>();
        animator = &root->add<Animator>();
        // The true marks Idle as the default state, the one that enabling the animator again
        // starts.
        animator->addState(ClipBuilder("Idle", 1.0f).loop().build(), true);
        // Paths are relative to the animator's object, and the empty path is that object itself.
        // The keys fall at different times (0.5 for colour and event, 0.75 for the sprite), so
        // each track can be seen to change alone.
        animator->addState(ClipBuilder("Wave", 1.0f)
                               .position("", {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.0f, {2.0f, -1.0f, 0.0f}}})
                               .rotation("Head", {{0.0f, 0.0f}, {1.0f, 90.0f}})
                               .color("Head/Face",
                                      {{0.0f, Color::white()}, {0.5f, Color{1.0f, 0.0f, 0.0f, 0.5f}}},
                                      Interpolation::Stepped)
                               .sprite("Head/Face", {{0.0f, smile}, {0.75f, wink}})
                               .event(0.5f, "Ping", 7)
                               .build());
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            engine.frame(step);
        }
    }
    SpriteRenderer& faceSprite() const { return *face->get<SpriteRenderer>(); }
};

TEST(Animator, KeyframesDriveTheObjectAndItsDescendantsAndEventsCallNamedOperations)
{
    Rig rig;
    rig.animator->Play("Wave");
    rig.run(2); // t = 0.25
    // A quarter of the way from 0 to 2, as y is a quarter of the way to -1 and the head has turned
    // 22.5 of its 90 degrees.
    EXPECT_FLOAT_EQ(rig.root->localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(rig.root->localPosition().y, -0.25f);
    EXPECT_NEAR(rig.root->findPath("Head")->localEulerDegrees().z, 22.5f, 1e-3f);
    EXPECT_EQ(rig.faceSprite().color, Color::white()) << "a stepped key holds until the next one";
    EXPECT_TRUE(rig.probe->pings.empty());

    rig.run(2); // t = 0.5
    EXPECT_EQ(rig.faceSprite().color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    ASSERT_EQ(rig.probe->pings.size(), 1u);
    EXPECT_EQ(rig.probe->pings[0], 7);
    EXPECT_EQ(rig.faceSprite().sprite, rig.smile);

    rig.run(2); // t = 0.75
    EXPECT_EQ(rig.faceSprite().sprite, rig.wink);
    // Twelve frames in all make 1.5 s, half a second beyond the clip's end, and the last keys'
    // values must still hold.
    rig.run(6); // past the end of a clip that does not loop
    EXPECT_EQ(rig.root->localPosition(), glm::vec3(2.0f, -1.0f, 0.0f));
    EXPECT_EQ(rig.probe->pings.size(), 1u) << "an event fires once per pass";
}

TEST(Animator, AStatePlayedWhileInactiveStartsWhenTheObjectBecomesActive)
{
    Rig rig(false);
    rig.animator->Play("Wave");
    rig.run(4);
    EXPECT_EQ(rig.root->localPosition(), glm::vec3(0.0f)) << "an inactive animator must not play";
    rig.root->setActive(true);
    EXPECT_EQ(rig.animator->currentState(), "Wave") << "the pending state wins over the default one";
    // Four frames make 0.5 s, so x is 1.0 only if the clip began on activation. Had the four
    // inactive frames counted, it would already have reached 2.0.
    rig.run(4);
    EXPECT_FLOAT_EQ(rig.root->localPosition().x, 1.0f);
    EXPECT_EQ(rig.probe->pings.size(), 1u);

    // Enabling again starts the default state.
    rig.animator->setEnabled(false);
    rig.animator->setEnabled(true);
    EXPECT_EQ(rig.animator->currentState(), "Idle");
}

TEST(Animator, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne)
{
    Rig rig;
    rig.animator->Play("Wave");
    rig.animator->Play("Dance");
    EXPECT_EQ(rig.animator->currentState(), "Wave");
    EXPECT_TRUE(rig.engine.log().contains("Animator.Play: State could not be found: Dance on girl"));
}

} // namespace
} // namespace eng
