/*
 * Builds the waits and implements Sequence, the sole owner of a coroutine frame until the
 * Scheduler takes it over. Stepping by hand and the Scheduler work alike: resume the coroutine,
 * then read from its promise what it left there, a failure or a pending wait.
 */
#include "engine/core/sequence.h"

#include "engine/core/component.h"
#include "engine/core/scheduler.h"

namespace eng {

Wait wait(double seconds)
{
    return Wait{Wait::Kind::Seconds, seconds, {}, {}};
}

Wait nextFrame()
{
    return Wait{Wait::Kind::NextFrame, 0.0, {}, {}};
}

Wait endOfFrame()
{
    return Wait{Wait::Kind::EndOfFrame, 0.0, {}, {}};
}

Wait until(std::function<bool()> condition)
{
    return Wait{Wait::Kind::Condition, 0.0, std::move(condition), {}};
}

Sequence::promise_type::SequenceAwaiter Sequence::promise_type::await_transform(Sequence&& other)
{
    // Scheduler::start() fills in both fields; under step() they stay empty.
    if (scheduler == nullptr || !owner) {
        throw Failure("A sequence stepped by hand cannot wait for another sequence");
    }
    // The nested sequence takes its first step right here. If it ends in that step, the awaiter is
    // ready and the outer one continues without suspending.
    SequenceRef started = scheduler->start(*owner, std::move(other));
    return SequenceAwaiter{*this, started.state()};
}

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence()
{
    if (handle_) {
        handle_.destroy();
    }
}

bool Sequence::step()
{
    if (done()) {
        return false;
    }
    auto& promise = handle_.promise();
    // Cleared so that value() and pendingWait() describe this step and not the one before.
    promise.pending.reset();
    promise.yielded.reset();
    handle_.resume();
    if (promise.failure) {
        auto failure = std::exchange(promise.failure, nullptr);
        std::rethrow_exception(failure);
    }
    return !handle_.done();
}

const std::any& Sequence::value() const
{
    // Gives the returned reference something to refer to when there is no coroutine.
    static const std::any none;
    return handle_ ? handle_.promise().yielded : none;
}

const Wait* Sequence::pendingWait() const
{
    if (!handle_ || !handle_.promise().pending) {
        return nullptr;
    }
    return &*handle_.promise().pending;
}

} // namespace eng
