// A row of the ladder's board on the rank tab: the place (a medal for the first three), badge, face, name, team,
// tier and the week's items, with a gift box where the place wins a reward; a tap opens a pop-up with the profile.
// The same row, filled by hand, is the player's own pinned below the list.
#pragma once

#include "game/resources/AutoUnloadRes.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingCell.h"

class ButtonEx;
class CardBadge;
class Image;
class LadderTierName;
class RankAlert;
class TextLabelEx;
class UserAvatar;
class UserName;

class LadderRankCell final : public RingCell {
public:
    static constexpr Color fontColor3 = Color::Bytes(170, 100, 90);
    static constexpr Color fontColor4 = Color::Bytes(50, 120, 30);

    Ref<Node> goRoot, goBg1, goBg2;
    Ref<Node> csIcon; // the medals of the first three, one child each
    Ref<TextLabelEx> rankIdTxt;
    Ref<CardBadge> cardBadge;
    Ref<UserAvatar> userAvatar;
    Ref<Node> nameObj;
    Ref<UserName> userName;
    Ref<Node> userNameRect, tierNameRect;
    Ref<TextLabelEx> teamNameTxt, collectNumTxt;
    Ref<ButtonEx> clickBtn;
    Ref<Node> opPanel, opArrowUp, opArrowDown;
    Ref<ButtonEx> profileBtn, rewardBtn;
    Ref<Image> rewardImg;
    Ref<Node> tierNameObj;

    int playEnterAnim = 0; // 1: slide in at the next redraw, then 2
    const std::vector<LadderRankData>* dataList = nullptr;
    bool isLocalRank = false;
    int curDataIdx = -1;
    bool isForce = false;
    Ref<RankAlert> rankAlert;
    bool isMe = false;
    std::optional<LadderRankData> curData;
    Callback<> opCallback;
    Vec2 leftPos{-20, 0};

    void SetData(const LadderRankData& vo, int index, bool force);
    void Refresh() override;
    void ResetState() override;
    void SetState(int state) override;
    void ShowEntryAni(int index);
    void ShowRefreshAni_Step1(int index);
    void ShowRefreshAni_Step2(int index);
    void ShowRefreshAni_Step3(int index);
    void OnPointerClick();
    void OnProfileBtnClick();
    void SetRankAlert(Ref<RankAlert> alert) { rankAlert = alert; }
    void SetOpCallback(Callback<> callback) { opCallback = std::move(callback); }
    // The player's own row: the badge worn now.
    void RefreshProfile();

    // The gift box icon of a rank reward row, by the last place it covers; empty where the board shows none.
    static std::string RewardBoxIcon(int idx, bool isLocal);
    int ShownTier() const { return _shownTier; }
    int ShownCount() const { return _shownCount; }
    const std::string& ShownRewardIcon() const { return _rewardIcon; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void PlaceName(bool showBadge);
    float HostScale() const;

    std::optional<LadderRankData> rankDataVo;
    Ref<LadderTierName> _ladderTierName;
    int _tierLoad = 0;
    int _shownTier = 0, _shownCount = 0;
    std::string _rewardIcon;

    COMPONENT(LadderRankCell, RingCell);
};
