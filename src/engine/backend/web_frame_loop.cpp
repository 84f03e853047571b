#include "engine/backend/frame_loop.h"

#include <cstdlib>
#include <emscripten.h>

extern "C" void tovisna_keep_helpers();

namespace eng {

namespace {

std::function<bool()>& current()
{
    static std::function<bool()> frame;
    return frame;
}

void step()
{
    if (!current()()) {
        emscripten_cancel_main_loop();
        std::exit(0);
    }
}

} // namespace

void runFrameLoop(std::function<bool()> frame)
{
    tovisna_keep_helpers();
    current() = std::move(frame);
    // 0 frames per second: the browser's animation frames. Simulating the endless loop keeps the
    // caller's stack as it is, so what the frame refers to stays valid.
    emscripten_set_main_loop(&step, 0, 1);
}

bool framesPacedByPlatform()
{
    return true;
}

void idleWhilePaused() {}

} // namespace eng
