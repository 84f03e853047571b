#include "harness/commands.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace harness {

void CommandTable::add(Command command)
{
    if (findExact(command.name) != nullptr) {
        throw std::logic_error("the play-script command '" + command.name + "' is defined twice");
    }
    commands_.push_back(std::move(command));
}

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
    if (words.size() >= 2) {
        if (const Command* twoWords = findExact(words[0] + " " + words[1])) {
            return twoWords;
        }
    }
    return findExact(words[0]);
}

const CommandTable& CommandTable::standard()
{
    static const CommandTable table = [] {
        CommandTable built;
        addRunCommands(built);
        addInputCommands(built);
        addOutputCommands(built);
        addExpectCommands(built);
        addPlatformCommands(built);
        addTouchCommands(built);
        return built;
    }();
    return table;
}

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
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw std::invalid_argument(what + " must be a number, not '" + text + "'");
    }
    return value;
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
