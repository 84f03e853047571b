#pragma once

#include "engine/core/engine.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace harness {

// --frame-log FILE: one CSV line per drawn frame, for benchmarks and for finding hitches.
// Columns: frame (from 1), scene (the active scene's index), ms (from the start of the frame's update
// to its present; headless, to the end of its drawing), at_ms (wall time of the frame's start since
// the log opened), game_s (game time at the frame's start), dt_ms (the game time the frame advanced)
// covered (1 when the window showed the loading cover instead of the scene), rss_mb (the process's
// resident memory after the frame) and mark (the text of a script's `mark` lines given before the
// frame, else empty).
class FrameLog {
public:
    // Null (with a message on stderr) when the file cannot be written.
    static std::unique_ptr<FrameLog> open(const std::filesystem::path& file);

    void frameStarted() { started_ = clock::now(); }
    void framePresented(eng::Engine& engine, bool covered = false);
    // Text for the mark column of the next frame's line.
    void mark(const std::string& text);

private:
    using clock = std::chrono::steady_clock;
    explicit FrameLog(std::ofstream out) : out_(std::move(out)), opened_(clock::now()), started_(opened_) {}

    std::ofstream out_;
    clock::time_point opened_;
    clock::time_point started_;
    long frame_ = 0;
    std::string mark_;
};

} // namespace harness
