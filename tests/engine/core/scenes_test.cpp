/*
 * Checks when scene loads are carried out, in what order, and what becomes of loads that are held
 * or whose owner goes away. World registers three small scenes whose probes write to one shared
 * journal, and a persistent "keeper" object, built with scene 0, adds a "loaded N" line for each
 * finished load. Tests ask for loads, advance the engine frame by frame and compare the journal or
 * the state of the load handle. Most let one frame pass first, so that scene 0 is up before they
 * begin.
 */
#include "probe.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

using eng::Engine;

namespace {

class Listener : public eng::Component {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void onCreate() override
    {
        // Registered from onCreate, thus while scene 0 is still being built; the first test relies
        // on such a late handler still hearing about that very load. The journal pointer is read
        // when the handler runs, by which time World has set it.
        engine().scenes().onSceneLoaded(*this, [this] {
            journal->push_back("loaded " + std::to_string(engine().scenes().activeIndex()));
        });
    }
};

struct World {
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    World()
    {
        for (int index = 0; index < 3; ++index) {
            // The builder keeps a pointer to this World and runs again whenever its scene is
            // loaded, so a World must stay where it was constructed. The index is captured by
            // value because the loop variable is gone by then.
            engine.scenes().add(index, "scene" + std::to_string(index), [this, index](Engine& e) {
                auto& root = e.create("root" + std::to_string(index));
                addProbe(root, journal, "s" + std::to_string(index));
                addProbe(e.create("child", &root), journal, "s" + std::to_string(index) + "child");
                if (index == 0) {
                    auto& keeper = e.create("keeper");
                    keeper.add<Listener>().journal = &journal;
                    // Without this the listener would go down with scene 0, and later loads would
                    // leave no "loaded" line.
                    e.markPersistent(keeper);
                }
            });
        }
        engine.scenes().load(0);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.frame(kFrame);
        }
    }
};

} // namespace

TEST(Scenes, TheFirstSceneGetsItsNotificationEvenForHandlersRegisteredWhileItIsCreated)
{
    World w;
    w.frames(1);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"s0:create", "s0:enable", "s0child:create",
                                                   "s0child:enable", "loaded 0", "s0:start", "s0child:start",
                                                   "s0:update", "s0child:update"}));
}

TEST(Scenes, ALoadTearsDownThenCreatesThenNotifiesThenRunsFirstFrames)
{
    World w;
    w.frames(1);
    w.journal.clear();
    w.engine.scenes().load(1);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 0) << "never inside the call";
    w.frames(1);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"s0:disable", "s0:destroy", "s0child:disable",
                                                   "s0child:destroy", "s1:create", "s1:enable",
                                                   "s1child:create", "s1child:enable", "loaded 1", "s1:start",
                                                   "s1child:start", "s1:update", "s1child:update"}))
        << "the load is carried out at the start of the next frame";
    EXPECT_EQ(w.engine.scenes().activeName(), "scene1");
    EXPECT_NE(w.engine.find("keeper"), nullptr) << "persistent objects survive";
    EXPECT_EQ(w.engine.find("root0"), nullptr);
}

TEST(Scenes, AHeldLoadWaitsForReleaseAndSurvivesAnotherLoadCarriedOutFirst)
{
    World w;
    w.frames(1);
    EXPECT_EQ(w.engine.scenes().upcoming(), std::nullopt);
    // Passing true holds the load until release(). Releasing does not switch scenes by itself
    // either: the active index stays 0 until the next frame.
    auto held = w.engine.scenes().loadAsync(2, true);
    w.frames(5);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 0);
    EXPECT_EQ(w.engine.scenes().upcoming(), 2) << "what comes next is known while the load is held";
    held->release();
    EXPECT_EQ(w.engine.scenes().activeIndex(), 0);
    w.frames(1);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 2);
    EXPECT_TRUE(held->carriedOut());
    EXPECT_EQ(w.engine.scenes().upcoming(), std::nullopt);

    auto later = w.engine.scenes().loadAsync(0, true);
    w.engine.scenes().load(1);
    // upcoming() goes by the order of asking, not by what can run first: it reports 0 here,
    // although the next frame carries out 1 because the load of 0 is still held.
    EXPECT_EQ(w.engine.scenes().upcoming(), 0) << "the earliest asked for";
    w.frames(1);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 1) << "a held load does not hold back a released one";
    EXPECT_FALSE(later->dropped());
    later->release();
    w.frames(2);
    EXPECT_TRUE(later->carriedOut());
    EXPECT_EQ(w.engine.scenes().activeIndex(), 0);
}

namespace {

// Asks for a held load after `delay` seconds and releases it `hold` seconds later, as the game manager's
// transitions do.
class Loader : public eng::Component {
public:
    std::shared_ptr<eng::SceneLoad> asked;
    eng::Sequence loadLater(int index, double delay, double hold)
    {
        co_await eng::wait(delay);
        auto load = engine().scenes().loadAsync(index, true);
        // Shares the handle with the test, which can then ask how the load ended after this run
        // and its local copy are gone.
        asked = load;
        co_await eng::wait(hold);
        load->release();
    }
};

std::vector<std::string> loads(const std::vector<std::string>& journal)
{
    std::vector<std::string> result;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(result),
                 [](const std::string& line) { return line.starts_with("loaded"); });
    return result;
}

} // namespace

TEST(Scenes, LoadsInFlightAllArriveInTheOrderTheyWereAskedFor)
{
    World w;
    w.frames(1);
    w.journal.clear();
    // The loader sits on the persistent object because its second run must outlive the load of
    // scene 1, which arrives at about 3 s while that run is still holding its own load until about
    // 4 s.
    auto& loader = w.engine.find("keeper")->add<Loader>();
    // Asked for first and never released, so it would block both loads below if a held load
    // stopped the ones behind it.
    auto neverReleased = w.engine.scenes().loadAsync(0, true);
    // The two loads overlap: scene 1 is asked for at about 0 s and released at 3 s, scene 2 is
    // asked for at 1 s and released at 4 s. The 0.1 s tolerance below, six frames, absorbs the
    // first frame already run and the rounding of each wait to whole frames.
    loader.start(loader.loadLater(1, 0.0, 3.0));
    loader.start(loader.loadLater(2, 1.0, 3.0));
    std::vector<std::pair<double, int>> arrivals;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        w.frames(1);
        // The journal was cleared above, so both counts start at zero and a larger one means a
        // load finished in this frame.
        if (loads(w.journal).size() > arrivals.size()) {
            arrivals.emplace_back(w.engine.time(), w.engine.scenes().activeIndex());
        }
    }
    ASSERT_EQ(arrivals.size(), 2u) << "both loads arrive";
    EXPECT_EQ(arrivals[0].second, 1);
    EXPECT_NEAR(arrivals[0].first, 3.0, 0.1);
    EXPECT_EQ(arrivals[1].second, 2);
    EXPECT_NEAR(arrivals[1].first, 4.0, 0.1);
    EXPECT_FALSE(neverReleased->dropped() || neverReleased->carriedOut()) << "still waiting for its release";

    // Released in the same frame: one load a frame, the earlier asked for first.
    w.journal.clear();
    // Passing false leaves the load unheld, so it competes with the plain load below on order
    // alone.
    w.engine.scenes().loadAsync(2, false);
    w.engine.scenes().load(1);
    w.frames(1);
    EXPECT_EQ(loads(w.journal), std::vector<std::string>{"loaded 2"});
    w.frames(1);
    EXPECT_EQ(loads(w.journal), (std::vector<std::string>{"loaded 2", "loaded 1"}));
}

TEST(Scenes, ALoadIsDroppedWhenTheComponentThatAskedForItGoesFirst)
{
    World w;
    w.frames(1);
    auto& keeper = w.engine.find("keeper")->add<Loader>();
    auto& local = w.engine.find("root0")->add<Loader>();
    // Both runs get past their waits in the same frame; the persistent one asked first, so its load
    // tears down the scene, and with it the scene's own run and its load.
    keeper.start(keeper.loadLater(1, 0.5, 0.0));
    local.start(local.loadLater(2, 0.5, 0.0));
    // A held load asked for from a handler (a tap) of a scene component, never released.
    std::shared_ptr<eng::SceneLoad> tapped;
    // dispatch runs the handler on behalf of `local`, which ties the load to that component: it is
    // dropped with scene 0 although the test still holds the handle.
    w.engine.dispatch(local, "tap", [&] { tapped = w.engine.scenes().loadAsync(2, true); });
    w.frames(60);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 1);
    ASSERT_TRUE(keeper.asked && local.asked);
    EXPECT_TRUE(keeper.asked->carriedOut());
    EXPECT_TRUE(local.asked->dropped());
    EXPECT_TRUE(tapped->dropped());
    EXPECT_FALSE(w.engine.scenes().hasPendingLoad());
    EXPECT_EQ(w.engine.scenes().upcoming(), std::nullopt);
}

TEST(Scenes, UnknownScenesRaiseAFailure)
{
    World w;
    // The failure comes from the call itself, for an index as for a name, and not from a later
    // frame.
    EXPECT_THROW(w.engine.scenes().load(42), eng::Failure);
    EXPECT_THROW(w.engine.scenes().load("nowhere"), eng::Failure);
}

TEST(Scenes, TemplatesBuildACopyWhoseHandlersRunInsideTheCall)
{
    World w;
    w.frames(1);
    w.journal.clear();
    eng::Template firework = [&](Engine& e) -> eng::GameObject& {
        auto& root = e.create("Firework");
        root.setLocalPosition({1, 2, 0});
        addProbe(root, w.journal, "fw");
        addProbe(e.create("spark", &root), w.journal, "spark");
        return root;
    };
    auto& copy = w.engine.instantiate(firework);
    EXPECT_EQ(w.journal,
              (std::vector<std::string>{"fw:create", "fw:enable", "spark:create", "spark:enable"}));
    EXPECT_EQ(copy.name(), "Firework");
    EXPECT_EQ(copy.position().y, 2.0f);
    EXPECT_EQ(w.engine.find("Firework"), &copy);
    w.frames(1);
    // The four create and enable lines fill entries 0 to 3, so this is the first line of the new
    // frame: a start runs ahead of the updates of scene 0, which are journaled too.
    EXPECT_EQ(w.journal[4], "fw:start");
}
