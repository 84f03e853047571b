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
    std::string why = "this run cannot tap objects";
    const auto& tapPoint = runner.hooks().tapPoint;
    std::optional<glm::vec2> point = tapPoint ? tapPoint(*target, why) : std::nullopt;
    if (!point) {
        runner.fail("tap " + args[0] + ": " + why);
        return;
    }
    auto& input = eng::Input::of(runner.engine());
    input.pointerDown(*point);
    runner.advance(1);
    input.pointerUp(*point);
    runner.advance(1);
}

void drag(ScriptRunner& runner, const std::vector<std::string>& args)
{
    if (args[1] != "to" || args[3] != "over") {
        throw std::invalid_argument("usage: drag PATH to PATH over SECONDS");
    }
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
    auto end = tapPoint(*to, ignored);
    if (!end) {
        runner.fail("drag to " + args[2] + ": " + ignored);
        return;
    }
    auto& input = eng::Input::of(runner.engine());
    input.pointerDown(*start);
    runner.advance(1);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        input.pointerMove(*start + (*end - *start) * t);
        runner.advance(1);
    }
    input.pointerUp(*end);
    runner.advance(1);
}

// A point of the logical screen from "X Y", or the tap point of the object at PATH; null (with the
// failure recorded) when that object cannot be touched now.
std::optional<glm::vec2> touchPoint(ScriptRunner& runner, const std::vector<std::string>& args)
{
    if (args.size() == 2) {
        return glm::vec2{parseFloat(args[0], "X"), parseFloat(args[1], "Y")};
    }
    eng::GameObject* target = runner.engine().find(args[0]);
    std::string why = "no such object";
    const auto& tapPoint = runner.hooks().tapPoint;
    auto point = target == nullptr ? std::nullopt : tapPoint ? tapPoint(*target, why) : std::nullopt;
    if (!point) {
        runner.fail("touch down " + args[0] + ": " + why);
    }
    return point;
}

void touch(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto& input = eng::Input::of(runner.engine());
    std::vector<std::string> where(args.begin() + 1, args.end());
    bool known = (args[0] == "down") || ((args[0] == "move" || args[0] == "up") && where.size() == 2);
    if (!known) {
        throw std::invalid_argument("usage: touch down X Y|PATH, touch move X Y, touch up X Y");
    }
    auto point = touchPoint(runner, where);
    if (!point) {
        return;
    }
    if (args[0] == "down") {
        input.pointerDown(*point);
    } else if (args[0] == "move") {
        input.pointerMove(*point);
    } else {
        input.pointerUp(*point);
    }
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
    table.add({"tap", "tap PATH", "press and release touch 0 on the object (fails when it is hidden or covered)", 1,
               1, T::AfterStart, tap});
    table.add({"drag", "drag PATH to PATH over SECONDS", "press on one object, move to the other, release", 5, 5,
               T::AfterStart, drag});
    table.add({"touch", "touch down X Y|PATH, touch move X Y, touch up X Y",
               "feed one event of touch 0 (screen pixels, or where a tap on PATH lands); the frames after see it",
               2, 3, T::AfterStart, touch});
    table.add({"back", "back", "press and release the device's back key", 0, 0, T::AfterStart, back});
}

} // namespace harness
