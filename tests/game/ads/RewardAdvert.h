// A rewarded advert ready for a window that sells by one: the adverts started over the house network, whose
// rewarded adverts fill and play for eight seconds before their close button shows, and a video loaded for the
// window's advert button to take.
#pragma once

#include "game/ads/ADMgr.h"
#include "game/ui/services/ServiceSheets.h"
#include "lab/Driver.h"
#include "services/Services.h"
#include "services/adverts/AdNetwork.h"

inline void LoadRewardAdvert(Driver& driver) {
    ADMgr::Instance()->PreInit();
    ADMgr::Instance()->InitAd(false);
    driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); }, 30);
}

// Lets the advert that comes run until its bar is full, then closes it: watched to its end, it pays.
inline void WatchAdvertToItsEnd(Driver& driver) {
    driver.WaitUntil("the advert", [&] { return bool(driver.Find("advertCloseBtn")); }, 10);
    driver.Wait(AdvertSheet::kWatchTime + 0.5f);
    driver.Tap("advertCloseBtn");
}

// A house advert that shows and goes as any other, and does not tell of its end (its close) until it is told to.
class MuteAdvert final : public Advert {
public:
    explicit MuteAdvert(AdvertPtr real) : real(std::move(real)) {
        this->real->opened.Add(Unowned([this] { opened(); }));
        this->real->paid.Add(Unowned([this](const AdPaidValue& value) { paid(value); }));
        this->real->rewarded.Add(Unowned([this] { rewarded(); }));
        this->real->closed.Add(Unowned([this] { hasClosed = true; }));
    }
    void TellTheCloseAtLast() {
        if (std::exchange(hasClosed, false)) closed();
    }
    ~MuteAdvert() override { real->Destroy(); }

    bool CanShow() const override { return real->CanShow(); }
    bool IsExpired() const override { return real->IsExpired(); }
    void Show() override { real->Show(); }
    void Hide() override { real->Hide(); }
    void Destroy() override { real->Destroy(); }
    std::string AdapterName() const override { return real->AdapterName(); }
    std::string Extra(std::string_view key) const override { return real->Extra(key); }

private:
    AdvertPtr real;
    bool hasClosed = false;
};

// The house network, whose full-screen adverts from now on never tell of their end.
class SilentNetwork final : public AdNetwork {
public:
    void Start(Finished done) override { real->Start(done); }
    void SetConsent(bool granted) override { real->SetConsent(granted); }
    void Load(const AdRequest& request, Answered<AdvertPtr> done) override {
        real->Load(request, Unowned([done, format = request.format](Result<AdvertPtr> result) {
                       if (result.Ok() && format != AdFormat::Banner)
                           result.value = std::make_shared<MuteAdvert>(result.value);
                       done(result);
                   }));
    }

private:
    std::shared_ptr<AdNetwork> real = Services::Get().adverts;
};
