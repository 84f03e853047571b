/*
 * The frame callback alone paces and ends this loop; a paused caller sleeps thirty milliseconds
 * per pass.
 */
#include "engine/backend/frame_loop.h"

#include <chrono>
#include <thread>

namespace eng {

void runFrameLoop(std::function<bool()> frame)
{
    while (frame()) {
    }
}

bool framesPacedByPlatform()
{
    return false;
}

void idleWhilePaused()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

} // namespace eng
