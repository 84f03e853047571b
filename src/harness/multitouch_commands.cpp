/*
 * Holds a second touch, number 1, while other script commands go on. finger2 down presses at an
 * object's tap point or at given pixels and finger2 up lifts it; neither advances a frame, so the
 * commands after them supply the frames in which the game sees the change.
 */
#include "engine/input/input.h"
#include "harness/commands.h"
#include "harness/script.h"

namespace harness {

namespace {

// A second finger rests on the screen (at an object, or at screen pixels) until it is lifted; taps and
// drags meanwhile are the first finger.
void secondFinger(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto& input = eng::Input::of(runner.engine());
    if (args[0] == "up") {
        if (args.size() != 1) {
            throw std::invalid_argument("usage: finger2 up");
        }
        input.fingerUp(1);
        return;
    }
    if (args[0] != "down" || args.size() < 2 || args.size() > 3) {
        throw std::invalid_argument("usage: finger2 down PATH|X Y, or finger2 up");
    }
    glm::vec2 at{0.0f};
    // The number of words picks the form: down with two more is a pair of pixels, with one more
    // the path of an object.
    if (args.size() == 3) {
        at = {parseFloat(args[1], "X"), parseFloat(args[2], "Y")};
    } else {
        eng::GameObject* target = runner.engine().find(args[1]);
        std::string why = target == nullptr ? "no such object" : "this run cannot tap objects";
        const auto& tapPoint = runner.hooks().tapPoint;
        // The target is tested before the hook is called, so a null pointer is not dereferenced
        // and why keeps the text that fits the cause.
        std::optional<glm::vec2> point =
            target != nullptr && tapPoint ? tapPoint(*target, why) : std::nullopt;
        if (!point) {
            runner.fail("finger2 down " + args[1] + ": " + why);
            return;
        }
        at = *point;
    }
    input.fingerDown(1, at);
}

} // namespace

void addMultiTouchCommands(CommandTable& table)
{
    table.add({"finger2", "finger2 down PATH|X Y | finger2 up",
               "a second finger rests on an object or at screen pixels, or lifts", 1, 3,
               CommandTime::AfterStart, secondFinger});
}

} // namespace harness
