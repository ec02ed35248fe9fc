// The farm's handbook: one area a chain, each item a cell that is locked until the item was first put on the board,
// then pays 5 coins on its tap; a chain whose every item was collected offers its reward, once a run.
#pragma once

#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Image;
class OneRewardTip;
class TextLabelEx;
class Merge3HandBookAlert;

class Merge3HandbookCell final : public Component {
public:
    Ref<Node> bg;
    Ref<Image> icon;
    Ref<Node> arrow;
    Ref<Node> lockObj;
    Ref<Node> waitingFx; // found and not yet collected
    int id = 0;
    int state = 0;

    void Init(int itemId, int itemState, bool showArrow, const std::string& atlas, Callback<int> onCollect);
    void OnClickBtn();

private:
    Callback<int> clickCallback;

    COMPONENT(Merge3HandbookCell, Component);
};

class Merge3HandbookArea final : public Component {
public:
    int showType = 0;
    Ref<Node> layoutGroup;
    Ref<Merge3HandbookCell> handbookCellPrefab;
    Ref<Node> handbookRewardsRoot;
    Ref<OneRewardTip> handbookRewardPrefab;
    Ref<Node> handbookRewardBtn;
    Ref<Node> rewardCompleteBg;
    Ref<Node> claimedObj;

    // 0 some item not collected, 1 all collected and the reward waiting, 2 the reward claimed.
    int GetState() const;
    void Build(Merge3HandBookAlert& window);
    void OnClickCell(int itemId);
    void OnClickHandbookRewardBtn();

private:
    void Refresh();
    std::vector<Ref<OneRewardTip>> rewards;
    std::optional<RewardConfigSet> rewardConfigSet;
    Ref<Merge3HandBookAlert> window;

    COMPONENT(Merge3HandbookArea, Component);
};

class Merge3HandBookAlert final : public BaseAlert {
public:
    std::vector<Ref<Merge3HandbookArea>> areas;
    Ref<Node> mask;
    Ref<Node> hand;
    Callback<> closeCallback;

    void SetMaskActive(bool shown);
    void ShowClickGuide(bool shown, Vec3 position);
    void OnCloseBtn() override;
    void OnEscape() override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    COMPONENT(Merge3HandBookAlert, BaseAlert);
};
