/*
 * Draws one team's standing in a reused list cell and answers the taps on it. Refresh takes the
 * row at the cell's scroll index from Rows(), which each event's subclass supplies, and SetData
 * paints it and keeps a pointer to it. A tap fetches the row again and toggles the option panel,
 * whose profile button opens the team's page from that pointer. The pointer is borrowed, so it
 * holds just as long as the rows it points into.
 */
#include "game/events/team/TeamGroupRowCell.h"

#include "engine/core/Strings.h"
#include "game/core/NumberU.h"
#include "game/core/StringEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/team/TeamRowU.h"
#include "game/online/TeamEventGroups.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// Optional parts can be absent from a layout, so the code checks the optional buttons before
// binding them; required ones are used directly.
FIELDS(TeamGroupRowCell, OPTIONAL(itemRect), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(teamBadge),
       REQUIRED(teamNameTxt), REQUIRED(teamScoreTxt), REQUIRED(csIcon), REQUIRED(txtID), OPTIONAL(btnReward),
       REQUIRED(goRoot), REQUIRED(bgClickBtn), OPTIONAL(profileBtn), OPTIONAL(opPanel), OPTIONAL(opArrowUp),
       OPTIONAL(opArrowDown));

namespace {

constexpr Color kOtherTeam = Color::Bytes(50, 60, 70);
constexpr Color kOwnTeam = Color::Bytes(20, 50, 15);

}

using namespace TeamRowU;

void TeamGroupRowCell::OnStart() {
    bgClickBtn->SetPressScale(0.98f);
    bgClickBtn->OnClick({this, &TeamGroupRowCell::OnPointerClick});
    if (profileBtn) profileBtn->OnClick({this, &TeamGroupRowCell::OnProfileBtnClick});
    if (btnReward) btnReward->OnClick({this, &TeamGroupRowCell::OnRankRewardBtnClick});
}

void TeamGroupRowCell::OnDestroy() {
    // The handlers are bound to this cell, so they are dropped before it goes and a button can't
    // call into a destroyed cell.
    if (bgClickBtn) bgClickBtn->onClick.Clear();
    if (profileBtn) profileBtn->onClick.Clear();
    if (btnReward) btnReward->onClick.Clear();
}

// Runs each frame. The two buttons are handed over too, as their taps have click handlers of their
// own.
void TeamGroupRowCell::OnUpdate() { CloseOnTapElsewhere(opPanel, bgClickBtn, profileBtn); }

void TeamGroupRowCell::SetData(const TeamBattleRankData& teamData, int index) {
    // Keeps the address, not a copy: the caller's row has to outlive its use here.
    curData = &teamData;
    if (!goRoot->ActiveSelf()) goRoot->SetActive(true);
    ShowMedal(csIcon, txtID, index);
    // The standings carry the team id as text, so the player's number is turned into text for the
    // comparison.
    isMyTeam = teamData.teamId == std::to_string(PlayerData::GetTeamData().TeamId);
    // A negative score is a mark, not an amount, and shows as 0.
    teamScoreTxt->SetTextStr(teamData.score < 0 ? "0" : NumberU::GetHumenReadStr(teamData.score));
    TeamText::ShowName(teamNameTxt, teamData.name);
    teamBadge->Init(teamData.badgeId);
    goBg1->SetActive(!isMyTeam);
    goBg2->SetActive(isMyTeam);
    Paint(teamScoreTxt, isMyTeam ? kOwnTeam : kOtherTeam);
    Paint(teamNameTxt, isMyTeam ? kOwnTeam : kOtherTeam);
}

void TeamGroupRowCell::Refresh() {
    const std::vector<TeamBattleRankData>& rows = Rows();
    const int index = ScrollDataIndex();
    // The list may have shrunk since the cell was placed; an index outside it leaves the cell as
    // it was drawn.
    if (index < 0 || index >= int(rows.size())) return;
    // A group of the player's team alone draws no place.
    SetData(rows.at(size_t(index)), FirebaseDbMgr::PlaceDrawnAmong(rows) ? index : -1);
    // Moves on to 2 before the slide starts, so later refreshes of the same cell don't play it
    // again until something sets 1.
    if (playEnterAnim == 1) {
        playEnterAnim = 2;
        ShowEntryAni(index);
    }
}

void TeamGroupRowCell::ShowEntryAni(int index) { SlideIn(goRoot, leftPos, 0, index, goRoot->Size().x); }

void TeamGroupRowCell::ResetState() {
    RingCell::ResetState();
    // The cell is reused for other rows, and a panel left open would show up on a different team.
    HidePanel(opPanel);
}

void TeamGroupRowCell::OnPointerClick() {
    const std::vector<TeamBattleRankData>& rows = Rows();
    if (ScrollDataIndex() < 0 || ScrollDataIndex() >= int(rows.size())) return;
    // The row is fetched anew because the standings may have been loaded again since SetData,
    // which can leave the old pointer stale.
    curData = &rows.at(size_t(ScrollDataIndex()));
    TogglePanel(opPanel, opArrowUp, opArrowDown, node, recordBtnClickFrame);
}

void TeamGroupRowCell::OnProfileBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel(opPanel);
    if (!curData) return;
    // A team id that isn't a number opens no page; "123" opens team 123. The panel is closed in
    // both cases.
    if (const std::optional<int> id = Strings::ParseInt(curData->teamId)) TeamInfoAlert::Show(*id, false);
}
