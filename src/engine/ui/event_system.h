#pragma once

#include "engine/core/component.h"

namespace eng {

class Engine;

// The scene's dispatcher of UI input. UI presses, clicks and drags happen only while some event
// system is enabled on an active object; disabling it (during a scene change) stops UI clicks, while
// touches on world objects go on.
class EventSystem : public Component {
public:
    // Pixels a press must move before it becomes a drag (a scroll), which cancels a button's click.
    float dragThreshold = 10.0f;

    // The first enabled event system on an active object, else the first one on an active object
    // (so a script that disabled it can find it again), else null.
    static EventSystem* current(Engine& engine);
};

} // namespace eng
