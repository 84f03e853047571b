#pragma once

#include "engine/core/handle.h"

#include <any>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace eng {

class Component;
class Scheduler;
class Sequence;
struct SequenceState;

// What a timed sequence waits for between its steps.
struct Wait {
    enum class Kind { Seconds, NextFrame, EndOfFrame, Condition, Sequence };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<SequenceState> other;
};

// Game-time seconds; resumes in the first frame at which the time has passed, never in the frame that began
// it.
Wait wait(double seconds);
Wait nextFrame();
// After the frame has been drawn (a capture taken there holds the frame).
Wait endOfFrame();
// Checked once per frame from the next frame on.
// g++ 12 destroys temporaries written inside a co_await expression twice, so name the condition
// first (`auto done = [request] { return request->isDone(); }; co_await until(done);`); an inline
// lambda that captures a shared pointer would release it twice.
Wait until(std::function<bool()> condition);

// Shared between a running sequence and whoever waits on it.
struct SequenceState {
    bool ended = false;
    bool failed = false;
    // Ended because it was stopped (its owner went), not by running to its end: whoever waits on it
    // keeps waiting, and ends with its own owner.
    bool stopped = false;
};

// A handle on a started sequence: whether it ended, and a way to stop it.
class SequenceRef {
public:
    SequenceRef() = default;
    explicit SequenceRef(std::shared_ptr<SequenceState> state) : state_(std::move(state)) {}
    bool ended() const { return !state_ || state_->ended; }
    const std::shared_ptr<SequenceState>& state() const { return state_; }

private:
    std::shared_ptr<SequenceState> state_;
};

// A timed sequence: a C++20 coroutine that `co_await`s waits and may `co_yield` values.
// Started through Component::start it belongs to that component; otherwise it can be stepped by hand
// (step() runs it to its next wait or yield, value() is what it yielded, pendingWait() what it waits for).
// Starting one on a component whose object is not active in hierarchy is refused: not one step of it
// runs, an error line names the component, and the returned reference reads as ended (and stopped, so
// a sequence waiting on it keeps waiting and ends with its own owner).
class Sequence {
public:
    struct promise_type {
        promise_type() = default;
        // A member coroutine of a component also ends when that component is destroyed.
        template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Component> promise_type(Self& object, Args&&...)
            : self(&object), hasSelf(true)
        {
        }

        Sequence get_return_object()
        {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        struct WaitAwaiter {
            promise_type& promise;
            Wait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { promise.pending = std::move(wait); }
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait wait) { return WaitAwaiter{*this, std::move(wait)}; }

        struct SequenceAwaiter {
            promise_type& promise;
            std::shared_ptr<SequenceState> other;
            bool await_ready() const noexcept { return !other || (other->ended && !other->stopped); }
            void await_suspend(std::coroutine_handle<>)
            {
                promise.pending = Wait{Wait::Kind::Sequence, 0.0, {}, other};
            }
            void await_resume() const noexcept {}
        };
        // Waiting on another sequence starts it with this sequence's owner.
        SequenceAwaiter await_transform(Sequence&& other);
        SequenceAwaiter await_transform(const SequenceRef& other)
        {
            return SequenceAwaiter{*this, other.state()};
        }

        std::suspend_always yield_value(std::any value)
        {
            yielded = std::move(value);
            pending.reset();
            return {};
        }

        std::optional<Wait> pending;
        std::any yielded;
        std::exception_ptr failure;
        Handle<Component> self;
        bool hasSelf = false;
        Scheduler* scheduler = nullptr;
        Handle<Component> owner;
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Hand stepping: runs to the next wait or yield; false once the sequence has ended.
    // A failure inside it is rethrown here.
    bool step();
    const std::any& value() const;
    const Wait* pendingWait() const;

private:
    friend class Scheduler;
    explicit Sequence(CoroutineHandle handle) : handle_(handle) {}
    CoroutineHandle release() { return std::exchange(handle_, {}); }
    CoroutineHandle handle_;
};

} // namespace eng
