#pragma once

#include "engine/core/component.h"
#include "engine/core/sequence.h"

#include <any>
#include <memory>

namespace game {

// Runs a value-producing sequence (target) inside an outer sequence owned by a component, and keeps the
// last value target produced. Constructing it begins the outer sequence at once, so target's first
// steps run inside the constructor. The outer sequence takes target's waits for its own (an HTTP
// request's completion, seconds, a frame) and ends when target ends; the caller waits for `outer` and
// then reads `result`, which is empty when target produced nothing.
class SequenceWithData {
public:
    SequenceWithData(eng::Component& owner, eng::Sequence target);

    const eng::SequenceRef& outer() const { return outer_; }
    bool ended() const { return outer_.ended(); }
    const std::any& result() const { return state_->result; }
    // True only when target's last value was the boolean true.
    bool resultIsTrue() const;

private:
    struct State {
        eng::Sequence target;
        std::any result;
        bool innerWaitOver();
    };
    static eng::Sequence run(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
    eng::SequenceRef outer_;
};

} // namespace game
