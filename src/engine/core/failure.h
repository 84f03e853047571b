#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

class Log;

// A failure the game can catch and log: empty handles, out-of-range indices, file and parse errors.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine's guard around every handler, named operation and timed sequence step: a failure that
// escapes `body` is written to the error log as "<context>: <message>" and goes no further.
// Returns false when the body failed.
bool guarded(Log& log, std::string_view context, const std::function<void()>& body);

// Index checked against a size; raises a Failure naming what was indexed.
void checkIndex(long long index, std::size_t size, std::string_view what);

template <class List> decltype(auto) at(List& list, long long index, std::string_view what)
{
    checkIndex(index, list.size(), what);
    return list[static_cast<std::size_t>(index)];
}

} // namespace eng
