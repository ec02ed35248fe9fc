// A team's row on the board of its battle or tournament group: place, badge, name and score, the own team's
// background, the option panel that opens on a tap and the team's page behind it, and the slide in. Each event adds
// the reward of the place.
#pragma once

#include "engine/core/Math.h"
#include "game/online/TeamEventGroups.h"
#include "game/ui/lists/RingCell.h"

#include <vector>

class ButtonEx;
class ChangeSprite;
class TeamBadge;
class TextLabelEx;

class TeamGroupRowCell : public RingCell {
public:
    Ref<Node> itemRect, goBg1, goBg2;
    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, teamScoreTxt, txtID;
    Ref<ChangeSprite> csIcon;
    Ref<ButtonEx> btnReward, bgClickBtn, profileBtn;
    Ref<Node> goRoot, opPanel, opArrowUp, opArrowDown;
    int playEnterAnim = 0; // 1: at the next refresh, 2: played
    bool isMyTeam = false;
    int recordBtnClickFrame = -100;
    const TeamBattleRankData* curData = nullptr;
    Vec2 leftPos{-20, 0};

    virtual void SetData(const TeamBattleRankData& teamData, int index);
    void ShowEntryAni(int index);
    void Refresh() override;
    void ResetState() override;
    void OnPointerClick();
    void OnProfileBtnClick();
    virtual void OnRankRewardBtnClick() = 0;

protected:
    // The rows of the group this board shows.
    virtual const std::vector<TeamBattleRankData>& Rows() const = 0;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    COMPONENT(TeamGroupRowCell, RingCell);
};
