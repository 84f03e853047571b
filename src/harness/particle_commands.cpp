/*
 * Script commands that send made-up particle collisions, start particle effects, and check an
 * object's layer or alpha. The two that act look up their objects with required, which throws for
 * an unknown path; the two that check use runner.fail and say what was wanted. None of them
 * advances a frame, so they work on the state as it is when the line runs.
 */
#include "engine/particles/particle_system.h"
#include "engine/tween/tweens.h"
#include "harness/commands.h"
#include "harness/script.h"

#include <cmath>
#include <sstream>

namespace harness {

namespace {

// Returns a reference, so callers need no null check; a path that finds nothing ends the command
// with an exception naming it.
eng::GameObject& required(ScriptRunner& runner, const std::string& path)
{
    eng::GameObject* found = runner.engine().find(path);
    if (found == nullptr) {
        throw std::invalid_argument("no object at '" + path + "'");
    }
    return *found;
}

std::string number(float value)
{
    std::ostringstream out;
    // The classic locale writes a dot for decimals and no digit grouping, whatever the global
    // locale is.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Reports as the emitter's own particles would send them: every component of its object is told,
// each inside the engine's guard, one report after the other.
void particleHit(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject& emitter = required(runner, args[0]);
    eng::GameObject& target = required(runner, args[1]);
    int count = args.size() > 2 ? parseInt(args[2], "COUNT") : 1;
    // args[2] can be read in the message because the default of 1 passes this test; only a given
    // COUNT gets here.
    if (count < 1) {
        throw std::invalid_argument("COUNT must be at least 1, not '" + args[2] + "'");
    }
    eng::Handle<eng::GameObject> targetHandle(&target);
    // The handle is tested before each round, so the reports stop early if a handler has removed
    // the target: with COUNT 5 and a target gone after the second round, three are not sent.
    for (int i = 0; i < count && targetHandle; ++i) {
        // The pointers are copied first because a handler may add or remove components, which
        // would change the list while it is being walked. A fresh copy each round picks up such
        // changes.
        std::vector<eng::Component*> receivers;
        for (auto& component : emitter.components()) {
            receivers.push_back(component.get());
        }
        for (eng::Component* component : receivers) {
            runner.engine().dispatch(*component, "onParticleCollision",
                                     [&] { component->onParticleCollision(target); });
        }
    }
}

// Shows the object at PATH and plays every particle system on it and under it, as a scene's finish
// does with its fireworks.
void playParticles(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject& object = required(runner, args[0]);
    auto systems = object.getAllInChildren<eng::ParticleSystem>(true);
    // This is checked before the object is shown, so a wrong path throws without changing the
    // scene.
    if (systems.empty()) {
        throw std::invalid_argument("no particle system at or under '" + args[0] + "'");
    }
    object.setActive(true);
    for (auto* system : systems) {
        // Showing the object does not switch on children that are off themselves, so their systems
        // are skipped. The test has to follow setActive, or systems under a hidden object would be
        // skipped too.
        if (system->gameObject().activeInHierarchy()) {
            system->Play();
        }
    }
}

void expectLayer(ScriptRunner& runner, const std::vector<std::string>& args)
{
    int wanted = parseInt(args[1], "LAYER");
    eng::GameObject* found = runner.engine().find(args[0]);
    if (found == nullptr) {
        runner.fail("expected " + args[0] + " on layer " + args[1] + ", there is no such object");
    } else if (found->layer() != wanted) {
        runner.fail("expected " + args[0] + " on layer " + args[1] + ", it is on layer " +
                    std::to_string(found->layer()));
    }
}

void expectAlpha(ScriptRunner& runner, const std::vector<std::string>& args)
{
    float wanted = parseFloat(args[1], "ALPHA");
    // The limit is inclusive and applies both ways: with 0.5 wanted and the default, 0.5005 passes
    // and 0.502 fails.
    float within = args.size() > 2 ? parseFloat(args[2], "TOLERANCE") : 0.001f;
    eng::GameObject* found = runner.engine().find(args[0]);
    // A missing object and one without a tint both give null here and share the first failure
    // message.
    eng::Color* tint = found != nullptr ? eng::tintOf(*found) : nullptr;
    if (tint == nullptr) {
        runner.fail("expected " + args[0] + " with alpha " + args[1] + ", it has nothing tinted");
    } else if (std::fabs(tint->a - wanted) > within) {
        runner.fail("expected " + args[0] + " with alpha " + args[1] + ", it is " + number(tint->a));
    }
}

} // namespace

void addParticleCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"particle-hit", "particle-hit EMITTER TARGET [COUNT]",
               "COUNT (default 1) particle collision reports from the particle system at EMITTER on TARGET",
               2, 3, T::AfterStart, particleHit});
    table.add({"play", "play PATH", "show the object and play every particle system on and under it", 1, 1,
               T::AfterStart, playParticles});
    table.add({"expect layer", "expect layer PATH LAYER", "the object's layer number", 2, 2, T::AfterStart,
               expectLayer});
    table.add({"expect alpha", "expect alpha PATH ALPHA [TOLERANCE]",
               "the alpha of the object's sprite or UI graphic (tolerance 0.001 unless given)", 2, 3,
               T::AfterStart, expectAlpha});
}

} // namespace harness
