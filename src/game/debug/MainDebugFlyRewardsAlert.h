// The console's window that plays the game's four reward presentations with a set of 1 to 17 entries. It credits
// nothing: the presentations only show rewards and their flight.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <vector>

class ButtonEx;
class TextLabelEx;
struct RewardConfigSet;

class MainDebugFlyRewardsAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/MainDebugFlyRewardsAlert";

    void OnAddBtnClicked();
    void OnReduceBtnClicked();
    void SetCount();
    void OnRewardBtn1Clicked();
    void OnRewardBtn2Clicked();
    void OnRewardBtn3Clicked();
    void OnRewardBtn4Clicked();
    // 500 coins, then one each of the list's items, then the three start boosters for an hour.
    RewardConfigSet Rewards() const;
    int Count() const { return _count; }

    Ref<TextLabelEx> _rewardCount;
    Ref<ButtonEx> _addBtn, _reduceBtn, _rewardBtn1, _rewardBtn2, _rewardBtn3, _rewardBtn4, _closeBtn;

protected:
    void OnCreate() override;

private:
    void ShowGiftBox(std::string box, std::string window, bool opens);

    int _count = 1;
    std::vector<int> _rewardList{2, 21, 22, 23, 11, 12, 13, 14, 41, 61, 62, 63, 64, 65};

    COMPONENT(MainDebugFlyRewardsAlert, BaseAlert);
};
