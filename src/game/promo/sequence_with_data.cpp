#include "game/promo/sequence_with_data.h"

namespace game {

SequenceWithData::SequenceWithData(eng::Component& owner, eng::Sequence target)
    : state_(std::make_shared<State>())
{
    state_->target = std::move(target);
    outer_ = owner.start(run(state_));
}

bool SequenceWithData::resultIsTrue() const
{
    const bool* value = std::any_cast<bool>(&state_->result);
    return value != nullptr && *value;
}

bool SequenceWithData::State::innerWaitOver()
{
    const eng::Wait* pending = target.pendingWait();
    return pending == nullptr || !pending->condition || pending->condition();
}

eng::Sequence SequenceWithData::run(std::shared_ptr<State> state)
{
    while (state->target.step()) {
        if (state->target.value().has_value()) {
            state->result = state->target.value();
        }
        const eng::Wait* pending = state->target.pendingWait();
        if (pending == nullptr || pending->kind == eng::Wait::Kind::NextFrame) {
            // A produced value: the engine goes on in the next frame.
            co_await eng::nextFrame();
        } else if (pending->kind == eng::Wait::Kind::Seconds) {
            co_await eng::wait(pending->seconds);
        } else if (pending->kind == eng::Wait::Kind::EndOfFrame) {
            co_await eng::endOfFrame();
        } else {
            // The inner condition is tested from the outer one, so no copy of it (and of what it holds)
            // lives in a temporary of the co_await expression.
            auto over = [state] { return state->innerWaitOver(); };
            co_await eng::until(over);
        }
    }
}

} // namespace game
