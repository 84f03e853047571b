/*
 * Runs the connectivity checker against simulated pings, and once against a real refused
 * connection, recording what its callbacks report. A check sets a busy flag, waits over several
 * frames for the ping, then calls back with the verdict and the ping and returns to idle. The flag
 * decides whether another check is accepted, so the tests look at it after success, timeout and
 * deactivation alike.
 */
#include "game/ads/ads_test_support.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using game::InternetConnectivity;

namespace {

// Gathers one entry in both lists per callback, so their size also counts the calls. The callback
// captures this object's address, so it must stay in place while frames can still deliver an
// answer.
struct Answers {
    std::vector<bool> connected;
    std::vector<int> replies;
    InternetConnectivity::Callback callback()
    {
        return [this](bool isConnected, std::shared_ptr<platform::Ping> ping) {
            connected.push_back(isConnected);
            replies.push_back(ping->time());
        };
    }
};

} // namespace

// The limit is strict: 79 ms passes and 80 ms does not. The flag is already set when the call
// returns, before a frame has run.
TEST(InternetConnectivity, AReplyOf79MsIsConnectedAnd80IsNot)
{
    struct Case {
        int reply;
        bool connected;
    };
    for (auto [reply, expected] : {Case{0, true}, Case{79, true}, Case{80, false}, Case{400, false}}) {
        AdsRun run(false);
        run.network().simulatePing(reply);
        Answers answers;
        run.checker->CheckInternetConnection(answers.callback());
        EXPECT_TRUE(run.checker->busy);
        run.advance(1.0);
        EXPECT_EQ(answers.connected, std::vector<bool>{expected}) << reply << " ms";
        EXPECT_EQ(answers.replies, std::vector<int>{reply});
        EXPECT_EQ(run.logged("Ping is : " + std::to_string(reply)), 1);
        EXPECT_FALSE(run.checker->busy);
        EXPECT_EQ(run.checker->tempTime, 0.0f);
    }
}

TEST(InternetConnectivity, AFailedPingNeverCountsAsConnected)
{
    // The simulated failure answers at once, well inside the limit, with no reply time.
    AdsRun run(false);
    run.network().simulatePingFailure();
    Answers answers;
    run.checker->CheckInternetConnection(answers.callback());
    run.advance(0.5);
    EXPECT_EQ(answers.connected, std::vector<bool>{false});
    // A missing reply reads as -1, which is below the limit of 80, so the verdict cannot rest on
    // the reply time alone.
    EXPECT_EQ(answers.replies, std::vector<int>{-1});
    EXPECT_EQ(run.logged("Ping is : -1"), 1);

    // The same through a real ping that is refused: loopback on a port nobody listens on.
    int port = 0;
    {
        // Binding to port 0 lets the system pick a free port, which is read back and then
        // released, so a connection to it is refused.
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::close(probe);
    }
    run.network().useRealPing({port, 2000, false});
    run.checker->CheckInternetConnection(answers.callback());
    // A real ping needs wall-clock time while simulated frames pass at once, hence the short
    // sleeps and a deadline that keeps a lost answer from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answers.connected.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        run.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answers.connected, (std::vector<bool>{false, false}));
}

// The refused check is not queued and its callback is not called, even after ten seconds. Callers
// cannot count on an answer.
TEST(InternetConnectivity, OfTwoChecksStartedInOneFrameOnlyTheFirstIsAnswered)
{
    AdsRun run(false);
    run.frames(1);
    Answers first;
    Answers second;
    run.checker->CheckInternetConnection(first.callback());
    run.checker->CheckInternetConnection(second.callback());
    run.advance(10.0);
    EXPECT_EQ(first.connected, std::vector<bool>{true});
    EXPECT_TRUE(second.connected.empty());
    EXPECT_EQ(run.logged("Ping is : 20"), 1) << "one ping only";
}

TEST(InternetConnectivity, APingThatNeverCompletesCallsBackFalseOnceTheCounterReachesTimeOut)
{
    AdsRun run(false);
    run.network().simulatePing(std::nullopt);
    run.frames(1);
    Answers answers;
    run.checker->CheckInternetConnection(answers.callback());
    // One frame's duration (1/60 s) per 0.05 s wait: 60 waits of at least three frames each.
    run.advance(2.9);
    EXPECT_TRUE(answers.connected.empty()) << "the counter sums frame durations, not the time waited";
    EXPECT_TRUE(run.checker->busy);
    // At three frames a wait, 2.9 s is 174 frames or 58 waits, and 58/60 gives about 0.97 of the 1
    // s limit.
    EXPECT_GT(run.checker->tempTime, 0.9f);
    // Leaves room for waits of four frames, with which 60 of them would take 4 s.
    run.advance(2.0);
    ASSERT_EQ(answers.connected, std::vector<bool>{false});
    EXPECT_EQ(answers.replies, std::vector<int>{-1});
    EXPECT_EQ(run.logged("Ping is : -1"), 1);
    EXPECT_FALSE(run.checker->busy);
    EXPECT_EQ(run.checker->tempTime, 0.0f);

    run.network().simulatePing(30);
    run.checker->CheckInternetConnection(answers.callback());
    run.advance(1.0);
    EXPECT_EQ(answers.connected, (std::vector<bool>{false, true})) << "the next check runs normally";
}

// Both entry points share one flag, so a direct CheckPing can free the checker for a new check
// while an earlier one is still waiting.
TEST(InternetConnectivity, CheckPingIgnoresTheBusyGuard)
{
    AdsRun run(false);
    run.network().simulatePing(std::nullopt);
    Answers stuck;
    run.checker->CheckInternetConnection(stuck.callback());
    run.network().simulatePing(10);
    Answers direct;
    run.checker->CheckPing("127.0.0.1", direct.callback());
    run.advance(0.5);
    EXPECT_EQ(direct.connected, std::vector<bool>{true});
    EXPECT_FALSE(run.checker->busy) << "its PingFinished clears the flag of the running check too";
}

TEST(InternetConnectivity, TheFirstCheckerStaysPublished)
{
    AdsRun run(false);
    InternetConnectivity* later = nullptr;
    {
        eng::Engine::BuildScope scope(run.engine);
        later = &run.engine.create("Second").add<InternetConnectivity>();
    }
    EXPECT_EQ(InternetConnectivity::_instance.get(), run.checker);
    EXPECT_NE(later, run.checker);
    // The second checker does not take over when the published one goes; the static simply becomes
    // empty.
    run.engine.destroy(*run.object);
    run.frames(1);
    EXPECT_FALSE(InternetConnectivity::_instance) << "reads empty once its object is gone";
}

// Deactivation stops the waiting check without calling back. If busy stayed set, later checks
// would be refused; the single true at the end comes from the new one.
TEST(InternetConnectivity, DeactivatingTheCheckerMidCheckLeavesItIdle)
{
    AdsRun run(false);
    run.network().simulatePing(std::nullopt);
    Answers answers;
    run.checker->CheckInternetConnection(answers.callback());
    run.advance(0.5);
    run.object->setActive(false);
    run.object->setActive(true);
    EXPECT_FALSE(run.checker->busy);
    EXPECT_EQ(run.checker->tempTime, 0.0f);
    run.network().simulatePing(5);
    run.checker->CheckInternetConnection(answers.callback());
    run.advance(0.5);
    EXPECT_EQ(answers.connected, std::vector<bool>{true});
}
