#pragma once

#include "engine/core/engine.h"
#include "engine/render/painter.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace eng {
struct Touch;
} // namespace eng

namespace platform {

// What the game hands to the platform's share sheet: a text and one file.
struct ShareRequest {
    std::string text;
    std::string file; // full path; empty shares the text alone
};

// The platform's share sheet. Every request is recorded, so headless runs and tests see what would
// have been shared. In the window (presenting on) a request also opens a sheet drawn over the game:
// the picture, the text, a close control and an action that opens the picture's folder in the
// desktop's file manager. While it shows it takes every touch and the back key closes it.
class ShareSheet : public eng::Subsystem {
public:
    static ShareSheet& of(eng::Engine& engine);
    explicit ShareSheet(eng::Engine& engine);

    void share(const ShareRequest& request);
    const std::vector<ShareRequest>& requests() const { return requests_; }

    // Window mode: draw the sheet, take touches, start the file manager.
    void setPresenting(bool presenting);
    bool presenting() const { return presenting_; }
    bool showing() const { return showing_; }
    void close();
    // Opens the folder of the file shared last. The file manager is started with an argument vector
    // (xdg-open FOLDER), never through a shell; headless runs only record the folder. False when
    // there is no such folder or the opener could not be started.
    bool openFolder();
    const std::vector<std::string>& openedFolders() const { return openedFolders_; }

    // Where the sheet's parts are on the logical screen.
    static eng::ScreenRect closeControl();
    static eng::ScreenRect closeButton();
    static eng::ScreenRect folderButton();

    // Reaps file-manager processes that have finished.
    void sampleInput() override;

private:
    void draw(eng::Painter& painter);
    // Shows the folder (the desktop's file manager) or the file itself (the browser offers it as a
    // download or to the browser's share); false when that could not start.
    bool showFolder(const std::string& folder, const std::string& file);
    bool takeTouches(const std::vector<eng::Touch>& touches);

    eng::Engine& engine_;
    bool presenting_ = false;
    bool overlayAttached_ = false;
    bool showing_ = false;
    std::vector<ShareRequest> requests_;
    std::shared_ptr<const eng::Sprite> picture_;
    std::string pictureProblem_;
    std::vector<std::string> openedFolders_;
    std::vector<pid_t> children_;
};

} // namespace platform
