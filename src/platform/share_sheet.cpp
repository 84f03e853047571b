/*
 * Records each share request and, when presenting, shows the latest one as a modal sheet over the
 * game. share() loads the picture and raises showing_, which both the touch filter and the drawing
 * pass check before doing anything. The static rectangles serve drawing and hit testing alike, so
 * a control moved there moves in both. Closing drops the picture but keeps the requests, from
 * which openFolder takes the last file.
 */
#include "platform/share_sheet.h"

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "platform/overlay_text.h"
#include "platform/pictures.h"

#include <filesystem>

namespace platform {

namespace {

constexpr float screenWidth = 1080.0f;
constexpr float screenHeight = 1920.0f;

constexpr eng::Color white{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color ink{0.13f, 0.13f, 0.18f, 1.0f};
constexpr eng::Color grey{0.45f, 0.46f, 0.52f, 1.0f};
constexpr eng::Color paleGrey{0.92f, 0.92f, 0.94f, 1.0f};
// The system's own blue, apart from the game's pastels: the sheet belongs to the device.
constexpr eng::Color systemBlue{0.10f, 0.45f, 0.90f, 1.0f};

// Leaves 60 free on the left and right: 60 + 960 = 1020 of 1080. The controls, picture and text
// are placed from its edges.
constexpr eng::ScreenRect card{60.0f, 200.0f, 960.0f, 1560.0f};
constexpr float pictureHeight = 900.0f;

eng::ScreenRect grown(const eng::ScreenRect& rect, float by)
{
    // The origin moves back by `by` and the size grows by twice that, which keeps the centre in
    // place.
    return {rect.x - by, rect.y - by, rect.width + 2.0f * by, rect.height + 2.0f * by};
}

} // namespace

ShareSheet& ShareSheet::of(eng::Engine& engine)
{
    return engine.use<ShareSheet>();
}

ShareSheet::ShareSheet(eng::Engine& engine) : engine_(engine)
{
    // Registered in every mode; takeTouches lets touches through until a sheet is showing.
    eng::Input::of(engine).addFilter(
        [this](const std::vector<eng::Touch>& touches) { return takeTouches(touches); });
}

eng::ScreenRect ShareSheet::closeControl()
{
    return {card.x + card.width - 130.0f, card.y + 25.0f, 100.0f, 100.0f};
}

eng::ScreenRect ShareSheet::folderButton()
{
    // Spans x 110 to 650 and y 1580 to 1710. The close button starts at 680 on the same row, so
    // the two never overlap.
    return {card.x + 50.0f, card.y + card.height - 180.0f, 540.0f, 130.0f};
}

eng::ScreenRect ShareSheet::closeButton()
{
    return {card.x + 620.0f, card.y + card.height - 180.0f, 290.0f, 130.0f};
}

void ShareSheet::setPresenting(bool presenting)
{
    presenting_ = presenting;
    // The pass is added once, however often presenting is switched. Switching it off neither
    // removes the pass nor closes a sheet that is showing.
    if (presenting && !overlayAttached_) {
        overlayAttached_ = true;
        eng::Renderer::of(engine_).addPass(320, "share sheet",
                                           [this](eng::Painter& painter) { draw(painter); });
    }
}

void ShareSheet::share(const ShareRequest& request)
{
    // Recorded before the mode is checked, so openFolder and requests() work without a sheet.
    requests_.push_back(request);
    engine_.log().debug("Share sheet: " + request.text +
                        (request.file.empty() ? "" : " [" + request.file + "]"));
    if (!presenting_) {
        return;
    }
    // Cleared first, so a request without a readable file cannot show the previous picture.
    picture_.reset();
    pictureProblem_.clear();
    if (!request.file.empty()) {
        // Reads the file on this thread and does not wait for a write in progress, so a
        // PictureWrite for it should be done before share() is called. When reading fails, the
        // sheet still opens, with a message in the picture's place.
        auto pixels = Pictures::of(engine_).readPng(request.file, &pictureProblem_);
        if (pixels) {
            // The sheet shows the picture at under half its size.
            picture_ =
                eng::spriteFromTexture(previewTexture(*pixels, 2), {0.5f, 0.5f}, 100.0f, "shared picture");
        }
    }
    showing_ = true;
}

void ShareSheet::close()
{
    if (showing_) {
        engine_.log().debug("Share sheet closed");
    }
    showing_ = false;
    picture_.reset();
}

bool ShareSheet::openFolder()
{
    if (requests_.empty() || requests_.back().file.empty()) {
        return false;
    }
    // For /home/a/shot.png this is /home/a. A bare shot.png gives an empty path, which is not
    // absolute and is refused below.
    std::filesystem::path folder = std::filesystem::path(requests_.back().file).parent_path();
    std::error_code error;
    // An absolute path of a real folder: the opener can never read it as an option or a URL.
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) {
        engine_.log().warning("Share sheet: no folder to open for " + requests_.back().file);
        return false;
    }
    // Noted before the launch, so a folder is listed even when the file manager fails to start.
    openedFolders_.push_back(folder.string());
    engine_.log().debug("Share sheet: opening " + folder.string());
    if (!presenting_) {
        return true;
    }
    return showFolder(folder.string(), requests_.back().file);
}

bool ShareSheet::takeTouches(const std::vector<eng::Touch>& touches)
{
    if (!showing_) {
        return false;
    }
    if (eng::Input::of(engine_).backKeyUp()) {
        close();
        return true;
    }
    // Only the first touch that began in this batch is acted on, so two fingers landing together
    // cannot press two buttons. Touches that hit nothing are still taken.
    for (const eng::Touch& touch : touches) {
        if (touch.phase != eng::TouchPhase::Began) {
            continue;
        }
        // The margin turns the 100 x 100 cross into a 160 x 160 target, easier to hit with a
        // finger.
        if (grown(closeControl(), 30.0f).contains(touch.position) || closeButton().contains(touch.position)) {
            close();
        } else if (folderButton().contains(touch.position)) {
            openFolder();
        }
        break;
    }
    return true;
}

void ShareSheet::draw(eng::Painter& painter)
{
    // The pass stays attached after closing, so this check is what hides the sheet.
    if (!showing_ || requests_.empty()) {
        return;
    }
    const ShareRequest& request = requests_.back();
    painter.fillRect({0.0f, 0.0f, screenWidth, screenHeight}, {0.0f, 0.0f, 0.0f, 0.55f});
    painter.fillRect({card.x + 10.0f, card.y + 14.0f, card.width, card.height}, {0.0f, 0.0f, 0.0f, 0.25f});
    painter.fillRect(card, white);
    painter.drawText("Share picture", overlayText(56.0f, eng::TextAlign::MiddleLeft, true),
                     {card.x + 50.0f, card.y + 30.0f, 700.0f, 90.0f}, ink);

    eng::ScreenRect control = closeControl();
    painter.fillRect(control, paleGrey);
    glm::vec2 c = control.center();
    float arm = control.width * 0.22f;
    glm::vec2 first[] = {{c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}};
    glm::vec2 second[] = {{c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}};
    painter.drawLine(first, 9.0f, ink);
    painter.drawLine(second, 9.0f, ink);

    // The picture, upright and whole, centred under the title.
    float width = pictureHeight * 9.0f / 16.0f;
    if (picture_ && picture_->texture && picture_->texture->height() > 0) {
        width = pictureHeight * float(picture_->texture->width()) / float(picture_->texture->height());
    }
    eng::ScreenRect frame{screenWidth * 0.5f - width * 0.5f, card.y + 150.0f, width, pictureHeight};
    painter.fillRect(grown(frame, 12.0f), paleGrey);
    if (picture_) {
        painter.drawSprite(*picture_, frame, white);
    } else {
        painter.fillRect(frame, grey);
        std::string why = request.file.empty() ? "No picture" : "The picture cannot be shown";
        painter.drawText(why, overlayText(36.0f, eng::TextAlign::MiddleCenter, false, true), frame, white);
    }

    // The picture ends at 350 + 900 = 1250, so the text starts at 1290 and its box ends at 1440,
    // above the buttons at 1580.
    float textTop = frame.y + frame.height + 40.0f;
    painter.drawText(request.text, overlayText(38.0f, eng::TextAlign::UpperLeft, false, true),
                     {card.x + 50.0f, textTop, card.width - 100.0f, 150.0f}, ink);

    eng::ScreenRect folder = folderButton();
    painter.fillRect(folder, systemBlue);
    painter.drawText("Open pictures folder", overlayText(40.0f, eng::TextAlign::MiddleCenter, true), folder,
                     white);
    eng::ScreenRect closing = closeButton();
    painter.fillRect(closing, paleGrey);
    painter.drawText("Close", overlayText(40.0f, eng::TextAlign::MiddleCenter, true), closing, ink);
}

} // namespace platform
