#include <gtest/gtest.h>

#include "probe.h"

using eng::Engine;

namespace {

class Listener : public eng::Component {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void onCreate() override
    {
        engine().scenes().onSceneLoaded(*this, [this] {
            journal->push_back("loaded " + std::to_string(engine().scenes().activeIndex()));
        });
    }
};

struct World {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports hooks
    Engine engine;
    World()
    {
        for (int index = 0; index < 3; ++index) {
            engine.scenes().add(index, "scene" + std::to_string(index), [this, index](Engine& e) {
                auto& root = e.create("root" + std::to_string(index));
                addProbe(root, journal, "s" + std::to_string(index));
                addProbe(e.create("child", &root), journal, "s" + std::to_string(index) + "child");
                if (index == 0) {
                    auto& keeper = e.create("keeper");
                    keeper.add<Listener>().journal = &journal;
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
    EXPECT_EQ(w.journal, (std::vector<std::string>{"s0:create", "s0:enable", "s0child:create", "s0child:enable",
                                                   "loaded 0", "s0:start", "s0child:start", "s0:update",
                                                   "s0child:update"}));
}

TEST(Scenes, ALoadTearsDownThenCreatesThenNotifiesThenRunsFirstFrames)
{
    World w;
    w.frames(1);
    w.journal.clear();
    w.engine.scenes().load(1);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 0) << "never inside the call";
    w.frames(1);
    EXPECT_EQ(w.journal, (std::vector<std::string>{"s0:disable", "s0:destroy", "s0child:disable", "s0child:destroy",
                                                   "s1:create", "s1:enable", "s1child:create", "s1child:enable",
                                                   "loaded 1", "s1:start", "s1child:start", "s1:update",
                                                   "s1child:update"}))
        << "the load is carried out at the start of the next frame";
    EXPECT_EQ(w.engine.scenes().activeName(), "scene1");
    EXPECT_NE(w.engine.find("keeper"), nullptr) << "persistent objects survive";
    EXPECT_EQ(w.engine.find("root0"), nullptr);
}

TEST(Scenes, AHeldLoadWaitsForReleaseAndIsDroppedWhenAnotherLoadWins)
{
    World w;
    w.frames(1);
    auto held = w.engine.scenes().loadAsync(2, true);
    w.frames(5);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 0);
    held->release();
    EXPECT_EQ(w.engine.scenes().activeIndex(), 0);
    w.frames(1);
    EXPECT_EQ(w.engine.scenes().activeIndex(), 2);
    EXPECT_TRUE(held->carriedOut());

    auto dropped = w.engine.scenes().loadAsync(0, true);
    w.engine.scenes().load(1);
    w.frames(1);
    dropped->release();
    w.frames(2);
    EXPECT_TRUE(dropped->dropped());
    EXPECT_EQ(w.engine.scenes().activeIndex(), 1);
}

TEST(Scenes, UnknownScenesRaiseAFailure)
{
    World w;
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
    EXPECT_EQ(w.journal, (std::vector<std::string>{"fw:create", "fw:enable", "spark:create", "spark:enable"}));
    EXPECT_EQ(copy.name(), "Firework");
    EXPECT_EQ(copy.position().y, 2.0f);
    EXPECT_EQ(w.engine.find("Firework"), &copy);
    w.frames(1);
    EXPECT_EQ(w.journal[4], "fw:start");
}
