/*
 * Makes one blocking GET with libcurl, or hands it to the httpGet hook when one is set. Get keeps
 * the transfer on its own stack, and libcurl calls back into it with each piece of the body and to
 * report progress, which lets the size limit or the cancel flag end the request midway. A failed
 * transfer comes back as text in the response's error, beside whatever status and body had
 * arrived.
 */
#include "engine/os/Http.h"

#include "engine/os/Os.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>

namespace {

constexpr long kMaxRedirects = 5;

struct HttpTransfer {
    const HttpRequest& request;
    CURL* curl;
    HttpResponse response;

    // libcurl takes any count other than the size it passed as a failure and ends the transfer, so
    // returning 0 refuses the body. A body of exactly maxBytes still passes.
    static size_t OnData(char* data, size_t, size_t size, HttpTransfer* transfer) {
        std::string& body = transfer->response.body;
        if (std::cmp_greater(body.size() + size, transfer->request.maxBytes)) return 0;
        // A body is held whole, so one of announced length takes its room at once: grown as it came, it would hold up
        // to twice its size, and three times while it moved. A length past the request's limit is refused as it comes.
        curl_off_t length = -1;
        if (body.empty() &&
            curl_easy_getinfo(transfer->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            length <= transfer->request.maxBytes)
            body.reserve(size_t(length));
        body.append(data, size);
        return size;
    }

    // Anything but 0 aborts the transfer. libcurl also calls this while no data arrives, so a
    // stalled request can be cancelled.
    static int OnProgress(HttpTransfer* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return transfer->request.cancelled && *transfer->request.cancelled ? 1 : 0;
    }
};

} // namespace

namespace Http {

HttpResponse Get(const HttpRequest& request) {
    if (Os::Hooks().httpGet) return Os::Hooks().httpGet(request);

    // Runs once for the process, at the first request without a hook. Workers arriving together
    // wait for it, and its result holds for later calls.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    if (started != CURLE_OK || !handle) return {0, "", "the network library did not start"};

    CURL* curl = handle.get();
    HttpTransfer transfer{request, curl, {}};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a file address may be asked for, but a server cannot redirect
    // to one.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A status of 400 or more becomes an error, so Ok is false for a 404.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Requests run on worker threads, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // 2.5 seconds become 2500; 0 sets no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.stallSeconds));
    // Together with the next option: under one byte a second for stallSeconds ends the request.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Without this libcurl never calls OnProgress, and cancelling would do nothing.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    // Read after a failure too, so a 404 keeps its number. A file address leaves it 0 even on
    // success.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    if (result != CURLE_OK) transfer.response.error = curl_easy_strerror(result);
    return std::move(transfer.response);
}

std::string FileUrl(const std::string& path) {
    std::string url = "file://";
    for (const auto& segment : std::filesystem::absolute(path).relative_path())
        url += "/" + Os::EscapeUrl(segment.string());
    return url;
}

} // namespace Http
