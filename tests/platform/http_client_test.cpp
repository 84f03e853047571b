/*
 * Tests the HTTP client against a small server on the same machine. Requests run on worker threads
 * in real time, so most tests poll isDone through finish, while the sequence test has to step the
 * engine as well. A failed request still becomes done: the outcome is read from succeeded, error,
 * status and bytes, and a refused response leaves no bytes behind. Two tests deal with libcurl
 * itself, which is loaded at run time: one looks at the loader's output of the whole game, the
 * other swaps the library name and puts it back.
 */
#include "engine/core/engine.h"
#include "platform/http_client.h"
#include "platform/loopback_server.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Waits for a worker thread; the bound only keeps a broken build from hanging the suite.
bool finish(const platform::HttpRequest& request)
{
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // wait. On a timeout the function returns false, and the caller's ASSERT stops the test before
    // it reads an unfinished request.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.isDone();
}

// A component that downloads in a timed sequence, the way the promo code does.
class Downloader : public eng::Component {
public:
    std::string url;
    std::string body;
    bool ended = false;

    eng::Sequence fetch()
    {
        auto request = platform::Http::of(engine()).get(url);
        // Named, not a temporary inside the co_await: g++ 12 destroys such a temporary twice.
        auto done = [request] { return request->isDone(); };
        co_await eng::until(done);
        body = request->text();
        // Set last, so a test that sees ended can rely on body being filled.
        ended = true;
    }
};

} // namespace

TEST(HttpClient, ASequenceWaitsForTheBodyOfA2xxResponse)
{
    LoopbackServer server;
    server.route("/descriptor.json", LoopbackServer::response("200 OK", R"({"version":3})"));
    eng::Engine engine;
    Downloader* downloader = nullptr;
    {
        eng::Engine::BuildScope scope(engine);
        downloader = &engine.create("downloader").add<Downloader>();
        downloader->url = server.url("/descriptor.json");
    }
    engine.frame(1.0f / 60);
    downloader->start(downloader->fetch());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Two clocks are at work: the worker needs real time for the transfer, and the sequence is
    // only resumed by engine frames. The loop gives both, a frame and then a short sleep.
    while (!downloader->ended && std::chrono::steady_clock::now() < deadline) {
        engine.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(downloader->ended);
    EXPECT_EQ(downloader->body, R"({"version":3})");
}

TEST(HttpClient, ReturnsBytesAsSentAndFollowsHttpRedirects)
{
    LoopbackServer server;
    // The length is given because the data holds a zero byte: built from the literal alone the
    // string would stop after 8 of its 10 bytes.
    const std::string binary("\x89PNG\r\n\x1a\n\x00\xff", 10);
    server.route("/icon.png", LoopbackServer::response("200 OK", binary));
    // The target is a bare path, so the client must resolve it against the server's address. The
    // server ends each connection after one reply, so the second request comes over a new one.
    server.route("/moved", LoopbackServer::response("302 Found", "", true, "Location: /icon.png\r\n"));
    eng::Engine engine;
    auto request = platform::Http::of(engine).get(server.url("/moved"));
    ASSERT_TRUE(finish(*request));
    // The error and status belong to the last response, so nothing of the 302 is left.
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(std::string(request->bytes().begin(), request->bytes().end()), binary);
}

TEST(HttpClient, AStatusOutside2xxIsAnErrorWithItsStatusLine)
{
    LoopbackServer server;
    server.route("/gone", LoopbackServer::response("404 Not Found", "<html>nothing here</html>"));
    server.route("/broken", LoopbackServer::response("503 Service Unavailable", "busy"));
    eng::Engine engine;
    auto& http = platform::Http::of(engine);
    struct Case {
        const char* path;
        const char* error;
    };
    // The expected error is "HTTP " followed by the status line's code and reason, as in "HTTP 404
    // Not Found".
    for (auto [path, error] :
         {Case{"/gone", "HTTP 404 Not Found"}, Case{"/broken", "HTTP 503 Service Unavailable"}}) {
        auto request = http.get(server.url(path));
        ASSERT_TRUE(finish(*request));
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->error(), error);
        EXPECT_TRUE(request->bytes().empty()) << "an error page is not a body";
    }
}

TEST(HttpClient, FetchesOnlyHttpAndHttpsAlsoWhenRedirected)
{
    LoopbackServer server;
    server.route("/to-file",
                 LoopbackServer::response("302 Found", "", true, "Location: file:///etc/hostname\r\n"));
    eng::Engine engine;
    auto& http = platform::Http::of(engine);

    // No finish here: a refused scheme has to be done as soon as get returns, before any transfer.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        auto request = http.get(url);
        ASSERT_TRUE(request->isDone()) << "refused at once: " << url;
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find("only http and https"), std::string::npos) << request->error();
    }

    auto redirected = http.get(server.url("/to-file"));
    ASSERT_TRUE(finish(*redirected));
    EXPECT_FALSE(redirected->succeeded());
    EXPECT_FALSE(redirected->error().empty());
    EXPECT_TRUE(redirected->bytes().empty());
    // The first request did reach the server, so the failure comes from the redirect and not from
    // a missing connection.
    EXPECT_EQ(server.requests(), 1);
}

TEST(HttpClient, RefusesABodyOverTheCapWithOrWithoutALength)
{
    LoopbackServer server;
    std::string big(5000, 'x');
    // With a length the excess is known from the headers. Without one, the end of the connection
    // ends the body, so the client has to count the bytes that arrive.
    server.route("/sized", LoopbackServer::response("200 OK", big));
    server.route("/unsized", LoopbackServer::response("200 OK", big, false));
    server.route("/small", LoopbackServer::response("200 OK", std::string(1000, 'y'), false));
    eng::Engine engine;
    auto& http = platform::Http::of(engine);
    platform::HttpLimits limits;
    // The cap is inclusive: 5000 bytes are refused in both forms, and the 1000 bytes of "/small"
    // still pass.
    limits.maxBodyBytes = 1000;
    http.setLimits(limits);

    for (const char* path : {"/sized", "/unsized"}) {
        auto request = http.get(server.url(path));
        ASSERT_TRUE(finish(*request));
        EXPECT_EQ(request->error(), "the response is larger than 1000 bytes") << path;
        EXPECT_TRUE(request->bytes().empty());
    }
    auto small = http.get(server.url("/small"));
    ASSERT_TRUE(finish(*small));
    EXPECT_TRUE(small->succeeded()) << "exactly at the cap is allowed: " << small->error();
    EXPECT_EQ(small->bytes().size(), 1000u);
}

TEST(HttpClient, AnUnreachableServerEndsWithATransportError)
{
    int port = 0;
    {
        // The server exists only long enough to be given a port; after the block nothing listens
        // there, so the connection is refused.
        LoopbackServer closed;
        port = closed.port();
    }
    eng::Engine engine;
    auto request = platform::Http::of(engine).get("http://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(finish(*request));
    EXPECT_FALSE(request->succeeded());
    EXPECT_FALSE(request->error().empty());
    // The status stays 0 because no response ever came, which tells a transport error from an HTTP
    // error.
    EXPECT_EQ(request->status(), 0);
}

TEST(HttpClient, TheGameStartsWithoutLoadingLibcurl)
{
    // The dynamic loader lists every file it loads: libcurl brings two dozen, and no request is made
    // in the splash's first second.
    fs::path folder = fs::path(testing::TempDir()) / "http-start";
    // Clears what an earlier run left, so that neither an old loader list nor old game data can
    // influence the result. The folder must exist before the shell opens loaded.txt in it.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path loaded = folder / "loaded.txt";
    // LD_DEBUG=files makes the loader write its list to standard error, so that stream goes to the
    // file while normal output is dropped.
    std::string command = "LD_DEBUG=files \"" + std::string(TOVISNA_BINARY) + "\" --headless --data-dir \"" +
                          (folder / "data").string() + "\" --seconds 0.5 > /dev/null 2> \"" +
                          loaded.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream lines(loaded);
    std::string line;
    bool sdl = false;
    while (std::getline(lines, line)) {
        // SDL serves as the control: an empty list has no libcurl line either, so the test counts
        // only if a library known to be loaded was seen.
        sdl = sdl || line.find("file=libSDL2") != std::string::npos;
        EXPECT_EQ(line.find("file=libcurl"), std::string::npos) << line;
    }
    EXPECT_TRUE(sdl) << "the loader's list was not written";
}

TEST(HttpClient, WithoutLibcurlEachRequestEndsWithAnErrorThatSaysSo)
{
    LoopbackServer server;
    server.route("/ping", LoopbackServer::response("200 OK", "pong"));
    eng::Engine engine;
    auto& http = platform::Http::of(engine);
    // This is set on the class and not on this engine's client, so it also holds for the tests
    // that follow until the name is put back.
    platform::Http::useCurlLibrary("libtovisna-no-such-curl.so.4");
    std::vector<std::shared_ptr<platform::HttpRequest>> requests;
    for (int i = 0; i < 3; ++i) { // side by side: each worker meets the missing library
        requests.push_back(http.get(server.url("/ping")));
    }
    for (const auto& request : requests) {
        ASSERT_TRUE(finish(*request));
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find("HTTP is unavailable"), std::string::npos) << request->error();
        EXPECT_NE(request->error().find("libtovisna-no-such-curl.so.4"), std::string::npos)
            << request->error();
    }
    EXPECT_EQ(server.requests(), 0);

    // The same client object works again afterwards, so a failed load of the library must not be
    // remembered for good.
    platform::Http::useCurlLibrary("libcurl.so.4");
    auto request = http.get(server.url("/ping"));
    ASSERT_TRUE(finish(*request));
    EXPECT_EQ(request->text(), "pong") << request->error();
}
