// The windows that the whole game opens through UIMgr.
#include "game/ui/windows/UIMgr.h"

#include "engine/tween/Ease.h"
#include "game/core/AnswerRoute.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/TipView.h"

namespace {

constexpr float kTipShowTime = 2;
constexpr float kTipFadeTime = 1;

AlertOpened FillMessageBox(CommonAlertData data) {
    return Unowned([data](Ref<BaseAlert> window) {
        data.onOpened(window);
        window.As<CommonAlert>()->SetData(data);
    });
}

}

void UIMgr::ShowCommonAlert(CommonAlertData data, AlertOptions options) {
    ShowAlert("Prefabs/UI/MainScene/Tips/CommonAlert", FillMessageBox(std::move(data)), std::move(options));
}

void UIMgr::ShowCommonAutoFitAlert(CommonAlertData data, AlertOptions options) {
    ShowAlert("Prefabs/UI/MainScene/Tips/CommonAutoFitAlert", FillMessageBox(std::move(data)), std::move(options));
}

void UIMgr::ShowTip(std::string content, float startY, float endY, float fontSize) {
    // A tip that an answer asks for on the way out of a level shows at home, in the tip then on show, if any.
    if (AnswerRoute::KeepsWhatShows()) {
        return AnswerRoute::KeepForHome(std::string(TipView::kKey), [=] {
            if (const Ref<UIMgr> windows = UIMgr::Instance()) windows->ShowTip(content, startY, endY, fontSize);
        });
    }
    const Callback<Ref<TipView>> show = Unowned([=](Ref<TipView> view) {
        view->ShowTip(content, startY, endY, kTipShowTime, kTipFadeTime, Ease::OutCubic, fontSize);
    });
    const Ref<TipView> open = GetAlert<TipView>(TipView::kKey);
    if (!open) return ShowAlert<TipView>(TipView::kKey, show, {.openAnimation = 0, .showBlackBgType = kNoMask});
    open->node->SetAsLastSibling();
    show(open);
}
