/*
 * Drives coroutines and delayed calls as Runs in one list. start() takes a sequence's first step
 * at once; after each step resume() records the wait the coroutine left in its promise, and
 * runDue() or runEndOfFrame() resumes it when that wait is over. Every ending goes through
 * finish(), which only marks the Run, because loops and resumes further up the stack may still
 * refer to it; sweep() erases marked Runs later.
 */
#include "engine/core/scheduler.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times are sums of float deltas; a wait that is due "at" a time must not miss it by rounding.
constexpr double timeTolerance = 1e-6;
} // namespace

Scheduler::~Scheduler()
{
    stopAll();
}

SequenceRef Scheduler::start(Component& owner, Sequence sequence)
{
    if (!sequence.valid()) {
        throw Failure("Cannot start an empty sequence");
    }
    if (!owner.gameObject().activeInHierarchy()) {
        // Nothing of it runs: a sequence of a hidden object would otherwise take one step and then wait
        // for an activation that ends it anyway.
        engine_.log().error(owner.typeName() + " sequence: not started, because '" +
                            owner.gameObject().name() + "' is inactive");
        // Marked stopped as well as ended, so due() never lets a sequence waiting on it go on.
        auto refused = std::make_shared<SequenceState>();
        refused->ended = true;
        refused->stopped = true;
        return SequenceRef(refused);
    }
    auto run = std::make_unique<Run>();
    // The coroutine frame now belongs to the Run, and finish() destroys it.
    run->coroutine = sequence.release();
    run->state = std::make_shared<SequenceState>();
    run->owner = Handle<Component>(&owner);
    // Kept beside the handle, which reads empty once the owner is destroyed; stopOwnedBy() can
    // still match the address then.
    run->ownerKey = &owner;
    auto& promise = run->coroutine.promise();
    promise.scheduler = this;
    promise.owner = run->owner;
    // The Run lives on the heap, so this reference holds even if the first step starts more
    // sequences and runs_ grows.
    Run& ref = *run;
    runs_.push_back(std::move(run));
    SequenceRef result(ref.state);
    resume(ref);
    return result;
}

void Scheduler::call(Component& owner, double delay, std::function<void()> call)
{
    auto run = std::make_unique<Run>();
    run->call = std::move(call);
    run->state = std::make_shared<SequenceState>();
    run->owner = Handle<Component>(&owner);
    run->ownerKey = &owner;
    // Even a delay of 0 doesn't run inside this call: due() asks for a later frame than the
    // recorded one.
    record(*run, wait(delay));
    runs_.push_back(std::move(run));
}

void Scheduler::record(Run& run, Wait wait)
{
    run.recordedFrame = engine_.frameCount();
    if (wait.kind == Wait::Kind::Seconds) {
        run.deadline = engine_.time() + wait.seconds;
    }
    run.wait = std::move(wait);
}

void Scheduler::resume(Run& run)
{
    if (run.finished) {
        return;
    }
    // While depth_ is above zero sweep() erases nothing, so a nested pass can't free the Run being
    // resumed here.
    ++depth_;
    run.resuming = true;
    {
        Engine::Acting acting(engine_, run.owner.get());
        run.coroutine.resume();
    }
    run.resuming = false;
    --depth_;
    auto& promise = run.coroutine.promise();
    if (promise.failure) {
        try {
            std::rethrow_exception(std::exchange(promise.failure, nullptr));
        } catch (const std::exception& failure) {
            std::string owner = run.owner ? run.owner->typeName() : std::string("sequence");
            engine_.log().error(owner + " sequence: " + failure.what());
        } catch (...) {
            engine_.log().error("sequence: unknown failure");
        }
        run.state->failed = true;
        // A failure counts as completed, so sequences waiting on this one continue.
        finish(run);
        return;
    }
    // A stop asked for during the step wins even if the coroutine also reached its end: the run
    // then counts as stopped and wakes no waiter.
    if (run.stopRequested || run.coroutine.done()) {
        finish(run, !run.stopRequested);
        return;
    }
    if (promise.pending) {
        record(run, std::move(*promise.pending));
        promise.pending.reset();
    } else {
        // A yielded value without a wait: the engine treats it as "continue next frame".
        record(run, nextFrame());
    }
}

void Scheduler::finish(Run& run, bool completed)
{
    if (run.finished) {
        return;
    }
    // A coroutine can't be destroyed while it is executing, so a stop from inside its own step is
    // only noted; resume() finishes the run once the step returns.
    if (run.resuming) {
        run.stopRequested = true;
        return;
    }
    run.finished = true;
    run.state->ended = true;
    run.state->stopped = !completed;
    if (run.coroutine) {
        // The handle is cleared first and finished is already set, so destructors of the
        // coroutine's locals that call back into finish() find nothing left to do.
        auto coroutine = std::exchange(run.coroutine, {});
        coroutine.destroy();
    }
    run.call = nullptr;
    if (!completed) {
        return;
    }
    // Whoever waits on this sequence continues at once, as a nested sequence returns to its caller.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& waiter = *runs_[i];
        // A waiter still in its own step is skipped; its awaiter sees the ended state and doesn't
        // suspend.
        if (!waiter.finished && !waiter.resuming && waiter.coroutine &&
            waiter.wait.kind == Wait::Kind::Sequence && waiter.wait.other == run.state) {
            resume(waiter);
        }
    }
}

bool Scheduler::due(Run& run)
{
    long long frame = engine_.frameCount();
    switch (run.wait.kind) {
    case Wait::Kind::Seconds:
        // Example: 0.5 seconds asked for at time 2.0 gives a deadline of 2.5, and a frame at
        // 2.4999995 already passes thanks to the tolerance.
        return frame > run.recordedFrame && engine_.time() + timeTolerance >= run.deadline;
    case Wait::Kind::NextFrame:
        return frame > run.recordedFrame;
    case Wait::Kind::EndOfFrame:
        // These are left to runEndOfFrame().
        return false;
    case Wait::Kind::Condition:
        return frame > run.recordedFrame && (!run.wait.condition || run.wait.condition());
    case Wait::Kind::Sequence:
        // A stopped sequence never satisfies this, so its waiter stays until its own owner goes.
        return !run.wait.other || (run.wait.other->ended && !run.wait.other->stopped);
    }
    return false;
}

void Scheduler::runDue()
{
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // Indexed access, because a resumed run may append to runs_ during the pass.
        Run& run = *runs_[i];
        if (run.finished || run.resuming) {
            continue;
        }
        if (!run.owner) {
            finish(run, false);
            continue;
        }
        bool isDue = false;
        bool ok = guarded(engine_.log(), "sequence wait", [&] { isDue = due(run); });
        if (!ok) {
            finish(run);
            continue;
        }
        if (!isDue) {
            continue;
        }
        if (run.call) {
            // Moved out before finish(), which clears run.call. With the run already finished, a
            // callback that stops its owner's calls doesn't touch it.
            auto call = std::move(run.call);
            Component& owner = *run.owner;
            finish(run);
            engine_.dispatch(owner, "scheduled call", call);
            continue;
        }
        // A member coroutine may be run by a different owner; once its own object is gone,
        // resuming would use a dangling this.
        if (run.coroutine.promise().hasSelf && !run.coroutine.promise().self) {
            finish(run, false);
            continue;
        }
        resume(run);
    }
    sweep();
}

void Scheduler::runEndOfFrame()
{
    // Collected up front, so a sequence that waits for the end of the frame again isn't resumed
    // twice in one pass.
    std::vector<Run*> waiting;
    for (auto& run : runs_) {
        if (!run->finished && run->coroutine && run->wait.kind == Wait::Kind::EndOfFrame) {
            waiting.push_back(run.get());
        }
    }
    for (Run* run : waiting) {
        if (run->finished) {
            continue;
        }
        if (!run->owner) {
            finish(*run, false);
            continue;
        }
        resume(*run);
    }
    sweep();
}

void Scheduler::stopOwnedBy(const Component& owner, bool includeCalls)
{
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = *runs_[i];
        if (run.finished || run.ownerKey != &owner) {
            continue;
        }
        if (run.call && !includeCalls) {
            continue;
        }
        finish(run, false);
    }
}

void Scheduler::stopAll()
{
    for (auto& run : runs_) {
        run->resuming = false;
        // Ended as stopped, so no waiter is resumed during the teardown.
        finish(*run, false);
    }
    runs_.clear();
}

std::size_t Scheduler::runningCount() const
{
    return static_cast<std::size_t>(std::count_if(
        runs_.begin(), runs_.end(), [](const std::unique_ptr<Run>& run) { return !run->finished; }));
}

void Scheduler::sweep()
{
    if (depth_ > 0) {
        return;
    }
    std::erase_if(runs_, [](const std::unique_ptr<Run>& run) { return run->finished; });
}

} // namespace eng
