/*
 * Shows the service sheets and adverts as gallery screens, mostly by calling the presenters
 * directly on a bare stage with empty callbacks. The banner is the exception: it is reached
 * through a real level.
 */
#include "lab/Gallery.h"

#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "services/Services.h"
#include "services/adverts/AdNetwork.h"
#include "services/auth/SignInService.h"
#include "services/consent/ConsentService.h"
#include "services/store/Store.h"

namespace {

// Opens the stage before handing out the presenters, so a caller that needs several should keep
// the reference instead of calling again.
const Presenters& PresentersOnStage(Driver& driver) {
    driver.OpenStage();
    return Services::Get().presenters;
}

}

SCREEN(PurchaseSheet) {
    PresentersOnStage(driver).store->ConfirmPurchase({.id = "gift", .price = 4.99}, LanguageMgr::GetText("2003112"),
                                                     {});
    driver.Wait(1);
}

SCREEN(ConsentSheet) {
    PresentersOnStage(driver).consent->AskConsent({});
    driver.Wait(1);
}

SCREEN(AccountSheet) {
    PresentersOnStage(driver).accounts->ChooseAccount({{"1", 1}, {"2", 2}}, true, {});
    driver.Wait(1);
}

SCREEN(AdvertSheet) {
    PresentersOnStage(driver).adverts->ShowFullScreen(AdFormat::Rewarded, {});
    driver.Wait(2.5f);
}

// As a player past the banner's level meets it: at the foot of a level, under the bar of boosters that stands up to
// leave it room.
SCREEN(AdvertBanner) {
    Gallery::Open(driver, "level:70");
    driver.WaitUntil("the banner", [] { return ADMgr::Instance() && ADMgr::Instance()->isBannerShowed(); }, 10);
    driver.Wait(1);
}

// Never read; it exists so that its initialiser adds the family at start-up.
[[maybe_unused]] static const bool advertFamilyIsListed =
    Gallery::AddFamily("advert", [](Driver& driver, const std::string& number) {
        AdPresenter& adverts = *PresentersOnStage(driver).adverts;
        // Shows and closes the adverts before the wanted one: number 3 closes two and leaves the
        // third standing, while 1 skips the loop.
        for (int earlier = 1; earlier < std::stoi(number); ++earlier) {
            adverts.ShowFullScreen(AdFormat::Interstitial, {});
            driver.Tap("advertCloseBtn");
        }
        adverts.ShowFullScreen(AdFormat::Interstitial, {});
        driver.Wait(1);
    });
