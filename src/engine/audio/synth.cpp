/*
 * Computes each sound as a buffer of samples. A make function starts from silence, mixes in bells
 * and notes or writes the samples itself, and hands the buffer to clip(), which scales it to a
 * chosen peak. Each getter keeps its result in a function-local static, so the first caller builds
 * it while others asking for the same sound wait. The background worker goes through the same
 * getters, and its stop token reaches the music's note loops through a thread-local.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <thread>

namespace eng::synth {

namespace {

constexpr int rate = 44100;

// The background worker's stop request (see prepareInBackground): the music, a tenth of a second of
// work, gives up between notes once it is set, so an exit does not wait for it.
thread_local std::stop_token workerStop; // none on other threads
// Thrown through the initialiser of a getter's static, which leaves that static unset, so the next
// call builds the sound afresh.
struct Abandoned {};
void giveUpIfStopping()
{
    // A default token has no stop state and answers false, so a build on another thread runs to
    // its end.
    if (workerStop.stop_requested()) {
        throw Abandoned{};
    }
}
constexpr float tau = 2.0f * std::numbers::pi_v<float>;

// A fixed-seed noise source, so every run makes the same sounds.
class Noise {
public:
    // The seed must not be zero: the shifts and xors would then give zero for ever.
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to -1..1; rounding to float can give exactly 1, so callers must
        // allow for both ends.
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

float noteHz(int semitonesFromA4)
{
    // Twelve semitones double the pitch: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

std::vector<float> silence(float seconds)
{
    return std::vector<float>(std::size_t(seconds * rate), 0.0f);
}

// A bell-like tone: a few inharmonic partials, each decaying faster the higher it is.
void addBell(std::vector<float>& out, float start, float hz, float gain, float decay, bool wrap = false)
{
    struct Partial {
        float ratio, level, decayScale;
    };
    static constexpr Partial partials[] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 1.6f}, {2.76f, 0.3f, 2.2f}, {5.4f, 0.12f, 3.5f}};
    std::size_t begin = std::size_t(start * rate);
    // After six decay times the fundamental is down to e^-6, about 0.25%, and the higher partials
    // to less. A decay of 0.18 s gives 1.08 s of samples.
    std::size_t length = std::size_t(decay * 6.0f * rate);
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t at = begin + i;
        // Past the end the tail is either cut off or, with wrap, added to the start of the buffer.
        // Wrapping needs a buffer that isn't empty.
        if (at >= out.size()) {
            if (!wrap) {
                break;
            }
            at %= out.size();
        }
        float t = float(i) / rate;
        // A 4 ms ramp, about 176 samples, softens the onset.
        float attack = std::min(1.0f, t / 0.004f);
        float sample = 0.0f;
        for (const auto& partial : partials) {
            sample += partial.level * std::exp(-t * partial.decayScale / decay) *
                      std::sin(tau * hz * partial.ratio * t);
        }
        out[at] += gain * attack * sample;
    }
}

// A soft rounded note (sine with a touch of second and third harmonic), attack and release shaped.
void addSoftNote(std::vector<float>& out, float start, float seconds, float hz, float gain, bool wrap,
                 float attackSeconds = 0.02f, float releaseSeconds = 0.15f)
{
    std::size_t begin = std::size_t(start * rate);
    // The release comes on top of the given length: 0.5 s with a 0.2 s release sounds for 0.7 s.
    std::size_t length = std::size_t((seconds + releaseSeconds) * rate);
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t at = begin + i;
        if (at >= out.size()) {
            if (!wrap) {
                break;
            }
            at %= out.size();
        }
        float t = float(i) / rate;
        float envelope = std::min(1.0f, t / attackSeconds);
        if (t > seconds) {
            // Falls in a straight line to zero; halfway through the release the factor is 0.5.
            envelope *= std::max(0.0f, 1.0f - (t - seconds) / releaseSeconds);
        }
        // A slow fade over the whole note, to about 45% after one second.
        envelope *= std::exp(-t * 0.8f);
        float phase = tau * hz * t;
        out[at] += gain * envelope *
                   (std::sin(phase) + 0.18f * std::sin(2.0f * phase) + 0.06f * std::sin(3.0f * phase));
    }
}

// Scales the loudest sample to the peak, up or down, so the gains in the make functions matter
// only relative to each other. A silent buffer is left alone, which avoids dividing by zero.
void normalise(std::vector<float>& samples, float peak)
{
    float highest = 0.0f;
    for (float sample : samples) {
        highest = std::max(highest, std::abs(sample));
    }
    if (highest > 0.0f) {
        for (float& sample : samples) {
            sample *= peak / highest;
        }
    }
}

AudioClipRef clip(const char* name, std::vector<float> samples, float peak)
{
    normalise(samples, peak);
    auto made = std::make_shared<AudioClip>();
    made->name = name;
    made->sampleRate = rate;
    made->samples = std::move(samples);
    return made;
}

AudioClipRef makeChime()
{
    auto out = silence(0.9f);
    addBell(out, 0.0f, noteHz(19), 0.6f, 0.18f);  // E6
    addBell(out, 0.11f, noteHz(26), 0.6f, 0.22f); // B6
    return clip("chime", std::move(out), 0.7f);
}

AudioClipRef makePop()
{
    auto out = silence(0.12f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / rate;
        // Falls from 920 Hz towards 220 Hz; after 25 ms it is near 478 Hz.
        float hz = 220.0f + 700.0f * std::exp(-t * 40.0f);
        // The phase is summed step by step because the pitch changes: multiplying the current
        // pitch by t would bend the sweep.
        phase += tau * hz / rate;
        float envelope = std::min(1.0f, t / 0.002f) * std::exp(-t * 35.0f);
        out[i] = envelope * std::sin(phase);
    }
    return clip("pop", std::move(out), 0.7f);
}

AudioClipRef makeSparkle()
{
    auto out = silence(0.8f);
    Noise random(0x5eed1u);
    static constexpr int pentatonic[] = {24, 26, 28, 31, 33, 36, 38, 40};
    for (int i = 0; i < 9; ++i) {
        // The random part is 0 to 0.04 s, so each ping starts within its own 40 ms slot, the last
        // by 0.36 s. Its 0.42 s tail then still fits the buffer.
        float start = 0.04f * i + 0.02f * (random.next() + 1.0f);
        // 7.99 rather than 8 keeps the index at 7 or below even when the noise returns exactly 1.
        int note = pentatonic[int((random.next() + 1.0f) * 0.5f * 7.99f)];
        addBell(out, start, noteHz(note), 0.35f + 0.1f * random.next(), 0.07f);
    }
    return clip("sparkle", std::move(out), 0.55f);
}

AudioClipRef makeSwish()
{
    auto out = silence(0.4f);
    Noise random(0xc0b1u);
    // A state-variable band-pass swept upward, like bristles drawn through hair.
    float low = 0.0f;
    float band = 0.0f;
    float duration = float(out.size()) / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / rate;
        float progress = t / duration;
        float centre = 700.0f + 2600.0f * progress;
        // The filter's tuning coefficient, which grows from about 0.10 at 700 Hz to 0.47 near 3300
        // Hz.
        float f = 2.0f * std::sin(std::numbers::pi_v<float> * centre / rate);
        float q = 0.35f;
        float input = random.next();
        // The order matters: low uses the band of the previous sample, high uses the new low, and
        // band then takes in the new high.
        low += f * band;
        float high = input - low - q * band;
        band += f * high;
        // Zero at both ends and squared below, so the stroke swells and fades without a click.
        float envelope = std::sin(std::numbers::pi_v<float> * progress);
        out[i] = band * envelope * envelope;
    }
    return clip("swish", std::move(out), 0.5f);
}

AudioClipRef makeCheer()
{
    auto out = silence(1.2f);
    // C5 E5 G5 C6, then the chord held.
    static constexpr int arpeggio[] = {3, 7, 10, 15};
    // Notes start every 0.11 s, the last at 0.33 s, each with a faint bell an octave above.
    for (int i = 0; i < 4; ++i) {
        addSoftNote(out, 0.11f * i, 0.1f, noteHz(arpeggio[i]), 0.5f, false, 0.005f, 0.06f);
        addBell(out, 0.11f * i, noteHz(arpeggio[i] + 12), 0.12f, 0.05f);
    }
    for (int note : {3, 7, 10, 15}) {
        // The chord ends at 0.46 + 0.5 + 0.2 = 1.16 s, just inside the buffer.
        addSoftNote(out, 0.46f, 0.5f, noteHz(note), 0.35f, false, 0.01f, 0.2f);
    }
    addBell(out, 0.46f, noteHz(27), 0.3f, 0.15f);
    return clip("cheer", std::move(out), 0.7f);
}

AudioClipRef makeTapClick()
{
    auto out = silence(0.04f);
    Noise random(0x7a9u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / rate;
        float envelope = std::exp(-t * 180.0f);
        // The noise has an extra, faster decay, so it colours only the onset and the 1900 Hz tone
        // outlasts it.
        out[i] =
            envelope * (0.6f * std::sin(tau * 1900.0f * t) + 0.4f * random.next() * std::exp(-t * 400.0f));
    }
    return clip("tap", std::move(out), 0.45f);
}

AudioClipRef makeMusicLoop()
{
    // Four bars of 4/4 at 96 beats a minute in F major; note tails wrap to the start so the loop is seamless.
    constexpr float beat = 60.0f / 96.0f;
    // 16 beats of 0.625 s make 10 s.
    auto out = silence(16 * beat);
    struct Note {
        float beat;
        float beats;
        int semitones; // from A4
    };
    // Start and length are in beats. Each note begins where the one before ends, and the last ends
    // at beat 16.
    static constexpr Note melody[] = {
        {0, 1, 3},  {1, 1, 7}, {2, 1.5f, 8}, {3.5f, 0.5f, 7}, {4, 1, 5},     {5, 1, 3},        {6, 2, 0},
        {8, 1, -2}, {9, 1, 0}, {10, 1, 3},   {11, 1, 5},      {12, 1.5f, 3}, {13.5f, 0.5f, 0}, {14, 2, -4},
    };
    for (const auto& note : melody) {
        giveUpIfStopping();
        // Held for nine tenths of its beats, then released over 0.15 s. The last note starts at
        // 8.75 s and ends at 10.025 s, so its final 25 ms wrap to the start.
        addSoftNote(out, note.beat * beat, note.beats * beat * 0.9f, noteHz(note.semitones), 0.35f, true);
    }
    // One chord a bar: F, D minor, B flat, C.
    static constexpr int chords[4][3] = {{-16, -12, -9}, {-19, -16, -12}, {-23, -19, -16}, {-21, -17, -14}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int tone : chords[bar]) {
            giveUpIfStopping();
            // A bar lasts 2.5 s and a chord 2.25 + 0.6 = 2.85 s, so each chord fades out under the
            // slow attack of the next, the fourth under the first.
            addSoftNote(out, bar * 4 * beat, 3.6f * beat, noteHz(tone), 0.12f, true, 0.3f, 0.6f);
        }
        // A faint bell marks each bar, two octaves above the chord's lowest tone.
        addBell(out, bar * 4 * beat, noteHz(chords[bar][0] + 24), 0.05f, 0.3f, true);
    }
    return clip("music", std::move(out), 0.45f);
}

} // namespace

AudioClipRef chime()
{
    static const AudioClipRef made = makeChime();
    return made;
}

AudioClipRef pop()
{
    static const AudioClipRef made = makePop();
    return made;
}

AudioClipRef sparkle()
{
    static const AudioClipRef made = makeSparkle();
    return made;
}

AudioClipRef swish()
{
    static const AudioClipRef made = makeSwish();
    return made;
}

AudioClipRef cheer()
{
    static const AudioClipRef made = makeCheer();
    return made;
}

AudioClipRef tapClick()
{
    static const AudioClipRef made = makeTapClick();
    return made;
}

AudioClipRef musicLoop()
{
    // If the worker abandons this build while another thread waits here, that thread runs the
    // build itself.
    static const AudioClipRef made = makeMusicLoop();
    return made;
}

// The lookup also builds: the first request for a name makes its sound on the calling thread.
AudioClipRef byName(std::string_view name)
{
    if (name == "chime") {
        return chime();
    }
    if (name == "pop") {
        return pop();
    }
    if (name == "sparkle") {
        return sparkle();
    }
    if (name == "swish") {
        return swish();
    }
    if (name == "cheer") {
        return cheer();
    }
    if (name == "tap") {
        return tapClick();
    }
    if (name == "music") {
        return musicLoop();
    }
    return nullptr;
}

void prepareInBackground()
{
    // Constructed before any sound the worker makes, so destroyed (stopped and joined) after them.
    static std::jthread worker([](std::stop_token stop) {
        // Kept per thread, so giveUpIfStopping can see the token without it being passed through
        // the getters.
        workerStop = stop;
        for (auto name : {"cheer", "sparkle", "chime", "tap", "pop", "swish", "music"}) {
            // The loop variable is a plain char pointer; the string_view makes this compare text,
            // not addresses.
            if (std::string_view(name) == "music") {
                // Only a later scene plays it: the start-up keeps the cores meanwhile. Short naps, so a
                // stop at exit is seen within a few milliseconds.
                auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
                while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            if (stop.stop_requested()) {
                return;
            }
            try {
                // The result is dropped because the getter's static keeps the clip.
                byName(name);
            } catch (const Abandoned&) {
                return; // a sound left unmade is made on its first use, as without the worker
            }
        }
    });
}

// A new sound needs an entry here, a branch in byName and, to be made ahead of use, a place in the
// worker's list.
const std::vector<std::string_view>& names()
{
    static const std::vector<std::string_view> all{"chime", "pop", "sparkle", "swish",
                                                   "cheer", "tap", "music"};
    return all;
}

} // namespace eng::synth
