/*
 * Plays audio clips through SDL2_mixer on a fixed set of channels. Opening fetches the mixer's
 * functions, starts SDL audio and the device, and falls back to a plain AudioOutput at any
 * failure. A clip is converted to the device's format on first play and cached; a play then takes
 * a free channel and records which source owns it. Stopping and restarting go by those records.
 * The destructor undoes the opening in reverse, silencing channels before their samples are
 * released.
 */
#include "engine/backend/sdl_mixer_output.h"

#include "engine/audio/pending_audio_output.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace eng {

namespace {

// Used both for the mixer's channel allocation and for the size of channelOwners_, so that a
// channel number can index the owners directly.
constexpr int channelCount = 32;

// The SDL2_mixer calls we make. SDL2_mixer links a dozen codec and synthesiser libraries: loaded when
// audio opens rather than at program start, a run that never opens audio (headless) starts without
// them. The browser build links SDL2_mixer statically and calls it directly.
struct MixerCalls {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_MasterVolume) masterVolume = nullptr;
};

#ifdef __EMSCRIPTEN__
const MixerCalls* mixer(std::string&)
{
    static const MixerCalls calls{&Mix_OpenAudio, &Mix_QuerySpec,   &Mix_AllocateChannels,
                                  &Mix_HaltChannel, &Mix_FreeChunk, &Mix_CloseAudio,
                                  &Mix_QuickLoad_RAW, &Mix_PlayChannelTimed, &Mix_Volume,
                                  &Mix_MasterVolume};
    return &calls;
}
#else
#ifdef __ANDROID__
constexpr const char* mixerLibrary = "libSDL2_mixer.so";
#else
constexpr const char* mixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

// Null, with the reason in `error`, when the library or one of its calls cannot be found. The library
// stays loaded for the rest of the run.
const MixerCalls* mixer(std::string& error)
{
    // Declared before the loader below because its initialiser writes here. The load is tried
    // once; later calls repeat the same result and the same text.
    static std::string problem;
    static const MixerCalls* loaded = []() -> const MixerCalls* {
        void* library = SDL_LoadObject(mixerLibrary);
        if (library == nullptr) {
            problem = SDL_GetError();
            return nullptr;
        }
        static MixerCalls calls;
        bool found = true;
        auto take = [&](auto& call, const char* name) {
            // The pointer types come from the mixer's own header, so a table member must be paired
            // with the name of the same function; the cast hides a mix-up.
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(SDL_LoadFunction(library, name));
            // Only the first missing name is reported, and a single missing call makes the whole
            // library unusable.
            if (call == nullptr && found) {
                found = false;
                problem = std::string(mixerLibrary) + " has no " + name;
            }
        };
        take(calls.openAudio, "Mix_OpenAudio");
        take(calls.querySpec, "Mix_QuerySpec");
        take(calls.allocateChannels, "Mix_AllocateChannels");
        take(calls.haltChannel, "Mix_HaltChannel");
        take(calls.freeChunk, "Mix_FreeChunk");
        take(calls.closeAudio, "Mix_CloseAudio");
        take(calls.quickLoadRaw, "Mix_QuickLoad_RAW");
        take(calls.playChannelTimed, "Mix_PlayChannelTimed");
        take(calls.volume, "Mix_Volume");
        take(calls.masterVolume, "Mix_MasterVolume");
        return found ? &calls : nullptr;
    }();
    error = problem;
    return loaded;
}
#endif

// Set once audio opened; every SdlMixerOutput exists only after that.
const MixerCalls* calls = nullptr;

} // namespace

std::unique_ptr<AudioOutput> SdlMixerOutput::open(Log& log)
{
    std::string missing;
    calls = mixer(missing);
    if (calls == nullptr) {
        log.debug("No audio mixer, playing silently: " + missing);
        return std::make_unique<AudioOutput>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.debug(std::string("No audio device, playing silently: ") + SDL_GetError());
        return std::make_unique<AudioOutput>();
    }
    if (calls->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it adds no link to the mixer library. Any
        // real mixer function used here must go through the table.
        log.debug(std::string("No audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<AudioOutput>();
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have opened with another rate or channel count than requested, so conversion
    // follows what the mixer reports.
    calls->querySpec(&frequency, &format, &channels);
    calls->allocateChannels(channelCount);
    return std::unique_ptr<AudioOutput>(new SdlMixerOutput(frequency, format, channels));
}

std::unique_ptr<AudioOutput> SdlMixerOutput::openInBackground(Log& log)
{
#ifdef __EMSCRIPTEN__
    // The page's audio belongs to the browser's main thread, and the mixer is linked in.
    return open(log);
#else
    return std::make_unique<PendingAudioOutput>(log, [](Log& openingLog) { return open(openingLog); });
#endif
}

SdlMixerOutput::SdlMixerOutput(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelOwners_(channelCount, nullptr)
{
}

SdlMixerOutput::~SdlMixerOutput()
{
    // The mixer reads samples straight from the cached buffers, so playback must end before the
    // chunks go. The buffers themselves are released with chunks_, after this body.
    calls->haltChannel(-1);
    for (auto& [clip, converted] : chunks_) {
        calls->freeChunk(converted.chunk);
    }
    calls->closeAudio();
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
    // Frame count scales with the rates: 1000 samples at 22050 Hz on a 44100 Hz device give a step
    // of 0.5 and 2000 frames. A clip without a sample rate gives none, which also avoids dividing
    // by zero.
    std::size_t frames = clip->sampleRate > 0 ? std::size_t(double(clip->samples.size()) / step) : 0;
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double at = i * step;
        std::size_t index = std::size_t(at);
        double fraction = at - double(index);
        // Frame 3 at step 0.5 lies at 1.5, halfway between samples 1 and 2. The clamped indices
        // let the last frames repeat the final sample instead of reading past it.
        float a = clip->samples[std::min(index, clip->samples.size() - 1)];
        float b = clip->samples[std::min(index + 1, clip->samples.size() - 1)];
        mono[i] = float(a + (b - a) * fraction);
    }
    Converted converted;
    // The cache is keyed by the clip's address, so the entry keeps the reference beside the
    // converted bytes.
    converted.clip = clip;
    int sampleBytes = SDL_AUDIO_BITSIZE(format_) / 8;
    converted.bytes.resize(frames * std::size_t(channels_) * sampleBytes);
    unsigned char* out = converted.bytes.data();
    for (float sample : mono) {
        // Samples outside the range would overflow the integer formats below and wrap into loud
        // noise.
        float clamped = std::clamp(sample, -1.0f, 1.0f);
        for (int c = 0; c < channels_; ++c) {
            if (SDL_AUDIO_ISFLOAT(format_)) {
                std::memcpy(out, &clamped, sizeof clamped);
            } else if (sampleBytes == 2) {
                auto value = std::int16_t(std::lround(clamped * 32767.0f));
                // Swaps when the device's byte order differs from the host's.
                if (SDL_AUDIO_ISBIGENDIAN(format_) != (SDL_BYTEORDER == SDL_BIG_ENDIAN)) {
                    value = std::int16_t(SDL_Swap16(std::uint16_t(value)));
                }
                std::memcpy(out, &value, sizeof value);
            } else if (sampleBytes == 4) {
                // Done in double because float would round the factor up to 2147483648, one past
                // the largest 32-bit value.
                auto value = std::int32_t(std::lround(double(clamped) * 2147483647.0));
                std::memcpy(out, &value, sizeof value);
            } else {
                // Maps -1, 0 and 1 to 0, 128 and 255; signed formats then shift down by 128, so
                // silence becomes 0.
                auto value = std::uint8_t(std::lround((clamped + 1.0f) * 127.5f));
                *out = SDL_AUDIO_ISSIGNED(format_) ? std::uint8_t(value - 128) : value;
            }
            out += sampleBytes;
        }
    }
    // The chunk points into these bytes without copying them. Moving the vector into the map keeps
    // its buffer, but the bytes must not be resized afterwards.
    converted.chunk = calls->quickLoadRaw(converted.bytes.data(), Uint32(converted.bytes.size()));
    Mix_Chunk* result = converted.chunk;
    chunks_[clip.get()] = std::move(converted);
    return result;
}

int SdlMixerOutput::playOn(const AudioSource& source, Mix_Chunk* sound, int loops)
{
    // The first -1 asks for any free channel and the last sets no time limit. With every channel
    // busy the call fails and the sound is dropped.
    int channel = calls->playChannelTimed(-1, sound, loops, -1);
    if (channel < 0 || channel >= int(channelOwners_.size())) {
        return -1;
    }
    // An owner means the source that last started on the channel. It stays after the sound ends,
    // until the channel is reused or the source is stopped.
    channelOwners_[std::size_t(channel)] = &source;
    // The mixer's scale ends at 128, so a volume of 0.5 becomes 64. It is taken once here, at the
    // start of the sound.
    calls->volume(channel, int(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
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
    // One-shots may overlap, so they are not entered in mainChannels_; stop still finds them
    // through the channel owners.
    if (oneShot) {
        playOn(source, sound, 0);
        return;
    }
    // Playing the source's clip again restarts it rather than layering it.
    auto main = mainChannels_.find(&source);
    // The remembered channel may have gone to another source since, and halting it unchecked would
    // cut off that source's sound.
    if (main != mainChannels_.end() && channelOwners_[std::size_t(main->second)] == &source) {
        calls->haltChannel(main->second);
    }
    int channel = playOn(source, sound, source.loop ? -1 : 0);
    if (channel >= 0) {
        mainChannels_[&source] = channel;
    }
}

// Walks the channels rather than using mainChannels_ alone, since a source can have several
// one-shots running. Sources are told apart by address.
void SdlMixerOutput::stop(const AudioSource& source)
{
    for (std::size_t channel = 0; channel < channelOwners_.size(); ++channel) {
        if (channelOwners_[channel] == &source) {
            calls->haltChannel(int(channel));
            channelOwners_[channel] = nullptr;
        }
    }
    mainChannels_.erase(&source);
}

void SdlMixerOutput::setMasterVolume(float volume)
{
    // Clamped because the mixer treats a negative volume as a query and would leave the setting
    // unchanged.
    calls->masterVolume(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

} // namespace eng
