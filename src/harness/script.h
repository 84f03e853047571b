#pragma once

#include "harness/host.h"

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace harness {

// Hooks the script runner needs from the presentation layer; left empty in runs without it.
struct ScriptHooks {
    // Screen point where a tap on the object lands, or an error text when it cannot be tapped
    // (hidden, off screen, covered by another target).
    std::function<std::optional<glm::vec2>(eng::GameObject&, std::string& why)> tapPoint;
    // Writes a PNG of the frame just drawn; returns an error text on failure.
    std::function<std::optional<std::string>(const std::filesystem::path&)> screenshot;
    // Runs one frame of the game and returns the game time it advanced (a window's frame follows the
    // real clock); empty: a frame of ScriptRunner::frameTime.
    std::function<float()> frame;
    // Notes the text of a `mark` line (into the frame log); empty: marks are ignored.
    std::function<void(const std::string&)> mark;
};

struct ScriptResult {
    int exitCode = 0; // 0 every expectation held, 1 some failed, 2 the script itself is wrong
    std::vector<std::string> failures;
};

// Runs a play script: one command per line, '#' starts a comment. Commands before `start` prepare the
// run; everything after advances the game in fixed frames of 1/60 s (or, in a window, in frames paced
// by the display).
class ScriptRunner {
public:
    static constexpr float frameTime = 1.0f / 60.0f;

    ScriptRunner(std::filesystem::path dataDir, content::Config config, std::filesystem::path outputDir,
                 ScriptHooks hooks = {});

    ScriptResult runFile(const std::filesystem::path& script);
    ScriptResult run(const std::vector<std::string>& lines);

    void setHooks(ScriptHooks hooks) { hooks_ = std::move(hooks); }
    // Called once the host exists, before `start`: the presentation layer attaches itself here.
    std::function<void(GameHost&)> onHostCreated;

    // What the commands (harness/commands.h) work with.
    GameHost& host() { return *host_; }
    eng::Engine& engine() { return host_->engine(); }
    const ScriptHooks& hooks() const { return hooks_; }
    // Records that an expectation did not hold, with the line number; the script goes on.
    void fail(const std::string& message);
    // Advances the game by `frames` frames (of frameTime, unless the hooks' frame paces them).
    void advance(int frames);
    // Advances the game by the game time of `frames` frames of frameTime: the same frames headless; in
    // a window, frames until that much game time has passed, however long each took.
    void advanceTime(int frames);
    // The object at a path, or a std::runtime_error naming it.
    eng::GameObject& object(const std::string& path);
    // The first live component of a type, an active one before an inactive one.
    eng::Component& firstComponent(const std::string& type);
    // A file the script names, inside the output folder (a path that would leave it is a script error);
    // its folder is made.
    std::filesystem::path outputPath(const std::string& name) const;
    int lineNumber() const { return lineNumber_; }

private:
    void execute(const std::vector<std::string>& words);

    std::filesystem::path dataDir_;
    content::Config config_;
    std::filesystem::path outputDir_;
    ScriptHooks hooks_;
    std::unique_ptr<GameHost> host_;
    int lineNumber_ = 0;
    std::vector<std::string> failures_;
};

// `name` as a path inside `folder`; an absolute path or one that climbs out with ".." raises
// std::invalid_argument naming `what`.
std::filesystem::path insideFolder(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& what);

} // namespace harness
