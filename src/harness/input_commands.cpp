/*
 * Script commands that act as the first finger and the back key. tap and drag find their objects,
 * ask the runner's tapPoint hook for screen points, send pointer events to the engine's input and
 * advance frames between them. A missing object or point is reported with runner.fail, while wrong
 * wording of a drag throws.
 */
#include "engine/input/input.h"
#include "harness/commands.h"
#include "harness/script.h"

#include <cmath>
#include <stdexcept>

namespace harness {

namespace {

void tap(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject* target = runner.engine().find(args[0]);
    if (target == nullptr) {
        runner.fail("tap " + args[0] + ": no such object");
        return;
    }
    // This text stands when the run has no tapPoint hook; a hook that finds no point can put its
    // own reason here.
    std::string why = "this run cannot tap objects";
    const auto& tapPoint = runner.hooks().tapPoint;
    std::optional<glm::vec2> point = tapPoint ? tapPoint(*target, why) : std::nullopt;
    if (!point) {
        runner.fail("tap " + args[0] + ": " + why);
        return;
    }
    auto& input = eng::Input::of(runner.engine());
    input.pointerDown(*point);
    // Press and release fall in separate frames, so the game runs one frame with the finger down.
    runner.advance(1);
    input.pointerUp(*point);
    runner.advance(1);
}

void drag(ScriptRunner& runner, const std::vector<std::string>& args)
{
    if (args[1] != "to" || args[3] != "over") {
        throw std::invalid_argument("usage: drag PATH to PATH over SECONDS");
    }
    // At least one move is made even for a tiny duration, which also keeps the division by frames
    // below from dividing by zero.
    int frames = std::max(1, parseDuration(args[4], "SECONDS"));
    eng::GameObject* from = runner.engine().find(args[0]);
    eng::GameObject* to = runner.engine().find(args[2]);
    if (from == nullptr || to == nullptr) {
        runner.fail("drag: no object at '" + (from == nullptr ? args[0] : args[2]) + "'");
        return;
    }
    const auto& tapPoint = runner.hooks().tapPoint;
    std::string why = "this run cannot tap objects";
    auto start = tapPoint ? tapPoint(*from, why) : std::nullopt;
    if (!start) {
        runner.fail("drag from " + args[0] + ": " + why);
        return;
    }
    std::string ignored;
    // The hook surely exists here: without it start would be empty and the function would have
    // returned.
    auto end = tapPoint(*to, ignored);
    if (!end) {
        runner.fail("drag to " + args[2] + ": " + ignored);
        return;
    }
    auto& input = eng::Input::of(runner.engine());
    input.pointerDown(*start);
    runner.advance(1);
    // Counting from 1 skips the start point, already pressed, and ends exactly on the end point: 4
    // frames give t = 0.25, 0.5, 0.75 and 1. With the press and the release the drag takes frames
    // + 2 frames.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        input.pointerMove(*start + (*end - *start) * t);
        runner.advance(1);
    }
    input.pointerUp(*end);
    runner.advance(1);
}

void back(ScriptRunner& runner, const std::vector<std::string>&)
{
    eng::Input::of(runner.engine()).backKeyReleased();
    runner.advance(1);
}

} // namespace

void addInputCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"tap", "tap PATH",
               "press and release touch 0 on the object (fails when it is hidden or covered)", 1, 1,
               T::AfterStart, tap});
    table.add({"drag", "drag PATH to PATH over SECONDS", "press on one object, move to the other, release", 5,
               5, T::AfterStart, drag});
    table.add({"back", "back", "press and release the device's back key", 0, 0, T::AfterStart, back});
}

} // namespace harness
