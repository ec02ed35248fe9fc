/*
 * Asks the presenter for one yes or no and stores it in the preferences as a row of equal digits,
 * whose presence alone tells that the player has answered. Reset deletes the row, so the next
 * ShowFormIfRequired can ask again.
 */
#include "services/consent/ConsentService.h"

#include "engine/storage/Prefs.h"
#include "services/Services.h"
#include "services/core/ServiceLink.h"

namespace {

constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
constexpr int kPurposeCount = 11;

}

void LocalConsent::Record(bool granted) {
    Prefs::SetString(kPurposeConsentsKey, std::string(kPurposeCount, granted ? '1' : '0'));
}

std::string LocalConsent::PurposeConsents() const { return Prefs::GetString(kPurposeConsentsKey); }

void LocalConsent::Reset() { Prefs::DeleteKey(kPurposeConsentsKey); }

void LocalConsent::Update(Finished done) {
    ServiceLink::Call(Service::Consent, done, [] { return Status(); });
}

void LocalConsent::ShowFormIfRequired(Finished done) {
    const Reply<Status> reply(done);
    // Comes before the link check, so a player who has answered gets Ok even offline.
    if (CanRequestAds()) return reply.Send({});
    if (const Status link = ServiceLink::Check(Service::Consent); !link.Ok()) return reply.Send(link);
    const auto& presenter = Services::Get().presenters.consent;
    if (!presenter) return reply.Send(Status::Faulted("there is no consent form"));
    presenter->AskConsent(Reply<Result<bool>>(Unowned([reply](const Result<bool>& granted) {
        // A form that goes away without an answer arrives here as cancelled, so nothing is
        // recorded and the player can be asked again.
        if (granted.Ok()) Record(granted.value);
        reply.Send(granted);
    })));
}
