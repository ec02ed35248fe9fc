// The cups' windows: the leaderboard of the player's group of 50 with the reward of each place and a countdown, which
// after the end shows the player's place and lets them claim its reward once; one row of it; and the window that
// introduces the cup. The hamburger cup's are the level cup's with its own rows, storage, rewards and names.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/online/CupRankData.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <vector>

class Animator;
class ButtonEx;
class Image;
class LevelHamburgerCollectBar;
class OneRewardTip;
class ResQueue;
class RewardBoxContentTip;
class RingList;
class TextLabelEx;
class Text_Time;
class UserAvatar;
class UserName;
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
    Ref<TextLabelEx> txtID, txtCupNum;
    // A place paid in one item shows that item here; a place with a chest shows the chest.
    Ref<OneRewardTip> rewardTip;
    Ref<UserAvatar> userAvatar;
    Ref<UserName> userName;
    Ref<ButtonEx> btnReward, bgClickBtn, profileBtn;
    Ref<Node> opPanel, opArrowUp, opArrowDown;
    // The leaderboard's tip of a place's chest, which the list hands each row.
    Ref<RewardBoxContentTip> placeTip;
    int playEnterAnim = 0; // 1: slide in at the next redraw, then 2
    bool isHamburger = false;
    bool isMe = false;
    Vec2 leftPos{-20, 0};

    void Refresh() override;
    void ResetState() override;
    void SetData(const CupRankData& vo, int index);
    void ShowEntryAni(int index);
    // The row's place is `place` (from 0): its chest shows the place's rewards in the tip.
    void OnRewardBtn();
    void OnPointerClick();
    void OnProfileBtnClick();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    int shownPlace = -1;
    int lastTapFrame = -100;
    std::optional<CupRankData> curData;
    COMPONENT(LevelCupRankCell, RingCell);
};

class LevelCupAlert : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelCup/LevelCupAlert";
    static constexpr float ITEM_HEIGHT = 188;

    static constexpr float kFinishRaise = 300;
    // What the cups' texts count: {0} the other players of a group, {1} the players of a group.
    static std::vector<int> TextAmounts();

    Ref<Node> content, goOpen, goFinish, goBottom, goLoading, noReward, rewardBoxRoot;
    // Says that a group nobody else joined drew no place (in the game alone).
    Ref<Node> noPlaceTxt;
    // The top band (title and buttons), what stands under the title, and the list with the player's row.
    Ref<Node> topContent, goTopContent, midContent;
    Ref<RingList> scrollList;
    Ref<LevelCupRankCell> myRankItem;
    Ref<TextLabelEx> txtRank, txtClaim, txtFinished;
    Ref<Text_Time> cdTime;
    Ref<ButtonEx> closeBtn, helpBtn, clainmBtn, rewardBtn;
    Ref<Image> rewardImg;
    Ref<OneRewardTip> oneReward;
    Ref<RewardBoxContentTip> rewardTip;
    bool isListDrag = false;

    bool isFillData = false;
    bool isUpdated = false;
    bool isFirstShowMyItem = true;
    bool isFinished = false;
    bool isClaimed = false;
    // Drawn, out of patience, from the standings the game held, or from none at all: the standings that come are
    // drawn anew.
    bool isDrawnWithoutAnswer = false;
    bool isMidRaised = false;
    std::optional<RewardConfigSet> myReward;
    const FiftyRewardVo* myVo = nullptr;

    // The cup's sprites, counted in the queue; without one they load uncounted.
    static void PreLoad(ResQueue* queue, const CupBoard& board = LevelCupBoard());
    virtual const CupBoard& Board() const { return LevelCupBoard(); }
    ActivityType activityType() const override { return ActivityType::LevelCup; }
    bool useGM() const override { return true; }

    void UpdateUI();
    void UpdateUI_Timeout();
    void OnStandingsLoaded();
    void UpdateFinish();
    void UpdateFinishShow(bool isFinish);
    void SetMyItemPos();
    void OnCloseBtn() override;
    void OnEscape() override;
    virtual void OnHelpBtn();
    void OnCountdownFinishCD();
    void OnListDragBegin();
    void OnRewardBtn();
    // The reward of a place from 0, or null.
    static const FiftyRewardVo* RewardOfPlace(const CupBoard& board, int index);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // Fits the window to the screen: its notch, its height and a banner.
    virtual void SetUIPosition();
    void LayoutBottom();

    // Closes the running view, or an ended one without a reward to claim.
    virtual void CloseView();
    // What follows the flight of a claimed reward, once it has landed.
    virtual Callback<> AfterClaimFlight() { return {}; }
    void CloseAndTell();
    // The flight of a claimed chest, once it stands in the finished view.
    virtual void FlyChest(Ref<Node> chest, const std::string& path, const RewardConfigSet& reward);
    // A claim's flight window that cannot come: the cup closes, and the pop-ups go on.
    virtual void OnClaimFlightFailed() { CloseAndTell(); }

private:
    void Claim();
    void PresentOneItem(const RewardConfigSet& reward);
    void PresentChest(const RewardConfigSet& reward, const FiftyRewardVo& vo);
    COMPONENT(LevelCupAlert, BaseAlert);
};

// The hamburger cup's: its milestone bar, which pays as the window opens, the multiplier of the player's winning
// streak, its character, and a guide page over it in place of the introduction.
class LevelHamburgerCupAlert final : public LevelCupAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelHamburgerCup/LevelHamburgerCupAlert";
    static constexpr std::string_view kRolePath = "Assets/Res/Prefabs_remote/UI/LevelHamburgerCup/HamburgerCupRole";
    static constexpr std::string_view kSelectKey = "kHamburgerCupUI_SelectIdx";
    // The x of the five multipliers of the streak, 1 to 100.
    static constexpr float selectPosArr[5] = {-368, -184, 0, 184, 368};

    Ref<LevelHamburgerCollectBar> collectBar;
    Ref<Node> scoreSelected, scoreSelectedTxt, scoreBgEff, scoreHitEff, roleRoot;
    std::optional<RewardConfigSet> collectRewardCfgSet;

    const CupBoard& Board() const override { return HamburgerCupBoard(); }
    ActivityType activityType() const override { return ActivityType::LevelCup2; }
    int GetShowCollectCoinNum() const;
    // Flies the milestone rewards granted at this opening; without any, the home screen comes back.
    static bool ShowCollectRewards(const std::optional<RewardConfigSet>& collected);
    // Back from the guide page.
    void RefreshView();
    void OnHelpBtn() override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void SetUIPosition() override;
    void PreClose() override;
    void CloseView() override;
    Callback<> AfterClaimFlight() override;
    void FlyChest(Ref<Node> chest, const std::string& path, const RewardConfigSet& reward) override;
    // Here the pop-ups stay where they are.
    void OnClaimFlightFailed() override { BaseAlert::OnCloseBtn(); }

private:
    void ShowStreak();
    void PlaceSelector(int slot);

public:
    COMPONENT(LevelHamburgerCupAlert, LevelCupAlert);
};

// The hamburger cup's guide: its parts pop in one after another over the leaderboard, which comes back as it closes.
class LevelHamburgerCupGuideAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelHamburgerCup/LevelHamburgerCupGuideAlert";

    Ref<Node> normalRoot, layouGroup, mask;
    Ref<ButtonEx> closeBtn;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs;
    Ref<LevelHamburgerCupAlert> showAlert;

    static void PreLoad();
    void ShowNormal(Ref<LevelHamburgerCupAlert> alert);
    void OnClose();
    void OnEscape() override;

private:
    void OnStart() override;
    void OnDisable() override;
    void Layout();
    COMPONENT(LevelHamburgerCupGuideAlert, BaseAlert);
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

// The level cup's page of how the cup is won, downloaded with the cup. The cup's help button shows the same words
// in the start window's guide mode, so nothing in the game opens this page; it reads right wherever it is shown.
class LevelCupGuideAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelCup/LevelCupGuideAlert";

    Ref<ButtonEx> closeBtn;
    Ref<TextLabelEx> descTxt;

protected:
    void OnStart() override;

    COMPONENT(LevelCupGuideAlert, BaseAlert);
};

class LevelHamburgerCupStartAlert final : public LevelCupStartAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelHamburgerCup/LevelHamburgerCupStartAlert";
    const CupBoard& Board() const override { return HamburgerCupBoard(); }
    ActivityType activityType() const override { return ActivityType::LevelCup2; }

    COMPONENT(LevelHamburgerCupStartAlert, LevelCupStartAlert);
};
