/*
 * Fetches the time over HTTP from the configured url, or makes the answer from the system's clock
 * when the url is empty.
 */
#include "services/time/TimeService.h"

#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "services/core/ServiceLink.h"

namespace {

constexpr float kTimeRequestTimeout = 30;

void AskForTime(const std::string& url, const Callback<const TimeAnswer&>& done) {
    if (const Status link = ServiceLink::Check(Service::Time); !link.Ok()) return done({.error = link.error});
    // The same form as a server's body, such as {"time":5000}, so the caller reads both alike.
    if (url.empty()) return done({.body = "{\"time\":" + std::to_string(WallClock::NowMs()) + "}"});
    Os::HttpGet(url, kTimeRequestTimeout,
                Unowned([done](const HttpResponse& response) { done({response.body, response.error}); }));
}

class ConfiguredTimeService final : public TimeService {
public:
    explicit ConfiguredTimeService(std::string url) : url(std::move(url)) {}

    void Request(Callback<const TimeAnswer&> done) override {
        // The lambda holds its own copy of `url`, so it does not read this object when it runs
        // later.
        ServiceLink::Send(Service::Time, Unowned([url = url, done] { AskForTime(url, done); }));
    }

private:
    std::string url;
};

}

std::shared_ptr<TimeService> MakeTimeService(std::string url) {
    return std::make_shared<ConfiguredTimeService>(std::move(url));
}
