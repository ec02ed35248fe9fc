// The two columns of event entry buttons: where each button sits, how many show at once, when the events behind them
// are looked at again and when each button is drawn again. The events themselves register their buttons, checks and
// refreshes (activity/ActivityEntries.h); a column shows only what is registered and open.
#include "game/config/HomeTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"

#include <algorithm>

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
        if (row.Layout == 1) leftActivityList.push_back(&row);
        if (row.Layout == 2) rightActivityList.push_back(&row);
        if (row.Layout == 3) topActivityList.push_back(&row);
    }
    for (auto* list : {&leftActivityList, &rightActivityList, &topActivityList}) {
        std::ranges::stable_sort(
            *list, [](const ActivityLayoutVo* a, const ActivityLayoutVo* b) { return _ComparePriority(*a, *b) < 0; });
    }
}

// --- Placing the nodes, each time the home screen starts. ---

Ref<ActivityButton> MainSceneUI::ActivityBtn(ActivityType type) const { return activityBtns.ValueOr(type); }

// A registered event's button is made from the common frame, hidden until its refresh shows it.
void MainSceneUI::MakeActivityButtons(Ref<Node> column, const std::vector<const ActivityLayoutVo*>& rows) {
    if (!column) return;
    for (const ActivityLayoutVo* row : rows) {
        const ActivityType type = ActivityEntries::ButtonType(row->NodeName);
        if (type == ActivityType::None || column->Find(row->NodeName)) continue;
        AddNeedUnloadPath(kActivityEntryPath);
        const Ref<Node> made = InstantiateInactive(ResU::LoadAsset<Template>(kActivityEntryPath), column);
        made->SetName(row->NodeName);
        if (const auto button = made->GetComponent<ActivityButton>()) activityBtns[type] = button;
    }
}

void MainSceneUI::PlaceColumn(Ref<Node> column, const std::vector<const ActivityLayoutVo*>& rows,
                              std::vector<Ref<Node>>& slots, bool logMissing) {
    slots.assign(rows.size(), nullptr);
    if (!column) return;
    int n = 0;
    for (const ActivityLayoutVo* row : rows) {
        const Ref<Node> found = column->Find(row->NodeName);
        if (!found) {
            if (logMissing) DebugEx::LogErrorFormat("vo.NodeName 不存在：{0}", row->NodeName);
            continue;
        }
        found->SetSiblingIndex(n);
        found->SetAnchoredPosition({kActivityNodeX, -(float(n) + 0.5f) * kActivitySlotHeight});
        ++n;
        // A slot below 1 has no place in the list: such a button is left out of the cap.
        if (row->HidePriority < 1) continue;
        const size_t slot = size_t(row->HidePriority);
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

void MainSceneUI::RefreshActivityBtnVisible() {
    const auto cap = [](std::vector<Ref<Node>>& slots, int most, bool logShown) {
        int shown = 0;
        for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
            const Ref<Node> button = *it;
            if (!button || !button->ActiveSelf()) continue;
            if (shown >= most) {
                button->SetActive(false);
                DebugEx::LogErrorFormat("hide:{0}", button->Name());
            } else if (logShown) {
                DebugEx::LogErrorFormat("show:{0}", button->Name());
            }
            if (button->Name() == RemoveAdsBtnName) ActivityMgr::SetIsRemoveAdsBtnHidden(!button->ActiveSelf());
            ++shown;
        }
    };
    cap(rightBtnList, maxRightShowActivityCount, true);
    cap(leftBtnList, maxLeftShowActivityCount, false);
    const Ref<ActivityButton> spin = ActivityBtn(ActivityType::Spin);
    if (spin && spin->node->ActiveSelf() && mainBottomUI) mainBottomUI->ShowMainBtnRedPoint(0, 0);
    if (mainBottomUI) mainBottomUI->CheckMainTeamGreenPoint();
}

// --- Looking at the events again, and drawing their buttons. ---

void MainSceneUI::CheckActivity(bool isInit) {
    for (void (*check)() : ActivityEntries::Checks(isInit)) check();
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
        for (const ActivityRefresh* refresh : ActivityEntries::Refreshes())
            if (refresh->update) refresh->update(*this, refresh->startInAll);
    } else if (const ActivityRefresh* refresh = ActivityEntries::RefreshOf(*type); refresh && refresh->update) {
        refresh->update(*this, refresh->startAlone);
    }
    RefreshActivityBtnVisible();
}

void MainSceneUI::OnUpdateActiveBtn_OnDownload(std::optional<ActivityType> type) {
    if (!type) return;
    if (const ActivityRefresh* refresh = ActivityEntries::RefreshOf(*type); refresh && refresh->onDownload)
        refresh->onDownload(*this, *type);
    RefreshActivityBtnVisible();
    if (type == ActivityType::TeamTournament) PrefetchTeamTournamentMembers();
}

// The team tournament's button shows the members' progress; their team is fetched ahead once.
void MainSceneUI::PrefetchTeamTournamentMembers() {
    const PlayerTeamData& team = PlayerData::GetTeamData();
    const Ref<ActivityButton> button = ActivityBtn(ActivityType::TeamTournament);
    if (team.TeamId < 1 || team.TournamentScore < 1 || !button || !button->node->ActiveSelf()) return;
    if (DeviceU::IsNoInternet()) return;
    TeamHelper::GetTeamInfo(team.TeamId);
}
