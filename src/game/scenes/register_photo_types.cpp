/*
 * Binds the photo shoot classes to string names in the global type registry, together with the
 * methods and fields listed for each.
 */
#include "engine/core/types.h"
#include "game/register_types.h"
#include "game/scenes/change_frame.h"
#include "game/scenes/dialog_save_picture_manager.h"
#include "game/scenes/photo_shoot.h"

namespace game {

// Registers the photo shoot and picture saving.
void registerPhotoTypes()
{
    auto& types = eng::TypeRegistry::global();

    // EnableFlash is listed rather than flash, because it is the one that starts the flash as a
    // sequence.
    types.add<PhotoShoot>("PhotoShoot")
        .op("ChangeBackGround", &PhotoShoot::ChangeBackGround)
        .op("EnableFlash", &PhotoShoot::EnableFlash)
        .op("PlayHurrayparticle", &PhotoShoot::PlayHurrayparticle)
        .op("HitEffect", &PhotoShoot::HitEffect)
        .op("GoHome", &PhotoShoot::GoHome);

    // The shutter needs no operation: its work is done in onEnable and onDisable, when the object
    // it sits on is shown or hidden.
    types.add<SnapShutter>("SnapShutter");
    types.add<ChangeFrame>("ChangeFrame").op("ChangePhoto", &ChangeFrame::ChangePhoto);

    // SaveImageForSharing takes a picture, so it is called from code only.
    types.add<DialogSavePictureManager>("DialogSavePictureManager")
        .op("ShareImage", &DialogSavePictureManager::ShareImage)
        .op("ShowImageOnDialogue", &DialogSavePictureManager::ShowImageOnDialogue)
        .op("ShareImageToSocialMedia", &DialogSavePictureManager::ShareImageToSocialMedia)
        .field("fileNameByDate", &DialogSavePictureManager::fileNameByDate)
        .field("fileId", &DialogSavePictureManager::fileId)
        .field("imageFinalPath", &DialogSavePictureManager::imageFinalPath);
}

} // namespace game
