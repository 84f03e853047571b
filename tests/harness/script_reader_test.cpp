/*
 * Checks how a harness script line becomes a command in two steps: readLine cuts the line into
 * words, then the command table matches those words to a command and its arguments. Bad input is
 * expected to throw std::invalid_argument in both steps.
 */
#include "harness/commands.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptReader, SplitsWordsAndDropsCommentsOutsideQuotes)
{
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"tap  Canvas/Play\t", {"tap", "Canvas/Play"}},
        {"# only a comment", {}},
        {"expect text A \"a # b\" # the rest is a comment", {"expect", "text", "A", "a # b"}},
        {"expect text A \"two\\nlines \\\"quoted\\\"\"", {"expect", "text", "A", "two\nlines \"quoted\""}},
        {"expect text A \"\"", {"expect", "text", "A", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(harness::readLine(c.line), c.words) << c.line;
    }
    EXPECT_THROW(harness::readLine("expect text A \"open"), std::invalid_argument);
}

TEST(ScriptReader, ResolvesCommandsByTheirArgumentShapeAndTime)
{
    const auto& table = harness::CommandTable::standard();
    // A command name can span two words, so of these four words the first two become the name and
    // the other two the arguments.
    auto resolved = table.resolve({"expect", "setting", "LevelUnlocks", "1"}, false);
    EXPECT_EQ(resolved.command->name, "expect setting");
    EXPECT_EQ(resolved.args, (std::vector<std::string>{"LevelUnlocks", "1"}));
    const std::vector<std::vector<std::string>> refused = {
        {"tap"},      {"tap", "A", "B"}, {"tap", "A"} /* before start */,
        {"nonsense"}, {"expect"},        {"expect", "nonsense"},
    };
    for (const auto& words : refused) {
        EXPECT_THROW(table.resolve(words, false), std::invalid_argument) << words[0];
    }
    // The flag alone can decide: "tap" with one argument is refused above with false, this command
    // here with true.
    EXPECT_THROW(table.resolve({"config", "pingPort", "1"}, true), std::invalid_argument);
}

} // namespace
