// One blocking GET of an http, https or file address, for worker threads. The main thread uses Os::HttpGet.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

struct HttpRequest {
    std::string url;
    float timeoutSeconds = 0; // for the whole request; 0 for none
    int stallSeconds = 30;    // without a byte arriving
    int64_t maxBytes = 1 << 20;
    const std::atomic<bool>* cancelled = nullptr;
};

struct HttpResponse {
    int status = 0; // 0 when no server answered
    std::string body;
    std::string error; // empty on success

    bool Ok() const { return error.empty(); }
};

namespace Http {

HttpResponse Get(const HttpRequest& request);
// The file:// address of a local path.
std::string FileUrl(const std::string& path);

} // namespace Http
