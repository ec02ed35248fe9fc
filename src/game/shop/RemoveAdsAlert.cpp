/*
 * Runs the remove-ads offer and the help window opened from it. Open records where the offer was
 * started, and that place is sent with the analytics and handed to RewardU before a purchase. The
 * help button hides the offer's root instead of closing it, and the help window brings it back
 * through RefreshView on closing. The help window's intro reveals its panels one by one under a
 * mask that also holds back the escape key.
 */
#include "game/shop/RemoveAdsAlert.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(RemoveAdsAlert, OPTIONAL(priceTxt), OPTIONAL(sureBtn), OPTIONAL(cancleBtn), OPTIONAL(closeBtn),
       OPTIONAL(helpBtn), OPTIONAL(helpBtn2), OPTIONAL(roleRoot), OPTIONAL(spine).Clips("active", "idle"));
FIELDS(RemoveAdsHelpAlert, OPTIONAL(normalRoot), OPTIONAL(contentRect),
       LEFT_OUT(bottomRect, "no step of the help window lays out a bottom rectangle: its panels stand in its column"),
       OPTIONAL(contentlaytouGroup), OPTIONAL(laytouGroup), OPTIONAL(closeBtn), OPTIONAL(mask), OPTIONAL(blackBg),
       OPTIONAL(tapToContinue), FIELD(aniObjs), HANDLER(OnCloseClick));

// ---- The offer

void RemoveAdsAlert::Open(OpenType from) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<RemoveAdsAlert>(
        kKey, Unowned([from](Ref<RemoveAdsAlert> offer) { offer->SetOpenType(from); }),
        {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
}

void RemoveAdsAlert::SetOpenType(OpenType type) {
    openType = type;
    EventMgr::RuvEvent2("NoAds", "K1", EnumName(type));
}

void RemoveAdsAlert::OnStart() {
    BaseAlert::OnStart();
    if (sureBtn) sureBtn->SetOnClick({this, &RemoveAdsAlert::OnSureBtnClick});
    for (const Ref<ButtonEx>& button : {cancleBtn, closeBtn}) {
        if (button) button->SetOnClick({this, &RemoveAdsAlert::OnCloseBtn});
    }
    for (const Ref<ButtonEx>& button : {helpBtn, helpBtn2}) {
        if (button) button->SetOnClick({this, &RemoveAdsAlert::OnHelpBtnClick});
    }
    // OnDestroy removes the same object and method pair; the two must stay in step, or a payment
    // could call a destroyed window.
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &RemoveAdsAlert::OnPaySuccess});
}

void RemoveAdsAlert::OnEnable() {
    BaseAlert::OnEnable();
    // Looked up at each enable, so the price and the purchase use the same product; without one
    // the buy button does nothing.
    iapProduct = CoinStoreU::GetRemoveAdsProduct();
    if (iapProduct && priceTxt) priceTxt->SetTextStr(iapProduct->GetLocalPriceStr());
    if (spine) spine->PlayThenLoop("active", "idle");
}

void RemoveAdsAlert::OnDestroy() {
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &RemoveAdsAlert::OnPaySuccess});
    BaseAlert::OnDestroy();
}

void RemoveAdsAlert::OnSureBtnClick() {
    if (!iapProduct) return;
    EventMgr::RuvEvent2("NoAds", "K2", EnumName(openType));
    // Set before the purchase starts, so the place is already there when the purchase is handled.
    RewardU::RemoveAdsByOpenType = openType;
    IapMgr::PurchaseProduct(iapProduct);
}

// Any pack granted while the offer is open closes it.
void RemoveAdsAlert::OnPaySuccess() { OnCloseBtn(); }

void RemoveAdsAlert::OnCloseBtn() {
    // A payment and a button can both ask to close; the second request ends here.
    if (IsClosed()) return;
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

// Undoes the hiding done by OnHelpBtnClick. It is called from the help window or after a failed
// load, so the offer may be destroyed by then.
void RemoveAdsAlert::RefreshView() {
    if (!IsDestroyed() && rootObj && !rootObj->ActiveSelf()) rootObj->SetActive(true);
}

void RemoveAdsAlert::OnHelpBtnClick() {
    if (rootObj) rootObj->SetActive(false);
    // An explanation that cannot be shown leaves the offer in view, with its buttons.
    UIMgr::Instance()->ShowAlert<RemoveAdsHelpAlert>(
        RemoveAdsHelpAlert::kKey, {this, [this](Ref<RemoveAdsHelpAlert> help) { help->ShowNormal(this); }},
        {.openAnimation = 1, .showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) {
                                                                            RefreshView();
                                                                        }}});
}

// ---- Its explanations

void RemoveAdsHelpAlert::PreLoad() { ObserverMgr::notifyObserver("MainSceneUI_HideBtn", true, false); }

void RemoveAdsHelpAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
    if (closeBtn) closeBtn->SetOnClick({this, &RemoveAdsHelpAlert::OnCloseClick});
}

void RemoveAdsHelpAlert::OnDisable() {
    // Counterpart of the notification in PreLoad: the first flag goes back to false when the
    // window goes away.
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}

void RemoveAdsHelpAlert::ShowNormal(Ref<RemoveAdsAlert> view) {
    removeAdsView = view;
    if (mask) mask->SetActive(true);
    // Scaled to zero before the routine starts, so no panel is seen before its turn.
    for (const Ref<Node>& panel : aniObjs) {
        if (panel) panel->SetLocalScale(0);
    }
    StartRoutine(PlayIntro());
}

// Adds up the gaps between panels: 0.1 s as a rule, 0.3 before the third, 0.2 before the last and
// 0.2 before the hint. Five panels give 0.1, 0.2, 0.5, 0.6, 0.8 and 1.0. With three panels the
// third is also the last, and the 0.3 wins. The result has one entry more than there are panels,
// so it is never empty and back() can be used.
std::vector<float> RemoveAdsHelpAlert::PanelStartTimes(int panels) {
    std::vector<float> starts;
    float t = 0;
    for (int i = 0; i <= panels; ++i) {
        t += i == panels ? 0.2f : i == 2 ? 0.2f + 0.1f : i == panels - 1 ? 0.1f + 0.1f : 0.1f;
        starts.push_back(t);
    }
    return starts; // the last entry is when the hint shows
}

Routine RemoveAdsHelpAlert::PlayIntro() {
    const std::vector<Ref<Node>> panels = aniObjs;
    const int c = int(panels.size());
    float before = 0;
    const std::vector<float> starts = PanelStartTimes(c);
    for (int i = 0; i < c; ++i) {
        // The start times count from the beginning of the intro, so only the difference from the
        // previous one is waited.
        co_await Seconds(starts[size_t(i)] - before);
        before = starts[size_t(i)];
        const Ref<Node>& panel = panels[size_t(i)];
        // A missing panel still uses up its time, which keeps the others on schedule.
        if (!panel) continue;
        if (i == c - 1) {
            // The last panel overshoots to 1.04, holds and settles at 1, taking 5/6 s in all. The
            // routine does not wait for it: the hint comes 0.2 s after its start and the mask
            // drops 1/12 s later.
            Tween::Sequence()
                .Append(Tween::Scale(panel, 1.04f, 1.0f / 3))
                .AppendInterval(1.0f / 3)
                .Append(Tween::Scale(panel, 1, 1.0f / 6))
                .SetTarget(panel);
        } else {
            Tween::Scale(panel, 1, 0.5f).SetEase(Ease::OutBack);
        }
    }
    co_await Seconds(starts.back() - before);
    if (tapToContinue) TapLine::Show(*tapToContinue);
    co_await Seconds(1.0f / 12);
    if (mask) mask->SetActive(false);
}

void RemoveAdsHelpAlert::OnEscape() {
    // While the mask is up the intro is still running, and escape is ignored.
    if (mask && mask->ActiveSelf()) return;
    OnCloseClick();
}

void RemoveAdsHelpAlert::OnCloseClick() {
    if (IsClosed()) return;
    // The offer is shown again before this window closes, so that it is in view behind it.
    if (removeAdsView) removeAdsView->RefreshView();
    OnCloseBtn();
}

void RemoveAdsHelpAlert::SetUIPosition() {
    const int h = ScreenU::ds_height();
    // Goes from 0 at a height of 1920 to 1 at 2400 and is held there. A height of 2160 gives 0.5,
    // hence spacings of 60 and 10.
    const float t = h >= 2400 ? 1 : h > 1920 ? float(h - 1920) / 480 : 0;
    if (contentlaytouGroup) contentlaytouGroup->SetSpacing(120 * t);
    if (laytouGroup) laytouGroup->SetSpacing(20 * t);
    const Ref<ADMgr> ads = ADMgr::Instance();
    // Raises the lower edge of the content by the banner's room when a banner can be shown.
    if (contentRect && ads && ads->isCanShowBanner())
        contentRect->SetOffsetMin(contentRect->OffsetMin() + Vec2(0, ScreenU::BannerRoom(140, *contentRect->Parent())));
}
