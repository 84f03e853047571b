/*
 * Starts the desktop's file manager as a child process and collects its exit later, without
 * blocking a frame.
 */
#include "platform/share_sheet.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// The desktop's file manager shows the pictures' folder.
namespace platform {

bool ShareSheet::showFolder(const std::string& folder, const std::string&)
{
    std::string program = "xdg-open";
    std::string argument = folder;
    // The argument vector wants writable strings and a null at its end, hence the local copies.
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error number is returned, not left in errno. Zero says only that the child started.
    int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        engine_.log().warning("Share sheet: cannot start " + program + ": " + std::strerror(failed));
        return false;
    }
    children_.push_back(child);
    return true;
}

void ShareSheet::sampleInput()
{
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        pid_t done = ::waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps it listed; ECHILD means there is
        // nothing left to collect.
        return done == child || (done < 0 && errno == ECHILD);
    });
}

} // namespace platform
