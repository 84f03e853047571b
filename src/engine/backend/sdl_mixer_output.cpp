#include "engine/backend/sdl_mixer_output.h"

#include "engine/core/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {
constexpr int channelCount = 32;
}

std::unique_ptr<AudioOutput> SdlMixerOutput::open(Log& log)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.debug(std::string("No audio device, playing silently: ") + SDL_GetError());
        return std::make_unique<AudioOutput>();
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.debug(std::string("No audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<AudioOutput>();
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(channelCount);
    return std::unique_ptr<AudioOutput>(new SdlMixerOutput(frequency, format, channels));
}

SdlMixerOutput::SdlMixerOutput(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelOwners_(channelCount, nullptr)
{
}

SdlMixerOutput::~SdlMixerOutput()
{
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) {
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerOutput::chunk(const AudioClipRef& clip)
{
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) {
        return found->second.chunk;
    }
    // Resample (linear) and convert the mono float samples to the device's format once per clip.
    double step = double(clip->sampleRate) / frequency_;
    std::size_t frames = clip->sampleRate > 0 ? std::size_t(double(clip->samples.size()) / step) : 0;
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double at = i * step;
        std::size_t index = std::size_t(at);
        double fraction = at - double(index);
        float a = clip->samples[std::min(index, clip->samples.size() - 1)];
        float b = clip->samples[std::min(index + 1, clip->samples.size() - 1)];
        mono[i] = float(a + (b - a) * fraction);
    }
    Converted converted;
    converted.clip = clip;
    int sampleBytes = SDL_AUDIO_BITSIZE(format_) / 8;
    converted.bytes.resize(frames * std::size_t(channels_) * sampleBytes);
    unsigned char* out = converted.bytes.data();
    for (float sample : mono) {
        float clamped = std::clamp(sample, -1.0f, 1.0f);
        for (int c = 0; c < channels_; ++c) {
            if (SDL_AUDIO_ISFLOAT(format_)) {
                std::memcpy(out, &clamped, sizeof clamped);
            } else if (sampleBytes == 2) {
                auto value = std::int16_t(std::lround(clamped * 32767.0f));
                if (SDL_AUDIO_ISBIGENDIAN(format_) != (SDL_BYTEORDER == SDL_BIG_ENDIAN)) {
                    value = std::int16_t(SDL_Swap16(std::uint16_t(value)));
                }
                std::memcpy(out, &value, sizeof value);
            } else if (sampleBytes == 4) {
                auto value = std::int32_t(std::lround(double(clamped) * 2147483647.0));
                std::memcpy(out, &value, sizeof value);
            } else {
                auto value = std::uint8_t(std::lround((clamped + 1.0f) * 127.5f));
                *out = SDL_AUDIO_ISSIGNED(format_) ? std::uint8_t(value - 128) : value;
            }
            out += sampleBytes;
        }
    }
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), Uint32(converted.bytes.size()));
    Mix_Chunk* result = converted.chunk;
    chunks_[clip.get()] = std::move(converted);
    return result;
}

int SdlMixerOutput::playOn(const AudioSource& source, Mix_Chunk* sound, int loops)
{
    int channel = Mix_PlayChannel(-1, sound, loops);
    if (channel < 0 || channel >= int(channelOwners_.size())) {
        return -1;
    }
    channelOwners_[std::size_t(channel)] = &source;
    Mix_Volume(channel, int(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return channel;
}

void SdlMixerOutput::play(const AudioSource& source, const AudioClipRef& clip, bool oneShot)
{
    if (!clip || clip->samples.empty()) {
        return;
    }
    Mix_Chunk* sound = chunk(clip);
    if (sound == nullptr) {
        return;
    }
    if (oneShot) {
        playOn(source, sound, 0);
        return;
    }
    // Playing the source's clip again restarts it rather than layering it.
    auto main = mainChannels_.find(&source);
    if (main != mainChannels_.end() && channelOwners_[std::size_t(main->second)] == &source) {
        Mix_HaltChannel(main->second);
    }
    int channel = playOn(source, sound, source.loop ? -1 : 0);
    if (channel >= 0) {
        mainChannels_[&source] = channel;
    }
}

void SdlMixerOutput::stop(const AudioSource& source)
{
    for (std::size_t channel = 0; channel < channelOwners_.size(); ++channel) {
        if (channelOwners_[channel] == &source) {
            Mix_HaltChannel(int(channel));
            channelOwners_[channel] = nullptr;
        }
    }
    mainChannels_.erase(&source);
}

void SdlMixerOutput::setMasterVolume(float volume)
{
    Mix_MasterVolume(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

} // namespace eng
