#include "platform/http_client.h"

#include "platform/http_text.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace platform {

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

Http::Http()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void Http::transfer(HttpRequest& request, const HttpLimits& limits)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        request.finish(0, {}, "cannot start an HTTP transfer");
        return;
    }
    HttpTransfer transfer{request, limits.maxBodyBytes, {}, {}, false};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    std::string error;
    std::string limit = std::to_string(limits.maxBodyBytes);
    if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        error = "the response is larger than " + limit + " bytes";
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        error = "the request was cancelled";
    } else if (result != CURLE_OK) {
        error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(result));
    } else if (status < 200 || status > 299) {
        std::string reason = transfer.reason.empty() ? standardReason(status) : transfer.reason;
        error = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
    }
    request.finish(status, std::move(transfer.body), std::move(error));
}

} // namespace platform
