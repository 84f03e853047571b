/*
 * Checks where an object is, in world units or in screen pixels. Both commands parse their numbers
 * before they look for the object, so a malformed number throws even when the object is missing.
 * Each value is then compared on its own with one shared tolerance; a mismatch goes to runner.fail
 * with the wanted and the actual values, and a match says nothing.
 */
#include "harness/commands.h"
#include "harness/dump.h"
#include "harness/script.h"

#include <cmath>
#include <sstream>

namespace harness {

namespace {

constexpr float defaultWorldTolerance = 0.01f; // world units
constexpr float defaultScreenTolerance = 1.0f; // screen pixels

// Joins the values with single spaces for the failure messages, with a dot for decimals in any
// global locale: {1.5, 2} gives "1.5 2".
std::string numbers(std::initializer_list<float> values)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    bool first = true;
    for (float value : values) {
        out << (first ? "" : " ") << value;
        first = false;
    }
    return out.str();
}

float tolerance(const std::vector<std::string>& args, std::size_t index, float fallback)
{
    // index is the place of the optional last word, so a list that ends before it means that no
    // tolerance was given.
    if (args.size() <= index) {
        return fallback;
    }
    float value = parseFloat(args[index], "TOLERANCE");
    // A distance is never below zero, so with a negative tolerance near would fail for every
    // value.
    if (value < 0.0f) {
        throw std::invalid_argument("TOLERANCE must not be negative, not '" + args[index] + "'");
    }
    return value;
}

bool near(float actual, float expected, float within)
{
    // The limit counts as near, so a tolerance of 0 asks for equal values. NaN compares false and
    // is therefore not near anything.
    return std::fabs(actual - expected) <= within;
}

void expectPosition(ScriptRunner& runner, const std::vector<std::string>& args)
{
    float x = parseFloat(args[1], "X");
    float y = parseFloat(args[2], "Y");
    float within = tolerance(args, 3, defaultWorldTolerance);
    eng::GameObject* found = runner.engine().find(args[0]);
    if (found == nullptr) {
        runner.fail("expected " + args[0] + " at " + numbers({x, y}) + ", there is no such object");
        return;
    }
    glm::vec3 at = found->position();
    // The axes are tested apart, so the allowed area is a square: at 0.01, an object off by 0.009
    // on both passes although it is about 0.0127 away. z is not compared.
    if (!near(at.x, x, within) || !near(at.y, y, within)) {
        runner.fail("expected " + args[0] + " at " + numbers({x, y}) + " (within " + numbers({within}) +
                    "), it is at " + numbers({at.x, at.y}));
    }
}

void expectOnScreen(ScriptRunner& runner, const std::vector<std::string>& args)
{
    float x = parseFloat(args[1], "X");
    float y = parseFloat(args[2], "Y");
    float width = parseFloat(args[3], "W");
    float height = parseFloat(args[4], "H");
    float within = tolerance(args, 5, defaultScreenTolerance);
    std::string wanted = args[0] + " on screen at " + numbers({x, y, width, height});
    eng::GameObject* found = runner.engine().find(args[0]);
    if (found == nullptr) {
        runner.fail("expected " + wanted + ", there is no such object");
        return;
    }
    // An object can exist and still have no rectangle, which gets its own message, apart from that
    // for a missing object.
    auto rect = drawnRect(runner.engine(), *found);
    if (!rect) {
        runner.fail("expected " + wanted + ", it is not drawn");
        return;
    }
    // Size is compared as well as the corner, not the far edges: at tolerance 1, an x and a width
    // that are each 1 too large pass, with the right edge 2 pixels off.
    if (!near(rect->x, x, within) || !near(rect->y, y, within) || !near(rect->width, width, within) ||
        !near(rect->height, height, within)) {
        runner.fail("expected " + wanted + " (within " + numbers({within}) + "), it is at " +
                    numbers({rect->x, rect->y, rect->width, rect->height}));
    }
}

} // namespace

void addPlacementCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"expect position", "expect position PATH X Y [TOLERANCE]",
               "the object's world position (world units; tolerance 0.01 unless given)", 3, 4, T::AfterStart,
               expectPosition});
    // With at least 5 words the handler can read args[0] to args[4] without a check; the sixth is
    // the tolerance.
    table.add(
        {"expect on-screen", "expect on-screen PATH X Y W H [TOLERANCE]",
         "the rectangle the object is drawn in (screen pixels, top-left origin; tolerance 1 unless given)", 5,
         6, T::AfterStart, expectOnScreen});
}

} // namespace harness
