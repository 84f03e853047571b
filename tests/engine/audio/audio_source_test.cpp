/*
 * Follows sound from the source that asks for it to the output that would play it. The AudioSource
 * tests measure playing time in game time alone, using silent clips and fixed frames. The synth
 * test examines the samples of each named clip. The output tests open SDL's mixer with a driver
 * that works and one that does not, then put a delayed opening in front of a recording output to
 * see which calls get through and in what order.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/pending_audio_output.h"
#include "engine/audio/synth.h"
#include "engine/backend/sdl_mixer_output.h"
#include "engine/core/engine.h"

#include <cmath>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The samples are all zero because only the length matters: at 1000 samples a second, 0.5 s is 500
// of them.
eng::AudioClipRef silentClip(float seconds)
{
    auto clip = std::make_shared<eng::AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(std::size_t(seconds * 1000), 0.0f);
    return clip;
}

eng::AudioSource& makeSource(eng::Engine& engine)
{
    eng::Engine::BuildScope scope(engine);
    return engine.create("speaker").add<eng::AudioSource>();
}

// Runs fixed-step frames until game time reaches `seconds`.
void runUntil(eng::Engine& engine, double seconds)
{
    // The small allowance absorbs rounding in the summed frame times, which could otherwise cost
    // one frame more. Time can still end up to about a frame past the target.
    while (engine.time() + 1e-9 < seconds) {
        engine.frame(kFrame);
    }
}

} // namespace

TEST(AudioSource, PlaysForTheClipsLength)
{
    eng::Engine engine;
    // Playing therefore starts at 1/60 s and not at zero. The half-second clip ends near 0.517,
    // between the check at 0.45 and the one at 32/60 = 0.533, the first frame past 0.52.
    engine.frame(kFrame);
    auto& source = makeSource(engine);
    source.clip = silentClip(0.5f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    runUntil(engine, 0.45);
    EXPECT_TRUE(source.isPlaying());
    runUntil(engine, 0.52);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    runUntil(engine, 3.0);
    EXPECT_TRUE(source.isPlaying()) << "a looping clip keeps playing";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, AOneShotOverAPlayingClipKeepsItPlayingUntilBothEnd)
{
    struct Case {
        float clipSeconds, oneShotAt, oneShotSeconds, endsAt;
    };
    // In the first case the one-shot outlasts the clip: 0.8 + 0.5 = 1.3. In the second it ends at
    // 0.5, and the clip keeps the source playing until 1.0.
    for (auto c : {Case{1.0f, 0.8f, 0.5f, 1.3f}, Case{1.0f, 0.2f, 0.3f, 1.0f}}) {
        eng::Engine engine;
        engine.frame(kFrame);
        auto& source = makeSource(engine);
        source.clip = silentClip(c.clipSeconds);
        source.Play();
        runUntil(engine, c.oneShotAt);
        source.PlayOneShot(silentClip(c.oneShotSeconds));
        runUntil(engine, c.endsAt - 0.05);
        EXPECT_TRUE(source.isPlaying()) << "ends at " << c.endsAt;
        // The later margin leaves room for the clip's start one frame after zero.
        runUntil(engine, c.endsAt + 0.02);
        EXPECT_FALSE(source.isPlaying()) << "ends at " << c.endsAt;
    }
}

TEST(AudioSource, PlayingOnAnInactiveObjectDoesNothingAndWarns)
{
    eng::Engine engine;
    auto& source = makeSource(engine);
    source.clip = silentClip(1.0f);
    source.gameObject().setActive(false);
    source.Play();
    source.PlayOneShot(silentClip(1.0f));
    EXPECT_FALSE(source.isPlaying());
    int warnings = 0;
    for (const auto& line : engine.log().lines()) {
        // Play and PlayOneShot each have to warn, which makes the two expected below.
        warnings += line.channel == eng::LogChannel::Warning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 2);
}

TEST(Synth, EveryNamedClipIsAudibleAndInRange)
{
    for (auto name : eng::synth::names()) {
        auto clip = eng::synth::byName(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        // Compares pointers, so an equal clip made a second time would not pass.
        EXPECT_EQ(clip, eng::synth::byName(name)) << "clips are made once and shared";
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 12.0f) << name;
        float peak = 0.0f;
        for (float sample : clip->samples) {
            ASSERT_TRUE(std::isfinite(sample)) << name;
            peak = std::max(peak, std::abs(sample));
        }
        // The peak must be loud enough to hear, yet stay below full scale, 1.0.
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 0.9f) << name;
    }
    EXPECT_EQ(eng::synth::byName("nothing"), nullptr);
    auto music = eng::synth::musicLoop();
    // Seamless: the loop's end flows into its start without a jump.
    EXPECT_LT(std::abs(music->samples.back() - music->samples.front()), 0.05f);
}

TEST(SdlMixerOutput, OpensTheDummyDeviceAndFallsBackToSilenceWithOneLine)
{
    struct Case {
        const char* driver;
        bool opens;
    };
    for (auto c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        // Set before the opening because SDL reads this variable when it starts its audio, and
        // unset at the end of each round so later tests do not inherit it.
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        eng::Engine engine;
        auto output = eng::SdlMixerOutput::open(engine.log());
        ASSERT_TRUE(output);
        // A failed opening still yields a usable output, only of another type, so the type tells
        // the two cases apart.
        EXPECT_EQ(dynamic_cast<eng::SdlMixerOutput*>(output.get()) != nullptr, c.opens) << c.driver;
        EXPECT_EQ(engine.log().lines().size(), c.opens ? 0u : 1u) << c.driver;
        auto& source = makeSource(engine);
        // Nothing is expected of these calls except that both kinds of output accept them.
        output->play(source, eng::synth::pop(), true);
        output->play(source, eng::synth::chime(), false);
        output->setMasterVolume(0.5f);
        output->stop(source);
        output.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
}

namespace {

// An output that writes down what reaches it.
struct RecordingOutput : eng::AudioOutput {
    // Points to a list owned by the test, because the recording output itself is handed over to
    // the pending one and cannot be read from outside.
    std::vector<std::string>* calls;
    explicit RecordingOutput(std::vector<std::string>* record) : calls(record) {}
    void play(const eng::AudioSource&, const eng::AudioClipRef& clip, bool) override
    {
        calls->push_back("play " + clip->name);
    }
    void stop(const eng::AudioSource&) override { calls->push_back("stop"); }
    void setMasterVolume(float volume) override { calls->push_back("volume " + eng::formatNumber(volume)); }
};

} // namespace

TEST(PendingAudioOutput, ASoundPlayedWhileOpeningWaitsForTheOutputAndNothingIsLost)
{
    eng::Engine engine;
    auto& source = makeSource(engine);
    std::vector<std::string> calls;
    std::promise<void> release;
    // Shared, so that the lambda capturing it can be copied, which a plain future would prevent.
    auto released = release.get_future().share();
    eng::PendingAudioOutput output(engine.log(), [&calls, released](eng::Log& log) {
        released.wait();
        log.debug("opened the test device");
        return std::make_unique<RecordingOutput>(&calls);
    });
    output.stop(source);
    output.setMasterVolume(0.25f);
    EXPECT_FALSE(output.isOpen()) << "the opening cannot have ended before it is released";

    // Must come before play(), which waits for the opening to end: released afterwards, the test
    // would hang.
    release.set_value();
    // Copied from the silent clip in order to give it the name that the recording shows.
    auto clip = std::make_shared<eng::AudioClip>(*silentClip(0.1f));
    clip->name = "pop";
    output.play(source, clip, true);
    EXPECT_TRUE(output.isOpen());
    output.stop(source);
    EXPECT_EQ(calls, (std::vector<std::string>{"volume 0.25", "play pop", "stop"}))
        << "the stop before the opening had nothing to stop; the volume set meanwhile is handed on";
    EXPECT_TRUE(engine.log().contains("opened the test device"));
}

TEST(PendingAudioOutput, AnOpeningThatFailsPlaysSilentlyWithOneLine)
{
    eng::Engine engine;
    auto& source = makeSource(engine);
    // The return type is written out because a body that only throws would be deduced as void.
    eng::PendingAudioOutput output(engine.log(), [](eng::Log&) -> std::unique_ptr<eng::AudioOutput> {
        throw std::runtime_error("no sound card");
    });
    output.play(source, eng::synth::pop(), true);
    // Open means that the opening has ended, whether or not it produced a device.
    EXPECT_TRUE(output.isOpen());
    EXPECT_TRUE(engine.log().contains("No audio output, playing silently: no sound card"));
}
