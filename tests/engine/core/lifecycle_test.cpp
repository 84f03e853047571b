/*
 * Pins down when component hooks run, how destruction and failures are handled, and how objects
 * are parented and found. Probes write "label:hook" entries to a journal that the test owns, and
 * the tests compare the journal with the expected order. Closing a build scope runs create and
 * enable, while start, update and deferred destruction come with engine.frame(). The parenting and
 * search tests need no frame, as their results can be read at once.
 */
#include "engine/core/types.h"
#include "probe.h"

#include <gtest/gtest.h>

using eng::Engine;

namespace {

// Adds nothing to Probe; it is a separate type so that the registry can give it an execution order
// of its own.
class EarlyProbe : public Probe {};

// Keeps the journal's order: "b:start", "a:create", "a:start" filtered by "start" gives "b:start",
// "a:start". The colon makes the whole hook name match, not just its ending.
std::vector<std::string> filtered(const std::vector<std::string>& journal, const std::string& hook)
{
    std::vector<std::string> result;
    for (auto& entry : journal) {
        if (entry.ends_with(":" + hook)) {
            result.push_back(entry);
        }
    }
    return result;
}

} // namespace

TEST(Lifecycle, HooksRunInTheirFixedOrder)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    eng::GameObject* object = nullptr;
    {
        Engine::BuildScope scope(engine);
        object = &engine.create("a");
        addProbe(*object, journal, "a");
        EXPECT_TRUE(journal.empty()) << "hooks must wait for the build scope to close";
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    engine.frame(kFrame);
    engine.frame(kFrame);
    object->setActive(false);
    // Already inactive, so this call must leave no second "a:disable" in the journal.
    object->setActive(false);
    object->setActive(true);
    engine.destroy(*object);
    EXPECT_EQ(journal.back(), "a:enable") << "destroy is deferred to the end of the frame";
    engine.frame(kFrame);
    // The first frame gives both start and update, and enabling the object again does not repeat
    // start. In the last frame the object still gets its update before disable and destroy,
    // although destroy was called before that frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:update",
                                        "a:disable", "a:enable", "a:update", "a:disable", "a:destroy"}));
}

TEST(Lifecycle, FirstFramesFollowExecutionOrderThenCreationOrder)
{
    // Lower orders run first, so -10 puts "early" ahead of "first", which was created before it.
    // The other two share an order and keep their creation order. The registry is global, so the
    // setting outlasts this test.
    eng::TypeRegistry::global().add<EarlyProbe>("EarlyProbe").order(-10);
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    {
        Engine::BuildScope scope(engine);
        addProbe(engine.create("first"), journal, "first");
        auto& early = engine.create("early").add<EarlyProbe>();
        // Both must be set before the scope closes, because the create and enable hooks report
        // through them.
        early.journal = &journal;
        early.label = "early";
        addProbe(engine.create("third"), journal, "third");
    }
    engine.frame(kFrame);
    EXPECT_EQ(filtered(journal, "start"),
              (std::vector<std::string>{"early:start", "first:start", "third:start"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivationAndDisabledComponentSkipsUpdates)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    eng::GameObject* parent = nullptr;
    Probe* childProbe = nullptr;
    {
        Engine::BuildScope scope(engine);
        parent = &engine.create("parent");
        // Switched off before the child exists, so the child is never active while the scope is
        // open and has no hooks due when it closes.
        parent->setActive(false);
        childProbe = &addProbe(engine.create("child", parent), journal, "child");
    }
    engine.frame(kFrame);
    EXPECT_TRUE(journal.empty()) << "nothing runs under an inactive parent";
    parent->setActive(true);
    // Outside a build scope the waiting hooks run inside setActive itself, without a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:create", "child:enable"}));
    childProbe->setEnabled(false);
    engine.frame(kFrame);
    EXPECT_EQ(journal.back(), "child:disable") << "a disabled component gets no first frame or update";
    childProbe->setEnabled(true);
    engine.frame(kFrame);
    // Start was held back while the component was disabled; it now runs once, in the same frame as
    // the first update.
    EXPECT_EQ(filtered(journal, "start").size(), 1u);
    EXPECT_EQ(journal.back(), "child:update");
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesReadEmptyAfterwards)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    eng::Handle<eng::GameObject> target;
    eng::Handle<Probe> probe;
    {
        Engine::BuildScope scope(engine);
        auto& object = engine.create("victim");
        engine.create("child", &object);
        target = &object;
        probe = &addProbe(object, journal, "victim");
        auto& killer = addProbe(engine.create("killer"), journal, "killer");
        // Destroys another object in the middle of the update pass, when removing it at once would
        // disturb the walk.
        killer.onUpdateDo = [&](Probe&) {
            engine.destroy(*target);
            EXPECT_TRUE(target) << "still there until the end of the frame";
        };
    }
    engine.frame(kFrame);
    EXPECT_FALSE(target);
    EXPECT_FALSE(probe);
    EXPECT_EQ(engine.find("victim"), nullptr);
    // An emptied handle throws when it is used, so a stale reference becomes a failure that can be
    // caught. guarded below turns the same failure into a false result and a line on the error
    // channel.
    EXPECT_THROW(probe->label, eng::Failure);
    bool ok = eng::guarded(engine.log(), "test", [&] { target->setActive(false); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine.log().lines().back().channel, eng::LogChannel::Error);
}

TEST(Lifecycle, AFailureInAHandlerIsLoggedAndTheFrameGoesOn)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    {
        Engine::BuildScope scope(engine);
        auto& bad = addProbe(engine.create("bad"), journal, "bad");
        bad.onUpdateDo = [](Probe&) { throw eng::Failure("boom"); };
        addProbe(engine.create("good"), journal, "good");
    }
    engine.frame(kFrame);
    engine.frame(kFrame);
    // Two probes over two frames. "bad" writes its entry before it throws, and it is updated again
    // in the second frame, so a failure does not disable the component.
    EXPECT_EQ(filtered(journal, "update").size(), 4u);
    EXPECT_EQ(engine.log().count("Probe frame: boom"), 2);
}

TEST(Lifecycle, ReparentingKeepsWorldOrLocalPlacementAndAppends)
{
    Engine engine;
    auto& a = engine.create("a");
    auto& b = engine.create("b");
    a.setLocalPosition({1, 2, 0});
    a.setLocalScale({2, 2, 1});
    auto& child = engine.create("c");
    engine.create("d", &a);
    child.setLocalPosition({5, 5, 0});
    // Keeps the world position: with the parent at x 1 and scale 2, the local x becomes (5 - 1) /
    // 2 = 2. "d" is already child 0, so "c" is appended as child 1.
    child.setParent(&a, true);
    EXPECT_EQ(child.siblingIndex(), 1);
    EXPECT_NEAR(child.position().x, 5.0f, 1e-5);
    EXPECT_NEAR(child.localPosition().x, 2.0f, 1e-5);
    // Keeps the local position instead. "b" sits at the origin unscaled, so the world x moves from
    // 5 to the local 2.
    child.setParent(&b, false);
    EXPECT_NEAR(child.localPosition().x, 2.0f, 1e-5);
    EXPECT_NEAR(child.position().x, 2.0f, 1e-5);
    // "c" has left, so child 0 is "d". Putting "a" under its own child would make a loop in the
    // tree.
    EXPECT_THROW(a.setParent(&a.child(0)), eng::Failure);
    EXPECT_THROW(a.child(7), eng::Failure);
}

TEST(Lifecycle, FindByTypeTakesTheFirstActiveInTreeOrderAndStopsThere)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    auto& keeper = engine.create("keeper");
    auto& persistentProbe = addProbe(keeper, journal, "persistent");
    // "keeper" was created first, so without this mark its probe would be the first one found.
    engine.markPersistent(keeper);
    auto& scene = engine.create("scene");
    auto& hidden = engine.create("hidden", &scene);
    addProbe(hidden, journal, "hidden");
    hidden.setActive(false);
    auto& first = addProbe(engine.create("first", &scene), journal, "first");
    addProbe(engine.create("second", &scene), journal, "second");
    engine.create("last");

    EXPECT_EQ(engine.findObjectOfType<Probe>(), &first) << "inactive objects are skipped";
    std::vector<std::string> visited;
    engine.findFirst([&](eng::GameObject& object) {
        visited.push_back(object.name());
        return object.get<Probe>() != nullptr;
    });
    // A parent is visited before its children. "hidden" is missing although it comes before
    // "first", so the walk passes over inactive objects without calling the predicate.
    EXPECT_EQ(visited, (std::vector<std::string>{"scene", "first"})) << "the walk stops at the first match";

    first.gameObject().setActive(false);
    // With this one off too, the persistent probe is the only active one left; "last" is active
    // but carries none.
    engine.find("scene/second")->setActive(false);
    EXPECT_EQ(engine.findObjectOfType<Probe>(), &persistentProbe)
        << "persistent objects come after the scene's";
}
