// The way to and from an embedded service. It takes at least a frame, as a real one would, and tests and the lab can
// make it slow, failing or offline: ServiceLink::Set(Service::Documents, {.delay = 12}).
#pragma once

#include "services/core/Result.h"

// Cloud is the start-up of the hosted services as a whole.
ENUM(Service, Cloud, Documents, Realtime, SignIn, RemoteConfig, Content, Time, Analytics, Attribution, CrashReports,
     Store, Adverts, Consent);

struct LinkConditions {
    float delay = 0; // real seconds
    bool failing = false;
    bool offline = false;
};

namespace ServiceLink {

void Set(Service service, LinkConditions conditions);
LinkConditions Get(Service service);
// Whether a request made now would get through.
Status Check(Service service);

// In real time, whatever happens to the scenes meanwhile. Equal times run in calling order.
void After(float seconds, Callback<> action);
// Runs `action` once the service's delay has passed.
void Send(Service service, Callback<> action);

// Does the service's `work` now, as the far end does when the request arrives, and answers with its result. An
// exception is a faulted answer.
template <class Answer, class Work>
void AnswerNow(Service service, const Callback<const Answer&>& done, const Work& work) {
    const auto attempt = [&]() -> Answer {
        if (const Status link = Check(service); !link.Ok()) return link;
        try {
            return work();
        } catch (const std::exception& error) {
            return FaultOf(error);
        }
    };
    done(attempt());
}

// Does the service's `work` at the far end and answers with its result.
template <class Answer, class Work>
void Call(Service service, Callback<const Answer&> done, Work work) {
    Send(service, Unowned([service, done, work] { AnswerNow(service, done, work); }));
}

}
