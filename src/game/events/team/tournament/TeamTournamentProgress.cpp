/*
 * Turns a tournament score into bar fill, pays the rewards of the steps reached and plays the
 * opening of their boxes. A bar's Init places the fill and sets up its boxes; PlayAnimationToNext
 * then finds the next step and tweens to it, and PlayRewardAni takes the step index left in
 * _rewardIdx, saves that step as shown and has its box pay out. The loop bar can run through
 * PlayLoopSegments instead, which saves one filled loop after another. Whether a box is claimed
 * follows from the saved LastShowTeamTournamentScore, not from the actual score, so a step can be
 * reached and still wait for its animation.
 */
#include "game/events/team/tournament/TeamTournamentProgress.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/OpenCardPackAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/social/PlayerTeamData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

FIELDS(TeamTournamentRewardBox, REQUIRED(_boxImg), REQUIRED(_completeObj), REQUIRED(_targetObj),
       REQUIRED(_targetNumTxt), REQUIRED(_rewardBtn));
// The loop bar uses the first box alone, so the other three are optional, and code that reaches
// them has to check for null.
FIELDS(TeamTournamentProgress, REQUIRED(_progress), REQUIRED(_rewardBox1), OPTIONAL(_rewardBox2), OPTIONAL(_rewardBox3),
       OPTIONAL(_rewardBox4), OPTIONAL(_descTxt), OPTIONAL(_collectItemBtn));

namespace {

const std::vector<const TeamTournamentRewardVo*>& Steps() { return ActivityMgr::TeamTournamentCollectRewards; }
PlayerTeamData& Holder() { return PlayerData::GetTeamData(); }

// An index outside the list gives 0, which GetStagedFillRatio treats as an unusable threshold, so
// a short step list leads to its fallback instead of an out-of-range access.
int CountAt(int idx) { return idx >= 0 && idx < int(Steps().size()) ? Steps().at(size_t(idx))->Count : 0; }

// A reward text of "1" or "2" names a title and pays nothing.
bool PaysItems(const std::string& reward) { return !reward.empty() && reward != "1" && reward != "2"; }

}

// ---- a box ----

void TeamTournamentRewardBox::OnEnable() { _rewardBtn->OnClick({this, &TeamTournamentRewardBox::OnRewardBtnClick}); }
void TeamTournamentRewardBox::OnDisable() { _rewardBtn->onClick.Clear(); }

// Can run again on the same box. An index outside the step list returns before any field changes,
// so the box keeps its former state.
void TeamTournamentRewardBox::Init(int idx, bool isTimeEnd, bool isFinished, const RewardConfigSet*,
                                   TournamentTipCallback showTxtTip, TournamentRewardTipCallback showRewardTxtTip) {
    if (idx < 0 || idx >= int(Steps().size())) return;
    _isTimeEnd = isTimeEnd;
    _isFinished = isFinished;
    _onShowTxtTip = std::move(showTxtTip);
    _onShowRewardTxtTip = std::move(showRewardTxtTip);
    _idx = idx;
    _rewardVo = Steps().at(size_t(idx));
    // The last step shows the score from ActivityMgr and stops here: _rewardCfg and _isClaimed are
    // left as they were, and no icon is loaded.
    if (idx >= int(Steps().size()) - 1) {
        _targetNumTxt->SetTextStr(NumberU::GetHumenReadStr(ActivityMgr::TeamTournamentLastStepScore));
        return;
    }
    int points = 0;
    const std::string reward = ActivityMgr::GetTeamTournamentRewards(idx, points);
    // Cleared first because a step that names a title parses nothing below, and the reward of an
    // earlier Init must not stay payable.
    _rewardCfg.reset();
    if (PaysItems(reward)) {
        _rewardCfg = RewardConfigSet::ParseStr(reward);
        // A reward with a card pack shows its own icon only while the card feature can be shown;
        // otherwise a general box icon replaces it. A reward with several entries keeps the sprite
        // the box already has.
        const bool cardsShown = CardMgr::Instance() && CardMgr::Instance()->CanShowCardMain();
        if (cardsShown || !CardMgr::HaveCardPackReward(*_rewardCfg)) {
            if (_rewardCfg->Count() == 1) {
                const RewardConfig& one = _rewardCfg->rewardConfigList.front();
                AddNeedUnloadPath(ResU::LoadSpriteFromPath(
                    _boxImg, ResU::GetLoadItemIdSprite2Path(one.itemId, one.rewardCount, int(one.rewardTime))));
            }
        } else {
            AddNeedUnloadPath(ResU::LoadSpriteFromPath(_boxImg, RewardU::GetRewardBoxIcon(1, false)));
        }
    }
    _targetNumTxt->SetTextStr(NumberU::GetHumenReadStr(points));
    // Compares with the score already shown to the player: with a step at 40, a shown score of 25
    // leaves the box unclaimed even if the real score is 60.
    _isClaimed = Holder().LastShowTeamTournamentScore >= _rewardVo->Count;
    if ((_isTimeEnd || _isFinished) && Holder().TournamentScore <= 0) {
        _completeObj->SetActive(false);
    } else {
        // Mark and box image swap places once the step is claimed, except on the stage-ending
        // boxes, which keep their image and never get the mark here.
        _completeObj->SetActive(_isClaimed && !IsLastTier());
        _boxImg->node->SetActive(IsLastTier() || !_isClaimed);
    }
}

bool TeamTournamentRewardBox::HasReward() const { return Holder().TournamentScore >= 1 && !_isClaimed; }

Ref<Node> TeamTournamentRewardBox::GetShovelRect() const { return _targetObj ? _targetObj->Find("Image") : nullptr; }

bool TeamTournamentRewardBox::ContainsCardPack(const std::string& rewardStr) {
    for (const std::string& part : Strings::Split(rewardStr, '|')) {
        // The id is the text before the first '_': "12_3|40_1" checks 12 and 40. A part without
        // '_' is parsed whole, and one that is no number is skipped.
        const std::optional<int> id = Strings::ParseInt(part.substr(0, part.find('_')));
        if (id && CardMgr::IsCardPack(*id)) return true;
    }
    return false;
}

void TeamTournamentRewardBox::OnRewardBtnClick() {
    // A claimed box whose image is still active answers with a fixed tip, as a remaining count
    // would mean nothing there.
    if (_isClaimed && _boxImg->node->ActiveSelf()) {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2005534"), 0, 250, 60);
        return;
    }
    if (_isClaimed || _idx < 0 || _idx > 8 || !_rewardVo) return;
    const int have = std::max(0, Holder().TournamentScore);
    // Clamped so that a step already reached but not yet claimed reads 0 instead of a negative
    // count.
    const int remain = std::max(0, _rewardVo->Count - have);
    const Vec3 below = _boxImg->node->Position() - Vec3(0, 0.2f, 0);
    // One direction for each of the first three boxes of a stage; boxes 4 to 6 subtract 4 to use
    // the same table.
    static constexpr DirectionType kSide[] = {DirectionType::LeftDown, DirectionType::Down, DirectionType::RightDown};
    if (_idx <= 2) {
        if (_onShowTxtTip)
            _onShowTxtTip(node, below, LanguageMgr::GetFormatTextByCount(remain, "2005512", "2005513", "2005514"),
                          kSide[_idx]);
    } else if (_idx >= 4 && _idx <= 6) {
        if (_onShowRewardTxtTip)
            _onShowRewardTxtTip(node, below, _rewardCfg.value_or(RewardConfigSet()),
                                LanguageMgr::GetFormatTextByCount(remain, "2005512", "2005513", "2005514"),
                                kSide[_idx - 4]);
    } else if (_idx == 3 || _idx == 7) {
        if (_onShowTxtTip)
            _onShowTxtTip(node, below,
                          LanguageMgr::GetFormatTextByCount(remain, "2005515", "2005516", "2005517",
                                                            LanguageMgr::GetText(_idx == 3 ? "2005521" : "2005522")),
                          DirectionType::RightDown);
    } else if (_onShowTxtTip) {
        const int s = have, c = ActivityMgr::TeamTournamentCollectStage2Count,
                  n = ActivityMgr::TeamTournamentLastStepCount;
        // Items left in the current loop. With c = 100, n = 30 and s = 170, 70 % 30 = 10, so 20
        // are missing. Below c the remainder is zero or negative, and the clamp makes it a full
        // loop of 30. Exactly at a loop's end, the next whole loop is counted.
        const int missing = n >= 1 ? n - std::max(0, (s - c) % n) : n;
        _onShowTxtTip(node, _rewardBtn->node->Position() + Vec3(0, 0.2f, 0),
                      LanguageMgr::GetFormatTextByCount(missing, "2005518", "2005519", "2005520"),
                      DirectionType::RightUp);
    }
}

void TeamTournamentRewardBox::CliamReward(Callback<bool> onComplete) {
    if (node->ActiveInHierarchy()) {
        StartRoutine(OpenRoutine(std::move(onComplete)));
        return;
    }
    // The step was marked shown already: its reward is paid even without the animation.
    if (_rewardCfg && !_isClaimed && _idx >= 0 && _idx <= 7) {
        // Set before paying, so a second call on this inactive path finds the box claimed and pays
        // nothing.
        _isClaimed = true;
        RewardU::PickReward(*_rewardCfg);
        PlayerData::SaveCoinAndItem();
    }
    onComplete(false);
}

// Pays and saves before the first wait. If the routine is stopped during the animation, the reward
// is already in the player's data.
Routine TeamTournamentRewardBox::OpenRoutine(Callback<bool> onComplete) {
    if (_idx < 0 || _idx > 7) {
        onComplete(false);
        co_return;
    }
    _isClaimed = true;
    // A copy, because a new Init during the waits below may replace _rewardCfg while the pack
    // window still needs the reward that was paid.
    const std::optional<RewardConfigSet> reward = _rewardCfg;
    if (reward) {
        RewardU::PickReward(*reward);
        PlayerData::SaveCoinAndItem();
    }
    // Read before any tween starts, since these are the scales the box and the mark have to return
    // to.
    const Vec3 boxScale = _boxImg->node->LocalScale(), markScale = _completeObj->LocalScale();
    bool hasPack = false;
    float startedAt = Time::UnscaledNow();
    if (reward) {
        hasPack = CardMgr::HaveCardPackReward(*reward);
        startedAt = Time::UnscaledNow();
        AddNeedUnloadPath(RewardU::PopUpBoxRewards2(*reward, _rewardBtn->node->Parent(), _rewardBtn->node->Position(),
                                                    80, 120, 80, true, 0.68f, false, {}));
    }
    co_await Seconds(0.05f);
    // The mark starts at scale 0 so that it can grow while the box shrinks. Stage-ending boxes
    // show no mark and only pulse to 1.1 and back.
    if (!IsLastTier()) {
        _completeObj->SetLocalScale(Vec3(0));
        _completeObj->SetActive(true);
    }
    Tween::Scale(_boxImg->node, boxScale * 1.1f, 1.0f / 30);
    co_await Seconds(0.033333335f);
    Tween::Scale(_boxImg->node, IsLastTier() ? boxScale : Vec3(0), 0.1f);
    Tween::Scale(_completeObj, markScale, 0.1f);
    if (!hasPack) {
        // Without a pack the caller goes on after one frame and does not wait for the 0.1 s tweens
        // to end.
        co_await NextFrame();
        onComplete(false);
        co_return;
    }
    // Time for the popped rewards to be seen before the pack window covers them, counted from the
    // pop-up and not from here: a Count() of 3 gives 0.75 + 0.5 = 1.25 s. hasPack is set only when
    // a reward exists, so reward can be read.
    const float until = startedAt + float(reward->Count()) * 15 / 60 + 0.5f;
    co_await Until([until] { return Time::UnscaledNow() >= until; });
    ShowCardPackThenComplete(*reward, std::move(onComplete));
}

void TeamTournamentRewardBox::ShowCardPackThenComplete(RewardConfigSet rewards, Callback<bool> onComplete) {
    // One entry for each pack to open: a reward of 3 packs adds its level three times, and a count
    // below 1 still opens one.
    std::vector<int> levels;
    for (const RewardConfig& r : rewards.rewardConfigList)
        if (CardMgr::IsCardPack(r.itemId))
            for (int i = 0; i < std::max(1, r.rewardCount); ++i)
                levels.push_back(CardMgr::GetCardPackLevelByItemId(r.itemId));
    if (levels.empty()) return onComplete(false);
    // Finishing happens once, whichever way the pack window ends.
    const auto done = std::make_shared<bool>(false);
    // The flag is shared by the copies of this lambda, so the first call wins and later ones
    // return. The completion is first offered to CheckCompleteDeckNotify and is run here only when
    // that returns false or there is no CardMgr.
    const auto finish = [done, onComplete](bool closed) {
        if (std::exchange(*done, true)) return;
        const Callback<> complete = Unowned([onComplete, closed] { onComplete(closed); });
        if (!CardMgr::Instance() || !CardMgr::Instance()->CheckCompleteDeckNotify(complete)) complete();
    };
    UIMgr::Instance()->ShowAlert("Prefabs_remote/UI/Card/Common/OpenCardPackAlert",
                                 Unowned([levels, finish](Ref<BaseAlert> window) {
                                     const Ref<OpenCardPackAlert> packs = window.As<OpenCardPackAlert>();
                                     // A window of another type, or one that fails to load, still
                                     // has to finish, or the caller would wait for onComplete
                                     // forever.
                                     if (!packs) return finish(false);
                                     packs->OpenCardPacks(levels, "", Unowned([finish] { finish(true); }), false);
                                 }),
                                 {.openAnimation = 1,
                                  .showBlackBgType = 1,
                                  .loadFailed = Unowned([finish](const std::string&) { finish(false); })});
}

// ---- a bar ----

void TeamTournamentProgress::OnEnable() {
    if (_collectItemBtn) _collectItemBtn->OnClick({this, &TeamTournamentProgress::OnCollectItemClick});
}

void TeamTournamentProgress::OnDisable() {
    if (_collectItemBtn) _collectItemBtn->onClick.Clear();
}

// Piecewise linear between the fixed ratios. With thresholds 10, 30, 60 and 100, a count of 45
// gives 0.5 + 15 * 0.27 / 30 = 0.635. Equal neighbours cannot divide by zero, because the branch
// above them has already returned for such a count.
float TeamTournamentProgress::GetStagedFillRatio(int curCount, int t1, int t2, int t3, int t4, int stage1Base) {
    const float count = float(curCount);
    // Thresholds that fall or are below 1 cannot be split into stages, so the count is set against
    // t4 alone, or gives 0 when t4 is not positive.
    if (t4 < t3 || t3 < t2 || t2 < t1 || t1 < 1 || t2 < 1 || t3 < 1 || t4 < 1)
        return t4 > 0 ? std::clamp(count / float(t4), 0.f, 1.f) : 0.f;
    if (curCount >= t4) return STAGE_RATIO_4;
    if (curCount > t3) return STAGE_RATIO_3 + (count - float(t3)) * 0.23f / float(t4 - t3);
    if (curCount > t2) return STAGE_RATIO_2 + (count - float(t2)) * 0.27f / float(t3 - t2);
    if (curCount > t1) return STAGE_RATIO_1 + (count - float(t1)) * 0.27f / float(t2 - t1);
    // The base is where the first segment starts: with base 100 and t1 = 150, a count of 120 gives
    // 20 * 0.23 / 50 = 0.092. A base outside 0 to t1 - 1 is dropped, which keeps the divisor at 1
    // or more.
    const int b = stage1Base >= 0 && stage1Base < t1 ? stage1Base : 0;
    const float from = curCount < b ? 0.f : float(std::min(curCount, t1) - b);
    return from * 0.23f / float(t1 - b);
}

// Rounds instead of truncating, since a float product just under a whole number would leave the
// bar one unit short of a threshold.
int TeamTournamentProgress::StagedValue(float ratio) { return int(std::nearbyint(float(STAGE_VIRTUAL_MAX) * ratio)); }

float TeamTournamentProgress::RatioOf(int count) const {
    const int first = _level == 2 ? 4 : 0;
    return GetStagedFillRatio(count, CountAt(first), CountAt(first + 1), CountAt(first + 2), CountAt(first + 3),
                              _level == 2 ? ActivityMgr::TeamTournamentCollectStage1Count : 0);
}

void TeamTournamentProgress::Init(int level, TournamentTipCallback showTxtTip,
                                  TournamentRewardTipCallback showRewardTxtTip, int initScore) {
    _onShowTxtTip = showTxtTip;
    _level = level;
    if (initScore < 0) initScore = Holder().TournamentScore;
    _score = initScore;
    _rewardIdx = ActivityMgr::GetTeamTournamentRewardIdx(initScore);
    const std::array boxes{_rewardBox1, _rewardBox2, _rewardBox3, _rewardBox4};
    if (level == 1 || level == 2) {
        const int first = level == 1 ? 0 : 4;
        // Only level 2 hands on the reward tip, as boxes 4 to 6 are the ones that call it.
        for (int i = 0; i < 4; ++i)
            if (boxes.at(size_t(i)))
                boxes.at(size_t(i))->Init(first + i, false, false, nullptr, showTxtTip,
                                          level == 2 ? showRewardTxtTip : TournamentRewardTipCallback());
        SetStagedProgress(initScore, first, first + 1, first + 2, first + 3);
        const int stageEnd =
            level == 1 ? ActivityMgr::TeamTournamentCollectStage1Count : ActivityMgr::TeamTournamentCollectStage2Count;
        // The text counts from the player's real score even when initScore puts the bar lower, so
        // it can be ahead of the fill until the animation catches up.
        RefreshDescTxt(std::max(0, stageEnd - Holder().TournamentScore), level == 1 ? "2005521" : "2005522");
        return;
    }
    _rewardBox1->Init(8, false, false, nullptr, showTxtTip, {});
    const int s2 = ActivityMgr::TeamTournamentCollectStage2Count, loop = ActivityMgr::TeamTournamentLastStepCount;
    // With s2 = 100, loop = 30 and a score of 170, e is 10 and _loopOrigin is 160, the score at
    // which this loop began. A score below s2 counts as s2, giving an empty bar. A loop length
    // below 1 gives e = 0 and a maximum of 1.
    const int m = std::max(s2, initScore);
    const int e = loop >= 1 ? (m - s2) % loop : 0;
    _loopOrigin = m - e;
    _progress->SetData(e, std::max(loop, 1));
    if (_descTxt) _descTxt->SetTextId(Holder().IsTeamTournamentNotAllowed() ? "2005507" : "2005524");
}

void TeamTournamentProgress::SetStagedProgress(int curCount, int idx1, int idx2, int idx3, int idx4) {
    // With too few steps the bar keeps its present data.
    if (idx4 >= int(Steps().size())) return;
    (void)idx1, (void)idx2, (void)idx3;
    _progress->SetData(StagedValue(RatioOf(curCount)), STAGE_VIRTUAL_MAX);
}

// Also moves _rewardIdx to the step found, which PlayRewardAni pays next. The comparison is
// strict, so a step equal to _score counts as passed. On -1 the index stays unchanged.
int TeamTournamentProgress::GetNextRewardScore() {
    if (_level != 1 && _level != 2) return -1;
    const int first = _level == 1 ? 0 : 4;
    for (int i = first; i < first + 4 && i < int(Steps().size()); ++i)
        if (Steps().at(size_t(i))->Count > _score) {
            _rewardIdx = i;
            return Steps().at(size_t(i))->Count;
        }
    return -1;
}

// Returns the number of the step being approached, counted from 1 (index 2 gives 3), or -1 when a
// target score was given or no step is left.
int TeamTournamentProgress::PlayAnimationToNext(int targetScore, float duration, Callback<> onComplete) {
    if (targetScore > 0) {
        PlayAnimationTo(targetScore, duration, std::move(onComplete));
        return -1;
    }
    if (_level == 3) return -1;
    const int next = GetNextRewardScore();
    const size_t needed = _level == 1 ? 4 : 8;
    if (next >= 0 && Steps().size() >= needed) {
        TweenProgress(StagedValue(RatioOf(next)), duration, std::move(onComplete));
        return _rewardIdx + 1;
    }
    onComplete();
    return -1;
}

void TeamTournamentProgress::PlayAnimationTo(int targetScore, float duration, Callback<> onComplete) {
    if (_level == 1 || _level == 2) {
        if (Steps().size() < (_level == 1 ? 4u : 8u)) return onComplete();
        return TweenProgress(StagedValue(RatioOf(targetScore)), duration, std::move(onComplete));
    }
    const int loop = ActivityMgr::TeamTournamentLastStepCount, s2 = ActivityMgr::TeamTournamentCollectStage2Count;
    if (loop <= 0) return onComplete();
    const int r = (std::max(s2, targetScore) - s2) % loop;
    // A remainder of 0 is the end of a loop and is shown as a full bar: with s2 = 100 and loop =
    // 30, a target of 160 gives 30, and 170 gives 10.
    const int target = r == 0 ? loop : r;
    if (target > _progress->CurValue()) return TweenProgress(target, duration, std::move(onComplete));
    // The bar cannot run backwards, so it first fills, drops to 0 and then climbs: from 25 to a
    // target of 10 it goes 25 to 30, then 0 to 10. Each part takes the full duration.
    TweenProgress(loop, duration, {this, [this, loop, target, duration, onComplete] {
                                       _progress->SetData(0, loop);
                                       TweenProgress(target, duration, onComplete);
                                   }});
}

void TeamTournamentProgress::TweenProgress(int target, float duration, Callback<> onComplete) {
    // Only growth is animated. When the bar is already at or past the target, onComplete runs
    // before this method returns, so callers must be ready for that.
    if (_progress->CurValue() < target) {
        _progress->SetProgress(target, true, duration, std::max(duration, 0.5f), std::move(onComplete));
        return;
    }
    _progress->SetProgress(target, false, ProgressEx::kFullBarSeconds, ProgressEx::kLeastSeconds);
    onComplete();
}

void TeamTournamentProgress::PlayRewardAni(Callback<bool> onComplete) {
    // Kept in a local because _rewardIdx moves on before the box is opened; GetClaimedShovelRect
    // later finds the box at _rewardIdx - 1. Index 8 has no box in GetRewardBox and just completes
    // with false.
    const int index = _rewardIdx;
    if (index < 0 || index >= int(Steps().size())) return onComplete(false);
    const Ref<TeamTournamentRewardBox> box = GetRewardBox(index);
    _score = Steps().at(size_t(index))->Count;
    _rewardIdx = index + 1;
    SaveShownScore(_score);
    if (box) return box->CliamReward(std::move(onComplete));
    onComplete(false);
}

void TeamTournamentProgress::SaveShownScore(int shown) {
    PlayerTeamData& own = Holder();
    // The shown score only rises, and nothing is written when it would stay the same or fall.
    if (shown <= 0 || own.LastShowTeamTournamentScore >= shown) return;
    own.LastShowTeamTournamentScore = shown;
    own.SaveData();
}

Routine TeamTournamentProgress::PlayLoopSegments(int targetScore, float duration, Callback<int> onLoopFilled) {
    const int loop = ActivityMgr::TeamTournamentLastStepCount;
    if (loop < 1 || _level != 3) co_return;
    // With _loopOrigin 160, loop 30 and a target of 215, the first round fills to 190 and reports
    // it, and the second stops at 25 of 30. A target of exactly 190 ends after the first round
    // with an empty bar. The limit of 64 bounds the rounds of one call.
    for (int round = 0; round < 64 && _loopOrigin < targetScore; ++round) {
        const int loopEnd = _loopOrigin + loop;
        if (_progress->CurValue() >= loop) _progress->SetData(0, loop);
        // May already be true when the wait begins, since TweenProgress completes at once for a
        // bar that stands at its target.
        bool done = false;
        if (targetScore < loopEnd) {
            TweenProgress(std::clamp(targetScore - _loopOrigin, 0, loop), duration, {this, [&done] { done = true; }});
            co_await Until([&done] { return done; });
            _score = targetScore;
            co_await Seconds(1.2f);
            co_return;
        }
        TweenProgress(loop, duration, {this, [&done] { done = true; }});
        co_await Until([&done] { return done; });
        // Origin, score and saved value move on before the callback and the pause, so a routine
        // stopped after this point does not replay the loop.
        _loopOrigin = loopEnd;
        _score = loopEnd;
        SaveShownScore(loopEnd);
        _progress->SetData(loop, loop);
        if (onLoopFilled) onLoopFilled(loopEnd);
        co_await Seconds(1.2f);
        // The bar may have gone during the pause.
        if (!_progress) co_return;
        _progress->SetData(0, loop);
    }
}

Ref<TeamTournamentRewardBox> TeamTournamentProgress::GetRewardBox(int idx) const {
    // Steps 0 to 7 share four boxes, so 5 gives _rewardBox2; the step of the loop bar is not
    // looked up here.
    if (idx < 0 || idx > 7) return nullptr;
    const std::array boxes{_rewardBox1, _rewardBox2, _rewardBox3, _rewardBox4};
    return boxes.at(size_t(idx % 4));
}

Ref<Node> TeamTournamentProgress::GetRewardRect(int idx) const {
    const Ref<TeamTournamentRewardBox> box = GetRewardBox(idx);
    return box ? box->node : nullptr;
}

Ref<Node> TeamTournamentProgress::GetClaimedShovelRect() const {
    if (_level == 3) return _rewardBox1 ? _rewardBox1->GetShovelRect() : nullptr;
    if (_rewardIdx < 1 || _rewardIdx > 8) return nullptr;
    const Ref<TeamTournamentRewardBox> box = GetRewardBox(_rewardIdx - 1);
    return box ? box->GetShovelRect() : nullptr;
}

Ref<Node> TeamTournamentProgress::CollectItemRect() const { return _collectItemBtn ? _collectItemBtn->node : nullptr; }

void TeamTournamentProgress::Kill() {
    if (_progress) _progress->Kill();
}

void TeamTournamentProgress::RefreshDescTxt(int remainCount, const std::string& titleKey) {
    if (!_descTxt) return;
    // Checked before the count, so a player who may not take part sees that text even when nothing
    // remains.
    if (Holder().IsTeamTournamentNotAllowed()) return _descTxt->SetTextId("2005507");
    if (remainCount == 0) return _descTxt->SetTextOverId("");
    _descTxt->SetTextOverId(
        LanguageMgr::GetFormatTextByCount(remainCount, "2005509", "2005510", "2005511", LanguageMgr::GetText(titleKey)),
        true);
}

void TeamTournamentProgress::OnCollectItemClick() {
    if (!_collectItemBtn || !_onShowTxtTip) return;
    const bool loop = _level == 3;
    // The loop bar's tip opens above the button, the stage bars' below it, and the direction
    // changes to match.
    _onShowTxtTip(_collectItemBtn->node, _collectItemBtn->node->Position() + Vec3(0, loop ? 0.2f : -0.2f, 0),
                  LanguageMgr::GetText("2005535"), loop ? DirectionType::LeftUp : DirectionType::LeftDown);
}
