/*
 * Settles pings along two paths. Simulated ones are queued with a due time and settled by
 * sampleInput() against game time; each real one gets a worker thread that tries an ICMP echo and
 * turns to a TCP connection when no ICMP socket can be opened. Both paths end in answer() or
 * fail(), which publish the result. The workers share one stopping flag, which the destructor
 * raises before it joins them.
 */
#include "platform/network.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one descriptor and closes it on every return path of the probes. Copying is deleted because
// two owners would close the same number twice.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string systemError(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

int elapsedMs(Clock::time_point since)
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Waits for `events` on the socket in short slices so a shutting-down engine never waits long.
// Returns the poll result: >0 ready, 0 timed out or stopped, <0 error (errno set).
int waitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& stopping)
{
    while (!stopping.load()) {
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        // Less than a whole millisecond left rounds down to 0 and counts as timed out.
        if (left <= 0) {
            return 0;
        }
        pollfd entry{fd, events, 0};
        // With 120 ms left and nothing arriving, the slices are about 50, 50 and 20 ms, and the
        // stopping flag is read before each.
        int ready = ::poll(&entry, 1, std::min(left, 50));
        if (ready != 0) {
            // A signal only interrupts the slice; the time left is worked out again from the fixed
            // deadline, so signals cannot stretch the wait.
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return ready;
        }
    }
    return 0;
}

// The Internet checksum: the bytes are added as big-endian 16-bit words, carries are folded back
// into the low half, and the result is inverted. Words 0xf000 and 0x2001 add up to 0x11001, fold
// to 0x1002 and give 0xeffd.
std::uint16_t checksum(const unsigned char* data, std::size_t size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    }
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (size % 2 == 1) {
        sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    }
    while (sum >> 16) {
        sum = (sum & 0xffff) + (sum >> 16);
    }
    return static_cast<std::uint16_t>(~sum);
}

// What one probe found: on success `ms` is 0 or more and `error` is empty. `icmpUnavailable` is
// set by icmpEcho() only when the socket could not be opened, and it is what sends the worker on
// to TCP.
struct Outcome {
    int ms = -1;
    std::string error;
    bool icmpUnavailable = false;
};

Outcome icmpEcho(const sockaddr_in& target, int timeoutMs, const std::atomic<bool>& stopping)
{
    Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (!socket.valid()) {
        return Outcome{-1, systemError("ICMP socket", errno), true};
    }
    // Shared by all workers, so pings running at the same time carry different sequence numbers;
    // it wraps to 0 after 65535.
    static std::atomic<std::uint16_t> nextSequence{1};
    std::uint16_t sequence = nextSequence++;
    unsigned char packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[6] = static_cast<unsigned char>(sequence >> 8);
    packet[7] = static_cast<unsigned char>(sequence & 0xff);
    std::memcpy(packet + 8, "tovisna!", 8);
    // The checksum bytes must still be zero here, since the sum covers the whole packet including
    // its own field.
    std::uint16_t sum = checksum(packet, sizeof packet);
    packet[2] = static_cast<unsigned char>(sum >> 8);
    packet[3] = static_cast<unsigned char>(sum & 0xff);

    auto sent = Clock::now();
    auto deadline = sent + std::chrono::milliseconds(timeoutMs);
    if (::sendto(socket.fd(), packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof target) < 0) {
        return Outcome{-1, systemError("ICMP send", errno), false};
    }
    // A message that is not the reply to this sequence number is dropped and the wait goes on
    // towards the same deadline.
    for (;;) {
        int ready = waitFor(socket.fd(), POLLIN, deadline, stopping);
        if (ready == 0) {
            return Outcome{-1, "no reply within " + std::to_string(timeoutMs) + " ms", false};
        }
        if (ready < 0) {
            return Outcome{-1, systemError("ICMP wait", errno), false};
        }
        unsigned char reply[256];
        ssize_t got = ::recv(socket.fd(), reply, sizeof reply, 0);
        if (got < 0) {
            return Outcome{-1, systemError("ICMP receive", errno), false};
        }
        // A datagram ICMP socket hands over the ICMP message without the IP header.
        if (got >= 8 && reply[0] == ICMP_ECHOREPLY && reply[6] == packet[6] && reply[7] == packet[7]) {
            return Outcome{elapsedMs(sent), {}, false};
        }
    }
}

Outcome tcpProbe(sockaddr_in target, int port, int timeoutMs, const std::atomic<bool>& stopping)
{
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid()) {
        return Outcome{-1, systemError("TCP socket", errno), false};
    }
    auto sent = Clock::now();
    auto deadline = sent + std::chrono::milliseconds(timeoutMs);
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        return Outcome{elapsedMs(sent), {}, false};
    }
    // A non-blocking connect normally reports EINPROGRESS; any other error is final.
    if (errno != EINPROGRESS) {
        return Outcome{-1, systemError("TCP connect", errno), false};
    }
    int ready = waitFor(socket.fd(), POLLOUT, deadline, stopping);
    if (ready == 0) {
        return Outcome{-1, "no answer within " + std::to_string(timeoutMs) + " ms", false};
    }
    if (ready < 0) {
        return Outcome{-1, systemError("TCP wait", errno), false};
    }
    // The socket turns writable when the connection attempt ends, whether it worked or not, so
    // SO_ERROR has to tell which. A refused connection is therefore a failure, not a reply time.
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
        return Outcome{-1, systemError("TCP connect", error), false};
    }
    return Outcome{elapsedMs(sent), {}, false};
}

} // namespace

void Ping::answer(int milliseconds)
{
    // Negative times become 0, because -1 stands for a ping without a reply.
    time_ = milliseconds < 0 ? 0 : milliseconds;
    error_.clear();
    done_.store(true, std::memory_order_release);
}

void Ping::fail(std::string why)
{
    time_ = -1;
    // The text is never left empty, so a failed ping can be told from an answered one by error()
    // as well.
    error_ = why.empty() ? "the ping failed" : std::move(why);
    done_.store(true, std::memory_order_release);
}

Network& Network::of(eng::Engine& engine)
{
    return engine.use<Network>();
}

Network::Network(eng::Engine& engine) : engine_(engine) {}

Network::~Network()
{
    // A worker inside waitFor() sees the flag within one slice of about 50 ms, which keeps the
    // joins below short.
    stopping_->store(true);
    for (auto& worker : workers_) {
        worker.thread.join();
    }
}

// Affects later pings only: those already queued keep the outcome and due time they were given.
void Network::simulatePing(std::optional<int> replyMs)
{
    real_ = false;
    simulatedFailure_ = false;
    simulatedReplyMs_ = replyMs;
}

void Network::simulatePingFailure()
{
    real_ = false;
    simulatedFailure_ = true;
}

void Network::useRealPing(RealPingOptions options)
{
    real_ = true;
    realOptions_ = options;
}

std::shared_ptr<Ping> Network::ping(const std::string& address)
{
    auto ping = std::make_shared<Ping>(address);
    if (real_) {
        runReal(ping);
        return ping;
    }
    // Failure is tested before the reply time, since simulatePingFailure() leaves the earlier
    // reply time in place.
    if (simulatedFailure_) {
        simulated_.push_back(Simulated{ping, engine_.time(), engine_.frameCount(), 0, true});
    } else if (simulatedReplyMs_) {
        int reply = std::max(0, *simulatedReplyMs_);
        // A 20 ms reply asked for at game time 3.0 falls due at 3.02.
        simulated_.push_back(
            Simulated{ping, engine_.time() + reply / 1000.0, engine_.frameCount(), reply, false});
    }
    // A ping with no reply time set is never answered: it is not kept at all.
    return ping;
}

void Network::runReal(const std::shared_ptr<Ping>& ping)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Only dotted IPv4 text is accepted; a host name fails at once, with no lookup and no thread.
    if (::inet_pton(AF_INET, ping->address().c_str(), &target.sin_addr) != 1) {
        ping->fail("'" + ping->address() + "' is not an IPv4 address");
        return;
    }
    // Finished workers are joined here so the list stays short over a long run.
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.ping->isDone()) {
            return false;
        }
        worker.thread.join();
        return true;
    });
    // The thread holds its own share of the ping and the flag and a copy of the options, so later
    // option changes do not reach it.
    std::thread thread([ping, target, options = realOptions_, stopping = stopping_] {
        // Starting out as unavailable makes TCP run when ICMP is not allowed. An ICMP timeout
        // clears the mark and is final, with no second try over TCP.
        Outcome outcome{-1, {}, true};
        if (options.allowIcmp) {
            outcome = icmpEcho(target, options.timeoutMs, *stopping);
        }
        if (outcome.icmpUnavailable) {
            outcome = tcpProbe(target, options.tcpPort, options.timeoutMs, *stopping);
        }
        if (outcome.error.empty() && outcome.ms >= 0) {
            ping->answer(outcome.ms);
        } else {
            ping->fail(outcome.error);
        }
    });
    workers_.push_back(Worker{std::move(thread), ping});
}

void Network::sampleInput()
{
    double now = engine_.time();
    long long frame = engine_.frameCount();
    std::erase_if(simulated_, [&](Simulated& pending) {
        // Even a reply time of 0 waits for a later frame than the one that sent the ping. The tiny
        // margin keeps rounding in the time sums from delaying an answer by a frame.
        if (frame <= pending.sentFrame || now + 1e-9 < pending.due) {
            return false;
        }
        if (pending.fails) {
            pending.ping->fail("the host did not answer");
        } else {
            pending.ping->answer(pending.replyMs);
        }
        return true;
    });
}

} // namespace platform
