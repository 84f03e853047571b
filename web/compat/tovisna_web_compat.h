// Included into every file of the browser build: the floating-point std::to_chars/from_chars that
// the browser toolchain's libc++ lacks, with the same results for the game's uses (shortest text
// that reads back to the same value; the whole C-locale number syntax without leading blanks or '+').
#pragma once
#ifdef __cplusplus
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace tovisna_web {

template <class T> std::to_chars_result toChars(char* first, char* last, T value)
{
    char text[48];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, double(value));
        T back = T(std::strtod(text, nullptr));
        if (back == value || std::isnan(value)) {
            break;
        }
    }
    if (length < 0 || length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, std::size_t(length));
    return {first + length, std::errc()};
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value,
                                 std::chars_format format = std::chars_format::general)
{
    if (format == std::chars_format::fixed) {
        // Fixed notation reads no exponent: the number ends where one would start.
        const char* end = first;
        if (end != last && *end == '-') {
            ++end;
        }
        while (end != last && ((*end >= '0' && *end <= '9') || *end == '.')) {
            ++end;
        }
        last = end;
    }
    char text[128];
    std::size_t length = std::size_t(last - first);
    if (length == 0 || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r')) {
        return {first, std::errc::invalid_argument};
    }
    if (length >= sizeof text) {
        length = sizeof text - 1;
    }
    std::memcpy(text, first, length);
    text[length] = '\0';
    // Hexadecimal floats are not part of the general format.
    const char* digits = text[0] == '-' ? text + 1 : text;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        length = std::size_t(digits - text) + 1;
        text[length] = '\0';
    }
    char* end = nullptr;
    double parsed = std::strtod(text, &end);
    if (end == text) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text);
    T narrowed = T(parsed);
    if (std::isinf(narrowed) && !std::isinf(parsed)) {
        return {stop, std::errc::result_out_of_range};
    }
    value = narrowed;
    return {stop, std::errc()};
}

} // namespace tovisna_web

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value)
{
    return tovisna_web::toChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value)
{
    return tovisna_web::toChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value)
{
    return tovisna_web::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return tovisna_web::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format)
{
    return tovisna_web::fromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format)
{
    return tovisna_web::fromChars(first, last, value, format);
}

// std::jthread and its stop token, as far as the game uses them: a thread that is asked to stop and
// joined when it is destroyed, and a token a default-made copy of which never asks.
class stop_token {
public:
    stop_token() = default;
    bool stop_requested() const noexcept { return state_ && state_->load(); }
    bool stop_possible() const noexcept { return state_ != nullptr; }

private:
    friend class jthread;
    explicit stop_token(shared_ptr<atomic<bool>> state) : state_(std::move(state)) {}
    shared_ptr<atomic<bool>> state_;
};

class jthread {
public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) : stop_(make_shared<atomic<bool>>(false))
    {
        if constexpr (is_invocable_v<decay_t<F>, stop_token, decay_t<Args>...>) {
            thread_ = thread(std::forward<F>(f), stop_token(stop_), std::forward<Args>(args)...);
        } else {
            thread_ = thread(std::forward<F>(f), std::forward<Args>(args)...);
        }
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept
    {
        stopAndJoin();
        thread_ = std::move(other.thread_);
        stop_ = std::move(other.stop_);
        return *this;
    }
    ~jthread() { stopAndJoin(); }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    bool request_stop() noexcept { return stop_ && !stop_->exchange(true); }
    stop_token get_stop_token() const noexcept { return stop_token(stop_); }

private:
    void stopAndJoin()
    {
        if (thread_.joinable()) {
            request_stop();
            thread_.join();
        }
    }
    thread thread_;
    shared_ptr<atomic<bool>> stop_;
};
} // namespace std
#endif
