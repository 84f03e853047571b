/*
 * Script commands that move one finger over the screen, and checks of what objects show in
 * response. The touch commands change the pointer through Input and then advance a frame, so the
 * game sees each step in a frame of its own; a drag is a down, one or more moves and an up. The
 * checks find an object by path, read one component and record a mismatch as a failed expectation
 * without advancing the game. Words that cannot be parsed end the script instead.
 */
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "harness/commands.h"
#include "harness/script.h"

#include <algorithm>
#include <cmath>

namespace harness {

namespace {

// Reads the first two arguments, so the caller must know that they are there.
glm::vec2 screenPoint(const std::vector<std::string>& args)
{
    return {parseFloat(args[0], "X"), parseFloat(args[1], "Y")};
}

// The object at args[0]; a failed expectation (and nullptr) when there is none.
eng::GameObject* target(ScriptRunner& runner, const std::vector<std::string>& args)
{
    // Uses the engine's own lookup and not ScriptRunner::object, which would throw and end the
    // script.
    eng::GameObject* found = runner.engine().find(args[0]);
    if (found == nullptr) {
        runner.fail(args[0] + ": there is no such object");
    }
    return found;
}

// Touch down at a screen pixel, or where a tap on the object at PATH lands (a failed expectation when it
// cannot be touched now).
void touchDown(ScriptRunner& runner, const std::vector<std::string>& args)
{
    glm::vec2 point;
    // The number of words selects the form: two are a point, one is a path. A path containing a
    // space must therefore arrive as a single word.
    if (args.size() == 2) {
        point = screenPoint(args);
    } else {
        eng::GameObject* object = target(runner, args);
        if (object == nullptr) {
            return;
        }
        // This text stays in place when the run has no tapPoint hook; otherwise the hook can
        // replace it with its own reason.
        std::string why = "this run cannot tap objects";
        const auto& tapPoint = runner.hooks().tapPoint;
        auto found = tapPoint ? tapPoint(*object, why) : std::nullopt;
        if (!found) {
            // Returns before the press, so no touch is held and no frame passes after this
            // failure.
            runner.fail("touch down " + args[0] + ": " + why);
            return;
        }
        point = *found;
    }
    // The press is set before the frame runs, so it is that frame which sees it.
    eng::Input::of(runner.engine()).pointerDown(point);
    runner.advance(1);
}

// A straight move from where the finger is, one step a frame.
void touchMove(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto& input = eng::Input::of(runner.engine());
    // Read once before the loop, because each pointerMove changes the position and the steps are
    // measured from the start.
    glm::vec2 from = input.pointerPosition();
    glm::vec2 to = screenPoint(args);
    int frames = args.size() > 2 ? parseInt(args[2], "FRAMES") : 1;
    // With zero or fewer frames the loop below would not run and the finger would stay where it
    // was.
    if (frames < 1) {
        throw std::invalid_argument("FRAMES must be 1 or more");
    }
    for (int i = 1; i <= frames; ++i) {
        // From x 100 to 400 in three frames the finger is at 200, 300 and 400. The first step
        // already moves, and the last has a fraction of 1 and ends at the target.
        input.pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        runner.advance(1);
    }
}

void touchUp(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto& input = eng::Input::of(runner.engine());
    // Without a point the finger lifts where the last pointer call left it.
    input.pointerUp(args.empty() ? input.pointerPosition() : screenPoint(args));
    runner.advance(1);
}

void expectLineEnd(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject* object = target(runner, args);
    if (object == nullptr) {
        return;
    }
    auto* line = object->get<eng::LineRenderer>();
    // The points must not be empty, since the last one is read below. A missing line and an empty
    // one give the same failure.
    if (line == nullptr || line->points.empty()) {
        runner.fail(args[0] + " has no line with points");
        return;
    }
    float low = parseFloat(args[1], "MIN");
    float high = parseFloat(args[2], "MAX");
    float z = line->points.back().z;
    // Both ends are included, with a margin of 0.00001 for float rounding: with a MAX of 0.3, a z
    // of 0.300005 still passes.
    if (z < low - 1e-5f || z > high + 1e-5f) {
        runner.fail("expected the line of " + args[0] + " to end at z in [" + args[1] + ", " + args[2] +
                    "], it ends at " + eng::formatNumber(z));
    }
}

// Shared by the true/false checks. `read` returns the flag, or nothing when the object lacks the
// component, and that fails even when false is expected. `what` completes the message, as in "not
// to be playing".
void expectFlag(ScriptRunner& runner, const std::vector<std::string>& args, const std::string& what,
                const std::function<std::optional<bool>(eng::GameObject&)>& read)
{
    eng::GameObject* object = target(runner, args);
    if (object == nullptr) {
        return;
    }
    bool expected = parseBool(args[1], "the state");
    std::optional<bool> value = read(*object);
    if (!value) {
        runner.fail(args[0] + " has nothing that can be " + what);
    } else if (*value != expected) {
        runner.fail("expected " + args[0] + (expected ? " to be " : " not to be ") + what);
    }
}

void expectAnimator(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject* object = target(runner, args);
    if (object == nullptr) {
        return;
    }
    auto* animator = object->get<eng::Animator>();
    // A missing animator gets a placeholder state, so it fails through the same comparison and
    // message as a wrong state.
    std::string state = animator == nullptr ? "(no animator)" : animator->currentState();
    if (state != args[1]) {
        runner.fail("expected " + args[0] + " to play " + args[1] + ", it plays " + state);
    }
}

void expectRoots(ScriptRunner& runner, const std::vector<std::string>& args)
{
    int expected = parseInt(args[1], "COUNT");
    auto roots = runner.engine().roots();
    // Counts exact name matches among the root objects only, so children with that name are left
    // out. A COUNT of 0 checks that there are none.
    auto count =
        std::count_if(roots.begin(), roots.end(), [&](auto* root) { return root->name() == args[0]; });
    if (count != expected) {
        runner.fail("expected " + args[1] + " objects named " + args[0] +
                    " at the top of the scene, there are " + std::to_string(count));
    }
}

} // namespace

// The touch commands and checks here need a running game, so all are registered for after `start`.
// The argument limits given here are what let the handlers index their arguments.
void addTouchCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"touch down", "touch down X Y|PATH",
               "press touch 0 at a screen pixel (1080x1920, y down) or where a tap on PATH lands; one frame",
               1, 2, T::AfterStart, touchDown});
    table.add(
        {"touch move", "touch move X Y [FRAMES]",
         "move the held touch in a straight line to a screen pixel, one step a frame (1 frame by default)", 2,
         3, T::AfterStart, touchMove});
    table.add({"touch up", "touch up [X Y]", "release touch 0 where it is (or at a screen pixel); one frame",
               0, 2, T::AfterStart, touchUp});
    table.add({"expect line-end", "expect line-end PATH MIN MAX",
               "the z of the last point of the object's line", 3, 3, T::AfterStart, expectLineEnd});
    table.add({"expect pulsing", "expect pulsing PATH true|false",
               "whether the object's tween component is enabled", 2, 2, T::AfterStart,
               [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   expectFlag(runner, args, "pulsing", [](eng::GameObject& object) -> std::optional<bool> {
                       auto* tween = object.get<eng::TweenComponent>();
                       // This reads only the component's enabled flag, not whether a tween is
                       // moving anything at the moment.
                       return tween ? std::optional<bool>(tween->enabled()) : std::nullopt;
                   });
               }});
    table.add(
        {"expect interactable", "expect interactable PATH true|false", "the interactable flag of a button", 2,
         2, T::AfterStart, [](ScriptRunner& runner, const std::vector<std::string>& args) {
             expectFlag(runner, args, "interactable", [](eng::GameObject& object) -> std::optional<bool> {
                 auto* button = object.get<eng::Button>();
                 return button ? std::optional<bool>(button->interactable) : std::nullopt;
             });
         }});
    table.add({"expect playing", "expect playing PATH true|false",
               "whether the object's sound or particles play", 2, 2, T::AfterStart,
               [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   expectFlag(runner, args, "playing", [](eng::GameObject& object) -> std::optional<bool> {
                       // A sound takes precedence: on an object with both a sound and particles,
                       // only the sound is judged.
                       if (auto* source = object.get<eng::AudioSource>()) {
                           return source->isPlaying();
                       }
                       if (auto* particles = object.get<eng::ParticleSystem>()) {
                           return particles->isPlaying();
                       }
                       return std::nullopt;
                   });
               }});
    table.add({"expect animator", "expect animator PATH STATE", "the state the object's animator plays", 2, 2,
               T::AfterStart, expectAnimator});
    table.add({"expect roots", "expect roots NAME COUNT",
               "how many objects named NAME are roots of the scene", 2, 2, T::AfterStart, expectRoots});
}

} // namespace harness
