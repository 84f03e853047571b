#include "platform/http_client.h"

#include "platform/http_text.h"

#include <algorithm>
#include <curl/curl.h>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <type_traits>

namespace platform {

namespace {

// The libcurl calls we make. libcurl brings two dozen libraries of its own (TLS, compression, name
// resolution): loaded by the first request's worker rather than at program start, a run that makes no
// request starts without them, and the one that does never waits for them on the main thread. Only the
// headers' types are taken from the build.
struct CurlCalls {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

// One attempt to load a library file: its calls, or why they are not there.
struct LoadedCurl {
    CurlCalls calls;
    std::string problem;
};

LoadedCurl loadCurl(const std::string& file)
{
    LoadedCurl loaded;
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror(); // names the file
        loaded.problem = reason != nullptr ? std::string(reason) : "cannot load " + file;
        return loaded;
    }
    auto take = [&](auto& call, const char* name) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
        if (call == nullptr && loaded.problem.empty()) {
            loaded.problem = file + " has no " + name;
        }
    };
    take(loaded.calls.globalInit, "curl_global_init");
    take(loaded.calls.easyInit, "curl_easy_init");
    take(loaded.calls.easySetopt, "curl_easy_setopt");
    take(loaded.calls.easyPerform, "curl_easy_perform");
    take(loaded.calls.easyGetinfo, "curl_easy_getinfo");
    take(loaded.calls.easyCleanup, "curl_easy_cleanup");
    take(loaded.calls.easyStrerror, "curl_easy_strerror");
    if (loaded.problem.empty() && loaded.calls.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.problem = file + " did not initialise";
    }
    return loaded; // the library stays loaded for the rest of the run
}

std::mutex curlMutex;
std::string curlFile = "libcurl.so.4";

// The calls of the library requests use, loaded by the first request that needs them (on its worker);
// null, with the reason in `problem`, when it is missing or incomplete. Each file is tried once a run.
const CurlCalls* curlCalls(std::string& problem)
{
    static std::map<std::string, LoadedCurl> tried;
    std::lock_guard lock(curlMutex);
    auto found = tried.find(curlFile);
    if (found == tried.end()) {
        found = tried.emplace(curlFile, loadCurl(curlFile)).first;
    }
    problem = found->second.problem;
    return problem.empty() ? &found->second.calls : nullptr;
}

} // namespace

// The state a transfer's callbacks share with the worker.
struct HttpTransfer {
    HttpRequest& request;
    std::size_t maxBody;
    std::vector<std::uint8_t> body;
    std::string reason;
    bool oversized = false;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& self = *static_cast<HttpTransfer*>(user);
        std::size_t bytes = size * count;
        if (self.body.size() + bytes > self.maxBody) {
            self.oversized = true;
            return 0; // makes libcurl stop with CURLE_WRITE_ERROR
        }
        self.body.insert(self.body.end(), data, data + bytes);
        return bytes;
    }

    // Keeps the reason phrase of the last status line (after redirects, the final response's).
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& self = *static_cast<HttpTransfer*>(user);
        std::string line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            auto first = line.find(' ');
            auto second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
            self.reason = second == std::string::npos ? std::string() : line.substr(second + 1);
            while (!self.reason.empty() && (self.reason.back() == '\r' || self.reason.back() == '\n')) {
                self.reason.pop_back();
            }
        }
        return size * count;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<HttpTransfer*>(user)->request.cancelled_.load() ? 1 : 0;
    }
};

Http::Http() = default;

void Http::useCurlLibrary(std::string file)
{
    std::lock_guard lock(curlMutex);
    curlFile = std::move(file);
}

void Http::transfer(HttpRequest& request, const HttpLimits& limits)
{
    std::string problem;
    const CurlCalls* calls = curlCalls(problem);
    if (calls == nullptr) {
        request.finish(0, {}, "HTTP is unavailable: " + problem);
        return;
    }
    CURL* curl = calls->easyInit();
    if (curl == nullptr) {
        request.finish(0, {}, "cannot start an HTTP transfer");
        return;
    }
    HttpTransfer transfer{request, limits.maxBodyBytes, {}, {}, false};
    char errorText[CURL_ERROR_SIZE] = {};
    calls->easySetopt(curl, CURLOPT_URL, request.url().c_str());
    calls->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    calls->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    calls->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    calls->easySetopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    calls->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    calls->easySetopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    calls->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    calls->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    calls->easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    calls->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    calls->easySetopt(curl, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    calls->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    calls->easySetopt(curl, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    calls->easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
    calls->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    calls->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    calls->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);

    CURLcode result = calls->easyPerform(curl);
    long status = 0;
    calls->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    calls->easyCleanup(curl);

    std::string error;
    std::string limit = std::to_string(limits.maxBodyBytes);
    if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        error = "the response is larger than " + limit + " bytes";
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        error = "the request was cancelled";
    } else if (result != CURLE_OK) {
        error = errorText[0] != '\0' ? std::string(errorText) : std::string(calls->easyStrerror(result));
    } else if (status < 200 || status > 299) {
        std::string reason = transfer.reason.empty() ? standardReason(status) : transfer.reason;
        error = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
    }
    request.finish(status, std::move(transfer.body), std::move(error));
}

} // namespace platform
