#pragma once

#include "engine/audio/audio_source.h"

#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace eng {

class Log;

// Sound through SDL2_mixer: each play takes a free channel, so one-shots overlap each other and the
// source's clip. Clips are converted to the device's format once and kept. Timing stays with the
// AudioSource; this only makes the sound.
class SdlMixerOutput : public AudioOutput {
public:
    // The mixer output, or the silent one when no device opens (one log line, never a failure).
    static std::unique_ptr<AudioOutput> open(Log& log);
    // The same, opened on a worker (a PendingAudioOutput): the start does not wait for the mixer's
    // libraries and the device. The browser opens it at once.
    static std::unique_ptr<AudioOutput> openInBackground(Log& log);
    ~SdlMixerOutput() override;

    void play(const AudioSource& source, const AudioClipRef& clip, bool oneShot) override;
    void stop(const AudioSource& source) override;
    void setMasterVolume(float volume) override;

private:
    SdlMixerOutput(int frequency, unsigned short format, int channels);
    Mix_Chunk* chunk(const AudioClipRef& clip);
    int playOn(const AudioSource& source, Mix_Chunk* chunk, int loops);

    struct Converted {
        AudioClipRef clip; // keeps the samples' owner alive while the chunk may play
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    int frequency_;
    unsigned short format_;
    int channels_;
    std::map<const AudioClip*, Converted> chunks_;
    std::vector<const AudioSource*> channelOwners_;
    std::map<const AudioSource*, int> mainChannels_;
};

} // namespace eng
