/*
 * Tracks what a source is playing by the engine's clock and passes the sound itself on to the
 * current output. Starting a sound stores the time it will end, and isPlaying only compares those
 * times with now, so the answer is the same with the silent output.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace eng {

AudioSystem::AudioSystem() : output_(std::make_unique<AudioOutput>()) {}

AudioSystem& AudioSystem::of(Engine& engine)
{
    return engine.use<AudioSystem>();
}

void AudioSystem::setMasterVolume(float volume)
{
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    output_->setMasterVolume(masterVolume_);
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output)
{
    // Null brings back the silent base output, so output() has an object to return. The new output
    // is then told the volume set earlier.
    output_ = output ? std::move(output) : std::make_unique<AudioOutput>();
    output_->setMasterVolume(masterVolume_);
}

void AudioSource::Play()
{
    if (!isActiveAndEnabled()) {
        engine().log().warning("Can not play a disabled audio source");
        return;
    }
    if (!clip) {
        return;
    }
    mainPlaying_ = true;
    // A 2 s clip started at time 10 ends at 12; playing again restarts the count.
    mainEnds_ = engine().time() + clip->length();
    AudioSystem::of(engine()).output().play(*this, clip, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot)
{
    if (!isActiveAndEnabled()) {
        engine().log().warning("Can not play a disabled audio source");
        return;
    }
    if (!oneShot) {
        return;
    }
    oneShotEnds_.push_back(engine().time() + oneShot->length());
    AudioSystem::of(engine()).output().play(*this, oneShot, true);
}

void AudioSource::Stop()
{
    mainPlaying_ = false;
    oneShotEnds_.clear();
    if (isActiveAndEnabled() || !isDestroyed()) {
        AudioSystem::of(engine()).output().stop(*this);
    }
}

bool AudioSource::isPlaying() const
{
    double now = engine().time();
    // The loop flag is read at each query, so clearing it after mainEnds_ ends the playing at
    // once.
    if (mainPlaying_ && (loop || now < mainEnds_)) {
        return true;
    }
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(), [&](double end) { return now < end; });
}

void AudioSource::onEnable()
{
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::onDisable()
{
    mainPlaying_ = false;
    oneShotEnds_.clear();
    AudioSystem::of(engine()).output().stop(*this);
}

} // namespace eng
