/*
 * Turns a mangled type name into the short one that Handle::require puts in its Failure message.
 */
#include "engine/core/handle.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace eng {

std::string readableTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop namespaces: "game::GameManager" reads "GameManager".
    auto colon = name.rfind("::");
    // Template names stay whole: cut at the last "::", "Box<game::Item>" would become "Item>".
    if (colon != std::string::npos && name.find('<') == std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

} // namespace eng
