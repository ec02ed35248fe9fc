// The ladder's tier panel above the board of the rank tab: the tier reached, the progress to the next and its reward.
// It first shows what the player saw last, then plays on to the tier held now, through every tier gained since.
#pragma once

#include "engine/scene/Routine.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"

class ButtonEx;
class LadderTier;
class ProgressEx;
class RewardBoxContentTip;
class TextLabelEx;

class LadderInfo final : public ResAutoUnloadComponent {
public:
    static constexpr float kFillSeconds = 0.58f, kLeastFillSeconds = 0.5f;

    Ref<ButtonEx> _tipBtn, _tierBtn, _nextTierBtn;
    Ref<TextLabelEx> _descTxt;
    Ref<Node> _tierProgressBg;
    Ref<ProgressEx> _tierProgress;
    Ref<Node> _progressTierObj, _curTierObj;
    Ref<TextLabelEx> _curTierNameTxt, _curMaxTierNameTxt;
    Ref<RewardBoxContentTip> _rewardTip;
    Ref<Node> _progressEff;

    static void PreLoad(ResQueuePtr queue);
    void UpdateUILayout();
    // The tier and progress shown when the tab last showed them.
    void RefreshLastShownLadderInfo();
    // Plays the progress from what was shown last to what the player holds now, then calls back.
    void RefreshLadderInfo(Callback<> onEnd);
    // Shows the player's tier and progress at once.
    void RefreshLadderInfo_Force();
    void RefreshLanguage();
    void RefreshTierName(int tierId);
    void RefreshLastShownProgress(int tierId, int totalCount);
    void RefreshTierRewardTip(int tierId);
    void LoadTierIcon(int tierId, bool isNextTier, bool showMask);
    void ApplyTierIcon(Ref<Node> made, int tierId, bool isNextTier, bool showMask);
    void ShowNextTip(int count, int tierId, bool isNeedKeep);
    // The text of the items still missing, by the count and the language's plural forms.
    static std::string GetTipTxt(int count, bool isNeedKeep);
    void OnTierRewardTipReady();
    void OnTipBtnClick();
    void OnNextTierBtnClick();

    bool IsShowingLastInfo() const { return _isShowingLastInfo; }
    bool IsForbidClick() const { return _isForbidClick; }
    int CurCount() const { return _curCount; }
    int CurTierId() const { return _curTierId; }
    int CurNextNeedCount() const { return _curNextNeedCount; }
    bool IsNeedKeep() const { return _isNeedKeep; }
    bool IsFirstOpen() const { return _isFirstOpen; }
    Ref<LadderTier> CurrentEmblem() const { return _ladderTier; }
    Ref<LadderTier> NextEmblem() const { return _nextLadderTier; }
    // How many tiers the last catch-up filled on its way, for a look from outside.
    int CatchUpPasses() const { return _catchUpPasses; }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine ShowMoreProgressAnim(int finalCurCount, int finalMaxCount, int startId, int endId);
    void ShowFull();
    void ShowDone();
    void ReleaseHomeClicks();
    void TakeLiveState(int nextSlotTier);
    // A tier's base and width on the bar, from the rows of it and of the tier below; false without them.
    static bool TierSpan(int tierId, int& base, int& width);

    Ref<LadderTier> _ladderTier, _nextLadderTier;
    Callback<> _callback;
    int _curTierId = -1, _curTierIdx = -1, _curCount = -1, _lastCount = -1;
    int _curNextNeedCount = 0;
    bool _isNeedKeep = false, _isFirstOpen = false, _isForbidClick = false, _isShowingLastInfo = false;
    int _lastShownTotalCount = 0;
    int _tierIconVersion = 0, _nextTierIconVersion = 0;
    int _rewardTipTierId = -1, _pendingRewardTipTierId = -1;
    bool _isRewardTipLoading = false;
    int _catchUpPasses = 0;

    COMPONENT(LadderInfo, ResAutoUnloadComponent);
};
