#include "services/core/ServiceLink.h"

#include "engine/assets/BundleProvider.h"
#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"

namespace {

std::map<Service, LinkConditions> linkConditions;

// By the real time at which each is due. Never destroyed, since what it holds may still owe answers.
auto& callsUnderWay = *new std::multimap<double, Callback<>>;

void DeliverServiceCalls() {
    std::vector<Callback<>> due;
    while (!callsUnderWay.empty() && callsUnderWay.begin()->first <= Time::RealNow() + Time::kTolerance) {
        due.push_back(std::move(callsUnderWay.extract(callsUnderWay.begin()).mapped()));
    }
    for (const Callback<>& call : due) Guard("service answer", call);
}

// Downloads are the engine's, and run on workers. Only the bundles' requests are refused: the time service and a
// test's own network stay as they were.
void ImposeOnDownloads(LinkConditions conditions) {
    Jobs::WaitForAll();
    BundleProvider::addedLatency = conditions.delay;
    BundleProvider::imposedAnswer = std::nullopt;
    if (!conditions.failing && !conditions.offline) return;
    constexpr int kServiceUnavailable = 503;
    BundleProvider::imposedAnswer = HttpResponse{.status = conditions.offline ? 0 : kServiceUnavailable,
                                                 .error = ServiceLink::Check(Service::Content).error};
}

}

FRAME_STEP(Arrivals, DeliverServiceCalls);

namespace ServiceLink {

void Set(Service service, LinkConditions conditions) {
    linkConditions[service] = conditions;
    if (service == Service::Content) ImposeOnDownloads(conditions);
}

LinkConditions Get(Service service) { return linkConditions[service]; }

Status Check(Service service) {
    const LinkConditions conditions = Get(service);
    // Starting up and keeping records need no network.
    const bool isLocal = service == Service::Cloud || service == Service::Analytics || service == Service::CrashReports;
    if (conditions.offline || (!isLocal && !Os::IsReachable()))
        return Status::Faulted(std::string(Status::kNoConnection));
    return conditions.failing ? Status::Faulted(Format("{0} is out of order", service)) : Status();
}

void After(float seconds, Callback<> action) { callsUnderWay.emplace(Time::RealNow() + seconds, std::move(action)); }

void Send(Service service, Callback<> action) { After(Get(service).delay, std::move(action)); }

}
