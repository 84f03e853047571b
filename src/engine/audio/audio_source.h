#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Sound data: mono float samples. Its length decides how long a source plays it, with or without a device.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioSource;

// Where sound goes: the SDL mixer in the window, nothing headless. Timing never depends on it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const AudioSource& /*source*/, const AudioClipRef& /*clip*/, bool /*oneShot*/) {}
    virtual void stop(const AudioSource& /*source*/) {}
    virtual void setMasterVolume(float /*volume*/) {}
};

// The listener's side: master volume and the output device.
class AudioSystem : public Subsystem {
public:
    static AudioSystem& of(Engine& engine);
    AudioSystem();

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    AudioOutput& output() { return *output_; }
    void setOutput(std::unique_ptr<AudioOutput> output);

private:
    float masterVolume_ = 1.0f;
    std::unique_ptr<AudioOutput> output_;
};

// Plays a clip from the start, loops it, or plays one-shots over it. It is playing while its clip or
// any one-shot plays. Playing a source on an inactive object does nothing and logs a warning.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const AudioClipRef& oneShot);
    void Stop();
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool mainPlaying_ = false;
    double mainEnds_ = 0.0;
    std::vector<double> oneShotEnds_;
};

} // namespace eng
