#pragma once

#include "engine/core/engine.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "platform/pictures.h"
#include "platform/share_sheet.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// Turns a photo of the photo shoot into a picture: captures the screen at the end of the frame,
// shows the capture in the photo dialogue and as a new gallery thumbnail, writes it as
// TempImages/velbrisaN.png under the data folder and shares it with the game's text and store link.
// The dialogue's preview of a capture is made on a worker; the frame after the capture draws it whole.
//
// Each capture keeps its own pixels and its own number from the moment it is taken, so two photos
// taken within the half second before the first is saved are saved as two pictures. The PNG is
// encoded and written on the picture worker; what follows the write runs on the main thread once it
// is done. A failed save writes its text to the log and changes neither the picture sharing sends
// nor the number of the next photo.
class DialogSavePictureManager : public eng::Component {
public:
    static inline eng::Handle<DialogSavePictureManager> instance;

    eng::SpriteRef textureToSave;            // the latest capture, as the dialogue shows it
    std::string fileNameByDate = "velbrisa"; // the pictures' file-name stem
    eng::Handle<eng::ScrollRect> PhotFrame;  // the gallery
    eng::Handle<eng::GameObject> Content;    // the gallery's content: thumbnails go under it
    eng::Template Frame;                     // a thumbnail; its child 0 has a raw image and a ChangeFrame
    eng::Handle<eng::GameObject> PhotoDialogue;
    eng::Handle<eng::Button> ShareButton; // clickable only once there is a picture to share
    int fileId = 1;                       // number of the next photo; starts at 1 each visit
    std::string imageFinalPath;           // the picture sharing sends; empty before the first
    std::optional<platform::ShareRequest> nativeShare;

    void ShareImage();
    eng::Sequence TakeMyScreenShot();
    void ShowImageOnDialogue();
    // Creates the folder when missing and starts writing the picture; raises a Failure when the folder
    // cannot be made. The write's outcome is read from what it returns.
    std::shared_ptr<platform::PictureWrite> SaveImageForSharing(std::shared_ptr<const eng::RgbImage> texture,
                                                                const std::string& directoryName,
                                                                const std::string& pictureName);
    void ShareImageToSocialMedia();

    // Data folder + "/" + directoryName + "/" + pictureName + ".png".
    std::string picturePath(const std::string& directoryName, const std::string& pictureName) const;
    // The text shared with every picture: the title and the link to the game's store page.
    std::string shareText() const;

protected:
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    eng::Sequence SavenImage(std::shared_ptr<const eng::RgbImage> pixels, int number);
    void saveEnded(int number, bool written);
    void refreshShareButton();

    std::shared_ptr<const eng::RgbImage> latestPixels_;
    int nextNumber_ = 1;   // the number the next capture takes
    int pendingSaves_ = 0; // captures shown but not yet saved
    std::string shareButtonPath_;
    bool shareButtonKnown_ = false;
};

} // namespace game
