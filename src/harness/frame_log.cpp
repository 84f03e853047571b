/*
 * Writes one CSV row for each presented frame. open creates the file and its header row,
 * framePresented measures from the time kept by the preceding frameStarted, and text gathered by
 * mark goes into the last column. So each frame needs frameStarted before framePresented, and a
 * mark must come before the row that is to carry it.
 */
#include "harness/frame_log.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace harness {

namespace {

// The process's resident memory now (0 where /proc is not there).
double residentMegabytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0.0;
    }
    unsigned long pages = 0;
    unsigned long resident = 0;
    int read = std::fscanf(statm, "%lu %lu", &pages, &resident);
    std::fclose(statm);
    // statm counts in pages, so the second number is scaled by the page size: 25600 pages of 4096
    // bytes give 100.0 MB.
    return read == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0.0;
}

} // namespace

std::unique_ptr<FrameLog> FrameLog::open(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        std::cerr << "tovisna: cannot write the frame log " << file.string() << "\n";
        return nullptr;
    }
    out << "frame,scene,ms,at_ms,game_s,dt_ms,covered,rss_mb,mark\n";
    return std::unique_ptr<FrameLog>(new FrameLog(std::move(out)));
}

void FrameLog::framePresented(eng::Engine& engine, bool covered)
{
    auto now = clock::now();
    auto ms = [](clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); };
    char line[160];
    // The numbers go through a fixed buffer; the mark, whose length has no bound, is streamed
    // after it so that it is not cut short.
    std::snprintf(line, sizeof line, "%ld,%d,%.3f,%.1f,%.4f,%.3f,%d,%.1f,", ++frame_,
                  engine.scenes().activeIndex(), ms(now - started_), ms(started_ - opened_), engine.time(),
                  double(engine.deltaTime()) * 1000.0, covered ? 1 : 0, residentMegabytes());
    out_ << line << mark_ << "\n";
    mark_.clear();
}

void FrameLog::mark(const std::string& text)
{
    // One field: commas and quotes would split or open it.
    std::string field = text;
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == ',' || c == '"' || c == '\n'; }, ' ');
    // Marks given before the same frame share the field: "jump" and then "land" give "jump land".
    mark_ += mark_.empty() ? field : " " + field;
}

} // namespace harness
