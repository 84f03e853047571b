/*
 * Serves fixed HTTP responses from a background thread, so that client tests need no outside
 * network. The constructor binds and listens before it starts the thread, so the port and URLs are
 * valid as soon as the object exists. The thread handles one connection at a time, from reading
 * the headers to the client's close, and the destructor stops it and waits for it. The two atomics
 * are what both threads touch during a run.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one canned response per path, one request per
// connection. Accepted sockets set TCP_NODELAY, or every response waits for the delayed ACK.
class LoopbackServer {
public:
    LoopbackServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port is left at zero, so the system picks a free one and test runs do not collide;
        // getsockname reads it back below.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0) {
            throw std::runtime_error("the loopback test server cannot listen");
        }
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        // The flag must be set first: the shutdown makes the blocked accept4 fail, and the loop
        // then leaves only if it finds the flag set.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Sets the raw response (status line, headers and body) for a path; set them before requests.
    void route(const std::string& path, std::string response) { routes_[path] = std::move(response); }
    int requests() const { return requests_.load(); }

    static std::string response(const std::string& status, const std::string& body, bool withLength = true,
                                const std::string& headers = "")
    {
        // Extra headers are pasted in as they are, so each must bring its own line end.
        std::string text = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers;
        if (withLength) {
            text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        }
        return text + "\r\n" + body;
    }

private:
    void serve()
    {
        while (!stopping_) {
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            int yes = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            std::string request;
            char buffer[2048];
            // The end of the headers may be split over two reads, so the whole text so far is
            // searched each time.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // Counted before the reply is sent, so a client that has its answer also finds its
            // request in the count.
            ++requests_;
            // The path lies between the first two spaces: in "GET /ping HTTP/1.1" they are at 3
            // and 9, which gives 5 characters from 4, "/ping".
            auto first = request.find(' ');
            auto second = first == std::string::npos ? first : request.find(' ', first + 1);
            std::string path =
                second == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
            auto found = routes_.find(path);
            std::string reply = found != routes_.end() ? found->second : response("404 Not Found", "");
            std::size_t sent = 0;
            while (sent < reply.size()) {
                // One send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a
                // client that hung up into an error return instead of a signal that would end the
                // test program.
                ssize_t wrote = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (wrote <= 0) {
                    break;
                }
                sent += static_cast<std::size_t>(wrote);
            }
            ::shutdown(client, SHUT_WR);
            // Waits for the client to close its side. Closing with unread data could reset the
            // connection and cost the client the end of the reply.
            while (::recv(client, buffer, sizeof buffer, 0) > 0) {
            }
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::map<std::string, std::string> routes_;
    std::thread thread_;
};
