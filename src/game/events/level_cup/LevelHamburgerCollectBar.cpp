#include "game/events/level_cup/LevelHamburgerCollectBar.h"

#include "engine/core/Format.h"
#include "game/config/EventTables.h"
#include "game/core/EventMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ProgressEx.h"

FIELDS(LevelHamburgerCollectBar, REQUIRED(_progress), OPTIONAL(_completedObj), OPTIONAL(_rewardRoot),
       OPTIONAL(_completedTxt), OPTIONAL(_rewardTxt));

namespace {

int Milestones() { return int(ActivityMgr::HamburgerCupCollectRewards.size()); }
int RankOf(int row) { return row < 0 ? 0 : ActivityMgr::GetLevelHamburgerCollectNum(row + 1); }

}

void LevelHamburgerCollectBar::SetData() {
    ActivityMgr::InitCupRewards();
    ActivityData& data = PlayerData::GetActivityData();
    // The first showing of a cup starts from its count: what was passed before is not paid by the bar.
    if (data.LevelHamburgerLastCupNum <= 0) data.LevelHamburgerLastCupNum = data.LevelHamburgerCupNum;
    const int last = data.LevelHamburgerLastCupNum;
    const int cups = data.LevelHamburgerCupNum;
    _lastShowLv = ActivityMgr::GetLevelHamburgerCollectLv(last);
    _curShowLv = ActivityMgr::GetLevelHamburgerCollectLv(cups);
    _addCount = std::max(0, _curShowLv - _lastShowLv);
    if (_lastShowLv < Milestones() && _addCount > 0) {
        ActivityFingerGuideData guides = PlayerData::GetActivityFingerGuideData();
        if (guides.GetCurActivityGuide() == ActivityType::LevelCup2) {
            guides.SetActivityGuideSuccess(ActivityType::None);
            PlayerData::SetActivityFingerGuideData(guides);
        }
        for (int row = _lastShowLv; row < _curShowLv; ++row) {
            const FiftyRewardVo* milestone = ActivityMgr::GetLevelHamburgerCollectReward(row);
            if (!milestone) continue;
            const RewardConfigSet rewards = RewardConfigSet::ParseStr(milestone->Reward);
            RewardU::PickReward(rewards);
            if (!_collectRewardCfgSet) _collectRewardCfgSet = RewardConfigSet();
            _collectRewardCfgSet->MeregeRewardConfigSet(rewards, false);
            EventMgr::RuvEvent2("Fifty_Burger", "Reward", Format("Reward_{0}", row + 1));
        }
    }
    // The grants and the count they were paid for are saved together.
    data.LevelHamburgerLastCupNum = cups;
    data.SaveData();
    if (_curShowLv >= Milestones()) return ShowCompleted();
    ShowSegment(_curShowLv, last < RankOf(_curShowLv - 1) ? RankOf(_curShowLv - 1) : last, false);
    ShowSegment(_curShowLv, cups, true);
}

void LevelHamburgerCollectBar::ShowSegment(int level, int cups, bool isAnimated) {
    const int previous = RankOf(level - 1);
    const int target = RankOf(level) - previous;
    _curRewardVo = ActivityMgr::GetLevelHamburgerCollectReward(level);
    if (!isAnimated)
        _progress->SetData(std::max(0, cups - previous), std::max(1, target));
    else
        _progress->SetProgress(std::max(0, cups - previous), true, 0.58f, 0.5f);
    if (_rewardTxt && _curRewardVo)
        if (const std::optional<RewardConfig> first = RewardConfig::ParseStr(_curRewardVo->Reward))
            _rewardTxt->SetTextStr(Format("x{0}", first->rewardCount));
    if (_completedObj) _completedObj->SetActive(false);
}

void LevelHamburgerCollectBar::ShowCompleted() {
    const int rows = Milestones();
    if (rows >= 2) _progress->SetData(RankOf(rows - 1) - RankOf(rows - 2), RankOf(rows - 1) - RankOf(rows - 2));
    if (_rewardRoot) _rewardRoot->SetActive(false);
    if (_completedObj) _completedObj->SetActive(true);
}
