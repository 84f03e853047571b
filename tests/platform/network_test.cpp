/*
 * Tests pings and the reachability switch, with simulated and with real pings. Simulated pings
 * follow the engine's game time, so those tests step frames and can name the exact frame of an
 * answer. Real pings go over loopback and are awaited in real time without frames. In both kinds a
 * reply time of -1 means that there is none, and a failed ping is done and carries an error text.
 */
#include "engine/core/engine.h"
#include "platform/network.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr float frame = 1.0f / 60;

// A listening TCP socket on loopback, for the connect probe.
struct Listener {
    int fd = -1;
    int port = 0;
    // Nothing ever calls accept: the system completes the handshake for a listening socket by
    // itself, which is all that a connect probe needs. Binding with port zero lets the system
    // choose a free port.
    Listener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
};

bool finish(const platform::Ping& ping)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ping.isDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ping.isDone();
}

} // namespace

TEST(SimulatedPing, IsAnsweredAfterItsReplyTimeAndNeverInTheSendingFrame)
{
    eng::Engine engine;
    auto& network = platform::Network::of(engine);
    engine.frame(frame);
    // The setting applies to pings sent after it, so each of the two keeps its own reply time
    // although both go out in the same frame.
    network.simulatePing(0);
    auto instant = network.ping("127.0.0.1");
    network.simulatePing(79);
    auto slow = network.ping("127.0.0.1");
    EXPECT_FALSE(instant->isDone());
    EXPECT_EQ(slow->time(), -1) << "no reply time before the answer";

    engine.frame(frame);
    EXPECT_TRUE(instant->isDone());
    EXPECT_EQ(instant->time(), 0);
    EXPECT_FALSE(slow->isDone()) << "answered after 79 ms of game time, not 17";
    // One frame has passed and four more make 5 x 16.7 = 83 ms, the first frame end past 79 ms;
    // after four in all it would be only 67 ms.
    for (int i = 0; i < 4; ++i) {
        engine.frame(frame);
    }
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->time(), 79);
    EXPECT_EQ(slow->error(), "");
}

TEST(SimulatedPing, UnansweredAndFailedPingsHaveNoReplyTime)
{
    eng::Engine engine;
    auto& network = platform::Network::of(engine);
    network.simulatePing(std::nullopt);
    auto unanswered = network.ping("127.0.0.1");
    network.simulatePingFailure();
    auto failed = network.ping("127.0.0.1");
    // 600 frames are 10 seconds of game time. An unanswered ping is still not done by then, so
    // code that waits for one needs a time limit of its own, while a failed ping does end.
    for (int i = 0; i < 600; ++i) {
        engine.frame(frame);
    }
    EXPECT_FALSE(unanswered->isDone());
    EXPECT_EQ(unanswered->time(), -1);
    EXPECT_TRUE(failed->isDone());
    EXPECT_EQ(failed->time(), -1);
    EXPECT_FALSE(failed->error().empty());
}

TEST(Reachability, IsASwitchThatStartsReachable)
{
    eng::Engine engine;
    auto& network = platform::Network::of(engine);
    EXPECT_TRUE(network.reachable());
    network.setReachable(false);
    EXPECT_EQ(network.reachability(), platform::Reachability::NotReachable);
    network.setReachable(true);
    // Checked as "not unreachable", so the test does not depend on which kind of connection is
    // reported.
    EXPECT_NE(network.reachability(), platform::Reachability::NotReachable);
}

TEST(RealPing, TheConnectProbeTimesAnAnsweringHost)
{
    Listener listener;
    eng::Engine engine;
    auto& network = platform::Network::of(engine);
    // The last value keeps ICMP out, so the answer can come only from a connection to the
    // listener's port.
    network.useRealPing({listener.port, 2000, false});
    auto ping = network.ping("127.0.0.1");
    ASSERT_TRUE(finish(*ping));
    EXPECT_EQ(ping->error(), "");
    EXPECT_GE(ping->time(), 0);
}

TEST(RealPing, ARefusedUnroutableOrMalformedTargetNeverGetsAReplyTime)
{
    int closedPort = 0;
    {
        Listener gone;
        // The port is noted and the listener closed at the end of the block, so a connection to it
        // is refused.
        closedPort = gone.port;
    }
    eng::Engine engine;
    auto& network = platform::Network::of(engine);
    network.useRealPing({closedPort, 2000, false});
    // The reasons for failing differ, but the outcome must be the same for each: done, no reply
    // time and an error text.
    for (const char* address : {"127.0.0.1", "localhost", "300.1.2", ""}) {
        auto ping = network.ping(address);
        ASSERT_TRUE(finish(*ping)) << address;
        EXPECT_EQ(ping->time(), -1) << address;
        EXPECT_FALSE(ping->error().empty()) << address;
    }
}

TEST(RealPing, UsesIcmpWhenAllowedAndFallsBackToTheProbeOtherwise)
{
    // Either way loopback answers: by an ICMP echo when this user may open a ping socket, else
    // through the connect probe.
    Listener listener;
    eng::Engine engine;
    auto& network = platform::Network::of(engine);
    network.useRealPing({listener.port, 2000, true});
    auto ping = network.ping("127.0.0.1");
    ASSERT_TRUE(finish(*ping));
    EXPECT_EQ(ping->error(), "");
    // Zero is a valid time, as loopback can answer within a millisecond.
    EXPECT_GE(ping->time(), 0);
}
