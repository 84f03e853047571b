/*
 * Turns exceptions that escape a handler body into error log lines and a false result, and bad
 * indices into a Failure that the same guard can catch.
 */
#include "engine/core/failure.h"

#include "engine/core/log.h"

namespace eng {

bool guarded(Log& log, std::string_view context, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& failure) {
        log.error(std::string(context) + ": " + failure.what());
    } catch (...) {
        log.error(std::string(context) + ": unknown failure");
    }
    return false;
}

void checkIndex(long long index, std::size_t size, std::string_view what)
{
    // Index 3 of a list of 3 fails, and so does 0 of an empty one.
    if (index < 0 || static_cast<unsigned long long>(index) >= size) {
        throw Failure("Index was out of range: " + std::string(what) + "[" + std::to_string(index) + "] of " +
                      std::to_string(size));
    }
}

} // namespace eng
