#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's three outputs: the debug log, the debug error log and standard output. Every line is kept
// so that tests and the automation harness can read back exactly what the game wrote; sinks forward
// lines as they arrive (stderr and a log file in the window mode).
enum class LogChannel { Debug, Warning, Error, Output };

struct LogLine {
    LogChannel channel;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void debug(std::string_view text) { write(LogChannel::Debug, text); }
    void warning(std::string_view text) { write(LogChannel::Warning, text); }
    void error(std::string_view text) { write(LogChannel::Error, text); }
    void output(std::string_view text) { write(LogChannel::Output, text); }
    void write(LogChannel channel, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line reads exactly `text`, on any channel.
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

    void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

private:
    std::vector<LogLine> lines_;
    std::vector<Sink> sinks_;
};

const char* channelName(LogChannel channel);

// Numbers in log lines and files look the same on every machine: no locale, shortest form
// that reads back to the same value ("0.5", "2", "-1.25").
std::string formatNumber(double value);

} // namespace eng
