/*
 * Keeps the thumbnail's texture from the start and hands it back to the photo frame on request.
 */
#include "game/scenes/change_frame.h"

#include "engine/ui/raw_image.h"
#include "game/scenes/dialog_save_picture_manager.h"
#include "game/scenes/photo_shoot.h"

namespace game {

void ChangeFrame::onStart()
{
    if (auto* picture = gameObject().get<eng::RawImage>()) {
        image = picture->texture;
    }
}

void ChangeFrame::ChangePhoto()
{
    PhotoShoot& shoot = PhotoShoot::instance.require();
    shoot.PlayHurrayparticle();
    shoot.PhotoFrame->texture = image;
    DialogSavePictureManager& pictures = DialogSavePictureManager::instance.require();
    // Saving named the object after its file, so this rebuilds the path the picture was written
    // to.
    pictures.imageFinalPath = pictures.picturePath("TempImages", gameObject().name());
}

} // namespace game
