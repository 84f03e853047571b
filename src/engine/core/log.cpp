/*
 * Keeps each line written in memory and passes it to the sinks, and turns channels and numbers
 * into text that reads the same everywhere.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

void Log::write(LogChannel channel, std::string_view text)
{
    // Stored before the sinks run, so a sink that looks at lines() already finds this line there.
    lines_.push_back(LogLine{channel, std::string(text)});
    for (auto& sink : sinks_) {
        sink(lines_.back());
    }
}

bool Log::contains(std::string_view text) const
{
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; });
}

int Log::count(std::string_view text) const
{
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

const char* channelName(LogChannel channel)
{
    switch (channel) {
    case LogChannel::Debug:
        return "debug";
    case LogChannel::Warning:
        return "warning";
    case LogChannel::Error:
        return "error";
    case LogChannel::Output:
        return "output";
    }
    return "debug";
}

std::string formatNumber(double value)
{
    // Handled apart because to_chars would spell these "nan" and "inf".
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so result.ptr marks the end of the text.
    return std::string(buffer, result.ptr);
}

} // namespace eng
