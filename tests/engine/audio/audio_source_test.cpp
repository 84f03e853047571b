#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/backend/sdl_mixer_output.h"
#include "engine/core/engine.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
    while (engine.time() + 1e-9 < seconds) {
        engine.frame(kFrame);
    }
}

} // namespace

TEST(AudioSource, PlaysForTheClipsLength)
{
    eng::Engine engine;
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
        EXPECT_EQ(clip, eng::synth::byName(name)) << "clips are made once and shared";
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 12.0f) << name;
        float peak = 0.0f;
        for (float sample : clip->samples) {
            ASSERT_TRUE(std::isfinite(sample)) << name;
            peak = std::max(peak, std::abs(sample));
        }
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
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        eng::Engine engine;
        auto output = eng::SdlMixerOutput::open(engine.log());
        ASSERT_TRUE(output);
        EXPECT_EQ(dynamic_cast<eng::SdlMixerOutput*>(output.get()) != nullptr, c.opens) << c.driver;
        EXPECT_EQ(engine.log().lines().size(), c.opens ? 0u : 1u) << c.driver;
        auto& source = makeSource(engine);
        output->play(source, eng::synth::pop(), true);
        output->play(source, eng::synth::chime(), false);
        output->setMasterVolume(0.5f);
        output->stop(source);
        output.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
}
