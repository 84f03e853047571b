/*
 * Binds the pen, gym and theatre classes to string names in the global type registry, with
 * operations and fields attached to some of them. The strings repeat the member names, but the
 * compiler does not compare the two, so renaming a member leaves its string as it was.
 */
#include "engine/core/types.h"
#include "game/register_types.h"
#include "game/scenes/destroy_particle.h"
#include "game/scenes/gym_scene.h"
#include "game/scenes/sportswear.h"
#include "game/scenes/theatre.h"
#include "game/scenes/trail.h"
#include "game/scenes/way_point_system.h"

namespace game {

// Registers the path-tracing pen, the gym and the theatre.
void registerGymAndTheatreTypes()
{
    auto& types = eng::TypeRegistry::global();
    types.add<Trail>("Trail")
        .op("ChangePoint", &Trail::ChangePoint)
        .op("ChangeSetRuntime", &Trail::ChangeSetRuntime)
        .op("PlayParticles", &Trail::PlayParticles)
        .field("LayerMask", &Trail::LayerMask);
    types.add<DestroyParticle>("DestroyParticle");
    // Of the fields, only the two progress counters are listed; handles such as Sets and Back are
    // not.
    types.add<GymScene>("GymScene")
        .op("ChangeSet", &GymScene::ChangeSet)
        .op("PlayHurrayparticle", &GymScene::PlayHurrayparticle)
        .op("HitEffect", &GymScene::HitEffect)
        .field("startPoint", &GymScene::startPoint)
        .field("set", &GymScene::set);
    types.add<Sportswear>("Sportswear");
    types.add<WayPointSystem>("WayPointSystem").op("TransformPlayer", &WayPointSystem::TransformPlayer);
    types.add<Theatre>("Theatre")
        .op("PlayAnimation", &Theatre::PlayAnimation)
        .op("PlayParticles", &Theatre::PlayParticles)
        .op("GoHome", &Theatre::GoHome);
}

} // namespace game
