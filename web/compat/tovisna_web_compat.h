// Included into every file of the browser build: the floating-point std::to_chars/from_chars that
// the browser toolchain's libc++ lacks, with the same results for the game's uses (shortest text
// that reads back to the same value; the whole C-locale number syntax without leading blanks or '+').
#pragma once
#ifdef __cplusplus
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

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
inline to_chars_result to_chars(char* first, char* last, float value) { return tovisna_web::toChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return tovisna_web::toChars(first, last, value); }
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
} // namespace std
#endif
