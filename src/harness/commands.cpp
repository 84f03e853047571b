/*
 * Holds the play-script vocabulary: it splits a line into words, finds the command they name and
 * offers shared readers for numbers, flags and durations. The words from readLine are what resolve
 * takes, and resolve gives back the command with the words left after its name. Mistakes in a
 * script line are raised as std::invalid_argument, while a command defined twice is a
 * std::logic_error, since that is a mistake in the program. The shared table is filled once and
 * then handed out as const.
 */
#include "harness/commands.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace harness {

// Names must be unique because findExact stops at the first match, so a second entry of the same
// name could not be reached.
void CommandTable::add(Command command)
{
    if (findExact(command.name) != nullptr) {
        throw std::logic_error("the play-script command '" + command.name + "' is defined twice");
    }
    commands_.push_back(std::move(command));
}

// The result points into commands_, so a later add may reallocate the vector and leave it
// dangling. The table from standard() has all its entries before it is handed out.
const Command* CommandTable::findExact(const std::string& name) const
{
    for (const auto& command : commands_) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

const Command* CommandTable::find(const std::vector<std::string>& words) const
{
    if (words.empty()) {
        return nullptr;
    }
    // The longer name goes first: `expect scene 2` is looked up as "expect scene", and only when
    // that fails as "expect", so a one-word command cannot hide a two-word one.
    if (words.size() >= 2) {
        if (const Command* twoWords = findExact(words[0] + " " + words[1])) {
            return twoWords;
        }
    }
    return findExact(words[0]);
}

std::string CommandTable::secondWordsOf(const std::string& first) const
{
    std::string known;
    for (const auto& command : commands_) {
        // The part before the space has to equal `first` as a whole: "touch down" answers to
        // "touch" but not to "tou". With "touch down" and "touch move" in the table, "touch" gives
        // "down, move".
        std::size_t space = command.name.find(' ');
        if (space != std::string::npos && command.name.compare(0, space, first) == 0 &&
            space == first.size()) {
            known += (known.empty() ? "" : ", ") + command.name.substr(space + 1);
        }
    }
    return known;
}

// Checks the name, then the argument count, then the time, so a line with several mistakes is
// reported by the first of these.
CommandTable::Resolved CommandTable::resolve(const std::vector<std::string>& words, bool started) const
{
    // A quoted name ("expect scene") is one word: it names no command, and its arguments would start
    // past the end of the words.
    if (words.empty()) {
        throw std::invalid_argument("a step needs a command");
    }
    if (words[0].find(' ') != std::string::npos) {
        throw std::invalid_argument("unknown command '" + words[0] + "': a command's words are not quoted");
    }
    const Command* command = find(words);
    if (command == nullptr) {
        if (words[0] == "expect") {
            throw std::invalid_argument(words.size() < 2 ? "usage: expect WHAT ..."
                                                         : "unknown expectation '" + words[1] + "'");
        }
        // A first word that starts two-word commands ("platform ads", "touch down") names them.
        std::string known = secondWordsOf(words[0]);
        if (!known.empty()) {
            throw std::invalid_argument(words.size() < 2 ? "usage: " + words[0] + " WHAT ... (" + known + ")"
                                                         : "unknown " + words[0] + " control '" + words[1] +
                                                               "' (" + known + ")");
        }
        throw std::invalid_argument("unknown command '" + words[0] + "'");
    }
    // A name with a space used up two words of the line: `expect scene 2` leaves {"2"}. Skipping
    // two is within range because find matches such a name only when the line has at least two
    // words.
    std::size_t nameWords = command->name.find(' ') == std::string::npos ? 1 : 2;
    std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end());
    if (args.size() < command->minArgs || args.size() > command->maxArgs) {
        throw std::invalid_argument("usage: " + command->usage);
    }
    if (command->time == CommandTime::BeforeStart && started) {
        throw std::invalid_argument("'" + command->name + "' prepares the run: put it before 'start'");
    }
    if (command->time == CommandTime::AfterStart && !started) {
        throw std::invalid_argument("'" + command->name + "' needs the game running: put it after 'start'");
    }
    return {command, std::move(args)};
}

const CommandTable& CommandTable::standard()
{
    // A local static is built once, on the first call, and the language makes that safe across
    // threads. A duplicate name throws out of that first call.
    static const CommandTable table = [] {
        CommandTable built;
        addRunCommands(built);
        addInputCommands(built);
        addOutputCommands(built);
        addExpectCommands(built);
        addPlatformCommands(built);
        addMonkeyCommands(built);
        addPlacementCommands(built);
        addShareCommands(built);
        addUiCommands(built);
        addMultiTouchCommands(built);
        addParticleCommands(built);
        addTouchCommands(built);
        addPlaythroughCommands(built);
        return built;
    }();
    return table;
}

// Walks the line once with two flags. inWord is kept apart from current being empty so that `""`
// yields an empty word instead of nothing. Quotes do not split words: `a"b c"d` is the single word
// `ab cd`.
std::vector<std::string> readLine(const std::string& line)
{
    std::vector<std::string> words;
    std::string current;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Within quotes blanks and '#' are plain text. A backslash before any other character than
        // n, a quote or a backslash is kept, so `\t` stays two characters.
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                current += '\n';
                ++i;
            } else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else {
                current += c;
            }
            continue;
        }
        // Ends the line even in the middle of a word: `abc#d` yields `abc`, which the check after
        // the loop still stores.
        if (c == '#') {
            break;
        }
        if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(current);
                current.clear();
                inWord = false;
            }
        } else {
            current += c;
            inWord = true;
        }
    }
    if (quoted) {
        throw std::invalid_argument("a quoted text is not closed");
    }
    if (inWord) {
        words.push_back(current);
    }
    return words;
}

// from_chars skips no blanks and accepts no leading '+', and end must reach the end of the text.
// Empty text, `+3`, `12x` and numbers too large for an int therefore all throw.
int parseInt(const std::string& text, const std::string& what)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(what + " must be a whole number, not '" + text + "'");
    }
    return value;
}

float parseFloat(const std::string& text, const std::string& what)
{
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads `inf` and `nan` as floats, hence the extra isfinite test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw std::invalid_argument(what + " must be a number, not '" + text + "'");
    }
    return value;
}

int parseDuration(const std::string& text, const std::string& what)
{
    float seconds = parseFloat(text, what);
    // maxFrames / 60 is 3600 seconds. Checking the range before the conversion keeps the result
    // between 0 and 216000 frames.
    if (seconds < 0.0f || seconds > static_cast<float>(maxFrames) / 60.0f) {
        throw std::invalid_argument(what + " must be between 0 and 3600, not '" + text + "'");
    }
    // Rounds to the nearest frame, since the float division can land just below a whole number and
    // truncation would lose a frame. 0.5 s gives 30 frames, and 0.001 s gives 0.
    return static_cast<int>(std::lround(seconds / (1.0f / 60.0f)));
}

bool parseBool(const std::string& text, const std::string& what)
{
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    throw std::invalid_argument(what + " must be true or false, not '" + text + "'");
}

// Puts exactly one space between words, so runs of unquoted blanks in the script line come out as
// one. A `first` at or past the end gives an empty text.
std::string joinWords(const std::vector<std::string>& words, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) {
            text += ' ';
        }
        text += words[i];
    }
    return text;
}

} // namespace harness
