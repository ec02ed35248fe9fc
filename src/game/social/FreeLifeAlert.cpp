/*
 * Turns lives sent by team mates into lives in the player's bar, one tap a row. The window works
 * on its own copy of the saved names and hands each row an index and two callbacks. The first runs
 * at the tap: it takes the name out, shifts the other rows' indices and saves. The second runs
 * when the flight has landed and brings the total, or the empty view, up to date. Between the two
 * a row is still on screen though its name has left the list.
 */
#include "game/social/FreeLifeAlert.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/player/PlayerData.h"
#include "game/rewards/flight/RewardCollectU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(FreeLifeCell, REQUIRED(goRoot), REQUIRED(iconRectTran), REQUIRED(nameTxt), REQUIRED(getBtn), OPTIONAL(lifeEff));
FIELDS(FreeLifeAlert, REQUIRED(requestBtn), REQUIRED(noTipTxt), REQUIRED(totalLivesTxt), REQUIRED(livesList),
       REQUIRED(listContent), REQUIRED(tempCell));

// ---- one sender ----

void FreeLifeCell::OnStart() { getBtn->OnClick({this, &FreeLifeCell::OnGetBtnClick}); }

void FreeLifeCell::SetData(int idx, const std::string& name, Callback<int> callback, Callback<> endCallback) {
    curIdx = idx;
    TeamText::ShowPlain(nameTxt, TeamText::NameOr(name));
    getLifeCallback = std::move(callback);
    getLifeEndCallback = std::move(endCallback);
}

// The life is added and the name removed before the flight begins, so closing the window during
// the flight loses nothing and pays nothing twice.
void FreeLifeCell::OnGetBtnClick() {
    const float now = float(Time::RealNow());
    // clickTime is −1 until the first tap. After that, taps within two seconds of the last
    // accepted one are dropped: with one at 10.0, a tap at 11.5 does nothing and one at 12.0 goes
    // on. A tap refused below for want of room also starts this wait.
    if (clickTime >= 0 && now - clickTime < 2) return;
    clickTime = now;
    // A life is taken only if the bar is below its maximum and no endless lives are running;
    // otherwise it would be used up for nothing.
    const bool room =
        PlayerData::LifeCount() < GameMgr::LifeMaxCount() && TimeU::Now() >= PlayerData::LifeEndlessEndTime();
    if (!room) return TeamText::Tip("2003009");
    if (curIdx < 0) return;
    // The life and the shortened list are saved in this frame, before the flight.
    PlayerData::SetLifeCount(PlayerData::LifeCount() + 1);
    // curIdx is read at the tap, not when the row was made, since claims on other rows may have
    // lowered it.
    getLifeCallback(curIdx);
    // Nothing turns the button on again, so one row gives one life.
    getBtn->SetInteractable(false);
    if (lifeEff) lifeEff->SetActive(true);
    RewardCollectU::Collect(iconRectTran, ItemId::Life, 80, {this, &FreeLifeCell::OnGetReward});
}

void FreeLifeCell::OnGetReward() {
    // The row is only hidden; it stays in lifeCellList until the next rebuild destroys it.
    node->SetActive(false);
    getLifeEndCallback();
}

// ---- the window ----

void FreeLifeAlert::OnStart() {
    BaseAlert::OnStart();
    requestBtn->OnClick({this, &FreeLifeAlert::OnRequestBtnClick});
    tempCell->node->SetActive(false);
    InitView();
}

void FreeLifeAlert::InitView() {
    // The saved names are shown at once by the direct call; the answer to this request calls
    // RefreshLives again and may add rows.
    TeamHelper::AddFreeLives({this, &FreeLifeAlert::RefreshLives});
    RefreshLives(true);
}

void FreeLifeAlert::ShowEmpty() {
    livesList->SetActive(false);
    requestBtn->node->SetActive(!GameMgr::isInLevelScene);
    noTipTxt->node->SetActive(true);
    totalLivesTxt->SetTextStr("0");
}

void FreeLifeAlert::RefreshLives(bool isSuccess) {
    if (!isSuccess) return;
    const std::vector<std::string>& held = PlayerData::GetTeamData().FreeLives;
    // Each claim shortens nameList and the saved list together, so equal sizes leave the rows, and
    // flights under way, alone. An empty nameList always goes on, or the empty view would not
    // appear on the first call.
    if (!nameList.empty() && nameList.size() == held.size()) return;
    nameList = held;
    if (nameList.empty()) return ShowEmpty();
    livesList->SetActive(true);
    requestBtn->node->SetActive(false);
    noTipTxt->node->SetActive(false);
    totalLivesTxt->SetTextStr(NumberU::GetHumenReadStr(int64_t(nameList.size())));
    for (const Ref<FreeLifeCell>& cell : lifeCellList) Destroy(cell->node);
    lifeCellList.clear();
    for (size_t i = 0; i < nameList.size(); ++i) {
        const Ref<FreeLifeCell> cell = Instantiate(tempCell->node, listContent)->GetComponent<FreeLifeCell>();
        cell->SetData(int(i), nameList[i], {this, &FreeLifeAlert::OnAddOneLife},
                      {this, &FreeLifeAlert::OnAddOneLifeEnd});
        cell->node->SetLocalScale(1);
        cell->node->SetActive(true);
        lifeCellList.push_back(cell);
    }
}

void FreeLifeAlert::OnAddOneLife(int idx) {
    if (idx < 0 || idx >= int(nameList.size())) return;
    // With rows at 0, 1 and 2, a claim of 0 turns 1 into 0 and 2 into 1. Without the shift the
    // last row would point past the end and its claim would remove no name.
    nameList.erase(nameList.begin() + idx);
    for (const Ref<FreeLifeCell>& cell : lifeCellList)
        if (cell && cell->curIdx > idx) --cell->curIdx;
    PlayerData::GetTeamData().SetFreeLives(nameList);
}

void FreeLifeAlert::OnAddOneLifeEnd() {
    // The total counts names, not flights: with three names and two rows tapped in quick
    // succession, the first landing already shows 1.
    if (nameList.empty())
        ShowEmpty();
    else
        totalLivesTxt->SetTextStr(NumberU::GetHumenReadStr(int64_t(nameList.size())));
    ObserverMgr::notifyObserver("Life_ShowChange");
}

void FreeLifeAlert::OnRequestBtnClick() {
    if (GameMgr::isInLevelScene) return;
    const Ref<MainScene> home = MainScene::Instance();
    // Checked before closing, so the window stays open when there is no bar to lead to.
    if (!home || !home->mainSceneBottomUI) return;
    BaseAlert::OnCloseBtn();
    home->mainSceneBottomUI->OnTeamBtnClick();
}

void FreeLifeAlert::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    ObserverMgr::notifyObserver("Life_ShowChange");
}
