/*
 * Picks the event system in one walk over the objects, remembering the first enabled one and, as a
 * fallback, the first in either state.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"

namespace eng {

EventSystem* EventSystem::current(Engine& engine)
{
    EventSystem* enabled = nullptr;
    EventSystem* any = nullptr;
    engine.forEachObject(
        [&](GameObject& object) {
            // Returning ends only this object's visit, so later objects need this test to keep the
            // first match.
            if (enabled != nullptr) {
                return;
            }
            for (auto& component : object.components()) {
                auto* events = dynamic_cast<EventSystem*>(component.get());
                if (events == nullptr || events->isDestroyed()) {
                    continue;
                }
                if (any == nullptr) {
                    any = events;
                }
                if (events->enabled()) {
                    enabled = events;
                    return;
                }
            }
        },
        false);
    return enabled != nullptr ? enabled : any;
}

} // namespace eng
