/*
 * Each setter stores its value before calling the hook, so the recorded state is current even
 * without a hook.
 */
#include "platform/device.h"

namespace platform {

Device& Device::of(eng::Engine& engine)
{
    return engine.use<Device>();
}

void Device::setSleepTimeout(int timeout)
{
    sleepTimeout_ = timeout;
    if (applySleepTimeout) {
        applySleepTimeout(timeout);
    }
}

void Device::quit()
{
    quitRequested_ = true;
    if (applyQuit) {
        applyQuit();
    }
}

} // namespace platform
