// The hamburger cup's milestone bar in its leaderboard: every milestone reached since the bar was last shown is granted
// as it shows, the rewards are kept for the flight when the window closes, and the bar fills to the next milestone.
#pragma once

#include "engine/scene/Component.h"
#include "game/rewards/RewardConfig.h"

#include <optional>

class ProgressEx;
class TextLabelEx;
struct FiftyRewardVo;

class LevelHamburgerCollectBar final : public Component {
public:
    Ref<ProgressEx> _progress;
    Ref<Node> _completedObj, _rewardRoot;
    Ref<TextLabelEx> _completedTxt, _rewardTxt;

    int _lastShowLv = 0;
    int _curShowLv = 0;
    int _addCount = 0;
    const FiftyRewardVo* _curRewardVo = nullptr;

    // Grants the milestones reached since the last showing, in the frame that notes the showing.
    void SetData();
    const std::optional<RewardConfigSet>& CollectRewardCfgSet() const { return _collectRewardCfgSet; }

private:
    void ShowSegment(int level, int cups, bool isAnimated);
    void ShowCompleted();
    std::optional<RewardConfigSet> _collectRewardCfgSet;

    COMPONENT(LevelHamburgerCollectBar, Component);
};
