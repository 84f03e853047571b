#include "harness/frame_log.h"

#include <cstdio>
#include <iostream>

namespace harness {

std::unique_ptr<FrameLog> FrameLog::open(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        std::cerr << "tovisna: cannot write the frame log " << file.string() << "\n";
        return nullptr;
    }
    out << "frame,scene,ms,at_ms,game_s,dt_ms,covered\n";
    return std::unique_ptr<FrameLog>(new FrameLog(std::move(out)));
}

void FrameLog::framePresented(eng::Engine& engine, bool covered)
{
    auto now = clock::now();
    auto ms = [](clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); };
    char line[160];
    std::snprintf(line, sizeof line, "%ld,%d,%.3f,%.1f,%.4f,%.3f,%d\n", ++frame_, engine.scenes().activeIndex(),
                  ms(now - started_), ms(started_ - opened_), engine.time(),
                  double(engine.deltaTime()) * 1000.0, covered ? 1 : 0);
    out_ << line;
}

} // namespace harness
