// The queue of automatic pop-ups of one home visit: a check phase that marks what is due, then a walk that opens the
// marked entries one by one, each window's closing asking for the next. Between two queued windows the black mask
// stays up, so that the screen does not flash.
#include "engine/core/Fault.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/AnswerRoute.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

constexpr int kActivityEntryKeyBase = 1000;

void DevLog(std::string_view text) {
    if (DebugMgr::IsDevMode()) DebugEx::LogError(text);
}

}

// --- Reset and build. ---

void MainScene::InitPopupQueue() {
    _autoAlertChecked = false;
    _curDisplayIndex = 0;
    _popNum = 0;
    _endWaitsForWindows = false;
    _checkList.clear();
    _displayList.clear();
    _activityClearMark.clear();
    _entryDic.clear();
    _popupLimitNum = ParameterCFG::Int("PopupNumberLimit", 3);
    _visitFlags.clear();
    _refusedRetry.Cancel();
    _refusedRetry = nullptr;
    _guideWatch.Cancel();
    _guideWatch = nullptr;
}

void MainScene::BuildPopupQueue() {
    _checkList.clear();
    _displayList.clear();
    _activityClearMark.clear();
    _entryDic.clear();
    PopupEntries::MakeAll(*this);
    std::ranges::stable_sort(_checkList, {}, &AutoPopupEntry::checkOrder);
    std::ranges::stable_sort(_displayList, {}, &AutoPopupEntry::displayOrder);
}

void MainScene::ApplyCfgToEntry(AutoPopupEntry& e) const {
    const AutoPopupAlertVo* row = AutoPopupAlertCFG::getVo(std::to_string(int(e.entryType)));
    if (!row) return;
    e.checkOrder = row->checkOrder;
    e.displayOrder = row->displayOrder;
    e.isMandatory = row->isMandatory != 0;
    e.skipPreCheck = row->skipPreCheck != 0;
    e.isLimitedByPopNum = row->isLimitedByPopNum != 0;
    e.needForbidClick = row->needForbidClick != 0;
}

void MainScene::AddEntry(PopupEntryPtr e) {
    ApplyCfgToEntry(*e);
    if (!e->skipPreCheck) _checkList.push_back(e);
    _displayList.push_back(e);
    if (e->entryType != PopupEntryType::ActivityPopup) _entryDic[int(e->entryType)] = e;
}

void MainScene::AddActivityEntry(PopupEntryPtr e, const ActivityListVo& row) {
    AddEntry(e);
    if (e->entryId == ActivityType::DailySign) e->isMandatory = true;
    e->checkOrder += row.Priority;
    e->displayOrder += row.Priority;
    _entryDic[kActivityEntryKeyBase + row.Priority] = e;
    _activityClearMark[int(e->entryId)] = Unowned([e] { e->isMarked = false; });
}

PopupEntryPtr MainScene::EntryOf(int key) const { return _entryDic.ValueOr(key); }

// --- The check phase. ---

bool MainScene::CheckHasAutoShowAlert() {
    if (_autoAlertChecked) return false;
    _popNum = 0;
    _autoAlertChecked = true;
    if (GameMgr::isNeedShowHelpMail || PlayerData::GetHelpGameData().mCurrentHelpSceneId <= 1) return false;
    BuildPopupQueue();

    for (const PopupEntryPtr& e : std::vector(_checkList)) {
        if (e->isMandatory && e->checkAndMark() && e->incrementsPopNum) ++_popNum;
    }
    _limitPopNum = _popupLimitNum;
    const PopupEntryPtr returnReward = EntryOf(int(PopupEntryType::ReturnReward));
    if (returnReward && returnReward->isMarked) _limitPopNum = 0;
    if (GameMgr::isReturnPlayer && PlayerData::ReturnLv() == PlayerData::MaxUnlockLevelId()) _limitPopNum = 0;
    if (std::exchange(GameMgr::LaunchIgnoreFirstPop, false)) _limitPopNum = 0;

    for (const PopupEntryPtr& e : std::vector(_checkList)) {
        if (e->isMandatory) continue;
        if (e->isLimitedByPopNum && _popNum >= _limitPopNum) continue;
        if (e->checkAndMark() && e->incrementsPopNum) ++_popNum;
    }
    GameMgr::hasPopAlert = _popNum > 0;
    return _popNum > 0;
}

// --- The display walk. ---

void MainScene::CheckForbidClick() const {
    for (size_t i = size_t(std::max(0, _curDisplayIndex)); i < _displayList.size(); ++i) {
        const PopupEntryPtr& e = _displayList[i];
        if (!e->isMarked || !e->needForbidClick) continue;
        DebugEx::LogErrorFormat("SetForbidClick:{0}", e->Name());
        if (mainSceneUI) mainSceneUI->SetForbidClick(true, 0);
        return;
    }
}

void MainScene::ShowAutoShowAlert() {
    while (_curDisplayIndex < int(_displayList.size())) {
        const PopupEntryPtr e = _displayList[size_t(_curDisplayIndex++)];
        if (!e->isMarked && !(e->checkedAgainAtItsTurn && e->checkAndMark())) continue;
        e->isMarked = false;
        e->wasShown = true;
        const PopupEntryPtr outer = std::exchange(_showingEntry, e);
        const bool shown = e->show();
        _showingEntry = outer;
        if (shown) {
            TryPreLoadFollowingMarkedEntries();
            return;
        }
        ErrorCloseSkipBlack();
    }
    if (UIMgr::Instance()->PeekCurrentBlackBg()) {
        NewFriendExperienceU::hasAutoPopFail = true;
        DebugEx::LogError("有黑幕! 有正在打开的界面 或者 已经确定要打开还在加载的界面");
        // That window may be none of the queue's and ask nothing when it closes.
        _endWaitsForWindows = true;
        RetryOnceWindowsClose();
        return;
    }
    EndOfWalk();
}

void MainScene::EndOfWalk() {
    _endWaitsForWindows = false;
    ResU::UnloadNoted(_preloadedPaths);
    if (mainSceneUI) mainSceneUI->SetForbidClick(false, 0);
    if (mainSceneUI) mainSceneUI->CheckActivityAfterWalk();
    GameMgr::PopAlertOver = true;
    DebugEx::LogError("Auto End!");
    // What answers had to show while the player was in a level, or on the way home.
    AnswerRoute::ShowKept();
    constexpr int kHelpRewardsBtnFinger = 4;
    const bool played = HelpRewardsU::CheckPlayShow();
    if (played) HelpRewardsU::PlayShow();
    int fingerMask = 0;
    if (HelpRewardsU::CheckFingerGuide()) {
        fingerMask = kHelpRewardsBtnFinger;
        if (played)
            Delay(0.5f, [] { HelpRewardsU::ShowFingerGuide(); });
        else
            HelpRewardsU::ShowFingerGuide();
    }
    NewFriendExperienceU::CheckGameStartGuideFinger(std::exchange(GameMgr::recordLastGameSuccess, false), fingerMask);
    if (std::exchange(GameMgr::hasFirstLoginRewardsShow, false))
        RewardU::FlyReward(CommonRewardConfig{.itemId = int(ItemId::GoldCoin), .rewardCount = 100});
    if (mainSceneBottomUI) mainSceneBottomUI->ShowLadderTip();
}

void MainScene::OfferAgain(PopupEntryType type) {
    // Before the check phase the entry is asked with the others.
    if (!_autoAlertChecked) return;
    const PopupEntryPtr e = EntryOf(int(type));
    if (!e || e->isMarked || e->wasShown) return;
    const auto at = std::ranges::find(_displayList, e);
    const bool ahead = at != _displayList.end() && at - _displayList.begin() >= _curDisplayIndex;
    if (!e->checkAndMark() || ahead) return;
    // Within the walk it takes its place by its display order among what is still to come, or comes next where the walk
    // has passed its place; past the walk's end it is shown now, or once the windows in its way have closed.
    if (at != _displayList.end()) {
        if (at - _displayList.begin() < _curDisplayIndex) --_curDisplayIndex;
        _displayList.erase(at);
    }
    const auto place = std::find_if(_displayList.begin() + _curDisplayIndex, _displayList.end(),
                                    [&](const PopupEntryPtr& next) { return next->displayOrder > e->displayOrder; });
    _displayList.insert(place, e);
    if (_curDisplayIndex == int(_displayList.size()) - 1 && GameMgr::PopAlertOver) CheckAutoShowAlert(Payload());
}

PopupEntryType MainScene::GetNextMarkedPopupEntryType() const {
    for (size_t i = size_t(std::max(0, _curDisplayIndex)); i < _displayList.size(); ++i) {
        if (_displayList[i]->isMarked) return _displayList[i]->entryType;
    }
    return PopupEntryType::None;
}

bool MainScene::CheckNextPopNeedBlack() const {
    for (size_t i = size_t(std::max(0, _curDisplayIndex)); i < _displayList.size(); ++i) {
        const PopupEntryPtr& e = _displayList[i];
        if (!e->isMarked) continue;
        DebugEx::LogErrorFormat("NextPopNeedBlack:{0}", e->Name());
        return e->needBlack;
    }
    return false;
}

void MainScene::TryPreLoadFollowingMarkedEntries() {
    for (size_t i = size_t(std::max(0, _curDisplayIndex)); i < _displayList.size(); ++i) {
        const PopupEntryPtr e = _displayList[i];
        if (!e->isMarked) continue;
        if (!e->preLoad) return;
        const ResU::NewLoadsNoted noted(_preloadedPaths);
        if (e->preLoad()) return;
    }
}

bool MainScene::PreLoadUIOnly(std::string_view alertName) {
    UIMgr::Instance()->PreLoadUI(alertName);
    return true;
}

void MainScene::OnAutoPopAlertLoadFailed(const std::string& path) {
    DebugEx::LogErrorFormat("存在加载失败的弹窗！path:{0}", path);
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

// --- The mask kept up between two queued windows. ---

void MainScene::CheckAutoPopKeepBlackOnce(Ref<BaseAlert> alert) {
    if (!alert) return;
    if (!alert->isFromAutoPopupQueue) return DevLog(Format("非队列打开，不保留黑幕: {0}", alert->uiKey));
    if ((alert->showBlackBgType != 1 && alert->showBlackBgType != 2) || !CheckNextPopNeedBlack()) return;
    alert->popSkipBlack = true;
    hasPopSkipBlack = true;
    autoCloseSkipBlack.Cancel();
    autoCloseSkipBlack =
        Delay(node, kKeptMaskTimeout, {this, [this] {
                                           autoCloseSkipBlack = nullptr;
                                           hasPopSkipBlack = false;
                                           if (const Ref<Node> mask = UIMgr::Instance()->PopCurrentBlackBg()) {
                                               DevLog("超时自动关闭保留黑幕");
                                               Destroy(mask);
                                           }
                                       }});
}

bool MainScene::UseSkipBlack() {
    if (!hasPopSkipBlack) return false;
    hasPopSkipBlack = false;
    autoCloseSkipBlack.Cancel();
    autoCloseSkipBlack = nullptr;
    return true;
}

void MainScene::ErrorCloseSkipBlack() {
    if (!std::exchange(hasPopSkipBlack, false)) return;
    autoCloseSkipBlack.Cancel();
    autoCloseSkipBlack = nullptr;
    if (const Ref<Node> mask = UIMgr::Instance()->PopCurrentBlackBg()) {
        DevLog("弹窗出错自动关闭保留黑幕");
        Destroy(mask);
    }
}

void MainScene::CloseConsumedSkipBlack() {
    if (const Ref<Node> mask = UIMgr::Instance()->PopCurrentBlackBg()) {
        DevLog("关闭已消费的预留黑幕");
        Destroy(mask);
    }
}

// --- Guards and the shared show step. ---

MainScene::AlertGuard MainScene::CreateAlertTimeoutGuard(std::string alertName,
                                                         Callback<const std::string&> failCallback,
                                                         float timeoutSeconds) {
    struct State {
        bool failHandled = false;
        DelayHandle timer;
        Callback<const std::string&> fail;
    };
    const auto state = std::make_shared<State>();
    state->fail = std::move(failCallback);
    const auto guardedFail = Unowned([state](const std::string& path) {
        if (std::exchange(state->failHandled, true)) return;
        state->timer.Cancel();
        state->fail(path);
    });
    state->timer = Delay(timeoutSeconds, Unowned([state, alertName, guardedFail] {
                             state->timer = nullptr;
                             if (const Ref<UIMgr> ui = UIMgr::Instance()) ui->CloseAlert(alertName);
                             const Callback<const std::string&> fail = guardedFail;
                             fail(alertName);
                         }));
    return {Unowned([state] { state->timer.Cancel(); }), guardedFail};
}

Callback<Ref<BaseAlert>> MainScene::WithAutoPopupMark(Callback<Ref<BaseAlert>> onOpened) {
    return Unowned([onOpened](Ref<BaseAlert> alert) {
        if (alert) alert->isFromAutoPopupQueue = true;
        onOpened(alert);
    });
}

bool MainScene::ShowQueuedWindow(std::string_view key, int openAnimation, int maskType, Callback<Ref<BaseAlert>> setUp,
                                 ResQueuePtr queue, bool releaseMaskOnFail) {
    if (DebugMgr::IsDevMode() && _showingEntry) DebugEx::LogError("出弹窗 " + _showingEntry->LogName());
    bool usePopSkipBlack = false;
    if (maskType == kOwnMask) {
        usePopSkipBlack = UseSkipBlack();
    } else if (hasPopSkipBlack) {
        DebugEx::LogError("不应该有预留黑幕");
    }
    const AlertGuard guard =
        CreateAlertTimeoutGuard(std::string(key), FailurePath(releaseMaskOnFail && usePopSkipBlack), kAlertTimeout);
    const Callback<> opened = guard.onOpened;
    UIMgr::Instance()->ShowAlert(key, WithAutoPopupMark(Unowned([opened, setUp](Ref<BaseAlert> alert) {
                                     opened();
                                     setUp(alert);
                                 })),
                                 {.openAnimation = openAnimation,
                                  .showBlackBgType = maskType,
                                  .queue = queue,
                                  .loadFailed = guard.guardedFail,
                                  .usePopSkipBlack = usePopSkipBlack});
    return true;
}

Callback<const std::string&> MainScene::FailurePath(bool releasesMask) {
    if (!releasesMask) return {this, &MainScene::OnAutoPopAlertLoadFailed};
    return {this, [this](const std::string& path) {
                CloseConsumedSkipBlack();
                OnAutoPopAlertLoadFailed(path);
            }};
}

bool MainScene::ShowDelegated(std::string_view error, DelegatedShow open) {
    const bool usePopSkipBlack = UseSkipBlack();
    if (open(FailurePath(usePopSkipBlack), usePopSkipBlack)) return true;
    DebugEx::LogError(error);
    if (usePopSkipBlack) CloseConsumedSkipBlack();
    return false;
}

// --- Guides started by the queue. ---

// Only some ways out of a guide ask for the next pop-up (a skip, or a step on a home button that is hidden); a guide
// that simply ends would leave the rest of the visit unshown.
void MainScene::ContinueAfterGuide() {
    _guideWatch.Cancel();
    WatchGuide(_curDisplayIndex);
}

void MainScene::WatchGuide(int position) {
    _guideWatch =
        Delay(node, kGuideWatchPeriod, {this, [this, position] {
                                            _guideWatch = nullptr;
                                            if (_curDisplayIndex != position || GameMgr::PopAlertOver) return;
                                            const Ref<UIMgr> ui = UIMgr::Instance();
                                            if (GuideMgr::IsInGuide() || (ui && ui->GetAlert(GuideMgr::kGuideViewKey)))
                                                return WatchGuide(position);
                                            CheckAutoShowAlert(Payload());
                                        }});
}

// --- Requests for the next step. ---

// A window outside the queue (the player's own, or one that the back key opened) sends no request when it closes: the
// queue would wait for the rest of the visit. So a refused request is tried again once no window is in the way, unless
// the walk has moved on meanwhile or has nothing left to show; a walk whose end waits for a window in its way (one on
// its way, or one that held back a request, after the walk too) is tried again once that window and its mask are
// gone, unless a request has ended it meanwhile.
void MainScene::RetryOnceWindowsClose() {
    if (_refusedRetry) return;
    const int position = _curDisplayIndex;
    _refusedRetry =
        Delay(node, kRefusedRetryPeriod,
              {this, [this, position] {
                   _refusedRetry = nullptr;
                   if (_curDisplayIndex != position || autoCheckCall) return;
                   const bool nothingLeft = _autoAlertChecked && GetNextMarkedPopupEntryType() == PopupEntryType::None;
                   if (nothingLeft && !_endWaitsForWindows) return;
                   const Ref<UIMgr> ui = UIMgr::Instance();
                   if (ui && (ui->HasAlert1() || ui->HasAlert1Loading() || (nothingLeft && ui->PeekCurrentBlackBg())))
                       return RetryOnceWindowsClose();
                   CheckAutoShowAlert(Payload());
               }});
}

void MainScene::WaitLock(bool waitLock) const {
    if (mainSceneUI) mainSceneUI->SetForbidClick(waitLock, 0);
}

void MainScene::CheckAutoShowAlert(const Payload& obj) {
    if (GameMgr::isNeedFlyCoinOrStar) return DevLog("检测下一个弹窗失败 - 正在结算飞金币和星星");
    if (PlayerData::GetHelpGameData().mHelpModule) return DevLog("检测下一个弹窗失败 - 当前处于装修模式");
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (!ui) return DevLog("检测下一个弹窗失败 - UIMgr已销毁");
    if (!mainSceneUI || !mainSceneUI->rootObj || !mainSceneUI->rootObj->ActiveInHierarchy())
        return DevLog("检测下一个弹窗失败 - MainScneneUI 不存在或隐藏");
    // A window still loading counts as open: the walk goes on from its closing, not from its loading.
    if (ui->HasAlert1() || ui->HasAlert1Loading()) {
        DebugEx::LogError("连续弹窗失败！");
        WaitLock(false);
        if (DebugMgr::IsDevMode()) {
            for (const Ref<BaseAlert>& alert : ui->AlertList()) {
                if (alert && alert->uiOrder == UIOrder::Alert1) DebugEx::LogErrorFormat("存在弹窗！{0}", alert->uiKey);
            }
        }
        NewFriendExperienceU::hasAutoPopFail = true;
        // After the walk as within it: the request runs once the window in its way has gone, and with it the walk's
        // end and its look at the events, as it would have at once.
        _endWaitsForWindows = true;
        RetryOnceWindowsClose();
        return;
    }
    if (autoCheckCall) {
        DevLog("上一个延迟检测下一个弹窗直接执行");
        const DelayHandle pending = std::exchange(autoCheckCall, nullptr);
        pending.Complete();
        return;
    }
    const std::optional<double> delay = obj.empty() ? std::nullopt : obj.Get<std::optional<double>>(0);
    if (delay && *delay > 0) {
        DevLog(Format("延迟{0}s检测下一个弹窗 CheckAutoShowAlert", *delay));
        WaitLock(true);
        autoCheckCall = mainSceneUI->DelayedCall(float(*delay), {this, [this] {
                                                                     autoCheckCall = nullptr;
                                                                     WaitLock(false);
                                                                     CheckAutoShowAlert(Payload());
                                                                 }});
        return;
    }
    DevLog("检测下一个弹窗 CheckAutoShowAlert");
    CheckHasAutoShowAlert();
    CheckForbidClick();
    ShowAutoShowAlert();
}
