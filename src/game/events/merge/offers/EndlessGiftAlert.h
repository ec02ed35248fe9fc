// The window of a merge board's endless gift chain: six cells on three rows read as a snake, the current one first.
// A cell is free or paid; the current cell is the only one that can be taken, and once it is granted the others
// slide one place on and it comes back at the end with the next row. The six boards share it: what differs is
// their row of the window's table.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/merge/offers/ChainCell.h"
#include "game/events/merge/offers/ChainWindow.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <string>
#include <vector>

class Animator;
class ButtonEx;
class Image;
class Payload;
class RewardBoxContentTip;
class ResQueue;
class TextLabelEx;
class Text_Time;
struct EndlessGiftVo;
struct IapProduct;
struct RewardConfig;

namespace EndlessChain {
struct Generation;
}

// One reward of a cell: a chest of what Reward1 holds, or a single entry of Reward2.
class MergeEndlessGiftReward final : public Component {
public:
    Ref<Image> icon1, icon2, iconEndless;
    Ref<TextLabelEx> num1, num2, num3, coinNum, itemTimeText;
    Ref<Node> itemEndlessObj;
    float scale1 = 0.76f;

    // iconType: how many icons the cell shows, which sets their size and which labels carry the count.
    void Init(int iconType, const std::string& rewardStr, const std::string& boxIcon);
    void Init(int iconType, const RewardConfig& reward);

private:
    void Reset(int iconType);
    COMPONENT(MergeEndlessGiftReward, Component);
};

class MergeEndlessGiftCell final : public ChainCell {
public:
    Ref<Node> root;
    Ref<Image> bg1, bg2;
    Ref<ButtonEx> helpBtn;
    Ref<Node> helpTip;
    Ref<Node> unlockCanvas;
    Ref<Node> completeTran;
    Ref<MergeEndlessGiftReward> rewardTemp;
    Ref<Node> layoutGroup;
    std::vector<Ref<MergeEndlessGiftReward>> rewardObjList;
    int curIdx = -1;

    struct Hooks {
        Callback<> click;  // the grant starts: the window masks itself
        Callback<> bought; // the grant's animation is over: the window moves the chain on
        Callback<Vec3, std::string, int, Ref<Node>> boxTip;
    };
    void Init(const EndlessChain::Generation& chain, float buttonScale, int idx, Hooks hooks);
    // -1 on a cell that slid one place on; the new chain index on the cell that comes back at the end.
    void UpdateView(int idx);
    void OnHelpClick();
    // The frames, after the claim's effect, before the chain moves on: for a chest of `chestItems` and
    // `singleItems` rewards popping up one by one.
    static float FramesBeforeStep(ActivityType board, int chestItems, int singleItems);

protected:
    void OnStart() override;
    bool IsCurrent() const override;
    const std::string* RowProduct() const override;
    std::string_view ChainName() const override { return "endless gift chain"; }
    ActivityType Board() const override;
    void GrantFree() override;
    SaleFor SaleOfCell() const override;
    void OnTaking() override;
    void PlayTaken(bool afterSale) override;
    bool WasGranted() const override;
    void Keep(const std::string& path) override;

private:
    void InitView(int idx);
    const EndlessGiftVo* Row() const;
    int Counter() const;
    Routine BuyFirstSuccess();
    void PlayUnlock();
    const EndlessChain::Generation* chain = nullptr;
    Hooks hooks;
    float buttonScale = 0.54f;
    COMPONENT(MergeEndlessGiftCell, ChainCell);
};

class MergeEndlessGiftAlert final : public ChainWindow {
public:
    Ref<Node> topContent, content, bannerContainer;
    std::vector<Ref<MergeEndlessGiftCell>> cellList;
    int curIdx = -1;

    MergeEndlessGiftAlert();
    static void PreLoad(ActivityType board, ResQueue* queue);
    // The board's chain window, after its pictures. `from` names the opener in the chain's analytics; an opener that
    // sends its own passes none.
    static void Open(ActivityType board, std::string_view from);
    // The chain's analytics event, whoever opens the window.
    static constexpr std::string_view kAnalyticsEvent = "EndlessMerge";
    static std::string KeyOf(ActivityType board);
    // Tells a window opened by its key which board's chain it shows, before it starts.
    static void SetBoard(Ref<BaseAlert> window, ActivityType board);

    ActivityType activityType() const override;
    void ShowBoxTip(Vec3 position, const std::string& rewardStr, int relativeIndex, Ref<Node> anchor);

    // The body's scale for a design height: from the floor at 2040 up by 0.1 to 2400; none from 2400 on.
    static std::optional<float> ContentScale(int designHeight, float floor);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    Routine ShowNextRewards() override;
    COMPONENT(MergeEndlessGiftAlert, ChainWindow);
};
