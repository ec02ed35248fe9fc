// The level pass's leaderboard: the player's group of up to 20, each member's place, keys and key level, and the
// reward of each place. While the season runs it counts down to the end, with the collect bar of the key milestones
// and a help page; after the end it shows the player's final place, whose claim grants its reward once, ends the
// season and sends the home background back to the story room.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>
#include <optional>
#include <utility>

class CardBadge;
class ChangeSprite;
class Image;
class LevelPassCollectBar;
class RingList;
class ScrollView;
class SingleReward;
class TextLabelEx;
class Text_Time;
class UserAvatar;
class UserName;
struct LevelPassRankData;
struct LevelPassRewardVo;

// One member of the group; also the floating copy of the player's row and the two rows of the rank-up window.
class LevelPassRankCell final : public RingCell, public PressHandler {
public:
    Ref<Node> goBg1, goBg2, goRoot;
    Ref<ChangeSprite> csIcon;
    Ref<TextLabelEx> txtID, rankTxt;
    Ref<UserAvatar> userAvatar;
    Ref<CardBadge> cardBadge;
    Ref<UserName> userName;
    Ref<SingleReward> rankReward;
    Ref<ButtonEx> bgClickBtn, profileBtn;
    Ref<Image> keyBg, keyNumBg, keyIcon;
    Ref<Node> opPanel, opArrowUp, opArrowDown;

    int playEnterAnim = 0; // 1: slide in at the next refresh, then 2
    bool isMe = false;
    Vec2 leftPos{-20, 0};

    // showState 0: a row of the list or its floating copy; 1 and 2: the rank-up window's rows before and after.
    void SetData(const LevelPassRankData& vo, int index, int showState);
    void ShowEntryAni(int index);
    void Refresh() override;
    void ResetState() override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}
    void OnProfileBtnClick();

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // The row last shown, for its profile.
    std::string shownId, shownName;
    int shownHead = 0, shownBorder = 0, shownStyle = 0, shownBadge = 0, shownKeys = 0;
    COMPONENT(LevelPassRankCell, RingCell);
};

class LevelPassMainAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/LevelPass/LevelPassMainAlert";
    static constexpr std::string_view kHelpKey = "Prefabs_remote/UI/LevelPass/LevelPassHelpAlert";
    static constexpr float ITEM_HEIGHT = 188;
    static constexpr float kRowPitch = 198;
    // How long the finished view waits for the final standings.
    static constexpr float kFinalLoadPatience = 5;

    std::array<Ref<Node>, 3> _bg, _topFinishedBgs, _finishedTableLight, _finishedTableLight_1, _finishedTableStar,
        _finishedRankInfo, _noReward, _keyEffObj;
    Ref<Image> _titleBg, _topKeyImg, _rankKeyImg, _topTableImg, _topBg, _topBarBg, _topFinishedBg, _bottomBg;
    Ref<TextLabelEx> _rankTxt, _titleTxt, _claimTxt;
    Ref<SingleReward> _rankRewad;
    Ref<Node> _noRewardObj, _finishedTxt;
    // Why a season whose group nobody else joined (in the game alone) pays no place, above its claim.
    Ref<Node> _noPlaceTxt;
    Ref<ButtonEx> _closeBtn, _helpBtn, _claimBtn;
    Ref<Text_Time> _cdTime;
    Ref<Node> _content, _centerContent, _bottomContent, _topNormalObj, _topBarObj, _topFinishedObj,
        _topFinishedRewardObj, _topBtns;
    Ref<RingList> _rankList;
    Ref<LevelPassRankCell> _myRankItem;
    Ref<LevelPassCollectBar> _collectBar;
    Ref<Node> _loadingObj, _bottomLineObj, _mask;

    int _curState = -1;
    int _curLv = -1;
    int scrollH = 0;
    // The list's edges in the running view, from which the finished view lays it out.
    std::optional<std::pair<Vec2, Vec2>> runningListOffsets;
    bool isListDrag = false;
    bool isFillData = false;
    bool isFirstShowMyItem = false;
    bool isFinished = false;
    int finishRankIdx = -1;
    std::optional<RewardConfigSet> myReward;
    const LevelPassRewardVo* myVo = nullptr;
    bool isUpdated = false;
    // The claim ran: the season is over and its reward granted, whatever the presentation does after.
    bool isClaimed = false;

    ActivityType activityType() const override;
    bool useGM() const override { return true; }

    void RefreshView();
    void UpdateUI_Local(bool isForce);
    int NeedShowMyItem(int myRankIndex, float curY) const;
    void OnCloseBtn() override;
    void OnEscape() override;
    void PreClose() override;
    void OnHelpBtnClick();
    void SetMyItemPos();

    // The place reward of a 0-based place, or null.
    static const LevelPassRewardVo* RewardOfPlace(int index);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUIPosition();
    void InitView();
    void ShowStateView();
    void UpdateUI();
    void UpdateUI_Timeout();
    void UpdateFinish();
    void UpdateFinishShow(bool isFinish);
    void OnCountdownFinishCD();
    void OnListDragBegin();
    bool CheckFinish();
    void CloseNormally();
    void ShowLoading();
    void HideLoading();
    float ListY() const;

    COMPONENT(LevelPassMainAlert, BaseAlert);
};
