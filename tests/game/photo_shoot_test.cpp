/*
 * Takes photos in the studio scene on a fake clock and follows each one to its thumbnail, its file
 * and the share sheet. A photo is shown first and written half a second later; only a successful
 * write sets imageFinalPath and moves fileId on, and sharing waits for that path. InStudio sets
 * the data folder and the capturer before the scene loads. Each capture has one flat colour, so
 * reading a file back tells which photo is in it.
 */
#include "engine/backend/png.h"
#include "engine/ui/raw_image.h"
#include "game/app/game_manager.h"
#include "game/character/character_controller.h"
#include "game/scenes/dialog_save_picture_manager.h"
#include "game/scenes/photo_shoot.h"
#include "platform/device.h"
#include "platform/pictures.h"
#include "platform/share_sheet.h"
#include "support/game_fixture.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>

using game::DialogSavePictureManager;
using game::GameManager;
using game::PhotoShoot;

namespace {

namespace fs = std::filesystem;

// The photo shoot on the fake clock, with a data folder of its own and a screen whose colour the test
// sets: each capture is a small picture of `screenColor`.
struct InStudio : GameFixture {
    InStudio()
    {
        // The folder bears the name of the running test, so tests do not share files. It is
        // emptied first, so pictures from an earlier run, or from an earlier InStudio in the same
        // test, cannot pass for new ones.
        data = fs::path(testing::TempDir()) /
               ("photo-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        fs::create_directories(data);
        start();
        platform::Device::of(engine()).setPersistentDataPath(data);
        // The capturer reads screenColor when a capture happens, not here, so writing that field
        // decides the colour of the next photo.
        platform::Pictures::of(engine()).setCapturer([this] {
            auto image = std::make_shared<eng::RgbImage>(12, 20);
            // A pixel is three bytes in a row, red, green and blue, hence the step of 3.
            for (std::size_t i = 0; i < image->pixels.size(); i += 3) {
                image->pixels[i] = screenColor.r;
                image->pixels[i + 1] = screenColor.g;
                image->pixels[i + 2] = screenColor.b;
            }
            return image;
        });
        enterStudio();
    }
    // Also called again in the middle of a test, to begin a new visit with the same game and the
    // same folder.
    void enterStudio()
    {
        GameManager::instance->Level = 8;
        engine().scenes().load(8);
        frames(2);
    }
    PhotoShoot& shoot() { return PhotoShoot::instance.require(); }
    DialogSavePictureManager& pictures() { return DialogSavePictureManager::instance.require(); }
    // A photo as the camera button takes it: the capture comes at the end of the next frame.
    void takePhoto(glm::u8vec3 color)
    {
        // The colour has to be set before the frame runs, because the capture is taken at its end
        // and not when the flash is called.
        screenColor = color;
        shoot().EnableFlash();
        frames(1);
    }
    // Spells out the folder and file name the game is expected to use, with numbers from 1, so a
    // change to either shows up in these tests.
    fs::path picture(int number)
    {
        return data / "TempImages" / ("velbrisa" + std::to_string(number) + ".png");
    }
    // One pixel is enough, as a picture has a single colour. A missing or unreadable file gives
    // black, which is none of the test colours, so the comparison fails without a crash.
    glm::u8vec3 colorOf(int number)
    {
        auto image = eng::loadPng(picture(number).string());
        return image ? image->at(3, 5) : glm::u8vec3{0, 0, 0};
    }
    // Each child of Content is a frame, and the thumbnail is that frame's child 0. The names come
    // in the order of the children.
    std::vector<std::string> thumbnails()
    {
        std::vector<std::string> names;
        for (const auto& frame : pictures().Content->children()) {
            names.push_back(frame->child(0).name());
        }
        return names;
    }

    fs::path data;
    glm::u8vec3 screenColor{255, 0, 0};
};

// PNG keeps pixels without loss, so these colours can be compared exactly after a round trip
// through a file.
constexpr glm::u8vec3 red{230, 20, 40};
constexpr glm::u8vec3 green{20, 200, 60};
constexpr glm::u8vec3 blue{30, 40, 220};

} // namespace

TEST(PhotoShoot, EachPhotoIsSavedHalfASecondLaterUnderTheNextNumberAndNumberingRestartsWithTheScene)
{
    InStudio game;
    game.takePhoto(red);
    EXPECT_TRUE(game.pictures().PhotoDialogue->activeSelf());
    EXPECT_TRUE(game.pictures().PhotFrame->gameObject().activeSelf());
    EXPECT_EQ(game.shoot().PhotoFrame->texture, game.pictures().textureToSave);
    // 0.45 s is short of the half second and the 0.1 s that follows takes it to 0.55 s, so the
    // write has to fall between the two checks.
    game.advance(0.45f);
    EXPECT_FALSE(fs::exists(game.picture(1))) << "written before the half second was over";
    EXPECT_EQ(game.pictures().fileId, 1);
    game.advance(0.1f);
    EXPECT_EQ(game.colorOf(1), red);
    // fileId is the number the next photo will get, so it stands one above the picture just
    // written.
    EXPECT_EQ(game.pictures().fileId, 2);
    EXPECT_EQ(game.pictures().imageFinalPath, game.picture(1).string());

    game.takePhoto(green);
    game.advance(0.6f);
    EXPECT_EQ(game.colorOf(2), green);
    EXPECT_EQ(game.thumbnails(), (std::vector<std::string>{"velbrisa1", "velbrisa2"}));
    for (const auto& entry : fs::directory_iterator(game.data / "TempImages")) {
        EXPECT_EQ(entry.path().extension(), ".png") << "a temporary file was left: " << entry.path();
    }

    game.enterStudio();
    EXPECT_EQ(game.pictures().fileId, 1);
    EXPECT_TRUE(game.pictures().imageFinalPath.empty()) << "a new visit has written nothing yet";
    game.takePhoto(blue);
    game.advance(0.6f);
    EXPECT_EQ(game.colorOf(1), blue) << "the next visit starts over at velbrisa1";
    // The new visit writes over picture 1 but does not clear the folder, so picture 2 is still the
    // green one from before.
    EXPECT_EQ(game.colorOf(2), green);
}

TEST(PhotoShoot, TwoPhotosWithinHalfASecondKeepTheirOwnPixelsAndNumbers)
{
    InStudio game;
    game.takePhoto(red);
    // The first save is still waiting at 0.2 s, so fileId has not moved yet. The second photo must
    // allow for the pending one to get number 2.
    game.advance(0.2f);
    game.takePhoto(green);
    EXPECT_EQ(game.thumbnails(), (std::vector<std::string>{"velbrisa1", "velbrisa2"}));
    game.advance(0.8f);
    EXPECT_EQ(game.colorOf(1), red) << "the first photo is not lost";
    EXPECT_EQ(game.colorOf(2), green);
    // Two finished saves take the number from 1 to 3.
    EXPECT_EQ(game.pictures().fileId, 3);
    EXPECT_EQ(game.pictures().imageFinalPath, game.picture(2).string());
}

TEST(PhotoShoot, TappingAThumbnailBringsItsPhotoBackAndSharingThenSendsItsFile)
{
    InStudio game;
    game.takePhoto(red);
    game.advance(0.6f);
    // Kept here because textureToSave is replaced by the next photo.
    auto first = game.pictures().textureToSave;
    game.takePhoto(green);
    game.advance(0.6f);
    ASSERT_EQ(game.pictures().imageFinalPath, game.picture(2).string());

    // The message goes to the thumbnail itself, child 0 of the first frame.
    game.pictures().Content->child(0).child(0).sendMessage("ChangePhoto");
    EXPECT_EQ(game.shoot().PhotoFrame->texture, first);
    // The path moves back to picture 1 along with the image, and that is why sharing sends this
    // file and not the latest one.
    EXPECT_EQ(game.pictures().imageFinalPath, game.picture(1).string());

    auto& device = platform::Device::of(game.engine());
    device.setStoreHost("store.127.0.0.1.test");
    // The id holds &, = and a blank on purpose. They have to arrive as %26, %3D and %20, or the &
    // would start a second parameter in the link.
    device.setPackageId("com.tovisna.salon&id=x y");
    game.pictures().ShareImageToSocialMedia();
    const auto& shared = platform::ShareSheet::of(game.engine()).requests();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].text, "Tovisna - Download Now !- https://store.127.0.0.1.test/store/apps/details"
                              "?id=com.tovisna.salon%26id%3Dx%20y");
    EXPECT_EQ(shared[0].file, game.picture(1).string());
    ASSERT_TRUE(game.pictures().nativeShare.has_value());
    EXPECT_EQ(game.pictures().nativeShare->file, shared[0].file);
}

TEST(PhotoShoot, SharingWaitsForAWrittenPicture)
{
    InStudio game;
    eng::Button& share = game.pictures().ShareButton.require();
    game.frames(1);
    EXPECT_FALSE(share.interactable) << "no picture yet this visit";
    // Called directly, past the greyed button, to show that the method itself refuses when there
    // is no picture.
    game.pictures().ShareImageToSocialMedia();
    EXPECT_TRUE(game.logged("Take a photo first"));

    game.takePhoto(red);
    game.advance(0.3f);
    // 0.3 s is within the half second before the write; the next 0.3 s make 0.6 s and take it
    // past.
    EXPECT_FALSE(share.interactable) << "the photo is shown but not yet written";
    game.pictures().ShareImageToSocialMedia();
    EXPECT_TRUE(platform::ShareSheet::of(game.engine()).requests().empty());

    game.advance(0.3f);
    EXPECT_TRUE(share.interactable);
    game.pictures().ShareImageToSocialMedia();
    ASSERT_EQ(platform::ShareSheet::of(game.engine()).requests().size(), 1u);
    EXPECT_EQ(platform::ShareSheet::of(game.engine()).requests()[0].file, game.picture(1).string());
}

TEST(PhotoShoot, AFailedSaveIsLoggedAndKeepsThePathAndTheNumber)
{
    struct Case {
        const char* what;
        // Makes the next save fail in its own way. It runs after one photo was saved, so there is
        // an earlier path and number to keep.
        std::function<void(InStudio&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"a file where the folder goes",
         [](InStudio& game) { std::ofstream(game.data / "TempImages") << "not a folder"; },
         "Cannot create the folder"},
        {"the disk refuses the write",
         [](InStudio& game) {
             // This encoder writes nothing: it fills in the error text and returns false, and the
             // text has to turn up in the log.
             platform::Pictures::of(game.engine())
                 .setEncoder([](const eng::RgbImage&, const std::string& path, std::string* error) {
                     *error = "PNG " + path + ": No space left on device";
                     return false;
                 });
         },
         "No space left on device"},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.what);
        InStudio game;
        game.takePhoto(red);
        game.advance(0.6f);
        ASSERT_EQ(game.pictures().imageFinalPath, game.picture(1).string());
        // The folder has to go before spoil runs, because the first case puts a plain file under
        // the same name.
        fs::remove_all(game.data / "TempImages");

        failure.spoil(game);
        game.takePhoto(green);
        game.advance(0.6f);
        EXPECT_EQ(game.pictures().fileId, 2);
        // Only the path is compared. Picture 1 itself was deleted with the folder above.
        EXPECT_EQ(game.pictures().imageFinalPath, game.picture(1).string());
        EXPECT_FALSE(fs::exists(game.picture(2)));
        const auto& lines = game.engine().log().lines();
        // The text has to be on the error channel; the same words logged elsewhere would not
        // count.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const eng::LogLine& line) {
            return line.channel == eng::LogChannel::Error &&
                   line.text.find(failure.logged) != std::string::npos;
        }));
        // The scene plays on: the next photo tries the same number again.
        game.takePhoto(blue);
        EXPECT_EQ(game.thumbnails().back(), "velbrisa2");
    }
}

TEST(PhotoShoot, TheGameRunsOnWhileThePictureIsWrittenAndFinishesTheSaveAfterwards)
{
    InStudio game;
    // The mutex, the condition and the flag form a gate that holds the encoder until the test
    // opens it, like a very slow disk.
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    auto& pictures = platform::Pictures::of(game.engine());
    // Has to be off here: the encoder waits for this thread to open the gate, so a frame that
    // waited for the write would never end.
    pictures.setSettledWrites(false);
    // The encoder refers to the gate's variables, which are destroyed before game is. The write
    // therefore has to be over before the test returns, and the checks up to the release use
    // EXPECT, so a failed one does not skip it.
    pictures.setEncoder([&](const eng::RgbImage& image, const std::string& path, std::string* error) {
        std::unique_lock lock(mutex);
        // The condition guards against waking without cause, and lets the encoder straight through
        // if the gate was opened first.
        released.wait(lock, [&] { return open; });
        return eng::savePng(image, path, error);
    });
    game.takePhoto(red);
    long long before = game.engine().frameCount();
    game.advance(1.0f);
    EXPECT_EQ(game.engine().frameCount() - before, 60) << "frames went on while the worker was busy";
    EXPECT_EQ(game.pictures().fileId, 1) << "the save is not over until the file is written";
    EXPECT_TRUE(game.pictures().imageFinalPath.empty());
    {
        // The flag changes under the lock, so the worker cannot read it as false and then miss the
        // notification.
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    // The worker runs in real time, which the fake clock does not measure, so frames are run until
    // the save is taken up. The limit of 600 turns a lost save into a failed check, not an endless
    // loop.
    for (int frame = 0; frame < 600 && game.pictures().fileId == 1; ++frame) {
        game.frames(1);
    }
    EXPECT_EQ(game.pictures().fileId, 2);
    EXPECT_EQ(game.pictures().imageFinalPath, game.picture(1).string());
    EXPECT_EQ(game.colorOf(1), red);
}

TEST(PhotoShoot, ABackdropChangeTouchesOnlyTheBackdrop)
{
    InStudio game;
    game.takePhoto(red);
    game.advance(0.6f);
    auto photo = game.shoot().PhotoFrame->texture;
    game.shoot().ChangeBackGround(2);
    EXPECT_EQ(game.shoot().BackGround->sprite, game.shoot().Photos[2]);
    EXPECT_EQ(game.shoot().PhotoFrame->texture, photo);
    // The thumbnail holds the same texture as the large photo, so both are compared with the one
    // kept above.
    EXPECT_EQ(game.pictures().Content->child(0).child(0).get<eng::RawImage>()->texture, photo);

    game.shoot().gameObject().sendMessage("ChangeBackGround", {eng::Value(99)});
    EXPECT_EQ(game.shoot().BackGround->sprite, game.shoot().Photos[2])
        << "an unknown backdrop changes nothing";
}

TEST(PhotoShoot, GoingHomeKeepsTheGirlWithTheManagerAndLoadsTheMenu)
{
    InStudio game;
    // Both counters start at 5, so the checks can tell the one that GoHome resets from the one it
    // leaves alone.
    game.settings().setInt("LevelUnlocks", 5);
    GameManager& manager = GameManager::instance.require();
    manager.LevelSequence = 5;
    eng::GameObject& girl = manager.Controller->gameObject();
    EXPECT_NEAR(girl.position().x, game.shoot().Parent->position().x, 1e-4) << "placed at the scene's anchor";
    EXPECT_NEAR(girl.localScale().x, game.shoot().Parent->localScale().x, 1e-4);
    // Her position in the world, taken before her parent changes, so the later comparison shows
    // that she does not jump.
    glm::vec3 standing = girl.position();

    game.shoot().GoHome();
    EXPECT_EQ(manager.Level, 1);
    EXPECT_EQ(manager.LevelSequence, 0);
    EXPECT_EQ(girl.parent(), &manager.gameObject());
    EXPECT_NEAR(glm::distance(girl.position(), standing), 0.0f, 1e-4);
    // A single frame is enough, since GoHome has no wait like the one in LoadScene.
    game.frames(1);
    EXPECT_EQ(game.activeScene(), 1);
    EXPECT_EQ(game.settings().getInt("LevelUnlocks", -1), 5) << "only the counter in memory is reset";
    // She has to be child 0 of the manager again, and the same controller as before rather than a
    // new one.
    EXPECT_EQ(manager.gameObject().child(0).get<game::CharacterController>(), &manager.Controller.require());
}
