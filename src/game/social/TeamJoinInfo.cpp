/*
 * Fills the team list, reopens cards from it and sends the form for a new team. Recommendations
 * and search results both land in teamRecommendationDatas, which ShowTeamList draws by position,
 * entry i in cell i, reusing the cells it has. The ids in applyList come from a stored preference
 * and decide which cells show as already asked; a Team_Apply notice rereads them. The form keeps
 * its choices in the cur fields, checks them on the create click, then stays locked until an
 * answer or a timeout frees it.
 */
#include "game/social/TeamJoinInfo.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/ui/TextInput.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/player/PlayerData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamBadgeAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Prefabs may leave out requireTxt alone, which is why SetData tests it and uses the other fields
// directly.
FIELDS(TeamInfoCell, REQUIRED(teamBadge), REQUIRED(teamNameTxt), REQUIRED(teamMemberTxt), OPTIONAL(requireTxt),
       REQUIRED(viewBtn), REQUIRED(viewGrayBtn), REQUIRED(clickBtn));
FIELDS(TeamJoinInfo, REQUIRED(joinBtn), REQUIRED(createBtn), REQUIRED(joinSelectObj), REQUIRED(createSelectObj),
       REQUIRED(joinContent), REQUIRED(createContent), REQUIRED(teamInput), REQUIRED(searchBtn),
       REQUIRED(cancelSearchBtn), REQUIRED(showSuggestBtn), REQUIRED(recommendationObj), REQUIRED(noResultObj),
       REQUIRED(listContent), REQUIRED(cellTemplate), REQUIRED(teamBadge), REQUIRED(chooseBadgeBtn),
       REQUIRED(teamTypeReduceBtn), REQUIRED(teamTypeAddBtn), REQUIRED(requiredLvReduceBtn), REQUIRED(requiredLvAddBtn),
       REQUIRED(createTeamBtn), REQUIRED(teamNameInput), REQUIRED(teamDescInput), REQUIRED(selectTeamTypeTxt),
       REQUIRED(selectRequiresLvTxt), REQUIRED(loadingObj));

using TeamText::kBadCharacterTip;
using TeamText::Tip;

namespace {

// How long the create button stays locked without an answer before OnCreateTimeout frees it.
constexpr float kCreatePatience = 10;
constexpr const char* kAppliedTip = "2004518";
// The fewest letters of a team's name, and of a search for one.
constexpr int kShortestName = 3;

// Counts characters, not bytes, so the shortest length means the same in every script: "été" is 3
// characters though it takes 5 bytes.
size_t Characters(std::string_view text) { return Strings::DecodeUtf8(text).size(); }

}

// ---- one team of the list ----

void TeamInfoCell::SetData(const TeamRecommendationData& team, const std::vector<std::string>& applied) {
    // Cells are reused for other teams, so each call must write everything the cell shows, this id
    // included.
    curTeamId = team.id;
    TeamText::ShowName(teamNameTxt, team.name);
    teamMemberTxt->SetTextStr(NumberU::GetHumenReadStr(team.memberCount) + "/" +
                              NumberU::GetHumenReadStr(int64_t(TeamWire::kMostMembers)));
    if (requireTxt) requireTxt->SetTextStr(LanguageMgr::GetFormatText("2004593", team.requireLv));
    teamBadge->Init(team.badge);
    // The stored ids are text and are compared whole: team 12 matches the entry "12" but not
    // "123".
    const bool asked = std::ranges::find(applied, std::to_string(team.id)) != applied.end();
    // Exactly one of the two buttons is active after this, and OnClick reads that state to choose
    // its action.
    viewGrayBtn->node->SetActive(asked);
    viewBtn->node->SetActive(!asked);
}

void TeamInfoCell::OnViewBtnClick() {
    EventMgr::RuvEvent2("Team", "K1", "View");
    // An unfilled cell holds -1, which the card takes as the player's own team, so only positive
    // ids are passed on. The true makes the card read the team afresh.
    if (curTeamId > 0) TeamInfoAlert::Show(curTeamId, true);
}

void TeamInfoCell::OnViewGrayBtnClick() { Tip(kAppliedTip); }

void TeamInfoCell::OnClick() {
    // A click anywhere on the cell does what its visible button would do.
    if (viewGrayBtn->node->ActiveSelf()) return OnViewGrayBtnClick();
    if (viewBtn->node->ActiveSelf()) OnViewBtnClick();
}

// ---- the page ----

bool TeamJoinInfo::IsNameCharacter(char32_t c) { return StringEx::IsEnglishOrDigit(c); }
bool TeamJoinInfo::IsDescCharacter(char32_t c) { return StringEx::IsEnglishLetterOrDigit(c); }

// Returning the character accepts it; returning 0 refuses it, with a tip to say why.
char32_t TeamJoinInfo::ValidateAlphanumericInput(const std::string&, int, char32_t addedChar) {
    if (IsNameCharacter(addedChar)) return addedChar;
    Tip(kBadCharacterTip);
    return 0;
}

char32_t TeamJoinInfo::ValidateAlphanumericInput_Desc(const std::string&, int, char32_t addedChar) {
    if (IsDescCharacter(addedChar)) return addedChar;
    Tip(kBadCharacterTip);
    return 0;
}

// What reached the field some other way than typing is only pointed out; the create button refuses it.
void TeamJoinInfo::CheckInput(const std::string& newText) {
    // Stops at the first bad character, so one change of the text brings at most one tip, however
    // many bad characters it holds.
    for (const char32_t c : Strings::DecodeUtf8(newText))
        if (!IsNameCharacter(c)) return Tip(kBadCharacterTip);
}

void TeamJoinInfo::CheckInput_Desc(const std::string& newText) {
    for (const char32_t c : Strings::DecodeUtf8(newText))
        if (!IsDescCharacter(c)) return Tip(kBadCharacterTip);
}

void TeamJoinInfo::OnStart() {
    joinBtn->OnClick({this, &TeamJoinInfo::OnJoinTabClick});
    createBtn->OnClick({this, &TeamJoinInfo::OnCreateTabClick});
    searchBtn->OnClick({this, &TeamJoinInfo::OnSearchBtnClick});
    cancelSearchBtn->OnClick({this, &TeamJoinInfo::OnCancelSearchBtnClick});
    showSuggestBtn->OnClick({this, &TeamJoinInfo::OnSuggestBtnClick});
    chooseBadgeBtn->OnClick({this, &TeamJoinInfo::OnBadgeBtnClick});
    requiredLvAddBtn->OnClick({this, &TeamJoinInfo::OnRequiredLvBtnClick});
    requiredLvReduceBtn->OnClick({this, &TeamJoinInfo::OnRequiredLvReduceBtnClick});
    teamTypeAddBtn->OnClick({this, &TeamJoinInfo::OnTypeAddBtnClick});
    teamTypeReduceBtn->OnClick({this, &TeamJoinInfo::OnTypeReduceBtnClick});
    createTeamBtn->OnClick({this, &TeamJoinInfo::OnCreateTeamBtnClick});
    // A team's name is letters and digits only: every reader of the team's rows relies on it.
    teamNameInput->SetValidator({this, &TeamJoinInfo::ValidateAlphanumericInput});
    teamDescInput->SetValidator({this, &TeamJoinInfo::ValidateAlphanumericInput_Desc});
    teamNameInput->OnValueChanged({this, &TeamJoinInfo::CheckInput});
    teamDescInput->OnValueChanged({this, &TeamJoinInfo::CheckInput_Desc});
    // The template is only a source for copies; ShowTeamList activates each copy itself.
    cellTemplate->SetActive(false);
    ObserverMgr::addObserver("Team_Apply", Callback<>(this, &TeamJoinInfo::OnTeamApply));
    // Comes last, since it asks for the first list and the answer draws into what was set up
    // above.
    InitView();
}

// The fields and the observer list hold callbacks bound to this page, so each is taken back here.
// Removal names the same object and method as the registration in OnStart; change both together.
void TeamJoinInfo::OnDestroy() {
    teamNameInput->onValueChanged.Remove({this, &TeamJoinInfo::CheckInput});
    teamDescInput->onValueChanged.Remove({this, &TeamJoinInfo::CheckInput_Desc});
    teamNameInput->SetValidator({});
    teamDescInput->SetValidator({});
    ObserverMgr::RemoveObserver("Team_Apply", Callback<>(this, &TeamJoinInfo::OnTeamApply));
    Component::OnDestroy();
}

void TeamJoinInfo::ReadApplied() {
    // Ids are joined by underscores: "12_57" becomes "12" and "57". An empty preference gives an
    // empty list without going through Split.
    const std::string stored = PrefsU::GetString("kUserRequireTeam");
    applyList = stored.empty() ? std::vector<std::string>{} : Strings::Split(stored, '_');
}

void TeamJoinInfo::InitView() {
    OnJoinTabClick();
    // Read before the request, because the answer draws the cells with applyList.
    ReadApplied();
    TeamHelper::GetRecommendedTeamList({this, &TeamJoinInfo::OnSuggestBack}, {this, &TeamJoinInfo::ShowLoading});
    EventMgr::RuvEvent2("Team", "K1", "Show");
}

void TeamJoinInfo::ShowLoading() { loadingObj->SetActive(true); }
void TeamJoinInfo::HideLoading() { loadingObj->SetActive(false); }

void TeamJoinInfo::ShowNoResult() {
    recommendationObj->SetActive(false);
    listContent->SetActive(false);
    noResultObj->SetActive(true);
}

void TeamJoinInfo::ShowTeamList(bool isSearch) {
    // Remembered so that OnRemoveAds can redraw in the same mode and the cancel button knows
    // whether a search is showing.
    isShowSearch = isSearch;
    // Hides every cell first, as a shorter list leaves some over: after 50 teams, a list of 3
    // shows 3 cells and keeps 47 hidden for later.
    for (const Ref<TeamInfoCell>& cell : cells) cell->node->SetActive(false);
    if (teamRecommendationDatas.empty()) return ShowNoResult();
    recommendationObj->SetActive(!isSearch);
    listContent->SetActive(true);
    noResultObj->SetActive(false);
    for (size_t i = 0; i < teamRecommendationDatas.size(); ++i) {
        // Copies are made only when the list outgrows the cells: with 8 cells and 10 teams, i = 8
        // and i = 9 each add one. Since i rises by one and the new cell is pushed at once, the
        // index below is always valid.
        if (i == cells.size()) {
            const Ref<TeamInfoCell> cell =
                Instantiate(cellTemplate, cellTemplate->Parent())->GetComponent<TeamInfoCell>();
            // Clicks are bound once, when the cell is made. Reuse changes only curTeamId, which
            // the handlers read at the time of the click.
            cell->viewBtn->OnClick({cell.Get(), &TeamInfoCell::OnViewBtnClick});
            cell->viewGrayBtn->OnClick({cell.Get(), &TeamInfoCell::OnViewGrayBtnClick});
            cell->clickBtn->OnClick({cell.Get(), &TeamInfoCell::OnClick});
            cell->clickBtn->SetPressScale(0.98f);
            cells.push_back(cell);
        }
        cells[i]->node->SetActive(true);
        cells[i]->SetData(teamRecommendationDatas[i], applyList);
    }
}

void TeamJoinInfo::OnRemoveAds() {
    // A hidden list is left alone; redrawing it would switch listContent back on over the
    // no-result view.
    if (listContent->ActiveInHierarchy()) ShowTeamList(isShowSearch);
}

void TeamJoinInfo::OnSuggestBack(const TeamRecommendationListData* listData) {
    // Comes before the early return, so the loading cover goes away whatever the answer is.
    HideLoading();
    // A null answer and an empty one look the same on the page, but only the empty one brings the
    // tip.
    if (!listData || listData->recommendations.empty()) {
        ShowNoResult();
        if (listData) Tip("2004517");
        return;
    }
    teamRecommendationDatas.clear();
    for (const std::string& text : listData->recommendations) {
        const TeamRecommendationData team(text);
        // Leaves out teams the player's progress does not reach: with level 120 as the highest
        // unlocked, a team asking for 150 is skipped and one asking for 120 stays. Skipped teams
        // do not count towards kMaxTeams, and if none remain ShowTeamList shows the no-result
        // view.
        if (team.requireLv > PlayerData::MaxUnlockLevelId()) continue;
        teamRecommendationDatas.push_back(team);
        if (teamRecommendationDatas.size() == size_t(kMaxTeams)) break;
    }
    ShowTeamList(false);
}

void TeamJoinInfo::OnSuggestBtnClick() {
    teamInput->SetTextWithoutNotify("");
    // Passes no loading callback, unlike InitView, so a refresh leaves the current list in view
    // until the answer comes.
    TeamHelper::GetRecommendedTeamList({this, &TeamJoinInfo::OnSuggestBack}, {});
}

void TeamJoinInfo::OnSearchBtnClick() {
    const std::string text(Strings::Trim(teamInput->Text()));
    if (Characters(text) < kShortestName) return Tip("2004511", kShortestName);
    ShowLoading();
    TeamHelper::SearchTeams(text, {this, &TeamJoinInfo::OnSearchBack});
}

void TeamJoinInfo::OnSearchBack(const std::vector<TeamRankData_DB>* teams) {
    HideLoading();
    if (!teams || teams->empty()) {
        // ShowTeamList is not reached on this path, so the search mode is set here; without it the
        // cancel button would ignore a search that found nothing.
        isShowSearch = true;
        ShowNoResult();
        return Tip("2004517");
    }
    teamRecommendationDatas.clear();
    for (const TeamRankData_DB& team : *teams) {
        // Search results keep teams above the player's level, which the recommendations leave out.
        teamRecommendationDatas.emplace_back(team);
        if (teamRecommendationDatas.size() == size_t(kMaxTeams)) break;
    }
    ShowTeamList(true);
    EventMgr::RuvEvent2("Team", "K1", "Search");
}

void TeamJoinInfo::OnCancelSearchBtnClick() {
    if (!isShowSearch) return;
    teamInput->SetTextWithoutNotify("");
    ShowNoResult();
}

void TeamJoinInfo::OnTeamApply() {
    if (PrefsU::GetString("kUserRequireTeam").empty()) return;
    ReadApplied();
    // Redraws in place, relying on cell i showing entry i. Both bounds are needed, because cells
    // left from a longer list can outnumber the current teams.
    for (size_t i = 0; i < cells.size() && i < teamRecommendationDatas.size(); ++i)
        if (cells[i]->node->ActiveSelf()) cells[i]->SetData(teamRecommendationDatas[i], applyList);
}

// ---- the tabs ----

void TeamJoinInfo::OnJoinTabClick() {
    joinSelectObj->SetActive(true);
    joinContent->SetActive(true);
    createSelectObj->SetActive(false);
    createContent->SetActive(false);
    // The recommendation part belongs only to a filled list that is not a search. On the first
    // call from InitView there are no teams yet, so it stays hidden until ShowTeamList.
    recommendationObj->SetActive(!isShowSearch && !teamRecommendationDatas.empty());
}

void TeamJoinInfo::OnCreateTabClick() {
    createSelectObj->SetActive(true);
    createContent->SetActive(true);
    joinSelectObj->SetActive(false);
    joinContent->SetActive(false);
    ShowFormLabels();
    // Every opening of this tab draws a new badge, replacing one the player had picked before; the
    // other choices stay.
    RefreshBadge(VisualRandom::Range(1, 101));
}

void TeamJoinInfo::ShowFormLabels() {
    selectRequiresLvTxt->SetTextStr(NumberU::GetPlainStr(curTeamRequireLv));
    selectTeamTypeTxt->SetTextId(curTeamType == 1 ? "2004529" : "2004530");
}

// Takes the random badge and the one picked in TeamBadgeAlert alike, keeping the picture and the
// value sent on creation in step.
void TeamJoinInfo::RefreshBadge(int selectBadge) {
    curBadge = selectBadge;
    teamBadge->Init(selectBadge);
}

void TeamJoinInfo::OnBadgeBtnClick() { TeamBadgeAlert::Show({this, &TeamJoinInfo::RefreshBadge}); }

void TeamJoinInfo::OnRequiredLvBtnClick() {
    // The new level must stay below the highest unlocked one. With 120 unlocked the value goes 0,
    // 50, 100, then stays, and the tip names 150; with exactly 100 unlocked it stops at 50.
    if (curTeamRequireLv + kLevelStep < PlayerData::MaxUnlockLevelId())
        curTeamRequireLv += kLevelStep;
    else
        UIMgr::Instance()->ShowTip(LanguageMgr::GetFormatText("2004579", curTeamRequireLv + kLevelStep), 0, 250, 0);
    ShowFormLabels();
}

void TeamJoinInfo::OnRequiredLvReduceBtnClick() {
    curTeamRequireLv = std::max(0, curTeamRequireLv - kLevelStep);
    ShowFormLabels();
}

void TeamJoinInfo::OnTypeAddBtnClick() {
    // The type has two values, so both arrows wrap around: from 1, 1 + 1 > 1 gives 0, and from 0
    // it gives 1.
    curTeamType = curTeamType + 1 > 1 ? 0 : curTeamType + 1;
    ShowFormLabels();
}

void TeamJoinInfo::OnTypeReduceBtnClick() {
    curTeamType = curTeamType - 1 < 0 ? 1 : curTeamType - 1;
    ShowFormLabels();
}

void TeamJoinInfo::OnCreateTeamBtnClick() {
    // The trimmed name is what gets checked and sent, so surrounding spaces do not count towards
    // the shortest length.
    curTeamName = std::string(Strings::Trim(teamNameInput->Text()));
    curTeanDesc = teamDescInput->Text();
    if (Characters(curTeamName) < kShortestName) return Tip("2004533", kShortestName);
    if (!std::ranges::all_of(Strings::DecodeUtf8(curTeamName), &IsNameCharacter)) return Tip(kBadCharacterTip);
    if (StringEx::CheckDirtyWord(curTeamName, true)) return Tip("2004534");
    if (StringEx::CheckDirtyWord(curTeanDesc, true)) return Tip(kBadCharacterTip);
    // 99 coins are refused and 100 are enough. Nothing is taken here; the price is paid once the
    // team exists.
    if (PlayerData::GoldCoin() <= kCreateCost - 1) return Tip("2003209");
    // Marks the request as unanswered. It is set before the call, so an answer arriving during the
    // call is not overwritten.
    isCreateOpSuccess = false;
    ShowLoading();
    createTeamBtn->SetInteractable(false);
    // The team costs its coins in the frame it became the player's, so both are saved together, even when this page
    // has been closed meanwhile.
    const Ref<TeamJoinInfo> page = this;
    TeamHelper::CreateTeam(curTeamName, curBadge, curTeanDesc, curTeamType, curTeamRequireLv, curTeamRequireKey,
                           Unowned([page](bool isSuccess) {
                               // The page resets its form only if it still exists; the payment
                               // below does not depend on it.
                               if (page) page->OnCreateTeam(isSuccess);
                               if (!isSuccess) return;
                               // Coins spent elsewhere while the answer came leave the wallet at 0, not below.
                               PlayerData::SetGoldCoin(std::max(0, PlayerData::GoldCoin() - kCreateCost));
                               // Sent after the wallet is written, so listeners that read it get
                               // the new amount.
                               ObserverMgr::notifyObserver("Coin_ShowChange");
                               ObserverMgr::notifyObserver("Team_JoinOrLeave");
                           }));
    createTimeout.Cancel();
    createTimeout = Delay(node, kCreatePatience, {this, &TeamJoinInfo::OnCreateTimeout});
}

void TeamJoinInfo::OnCreateTeam(bool isSuccess) {
    // Set by a failure too: the flag means that an answer came, and it keeps OnCreateTimeout from
    // acting afterwards.
    isCreateOpSuccess = true;
    createTimeout.Cancel();
    HideLoading();
    createTeamBtn->SetInteractable(true);
    // After a failure the form keeps its text and choices for another try.
    if (!isSuccess) return;
    // These are the starting values of the fields in the class; keep the two sets alike.
    curBadge = 1;
    curTeamName.clear();
    curTeanDesc.clear();
    curTeamRequireKey = 0;
    curTeamType = 1;
    curTeamRequireLv = 0;
    teamNameInput->SetTextWithoutNotify("");
    teamDescInput->SetTextWithoutNotify("");
    ShowFormLabels();
    OnJoinTabClick();
}

void TeamJoinInfo::OnCreateTimeout() {
    // Needed when the answer came before the timer was started, since OnCreateTeam then had
    // nothing to cancel. The timeout only unlocks the form: the request is not withdrawn, and a
    // later success still takes the coins.
    if (isCreateOpSuccess) return;
    HideLoading();
    createTeamBtn->SetInteractable(true);
}
