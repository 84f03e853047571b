/*
 * Runs a request's life around the transfer itself: get() checks the scheme, joins workers that
 * are done and starts a thread on transfer(), which ends by publishing its result through
 * finish(). The worker list holds a share of each request, so a request outlives its thread even
 * when the caller drops it.
 */
#include "platform/http_text.h"

#include "platform/http_client.h"

#include <algorithm>
#include <cctype>

// The parts of the HTTP client that do not depend on how the bytes travel.
namespace platform {

std::string urlScheme(const std::string& url)
{
    auto colon = url.find("://");
    if (colon == std::string::npos) {
        return {};
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return scheme;
}

const char* standardReason(long status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 410:
        return "Gone";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "";
    }
}

std::string HttpRequest::text() const
{
    const auto& body = bytes();
    return std::string(body.begin(), body.end());
}

// The result fields are written before the release store, which pairs with the acquire load in
// isDone(). A body that came with an error is dropped, so a 404 page is not readable through
// bytes().
void HttpRequest::finish(long status, std::vector<std::uint8_t> body, std::string error)
{
    status_ = status;
    body_ = error.empty() ? std::move(body) : std::vector<std::uint8_t>();
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
}

Http& Http::of(eng::Engine& engine)
{
    return engine.use<Http>();
}

Http::~Http()
{
    // Every request is cancelled before the first join, so the workers wind down together, not one
    // after another.
    for (auto& worker : workers_) {
        worker.request->cancel();
    }
    for (auto& worker : workers_) {
        worker.thread.join();
    }
}

std::shared_ptr<HttpRequest> Http::get(const std::string& url)
{
    auto request = std::make_shared<HttpRequest>(url);
    std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https") {
        // A refused address comes back already done, with status 0 and no thread started.
        request->finish(0, {}, "only http and https addresses are fetched: " + url);
        return request;
    }
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.request->isDone()) {
            return false;
        }
        // Erasing a thread that is still joinable would end the program.
        worker.thread.join();
        return true;
    });
    std::thread thread([request, limits = limits_] { transfer(*request, limits); });
    workers_.push_back(Worker{std::move(thread), request});
    return request;
}

std::size_t Http::inFlight() const
{
    return static_cast<std::size_t>(std::count_if(
        workers_.begin(), workers_.end(), [](const Worker& worker) { return !worker.request->isDone(); }));
}

} // namespace platform
