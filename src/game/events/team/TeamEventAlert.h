// What the team battle's and the team treasure's windows have in common: the frame around their boards (the countdown
// or the finished label, help and close, the loading and connection-lost notices, the bottom panel with its claim
// button), the member board of the player's team with its pinned own row, the reward bubbles, the reward window they
// hand over to, and how they close.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/events/team/TeamMemberBoard.h"
#include "game/ui/windows/BaseAlert.h"

#include <string_view>

class ButtonEx;
class ResQueue;
class ScrollView;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
class VariableRingList;
struct TeamData;

class TeamEventAlert : public BaseAlert, public IActivityAlert {
public:
    Ref<Node> _content, _midContent;
    Ref<TxtContentTip> _rankRewardTxtTip;
    Ref<ButtonEx> _closeBtn, _helpBtn, _claimBtn;
    Ref<Text_Time> _cdTime;
    Ref<TextLabelEx> _txtFinished, _txtClaim;
    Ref<Node> _goBottom, _goLoading, _roleRoot, _connectionLostObj;
    int _scrollH = 0;
    Vec2 _midOffsetMin{0, 0};
    bool _isGetTeamInfoSuccess = false, _isTimeEnd = false;
    bool isUpdated = false, _hasData = false;
    TeamMemberBoard::Rows board;

    bool useGM() const override { return true; }
    void UpdateUI_Local(bool isForce);
    void OnEscape() override;
    void PreClose() override;
    // The bubble of a member row's reward.
    void OnRankRewardClick(Ref<Node> rewardTran);

    // Opens `reward` in the collect window for the event `type`, with its flight; `onOpened` once it shows.
    static void ShowRewardWindow(RewardConfigSet reward, ActivityType type, int showBlackBgType, Callback<> onOpened,
                                 Callback<> loadFailed);

protected:
    // Queues the role art that the window releases when it goes, then opens the window on that queue.
    static void PreLoadRole(ResQueue* queue, std::string_view roleTemplate);
    static void OpenAfter(void (*preLoad)(ResQueue*), std::string_view key, int openAnimation, int showBlackBgType);
    static void ShowHomeUI(bool shown);

    // The event's own check of its state; with `isFinished` it closes an ended event.
    virtual void CheckEvent(bool isFinished) const = 0;
    virtual std::string_view RoleTemplate() const = 0;
    virtual std::string_view MemberRewardText() const = 0;
    virtual void UpdateUI() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The content clear of a banner and the notch.
    void PlaceContent();
    // The countdown to `endTime`, or the finished label once it has passed; help and close only before the end.
    void StartCountdown(int64_t endTime, Callback<> onEnd);
    // The countdown has reached the end.
    void ShowEnded();
    // The start of every rebuild: the team record to build from, or null when the boards already stand on the current
    // data or there is no record, which shows the no-data state.
    const TeamData* BeginRebuild(std::initializer_list<Node*> pinnedRows);
    void ShowNoData();
    // The middle area makes room for the bottom panel once that has slid in.
    void RaiseMidContentLater();
    void ShowRankTip(std::string_view textId, Ref<Node> rewardTran);

    // The member board, filled from `board`; rows slide in with `enterAnim` (1) or not (0).
    void FillMemberBoard(Ref<VariableRingList> list, Ref<ScrollView> scroll, Ref<TeamMemberCell> ownRow, int enterAnim);
    // Pins the own row over the board while its place lies below the visible part; `firstShown` tells whether it
    // has slid in yet, for a window whose pinned row slides in the first time.
    void PinOwnRow(Ref<VariableRingList> list, Ref<ScrollView> scroll, Ref<TeamMemberCell> ownRow, bool filled,
                   float scrollH, bool* firstShown, bool dragged);
    const TeamEventMemberData* Mine() const;

    // Closing: back to the home screen, the pop-up queue going on, and the event's button redrawn.
    void CloseView();
    void CloseView_KeepBlackBg();
    // A reward window has taken over: the window hides now and closes a moment later, keeping the dark background.
    void HandOverToRewardWindow();
    void OpenHowToPlay(std::string_view startKey);

    COMPONENT(TeamEventAlert, BaseAlert);
};
