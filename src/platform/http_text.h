#pragma once

#include <string>

namespace platform {

// The scheme of an absolute URL in lower case ("https"), empty without "://".
std::string urlScheme(const std::string& url);
// The reason phrase HTTP gives a status, for responses that came without one; empty when unknown.
const char* standardReason(long status);

} // namespace platform
