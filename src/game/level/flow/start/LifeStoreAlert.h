// The lives shop: the count, a countdown to the next life, and four ways to more: lives from team mates, a refill for
// coins, an advert, and the offers of running gift events at the bottom while lives are short.
#pragma once

#include "game/core/Payload.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>

struct IapProduct;

class ButtonEx;
class Image;
class PageView;
class ResQueue;
class TextLabelEx;
class Text_Time;

class LifeStoreAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/LifeStore/LifeStoreAlert";
    static constexpr int kMaxBanners = 3;

    // Plans the offers at the bottom, and queues their templates.
    static void PreLoad(ResQueue& queue);
    // Preloads and opens it. The pre-level window says that it opened it.
    static void Show(bool isFormGameStart = false);
    // The offers that the rules allow now, in their order.
    static std::vector<std::string> PlanBanners();
    static inline int BannerCount = 0;

    bool isFormGameStart = false;
    bool useGM() const override { return true; }

    void OnCloseClick();
    void GetFreeLives();
    void GetNoFreeLives();
    void BuyFull();
    void AdsAddLife();
    void AdsAddLife_B();
    void UpdateState();
    void checkCountDownFinished() { UpdateState(); }
    void SetAdBLoading(bool isAdLoaded);
    // The price of a refill.
    static int RefillPrice();
    int CurState() const { return curState; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnEscape() override { OnCloseClick(); }

    void countDownTimeLife();
    void checkAdsCountdownUpdated();
    void UpdateADBtn();
    void ShowBtn(int state);
    void UpdateBgAndTitle();
    void SetUIPosition();
    void HideBanner();
    void OnShowBanner(bool successed);
    void AddBottomPage(int page, const std::string& resPath);
    void WaitLoadRV(bool success, int errCode);
    std::string Where(std::string_view inLevel, std::string_view preLevel, std::string_view home) const;
    void ShowLifeIcon(std::string_view name);
    void SetGrey(Ref<ButtonEx> shown, Ref<ButtonEx> grey, bool isGrey);

    Ref<Node> coinBar;
    Ref<TextLabelEx> coinText;
    Ref<Image> lifeIcon;
    Ref<TextLabelEx> lifeCountText;
    Ref<TextLabelEx> lifeFullText;
    Ref<TextLabelEx> nextFillDescText;
    Ref<Text_Time> nextFillTimeTxt;
    Ref<ButtonEx> closeBtn;
    Ref<ButtonEx> freeBtn, freeBtn_Grey;
    Ref<ButtonEx> coinBtn, coinBtn_Grey;
    Ref<ButtonEx> adBtn, adBtn_Grey;
    Ref<ButtonEx> adBtn_B;
    Ref<Node> adIcon_Loading, adIcon_Ready;
    Ref<Node> mainRect;
    Ref<Node> bannerRect;
    Ref<PageView> pageView;

    int adRecoverCd = 0;
    int curState = -1;
    int bannerCount = 0;
    int heldFreeLives = 0;
    std::string lifeIconPath;

    COMPONENT(LifeStoreAlert, BaseAlert);
};

// The shop's own offer while lives are at 0: a pack of coins and boosters that also refills lives.
class LifeGiftBanner final : public Component {
public:
    static constexpr std::string_view kProductName = "LifeGift";

    void Init();
    void OnClickBuyBtn();

private:
    void OnStart() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnPaySuccessRewards(IapProduct* product, std::optional<int> filledLives);
    void OnBuySuccess(IapProduct* product);

    Ref<ButtonEx> _buyBtn;
    Ref<TextLabelEx> _priceTxt, _discountText, _coinTxt, _numTxt;
    Ref<Image> _boosterIcon;
    IapProduct* _iapProduct = nullptr;
    int _filledLives = 0; // lives that the last purchase added to reach the maximum

    COMPONENT(LifeGiftBanner, Component);
};
