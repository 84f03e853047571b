/*
 * Assembles scene 8, where the character stands before a changeable backdrop and is photographed.
 * Two objects run it: the shoot takes the home, backdrop and camera buttons, and the picture
 * manager takes sharing and receives the gallery, the thumbnail builder and the photo dialogue.
 * Both are created before the interface, because the buttons bind to them by object and method
 * name. The helpers build one part each and return what the last function wires into the two
 * components. The gallery, the dialogue and the flash all start hidden.
 */
#include "content/burst_looks.h"
#include "content/panels/ad_placements.h"
#include "content/row_layout.h"
#include "content/scenes/scene_builders.h"
#include "content/ui_builders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/app/panel_back_key.h"
#include "game/scenes/change_frame.h"
#include "game/scenes/dialog_save_picture_manager.h"
#include "game/scenes/photo_shoot.h"

namespace content {

namespace {

// The backdrops, in the order of the picker down the left edge.
const char* const backdrops[] = {"bg/8", "photo/backdrop/1", "photo/backdrop/2", "photo/backdrop/3",
                                 "photo/backdrop/4"};

constexpr glm::vec2 thumbnailSize{132.0f, 234.0f};
// Also sets the camera button's height, so a taller strip pushes the button up. Its centre is at
// 290 + 140 = 430 and half its size is 115, so its lower edge is at 315, 25 above the strip.
constexpr float galleryHeight = 290.0f;

// Celebration systems above the girl's head; the shoot plays one picked at random.
eng::GameObject& addCelebrations(eng::Engine& engine)
{
    auto& parent = engine.create("PlayParticle");
    parent.setLocalPosition({0.0f, 2.2f, -0.5f});
    addBurst(engine, parent, "Confetti", {}, bursts::photoConfetti);
    addBurst(engine, parent, "Hearts", {}, bursts::photoHearts);
    addBurst(engine, parent, "Stars", {}, bursts::photoStars);
    return parent;
}

eng::ParticleSystem& addHitEffect(eng::Engine& engine)
{
    // The tap effect has a holder of its own, which keeps it out of the group of celebration
    // bursts.
    auto& holder = engine.create("HitEffects");
    return addBurst(engine, holder, "HitEffect", {}, bursts::photoHit);
}

void addBackdropPicker(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject& shootObject)
{
    auto& column =
        ui::element(engine, canvas, "Backdrops", {0.0f, 0.5f}, {100.0f, 170.0f}, {170.0f, 1140.0f});
    ui::image(engine, column, "Rail", "photo/picker", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 1140.0f})
        .raycastTarget = false;
    constexpr int count = static_cast<int>(std::size(backdrops));
    for (int id = 0; id < count; ++id) {
        // The five ids give 440, 220, 0, -220 and -440. Frames 200 high at steps of 220 leave gaps
        // of 20, and the outer edges at 540 and -540 stay inside the 1140 high rail. A sixth
        // backdrop would need a smaller step or a longer rail.
        float y = 440.0f - static_cast<float>(id) * 220.0f;
        auto& button = ui::button(engine, column, "Backdrop" + std::to_string(id + 1), "photo/swatch_frame",
                                  {0.5f, 0.5f}, {0.0f, y}, {128.0f, 200.0f});
        ui::image(engine, button.gameObject(), "Swatch", backdrops[id], {0.5f, 0.5f}, {0.0f, 0.0f},
                  {104.0f, 176.0f})
            .raycastTarget = false;
        // The id is the position in the backdrops array, and the shoot's Photos list is filled
        // from that array in the same order. Reordering the array therefore keeps the buttons and
        // the sprites in step.
        button.bind(shootObject, "ChangeBackGround", {eng::Value(id)});
        // A second call on the same tap, passing the button itself so that the shoot knows which
        // one was pressed.
        button.bind(shootObject, "HitEffect",
                    {eng::Value(eng::Handle<eng::GameObject>(&button.gameObject()))});
    }
}

// The gallery along the bottom: a horizontal scroll view whose content row takes the thumbnails.
eng::ScrollRect& addGallery(eng::Engine& engine, eng::GameObject& canvas, eng::GameObject*& content)
{
    auto& strip = ui::image(engine, canvas, "Gallery", "photo/gallery", {0.5f, 0.0f},
                            {0.0f, galleryHeight * 0.5f}, {1080.0f, galleryHeight});
    auto& view = strip.gameObject();
    view.add<eng::RectMask>();
    auto& scroll = view.add<eng::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    auto& row = engine.create("Content", &view);
    auto& rowRect = eng::rectOf(row);
    // The row hangs from the strip's left edge, so added width extends it to the right, where
    // scrolling can reach it.
    rowRect.place({0.0f, 0.5f}, {0.0f, -6.0f}, {1080.0f, thumbnailSize.y}, {0.0f, 0.5f});
    auto& layout = row.add<RowLayout>();
    layout.padding = 34.0f;
    layout.spacing = 22.0f;
    // As wide as the strip, so a row with few photos still fills the view. Six thumbnails take 6 *
    // 132 + 5 * 22 = 902 and fit; seven take 1056, which with the padding passes 1080 and gives
    // the row something to scroll.
    layout.minimumWidth = 1080.0f;
    scroll.content = &rowRect;
    content = &row;
    view.setActive(false);
    return scroll;
}

// A gallery thumbnail: a frame with the photo on child 0, which a tap brings back into the dialogue.
eng::GameObject& buildThumbnail(eng::Engine& engine)
{
    // Created without a parent: whoever calls the builder has to place the frame in a row.
    auto& frame = engine.create("Frame");
    eng::rectOf(frame).place({0.0f, 0.5f}, {0.0f, 0.0f}, thumbnailSize);
    frame.add<eng::Image>().sprite = eng::spriteAsset("photo/thumbnail");
    auto& photo = engine.create("Photo", &frame);
    // The negative amounts make the photo smaller than its frame, so the border shows around it.
    eng::rectOf(photo).stretch({-20.0f, -20.0f});
    photo.add<eng::RawImage>();
    photo.add<game::ChangeFrame>();
    photo.add<eng::Button>().bind(photo, "ChangePhoto");
    return frame;
}

// What the scene has to wire up from the finished dialogue; the pointers only refer to objects the
// engine created.
struct Dialogue {
    eng::GameObject* object = nullptr;
    eng::RawImage* photo = nullptr;
    eng::Button* share = nullptr;
};

// The photo dialogue over the studio: the photo in a frame, the share button and a close control.
Dialogue addPhotoDialogue(eng::Engine& engine, eng::GameObject& pictureManager)
{
    // Layer 10 puts the photo above the studio's controls and below the flash at 50.
    auto& canvas = ui::canvas(engine, "DialogCanvas", 10);
    auto& dialogue =
        ui::element(engine, canvas, "PhotoDialogue", {0.5f, 0.5f}, {60.0f, 150.0f}, {820.0f, 1380.0f});
    ui::image(engine, dialogue, "Panel", "photo/dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 1380.0f});
    auto& photoObject =
        ui::element(engine, dialogue, "Photo", {0.5f, 0.5f}, {0.0f, 60.0f}, {612.0f, 1088.0f});
    auto& photo = photoObject.add<eng::RawImage>();
    photo.raycastTarget = false;
    auto& share = ui::button(engine, dialogue, "ShareButton", "photo/button/share", {0.5f, 0.0f},
                             {0.0f, 10.0f}, {420.0f, 150.0f}, "Share", 56.0f);
    share.bind(pictureManager, "ShareImageToSocialMedia");
    auto& close = ui::button(engine, dialogue, "CloseButton", "photo/button/close", {1.0f, 1.0f},
                             {-20.0f, -20.0f}, {130.0f, 130.0f});
    // The handler runs long after this function has returned, so it keeps a handle to the dialogue
    // rather than a reference to the local name.
    close.onClick([target = eng::Handle<eng::GameObject>(&dialogue)] { target->setActive(false); });
    // Only the dialogue is switched off. Its canvas stays active, and with it the back key
    // component added there.
    dialogue.setActive(false);
    // Back closes the photo, as the close control does.
    canvas.add<game::PanelBackKey>().Panels = {&dialogue};
    return {&dialogue, &photo, &share};
}

// The flash: white bands along the four edges, over everything but the loading overlay.
eng::GameObject& addFlash(eng::Engine& engine)
{
    struct Band {
        const char* name;
        glm::vec2 anchor;
        glm::vec2 size;
    };
    // The side bands fill just the space between the other two: 200 + 1520 + 200 = 1920, so the
    // corners are not painted twice.
    const Band bands[] = {
        {"top", {0.5f, 1.0f}, {1080.0f, 200.0f}},
        {"bottom", {0.5f, 0.0f}, {1080.0f, 200.0f}},
        {"left", {0.0f, 0.5f}, {160.0f, 1520.0f}},
        {"right", {1.0f, 0.5f}, {160.0f, 1520.0f}},
    };
    auto& canvas = ui::canvas(engine, "FlashCanvas", 50);
    auto& flash = engine.create("SnapCamera", &canvas);
    eng::rectOf(flash).stretch();
    for (const Band& band : bands) {
        // Moves a band from being centred on the screen's edge to lying fully inside it, by half
        // its thickness. For "top" this is (0, -0.5) * (1080, 200) = (0, -100); for "left" it is
        // (80, 0).
        glm::vec2 inward = (glm::vec2{0.5f, 0.5f} - band.anchor) * band.size;
        // The band's name doubles as the last part of its art path, so the two must be renamed
        // together.
        auto& piece = ui::image(engine, flash, band.name, std::string("photo/flash/") + band.name,
                                band.anchor, inward, band.size);
        piece.raycastTarget = false;
    }
    flash.setActive(false);
    return flash;
}

} // namespace

void buildPhotoShootScene(eng::Engine& engine)
{
    auto& background = *buildSceneOpening(engine, 8).background;

    auto& anchor = engine.create("CharacterAnchor");
    anchor.setLocalPosition({0.35f, -2.75f, 0.0f});
    anchor.setLocalScale({0.6f, 0.6f, 1.0f});

    auto& shootObject = engine.create("PhotoShoot");
    auto& shoot = shootObject.add<game::PhotoShoot>();
    auto& managerObject = engine.create("PictureManager");
    auto& pictures = managerObject.add<game::DialogSavePictureManager>();
    shoot.manager = &pictures;
    shoot.Parent = &anchor;
    shoot.BackGround = background.get<eng::SpriteRenderer>();
    for (const char* id : backdrops) {
        shoot.Photos.push_back(eng::spriteAsset(id));
    }
    shoot.PlayParticle = &addCelebrations(engine);
    shoot.HitEffectparticle = &addHitEffect(engine);

    auto& canvas = ui::canvas(engine, "Canvas");
    auto& home = ui::button(engine, canvas, "HomeButton", "ui/button/home", {0.0f, 1.0f}, {110.0f, -110.0f},
                            {150.0f, 150.0f});
    home.bind(shootObject, "GoHome");
    addBackdropPicker(engine, canvas, shootObject);
    auto& camera = ui::button(engine, canvas, "CameraButton", "photo/camera", {1.0f, 0.0f},
                              {-150.0f, galleryHeight + 140.0f}, {230.0f, 230.0f});
    camera.bind(shootObject, "EnableFlash");
    camera.gameObject().add<eng::PulseTween>().scale = {1.06f, 1.06f};
    // Filled in by addGallery, so it may be read only after that call.
    eng::GameObject* content = nullptr;
    auto& gallery = addGallery(engine, canvas, content);

    Dialogue dialogue = addPhotoDialogue(engine, managerObject);
    shoot.PhotoFrame = dialogue.photo;
    shoot.SnapCamera = &addFlash(engine);
    // The frame of the capture shows the girl on her backdrop, without the studio's controls.
    shoot.SnapCamera->add<game::SnapShutter>().Interface = {canvas.get<eng::Canvas>(),
                                                            dialogue.object->parent()->get<eng::Canvas>()};

    // The manager gets the scroll view and its content row separately, since the view is what gets
    // shown and the row is what holds the thumbnails.
    pictures.PhotFrame = &gallery;
    pictures.Content = content;
    // The function itself is handed over, not a finished object, so a new thumbnail can be built
    // for each photo.
    pictures.Frame = buildThumbnail;
    pictures.PhotoDialogue = dialogue.object;
    pictures.ShareButton = dialogue.share;

    // An interstitial as the studio opens.
    addSalonAds(engine);

    buildSceneClosing(engine);
}

} // namespace content
