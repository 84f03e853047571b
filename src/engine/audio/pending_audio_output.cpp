/*
 * Stands in for an output that a worker thread is still opening. The worker fills made_ and
 * openingLog_ and then sets done_; the first call to opened() that finds it done, or waits for it,
 * joins the worker and moves the result to output_. From then on calls go straight through.
 */
#include "engine/audio/pending_audio_output.h"

namespace eng {

PendingAudioOutput::PendingAudioOutput(Log& log, Opener open) : log_(log)
{
    worker_ = std::thread([this, open = std::move(open)] {
        // An exception leaving a thread function would end the program.
        try {
            made_ = open(openingLog_);
        } catch (const std::exception& failure) {
            openingLog_.debug(std::string("No audio output, playing silently: ") + failure.what());
        }
        // Pairs with the acquire load in opened(), which makes made_ and the log lines visible
        // there.
        done_.store(true, std::memory_order_release);
    });
}

PendingAudioOutput::~PendingAudioOutput()
{
    if (worker_.joinable()) {
        worker_.join();
    }
}

AudioOutput* PendingAudioOutput::opened(bool wait)
{
    if (output_) {
        return output_.get();
    }
    if (!wait && !done_.load(std::memory_order_acquire)) {
        return nullptr;
    }
    // Reached once: output_ is set just below, and a thread can't be joined twice.
    worker_.join();
    output_ = made_ ? std::move(made_) : std::make_unique<AudioOutput>();
    for (const LogLine& line : openingLog_.lines()) {
        log_.write(line.channel, line.text);
    }
    output_->setMasterVolume(volume_);
    return output_.get();
}

void PendingAudioOutput::play(const AudioSource& source, const AudioClipRef& clip, bool oneShot)
{
    opened(true)->play(source, clip, oneShot);
}

void PendingAudioOutput::stop(const AudioSource& source)
{
    if (AudioOutput* output = opened(false)) {
        output->stop(source);
    }
}

void PendingAudioOutput::setMasterVolume(float volume)
{
    volume_ = volume;
    if (AudioOutput* output = opened(false)) {
        output->setMasterVolume(volume);
    }
}

bool PendingAudioOutput::isOpen()
{
    return opened(false) != nullptr;
}

} // namespace eng
