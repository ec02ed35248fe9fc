// The newbie gifts at home: one button for both, on the first gift while it is open, else on the second, counting
// down to that gift's end; its tap and the pop-up queue open the pack's window. The two gifts share the first one's
// content.
#include "engine/core/Format.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/gifts/NewbieGiftWindows.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// kFirst also stands for the pair: the button, the download test and the visit flag are all keyed
// by it, even while the second gift is the open one.
constexpr ActivityType kFirst = ActivityType::NewbieGift1, kSecond = ActivityType::NewbieGift2;

ActivityData& NewbieRecord() { return PlayerData::GetActivityData(); }

// Callers build the text before the mode is tested, so Format runs outside dev mode too.
void DevLog(const std::string& text) {
    if (DebugMgr::IsDevMode()) DebugEx::LogError(text);
}

// Declared ahead because the two functions need each other: the refresh installs the countdown,
// and the countdown's end refreshes.
void RefreshNewbie(MainSceneUI& ui, bool);

// The check runs first so that the refresh reads the record as the check left it, and the save
// comes last to take in the result.
void OnCountdownEnd(MainSceneUI& ui, ActivityType gift) {
    ActivityMgr::CheckNewbieActivity(gift);
    RefreshNewbie(ui, false);
    ui.RefreshActivityBtnVisible();
    NewbieRecord().SaveData();
}

void OnTap() {
    EventMgr::RuvEvent2("NewbieBenefits", "K1", "Click");
    NewbieGiftAlert::Open();
}

void RefreshNewbie(MainSceneUI& ui, bool) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kFirst);
    if (!button) return;
    const bool downloaded = GameMgr::IsActivityDownloaded(kFirst);
    DevLog(Format("[NewbieBtn] UpdateNewbieActivity enter downloaded:{0} activityNodeNull:{1} activeSelf:{2}",
                  downloaded, !button->activityNode, button->node->ActiveSelf()));
    if (!downloaded) {
        DevLog("[NewbieBtn] hide: not downloaded NewbieGift1");
        return button->node->SetActive(false);
    }
    const ActivityInfo first = NewbieRecord().GetActivityInfo(kFirst), second = NewbieRecord().GetActivityInfo(kSecond);
    const bool firstOpen = first.State == ActivityInfo::kOpen;
    // With the first gift not open this is the second whatever its state, which is why the state
    // is tested again below.
    const ActivityInfo& taken = firstOpen ? first : second;
    const int64_t now = TimeU::Now();
    // The end time itself counts as closed: with an end of 1000 the button shows at 999 and hides
    // at 1000.
    if (taken.State != ActivityInfo::kOpen || now >= taken.EndTime) {
        DevLog(Format("[NewbieBtn] hide: not opened gift1 state:{0} end:{1} gift2 state:{2} end:{3} now:{4}",
                      first.State, first.EndTime, second.State, second.EndTime, now));
        return button->node->SetActive(false);
    }
    button->node->SetActive(true);
    if (!button->isInited) button->AddClickListener(Unowned([] { OnTap(); }));
    const ActivityType gift = firstOpen ? kFirst : kSecond;
    const Ref<MainSceneUI> screen(&ui);
    // The end time is captured by value since taken refers to a local that is gone once the
    // callback runs. The gift is captured too, so the countdown's end checks the gift it was
    // started for, not whichever is open by then.
    button->Init(gift, ActivityTheme::None,
                 {button, [screen, button, gift, end = taken.EndTime] {
                      DevLog(Format("[NewbieBtn] InitNewbie{0}Btn endTime:{1} "
                                    "activityNodeNull:{2}",
                                    gift == kFirst ? 1 : 2, end, !button->activityNode));
                      if (!button->activityNode) return;
                      button->activityNode->SetEndLessTime(end, {button, [screen, gift] {
                                                                     if (screen) OnCountdownEnd(*screen, gift);
                                                                 }});
                  }});
}

void OnNewbieContent(MainSceneUI& ui, ActivityType) { RefreshNewbie(ui, false); }

// The pop-up of whichever gift is open, once a visit for both.
bool CheckNewbieAlert(MainScene& scene, ActivityType gift) {
    // Both rows share this flag, and only a true answer sets it. If the first gift's row is turned
    // down, the second's is still asked; once either is accepted, the other stays quiet for the
    // visit.
    bool& flag = scene.VisitFlag(kFirst);
    if (flag) return false;
    // CheckActivityPopup comes last, so it is asked only about a gift that is open and whose
    // content is downloaded. The gift passed is the row's own, while the download is looked up
    // under kFirst.
    const bool due = gift != ActivityType::None && NewbieRecord().IsActivityOpening(gift) &&
                     GameMgr::IsActivityDownloaded(kFirst) && ActivityMgr::CheckActivityPopup(gift, false);
    return flag = due;
}

// The label and key are the same for both gifts; only the row differs, and the window works out by
// itself which gift to sell.
bool OpenNewbieAlert(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row, {.label = "Alert_NewbieGift", .key = std::string(NewbieGiftAlert::kKey)},
                                    usePopSkipBlack);
}

bool PreLoadNewbieAlert(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(NewbieGiftAlert::kKey);
    return true;
}

}

ACTIVITY_BUTTON("NewbieBtn", kFirst);
// An offer: a level earns it nothing.
ACTIVITY_NO_GAIN("NewbieBtn");
// A scheduled refresh and a finished download both end in RefreshNewbie; OnNewbieContent merely
// drops the type to fit the callback's signature. Designated initializers must keep the order in
// which the fields are declared.
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Newbie,
                  .update = &RefreshNewbie,
                  .isOffer = true,
                  .onDownload = &OnNewbieContent,
                  .downloads = {kFirst}});
ACTIVITY_POPUP(kFirst, {[](MainScene& scene) { return CheckNewbieAlert(scene, kFirst); }, &OpenNewbieAlert,
                        &PreLoadNewbieAlert});
// Same handlers as the first gift's row; only the gift handed to the check differs.
ACTIVITY_POPUP(kSecond, {[](MainScene& scene) { return CheckNewbieAlert(scene, kSecond); }, &OpenNewbieAlert,
                         &PreLoadNewbieAlert});
