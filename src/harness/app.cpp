/*
 * Turns the command line into a help listing, a scripted run, an interactive run or an early exit.
 * parse fills one Options value, and runApp then prepares things in a fixed order: data folder,
 * configuration, frame log. A configuration or frame log that cannot be used therefore ends with
 * code 2 before a script or the interactive game begins. runApp owns the frame log and lends it as
 * a raw pointer, so it outlives whichever run uses it.
 */
#include "harness/app.h"

#include "engine/audio/synth.h"
#include "harness/commands.h"
#include "harness/frame_log.h"
#include "harness/host.h"
#include "harness/presentation.h"
#include "harness/script.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace harness {

namespace {

// An empty optional means the option was not given, which keeps `--seconds 0` distinct from no
// `--seconds`. Defaults for the folders are filled in by runApp, not here.
struct Options {
    bool headless = false;
    bool window = false;
    bool fresh = false;
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> configFile;
    std::optional<std::filesystem::path> outputDir;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> recordFile;
    std::optional<std::filesystem::path> frameLog;
    TestHooks test;
};

const char* usage = R"(Usage: tovisna [OPTIONS]

Tovisna, a dress-up and beauty-salon game.

Options:
  --headless            run without a window or audio device (offscreen rendering still works)
  --script FILE         drive the game with a play script (headless unless --window); exit 0 when
                        every expectation held, 1 when one failed, 2 when the script itself is wrong
  --window              with --script: play the script in a real window, frames paced by the display
                        and game time following the real clock, as a player sees it
  --data-dir DIR        keep settings, pictures and logs in DIR (default: $XDG_DATA_HOME/tovisna
                        or ~/.local/share/tovisna)
  --fresh               empty the data folder before starting
  --config FILE         override configuration values from a JSON object file
  --output-dir DIR      where a script's screenshots and dumps go (default: the current folder)
  --record FILE         in the window: write the taps, drags, back presses and the waits between
                        them as a play script that replays headless (--fresh --script FILE)
  --seconds N           without a script: run N seconds of game time, then quit (the window too)
  --frame-log FILE      write one CSV line per drawn frame: frame, scene, ms (from the start of its
                        update to its present), at_ms, game_s, dt_ms, covered, rss_mb, mark
  --help                show this text

For the window tests only:
  --test-state DIR      each SIGUSR1 writes the game's state (scene, objects with their screen
                        rectangles, settings, log) to DIR/state-N.json
  --test-hold-time N    game time stops after N seconds: the window still draws, nothing moves
)";

// Prints the reason to stderr and returns nullopt on a bad line, which runApp turns into exit code
// 2. A repeated option overwrites the earlier one, so the last value wins.
std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Advances the loop's own index, so the value is consumed: for `--seconds 5`, i moves from
        // the option to the 5, and the loop's ++i then steps past it. The next word is taken
        // whatever it looks like, so `--script --fresh` names a script called `--fresh`.
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "tovisna: " << name << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--config" || arg == "--output-dir" ||
                   arg == "--seconds" || arg == "--record" || arg == "--frame-log" || arg == "--test-state" ||
                   arg == "--test-hold-time") {
            auto given = value(arg.c_str());
            if (!given) {
                return std::nullopt;
            }
            if (arg == "--script") {
                options.script = *given;
            } else if (arg == "--data-dir") {
                options.dataDir = *given;
            } else if (arg == "--config") {
                options.configFile = *given;
            } else if (arg == "--output-dir") {
                options.outputDir = *given;
            } else if (arg == "--record") {
                options.recordFile = *given;
            } else if (arg == "--frame-log") {
                options.frameLog = *given;
            } else if (arg == "--test-state") {
                options.test.stateDir = *given;
            } else {
                char* end = nullptr;
                // strtod leaves end at the first character it could not use. No progress means no
                // number at all, and anything but the terminator means trailing text: `2.5`
                // passes, while `5s` stops at the `s` and is refused.
                double seconds = std::strtod(given->c_str(), &end);
                if (end == given->c_str() || *end != '\0' || seconds < 0) {
                    std::cerr << "tovisna: " << arg << " needs a number of seconds\n";
                    return std::nullopt;
                }
                (arg == "--seconds" ? options.seconds : options.test.holdTime) = seconds;
            }
        } else {
            std::cerr << "tovisna: unknown option '" << arg << "' (see --help)\n";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the two options conflict in whichever order they were given.
    if (options.window && options.headless) {
        std::cerr << "tovisna: --window and --headless exclude each other\n";
        return std::nullopt;
    }
    // Has to follow the conflict check: here headless is derived, not asked for. `--script f`
    // becomes headless, and `--script f --window` keeps its window.
    if (options.script && !options.window) {
        options.headless = true;
    }
    return options;
}

} // namespace

int runApp(int argc, char** argv)
{
    auto options = parse(argc, argv);
    if (!options) {
        return 2;
    }
    // Handled before anything with a side effect, so `--help --fresh` leaves the data folder
    // alone. Parsing has already succeeded by now, so an unknown option beside `--help` still ends
    // with 2.
    if (options->help) {
        std::cout << usage << "\nPlay-script commands:\n";
        for (const auto& command : CommandTable::standard().commands()) {
            // A command with an empty help text works in scripts but stays out of this listing.
            if (!command.help.empty()) {
                std::cout << "  " << command.usage << "\n      " << command.help << "\n";
            }
        }
        return 0;
    }
    eng::synth::prepareInBackground();
    std::filesystem::path dataDir = options->dataDir.value_or(defaultDataDir());
    // Has to happen before the path is handed to a run, which would otherwise start from the old
    // contents. The error_code overload reports filesystem errors through its argument instead of
    // throwing, and a folder that does not exist yet is no error.
    if (options->fresh) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    content::Config config;
    if (options->configFile) {
        try {
            // Warnings are printed and the run goes on with the merged values; only an exception
            // stops it.
            for (const auto& warning : config.mergeFile(*options->configFile)) {
                std::cerr << "tovisna: " << warning << "\n";
            }
        } catch (const std::exception& error) {
            std::cerr << "tovisna: " << error.what() << "\n";
            return 2;
        }
    }

    // Stays null without `--frame-log`, and the runs below then receive a null pointer. It is
    // declared outside the script branch because both kinds of run use it.
    std::unique_ptr<FrameLog> frameLog;
    if (options->frameLog) {
        frameLog = FrameLog::open(*options->frameLog);
        if (!frameLog) {
            return 2;
        }
    }
    // A script run takes this branch and returns from it, so `--seconds`, `--record` and the test
    // hooks have an effect only on the interactive path further down.
    if (options->script) {
        ScriptRunner runner(dataDir, config, options->outputDir.value_or(std::filesystem::current_path()));
        // The presentation is attached before runFile, so it is in place when the first step runs.
        // A window that cannot be attached ends with 1, before any step.
        if (!options->window) {
            attachHeadlessPresentation(runner, frameLog.get());
        } else if (!attachWindowPresentation(runner, config, frameLog.get())) {
            return 1;
        }
        ScriptResult result = runner.runFile(*options->script);
        if (result.exitCode == 0) {
            std::cout << "play script passed: " << options->script->string() << "\n";
        } else {
            std::cerr << result.failures.size() << " problem(s) in " << options->script->string() << "\n";
        }
        return result.exitCode;
    }
    // Reached only without a script, so headless can be true here only because `--headless` was
    // typed; parse sets it by itself for scripts alone.
    if (options->recordFile && options->headless) {
        std::cerr << "tovisna: --record records a player at the window; leave out --headless\n";
        return 2;
    }
    return runInteractive(dataDir, config, options->headless, options->seconds, options->recordFile,
                          frameLog.get(), options->test);
}

} // namespace harness
