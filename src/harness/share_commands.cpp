// Play-script commands for the share sheet and for saved pictures.
#include "engine/backend/png.h"
#include "harness/commands.h"
#include "harness/dump.h"
#include "harness/script.h"
#include "platform/share_sheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace harness {

namespace {

// A picture the script names: in the data folder, or in the output folder with "out:" before it.
std::filesystem::path picturePath(ScriptRunner& runner, const std::string& name)
{
    // `out:shots/a.png` becomes `shots/a.png` in the output folder, and passes through outputPath,
    // which refuses a path that leaves that folder.
    if (name.rfind("out:", 0) == 0) {
        return runner.outputPath(name.substr(4));
    }
    return runner.host().dataDir() / name;
}

// Returns null once the failure has been recorded, so callers only have to stop and need not
// report it again.
std::shared_ptr<eng::RgbImage> readPicture(ScriptRunner& runner, const std::string& name)
{
    std::string error;
    auto image = eng::loadPng(picturePath(runner, name).string(), &error);
    if (!image) {
        runner.fail("expected the picture " + name + " to read as a PNG: " + error);
    }
    return image;
}

// std::to_string takes the channels as integers, so they print as numbers and not as characters.
std::string colorText(glm::u8vec3 color)
{
    return std::to_string(color.r) + " " + std::to_string(color.g) + " " + std::to_string(color.b);
}

// Coordinates run from 0 to width - 1 and height - 1. Callers check this before reading a pixel
// with at().
bool inside(const eng::RgbImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// Looks only at the latest share request; earlier ones do not count. A share that differs is a
// failed expectation and the script goes on.
void expectShared(ScriptRunner& runner, const std::vector<std::string>& args)
{
    const auto& requests = platform::ShareSheet::of(runner.engine()).requests();
    // Only a lone `none` has this meaning. With a file after it, `none` is an ordinary share text.
    if (args.size() == 1 && args[0] == "none") {
        if (!requests.empty()) {
            runner.fail("expected nothing shared, the sheet got \"" + requests.back().text + "\"");
        }
        return;
    }
    // The table lets one or two arguments through, so this catches a single word other than
    // `none`.
    if (args.size() != 2) {
        throw std::invalid_argument("expect shared takes TEXT FILE or none");
    }
    if (requests.empty()) {
        runner.fail("expected a share of \"" + args[0] + "\" with " + args[1] + ", nothing was shared");
        return;
    }
    const platform::ShareRequest& last = requests.back();
    std::filesystem::path expectedFile = runner.host().dataDir() / args[1];
    // Both paths are normalised as text, without touching the disk: `photos/./a.png` equals
    // `photos/a.png`, but links are not followed. A request without a file never matches.
    bool sameFile = !last.file.empty() &&
                    std::filesystem::path(last.file).lexically_normal() == expectedFile.lexically_normal();
    if (last.text != args[0] || !sameFile) {
        runner.fail("expected a share of \"" + args[0] + "\" with " + expectedFile.string() +
                    ", the sheet got \"" + last.text + "\" with " +
                    (last.file.empty() ? "no file" : last.file));
    }
}

void expectPicture(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto image = readPicture(runner, args[0]);
    // The numbers are parsed even when the picture could not be read, so a badly written size
    // always ends the script as an error.
    int width = parseInt(args[1], "WIDTH");
    int height = parseInt(args[2], "HEIGHT");
    if (image && (image->width != width || image->height != height)) {
        runner.fail("expected " + args[0] + " to be " + args[1] + "x" + args[2] + ", it is " +
                    std::to_string(image->width) + "x" + std::to_string(image->height));
    }
}

void expectPixel(ScriptRunner& runner, const std::vector<std::string>& args)
{
    auto image = readPicture(runner, args[0]);
    // All numbers are parsed before the missing picture is dealt with, so mistakes in the line
    // show up whether or not the file exists.
    int x = parseInt(args[1], "X");
    int y = parseInt(args[2], "Y");
    glm::ivec3 expected{parseInt(args[3], "R"), parseInt(args[4], "G"), parseInt(args[5], "B")};
    // Without a TOLERANCE the colour has to match exactly.
    int tolerance = args.size() > 6 ? parseInt(args[6], "TOLERANCE") : 0;
    if (!image) {
        return;
    }
    if (!inside(*image, x, y)) {
        runner.fail("the point " + args[1] + "," + args[2] + " is outside " + args[0]);
        return;
    }
    // Widened to signed integers before subtracting: 10 - 250 gives -240 and so a difference of
    // 240, where 8-bit channels would wrap round to 16.
    glm::ivec3 shown(image->at(x, y));
    glm::ivec3 off = glm::abs(shown - expected);
    // The channel that is furthest off decides. Expecting 200 100 50 and finding 203 100 48 gives
    // differences of 3, 0 and 2, which passes with a tolerance of 3 and fails with 2.
    if (std::max({off.r, off.g, off.b}) > tolerance) {
        runner.fail("expected " + args[0] + " at " + args[1] + "," + args[2] + " to be " + args[3] + " " +
                    args[4] + " " + args[5] + ", it is " + colorText(image->at(x, y)));
    }
}

// Serves both pixel comparisons: with `same` true it fails when the colours differ, with `same`
// false when they are equal. Colours are compared exactly, with no tolerance.
void comparePixel(ScriptRunner& runner, const std::vector<std::string>& args, bool same)
{
    // Both pictures are read before either is checked, so when both are unreadable both failures
    // are recorded.
    auto first = readPicture(runner, args[0]);
    auto second = readPicture(runner, args[1]);
    int x = parseInt(args[2], "X");
    int y = parseInt(args[3], "Y");
    if (!first || !second) {
        return;
    }
    // The pictures may differ in size, so the point has to lie in each. A point outside either one
    // fails, even when a difference is expected.
    if (!inside(*first, x, y) || !inside(*second, x, y)) {
        runner.fail("the point " + args[2] + "," + args[3] + " is outside " + args[0] + " or " + args[1]);
    } else if ((first->at(x, y) == second->at(x, y)) != same) {
        runner.fail("expected " + args[0] + " and " + args[1] + (same ? " to match" : " to differ") + " at " +
                    args[2] + "," + args[3] + ": " + colorText(first->at(x, y)) + " against " +
                    colorText(second->at(x, y)));
    }
}

// Makes the parent folders as needed and replaces the content of a file already there. Failing to
// write is a script error, since the steps after it depend on the file.
void putFile(ScriptRunner& runner, const std::vector<std::string>& args)
{
    std::filesystem::path file = runner.host().dataDir() / args[0];
    std::error_code ignored;
    // An error here is ignored because opening the file then fails and is reported below.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::trunc);
    out << "in the way\n";
    // A stream that failed to open stays in its failed state through the write, so one check
    // afterwards is enough.
    if (!out) {
        throw std::invalid_argument("cannot write " + file.string());
    }
}

void expectFieldPath(ScriptRunner& runner, const std::vector<std::string>& args)
{
    eng::Component& component = runner.firstComponent(args[0]);
    // The field is read as JSON, so its type can be checked before it is treated as text. A field
    // of another type ends the script.
    nlohmann::json value = fieldValue(component, args[1]);
    if (!value.is_string()) {
        throw std::invalid_argument(args[0] + " has no text field '" + args[1] + "'");
    }
    // Both sides are normalised, so a different spelling of the same path, such as one with `./`
    // in it, still matches.
    std::filesystem::path expected = (runner.host().dataDir() / args[2]).lexically_normal();
    std::string shown = value.get<std::string>();
    if (std::filesystem::path(shown).lexically_normal() != expected) {
        runner.fail("expected " + args[0] + "." + args[1] + " to name " + expected.string() + ", it is \"" +
                    shown + "\"");
    }
}

} // namespace

// The checks of the share sheet and of component fields need a running game. The picture and file
// commands work on files alone, so they are also allowed before `start`, when the host with its
// data folder already exists.
void addShareCommands(CommandTable& table)
{
    using T = CommandTime;
    table.add({"expect shared", "expect shared TEXT FILE|none",
               "the last share request: its text and its file in the data folder", 1, 2, T::AfterStart,
               expectShared});
    table.add({"expect picture", "expect picture FILE WIDTH HEIGHT",
               "a PNG in the data folder (out:NAME for the output folder) reads as RGB of that size", 3, 3,
               T::Anytime, expectPicture});
    table.add({"expect pixel", "expect pixel FILE X Y R G B [TOLERANCE]",
               "the colour at X,Y (from the top left) of a PNG, each channel within TOLERANCE", 6, 7,
               T::Anytime, expectPixel});
    table.add({"expect same-pixel", "expect same-pixel FILE OTHER X Y",
               "two PNGs have the same colour at X,Y", 4, 4, T::Anytime,
               [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   comparePixel(runner, args, true);
               }});
    table.add({"expect other-pixel", "expect other-pixel FILE OTHER X Y", "two PNGs differ in colour at X,Y",
               4, 4, T::Anytime, [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   comparePixel(runner, args, false);
               }});
    table.add({"expect field-path", "expect field-path COMPONENT FIELD RELATIVE_PATH",
               "a text field of the first live component names that file of the data folder", 3, 3,
               T::AfterStart, expectFieldPath});
    table.add({"expect no-file", "expect no-file RELATIVE_PATH",
               "no file or folder at that path of the data folder", 1, 1, T::Anytime,
               [](ScriptRunner& runner, const std::vector<std::string>& args) {
                   // A folder at that path counts as well as a file. An error while looking is
                   // thrown and ends the script.
                   if (std::filesystem::exists(runner.host().dataDir() / args[0])) {
                       runner.fail("expected nothing at " + args[0] + " in the data folder");
                   }
               }});
    table.add({"put-file", "put-file RELATIVE_PATH",
               "puts a small file at that path of the data folder (where a "
               "folder should be, say)",
               1, 1, T::Anytime, putFile});
}

} // namespace harness
