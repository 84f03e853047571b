#pragma once

#include <functional>

namespace eng {

// Runs `frame` once per frame until it returns false. On the desktop a plain loop that returns then;
// in the browser the page's animation frames call it (paced by the display), and it does not return:
// the caller's locals stay alive for the calls, and the page stops when `frame` says so.
void runFrameLoop(std::function<bool()> frame);

// True where runFrameLoop is already paced by the display, so the loop must not wait itself.
bool framesPacedByPlatform();

// Between frames while the game is paused (window minimised or unfocused): waits a little on the
// desktop; in the browser there is nothing to wait for, the next animation frame comes later anyway.
void idleWhilePaused();

} // namespace eng
