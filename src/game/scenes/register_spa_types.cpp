#include "engine/core/types.h"
#include "game/character/hair_style_class.h"
#include "game/register_types.h"
#include "game/scenes/drag.h"
#include "game/scenes/particle_collision.h"
#include "game/scenes/spa.h"

namespace game {

// Registers Drag tools, the comb, the spa and hair styling.
void registerSpaTypes()
{
    auto& types = eng::TypeRegistry::global();
    types.add<Drag>("Drag")
        .op("SourcePlay", &Drag::SourcePlay)
        .op("ResetPosition", &Drag::ResetPosition)
        .field("Draging", &Drag::Draging);
    types.add<particleCollision>("particleCollision").op("Disable", &particleCollision::Disable);
    types.add<spa>("spa")
        .op("EnableButton", &spa::EnableButton)
        .op("PlaySpaParticle", &spa::PlaySpaParticle)
        .op("PlayTownl", &spa::PlayTownl)
        .op("SelecDragItem", &spa::SelecDragItem)
        .op("GoBack", &spa::GoBack)
        .op("GoBackHome", &spa::GoBackHome)
        .op("EnableStartItems", &spa::EnableStartItems)
        .field("sequenceId", &spa::sequenceId);
    // Default order 0: the tool panel (ToolTab, order -100) has run its first frame before this one
    // reads the controller and the panel it set up.
    types.add<HairStyleClass>("HairStyleClass")
        .order(0)
        .op("EnableInteractiveObject", &HairStyleClass::EnableInteractiveObject)
        .op("CacheTick", &HairStyleClass::CacheTick)
        .field("temoraryHairs", &HairStyleClass::temoraryHairs)
        .field("time", &HairStyleClass::time)
        .field("loop", &HairStyleClass::loop);
}

} // namespace game
