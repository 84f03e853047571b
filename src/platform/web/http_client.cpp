#include "platform/http_client.h"

#include "platform/http_text.h"

#include <algorithm>
#include <emscripten.h>

// The browser's HTTP: each request is a synchronous XMLHttpRequest on a worker thread of its own, so
// the page's main thread never waits. The browser follows redirects itself and never to a scheme
// other than http or https; the final address is checked again here all the same.
namespace platform {

namespace {

// Returns the body's size, -1 on a transport error (text in `error`), -2 for a body over maxBytes.
// The body stays in the worker until tovisna_http_take copies it out.
EM_JS(int, tovisna_http_fetch,
      (const char* url, int timeoutMs, double maxBytes, int* status, char* reason, int reasonSize,
       char* error, int errorSize),
      {
          var request = new XMLHttpRequest();
          try {
              request.open("GET", UTF8ToString(url), false);
              request.responseType = "arraybuffer";
              request.timeout = timeoutMs;
              request.send();
          } catch (failure) {
              var text = failure && failure.name == "TimeoutError"
                             ? "the request timed out"
                             : "the request failed: " + (failure && failure.message || failure);
              stringToUTF8(text, error, errorSize);
              return -1;
          }
          HEAP32[status >> 2] = request.status;
          stringToUTF8(request.statusText || "", reason, reasonSize);
          var scheme = (request.responseURL || "").split(":")[0].toLowerCase();
          if (request.responseURL && scheme != "http" && scheme != "https") {
              stringToUTF8("redirected to a refused address: " + request.responseURL, error, errorSize);
              return -1;
          }
          var body = request.response ? new Uint8Array(request.response) : new Uint8Array(0);
          if (body.length > maxBytes) {
              return -2;
          }
          globalThis.tovisnaHttpBody = body;
          return body.length;
      });

EM_JS(void, tovisna_http_take, (unsigned char* into), {
    HEAPU8.set(globalThis.tovisnaHttpBody, into);
    globalThis.tovisnaHttpBody = null;
});

} // namespace

Http::Http() = default;

void Http::transfer(HttpRequest& request, const HttpLimits& limits)
{
    int status = 0;
    char reason[256] = {};
    char errorText[512] = {};
    int size = tovisna_http_fetch(request.url().c_str(), int(limits.timeoutMs), double(limits.maxBodyBytes),
                                  &status, reason, sizeof reason, errorText, sizeof errorText);
    std::vector<std::uint8_t> body;
    std::string error;
    if (size == -2) {
        error = "the response is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (size < 0) {
        error = errorText;
    } else {
        body.resize(std::size_t(size));
        tovisna_http_take(body.data());
        if (request.cancelled_.load()) {
            error = "the request was cancelled";
        } else if (status < 200 || status > 299) {
            std::string text = reason[0] != '\0' ? std::string(reason) : std::string(standardReason(status));
            error = "HTTP " + std::to_string(status) + (text.empty() ? "" : " " + text);
        }
    }
    request.finish(status, std::move(body), std::move(error));
}

} // namespace platform
