// The cups' windows: the leaderboard of the player's group of 50 with the reward of each place and a countdown, which
// after the end shows the player's place and lets them claim its reward once; one row of it; and the window that
// introduces the cup. The hamburger cup's are the level cup's with its own rows, storage, rewards and names.
#pragma once

#include "game/rewards/RewardConfig.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>

class ButtonEx;
class Image;
class LevelHamburgerCollectBar;
class ResQueue;
class RingList;
class TextLabelEx;
class Text_Time;
class UserAvatar;
struct CupRankData;
struct FiftyRewardVo;
// What differs between the two cups' windows.
struct CupBoard;
const CupBoard& LevelCupBoard();
const CupBoard& HamburgerCupBoard();

class LevelCupRankCell final : public RingCell {
public:
    static constexpr Color fontColor1 = Color::Bytes(160, 50, 10);
    static constexpr Color fontColor2 = Color::Bytes(20, 50, 15);

    Ref<Node> goRoot, goBg1, goBg2, csIcon, imgReward;
    Ref<TextLabelEx> txtID, userName, txtCupNum, txtReward;
    Ref<UserAvatar> userAvatar;
    Ref<ButtonEx> btnReward;
    int playEnterAnim = 0; // 1: slide in at the next redraw, then 2
    bool isHamburger = false;
    bool isMe = false;
    Vec2 leftPos{-20, 0};

    void Refresh() override;
    void SetData(const CupRankData& vo, int index);
    void ShowEntryAni(int index);

    COMPONENT(LevelCupRankCell, RingCell);
};

class LevelCupAlert : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelCup/LevelCupAlert";
    static constexpr float ITEM_HEIGHT = 188;

    Ref<Node> content, goOpen, goFinish, goBottom, goLoading, noReward, rewardBoxRoot;
    Ref<RingList> scrollList;
    Ref<LevelCupRankCell> myRankItem;
    Ref<TextLabelEx> txtRank, txtClaim, txtFinished;
    Ref<Text_Time> cdTime;
    Ref<ButtonEx> closeBtn, helpBtn, clainmBtn, rewardBtn;
    Ref<Image> rewardImg;
    Ref<TextLabelEx> oneRewardTxt;

    bool isFillData = false;
    bool isUpdated = false;
    bool isFirstShowMyItem = true;
    bool isFinished = false;
    bool isClaimed = false;
    std::optional<RewardConfigSet> myReward;
    const FiftyRewardVo* myVo = nullptr;

    static void PreLoad(ResQueue* queue);
    virtual const CupBoard& Board() const { return LevelCupBoard(); }
    ActivityType activityType() const override { return ActivityType::LevelCup; }
    bool useGM() const override { return true; }

    void UpdateUI();
    void UpdateUI_Timeout();
    void UpdateFinish();
    void UpdateFinishShow(bool isFinish);
    void SetMyItemPos();
    void OnCloseBtn() override;
    void OnEscape() override;
    void OnHelpBtn();
    void OnCountdownFinishCD();
    // The reward of a place from 0, or null.
    static const FiftyRewardVo* RewardOfPlace(const CupBoard& board, int index);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Claim();
    void CloseAndTell();
    COMPONENT(LevelCupAlert, BaseAlert);
};

class LevelHamburgerCupAlert final : public LevelCupAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelHamburgerCup/LevelHamburgerCupAlert";
    Ref<LevelHamburgerCollectBar> collectBar;
    const CupBoard& Board() const override { return HamburgerCupBoard(); }
    ActivityType activityType() const override { return ActivityType::LevelCup2; }
    void OnCloseBtn() override;

protected:
    void OnStart() override;

public:
    COMPONENT(LevelHamburgerCupAlert, LevelCupAlert);
};

class LevelCupStartAlert : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelCup/LevelCupStartAlert";

    Ref<ButtonEx> closeBtn, sureBtn;
    Ref<TextLabelEx> descTxt;
    bool isGuide = false;

    virtual const CupBoard& Board() const { return LevelCupBoard(); }
    ActivityType activityType() const override { return ActivityType::LevelCup; }
    void ShowInGuide();
    void OnCloseBtn() override;
    void OnSureBtn();

protected:
    void OnStart() override;

    COMPONENT(LevelCupStartAlert, BaseAlert);
};

class LevelHamburgerCupStartAlert final : public LevelCupStartAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelHamburgerCup/LevelHamburgerCupStartAlert";
    const CupBoard& Board() const override { return HamburgerCupBoard(); }
    ActivityType activityType() const override { return ActivityType::LevelCup2; }

    COMPONENT(LevelHamburgerCupStartAlert, LevelCupStartAlert);
};
