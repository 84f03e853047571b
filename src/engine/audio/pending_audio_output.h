#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace eng {

// An output that is opened on a worker thread, so loading a sound library and opening the device stay
// off the start's first frame. A sound played before the output is open waits for it: none is lost or
// started later than the opening allows. Stops before then have nothing to stop; the master volume is
// kept and handed on. What the opening logs reaches the engine's log on the main thread, at the first
// use after it is done.
class PendingAudioOutput : public AudioOutput {
public:
    using Opener = std::function<std::unique_ptr<AudioOutput>(Log& log)>;

    PendingAudioOutput(Log& log, Opener open);
    // Waits for the opening, then closes what it opened.
    ~PendingAudioOutput() override;
    PendingAudioOutput(const PendingAudioOutput&) = delete;
    PendingAudioOutput& operator=(const PendingAudioOutput&) = delete;

    void play(const AudioSource& source, const AudioClipRef& clip, bool oneShot) override;
    void stop(const AudioSource& source) override;
    void setMasterVolume(float volume) override;

    // True once the opening has ended (with a device or with the silent output).
    bool isOpen();

private:
    // Takes over the opened output; waits for the worker when `wait`. Null while still opening.
    AudioOutput* opened(bool wait);

    Log& log_;
    Log openingLog_; // written only by the worker until it is done
    std::unique_ptr<AudioOutput> made_;
    std::unique_ptr<AudioOutput> output_;
    std::atomic<bool> done_{false};
    std::thread worker_;
    float volume_ = 1.0f;
};

} // namespace eng
