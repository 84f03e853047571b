/*
 * Checks how coroutine sequences run: when they start and resume, what ends them, and who is woken
 * when they end. Stepper supplies sequences that append to its steps list, and Fixture puts one
 * Stepper on an object in a fresh engine. Tests start a sequence through the component, advance
 * frames of 1/60 s and read the steps, the returned reference or the log. Two tests step a
 * sequence by hand without the scheduler, and the last one covers delayed calls, which follow
 * other rules on deactivation.
 */
#include "probe.h"

#include <gtest/gtest.h>

using eng::Engine;
using eng::Sequence;

namespace {

// A component with a few sequences that note their progress.
class Stepper : public eng::Component {
public:
    std::vector<std::string> steps;

    Sequence waitThenNote(double seconds)
    {
        steps.push_back("begin");
        co_await eng::wait(seconds);
        steps.push_back("after wait " + eng::formatNumber(engine().time()));
    }
    Sequence forever()
    {
        // Has no end of its own. It ticks once within start() and once per frame after that, so
        // the number of steps tells how many frames it lived through.
        for (int i = 0;; ++i) {
            steps.push_back("tick");
            co_await eng::nextFrame();
        }
    }
    Sequence outer()
    {
        steps.push_back("outer begin");
        // The inner sequence begins at once, in the same call, and the outer one goes on only when
        // it has run to its end.
        co_await inner();
        steps.push_back("outer end");
    }
    Sequence inner()
    {
        steps.push_back("inner begin");
        co_await eng::wait(0.1);
        steps.push_back("inner end");
    }
    Sequence failing()
    {
        co_await eng::nextFrame();
        throw eng::Failure("sequence broke");
    }
};

struct Fixture {
    Engine engine;
    Stepper* stepper = nullptr;
    eng::GameObject* object = nullptr;
    Fixture()
    {
        // Closes at the end of this constructor, so the object and its component are attached as
        // one build before a test uses them.
        Engine::BuildScope scope(engine);
        object = &engine.create("stepper");
        stepper = &object->add<Stepper>();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.frame(kFrame);
        }
    }
};

// The reference is taken by value and so lives in the coroutine itself; `steps` is only referred
// to and has to outlive the run.
Sequence noteWhenEnded(eng::SequenceRef waitFor, std::vector<std::string>& steps)
{
    co_await waitFor;
    steps.push_back("woke");
}

Sequence countTo(int limit)
{
    for (int i = 1; i <= limit; ++i) {
        co_yield i;
    }
}

} // namespace

TEST(Sequence, RunsAtOnceToItsFirstWaitAndResumesOnlyAfterTheTimeHasPassed)
{
    Fixture f;
    // Gets the first frame out of the way, so that the frames counted below are those after the
    // start.
    f.frames(1);
    f.stepper->start(f.stepper->waitThenNote(0.5));
    EXPECT_EQ(f.stepper->steps, std::vector<std::string>{"begin"}) << "runs within the start call";
    f.frames(29);
    EXPECT_EQ(f.stepper->steps.size(), 1u) << "0.4833 s have passed, not 0.5";
    f.frames(1);
    ASSERT_EQ(f.stepper->steps.size(), 2u);
    EXPECT_EQ(f.stepper->steps[1], "after wait " + eng::formatNumber(f.engine.time()));
}

TEST(Sequence, AZeroWaitNeverResumesInTheFrameThatBeganIt)
{
    Fixture f;
    f.frames(1);
    f.stepper->start(f.stepper->waitThenNote(0.0));
    EXPECT_EQ(f.stepper->steps.size(), 1u);
    f.frames(1);
    EXPECT_EQ(f.stepper->steps.size(), 2u);
}

TEST(Sequence, StartedInsideAHandlerRunsAtOnce)
{
    std::vector<std::string> journal; // outlives the engine, whose teardown still reports hooks
    Engine engine;
    Stepper* stepper = nullptr;
    {
        Engine::BuildScope scope(engine);
        auto& object = engine.create("o");
        stepper = &object.add<Stepper>();
        // The journal and the callback are set after the probe is added, yet "p:create" is
        // expected below: the open scope holds back the hooks until then. The callback captures
        // locals by reference, which is fine as it runs in the frame below, inside this test.
        addProbe(object, journal, "p").onStartDo = [&](Probe&) {
            stepper->start(stepper->waitThenNote(1.0));
            journal.push_back("after start: " + stepper->steps.back());
        };
    }
    engine.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable", "p:start", "after start: begin",
                                                 "p:update"}));
}

TEST(Sequence, EndsWhenTheObjectIsDeactivatedButNotWhenTheComponentIsDisabled)
{
    Fixture f;
    f.stepper->start(f.stepper->forever());
    f.frames(2);
    f.stepper->setEnabled(false);
    f.frames(2);
    // One tick in start(), two from the frames before disabling and two after: 1 + 2 + 2 = 5.
    EXPECT_EQ(f.stepper->steps.size(), 5u) << "disabling the component leaves its sequences running";
    f.object->setActive(false);
    f.object->setActive(true);
    f.frames(3);
    EXPECT_EQ(f.stepper->steps.size(), 5u) << "deactivation ends them for good";
}

TEST(Sequence, EndsWhenAParentIsDeactivatedOrTheOwnerDestroyed)
{
    Fixture f;
    auto& parent = f.engine.create("parent");
    f.object->setParent(&parent);
    auto ref = f.stepper->start(f.stepper->forever());
    // Ends the sequence within the call, with no frame in between, though the object itself was
    // never switched off.
    parent.setActive(false);
    EXPECT_TRUE(ref.ended());

    Fixture g;
    auto other = g.stepper->start(g.stepper->forever());
    g.engine.destroy(*g.object);
    // Unlike deactivation, destruction is given a frame to take effect before the reference is
    // checked.
    g.frames(1);
    EXPECT_TRUE(other.ended());
    EXPECT_EQ(g.engine.scheduler().runningCount(), 0u);
}

TEST(Sequence, StartingOnAnInactiveObjectIsRefusedButADisabledComponentMayStartOne)
{
    enum class Setup { ObjectInactive, ParentInactive, ComponentDisabled };
    struct Case {
        Setup setup;
        bool runs;
    };
    for (auto [setup, runs] : {Case{Setup::ObjectInactive, false}, Case{Setup::ParentInactive, false},
                               Case{Setup::ComponentDisabled, true}}) {
        SCOPED_TRACE(static_cast<int>(setup));
        Fixture f;
        auto& parent = f.engine.create("parent");
        f.object->setParent(&parent);
        f.frames(1);
        if (setup == Setup::ObjectInactive) {
            f.object->setActive(false);
        } else if (setup == Setup::ParentInactive) {
            parent.setActive(false);
        } else {
            f.stepper->setEnabled(false);
        }
        auto ref = f.stepper->start(f.stepper->forever());
        f.frames(2);
        // Both are switched on again in each case, so a start that had merely been postponed would
        // show up as steps in the next two frames.
        f.object->setActive(true);
        parent.setActive(true);
        f.frames(2);
        if (runs) {
            // One tick in start() and two for each pair of frames, since a disabled component does
            // not stop its sequences.
            EXPECT_EQ(f.stepper->steps.size(), 5u);
            EXPECT_FALSE(ref.ended());
            continue;
        }
        EXPECT_TRUE(f.stepper->steps.empty()) << "not one step, not even after activation";
        EXPECT_TRUE(ref.ended());
        EXPECT_EQ(f.engine.scheduler().runningCount(), 0u);
        EXPECT_TRUE(f.engine.log().contains("Stepper sequence: not started, because 'stepper' is inactive"));
    }
}

TEST(Sequence, AWaiterOnARefusedSequenceKeepsWaiting)
{
    Fixture f;
    auto& hidden = f.engine.create("hidden");
    auto& hiddenStepper = hidden.add<Stepper>();
    hidden.setActive(false);
    auto refused = hiddenStepper.start(hiddenStepper.forever());
    // The waiter belongs to the active stepper and writes "woke" to a list nothing else fills, so
    // an empty list means it is still suspended, even though a refused reference reports ended().
    f.stepper->start(noteWhenEnded(refused, f.stepper->steps));
    f.frames(3);
    EXPECT_TRUE(f.stepper->steps.empty()) << "a refused sequence is stopped, not finished";
}

TEST(Sequence, WaitingOnAnotherSequenceContinuesWhenItEnds)
{
    Fixture f;
    f.stepper->start(f.stepper->outer());
    EXPECT_EQ(f.stepper->steps, (std::vector<std::string>{"outer begin", "inner begin"}));
    // The inner wait of 0.1 s takes six frames; the seventh is slack. Both closing steps are
    // expected by then.
    f.frames(7);
    EXPECT_EQ(f.stepper->steps,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST(Sequence, AStoppedSequenceDoesNotWakeItsWaiter)
{
    Fixture f;
    auto& other = f.engine.create("other");
    auto& innerOwner = other.add<Stepper>();
    auto inner = innerOwner.start(innerOwner.forever());
    // The endless sequence ticks into its owner's list, not this one, so a single "woke" here
    // would give away a waiter resumed by the stop.
    f.stepper->start(noteWhenEnded(inner, f.stepper->steps));
    other.setActive(false);
    f.frames(3);
    EXPECT_TRUE(inner.ended());
    EXPECT_TRUE(f.stepper->steps.empty()) << "only a sequence that ran to its end lets its waiter go on";
}

TEST(Sequence, AFailureEndsOnlyThatSequence)
{
    Fixture f;
    auto broken = f.stepper->start(f.stepper->failing());
    auto healthy = f.stepper->start(f.stepper->forever());
    // The first frame resumes the failing sequence, which throws. The exception must not leave
    // frame(), and the other sequence has to stay alive through the remaining frames.
    f.frames(3);
    EXPECT_TRUE(broken.ended());
    EXPECT_FALSE(healthy.ended());
    EXPECT_TRUE(f.engine.log().contains("Stepper sequence: sequence broke"));
}

TEST(Sequence, HandSteppedSequenceProducesItsValues)
{
    Sequence counter = countTo(3);
    std::vector<int> seen;
    // step() returns true while the body has stopped at a yield and false once it has returned, so
    // the loop reads three values and the fourth call ends it. Calling it again afterwards is
    // allowed and stays false.
    while (counter.step()) {
        seen.push_back(std::any_cast<int>(counter.value()));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(counter.step());
}

TEST(Sequence, HandSteppedSequenceExposesItsWait)
{
    Fixture f;
    Sequence sequence = f.stepper->waitThenNote(2.0);
    // Runs the body up to its first co_await. Nothing has been given to the scheduler, so the wait
    // can be inspected but will not elapse.
    ASSERT_TRUE(sequence.step());
    ASSERT_NE(sequence.pendingWait(), nullptr);
    EXPECT_EQ(sequence.pendingWait()->kind, eng::Wait::Kind::Seconds);
    EXPECT_EQ(sequence.pendingWait()->seconds, 2.0);
}

TEST(Sequence, ScheduledCallsRunOnceAfterTheirDelayAndDieWithTheirOwner)
{
    Fixture f;
    int calls = 0;
    f.stepper->invoke(0.1f, [&] { ++calls; });
    f.object->setActive(false);
    // Ten frames are about 0.167 s, well past the 0.1 s delay, so a call that repeated would be
    // counted more than once. A sequence would have ended at the deactivation above.
    f.frames(10);
    EXPECT_EQ(calls, 1) << "a deactivated owner keeps its scheduled calls";
    f.object->setActive(true);
    f.stepper->invoke(0.1f, [&] { ++calls; });
    // Destroyed before any frame has passed, so the second call is still pending and must be
    // discarded: the count stays at 1.
    f.engine.destroy(*f.object);
    f.frames(10);
    EXPECT_EQ(calls, 1);
}
