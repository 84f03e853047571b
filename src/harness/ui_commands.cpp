/*
 * Script commands that put a finger on UI objects, wait for an object to become tappable, check
 * the scale an element is drawn at and switch link opening on or off. The handlers index their
 * arguments without checking how many there are, so they depend on the counts registered with them
 * in addUiCommands(). A command that was written correctly but did not succeed goes to
 * runner.fail(), while wrong wording throws std::invalid_argument with the usage text.
 */
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "harness/commands.h"
#include "harness/script.h"
#include "platform/url_opener.h"

#include <cmath>
#include <stdexcept>

namespace harness {

namespace {

std::optional<glm::vec2> tapPointOf(ScriptRunner& runner, const std::string& path, std::string& why)
{
    eng::GameObject* target = runner.engine().find(path);
    if (target == nullptr) {
        why = "no such object";
        return std::nullopt;
    }
    // Set before the hook is looked at, so a run without one reports this reason. The hook
    // receives the same string and can put its own reason there.
    why = "this run cannot tap objects";
    const auto& tapPoint = runner.hooks().tapPoint;
    return tapPoint ? tapPoint(*target, why) : std::nullopt;
}

void press(ScriptRunner& runner, const std::vector<std::string>& args)
{
    std::string why;
    auto point = tapPointOf(runner, args[0], why);
    if (!point) {
        runner.fail("press " + args[0] + ": " + why);
        return;
    }
    // The touch stays down after the command ends, until a release line lifts it. The frame runs
    // after the touch is set, so the next line sees its effect.
    eng::Input::of(runner.engine()).pointerDown(*point);
    runner.advance(1);
}

void release(ScriptRunner& runner, const std::vector<std::string>&)
{
    auto& input = eng::Input::of(runner.engine());
    if (const eng::Touch* touch = input.touchOf(0)) {
        // Lifts at the touch's own position, so the pressed object may have moved or gone since.
        input.pointerUp(touch->position);
        runner.advance(1);
        return;
    }
    runner.fail("release: no finger is down");
}

// Advances frame by frame until the object can be tapped, so the next line acts in the first frame
// a player could.
void untilTappable(ScriptRunner& runner, const std::vector<std::string>& args)
{
    if (args[0] != "tappable" || args[2] != "within") {
        throw std::invalid_argument("usage: until tappable PATH within SECONDS");
    }
    float seconds = parseFloat(args[3], "SECONDS");
    // Rounded, because float division can land just under a whole number. With frames of 0.02 s,
    // 0.5 s gives 25 frames, so 26 checks with 25 advances between them.
    int frames = static_cast<int>(std::lround(seconds / ScriptRunner::frameTime));
    std::string why;
    for (int i = 0; i <= frames; ++i) {
        if (tapPointOf(runner, args[1], why)) {
            return;
        }
        // No frame is run after the last check, and 0 seconds still checks once without advancing.
        if (i < frames) {
            runner.advance(1);
        }
    }
    runner.fail(args[1] + " was not tappable within " + args[3] + " s: " + why);
}

// The factor between the size an element is drawn at and its laid-out size (a pressed button's
// feedback, a pulse), read across x.
void expectDrawnScale(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject* found = runner.engine().find(args[0]);
    auto element = found != nullptr ? eng::UiSystem::of(runner.engine()).element(*found) : std::nullopt;
    if (!element) {
        runner.fail("expect drawn-scale " + args[0] + ": no such UI element");
        return;
    }
    float scale = element->canvasScale().x;
    float value = parseFloat(args[2], "VALUE");
    bool held = false;
    if (args[1] == "below") {
        held = scale < value;
    } else if (args[1] == "above") {
        held = scale > value;
    } else if (args[1] == "equal") {
        // A tolerance is needed as scales are computed floats: against 0.95, a scale of 0.95004 is
        // equal and 0.9502 is not.
        held = std::abs(scale - value) < 1e-4f;
    } else {
        throw std::invalid_argument("usage: expect drawn-scale PATH below|above|equal VALUE");
    }
    if (!held) {
        runner.fail("expected " + args[0] + " drawn at a scale " + args[1] + " " + args[2] +
                    ", it is drawn at " + eng::formatNumber(scale));
    }
}

void platformLinks(ScriptRunner& runner, const std::vector<std::string>& args)
{
    if (args[0] != "open" && args[0] != "fail") {
        throw std::invalid_argument("usage: platform links open|fail");
    }
    platform::UrlOpener::of(runner.engine()).setUnavailable(args[0] == "fail");
}

} // namespace

// The two numbers in each entry are the argument counts the handlers rely on. Fixed words count
// too, so until has 4: tappable, the path, within and the seconds.
void addUiCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"press", "press PATH", "put touch 0 down on the object and hold it (one frame)", 1, 1,
               T::AfterStart, press});
    table.add({"release", "release", "lift touch 0 where it is (one frame)", 0, 0, T::AfterStart, release});
    table.add({"until", "until tappable PATH within SECONDS",
               "advance frame by frame until the object could be tapped (fails after SECONDS)", 4, 4,
               T::AfterStart, untilTappable});
    table.add({"platform links", "platform links open|fail",
               "whether links open (recorded) or fail as on a device with nothing to open them", 1, 1,
               T::Anytime, platformLinks});
    table.add({"expect drawn-scale", "expect drawn-scale PATH below|above|equal VALUE",
               "the scale a UI element is drawn at (its press feedback and every scale above it)", 3, 3,
               T::AfterStart, expectDrawnScale});
}

} // namespace harness
