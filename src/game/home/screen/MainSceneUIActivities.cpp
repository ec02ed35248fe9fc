// The two columns of event entry buttons: where each button sits, how many show at once, when the events behind them
// are looked at again and when each button is drawn again. The events themselves register their buttons, checks and
// refreshes (activity/ActivityEntries.h); a column shows only what is registered and open.
#include "engine/core/Lists.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <span>

// --- The column lists, once per run. ---

int MainSceneUI::_ComparePriority(const ActivityLayoutVo& a, const ActivityLayoutVo& b) {
    return a.Priority < b.Priority ? -1 : a.Priority > b.Priority ? 1 : 0;
}

void MainSceneUI::_InitActivityCFG() {
    initedActivityCFG = true;
    leftActivityList.clear();
    rightActivityList.clear();
    topActivityList.clear();
    for (const ActivityLayoutVo& row : ActivityLayoutCFG::Rows()) {
        if (row.Layout == 1) leftActivityList.push_back(row);
        if (row.Layout == 2) rightActivityList.push_back(row);
        if (row.Layout == 3) topActivityList.push_back(row);
    }
    for (auto* list : {&leftActivityList, &rightActivityList, &topActivityList}) {
        std::ranges::stable_sort(
            *list, [](const ActivityLayoutVo& a, const ActivityLayoutVo& b) { return _ComparePriority(a, b) < 0; });
    }
}

// --- Placing the nodes, each time the home screen starts. ---

Ref<ActivityButton> MainSceneUI::ActivityBtn(ActivityType type) const { return activityBtns.ValueOr(type); }

// A registered event's button is made from the common frame, hidden until its refresh shows it; its node waits until
// the cap has let it show.
void MainSceneUI::MakeActivityButtons(Ref<Node> column, const std::vector<ActivityLayoutVo>& rows) {
    if (!column) return;
    for (const ActivityLayoutVo& row : rows) {
        const ActivityType type = ActivityEntries::ButtonType(row.NodeName);
        if (type == ActivityType::None || column->Find(row.NodeName)) continue;
        AddNeedUnloadPath(kActivityEntryPath);
        const Ref<Node> made = InstantiateInactive(ResU::LoadAsset<Template>(kActivityEntryPath), column);
        made->SetName(row.NodeName);
        if (const auto button = made->GetComponent<ActivityButton>()) {
            button->loadsNodeOnceShown = true;
            button->inLeftColumn = column == LeftActivityRoot;
            activityBtns[type] = button;
        }
    }
}

void MainSceneUI::PlaceColumn(Ref<Node> column, const std::vector<ActivityLayoutVo>& rows,
                              std::vector<Ref<Node>>& slots, bool logMissing) {
    slots.assign(rows.size(), nullptr);
    if (!column) return;
    int n = 0;
    for (const ActivityLayoutVo& row : rows) {
        const Ref<Node> found = column->Find(row.NodeName);
        if (!found) {
            if (logMissing) DebugEx::LogErrorFormat("vo.NodeName 不存在：{0}", row.NodeName);
            continue;
        }
        found->SetSiblingIndex(n);
        found->SetAnchoredPosition({kActivityNodeX, -(float(n) + 0.5f) * kActivitySlotHeight});
        ++n;
        // A slot below 1 has no place in the list: such a button is left out of the cap.
        if (row.HidePriority < 1) continue;
        const size_t slot = size_t(row.HidePriority);
        if (slots.size() < slot)
            slots.push_back(found);
        else
            slots[slot - 1] = found;
    }
}

void MainSceneUI::RefreshActivityIndex() {
    if (!initedActivityCFG) _InitActivityCFG();
    MakeActivityButtons(LeftActivityRoot, leftActivityList);
    MakeActivityButtons(RightActivityRoot, rightActivityList);
    PlaceColumn(LeftActivityRoot, leftActivityList, leftBtnList, false);
    PlaceColumn(RightActivityRoot, rightActivityList, rightBtnList, true);
}

// --- The cap: at most five shown per column, the highest slots first. ---

// A column with more events due than its cap shows five of them, the highest slots first, and its "more" button under
// them; the button turns the column to the next five, in the same order, and from the last five back to the first.
// So every event due has a way in, while no column shows a sixth that would run into the buttons below it. A button
// the cap hides is shown again by its own refresh; the "more" button stays while any hidden one has not been.
void MainSceneUI::RefreshActivityBtnVisible() {
    // The refresh of all buttons caps the columns once it has drawn them all.
    if (refreshingAllActivityBtns) return;
    // Capped over every event due, as after the refresh of all buttons.
    const bool whole = drawingAllActivityBtns;
    const auto cap = [whole](std::vector<Ref<Node>>& slots, int most, bool logShown, int& page,
                             std::vector<Ref<Node>>& capHidden, const Ref<Node>& more) {
        // The buttons the cap hid and no refresh has shown since still hold their places in the turn, so that one
        // button's refresh on a column turned on keeps the five in view rather than emptying it until the next frame.
        std::erase_if(capHidden, [](const Ref<Node>& button) { return !button || button->ActiveSelf(); });
        std::vector<Ref<Node>> due;
        for (auto it = slots.rbegin(); it != slots.rend(); ++it)
            if (*it && ((*it)->ActiveSelf() || Lists::Contains(capHidden, *it))) due.push_back(*it);
        const int pages = std::max(1, (int(due.size()) + most - 1) / most);
        if (whole && page >= pages) page = 0;
        for (size_t i = 0; i < due.size(); ++i) {
            const Ref<Node>& button = due[i];
            if (!button->ActiveSelf()) {
                // Still hidden by the cap: only its own refresh shows it again.
            } else if (int(i) / most != page) {
                button->SetActive(false);
                DebugEx::LogErrorFormat("hide:{0}", button->Name());
                if (!Lists::Contains(capHidden, button)) capHidden.push_back(button);
            } else if (logShown) {
                DebugEx::LogErrorFormat("show:{0}", button->Name());
            }
            if (button->Name() == RemoveAdsBtnName) ActivityMgr::SetIsRemoveAdsBtnHidden(!button->ActiveSelf());
        }
        if (more) more->SetActive(int(due.size()) > most || !capHidden.empty());
    };
    cap(rightBtnList, maxRightShowActivityCount, true, rightActivityPage, rightCapHidden, rightMoreEventsBtn);
    cap(leftBtnList, maxLeftShowActivityCount, false, leftActivityPage, leftCapHidden, leftMoreEventsBtn);
    // A column turned on knows only the events its refreshes showed since: one button's refresh, a countdown's end,
    // draws every button again in the next frame, so that the column turns over all the events due.
    if ((leftActivityPage > 0 || rightActivityPage > 0) && !whole && !turnedColumnRefresh.IsPending())
        turnedColumnRefresh = DelayedCall(0, {this, [this] { OnUpdateActiveBtn_WithoutCheck(); }});
    ActivityButton::LoadShownNodes();
    const Ref<ActivityButton> spin = ActivityBtn(ActivityType::Spin);
    if (spin && spin->node->ActiveSelf() && mainBottomUI) mainBottomUI->ShowMainBtnRedPoint(0, 0);
    if (mainBottomUI) mainBottomUI->CheckMainTeamGreenPoint();
}

void MainSceneUI::TurnActivityPage(bool left) {
    if (IsForbidClick()) return DebugEx::LogError("这里发生重叠 点击无效 mainSceneUI.IsForbidClick");
    if (UIMgr::Instance()->PeekCurrentBlackBg())
        return DebugEx::LogError("这里发生重叠 点击无效；有黑幕! 有正在打开的界面 或者 已经确定要打开还在加载的界面");
    // Two taps in a frame turn it once.
    if (!AcceptClick()) return;
    ++(left ? leftActivityPage : rightActivityPage);
    // Every button's own refresh shows it again where its event is due, and the cap then keeps the next five.
    OnUpdateActiveBtn_WithoutCheck();
}

bool MainSceneUI::ReachedByTurningItsColumn(const Ref<Node>& button) const {
    if (!button || button->ActiveSelf()) return false;
    return (leftMoreEventsBtn && leftMoreEventsBtn->ActiveSelf() && Lists::Contains(leftCapHidden, button)) ||
           (rightMoreEventsBtn && rightMoreEventsBtn->ActiveSelf() && Lists::Contains(rightCapHidden, button));
}

// --- Looking at the events again, and drawing their buttons. ---

namespace {

void CheckThemes() { GameMgr::CheckActivityTheme(""); }

// Rewards that a purchase or a race set aside, because the game ended before they could be handed out.
void GrantPendingRewards() {
    ActivityData& data = PlayerData::GetActivityData();
    const Ref<MainScene> scene = MainScene::Instance();
    const Ref<MainSceneUI> ui = scene ? scene->mainSceneUI : nullptr;
    if (data.AddSaveRewards(ActivityType::MergeGift)) {
        ActivityMgr::BuyCurMergeGiftActivitySale(false);
        if (ui) ui->OnShowCoinChange();
    }
    if (data.AddSaveRewards(ActivityType::MergeGift2)) {
        ActivityMgr::BuyCurMerge2GiftActivitySale(false);
        if (ui) ui->OnShowCoinChange();
    }
    if (data.AddSaveRewards(ActivityType::OneOnOne) && ui) ui->OnShowLifeChange();
}

// One step of the check pass: an event's own check, through its row of hooks, or a step of the home screen's own.
struct CheckStep {
    ActivityType type = ActivityType::None;
    void (*step)() = nullptr;
};

using enum ActivityType;

// While the home screen sets itself up. The cups' join rewards and ranks, and the level pass's ranks, come with
// those events' checks.
constexpr CheckStep kStartChecks[] = {
    {.step = &CheckThemes},
    {NewFriendTask},
    {WinningStreak},
    {.step = &GrantPendingRewards},
    {LadderTournament},
    {BattlePass},
    {NewDailySign},
    {DailySign},
    {StoreReview},
    {LevelPass2},
    {Merge},
    {Merge2},
    {Merge3},
    {Merge4},
    {Merge5},
    {Merge6},
    {SuperColor},
    {DreamAdventure},
    {LevelCup},
    {LevelCup2},
    {OneOnOne},
    {BalloonDog},
    {CumulativeWins},
    {BalloonRace},
    {MysteriousPalace},
    {Mission1},
    {Mission2},
};

// Then, and on every refresh of the offers. A gift family is checked through its first kind; the holiday gifts'
// half-price step comes with their check.
constexpr CheckStep kEveryChecks[] = {
    {WeekGift},
    {Spin},
    {RemoveAds},
    {NewbieGift1},
    {WeekendGift},
    {NewYearGift},
    {MonthlyGift},
    {MergeGift},
    {MergeGift2},
    {EndlessGift},
    {EndlessGift2},
    {EndlessGift3},
    {EndlessGift4},
    {EndlessGift5},
    {EndlessGift6},
    {VerticalEndlessGift},
    {VerticalEndlessGift2},
    {VerticalEndlessGift3},
    {VerticalEndlessGift4},
    {VerticalEndlessGift5},
    {VerticalEndlessGift6},
    {PiggyBank},
    {CoinChallenge},
    {ThreeRowGift},
    {Rescue24},
    {TeamTreasure},
    {TeamBattle},
    {TeamTournament},
    {CardGift},
};

// An event not built yet is passed over: it stays closed whatever it is asked.
void Run(const CheckStep& check) {
    if (check.step) return check.step();
    if (ActivityHookTable::IsBuilt(check.type)) ActivitySwitchboard::CheckNow(check.type);
}

}

void MainSceneUI::CheckActivity(bool isInit) {
    if (isInit) {
        openAtVisitStart.clear();
        arrivedThisVisit.clear();
        walkLooked = false;
        for (const ActivityType type : EnumValues<ActivityType>())
            if (!PlayerData::GetActivityData().IsActivityClosed(type)) openAtVisitStart.push_back(type);
        for (const CheckStep& check : kStartChecks) Run(check);
    }
    for (const CheckStep& check : kEveryChecks) Run(check);
}

// After the walk, the events whose record the walk ended (an ended period settled by its window) are looked at again,
// and so are the closed ones when content came during the walk and left an event closed: a check may wait on another
// event's content (a player's first merge board is the second board, whichever board the rows open, so the board that
// is due waits on the second board's content), so every closed event is looked at again, as the next visit would look
// at it. Each opens on this visit, as it would have at its start had the content been there. Content that comes
// later in the visit has the same look taken again (CheckActivityOnLateContent).
void MainSceneUI::CheckActivityAfterWalk() {
    walkLooked = true;
    LookAgainAtEvents(std::exchange(openAtVisitStart, {}));
}

void MainSceneUI::CheckActivityOnLateContent() { LookAgainAtEvents({}); }

void MainSceneUI::LookAgainAtEvents(const std::vector<ActivityType>& open) {
    const ActivityData& events = PlayerData::GetActivityData();
    const auto over = [&](ActivityType type) {
        const ActivityInfo info = events.GetActivityInfo(type);
        return info.State == ActivityInfo::kClosed || (info.EndTime > 0 && info.EndTime < TimeU::Now());
    };
    const bool cameUnopened =
        std::ranges::any_of(arrivedThisVisit, [&](ActivityType type) { return events.IsActivityClosed(type); });
    bool looked = false;
    for (const std::span<const CheckStep> steps :
         {std::span<const CheckStep>(kStartChecks), std::span<const CheckStep>(kEveryChecks)})
        for (const CheckStep& check : steps) {
            if (check.step || !over(check.type)) continue;
            const bool waited = cameUnopened && events.IsActivityClosed(check.type);
            if (!Lists::Contains(open, check.type) && !waited) continue;
            Run(check);
            looked = true;
        }
    if (!looked) return;
    // What opens beside an event, as a board's gift chains beside its new run, is looked at again after it.
    CheckActivity(false);
    PlayerData::GetActivityData().SaveData();
    OnUpdateActiveBtn_WithoutCheck();
}

void MainSceneUI::OnUpdateActiveBtn() {
    CheckActivity(false);
    for (const ActivityRefresh* refresh : ActivityEntries::Refreshes())
        if (refresh->isOffer && refresh->update) refresh->update(*this, false);
    RefreshActivityBtnVisible();
    PlayerData::GetActivityData().SaveData();
}

void MainSceneUI::OnUpdateActiveBtn_WithoutCheck(std::optional<ActivityType> type) {
    if (!type) {
        // Every button decides afresh whether it shows. A refresh of all asked for while one draws them, as an
        // event's refresh that closes another asks, draws them all once more after it.
        if (refreshingAllActivityBtns) {
            allActivityBtnsAgain = true;
            return;
        }
        leftCapHidden.clear();
        rightCapHidden.clear();
        refreshingAllActivityBtns = true;
        for (int round = 0; round < 3 && (round == 0 || std::exchange(allActivityBtnsAgain, false)); ++round)
            for (const ActivityRefresh* refresh : ActivityEntries::Refreshes())
                if (refresh->update) refresh->update(*this, refresh->startInAll);
        allActivityBtnsAgain = false;
        refreshingAllActivityBtns = false;
        drawingAllActivityBtns = true;
        RefreshActivityBtnVisible();
        drawingAllActivityBtns = false;
        return;
    } else if (const ActivityRefresh* refresh = ActivityEntries::RefreshOf(*type); refresh && refresh->update) {
        refresh->update(*this, refresh->startAlone);
    }
    RefreshActivityBtnVisible();
}

void MainSceneUI::OnUpdateActiveBtn_OnDownload(std::optional<ActivityType> type) {
    if (!type) return;
    // A closed event is not opened by its content's arrival itself: the look after the walk looks at the closed
    // events again, and content that comes after it asks for that look once more. Each kind asks once a visit, so
    // content that a check asks for again and again cannot keep the look going.
    if (PlayerData::GetActivityData().IsActivityClosed(*type) && !Lists::Contains(arrivedThisVisit, *type)) {
        arrivedThisVisit.push_back(*type);
        if (walkLooked && !lateContentLook.IsPending())
            lateContentLook = DelayedCall(0, {this, [this] { CheckActivityOnLateContent(); }});
    }
    if (const ActivityRefresh* refresh = ActivityEntries::DownloadRefreshOf(*type); refresh && refresh->onDownload)
        refresh->onDownload(*this, *type);
    RefreshActivityBtnVisible();
    if (type == ActivityType::TeamTournament) PrefetchTeamTournamentMembers();
}

// The team tournament's button shows the members' progress; their team is fetched ahead, unless the cache holds it.
void MainSceneUI::PrefetchTeamTournamentMembers() {
    const PlayerTeamData& team = PlayerData::GetTeamData();
    const Ref<ActivityButton> button = ActivityBtn(ActivityType::TeamTournament);
    if (team.TeamId < 1 || team.TournamentScore < 1 || !button || !button->node->ActiveSelf()) return;
    if (DeviceU::IsNoInternet()) return;
    if (FirebaseDbMgr::teamLocalData().GetCurTeamData(team.TeamId, false)) return;
    TeamHelper::GetTeamInfo(team.TeamId);
}
