#pragma once

#include "engine/core/engine.h"

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace harness {

// Writes what the player does in the window as a play script that replays headless: the seed and the
// settings the run started with, then the taps, drags and back presses with the game time between
// them. A tap that lands on something that takes touches is written as `tap PATH`, a drag that starts
// on one as `touch down PATH`; every other touch is written in screen points. Each event is flushed
// at once, so the file holds everything up to a crash.
class SessionRecorder : public eng::Subsystem {
public:
    SessionRecorder(eng::Engine& engine, const std::filesystem::path& file, std::uint32_t seed);
    // Writes the play time after the last event, so a replay runs as long as the session did.
    ~SessionRecorder() override;

    bool good() const { return static_cast<bool>(out_); }
    // Reads touch 0 and the back key of the frame just sampled; runs right after Input's sampling.
    void sampleInput() override;

private:
    void emit(const std::string& line);
    void flushWait();
    // The path of the object a tap at `point` lands on, when a `tap PATH` would land it there again.
    std::optional<std::string> targetAt(glm::vec2 point);

    eng::Engine& engine_;
    std::ofstream out_;
    double pendingTime_ = 0.0; // game time since the last written event
    bool pressed_ = false;
    bool dragging_ = false;
    glm::vec2 pressedAt_{0.0f};
    glm::vec2 lastWritten_{0.0f};
};

} // namespace harness
