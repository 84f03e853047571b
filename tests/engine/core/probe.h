/*
 * Gives the engine tests a component that journals its lifecycle hooks and can run a callback in
 * three of them, a helper that attaches it, and a fixed frame length.
 */
#pragma once

#include "engine/core/engine.h"

#include <string>
#include <vector>

// A component that records every lifecycle hook it receives into a shared journal as "name:hook".
class Probe : public eng::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(Probe&)> onCreateDo;
    std::function<void(Probe&)> onStartDo;
    std::function<void(Probe&)> onUpdateDo;

    void note(const std::string& hook) const
    {
        // Hooks that run before a journal is set go unrecorded instead of crashing.
        if (journal != nullptr) {
            journal->push_back(label + ":" + hook);
        }
    }

protected:
    void onCreate() override
    {
        note("create");
        if (onCreateDo) {
            onCreateDo(*this);
        }
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override
    {
        note("start");
        if (onStartDo) {
            onStartDo(*this);
        }
    }
    void onUpdate() override
    {
        note("update");
        if (onUpdateDo) {
            onUpdateDo(*this);
        }
    }
    void onDestroy() override { note("destroy"); }
};

inline Probe& addProbe(eng::GameObject& object, std::vector<std::string>& journal, std::string label)
{
    auto& probe = object.add<Probe>();
    // Set only after add() returns, so "create" and "enable" reach the journal only if the engine
    // holds those hooks back until then, as it does inside a BuildScope.
    probe.journal = &journal;
    probe.label = std::move(label);
    return probe;
}

constexpr float kFrame = 1.0f / 60.0f;
