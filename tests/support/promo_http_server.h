/*
 * Runs an HTTP server on a background thread of the test process, so the client under test uses
 * real sockets. Construction ends only when the server is running, and destruction stops it and
 * joins the thread. Each request is counted first, then answered by a fixed route or from the
 * files a test has registered. The test thread and the handlers share the files and counts under
 * one mutex.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A real HTTP server on 127.0.0.1 (cpp-httplib) on a free port, for the promo tests: files served by
// path, a request count per path, and routes that misbehave on purpose. TCP_NODELAY is on, or every
// response would wait for the delayed ACK.
//
// Misbehaving routes: /status/404, /status/500, /stall (answers after stallSeconds), /drip (a body of
// dripBytes sent one byte per 100 ms), /cut (announces 1000 bytes, sends 100, closes), /huge (a 50 MB
// body), /to-file (redirects to file:///etc/passwd), /loop (redirects to itself).
class PromoHttpServer {
public:
    // Longer than the 1500 ms timeout PromoRun sets, so a client with those limits gives up before
    // the answer comes.
    static constexpr double stallSeconds = 4.0;
    // At 100 ms a byte, 40 bytes take about 4 s. Data keeps trickling in all that time, so a limit
    // on silence alone would not end the request.
    static constexpr std::size_t dripBytes = 40;
    // 50 shifted left by 20 bits is 50 * 1,048,576 = 52,428,800 bytes.
    static constexpr std::size_t hugeBytes = 50u << 20;

    PromoHttpServer()
    {
        server_.set_tcp_nodelay(true);
        // Counts before routing, so requests that end in a 404 or a broken body are included.
        // Unhandled lets the normal routing go on.
        server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++counts_[request.path];
            ++total_;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // One pattern takes every GET path, which leaves the choice of route to answer() alone.
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            answer(request.path, response);
        });
        // Bound before the thread starts, so url() has its port from the beginning and a failure
        // is thrown to the test instead of being lost on the thread.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            throw std::runtime_error("the promo test server cannot listen on 127.0.0.1");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Without this wait, a very short test could call stop() before the server runs, and
        // join() could then block.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~PromoHttpServer()
    {
        // The flag goes first to release handlers sleeping in pause(). stop() then ends the
        // listening loop, and only after that can join() return.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    // The handlers and the thread hold this object's address, so it must stay where it was built.
    PromoHttpServer(const PromoHttpServer&) = delete;
    PromoHttpServer& operator=(const PromoHttpServer&) = delete;

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Serves `body` at `path` with status 200 (replacing what was there).
    void serve(const std::string& path, std::string body, std::string type = "application/octet-stream")
    {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(body), std::move(type)};
    }
    // The path answers 404 from now on, but its request count is kept.
    void remove(const std::string& path)
    {
        std::lock_guard lock(mutex_);
        files_.erase(path);
    }

    // Counts run from construction and are never reset, so a test for new requests compares two
    // readings.
    int requests() const
    {
        std::lock_guard lock(mutex_);
        return total_;
    }
    int requests(const std::string& path) const
    {
        std::lock_guard lock(mutex_);
        // Uses find() because operator[] would insert an entry and cannot be called on a const
        // map.
        auto found = counts_.find(path);
        return found == counts_.end() ? 0 : found->second;
    }

private:
    struct File {
        std::string body;
        std::string type;
    };

    // Sleeps in small steps so that stopping the server is never held up by a slow route.
    bool pause(std::chrono::milliseconds time)
    {
        auto until = std::chrono::steady_clock::now() + time;
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // False means the server is stopping. /drip then breaks off its body, while /stall goes on
        // to answer.
        return !stopping_;
    }

    void answer(const std::string& path, httplib::Response& response)
    {
        if (path == "/status/404" || path == "/status/500") {
            response.status = path == "/status/404" ? 404 : 500;
            response.set_content("<html>no</html>", "text/html");
        } else if (path == "/stall") {
            pause(std::chrono::milliseconds(static_cast<int>(stallSeconds * 1000)));
            response.set_content("{}", "application/json");
        } else if (path == "/drip") {
            // The full length is announced first, and the provider is then called with a growing
            // offset until that length is sent. Returning false aborts the response.
            response.set_content_provider(dripBytes, "application/json",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (!pause(std::chrono::milliseconds(100))) {
                                                  return false;
                                              }
                                              sink.write(offset == 0 ? "{" : " ", 1);
                                              return true;
                                          });
        } else if (path == "/cut") {
            response.set_content_provider(1000, "application/json",
                                          [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // The first call, at offset 0, sends 100 bytes; the
                                              // second sees offset 100 and gives up, 900 bytes
                                              // short of the announced length.
                                              if (offset >= 100) {
                                                  return false; // drops the connection mid-body
                                              }
                                              std::string part(100, ' ');
                                              part[0] = '{';
                                              sink.write(part.data(), part.size());
                                              return true;
                                          });
        } else if (path == "/huge") {
            response.set_content_provider(
                hugeBytes, "application/json",
                [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Each call sends at most 65,536 bytes and no more than what is left, so the
                    // body takes about 800 calls and is never held in memory whole.
                    std::string part(std::min<std::size_t>(length, 64 * 1024), ' ');
                    if (offset == 0) {
                        part[0] = '{';
                    }
                    sink.write(part.data(), part.size());
                    return true;
                });
        } else if (path == "/to-file") {
            response.set_redirect("file:///etc/passwd");
        } else if (path == "/loop") {
            // Each hop is a new request, so requests("/loop") shows how many redirects the client
            // followed.
            response.set_redirect("/loop");
        } else {
            // Held until the body has been copied into the response, so serve() or remove() cannot
            // change the entry halfway.
            std::lock_guard lock(mutex_);
            auto found = files_.find(path);
            if (found == files_.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second.body, found->second.type.c_str());
        }
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because the destructor sets it while handler threads poll it.
    std::atomic<bool> stopping_{false};
    // Guards files_, counts_ and total_; mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, File> files_;
    std::map<std::string, int> counts_;
    int total_ = 0;
};
