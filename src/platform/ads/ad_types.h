#pragma once

#include "engine/core/failure.h"
#include "engine/core/log.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An SDK event: handlers are called in the order they were added, each inside its own guard, so one
// failing handler neither stops the others nor the SDK. Handlers that belong to a component should
// capture an eng::Handle to it, not `this`: the SDK outlives scenes.
template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler)
    {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    std::size_t handlerCount() const { return handlers_.size(); }

    void raise(eng::Log& log, std::string_view context, Args... args) const
    {
        // A handler may add handlers while it runs; they take part from the next raise on.
        auto handlers = handlers_;
        for (auto& handler : handlers) {
            eng::guarded(log, context, [&] { handler(args...); });
        }
    }

private:
    std::vector<Handler> handlers_;
};

// A reference to an object the SDK owns (a banner, an interstitial). It reads empty when the SDK is gone,
// and using an empty one raises an eng::Failure, the way a missing object does in the game's guards.
template <class T> class SdkRef {
public:
    SdkRef() = default;
    SdkRef(std::nullptr_t) {}
    SdkRef(const std::shared_ptr<T>& target) : target_(target) {}

    T* get() const { return target_.lock().get(); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    T& require() const
    {
        T* target = get();
        if (target == nullptr) {
            throw eng::Failure("The ad object is empty");
        }
        return *target;
    }
    friend bool operator==(const SdkRef& a, const SdkRef& b) { return a.get() == b.get(); }
    void reset() { target_.reset(); }

private:
    std::weak_ptr<T> target_;
};

// The four ad sources and the three formats, as the simulation and the harness name them.
enum class AdSource { Primary, Video, Mediation, Second };
enum class AdFormat { Banner, Interstitial, Rewarded };
// How the simulated network answers: an ad is served, none is (the load fails), or the player skips
// the ad once it shows (a rewarded video then earns nothing).
enum class AdFill { Fill, NoFill, Skip };

const char* adSourceName(AdSource source);
const char* adFormatName(AdFormat format);

} // namespace platform
