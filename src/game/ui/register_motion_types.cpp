/*
 * Fills the global type registry with the small motion components, each under a string name with
 * the operations and fields that can be reached by name. Scene data refers to components by these
 * names, so renaming a class must leave its string as it is.
 */
#include "engine/core/types.h"
#include "game/register_types.h"
#include "game/ui/active_object_scale.h"
#include "game/ui/alpha_to_and_fro.h"
#include "game/ui/alpha_to_and_fro_image.h"
#include "game/ui/move_camera.h"
#include "game/ui/move_to_fro.h"
#include "game/ui/random_particles_play.h"
#include "game/ui/random_rotate.h"
#include "game/ui/scale_ping_pong.h"
#include "game/ui/scale_to.h"
#include "game/ui/sprite_button.h"
#include "game/ui/stick_to_object.h"

namespace game {

// Registers the scroll animators, fades, pulses and small movers.
void registerMoverTypes()
{
    auto& types = eng::TypeRegistry::global();
    // FadeInOut and changeValue are inherited, so these member pointers have the type of
    // AlphaFader; the abstract base is not registered here itself.
    types.add<AlphaToAndFro>("AlphaToAndFro")
        .op("FadeInOut", &AlphaToAndFro::FadeInOut)
        .field("changeValue", &AlphaToAndFro::changeValue);
    types.add<AlphaToAndFroImage>("AlphaToAndFroImage")
        .op("FadeInOut", &AlphaToAndFroImage::FadeInOut)
        .field("changeValue", &AlphaToAndFroImage::changeValue);
    // basicScale is not offered as a field: onCreate overwrites it with the object's own scale.
    types.add<ActiveObjectScale>("ActiveObjectScale");
    types.add<ScalePingPong>("ScalePingPong").field("MinScale", &ScalePingPong::MinScale);
    // The lower-case name is the class's real spelling and must match to the letter.
    types.add<scaleTo>("scaleTo").field("MinScale", &scaleTo::MinScale);
    types.add<MoveToFro>("MoveToFro");
    types.add<MoveCamera>("MoveCamera").field("speed", &MoveCamera::speed);
    types.add<RandomParticlesPlay>("RandomParticlesPlay")
        .op("PlayRandomParticle", &RandomParticlesPlay::PlayRandomParticle)
        .field("MinTime", &RandomParticlesPlay::MinTime)
        .field("MaxTime", &RandomParticlesPlay::MaxTime);
    types.add<SpriteButton>("SpriteButton");
    // Does nothing at run time but must stay registered for the scenes that name it.
    types.add<RandomRotate>("RandomRotate");
    types.add<StickToObject>("StickToObject");
    types.add<ShowsWith>("ShowsWith");
}

} // namespace game
