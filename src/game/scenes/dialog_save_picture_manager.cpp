#include "game/scenes/dialog_save_picture_manager.h"

#include "engine/ui/raw_image.h"
#include "game/scenes/photo_shoot.h"
#include "platform/device.h"
#include "platform/url_opener.h"

#include <algorithm>
#include <filesystem>

namespace game {

namespace {

bool isFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

void DialogSavePictureManager::onCreate()
{
    instance = this;
    nextNumber_ = fileId;
    refreshShareButton();
}

void DialogSavePictureManager::onDestroy()
{
    if (auto* pictures = engine().subsystem<platform::Pictures>()) {
        pictures->dropSparePreview();
    }
}

void DialogSavePictureManager::onUpdate()
{
    refreshShareButton();
}

void DialogSavePictureManager::ShareImage()
{
    try {
        start(TakeMyScreenShot());
    } catch (const std::exception& failure) {
        engine().log().debug(failure.what());
    }
}

eng::Sequence DialogSavePictureManager::TakeMyScreenShot()
{
    // Capture at the end of the frame, so the picture holds the frame as drawn, flash included.
    co_await eng::endOfFrame();
    std::shared_ptr<eng::RgbImage> pixels = platform::Pictures::of(engine()).captureScreen();
    if (!pixels) {
        throw eng::Failure("The screen could not be captured");
    }
    latestPixels_ = pixels;
    // Its pixels are made on a worker and are whole when the dialogue is first drawn, in the next frame.
    auto preview = platform::Pictures::of(engine()).previewInBackground(pixels);
    textureToSave = eng::spriteFromTexture(std::move(preview), {0.5f, 0.5f}, 100.0f, "photo");
    ShowImageOnDialogue();
}

void DialogSavePictureManager::ShowImageOnDialogue()
{
    PhotoDialogue->setActive(true);
    PhotFrame->gameObject().setActive(true);
    PhotoShoot::instance->PhotoFrame->texture = textureToSave;

    eng::GameObject& copy = engine().instantiate(Frame);
    copy.setParent(&Content.require(), false);
    eng::GameObject& thumbnail = copy.child(0);
    auto* picture = thumbnail.get<eng::RawImage>();
    if (picture == nullptr) {
        throw eng::Failure("The gallery thumbnail has no raw image");
    }
    picture->texture = textureToSave;
    // The number is the capture's own from now on, however soon the next photo follows.
    int number = std::max(nextNumber_, fileId);
    nextNumber_ = number + 1;
    ++pendingSaves_;
    thumbnail.setName(fileNameByDate + std::to_string(number));
    // The save holds the pixels from here on and lets them go once they are written.
    start(SavenImage(std::move(latestPixels_), number));
}

eng::Sequence DialogSavePictureManager::SavenImage(std::shared_ptr<const eng::RgbImage> pixels, int number)
{
    co_await eng::wait(0.5);
    std::shared_ptr<platform::PictureWrite> write;
    try {
        write = SaveImageForSharing(pixels, "TempImages", fileNameByDate + std::to_string(number));
    } catch (const std::exception& failure) {
        // The player's photo is lost: that is an error, not a note for the developer.
        engine().log().error(failure.what());
    }
    if (!write) {
        saveEnded(number, false);
        co_return;
    }
    pixels.reset();
    auto written = [write] { return write->done(); };
    co_await eng::until(written);
    if (!write->succeeded()) {
        engine().log().error(write->error());
        saveEnded(number, false);
        co_return;
    }
    imageFinalPath = write->path();
    saveEnded(number, true);
}

void DialogSavePictureManager::saveEnded(int number, bool written)
{
    pendingSaves_ = std::max(pendingSaves_ - 1, 0);
    if (written) {
        fileId = std::max(fileId, number + 1);
    }
    // With nothing in flight the next photo takes the next number not yet written: after a failed
    // save that is the failed one's number again.
    if (pendingSaves_ == 0) {
        nextNumber_ = fileId;
    }
    refreshShareButton();
}

std::shared_ptr<platform::PictureWrite>
DialogSavePictureManager::SaveImageForSharing(std::shared_ptr<const eng::RgbImage> texture,
                                              const std::string& directoryName,
                                              const std::string& pictureName)
{
    const std::filesystem::path& data = platform::Device::of(engine()).persistentDataPath();
    if (data.empty()) {
        throw eng::Failure("No data folder to save " + pictureName + ".png in");
    }
    std::filesystem::path folder = data / directoryName;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw eng::Failure("Cannot create the folder " + folder.string() + ": " + error.message());
        }
    }
    return platform::Pictures::of(engine()).writePng(std::move(texture),
                                                     picturePath(directoryName, pictureName));
}

std::string DialogSavePictureManager::picturePath(const std::string& directoryName,
                                                  const std::string& pictureName) const
{
    return platform::Device::of(engine()).persistentDataPath().string() + "/" + directoryName + "/" +
           pictureName + ".png";
}

std::string DialogSavePictureManager::shareText() const
{
    auto& device = platform::Device::of(engine());
    return "Tovisna - Download Now !- https://" + device.storeHost() +
           "/store/apps/details?id=" + platform::percentEncode(device.packageId());
}

void DialogSavePictureManager::ShareImageToSocialMedia()
{
    // Without a written picture the sheet would get no file: the button stays off until there is one.
    if (!isFile(imageFinalPath)) {
        engine().log().debug("Take a photo first");
        return;
    }
    nativeShare = platform::ShareRequest{shareText(), imageFinalPath};
    platform::ShareSheet::of(engine()).share(*nativeShare);
}

void DialogSavePictureManager::refreshShareButton()
{
    if (!ShareButton || (shareButtonKnown_ && shareButtonPath_ == imageFinalPath)) {
        return;
    }
    shareButtonKnown_ = true;
    shareButtonPath_ = imageFinalPath;
    ShareButton->interactable = isFile(imageFinalPath);
}

} // namespace game
