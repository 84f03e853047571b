#pragma once

#include "engine/core/handle.h"
#include "engine/core/sequence.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;
class Engine;

// Runs the timed sequences and scheduled calls that components own, in the order they were started.
class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    // Runs the sequence at once up to its first wait. `endsOnDeactivate` is false only for scheduled calls.
    SequenceRef start(Component& owner, Sequence sequence);
    void call(Component& owner, double delay, std::function<void()> call);

    // The frame's sequence phase: resumes every sequence whose wait is over.
    void runDue();
    // Resumes the sequences waiting for the end of the frame.
    void runEndOfFrame();

    // Ends the sequences the component owns (and, when `includeCalls`, its scheduled calls).
    void stopOwnedBy(const Component& owner, bool includeCalls);
    void stopAll();
    std::size_t runningCount() const;

private:
    struct Run {
        Sequence::CoroutineHandle coroutine;
        std::function<void()> call;
        std::shared_ptr<SequenceState> state;
        Handle<Component> owner;
        const Component* ownerKey = nullptr;
        Wait wait;
        double deadline = 0.0;
        long long recordedFrame = 0;
        bool resuming = false;
        bool stopRequested = false;
        bool finished = false;
    };

    void resume(Run& run);
    void record(Run& run, Wait wait);
    bool due(Run& run);
    // `completed`: it ran to its end (or failed), so whoever waits on it goes on; a stop does not.
    void finish(Run& run, bool completed = true);
    void sweep();

    Engine& engine_;
    std::vector<std::unique_ptr<Run>> runs_;
    int depth_ = 0;
};

} // namespace eng
