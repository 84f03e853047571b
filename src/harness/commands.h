#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace harness {

class ScriptRunner;

// When a command may stand in a script.
enum class CommandTime {
    Anytime,     // before or after `start`
    BeforeStart, // prepares the run
    AfterStart,  // needs the game running
};

// One play-script command. Two-word names ("expect position", "platform ads") are matched on the
// first two words of a line, one-word names on the first; the rest of the line is the arguments.
struct Command {
    std::string name;
    std::string usage; // the argument shape, e.g. "tap PATH"; shown in errors and in --help
    std::string help;  // one line for --help and the README
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0; // anyArgs for no upper bound
    CommandTime time = CommandTime::AfterStart;
    // Runs the command. `args` are the words after the name. A malformed line throws
    // std::invalid_argument (the script is wrong, exit 2); an expectation that does not hold calls
    // runner.fail(...) and returns.
    std::function<void(ScriptRunner& runner, const std::vector<std::string>& args)> run;

    static constexpr std::size_t anyArgs = static_cast<std::size_t>(-1);
};

class CommandTable {
public:
    void add(Command command);
    // The command a line's words name, or nullptr.
    const Command* find(const std::vector<std::string>& words) const;
    // The command and its arguments for a line's words, checked against the command's argument count
    // and its time (before or after `start`); a line that fits no command raises std::invalid_argument.
    struct Resolved {
        const Command* command;
        std::vector<std::string> args;
    };
    Resolved resolve(const std::vector<std::string>& words, bool started) const;
    const std::vector<Command>& commands() const { return commands_; }
    // Every command of the game's harness, one group per area.
    static const CommandTable& standard();

private:
    const Command* findExact(const std::string& name) const;
    // The second words of the two-word commands that start with `first`, comma-separated; empty when none.
    std::string secondWordsOf(const std::string& first) const;

    std::vector<Command> commands_;
};

// The groups of commands; each lives in its own file and adds its entries to the table.
void addRunCommands(CommandTable& table);         // setting, config, seed, start, wait, frames, invoke, set
void addInputCommands(CommandTable& table);       // tap, drag, back
void addOutputCommands(CommandTable& table);      // screenshot, dump
void addExpectCommands(CommandTable& table);      // expect scene|setting|active|log|...
void addPlatformCommands(CommandTable& table);    // platform ..., expect opened-url|banner|ad
void addMonkeyCommands(CommandTable& table);      // monkey (the random player of the soak runs)
void addPlacementCommands(CommandTable& table);   // expect position|on-screen
void addShareCommands(CommandTable& table);       // expect shared|picture|pixel|same-pixel
void addUiCommands(CommandTable& table);          // press, release, until tappable, expect drawn-scale
void addMultiTouchCommands(CommandTable& table);  // finger2 down|up
void addParticleCommands(CommandTable& table);    // particle-hit, expect layer|alpha
void addTouchCommands(CommandTable& table);       // touch down|move|up, expect line-end|pulsing|animator|...
void addPlaythroughCommands(CommandTable& table); // expect no-error-log

// The words of one script line: '#' outside double quotes starts a comment; double quotes group
// words, and \n, \" and \\ inside them are a line break, a quote and a backslash. An unclosed quote
// raises std::invalid_argument.
std::vector<std::string> readLine(const std::string& line);

// Argument readers shared by the commands; each throws std::invalid_argument naming `what`.
int parseInt(const std::string& text, const std::string& what);
float parseFloat(const std::string& text, const std::string& what);
bool parseBool(const std::string& text, const std::string& what);
// Seconds of game time as whole frames of 1/60 s; negative, non-finite and over-an-hour values are
// refused.
int parseDuration(const std::string& text, const std::string& what);
// One script step may cover at most an hour of game time; more is a typing error, not a test.
constexpr int maxFrames = 60 * 60 * 60;
// `invoke COMPONENT OPERATION [ARGS...]`: calls an operation of the first live component of a type
// with its arguments read from words (std::invalid_argument when they do not fit).
void invokeOperation(ScriptRunner& runner, const std::vector<std::string>& args);

std::string joinWords(const std::vector<std::string>& words, std::size_t first = 0);

} // namespace harness
