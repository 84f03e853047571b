/*
 * Compares the game's state with the words of a script line and registers these checks in the
 * command table. A state that differs is reported through runner.fail, after which the check
 * returns; an argument that cannot be read throws std::invalid_argument instead. The checks index
 * args without testing its size, because CommandTable::resolve has already enforced the counts
 * given at registration. Those numbers and the indexes used in a check must therefore change
 * together.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "harness/commands.h"
#include "harness/dump.h"
#include "harness/script.h"

#include <algorithm>
#include <filesystem>

namespace harness {

namespace {

// A word made only of digits is compared with the scene's index, any other with its name: `2`
// means index 2, `Salon2` a name. A scene whose name is all digits can thus be checked only by
// index, and `-1` counts as a name because of its sign.
void expectScene(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto& scenes = runner.engine().scenes();
    int index = scenes.activeIndex();
    const std::string& name = scenes.activeName();
    // all_of is true for an empty range, so without the first test an empty word would go to
    // parseInt and throw instead of being compared as a name.
    bool numeric = !args[0].empty() && std::all_of(args[0].begin(), args[0].end(), ::isdigit);
    bool held = numeric ? index == parseInt(args[0], "INDEX") : name == args[0];
    if (!held) {
        runner.fail("expected scene " + args[0] + ", the game shows scene " + std::to_string(index) + " (" +
                    name + ")");
    }
}

void expectSetting(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto& settings = runner.engine().settings();
    bool present = settings.hasKey(args[0]);
    // Handled before parseInt, which would reject the word as not being a number.
    if (args[1] == "absent") {
        if (present) {
            runner.fail("expected no setting " + args[0] + ", it holds " +
                        std::to_string(settings.getInt(args[0])));
        }
        return;
    }
    // Read before presence is looked at, so a malformed VALUE is a script error whether or not the
    // key exists.
    int expected = parseInt(args[1], "VALUE");
    // Presence is tested on its own, so a missing key is reported as absent and not by whatever
    // number getInt gives for it.
    if (!present) {
        runner.fail("expected setting " + args[0] + " = " + args[1] + ", it is absent");
    } else if (settings.getInt(args[0]) != expected) {
        runner.fail("expected setting " + args[0] + " = " + args[1] + ", it holds " +
                    std::to_string(settings.getInt(args[0])));
    }
}

// The state word is parsed before the lookup, so a misspelt `true` is a script error even when the
// object is missing. A missing object fails for `false` as well: being inactive and not existing
// are different answers.
void expectActive(ScriptRunner& runner, const std::vector<std::string>& args)
{
    bool expected = parseBool(args[1], "the state");
    eng::GameObject* found = runner.engine().find(args[0]);
    if (found == nullptr) {
        runner.fail("expected " + args[0] + " to be " + args[1] + ", there is no such object");
    } else if (found->activeInHierarchy() != expected) {
        runner.fail("expected " + args[0] + " active " + args[1] + ", it is " +
                    (found->activeInHierarchy() ? "active" : "inactive"));
    }
}

// Looks at the object's own flag, whatever its parents do. Under an inactive parent, an object
// whose flag is on satisfies both `expect active-self X true` and `expect active X false`.
void expectActiveSelf(ScriptRunner& runner, const std::vector<std::string>& args)
{
    bool expected = parseBool(args[1], "the state");
    eng::GameObject* found = runner.engine().find(args[0]);
    if (found == nullptr) {
        runner.fail("expected " + args[0] + "'s own flag " + args[1] + ", there is no such object");
    } else if (found->activeSelf() != expected) {
        runner.fail("expected " + args[0] + "'s own active flag " + args[1] + ", it is " +
                    (found->activeSelf() ? "true" : "false"));
    }
}

// Plain substring search, with case and blanks significant. An empty text is found in any line, so
// it is true as soon as the log holds one.
bool logHasLineContaining(eng::Engine& engine, const std::string& text)
{
    const auto& lines = engine.log().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const eng::LogLine& line) { return line.text.find(text) != std::string::npos; });
}

// The parenthesised words take part in the comparison like a real label, so one test covers every
// case and the message tells a missing object from one without a text component. A label with a
// line break can be matched by writing `\n` inside quotes.
void expectText(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject* found = runner.engine().find(args[0]);
    std::string shown = "(no such object)";
    if (found != nullptr) {
        auto* label = found->get<eng::Text>();
        shown = label != nullptr ? label->text : "(no text)";
    }
    if (shown != args[1]) {
        runner.fail("expected " + args[0] + " to show \"" + args[1] + "\", it shows \"" + shown + "\"");
    }
}

void expectImage(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject* found = runner.engine().find(args[0]);
    std::string shown = "(no such object)";
    if (found != nullptr) {
        auto* picture = found->get<eng::Image>();
        // The order matters: the component is tested before its sprite, and the sprite before its
        // id, so nothing null is dereferenced.
        shown = picture == nullptr ? "(no image)" : picture->sprite ? picture->sprite->id : "(no sprite)";
    }
    if (shown != args[1]) {
        runner.fail("expected " + args[0] + " to show \"" + args[1] + "\", it shows \"" + shown + "\"");
    }
}

void expectSprite(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::GameObject* found = runner.engine().find(args[0]);
    // A missing object and an object without a renderer both end as null here, so both are
    // reported as "(no sprite renderer)".
    auto* renderer = found != nullptr ? found->get<eng::SpriteRenderer>() : nullptr;
    std::string shown = renderer == nullptr ? "(no sprite renderer)"
                        : renderer->sprite  ? renderer->sprite->id
                                            : "(no sprite)";
    if (shown != args[1]) {
        runner.fail("expected " + args[0] + " to show " + args[1] + ", it shows " + shown);
    }
}

void expectFile(ScriptRunner& runner, const std::vector<std::string>& args)
{
    // The path is taken relative to the data folder, not the current one. exists is true for a
    // folder too, so this does not prove a regular file.
    if (!std::filesystem::exists(insideFolder(runner.host().dataDir(), args[0], "RELATIVE_PATH"))) {
        runner.fail("expected the file " + args[0] + " in the data folder");
    }
}

// A missing object counts as not tappable, so unlike `expect active`, this check holds for it when
// `false` is expected. The same goes for a run without a tapPoint hook.
void expectTappable(ScriptRunner& runner, const std::vector<std::string>& args)
{
    bool expected = parseBool(args[1], "the state");
    eng::GameObject* found = runner.engine().find(args[0]);
    const auto& tapPoint = runner.hooks().tapPoint;
    std::string why = "this run cannot tap objects";
    // The order of the && terms matters: the object must exist before it is dereferenced, and the
    // hook must be set before it is called. The text set in `why` beforehand fits the case where
    // the hook is not set.
    bool tappable = found != nullptr && tapPoint && tapPoint(*found, why).has_value();
    if (found == nullptr) {
        why = "there is no such object";
    }
    if (tappable != expected) {
        runner.fail("expected " + args[0] +
                    (expected ? " to be tappable, but " + why : " not to be tappable"));
    }
}

void expectField(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::Component& component = runner.firstComponent(args[0]);
    nlohmann::json value = fieldValue(component, args[1]);
    if (value.is_null()) {
        throw std::invalid_argument(args[0] + " has no field '" + args[1] + "'");
    }
    // The comparison is between texts. A string is taken as it is, since dump() would put quotes
    // around it; other values use dump(), so an integer reads `5`, a whole floating-point value
    // `5.0` and a flag `true`.
    std::string shown = value.is_string() ? value.get<std::string>() : value.dump();
    if (shown != args[2]) {
        runner.fail("expected " + args[0] + "." + args[1] + " = " + args[2] + ", it is " + shown);
    }
}

} // namespace

// Each entry lists name, usage, help, least and most arguments, time and function. Checks that
// read settings, the log or the disk are allowed at any time; those that look at scenes, objects
// or components need the game running.
void addExpectCommands(CommandTable& table)
{
    using T = CommandTime;
    constexpr auto any = Command::anyArgs;
    table.add(
        {"expect scene", "expect scene INDEX|NAME", "the active scene", 1, 1, T::AfterStart, expectScene});
    table.add({"expect setting", "expect setting KEY VALUE|absent", "a stored setting", 2, 2, T::Anytime,
               expectSetting});
    table.add({"expect active", "expect active PATH true|false", "whether the object is active in hierarchy",
               2, 2, T::AfterStart, expectActive});
    table.add({"expect active-self", "expect active-self PATH true|false", "the object's own active flag", 2,
               2, T::AfterStart, expectActiveSelf});
    // Takes any number of words and joins them with single spaces, so TEXT needs quotes only when
    // it holds a '#', a quote, or blanks that must be kept exactly.
    table.add({"expect log", "expect log TEXT", "some log line is exactly TEXT", 1, any, T::Anytime,
               [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   std::string text = joinWords(args);
                   if (!runner.engine().log().contains(text)) {
                       runner.fail("expected the log line \"" + text + "\"");
                   }
               }});
    table.add({"expect no-log", "expect no-log TEXT", "no log line is exactly TEXT", 1, any, T::Anytime,
               [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   std::string text = joinWords(args);
                   if (runner.engine().log().contains(text)) {
                       runner.fail("expected no log line \"" + text + "\"");
                   }
               }});
    table.add({"expect log-containing", "expect log-containing TEXT", "some log line contains TEXT", 1, any,
               T::Anytime, [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   std::string text = joinWords(args);
                   if (!logHasLineContaining(runner.engine(), text)) {
                       runner.fail("expected a log line containing \"" + text + "\"");
                   }
               }});
    table.add({"expect no-log-containing", "expect no-log-containing TEXT", "no log line contains TEXT", 1,
               any, T::Anytime, [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   std::string text = joinWords(args);
                   if (logHasLineContaining(runner.engine(), text)) {
                       runner.fail("expected no log line containing \"" + text + "\"");
                   }
               }});
    // At most two arguments, so a text of several words must be quoted here, unlike in the log
    // checks above.
    table.add({"expect text", "expect text PATH TEXT", "the UI text the object shows", 2, 2, T::AfterStart,
               expectText});
    table.add({"expect image", "expect image PATH ID", "the art id of the object's UI image", 2, 2,
               T::AfterStart, expectImage});
    table.add({"expect sprite", "expect sprite PATH ID", "the art id of the object's sprite", 2, 2,
               T::AfterStart, expectSprite});
    table.add({"expect file", "expect file RELATIVE_PATH", "a file exists in the data folder", 1, 1,
               T::Anytime, expectFile});
    table.add({"expect tappable", "expect tappable PATH true|false",
               "whether a tap on the object would land on it", 2, 2, T::AfterStart, expectTappable});
    table.add({"expect field", "expect field COMPONENT FIELD VALUE",
               "a field of the first live component of that type", 3, 3, T::AfterStart, expectField});
}

} // namespace harness
