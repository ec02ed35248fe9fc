// The window of a merge board's vertical gift chain: three cells stacked top to bottom, the current one on top. Only
// the top cell can be taken; once it is granted it shrinks away, the two below move up a place and it comes back from
// below with the row that follows them. The six boards share it: what differs is their row of the window's table.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/config/ShopTables.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/merge/offers/ChainCell.h"
#include "game/events/merge/offers/ChainWindow.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class Payload;
class RewardBoxContentTip;
class ResQueue;
class TextLabelEx;
class Text_Time;
struct IapProduct;

namespace VerticalChain {
struct Generation;
}

// One reward of a cell: the chest of Reward1, or a single entry of Reward2.
class VerticalEndlessGiftReward final : public Component {
public:
    Ref<Image> icon, iconEndless;
    Ref<TextLabelEx> propNum, coinNum, itemTimeText;
    Ref<Node> itemEndlessObj, itemEndlessIcon;
    Ref<ButtonEx> helpBtn;
    Ref<Node> helpPosObj;

    using TipCallback = Callback<Vec3, std::string, Ref<Node>>;
    // A chest: drawn smaller when other rewards stand beside it.
    void Init(bool existsOthers, const std::string& rewardStr, const std::string& boxIcon, TipCallback help);
    void Init(int iconType, const RewardConfig& cfg, TipCallback help);
    void OnHelpClick();

    const std::string& RewardStr() const { return rewardStr; }

protected:
    void OnStart() override;

private:
    void Reset();
    void Show(const Ref<Image>& image, const std::string& path);
    TipCallback showBoxTipCallback;
    std::string rewardStr;
    std::optional<RewardConfig> rewardCfg;
    COMPONENT(VerticalEndlessGiftReward, Component);
};

class VerticalEndlessGiftCell final : public ChainCell {
public:
    Ref<Node> root;
    Ref<Image> activeBg;
    Ref<CanvasGroup> activeCanvasGroup; // where a board lights its current cell as a group
    Ref<Node> unlockCanvas;
    Ref<Node> completeTran;
    Ref<VerticalEndlessGiftReward> rewardTemp;
    Ref<Node> layoutGroup;
    Ref<Node> activeParttern, normalParttern;
    std::vector<Ref<VerticalEndlessGiftReward>> rewardObjList;
    std::optional<EndlessNormalVo> giftVo;

    struct Hooks {
        Callback<> click;  // the grant starts: the window masks itself
        Callback<> bought; // the taking has played: the window moves the chain on
        VerticalEndlessGiftReward::TipCallback boxTip;
    };
    // buttonScale: the buy button's size at each row; 0 keeps the template's own.
    void Init(const VerticalChain::Generation& chain, float buttonScale, const EndlessNormalVo& row, Hooks hooks);
    void InitView(const EndlessNormalVo& row);
    // After the chain moved: the unlock on the cell that became current, else the given row.
    void UpdateView(const EndlessNormalVo* row);
    bool IsActiveCell() const;
    void RefreshPattern(bool isActive);

    // The frames the taking waits before the chain moves on, and when each single reward pops up.
    struct Timing {
        std::vector<float> itemDelays;
        int frames = 0;
    };
    static Timing TimingOf(const EndlessNormalVo& row);

protected:
    bool IsCurrent() const override { return IsActiveCell(); }
    const std::string* RowProduct() const override { return giftVo ? &giftVo->IapProduct : nullptr; }
    std::string_view ChainName() const override { return "vertical gift chain"; }
    ActivityType Board() const override;
    void GrantFree() override;
    SaleFor SaleOfCell() const override;
    void OnTaking() override;
    void PlayTaken(bool afterSale) override;
    void Keep(const std::string& path) override;

private:
    Routine BuyFirstSuccess();
    void PlayUnlock();
    void Fade(float alpha, float seconds);
    VerticalEndlessGiftReward::TipCallback TipHook();
    const VerticalChain::Generation* chain = nullptr;
    Hooks hooks;
    float buttonScale = 0;
    float oriScale = 0;
    COMPONENT(VerticalEndlessGiftCell, ChainCell);
};

class VerticalEndlessGiftAlert final : public ChainWindow {
public:
    Ref<Node> topContent, content, bannerContainer, titleBackEff;
    std::vector<Ref<VerticalEndlessGiftCell>> cellList;

    VerticalEndlessGiftAlert();
    static void PreLoad(ActivityType board, ResQueue* queue);
    // The board's chain window, after its pictures. `from` names the opener in the chain's analytics; an opener that
    // sends its own passes none.
    static void Open(ActivityType board, std::string_view from);
    // The chain's analytics event, whoever opens the window.
    static constexpr std::string_view kAnalyticsEvent = "EndlessThree";
    static std::string KeyOf(ActivityType board);
    // Tells a window opened by its key which board's chain it shows, before it starts.
    static void SetBoard(Ref<BaseAlert> window, ActivityType board);

    ActivityType activityType() const override;
    void ShowBoxTip(Vec3 position, const std::string& rewardStr, Ref<Node> anchor);
    void OnTimeEnded();

protected:
    void OnStart() override;

private:
    void Init();
    Routine ShowNextRewards() override;
    COMPONENT(VerticalEndlessGiftAlert, ChainWindow);
};
