#include "game/ui/services/ServicePresenters.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "game/config/language/LanguageMgr.h"
#include "game/ui/services/ServiceSheets.h"
#include "services/consent/ConsentService.h"
#include "services/core/ServiceLink.h"

namespace {

template <class Sheet>
std::string SheetPath() {
    return Format("Assets/Res/Prefabs/Services/{0}", Sheet::StaticClass().Name());
}

template <class Sheet>
Ref<Sheet> OpenServiceSheet(const Template& made = {}) {
    const Ref<Node> sheet = Instantiate(made ? made : Template::Load(SheetPath<Sheet>()));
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
                             public AdPresenter,
                             public std::enable_shared_from_this<SheetPresenter> {
public:
    void ChooseAccount(const std::vector<LocalAccount>& accounts, bool canAdd,
                       Reply<Result<std::string>> chosen) override {
        // Loaded on the workers, as a phone's own chooser comes up a moment after the tap, so that the window that
        // asks for it does not decode its pictures in its own frame.
        const int asked = ++choosersAsked;
        Assets::LoadAsync<TemplateData>(SheetPath<AccountSheet>(),
                                        Unowned([weak = weak_from_this(), asked, accounts, canAdd,
                                                 chosen](const std::shared_ptr<TemplateData>& made) {
                                            const std::shared_ptr<SheetPresenter> presenter = weak.lock();
                                            // Dismissed, or asked for again, while it came.
                                            if (!presenter || asked != presenter->choosersAsked) return;
                                            presenter->chooser = OpenServiceSheet<AccountSheet>(made);
                                            presenter->chooser->Init(accounts, canAdd, chosen);
                                        }));
    }

    void DismissChooser() override {
        ++choosersAsked;
        if (chooser) chooser->Dismiss();
    }

    void ConfirmPurchase(const StoreProduct& product, const std::string& title, Reply<Status> confirmed) override {
        OpenServiceSheet<PurchaseSheet>()->Init(product, title, confirmed);
    }

    void AskConsent(Reply<Result<bool>> granted) override { AskConsentWhenReadable(granted); }

    void ShowFullScreen(AdFormat format, Reply<Result<bool>> watched) override {
        OpenServiceSheet<AdvertSheet>()->Init(format, advertsShown++, watched);
    }

    // The banner is loaded on the workers and shows from the frame on which it arrives, so that the window that first
    // asks for it does not decode its pictures in its own frame.
    void SetBannerVisible(bool visible) override {
        bannerWanted = visible;
        if (banner) banner->node->SetActive(visible);
        if (banner || !visible || bannerLoading) return;
        bannerLoading = true;
        Assets::LoadAsync<TemplateData>(SheetPath<AdvertBanner>(),
                                        Unowned([weak = weak_from_this()](const std::shared_ptr<TemplateData>& made) {
                                            const std::shared_ptr<SheetPresenter> presenter = weak.lock();
                                            if (!presenter) return;
                                            presenter->bannerLoading = false;
                                            if (!made) return;
                                            presenter->banner = OpenServiceSheet<AdvertBanner>(made);
                                            presenter->banner->node->SetActive(presenter->bannerWanted);
                                        }));
    }

private:
    Ref<AccountSheet> chooser;
    Ref<AdvertBanner> banner;
    bool bannerWanted = false, bannerLoading = false;
    int advertsShown = 0;
    int choosersAsked = 0;
};

}

Presenters MakeServicePresenters() {
    const auto presenter = std::make_shared<SheetPresenter>();
    return {presenter, presenter, presenter, presenter};
}
