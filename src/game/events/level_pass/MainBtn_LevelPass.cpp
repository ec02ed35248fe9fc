#include "game/events/level_pass/MainBtn_LevelPass.h"

#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/motion/TweenProperties.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"

FIELDS(MainBtn_LevelPass, OPTIONAL(_bgEff), OPTIONAL(_bgAni), REQUIRED(_cdObj), REQUIRED(_redPoint), REQUIRED(_cdTime),
       REQUIRED(_finishedObj), OPTIONAL(_descTxt), REQUIRED(_rankTxt), REQUIRED(_redPointText));

void MainBtn_LevelPass::Init(bool) { Refresh(); }

void MainBtn_LevelPass::OnEnable() {
    FirebaseDbMgr::OnLevelPassRankLoaded().Add({this, &MainBtn_LevelPass::Refresh});
    ObserverMgr::addObserver("LanguageChange", {this, &MainBtn_LevelPass::OnLanguageChange});
}

void MainBtn_LevelPass::OnDisable() {
    FirebaseDbMgr::OnLevelPassRankLoaded().Remove({this, &MainBtn_LevelPass::Refresh});
    ObserverMgr::RemoveObserver("LanguageChange", {this, &MainBtn_LevelPass::OnLanguageChange});
}

void MainBtn_LevelPass::Refresh() {
    _activityInfo = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2);
    _curState = _activityInfo.State;
    RefreshView();
}

void MainBtn_LevelPass::RefreshView() {
    const bool early = _curState < 3;
    _cdObj->SetActive(!early);
    _rankTxt->node->SetActive(!early);
    if (_descTxt) _descTxt->node->SetActive(early);
    _redPoint->SetActive(false);
    if (!early) {
        const bool running = TimeU::Now() < _activityInfo.EndTime;
        _cdTime->node->SetActive(running);
        _finishedObj->SetActive(!running);
        if (running) _cdTime->SetEndTime(_activityInfo.EndTime, {this, &MainBtn_LevelPass::OnCountdownFinishCD});
        if (const LevelPassRankData* own = FirebaseDbMgr::GetMyLevelPassRankData())
            _rankTxt->SetTextLocalizeStr(LanguageMgr::GetFormatText("2004050", own->rankIndex + 1));
    }
    const int reached = ActivityMgr::GetLevelPassCollectLv(-1) -
                        ActivityMgr::GetLevelPassCollectLv(PlayerData::GetLevelPassData().LastKeyCount);
    if (reached > 0) _redPointText->SetTextStr(NumberU::GetHumenReadStr(reached));
    _redPoint->SetActive(reached > 0);
    ShowFirstAni(PrefsU::GetInt(LevelPassEnterScene::kEnterPref, -1) < 1);
}

void MainBtn_LevelPass::OnLanguageChange() {
    RefreshView();
    if (_descTxt) _descTxt->RefreshStyle(true);
}

void MainBtn_LevelPass::OnCountdownFinishCD() {
    _cdTime->node->SetActive(false);
    _finishedObj->SetActive(true);
}

void MainBtn_LevelPass::ShowFirstAni(bool isShow) {
    if (_isAniShowed == isShow) return;
    _isAniShowed = isShow;
    if (_bgEff) _bgEff->SetActive(isShow);
    if (!_bgAni) return;
    _bgAni->SetEnabled(isShow);
    if (!isShow) _bgAni->node->SetLocalScale(1.0f);
}
