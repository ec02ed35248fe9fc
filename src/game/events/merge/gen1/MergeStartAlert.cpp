/*
 * Runs the small windows around a merge board and decides when the home screen pops them up. The
 * templates at the end are registered per board: the check asks whether a pop-up is due, the
 * opener picks the start window or the count-down, and the preloader fetches that window and the
 * board behind it. Confirming the start window leads to the event's guide or else to the board,
 * while the count-down ticks in OnUpdate and closes itself at the event's end. Both windows take
 * their header from MergeStartHeader, and the activity's PopupTotalTimes ties the pop-ups
 * together.
 */
#include "game/events/merge/gen1/MergeStartAlert.h"

#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

// One class serves the start window of every board. boardType picks the header, the guide, the
// reported event and the board that opens, so it has to be set before OnStart and OnEnable run.
FIELDS(MergeStartAlert, FIELD(boardType), OPTIONAL(staticImgGo), OPTIONAL(headerRoot), HANDLER(OnClose),
       HANDLER(OnSureBtnClick));
FIELDS(MergeQuitTipsAlert, REQUIRED(_txtPaoInfo), FIELD(boardType), HANDLER(OnClickConfirmBtn));
FIELDS(MergeCountDownAlert,
       LEFT_OUT(cdTxt, "hours, minutes and seconds have labels of their own, used when the single label is absent"),
       OPTIONAL(cdTxt1), OPTIONAL(cdTxt2), OPTIONAL(cdTxt3), FIELD(boardType), OPTIONAL(staticImgGo),
       OPTIONAL(headerRoot), HANDLER(ClickClose));

namespace {

constexpr int64_t kHour = 3'600'000;

// Opens the board of an event. The view's PreLoad gets the queue first, and the same queue then
// goes to ShowAlert with the window, so the pictures are requested before the window is. A type
// without a branch of its own ends at the first board, MergeView.
void OpenBoardOf(ActivityType type) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    if (type == ActivityType::Merge6) {
        Merge6View::PreLoad(queue.get());
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6View(),
                                     {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
        return;
    }
    if (type == ActivityType::Merge5) {
        Merge5View::PreLoad(queue.get());
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge5View(),
                                     {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
        return;
    }
    if (type == ActivityType::Merge4) {
        Merge4View::PreLoad(queue.get());
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge4View(),
                                     {.openAnimation = 0, .showBlackBgType = 1, .queue = queue});
        return;
    }
    if (type == ActivityType::Merge3) {
        Merge3View::PreLoad(queue.get());
        UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3View(),
                                     {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
        return;
    }
    const BoxBoardKind& kind = type == ActivityType::Merge2 ? Merge2View::Kind() : MergeView::Kind();
    if (type == ActivityType::Merge2)
        Merge2View::PreLoad(queue.get());
    else
        MergeView::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(kind.key(), {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
}

}

// --- The header of both windows. ---

std::string MergeStartHeader::Path(ActivityType board) {
    if (board == ActivityType::Merge5) return AlertName::Merge5CountDownSpine();
    if (board == ActivityType::Merge4)
        return "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(board) + "/Merge4CountDownSpine";
    if (board == ActivityType::Merge6)
        return "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(board) + "/Merge6CountDownSpine";
    // Merge, Merge2 and Merge3 end here. Preload and Dress take the empty path as nothing to load.
    return "";
}

bool MergeStartHeader::ShowsStill(ActivityType board) {
    // The dig's summer camp has no header: its still picture stands there on every device.
    return DeviceU::IsLowDevice() || (board == ActivityType::Merge5 && Path(board).empty());
}

void MergeStartHeader::Preload(ActivityType board, ResQueue* queue) {
    const std::string path = Path(board);
    if (path.empty()) return;
    if (queue)
        queue->Load<Template>(path);
    else
        ResU::LoadAsset<Template>(path, Unowned([](const std::string&, Template) {}));
}

void MergeStartHeader::Dress(BaseAlert& window, ActivityType board, const Ref<Node>& still,
                             const Ref<Node>& headerRoot) {
    const bool showsStill = ShowsStill(board);
    if (still) still->SetActive(showsStill);
    const std::string path = Path(board);
    if (path.empty()) return;
    // The path is registered for unloading before the return below, because Preload loads the
    // header without asking ShowsStill. A window that shows the still picture may therefore have a
    // loaded template to give back too.
    window.AddNeedUnloadPath(ResU::GetLoadAssetPath<Template>(path));
    if (!headerRoot || showsStill) return;
    // The load may finish later, so the callback is tied to the window and holds its own reference
    // to the root. It checks both again, and a header that failed to load leaves the place empty.
    ResU::LoadAsset<Template>(path, {&window, [headerRoot](const std::string&, Template header) {
                                         if (header && headerRoot) Instantiate(header, headerRoot);
                                     }});
}

// --- The start window. ---

// The window goes with its template at once; it has the guide's window ready when the event's tutorial is still to
// come.
void MergeStartAlert::OnStart() {
    releasesTemplateAtOnce = true;
    BaseAlert::OnStart();
    MergeStartHeader::Dress(*this, boardType, staticImgGo, headerRoot);
    const bool hasGuideWindow = boardType == ActivityType::Merge2 || boardType == ActivityType::Merge4 ||
                                boardType == ActivityType::Merge5 || boardType == ActivityType::Merge6;
    if (hasGuideWindow && GuideMgr::HasActiviyGuide(int(boardType)))
        UIMgr::Instance()->PreLoadUI(GuideMgr::kGuideViewKey);
}

// Reports the opening for Merge3 to Merge6; the first two boards send nothing here. Merge5 and
// Merge6 add the highest unlocked level.
void MergeStartAlert::OnEnable() {
    BaseAlert::OnEnable();
    if (boardType == ActivityType::Merge3) EventMgr::RuvEvent2("DadarEvod", "Open");
    if (boardType == ActivityType::Merge5)
        EventMgr::RuvEvent2("MergeDig", "Open", std::to_string(PlayerData::MaxUnlockLevelId()));
    if (boardType == ActivityType::Merge4) EventMgr::RuvEvent2("MergeDoor", "Open", "");
    if (boardType == ActivityType::Merge6)
        EventMgr::RuvEvent2("MergeOrder", "Open", std::to_string(PlayerData::MaxUnlockLevelId()));
}

void MergeStartAlert::OnClose() {
    if (IsClosed()) return;
    // The guide gets the first chance to take over. The flag for the next automatic pop-up is set
    // just when no guide was shown, and before OnCloseBtn so that it already holds while the
    // window closes.
    if (!GuideMgr::ShowActiviyGuide(int(boardType))) isNextAutoPop = true;
    OnCloseBtn();
}

void MergeStartAlert::OnSureBtnClick() {
    if (IsClosed()) return;
    // The window closes before anything else opens, and the IsClosed test above makes a second tap
    // do nothing. A guide that shows takes the board's place: OpenBoardOf is then not called from
    // here.
    OnCloseBtn();
    if (GuideMgr::ShowActiviyGuide(int(boardType))) return;
    OpenBoardOf(boardType);
}

// --- The quit warning. ---

void MergeQuitTipsAlert::OnStart() {
    BaseAlert::OnStart();
    // The item's name depends on the board and its current theme. The text is written once, so
    // boardType must be right by the time OnStart runs.
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(boardType);
    _txtPaoInfo->SetTextLocalizeStr(
        LanguageMgr::GetFormatText("2018295", {MergeU::GetMergeItemName(boardType, theme, false)}));
}

void MergeQuitTipsAlert::OnClickConfirmBtn() {
    if (IsClosed()) return;
    // The callback is moved into a local before the window closes. It then runs after the close
    // without relying on the window's own field, and at most once.
    const Callback<> quit = std::exchange(_quitCallback, {});
    OnCloseBtn();
    if (quit) quit();
}

// --- The count-down. ---

void MergeCountDownAlert::OnStart() {
    BaseAlert::OnStart();
    MergeStartHeader::Dress(*this, boardType, staticImgGo, headerRoot);
}

void MergeCountDownAlert::OnEnable() {
    BaseAlert::OnEnable();
    Init();
}

void MergeCountDownAlert::Init() {
    const ActivityData& data = PlayerData::GetActivityData();
    // A closed event counts as ending at 0, which SetEndTime treats as already past: the labels
    // show zeros and the window closes itself after the delay.
    SetEndTime(data.IsActivityClosed(boardType) ? 0 : data.GetActivityInfo(boardType).EndTime);
}

void MergeCountDownAlert::SetEndTime(int64_t end) {
    const int64_t now = TimeU::Now();
    if (now >= end) {
        UpdateTime(0);
        DelayedCall(1, {this, &MergeCountDownAlert::OnCloseBtn});
        return;
    }
    endTime = end;
    // Rounded down to the whole second, so that the labels change on the clock's seconds and not
    // at an offset from the moment of opening. Opened at 12,345, curTime is 12,000 and the next
    // refresh is due at 13,000.
    curTime = now / 1000 * 1000;
    UpdateTime(end - now);
    isCdStart = true;
}

void MergeCountDownAlert::OnUpdate() {
    if (!isCdStart) return;
    if (TimeU::Now() < endTime) return UpdateLabel();
    // Cleared before the close is scheduled, or each later frame would schedule another one.
    isCdStart = false;
    DelayedCall(1, {this, &MergeCountDownAlert::OnCloseBtn});
}

void MergeCountDownAlert::UpdateLabel() {
    const int64_t now = TimeU::Now();
    // Runs each frame but writes the labels at most once a second. The clock is read anew after
    // OnUpdate's test, so the end is checked again to keep a negative time off the labels.
    if (endTime - now <= 0 || now - curTime <= 999) return;
    curTime = now / 1000 * 1000;
    UpdateTime(endTime - now);
}

std::string MergeCountDownAlert::TimeText(int64_t r) {
    // With 3,725,000 ms left, h is 1, m is (3725 - 3600) / 60 = 2 and s is 3725 - 62 * 60 = 5.
    // Hours are not folded into days, so 90,000,000 ms gives 25 hours. Fractions of a second are
    // dropped: the last 999 ms read as zero.
    const int64_t h = r >= kHour ? r / kHour : 0;
    const int64_t m = r >= kHour ? (r / 1000 - h * 3600) / 60 : r / 60'000;
    const int64_t s = r / 1000 - (r / 60'000) * 60;
    return StringEx::ToString2IntCash(h) + ":" + StringEx::ToString2IntCash(m) + ":" + StringEx::ToString2IntCash(s);
}

void MergeCountDownAlert::UpdateTime(int64_t r) {
    if (cdTxt) return cdTxt->SetTextStr(TimeText(r));
    // The same arithmetic as in TimeText, spread over three labels; a change to one has to be made
    // in the other, or the two kinds of window will show different times.
    const int64_t h = r >= kHour ? r / kHour : 0;
    if (cdTxt1) cdTxt1->SetTextStr(StringEx::ToString2IntCash(h));
    if (cdTxt2) cdTxt2->SetTextStr(StringEx::ToString2IntCash(r >= kHour ? (r / 1000 - h * 3600) / 60 : r / 60'000));
    if (cdTxt3) cdTxt3->SetTextStr(StringEx::ToString2IntCash(r / 1000 - (r / 60'000) * 60));
}

void MergeCountDownAlert::ClickClose() {
    if (IsClosed()) return;
    // Set when the player closes the window. The close at the end of the count goes straight to
    // OnCloseBtn and leaves the flag as it is.
    isNextAutoPop = true;
    OnCloseBtn();
}

// --- Their pop-ups: the start window the first time the event offers itself, the count-down the second. ---

namespace {

constexpr int64_t kCountDownWindow = TimeU::kMsPerDay; // the board's last day

template <ActivityType kType>
bool CheckBoardPopup(MainScene& scene) {
    if (scene.VisitFlag(kType)) return false;
    const ActivityData& data = PlayerData::GetActivityData();
    const ActivityInfo info = data.GetActivityInfo(kType);
    const int64_t left = info.EndTime - TimeU::Now();
    // The count-down comes in the board's last day too, whatever the event's own timing says.
    const bool lastDay = info.PopupTotalTimes == 1 && left > 0 && left < kCountDownWindow;
    // The event's own rule serves both pop-ups, at counts 0 and 1, while lastDay serves the second
    // alone. With one pop-up shown and ten hours left, the count-down is due even if the rule says
    // no; from a count of 2 on, neither holds.
    const bool byRule = ActivityMgr::CheckActivityPopup(kType, false) && info.PopupTotalTimes < 2;
    const bool due =
        data.IsActivityOpening(kType) && GameMgr::IsActivityDownloaded(kType) && (byRule || lastDay) && left > 0;
    // An assignment, not a comparison: the answer is stored as it is returned. Once a pop-up was
    // due, the test at the top refuses another until the flag is cleared, while a no leaves the
    // flag down and the check can be repeated.
    return scene.VisitFlag(kType) = due;
}

// The pop-up's window: the start window (`choice` 0) or the count-down (1).
template <ActivityType kType>
std::string PopupKey(int choice) {
    // The board is settled at compile time and just the choice is left to run time. Any choice but
    // 0 gives the count-down, so callers must turn away other values first.
    if constexpr (kType == ActivityType::Merge6)
        return choice == 0 ? AlertName::Alert_Merge6Start() : AlertName::Alert_Merge6CountDown();
    else if constexpr (kType == ActivityType::Merge5)
        return choice == 0 ? AlertName::Alert_Merge5Start() : AlertName::Alert_Merge5CountDown();
    else if constexpr (kType == ActivityType::Merge4)
        return choice == 0 ? AlertName::Alert_Merge4Start() : AlertName::Alert_Merge4CountDown();
    else if constexpr (kType == ActivityType::Merge3)
        return choice == 0 ? AlertName::Alert_Merge3Start() : AlertName::Alert_Merge3CountDown();
    else if constexpr (kType == ActivityType::Merge2)
        return choice == 0 ? AlertName::Alert_Merge2Start() : AlertName::Alert_Merge2CountDown();
    else
        return choice == 0 ? AlertName::Alert_MergeStart() : AlertName::Alert_MergeCountDown();
}

// The board that either window leads to, and its pictures.
template <ActivityType kType>
void PreLoadBoard() {
    // No window is being opened here, so the views get a null queue, unlike in OpenBoardOf. The
    // branches must name the same views as that function does, or the wrong board is made ready.
    if constexpr (kType == ActivityType::Merge6) {
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_Merge6View());
        Merge6View::PreLoad(nullptr);
    } else if constexpr (kType == ActivityType::Merge5) {
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_Merge5View());
        Merge5View::PreLoad(nullptr);
    } else if constexpr (kType == ActivityType::Merge4) {
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_Merge4View());
        Merge4View::PreLoad(nullptr);
    } else if constexpr (kType == ActivityType::Merge3) {
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_Merge3View());
        Merge3View::PreLoad(nullptr);
    } else if constexpr (kType == ActivityType::Merge2) {
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_Merge2View());
        Merge2View::PreLoad(nullptr);
    } else {
        UIMgr::Instance()->PreLoadUI(AlertName::Alert_MergeView());
        MergeView::PreLoad(nullptr);
    }
}

template <ActivityType kType>
bool OpenBoardPopup(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    const int choice = MainScene::PopupChoice(kType, 2);
    // A negative choice means that there is no window to open, and it must not reach PopupKey,
    // which would take it for the count-down.
    if (choice < 0) return false;
    return scene.ShowActivityWindow(row,
                                    {.label = choice == 0 ? "Alert_MergeStart" : "Alert_MergeCountDown",
                                     .key = PopupKey<kType>(choice),
                                     .preLoad = [](ResQueue& queue) { MergeStartHeader::Preload(kType, &queue); }},
                                    usePopSkipBlack);
}

// The window that the next pop-up opens and the board behind it; nothing once both were shown, as none opens then.
template <ActivityType kType>
bool PreLoadBoardPopup(MainScene&, const ActivityListVo&) {
    const int shown = PlayerData::GetActivityData().GetActivityInfo(kType).PopupTotalTimes;
    if (shown != 0 && shown != 1) return false;
    // The number of pop-ups shown so far serves as the choice: 0 fetches the start window, 1 the
    // count-down.
    UIMgr::Instance()->PreLoadUI(PopupKey<kType>(shown));
    MergeStartHeader::Preload(kType, nullptr);
    PreLoadBoard<kType>();
    return true;
}

}

// Each entry gives the check, the opener and the preloader, in that order. A further board needs
// an entry here and branches in PopupKey, PreLoadBoard and OpenBoardOf; without them it would fall
// through to the first board's windows and view.
ACTIVITY_POPUP(ActivityType::Merge, {&CheckBoardPopup<ActivityType::Merge>, &OpenBoardPopup<ActivityType::Merge>,
                                     &PreLoadBoardPopup<ActivityType::Merge>});
ACTIVITY_POPUP(ActivityType::Merge2, {&CheckBoardPopup<ActivityType::Merge2>, &OpenBoardPopup<ActivityType::Merge2>,
                                      &PreLoadBoardPopup<ActivityType::Merge2>});
ACTIVITY_POPUP(ActivityType::Merge3, {&CheckBoardPopup<ActivityType::Merge3>, &OpenBoardPopup<ActivityType::Merge3>,
                                      &PreLoadBoardPopup<ActivityType::Merge3>});
ACTIVITY_POPUP(ActivityType::Merge5, {&CheckBoardPopup<ActivityType::Merge5>, &OpenBoardPopup<ActivityType::Merge5>,
                                      &PreLoadBoardPopup<ActivityType::Merge5>});
ACTIVITY_POPUP(ActivityType::Merge4, {&CheckBoardPopup<ActivityType::Merge4>, &OpenBoardPopup<ActivityType::Merge4>,
                                      &PreLoadBoardPopup<ActivityType::Merge4>});
ACTIVITY_POPUP(ActivityType::Merge6, {&CheckBoardPopup<ActivityType::Merge6>, &OpenBoardPopup<ActivityType::Merge6>,
                                      &PreLoadBoardPopup<ActivityType::Merge6>});
