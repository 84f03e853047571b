#pragma once

#include "engine/core/engine.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// One ping to an IPv4 address. The worker that runs it writes the result once and then marks the ping
// done, so the main thread reads the other fields only after isDone() is true.
class Ping {
public:
    explicit Ping(std::string address) : address_(std::move(address)) {}

    const std::string& address() const { return address_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Reply time in whole milliseconds; -1 until the ping is answered, and for good when it fails or
    // is never answered: only an answered ping ever has a reply time.
    int time() const { return isDone() ? time_ : -1; }
    // Why the ping failed; empty while it runs and when it was answered.
    std::string error() const { return isDone() ? error_ : std::string(); }

private:
    friend class Network;
    void answer(int milliseconds);
    void fail(std::string why);

    std::string address_;
    int time_ = -1;
    std::string error_;
    std::atomic<bool> done_{false};
};

// How the window mode pings: an unprivileged ICMP echo (a datagram socket, allowed when the user's
// group is in net.ipv4.ping_group_range), else the time to complete a TCP connection to `tcpPort`.
struct RealPingOptions {
    int tcpPort = 80;
    int timeoutMs = 2000;
    bool allowIcmp = true;
};

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Network reachability and the ping. Reachability is a switch (default reachable) that tests and the
// harness flip. The ping is simulated unless useRealPing() was called: a simulated ping is answered after
// its reply time of game time, never in the frame that sent it, or never at all (simulatePing(nullopt)),
// or fails (simulatePingFailure()). Real pings run on worker threads and are observed from the main thread.
class Network : public eng::Subsystem {
public:
    static Network& of(eng::Engine& engine);
    explicit Network(eng::Engine& engine);
    ~Network() override;

    Reachability reachability() const
    {
        return reachable_ ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
    }
    bool reachable() const { return reachable_; }
    void setReachable(bool reachable) { reachable_ = reachable; }

    // The address the connectivity check pings (from the configuration).
    const std::string& pingAddress() const { return pingAddress_; }
    void setPingAddress(std::string address) { pingAddress_ = std::move(address); }

    std::shared_ptr<Ping> ping(const std::string& address);

    // Simulation controls. A reply time of nullopt means the ping never completes.
    void simulatePing(std::optional<int> replyMs);
    void simulatePingFailure();
    void useRealPing(RealPingOptions options);
    bool realPing() const { return real_; }

    void sampleInput() override;

private:
    struct Simulated {
        std::shared_ptr<Ping> ping;
        double due = 0.0;
        long long sentFrame = 0;
        int replyMs = 0;
        bool fails = false;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<Ping> ping;
    };
    void runReal(const std::shared_ptr<Ping>& ping);

    eng::Engine& engine_;
    bool reachable_ = true;
    std::string pingAddress_ = "127.0.0.1";
    bool real_ = false;
    RealPingOptions realOptions_;
    std::optional<int> simulatedReplyMs_ = 20;
    bool simulatedFailure_ = false;
    std::vector<Simulated> simulated_;
    std::vector<Worker> workers_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace platform
