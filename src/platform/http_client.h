#pragma once

#include "engine/core/engine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// One HTTP GET. It runs on a worker thread, which fills in the result and then marks the request done;
// the main thread reads the result only after isDone() is true. A sequence waits with
//     auto done = [request] { return request->isDone(); };
//     co_await eng::until(done);
// (the condition named: g++ 12 destroys a lambda written inside the co_await expression twice).
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Done without an error.
    bool succeeded() const { return isDone() && error_.empty(); }
    // Empty while running and on success; otherwise one text: "HTTP 404 Not Found", a transport error,
    // a refused scheme, an oversized body.
    const std::string& error() const { return isDone() ? error_ : empty_; }
    // The final status code (0 when no response arrived).
    long status() const { return isDone() ? status_ : 0; }
    // The body of a successful request; empty otherwise.
    const std::vector<std::uint8_t>& bytes() const { return isDone() ? body_ : emptyBody_; }
    std::string text() const;

    // Asks the worker to give up; the request then ends with an error.
    void cancel() { cancelled_.store(true); }

private:
    friend class Http;
    friend struct HttpTransfer;
    void finish(long status, std::vector<std::uint8_t> body, std::string error);

    std::string url_;
    long status_ = 0;
    std::vector<std::uint8_t> body_;
    std::string error_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    static inline const std::string empty_;
    static inline const std::vector<std::uint8_t> emptyBody_;
};

// What our client allows every request.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long timeoutMs = 20000;
    std::size_t maxBodyBytes = 8u << 20;
    long maxRedirects = 5;
};

// The HTTP client (libcurl on the desktop, loaded by the first request's worker): GET only, http and https only, for the first request and for every redirect.
// A status outside 2xx is an error with its status line's text. The engine's shutdown cancels and
// joins every worker.
class Http : public eng::Subsystem {
public:
    static Http& of(eng::Engine& engine);
    Http();
    ~Http() override;

    const HttpLimits& limits() const { return limits_; }
    void setLimits(const HttpLimits& limits) { limits_ = limits; }

    // Starts a GET; the body can be read as bytes or as text.
    std::shared_ptr<HttpRequest> get(const std::string& url);
    // Requests started and not yet done.
    std::size_t inFlight() const;

    // Desktop: the file requests load libcurl from ("libcurl.so.4"). When it cannot be loaded each
    // request ends with an error that says so; a test names a missing file to see that.
    static void useCurlLibrary(std::string file);

private:
    // One GET, start to finish, on its worker thread; each form of the game (desktop, browser) has its
    // own. Ends with request.finish().
    static void transfer(HttpRequest& request, const HttpLimits& limits);

    struct Worker {
        std::thread thread;
        std::shared_ptr<HttpRequest> request;
    };
    HttpLimits limits_;
    std::vector<Worker> workers_;
};

} // namespace platform
