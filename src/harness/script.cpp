/*
 * Runs a play script against a game host of its own, one line at a time. Each line is split into
 * words, resolved to a command and run, and the command calls back into the runner to advance
 * frames, look up objects or report failures. Problems take two routes: fail() notes an
 * expectation that did not hold and lets the script go on, ending in exit code 1, while an
 * exception stops the script at that line with exit code 2. The host is created by run(), so
 * host() and engine() must not be used before that.
 */
#include "harness/script.h"

#include "engine/core/types.h"
#include "harness/commands.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace harness {

ScriptRunner::ScriptRunner(std::filesystem::path dataDir, content::Config config,
                           std::filesystem::path outputDir, ScriptHooks hooks)
    : dataDir_(std::move(dataDir)), config_(std::move(config)), outputDir_(std::move(outputDir)),
      hooks_(std::move(hooks))
{
}

ScriptResult ScriptRunner::runFile(const std::filesystem::path& script)
{
    std::ifstream in(script);
    if (!in) {
        std::cerr << script.string() << ": cannot read the script\n";
        return ScriptResult{2, {"cannot read " + script.string()}};
    }
    // The whole script is read before the host is made, so an unreadable file never starts a game.
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return run(lines);
}

ScriptResult ScriptRunner::run(const std::vector<std::string>& lines)
{
    // Each run gets a new host, which stays alive after run() returns.
    host_ = std::make_unique<GameHost>(dataDir_, config_);
    if (onHostCreated) {
        onHostCreated(*host_);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lineNumber_ = static_cast<int>(i) + 1;
        try {
            auto words = readLine(lines[i]);
            // A line without words is skipped but still counted, so line numbers in messages match
            // the script.
            if (words.empty()) {
                continue;
            }
            execute(words);
        } catch (const std::invalid_argument& error) {
            std::string message = "line " + std::to_string(lineNumber_) + ": " + error.what();
            std::cerr << message << "\n";
            return ScriptResult{2, {message}};
        } catch (const std::exception& error) {
            // A missing object or component arrives here as std::runtime_error and stops the
            // script just as a badly written line does.
            std::string message = "line " + std::to_string(lineNumber_) + ": " + error.what();
            std::cerr << message << "\n";
            return ScriptResult{2, {message}};
        }
    }
    ScriptResult result;
    result.failures = failures_;
    result.exitCode = failures_.empty() ? 0 : 1;
    return result;
}

void ScriptRunner::fail(const std::string& message)
{
    std::string text = "line " + std::to_string(lineNumber_) + ": " + message;
    std::cerr << text << "\n";
    failures_.push_back(text);
}

void ScriptRunner::advance(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Counts calls and ignores the time the hook returns, so `frames 10` is ten frames however
        // long each takes.
        if (hooks_.frame) {
            hooks_.frame();
        } else {
            host_->frame(frameTime);
        }
    }
}

void ScriptRunner::advanceTime(int frames)
{
    if (!hooks_.frame) {
        advance(frames);
        return;
    }
    // Half a frame short counts as there, so fixed frames come out at exactly `frames`.
    double until = (double(frames) - 0.5) * double(frameTime);
    // For 60 frames the limit is 59.5/60, about 0.992 s: 59 fixed frames reach 0.983 and the 60th
    // ends the loop. At 144 frames a second it takes 143. Zero frames gives a negative limit and
    // runs none. The hook has to report time passing for the loop to end.
    for (double played = 0.0; played < until;) {
        played += double(hooks_.frame());
    }
}

eng::GameObject& ScriptRunner::object(const std::string& path)
{
    eng::GameObject* found = host_->engine().find(path);
    if (found == nullptr) {
        throw std::runtime_error("no object at '" + path + "'");
    }
    return *found;
}

eng::Component& ScriptRunner::firstComponent(const std::string& type)
{
    // An unregistered type name is a mistake in the script; a known type with nothing alive is
    // reported separately below.
    const eng::TypeInfo* info = eng::TypeRegistry::global().find(type);
    if (info == nullptr) {
        throw std::invalid_argument("unknown component type '" + type + "'");
    }
    eng::Component* active = nullptr;
    eng::Component* any = nullptr;
    // Visits every object, remembering the first match and the first one whose object is active in
    // the hierarchy. The component's own enabled flag is not considered.
    host_->engine().forEachObject([&](eng::GameObject& object) {
        for (auto& component : object.components()) {
            if (component->isDestroyed() || !info->isInstance(*component)) {
                continue;
            }
            if (any == nullptr) {
                any = component.get();
            }
            if (active == nullptr && object.activeInHierarchy()) {
                active = component.get();
            }
        }
    });
    eng::Component* chosen = active != nullptr ? active : any;
    if (chosen == nullptr) {
        throw std::runtime_error("no live " + type + " in the game");
    }
    return *chosen;
}

std::filesystem::path ScriptRunner::outputPath(const std::string& name) const
{
    std::filesystem::path path = insideFolder(outputDir_, name, "FILE");
    // A folder that cannot be made is not reported here; it is left to show when the file is
    // opened.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

std::filesystem::path insideFolder(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& what)
{
    std::filesystem::path relative(name);
    bool climbs =
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    // Whole path parts are compared, so `a..b.png` passes, while `shots/../a.png` is refused
    // although it would stay inside. The root check is needed because joining a folder with an
    // absolute path yields the absolute path alone.
    if (name.empty() || relative.has_root_path() || climbs) {
        throw std::invalid_argument(what + " must be a relative path that stays inside " + folder.string() +
                                    ", not '" + name + "'");
    }
    return folder / relative;
}

void ScriptRunner::execute(const std::vector<std::string>& words)
{
    // Command names may be two words, such as `touch down`, so the table decides where the
    // arguments begin. It also gets the started state, which the commands' allowed times depend
    // on.
    auto [command, args] = CommandTable::standard().resolve(words, host_->started());
    command->run(*this, args);
}

} // namespace harness
