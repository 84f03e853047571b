/*
 * Writes files at a script's request: a picture through the runner's screenshot hook, or the
 * game's state as indented JSON. Both commands pass the given name through runner.outputPath and
 * report trouble with runner.fail.
 */
#include "harness/commands.h"
#include "harness/dump.h"
#include "harness/script.h"

#include <fstream>

namespace harness {

namespace {

void screenshot(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto file = runner.outputPath(args[0]);
    if (!runner.hooks().screenshot) {
        runner.fail("screenshot: this run has no renderer");
        return;
    }
    // The hook returns a message on failure and nothing on success, so a value here means an
    // error.
    if (auto error = runner.hooks().screenshot(file)) {
        runner.fail("screenshot " + args[0] + ": " + *error);
    }
}

void dump(ScriptRunner& runner, const std::vector<std::string>& args)
{
    std::ofstream out(runner.outputPath(args[0]));
    out << dumpState(runner.engine()).dump(2) << "\n";
    // A stream that failed to open stays failed and ignores output, so this one check covers
    // opening as well.
    if (!out) {
        runner.fail("dump " + args[0] + ": cannot write the file");
    }
}

} // namespace

void addOutputCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"screenshot", "screenshot FILE", "write a PNG of the frame just drawn", 1, 1, T::AfterStart,
               screenshot});
    table.add({"dump", "dump FILE", "write the scene, settings, object tree and log as JSON", 1, 1,
               T::AfterStart, dump});
}

} // namespace harness
