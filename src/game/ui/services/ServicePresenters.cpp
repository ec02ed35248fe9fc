#include "game/ui/services/ServicePresenters.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/config/language/LanguageMgr.h"
#include "game/ui/services/ServiceSheets.h"
#include "services/consent/ConsentService.h"
#include "services/core/ServiceLink.h"

namespace {

template <class Sheet>
Ref<Sheet> OpenServiceSheet() {
    const Ref<Node> sheet =
        Instantiate(Template::Load(Format("Assets/Res/Prefabs/Services/{0}", Sheet::StaticClass().Name())));
    Scenes::KeepAcrossScenes(sheet);
    return sheet->GetComponent<Sheet>();
}

// Consent is asked for early in the launch, before there are texts to ask it with.
void AskConsentWhenReadable(const Reply<Result<bool>>& granted) {
    if (LanguageMgr::LanguageReady() && LanguageMgr::HasLanguageKey(ConsentSheet::kTitleText)) {
        return OpenServiceSheet<ConsentSheet>()->Init(granted);
    }
    ServiceLink::After(0, Unowned([granted] { AskConsentWhenReadable(granted); }));
}

class SheetPresenter final : public AccountPresenter,
                             public StorePresenter,
                             public ConsentPresenter,
                             public AdPresenter {
public:
    void ChooseAccount(const std::vector<LocalAccount>& accounts, bool canAdd,
                       Reply<Result<std::string>> chosen) override {
        chooser = OpenServiceSheet<AccountSheet>();
        chooser->Init(accounts, canAdd, chosen);
    }

    void DismissChooser() override {
        if (chooser) chooser->Dismiss();
    }

    void ConfirmPurchase(const StoreProduct& product, const std::string& title, Reply<Status> confirmed) override {
        OpenServiceSheet<PurchaseSheet>()->Init(product, title, confirmed);
    }

    void AskConsent(Reply<Result<bool>> granted) override { AskConsentWhenReadable(granted); }

    void ShowFullScreen(AdFormat format, Reply<Result<bool>> watched) override {
        OpenServiceSheet<AdvertSheet>()->Init(format, advertsShown++, watched);
    }

    void SetBannerVisible(bool visible) override {
        if (visible && !banner) banner = OpenServiceSheet<AdvertBanner>();
        if (banner) banner->node->SetActive(visible);
    }

private:
    Ref<AccountSheet> chooser;
    Ref<AdvertBanner> banner;
    int advertsShown = 0;
};

}

Presenters MakeServicePresenters() {
    const auto presenter = std::make_shared<SheetPresenter>();
    return {presenter, presenter, presenter, presenter};
}
