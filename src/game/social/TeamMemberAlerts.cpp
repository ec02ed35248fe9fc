/*
 * Runs the small team windows: an init call fills each one, and a tap on its sure button becomes a
 * TeamHelper request or a caller's callback. The three member questions share one flow in their
 * base class; a subclass supplies the text and the request, and the outcome comes back through
 * OnOpBack or OnTimeout. The spinner's active state doubles as a lock, since the member questions
 * and the edit window refuse to close while it shows. In those windows isSuccess keeps a late
 * timer from acting after an answer.
 */
#include "game/social/TeamMemberAlerts.h"

#include "engine/ui/TextInput.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StringEx.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamJoinInfo.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamMemberOpAlert, REQUIRED(userAvatar), REQUIRED(sureBtn), REQUIRED(cancelBtn), REQUIRED(descTxt),
       REQUIRED(loadingObj));
// The three member windows add no fields of their own; the parts they need are listed with their
// base above.
FIELDS(TeamCoLeaderAlert);
FIELDS(TeamDemoteAlert);
FIELDS(TeamKickOutAlert);
FIELDS(TeamQuitAlert, REQUIRED(_descTxt), REQUIRED(_sureBtn), REQUIRED(_cancelBtn));
FIELDS(TeamChangeAlert, REQUIRED(curTeamBadge), REQUIRED(newTeamBadge), REQUIRED(curTeamNameTxt),
       REQUIRED(newTeamNameTxt), REQUIRED(sureBtn), REQUIRED(cancelBtn));
FIELDS(TeamEditAlert, REQUIRED(teamBadge), REQUIRED(teamNameTxt), REQUIRED(selectTeamTypeTxt),
       REQUIRED(selectRequiresLvTxt), REQUIRED(descInput), REQUIRED(teamTypeAddBtn), REQUIRED(teamTypeReduceBtn),
       REQUIRED(requiredLvAddBtn), REQUIRED(requiredLvReduceBtn), REQUIRED(sureBtn), REQUIRED(loadingObj));

using TeamText::kBadCharacterTip;
using TeamText::Tip;

namespace {}

template <class Window>
void ShowMemberOp(const TeamMemberData& member, Callback<> done) {
    // Member and callback are captured by value, so the window's setup does not rest on the
    // caller's references if it runs after this call returns.
    UIMgr::Instance()->ShowAlert<Window>(
        Window::kKey, Unowned([member, done](Ref<Window> window) { window->InitView(member, done); }),
        {.openAnimation = 1, .showBlackBgType = 1});
}
// The template's body is in this source file, so other files can link only to the windows
// instantiated here. A further member window needs its own line.
template void ShowMemberOp<TeamCoLeaderAlert>(const TeamMemberData&, Callback<>);
template void ShowMemberOp<TeamDemoteAlert>(const TeamMemberData&, Callback<>);
template void ShowMemberOp<TeamKickOutAlert>(const TeamMemberData&, Callback<>);

// ---- a question about a member ----

void TeamMemberOpAlert::OnStart() {
    BaseAlert::OnStart();
    sureBtn->OnClick({this, &TeamMemberOpAlert::OnSureBtnClick});
    cancelBtn->OnClick({this, &TeamMemberOpAlert::OnCloseBtn});
}

// The spinner is hidden first because OnCloseBtn refuses while it shows. The member is copied, as
// Ask reads its id only once the player confirms.
void TeamMemberOpAlert::InitView(const TeamMemberData& data, Callback<> callback) {
    loadingObj->SetActive(false);
    curData = data;
    opCallback = std::move(callback);
    userAvatar->Init(data.headIconId, data.headBorderId, 0, -99);
    TeamText::ShowPlain(descTxt, LanguageMgr::GetFormatText(QuestionTextId(), {TeamText::NameInSentence(data.name)}));
}

void TeamMemberOpAlert::OnCloseBtn() {
    if (loadingObj->ActiveSelf()) return;
    BaseAlert::OnCloseBtn();
}

// Ask runs before the timer starts, so it may fail at once and have the buttons back already. The
// timer set afterwards then only repeats that restoring.
void TeamMemberOpAlert::OnSureBtnClick() {
    sureBtn->node->SetActive(false);
    cancelBtn->node->SetActive(false);
    loadingObj->SetActive(true);
    Ask();
    // Drops the timer of an earlier try, which would otherwise cut the wait of this one short.
    timeOutCall.Cancel();
    timeOutCall = Delay(node, kPatience, {this, &TeamMemberOpAlert::OnTimeout});
}

void TeamMemberOpAlert::OnOpBack() {
    // Asked again after the wait, both answers may come: the first one done closes the question, once.
    if (std::exchange(isSuccess, true)) return;
    timeOutCall.Cancel();
    // The caller hears of the success while the window is still up, then the base close runs.
    opCallback();
    loadingObj->SetActive(false);
    BaseAlert::OnCloseBtn();
}

// Serves as the timer's end and as the request's failure callback, so a refusal frees the buttons
// without the full wait. The request is not withdrawn: a success that arrives later still closes
// the window through OnOpBack.
void TeamMemberOpAlert::OnTimeout() {
    if (isSuccess) return;
    timeOutCall.Cancel();
    sureBtn->node->SetActive(true);
    cancelBtn->node->SetActive(true);
    loadingObj->SetActive(false);
}

void TeamCoLeaderAlert::Ask() {
    TeamHelper::CoLeader(curData.id, -1, TeamRole::CoLeader, {this, &TeamCoLeaderAlert::OnOpBack},
                         {this, &TeamCoLeaderAlert::OnTimeout});
}

void TeamDemoteAlert::Ask() {
    TeamHelper::DemoteLeader(curData.id, {this, &TeamDemoteAlert::OnOpBack}, {this, &TeamDemoteAlert::OnTimeout});
}

void TeamKickOutAlert::Ask() {
    // Without Firestore no removal is requested, and the buttons return at once instead of after
    // 10 s.
    if (!FirebaseMgr::IsFirestoreReady()) {
        Tip("2020012");
        return OnTimeout();
    }
    // A removal refused or failed gives the question its buttons back, as a promotion's does.
    TeamHelper::TeamKickOut(curData.id, {this, &TeamKickOutAlert::OnKickedOut}, {this, &TeamKickOutAlert::OnTimeout});
}

// isSuccess is only tested here and is set in OnOpBack at the end, so a second answer after a
// retry posts no second notice.
void TeamKickOutAlert::OnKickedOut() {
    if (isSuccess) return;
    // The notice stays in the chat of everyone, the chat window of this device included.
    TeamHelper::SendChatMessage(ChatMessage::ToMemberChangeChatStr(curData.name, true), -1,
                                Unowned([](int msgId, const ValueMap& msg) {
                                    // Observers hear only of a message with an id above 0.
                                    if (msgId > 0) ObserverMgr::notifyObserver("Team_Op_Chat", msgId, msg);
                                }));
    OnOpBack();
}

// ---- leaving ----

void TeamQuitAlert::OnStart() {
    BaseAlert::OnStart();
    _sureBtn->OnClick({this, &TeamQuitAlert::OnSureBtnClick});
    _cancelBtn->OnClick({this, &TeamQuitAlert::OnCloseBtn});
}

void TeamQuitAlert::Init(const std::string& descTxtId, Callback<> callback) {
    _callback = std::move(callback);
    // An empty id leaves the label's present text in place.
    if (!descTxtId.empty()) _descTxt->SetTextId(descTxtId);
}

void TeamQuitAlert::OnSureBtnClick() {
    // The callback is copied before the close, so running it afterwards does not depend on this
    // window's member.
    const Callback<> step = _callback;
    OnCloseBtn();
    step();
}

// ---- switching to an open team ----

void TeamChangeAlert::OnStart() {
    BaseAlert::OnStart();
    sureBtn->OnClick({this, &TeamChangeAlert::OnSureBtnClick});
    cancelBtn->OnClick({this, &TeamChangeAlert::OnCloseBtn});
}

void TeamChangeAlert::InitView(const TeamData& team, Callback<bool> onClick, Callback<bool> onJoin) {
    newTeamData = team;
    clickCallback = std::move(onClick);
    joinCallback = std::move(onJoin);
    const PlayerTeamData& own = PlayerData::GetTeamData();
    TeamText::ShowName(curTeamNameTxt, own.TeamName);
    curTeamBadge->Init(own.TeamBadge);
    TeamText::ShowName(newTeamNameTxt, team.name);
    newTeamBadge->Init(team.badge);
}

// With no team, or a type of 0 or less, nothing happens and the window stays open. Otherwise
// clickCallback hears true before the join is requested, and joinCallback is handed on for the
// result.
void TeamChangeAlert::OnSureBtnClick() {
    if (!newTeamData || newTeamData->teamType <= 0) return;
    clickCallback(true);
    TeamHelper::JoinTeam(&*newTeamData, joinCallback);
    OnCloseBtn();
}

// ---- editing the team ----

void TeamEditAlert::OnStart() {
    BaseAlert::OnStart();
    // The type has only two values to step through, so both arrows share one toggle, while the
    // level needs a handler for each direction.
    teamTypeAddBtn->OnClick({this, &TeamEditAlert::OnTypeBtnClick});
    teamTypeReduceBtn->OnClick({this, &TeamEditAlert::OnTypeBtnClick});
    requiredLvAddBtn->OnClick({this, &TeamEditAlert::OnRequiredLvBtnClick});
    requiredLvReduceBtn->OnClick({this, &TeamEditAlert::OnRequiredLvReduceBtnClick});
    sureBtn->OnClick({this, &TeamEditAlert::OnSureBtnClick});
    // Tests one character at a time: an allowed one is returned unchanged, another gives a tip and
    // 0 in its place.
    descInput->SetValidator(Unowned([](const std::string&, int, char32_t c) -> char32_t {
        if (TeamJoinInfo::IsDescCharacter(c)) return c;
        Tip("2004532");
        return 0;
    }));
}

// Copies the team's values into the cur fields, which the arrows then change; the record itself is
// not touched here. Without a team those fields keep the values they had.
void TeamEditAlert::InitView(Callback<> callback) {
    loadingObj->SetActive(false);
    editCallback = std::move(callback);
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) return;
    TeamText::ShowName(teamNameTxt, team->name);
    teamBadge->Init(team->badge);
    descInput->SetTextWithoutNotify(team->desc);
    curTeanDesc = team->desc;
    curTeamType = team->teamType;
    curTeamRequireLv = team->requireLv;
    // No control in this window changes the required key. It is carried along so that the edit
    // sends back the value the team already has.
    curTeamRequireKey = team->requireKey;
    ShowValues();
}

void TeamEditAlert::ShowValues() {
    selectRequiresLvTxt->SetTextStr(NumberU::GetPlainStr(curTeamRequireLv));
    selectTeamTypeTxt->SetTextId(curTeamType == 1 ? "2004529" : "2004530");
}

void TeamEditAlert::OnRequiredLvBtnClick() {
    // The bound is strict. If the step were 20 and the highest unlocked level 100, 60 would go to
    // 80, but 80 would stay, as 100 is not below 100, and the tip would name 100.
    if (curTeamRequireLv + TeamJoinInfo::kLevelStep < PlayerData::MaxUnlockLevelId())
        curTeamRequireLv += TeamJoinInfo::kLevelStep;
    else
        UIMgr::Instance()->ShowTip(LanguageMgr::GetFormatText("2004579", curTeamRequireLv + TeamJoinInfo::kLevelStep),
                                   0, 250, 0);
    ShowValues();
}

void TeamEditAlert::OnRequiredLvReduceBtnClick() {
    // Stops at 0: with a step of 20, a level of 10 would become 0 and not -10.
    curTeamRequireLv = std::max(0, curTeamRequireLv - TeamJoinInfo::kLevelStep);
    ShowValues();
}

void TeamEditAlert::OnTypeBtnClick() {
    // A stored type other than 1 becomes 1, so the toggle ends on 0 or 1 whatever it started from.
    curTeamType = curTeamType == 1 ? 0 : 1;
    ShowValues();
}

void TeamEditAlert::OnSureBtnClick() {
    curTeanDesc = descInput->Text();
    if (StringEx::CheckDirtyWord(curTeanDesc, true)) return Tip("2004532");
    // The team is read again, so the comparison is with the record as it is now and not as it was
    // when the window opened. If nothing differs, the window closes without a request and without
    // the callback.
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) return OnCloseBtn();
    if (curTeanDesc == team->desc && curTeamType == team->teamType && curTeamRequireLv == team->requireLv &&
        curTeamRequireKey == team->requireKey)
        return OnCloseBtn();
    sureBtn->node->SetActive(false);
    loadingObj->SetActive(true);
    // A try after a refused one waits for its own answer, and for its own time-out.
    isSuccess = false;
    TeamHelper::EditTeam(team->name, team->badge, curTeanDesc, curTeamType, curTeamRequireLv, curTeamRequireKey,
                         {this, &TeamEditAlert::OnEditTeam});
    timeOutCall.Cancel();
    timeOutCall = Delay(node, TeamMemberOpAlert::kPatience, {this, &TeamEditAlert::OnTimeout});
}

void TeamEditAlert::OnCloseBtn() {
    if (loadingObj->ActiveSelf()) return;
    BaseAlert::OnCloseBtn();
}

// Here isSuccess means answered, even if refused, and keeps OnTimeout from acting. The spinner
// must go off before OnCloseBtn, which would otherwise refuse. A refusal leaves the window open
// with the player's values for another try.
void TeamEditAlert::OnEditTeam(bool ok) {
    isSuccess = true;
    timeOutCall.Cancel();
    sureBtn->node->SetActive(true);
    loadingObj->SetActive(false);
    if (!ok) return;
    const Callback<> done = editCallback;
    OnCloseBtn();
    done();
}

// Frees the window only if no answer has come. A late success still closes it and runs the
// callback through OnEditTeam.
void TeamEditAlert::OnTimeout() {
    if (isSuccess) return;
    sureBtn->node->SetActive(true);
    loadingObj->SetActive(false);
}
