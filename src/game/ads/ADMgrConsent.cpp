// The consent set-up. Its outcome is passed on, but gates neither loading nor showing.
#include "game/ads/ADMgr.h"

#include "game/core/FirebaseMgr.h"
#include "services/Services.h"
#include "services/adverts/AdNetwork.h"
#include "services/analytics/Analytics.h"
#include "services/consent/ConsentService.h"

// The exchange lets only the first call through. Reset comes before PassOnConsent, so that under
// IsTest the networks are told the cleared state and not the old answer.
void ADMgr::InitUMP() {
    if (std::exchange(isInitGDPR, true)) return;
    ConsentService& consent = *Services::Get().consent;
    if (IsTest) consent.Reset();
    PassOnConsent();
    consent.Update({this, &ADMgr::OnConsentInfoUpdated});
    // An answer kept from before sets umpPass here, without waiting for what the update requested
    // above brings.
    if (!consent.CanRequestAds()) return;
    DebugEx::LogError("Consent was answered in an earlier run");
    umpInited = umpPass = true;
    CheckUmpSendToGoogle();
}

// Until the player has answered, that is a no.
void ADMgr::PassOnConsent() { Services::Get().adverts->SetConsent(Services::Get().consent->IsGranted()); }

// A failed update sets both umpInited and umpError, shows no form and leaves umpPass as it was.
void ADMgr::OnConsentInfoUpdated(const Status& status) {
    if (status.Ok()) return Services::Get().consent->ShowFormIfRequired({this, &ADMgr::OnConsentFormDismissed});
    DebugEx::LogErrorFormat("Error showing privacy options form with error: {0}", status.error);
    umpInited = umpError = true;
}

void ADMgr::OnConsentFormDismissed(const Status& status) {
    umpInited = true;
    PassOnConsent();
    CheckUmpSendToGoogle();
    if (!status.Ok()) {
        DebugEx::LogError(status.error);
        umpError = true;
        return;
    }
    // Or-ing keeps a pass that InitUMP already gave, even if CanRequestAds says no by now.
    umpPass |= Services::Get().consent->CanRequestAds();
    DebugEx::LogErrorFormat("Adverts may be requested: {0}", umpPass);
}

void ADMgr::CheckUmpSendToGoogle() {
    const ConsentService& consent = *Services::Get().consent;
    // With no purpose consents recorded nothing is sent. Otherwise one yes or no stands for all
    // four settings.
    if (consent.PurposeConsents().empty()) return;
    const bool granted = consent.IsGranted();
    SendToGoogleAnalytics(granted, granted, granted, granted);
}

void ADMgr::SendToGoogleAnalytics(bool isAnalyticsStorage, bool isAdStorage, bool isAdUserData,
                                  bool isAdPersonalization) {
    if (FirebaseMgr::IsReady())
        Services::Get().analytics->SetConsent({isAnalyticsStorage, isAdStorage, isAdUserData, isAdPersonalization});
}
