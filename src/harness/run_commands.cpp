/*
 * Script commands that prepare a run, let game time pass and reach into live components by name.
 * addRunCommands registers each handler with its argument limits and the stage of the run in which
 * it is allowed; the handlers index their arguments on the strength of those limits. The handlers
 * act through the ScriptRunner, which owns the host and the engine. A malformed argument raises
 * std::invalid_argument, which ends the script, rather than being counted as a failed expectation.
 */
#include "engine/core/types.h"
#include "harness/commands.h"
#include "harness/script.h"

#include <cmath>
#include <stdexcept>

namespace harness {

namespace {

void setting(ScriptRunner& runner, const std::vector<std::string>& args)
{
    runner.engine().settings().setInt(args[0], parseInt(args[1], "VALUE"));
}

void config(ScriptRunner& runner, const std::vector<std::string>& args)
{
    // Everything after the key makes up the value, which is why the command is registered without
    // an upper limit on its words.
    runner.host().config().set(args[0], joinWords(args, 1));
}

void seed(ScriptRunner& runner, const std::vector<std::string>& args)
{
    // A negative N wraps modulo 2^64, so -1 still gives one fixed seed.
    runner.engine().random().seed(static_cast<std::uint64_t>(parseInt(args[0], "N")));
}

void start(ScriptRunner& runner, const std::vector<std::string>&)
{
    // A second `start` is a mistake in the script and ends it with exit code 2.
    if (runner.host().started()) {
        throw std::invalid_argument("the game is already started");
    }
    runner.host().start();
}

void waitSeconds(ScriptRunner& runner, const std::vector<std::string>& args)
{
    // Goes through advanceTime, not advance, so that in a window the wait lasts by game time and
    // not by the number of frames drawn.
    runner.advanceTime(parseDuration(args[0], "SECONDS"));
}

void frames(ScriptRunner& runner, const std::vector<std::string>& args)
{
    int count = parseInt(args[0], "N");
    // Checked before any frame runs, so a count out of range does not advance the game at all.
    // Zero is accepted and does nothing.
    if (count < 0 || count > maxFrames) {
        throw std::invalid_argument("N must be between 0 and " + std::to_string(maxFrames) + ", not '" +
                                    args[0] + "'");
    }
    runner.advance(count);
}

void mark(ScriptRunner& runner, const std::vector<std::string>& args)
{
    if (runner.hooks().mark) {
        runner.hooks().mark(joinWords(args, 0));
    }
}

} // namespace

// Calls an operation with arguments given as text: it finds the component and the operation,
// checks the number of words, converts each word to the kind the operation declares, then calls
// through the engine's dispatch. Nothing is called unless every word converts.
void invokeOperation(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::Component& component = runner.firstComponent(args[0]);
    const eng::Operation* operation = component.typeInfo()->find(args[1]);
    if (operation == nullptr) {
        throw std::invalid_argument(args[0] + " has no operation '" + args[1] + "'");
    }
    // The first two words are the component and the operation: `invoke Shop buy 3 gold` has four,
    // so the operation must declare two arguments. The table's minimum of two words keeps the
    // subtraction from going below zero.
    if (operation->args.size() != args.size() - 2) {
        throw std::invalid_argument(args[0] + "." + args[1] + " takes " +
                                    std::to_string(operation->args.size()) + " arguments");
    }
    std::vector<eng::Value> values;
    for (std::size_t i = 0; i < operation->args.size(); ++i) {
        const std::string& word = args[i + 2];
        // Counted from 1 for the error message, so the word after the operation name is argument
        // 1.
        std::string what = "argument " + std::to_string(i + 1);
        switch (operation->args[i]) {
        case eng::ArgKind::Int:
            values.emplace_back(parseInt(word, what));
            break;
        case eng::ArgKind::Float:
            values.emplace_back(parseFloat(word, what));
            break;
        case eng::ArgKind::String:
            values.emplace_back(word);
            break;
        case eng::ArgKind::Object:
        case eng::ArgKind::Component:
            // Both kinds are given as an object's path and passed as a handle to that object. A
            // path that leads nowhere throws and ends the script.
            values.emplace_back(eng::Handle<eng::GameObject>(&runner.object(word)));
            break;
        }
    }
    runner.engine().dispatch(component, args[1], [&] { eng::callOperation(component, *operation, values); });
}

namespace {

void setField(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::Component& component = runner.firstComponent(args[0]);
    const eng::Field* field = component.typeInfo()->findField(args[1]);
    if (field == nullptr) {
        throw std::invalid_argument(args[0] + " has no field '" + args[1] + "'");
    }
    // The value the field holds now tells how to read the new one: a field holding 1.5 takes the
    // word 2 as a float, one holding text takes it unparsed.
    eng::Value current = field->get(component);
    if (std::holds_alternative<std::string>(current)) {
        field->set(component, eng::Value(args[2]));
    } else if (std::holds_alternative<float>(current)) {
        field->set(component, eng::Value(parseFloat(args[2], "VALUE")));
    } else {
        // Whatever is neither text nor float is parsed as an integer.
        field->set(component, eng::Value(parseInt(args[2], "VALUE")));
    }
}

} // namespace

// The two numbers in each entry are the fewest and the most arguments. They must match what the
// handler indexes, since the handlers do not check the size themselves.
void addRunCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"setting", "setting KEY VALUE", "store an integer setting", 2, 2, T::Anytime, setting});
    table.add({"config", "config KEY VALUE", "override a configuration value", 2, Command::anyArgs,
               T::BeforeStart, config});
    table.add({"seed", "seed N", "seed the game's random source", 1, 1, T::Anytime, seed});
    table.add({"start", "start", "launch the game at scene 0", 0, 0, T::Anytime, start});
    table.add({"wait", "wait SECONDS",
               "advance the game by SECONDS (frames of 1/60 s; in a window, as the display paces them)", 1, 1,
               T::AfterStart, waitSeconds});
    table.add({"frames", "frames N", "advance the game by N frames", 1, 1, T::AfterStart, frames});
    table.add({"mark", "mark TEXT", "put TEXT in the frame log's mark column of the next frame", 1,
               Command::anyArgs, T::Anytime, mark});
    table.add({"invoke", "invoke COMPONENT OPERATION [ARGS...]",
               "call a named operation on the first live component of that type", 2, Command::anyArgs,
               T::AfterStart, invokeOperation});
    table.add({"set", "set COMPONENT FIELD VALUE", "write a field of the first live component of that type",
               3, 3, T::AfterStart, setField});
}

} // namespace harness
