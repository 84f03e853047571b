/*
 * Opens links through xdg-open and follows each child process until it ends. launch marks the link
 * pending, and sampleInput, polling without blocking, settles it as opened or failed.
 */
#include "platform/url_opener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

void UrlOpener::launch(const std::shared_ptr<LinkOpening>& opening)
{
    const std::string& url = opening->url;
    std::string program = "xdg-open";
    // The cast only fits the parameter type; posix_spawnp does not write to the strings.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        engine_.log().warning("URL not opened: cannot start " + program + ": " + std::strerror(error));
        return;
    }
    opening->state = LinkState::Pending;
    children_.push_back({child, opening, engine_.time()});
}

void UrlOpener::sampleInput()
{
    std::erase_if(children_, [this](Child& child) {
        int status = 0;
        pid_t done = ::waitpid(child.pid, &status, WNOHANG);
        bool ended = done == child.pid || (done < 0 && errno == ECHILD);
        LinkOpening& opening = *child.opening;
        if (ended && opening.state == LinkState::Pending) {
            // The pid is checked first because on ECHILD status is still 0, which would read as a
            // normal exit with code 0.
            bool worked = done == child.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            opening.state = worked ? LinkState::Opened : LinkState::Failed;
            if (!worked) {
                std::string how = done == child.pid && WIFEXITED(status)
                                      ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                      : std::string("did not end normally");
                engine_.log().warning("URL not opened: xdg-open " + how + ": " + opening.url);
            }
        } else if (!ended && opening.state == LinkState::Pending &&
                   engine_.time() - child.startedAt > handlerGrace) {
            // An opener still running after the grace time counts as success. The child stays
            // listed so that it is collected later, but its exit status no longer changes the
            // state.
            opening.state = LinkState::Opened;
        }
        return ended;
    });
}

} // namespace platform
