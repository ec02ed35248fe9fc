// Tips that show rewards: what a chest holds, with plus signs between its rewards and a profile item large on the
// left; and which events' collectables a double-reward time multiplies.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/rewards/tips/ContentBaseTip.h"

#include <deque>

class CanvasGroup;
class Image;

class RewardBoxContentTip final : public ContentBaseTip {
public:
    static constexpr std::string_view RewardPrefabPath = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip";

    std::vector<Ref<Node>> rewardContainerArray;
    Ref<Node> plusSample;
    Ref<Node> plusSample2;
    Ref<Node> bigRewardContainer;
    Ref<Node> rewardLayoutGroup;
    int shiftLineThreshold = 4;
    int maxCountPerRow = 6;
    Ref<CanvasGroup> m_canvasGroup;

    // The same rewards again only show; `callback` runs once the cells are placed.
    void Init(const RewardConfigSet& rewardConfigSet, bool isShow, DirectionType direction, Ref<Node> go,
              Callback<> callback = {});
    void Show(Ref<Node> go) override;
    void Show() override;
    void AutoShow(Ref<Node> go) override;
    void Hide(bool isAni = true) override;
    void SetHideCallback(Callback<> callback) { m_hideCallback = std::move(callback); }
    void SetBgWidth(float width);
    // The cells of the rewards last given are placed, so that a show shows them.
    bool IsLoaded() const { return m_isPreloadEnd; }
    // The rewards last given.
    const std::optional<RewardConfigSet>& Rewards() const { return m_curRewardConfigSet; }

    // Which row a cell takes, and whether a plus sign follows it; false and -1 past the last row.
    static bool GetContainerIndex(int index, int totalCount, int threshold, int maxPerRow, int containers,
                                  int& containerIndex);

protected:
    void OnDestroy() override;

private:
    void OnRewardItemLoaded(const std::string& path, Template cell);
    void PlaceCell(const Template& cell, Ref<Node> parent, const RewardConfig& entry, float scale);
    void SetPadding(Insets padding);

    std::optional<RewardConfigSet> m_curRewardConfigSet;
    bool m_isPreloadEnd = false;
    std::deque<RewardConfig> m_pendingQueue;
    int m_itemCount = 0;
    bool m_isShowProfileItem = false;
    int m_shiftLineThreshold = 4;
    int m_maxCountPerRow = 6;
    Callback<> m_callback;
    Callback<> m_hideCallback;
    bool wantsShow = false;
    std::string templatePath;

    COMPONENT(RewardBoxContentTip, ContentBaseTip);
};

// One collectable's icon with its multiple.
class DoubleReward final : public ResAutoUnloadComponent {
public:
    Ref<Image> rewardIcon;
    Ref<TextLabelEx> rewardCount;

    void SetData(std::string_view icon, int multiple, const std::shared_ptr<class ResQueue>& queue);

    COMPONENT(DoubleReward, ResAutoUnloadComponent);
};

class DoubleRewardContentTip final : public ContentBaseTip {
public:
    Ref<Node> layoutGroup;
    Ref<Node> gridLayoutGroup;
    Ref<DoubleReward> tempItem;
    int columns = 4;

    // One icon for each running event whose collectables the time multiplies.
    void Init(std::string_view str, int multiple, DirectionType direction, Callback<> callback = {});
    Ref<DoubleReward> GetRewardObj();
    void UpdateLayoutPadding(int rowCount, int maxRowCount);

    // The icons, in order, of the events that are running now.
    static std::vector<std::string> RunningEventIcons();

private:
    std::vector<Ref<DoubleReward>> rewardList;
    int idx = 0;

    COMPONENT(DoubleRewardContentTip, ContentBaseTip);
};
