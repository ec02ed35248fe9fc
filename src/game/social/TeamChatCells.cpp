/*
 * Draws the entries of the team chat and carries out their taps: members' messages, notices,
 * requests for lives, cards or joining, and shared pass gifts. An entry is filled by Init, which
 * copies what it is given and draws through UpdateInfo; the pop helpers scale its content in and
 * out. Taps that need the database lock or hide their button first, and a later callback decides
 * whether the entry goes or stays. Coins for helps and gifts are granted at the tap, together with
 * a mark in a '_'-joined list in PlayerData that remembers what was taken.
 */
#include "game/social/TeamChatCells.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/config/CardTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/SendCardConfirmAlert.h"
#include "game/events/card/TeamChatCardItem.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

FIELDS(TeamChatMsg, REQUIRED(bgObj), REQUIRED(headObj), REQUIRED(headBtn), REQUIRED(userAvatar), REQUIRED(userName),
       REQUIRED(msgTxt), REQUIRED(timeTxt), OPTIONAL(failedObj));
FIELDS(TeamNotificationMsg, REQUIRED(msgTxt));
FIELDS(TeamLifeMsg, REQUIRED(root), REQUIRED(lifeObj), REQUIRED(rateMaskObj), REQUIRED(progress), REQUIRED(progress2),
       OPTIONAL(helpBtn), OPTIONAL(helpGrayBtn), OPTIONAL(headBtn), REQUIRED(userAvatar), REQUIRED(descTxt));
FIELDS(TeamRequireMsg, REQUIRED(root), REQUIRED(headBtn), REQUIRED(sureBtn), REQUIRED(cancelBtn), REQUIRED(userAvatar),
       REQUIRED(descTxt));
FIELDS(TeamCardMsg, REQUIRED(_root), REQUIRED(_cardRoot), OPTIONAL(_timeNode), OPTIONAL(_headBtn),
       REQUIRED(_userAvatar));
FIELDS(TeamBpGiftInfo, REQUIRED(root), OPTIONAL(ticketObj), OPTIONAL(giftObj), REQUIRED(nameTxt), REQUIRED(descTxt),
       OPTIONAL(getBtn));
FIELDS(TeamBpGiftMsg, REQUIRED(timeNode), REQUIRED(root));

namespace {

constexpr float kPopSeconds = 16.0f / 60;

// Starts from zero whatever the scale was, so content shrunk by PopOut can come back. The growth
// waits one sixtieth of a second and lasts 16 of them, about 0.27 s.
void PopIn(const Ref<Node>& target) {
    target->SetLocalScale(Vec3(0));
    Tween::Scale(target, Vec3(1), kPopSeconds).SetDelay(1.0f / 60);
}

// The target shrinks, but it is the entry that is switched off, and not before the tween ends,
// since doing it earlier would cut the animation short.
void PopOut(const Ref<Node>& target, const Ref<Node>& entry) {
    Tween::Scale(target, Vec3(0), kPopSeconds).OnComplete({entry, [entry] { entry->SetActive(false); }});
}

// The player's own team, for the profile cards that open from the chat.
PlayerProfileArgs OwnTeamArgs(PlayerProfileArgs args) {
    // Takes the arguments by value and overwrites just the team fields, so a caller can fill in
    // the player's part inline and hand the result straight to the profile window.
    const PlayerTeamData& own = PlayerData::GetTeamData();
    args.teamId = own.TeamId;
    args.teamName = own.TeamName;
    args.teamBadge = own.TeamBadge;
    args.isTeamDataChange = true;
    return args;
}

}

namespace TeamText {

void Tip(const std::string& textId) { UIMgr::Instance()->ShowTip(LanguageMgr::GetText(textId), 0, 250, 0); }

void Tip(const std::string& textId, int amount) {
    UIMgr::Instance()->ShowTip(LanguageMgr::GetFormatText(textId, amount), 0, 250, 0);
}

void ShowPlain(const Ref<TextLabelEx>& label, std::string_view text) {
    // Rich text is turned off before the text is set, so tags typed by a player appear as
    // characters and are not applied.
    label->TextComponent()->SetRichText(false);
    label->SetTextStr(text);
}

void ShowName(const Ref<TextLabelEx>& label, std::string_view name) { ShowPlain(label, WireNames::ShownName(name)); }

std::string NameOr(std::string_view name) {
    std::string shown = WireNames::ShownName(name);
    // The fallback is decided on the key of the shown name and not on the shown name itself, so a
    // name that has characters but an empty key also becomes "Player".
    return WireNames::NameKey(shown).empty() ? "Player" : shown;
}

// The fallback comes before the isolation, so a missing name still puts a word into the sentence.
std::string NameInSentence(std::string_view name) { return RichText::Isolate(NameOr(name)); }

// Appends a mark to a '_'-joined list. With "_7:a_7:b" and the mark "7:c", the leading separator
// gives an empty piece, which is dropped, and the result is "_7:a_7:b_7:c" if the limit allows
// three. A mark that is already in the list is added again, not merged.
std::string WithMark(std::string_view marks, std::string_view mark) {
    std::vector<std::string> kept;
    for (std::string& entry : Strings::Split(marks, '_'))
        if (!entry.empty()) kept.push_back(std::move(entry));
    kept.emplace_back(mark);
    // Marks stand in order of arrival, so the surplus is cut from the front: the oldest are
    // forgotten first, and the list in the save stays bounded.
    if (kept.size() > kKeptMarks) kept.erase(kept.begin(), kept.end() - kKeptMarks);
    std::string joined;
    for (const std::string& entry : kept) joined += "_" + entry;
    return joined;
}

std::string AgeText(int64_t ageMs) {
    constexpr int64_t kMinute = 60'000, kHour = 3'600'000, kDay = 86'400'000;
    using namespace UnitTexts;
    // This also takes negative ages, which arise when a message's time is ahead of this device's
    // clock.
    if (ageMs < 1) return Say(kSecondsAgo, {1});
    if (ageMs < kMinute) return Say(kSecondsAgo, {ageMs / 1000});
    // The limits are tested from small to large, so each branch passes its own unit and the
    // remainder in the next smaller one. An age of 3,725,000 ms falls to the hours: 1 hour, and
    // 125,000 / 60,000 = 2 minutes, the rest cut off.
    if (ageMs < kHour) return Say(kMinutesAgo, {ageMs / kMinute, ageMs % kMinute / 1000});
    if (ageMs < kDay) return Say(kHoursAgo, {ageMs / kHour, ageMs % kHour / kMinute});
    return Say(kDaysAgo, {ageMs / kDay, ageMs % kDay / kHour});
}

void TellRefusal(ChatRefusal refusal) {
    switch (refusal) {
    case ChatRefusal::None: return;
    case ChatRefusal::Name: return Tip(kRefusedForTheNameTip);
    case ChatRefusal::Other: return Tip(kRefusedMessageTip);
    }
}

bool IsOwnId(std::string_view id) {
    // An empty id would match an account id that is itself empty, so it is ruled out before the
    // comparison.
    if (id.empty()) return false;
    // The old account id counts as well, so entries written under it are still recognised as the
    // player's.
    return id == PlayerData::GetAccountId_DB() || id == PlayerData::GetAccountOldId_DB();
}

}

// ---- a member's message ----

void TeamChatMsg::OnStart() {
    headBtn->OnClick({this, &TeamChatMsg::OnHeadBtnClick});
    // The mark is optional and may have no button on it; it then takes no taps.
    if (failedObj)
        if (const Ref<ButtonEx> mark = failedObj->GetComponent<ButtonEx>())
            mark->OnClick({this, &TeamChatMsg::OnFailedClick});
}

// A message not sent goes again at a tap on its mark, with any other the database has not taken; one the database
// refused says why, and goes again only once that is mended.
void TeamChatMsg::OnFailedClick() {
    // The answer goes through TellRefusal, which stays silent for None, so a tip appears only when
    // there is a reason to give.
    if (isFailed) TeamText::TellRefusal(FirebaseDbMgr::SendAgainAtATap(chatMessage));
}

// The age goes on while the chat is open: drawn again each second it changes.
void TeamChatMsg::OnUpdate() {
    // A failed message shows words in place of an age, and one without a time has no age, so
    // neither is redrawn.
    if (isFailed || chatMessage.time <= 0) return;
    const int64_t second = TimeU::Now() / 1000;
    // Updates come far more often than the text can change, so whole seconds are compared: 5,200
    // and 5,900 ms are both second 5, and only the first of them redraws.
    if (second == shownSecond) return;
    shownSecond = second;
    ShowAge();
}

void TeamChatMsg::ShowAge() {
    // The words "Not sent" stand as the label's text id, which wins over any text set after it: a message marked so
    // and sent since shows its age only once the id is gone.
    if (!timeTxt->TextId().empty()) timeTxt->SetTextId("");
    // A message stored with no time has no age to tell.
    if (chatMessage.time <= 0) return timeTxt->SetTextStr("");
    timeTxt->SetTextStr(TeamText::AgeText(TimeU::Now() - chatMessage.time));
}

void TeamChatMsg::Init(const ChatMessage& chatMsg, bool me) {
    // Another kind of message hides the cell before anything is stored, so chatMessage keeps its
    // former content.
    if (chatMsg.msgType != ChatMessage::Text) return node->SetActive(false);
    chatMessage = chatMsg;
    isMe = me;
    TeamText::ShowPlain(msgTxt, chatMsg.msg);
    // Clears a failure left by a former message in this cell. It must come before UpdateInfo,
    // which draws the failed words while isFailed is set. A caller that wants the failed state has
    // to call ShowFailed(true) after Init.
    ShowFailed(false);
    UpdateInfo();
}

void TeamChatMsg::UpdateInfo() {
    // The player's own name and head are read from PlayerData and not from the message, so old
    // messages follow a change of either at the next redraw.
    if (isMe)
        userName->Init(PlayerData::NameStyleId(), PlayerData::NameStr());
    else
        userName->Init(chatMessage.senderNameStyleId, chatMessage.senderName);
    if (isMe)
        userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    else
        userAvatar->Init(chatMessage.senderHeadId, chatMessage.senderBorderId, 0, -99);
    // A message that could not be stored keeps saying so when the chat is drawn again.
    if (isFailed)
        timeTxt->SetTextId("2004592");
    else
        ShowAge();
}

void TeamChatMsg::ShowFailed(bool failed) {
    // OnUpdate reads this flag: while it stands, no age replaces the failed words.
    isFailed = failed;
    if (failedObj) failedObj->SetActive(failed);
    if (failed)
        timeTxt->SetTextId("2004592");
    else
        ShowAge();
}

void TeamChatMsg::Show() {
    PopIn(bgObj);
    PopIn(headObj);
}

void TeamChatMsg::OnHeadBtnClick() {
    if (isMe) return;
    PlayerProfileAlert::Show({.playerId = chatMessage.senderId,
                              .playerName = chatMessage.senderName,
                              .headIconId = chatMessage.senderHeadId,
                              .boardId = chatMessage.senderBorderId,
                              .nameStyleId = chatMessage.senderNameStyleId,
                              .badgeId = chatMessage.senderBadgeId,
                              .lv = 1,
                              .hasPlayerData = true});
}

// ---- a notice ----

void TeamNotificationMsg::Init(const ChatMessage& msg) {
    chatMsg = msg;
    // This relies on the order of the enum: a kind of notice must have a value above Text, or its
    // cell would be hidden.
    if (msg.msgType <= ChatMessage::Text) return node->SetActive(false);
    UpdateInfo();
}

void TeamNotificationMsg::UpdateInfo() {
    // In a notice, msg holds the name of the member concerned and senderName the one who acted.
    // Both were written by players, so both are prepared before they enter a sentence.
    const std::string member = TeamText::NameInSentence(chatMsg.msg);
    const std::string actor = TeamText::NameInSentence(chatMsg.senderName);
    std::string text;
    switch (chatMsg.msgType) {
    case ChatMessage::Promoted: text = Format("{0} has been promoted to team leader!", member); break;
    case ChatMessage::Demoted: text = Format("{0} has been demoted!", member); break;
    case ChatMessage::MemberChange: text = LanguageMgr::GetFormatText("2004550", {member, actor}); break;
    case ChatMessage::KickedOut: text = LanguageMgr::GetFormatText("2004551", {member, actor}); break;
    case ChatMessage::Notice: text = LanguageMgr::GetFormatText("2004549", {member}); break;
    case ChatMessage::LeaderTransferred: text = LanguageMgr::GetFormatText("2004591", {member}); break;
    // An unlisted kind returns before the label is set, which leaves the text it had.
    default: return;
    }
    TeamText::ShowPlain(msgTxt, text);
}

// ---- a request for lives ----

bool TeamLifeMsg::HasHelped(std::string_view requestId) {
    // OnHelpBtnClick writes the marks as team id, colon, request id. With the list "_12:a_12:b",
    // request "b" counts as helped for a player in team 12, but not for one in team 13, so helps
    // given in a former team do not count here.
    const int teamId = PlayerData::GetTeamData().TeamId;
    for (const std::string& entry : Strings::Split(PlayerData::CurHelpLivesList(), '_')) {
        const size_t colon = entry.find(':');
        // The empty piece before the leading separator has no colon and is skipped here.
        if (colon == std::string::npos) continue;
        if (Strings::ParseInt(std::string_view(entry).substr(0, colon)) == teamId &&
            entry.substr(colon + 1) == requestId)
            return true;
    }
    return false;
}

void TeamLifeMsg::OnStart() {
    if (rateMaskObj) rateMaskObj->SetActive(!DeviceU::IsLowDevice());
    if (helpBtn) helpBtn->OnClick({this, &TeamLifeMsg::OnHelpBtnClick});
    if (helpGrayBtn) helpGrayBtn->OnClick({this, &TeamLifeMsg::OnHelpGrayBtnClick});
    if (headBtn) headBtn->OnClick({this, &TeamLifeMsg::OnHeadBtnClick});
}

// Which bar is live depends on totalCount alone, so that must be set before this is called. The
// limit of 6 is the same one Init and OnHelpLifeBack use to switch the bars; changed in one place
// alone, it would fill a hidden bar.
Ref<ProgressEx> TeamLifeMsg::Bar() const { return totalCount < 6 ? progress : progress2; }

bool TeamLifeMsg::Init(const LifeRequest& request, bool me, const std::optional<TeamMemberData>& member,
                       Callback<> callback) {
    msgId = request.id;
    playerId = request.userId;
    helperCount = request.count;
    // A need below 6 is treated as 5, so a missing or odd number still gives a usable bar: 0 and 3
    // become 5, while 6 and 8 stay as they are.
    totalCount = request.needCount < 6 ? 5 : request.needCount;
    memberData = member;
    isMe = me;
    helpCallback = std::move(callback);
    if (rateMaskObj) rateMaskObj->SetActive(!DeviceU::IsLowDevice());
    progress->node->SetActive(totalCount < 6);
    progress2->node->SetActive(totalCount >= 6);
    Bar()->SetData(helperCount, totalCount);
    // Read from the save and not from the request, so a chat opened again shows the grey button
    // for a request already helped. The caller gets the same answer as the return value.
    const bool helped = HasHelped(msgId);
    if (helpBtn) helpBtn->node->SetActive(!helped);
    if (helpGrayBtn) helpGrayBtn->node->SetActive(helped);
    UpdateInfo();
    return helped;
}

void TeamLifeMsg::UpdateInfo() {
    // A request that is neither the player's own nor backed by member data keeps the zeros and the
    // empty name, which then goes through the fallback of NameOr.
    int head = 0, border = 0;
    std::string name;
    if (isMe) {
        head = PlayerData::HeadIconId();
        border = PlayerData::HeadBorderId();
        name = PlayerData::NameStr();
    } else if (memberData) {
        head = memberData->headIconId;
        border = memberData->headBorderId;
        name = memberData->name;
    }
    TeamText::ShowPlain(descTxt, LanguageMgr::GetFormatText("2004582", {TeamText::NameInSentence(name)}));
    userAvatar->Init(head, border, 0, -99);
}

// Asks the save anew at each call, so it turns false as soon as a tap has written its mark.
bool TeamLifeMsg::IsCanHelp() const { return !isMe && !HasHelped(msgId); }

void TeamLifeMsg::Show() { PopIn(root); }
void TeamLifeMsg::Hide() { PopOut(root, node); }

void TeamLifeMsg::OnHelpBtnClick() {
    // The buttons are swapped before anything else, so a second tap cannot pay and count the same
    // help again.
    if (helpBtn) helpBtn->node->SetActive(false);
    if (helpGrayBtn) helpGrayBtn->node->SetActive(true);
    // Shows the help as if it were already taken; OnHelpLifeBack later sets the bar to the
    // database's count, or back to helperCount.
    Bar()->SetProgress(helperCount + 1, 0.3f);
    // The delays chain three tweens on one node: the first takes 5 sixtieths of a second and the
    // second 6, so the third starts at 11/60. A changed duration needs its following delays
    // changed too, or the tweens overlap.
    Tween::Scale(lifeObj, Vec3(0.9f, 1.1f, 1), 1.0f / 12);
    Tween::Scale(lifeObj, Vec3(1.05f, 0.95f, 1), 0.1f).SetDelay(1.0f / 12);
    Tween::Scale(lifeObj, Vec3(1), 0.1f).SetDelay(11.0f / 60);
    if (helperCount > 3) Delay(node, 40.0f / 60, {this, &TeamLifeMsg::Hide});
    EventMgr::RuvEvent2("Team", "K2", "Help");

    const Ref<BaseAlert> tab = UIMgr::Instance()->GetAlert(TeamAlert::kKey);
    // The reward flies on the layer of the team window while that is open, else on the button's
    // parent.
    const Ref<Node> layer = tab ? tab->node : helpBtn->node->Parent();
    RewardU::PopUpRewards2(RewardConfigSet::ParseStr(TeamChatPays::kLifeHelp.Reward()), layer,
                           helpBtn->node->Position(), 100, 140, 160, false, 1, true);
    // The coins, the helps and the mark that this request is helped are saved together, in this frame.
    PlayerData::GrantCoins(kHelpCoins);
    PlayerData::SetHelpsMadeCount(PlayerData::HelpsMadeCount() + 1);
    const int64_t now = TimeU::Now();
    const int64_t last = PlayerData::HelpsMadeTime();
    // The weekly count restarts when seven full days have passed since the last help, or when
    // IsBeforeLastFriday says so of that help. The old time must be read before SetHelpsMadeTime
    // overwrites it, and the restart must come before this help is added. A clock set back to
    // before the last help restarts nothing.
    if (now >= last + 7 * TimeU::kMsPerDay || (last < now && TimeU::IsBeforeLastFriday(last)))
        PlayerData::SetHelpsMadeWeeklyCount(0);
    PlayerData::SetHelpsMadeWeeklyCount(PlayerData::HelpsMadeWeeklyCount() + 1);
    PlayerData::SetHelpsMadeTime(now);
    PlayerData::SetCurHelpLivesList(TeamText::WithMark(PlayerData::CurHelpLivesList(),
                                                       std::to_string(PlayerData::GetTeamData().TeamId) + ":" + msgId));
    // Runs after the figures are changed, so that an update built from PlayerData holds this help.
    TeamHelper::UpdateUserData(false, false);
    ObserverMgr::notifyObserver("Coin_ShowChange");
    // The count passed is the one before this tap. The answer comes to OnHelpLifeBack, while
    // helpCallback runs at once and does not wait for it.
    TeamHelper::HelpLife(msgId, playerId, helperCount, {this, &TeamLifeMsg::OnHelpLifeBack});
    helpCallback();
}

// A help that the database holds nowhere counts in none of the helper's figures: the helps of their record and of
// their entry in the team, which the server bounds by the helps it took, would otherwise stand one past them, and the
// writes that carry them be refused.
void TeamLifeMsg::TakeBackHelp() {
    // The clamp keeps the figures from going below zero if they were reset between the tap and the
    // answer.
    PlayerData::SetHelpsMadeCount(std::max(0, PlayerData::HelpsMadeCount() - 1));
    PlayerData::SetHelpsMadeWeeklyCount(std::max(0, PlayerData::HelpsMadeWeeklyCount() - 1));
    TeamHelper::UpdateUserData(false, false);
}

void TeamLifeMsg::OnHelpLifeBack(const ValueMap* helpData, const Status& answer) {
    // The coins were paid at the tap, whatever the answer: a help the database refused, or one that found the request
    // gone (filled meanwhile, or its asker left), says why, counts nothing and shows the request as it was; one that
    // could not reach it goes again on its own.
    if (!answer.Ok() || !helpData) {
        // Neither taken nor refused means that the database was not reached: the help is still on
        // its way, so the figures and the raised bar stay as the tap left them.
        if (!answer.Ok() && !answer.Refused()) return TeamText::Tip(TeamBackend::kHelpWaitsTip);
        // An answer that is Ok but brings no data means the request is gone; only a refusal has a
        // reason of its own to show.
        if (answer.Ok())
            TeamText::Tip(TeamBackend::kHelpCameTooLateTip);
        else
            TeamBackend::ShowRefusal(answer, true);
        TakeBackHelp();
        // The figures are taken back even when the chat has been closed; only the drawing needs a
        // visible entry.
        if (node->ActiveInHierarchy()) Bar()->SetData(helperCount, totalCount);
        return;
    }
    if (!node->ActiveInHierarchy()) return;
    // A field that is absent or not a number falls back to what the entry already shows: the need
    // it had, and helperCount + 1 for the helps.
    const auto number = [helpData](std::string_view key, int fallback) {
        const std::optional<int64_t> value = TeamWire::Number(helpData->ValueOr(key));
        return value ? int(*value) : fallback;
    };
    const int total = number(WireNames::LifeRequest::kNeed, totalCount);
    const int count = std::max(0, number(WireNames::LifeRequest::kHelps, helperCount + 1));
    // The rule of Init again. The stored need may differ from the one shown: 8 where the entry had
    // 5 moves the display from progress to progress2, so the bars are switched before Bar() is
    // filled.
    totalCount = total < 6 ? 5 : total;
    progress->node->SetActive(totalCount < 6);
    progress2->node->SetActive(totalCount >= 6);
    Bar()->SetData(count, totalCount);
    // With a need of 5, a count of 5 closes the entry after 70/60 s, about 1.2 s, which leaves the
    // full bar in view for a moment.
    if (count >= totalCount) Delay(node, 70.0f / 60, {this, &TeamLifeMsg::Hide});
}

void TeamLifeMsg::OnHelpGrayBtnClick() { TeamText::Tip("2004590"); }

void TeamLifeMsg::OnHeadBtnClick() {
    // Without member data just the id and the team are passed, and hasPlayerData is left unset.
    if (!memberData) return PlayerProfileAlert::Show(OwnTeamArgs({.playerId = playerId}));
    PlayerProfileAlert::Show(OwnTeamArgs({.playerId = playerId,
                                          .playerName = memberData->name,
                                          .headIconId = memberData->headIconId,
                                          .boardId = memberData->headBorderId,
                                          .nameStyleId = memberData->nameStyleId,
                                          .badgeId = memberData->badgeId,
                                          .lv = memberData->lv,
                                          .key = memberData->key,
                                          .hasPlayerData = true}));
}

// ---- a request to join ----

void TeamRequireMsg::OnStart() {
    headBtn->OnClick({this, &TeamRequireMsg::OnHeadBtnClick});
    sureBtn->OnClick({this, &TeamRequireMsg::OnSureBtnClick});
    cancelBtn->OnClick({this, &TeamRequireMsg::OnCancelBtnClick});
}

void TeamRequireMsg::Init(const TeamRequest& request) {
    playerId = request.requestId;
    playerData = request.dataStr;
    // The applicant is packed into fields: "7.3", "2.5", "41", a key and a name read as head icon
    // 7, badge 3, border 2, name style 5 and level 41.
    const std::vector<std::string> fields = TeamWire::Fields(playerData);
    // Stops short data before the fields are indexed. The id and the raw string are stored by
    // then, but avatar and text are not drawn.
    if (fields.size() < 5) return;
    const std::vector<std::string> head = Strings::Split(fields[0], '.');
    TeamWire::Read(head[0], playerHeadIconId);
    // The part after the dot is optional; without it the badge keeps the value it had, and the
    // same goes for the name style.
    if (head.size() > 1) TeamWire::Read(head[1], playerBadgeId);
    const std::vector<std::string> border = Strings::Split(fields[1], '.');
    TeamWire::Read(border[0], playerHeadBorderId);
    if (border.size() > 1) TeamWire::Read(border[1], playerNameStyleId);
    TeamWire::Read(fields[2], playerLv);
    TeamWire::Read(fields[3], playerKey);
    // The name stands last and is taken from the fifth field to the end, so one that contains the
    // field separator is not cut there.
    playerName = TeamWire::Rest(fields, 4);
    userAvatar->Init(playerHeadIconId, playerHeadBorderId, 0, -99);
    UpdateInfo();
}

void TeamRequireMsg::UpdateInfo() {
    TeamText::ShowPlain(descTxt, LanguageMgr::GetFormatText("2004552", {TeamText::NameInSentence(playerName)}));
}

void TeamRequireMsg::Show() { PopIn(root); }
void TeamRequireMsg::Hide() { PopOut(root, node); }

void TeamRequireMsg::OnSureBtnClick() {
    // Both buttons are locked until an answer comes, so a request cannot be accepted and declined
    // at once. A path that leaves the entry standing must therefore call GiveButtonsBack.
    sureBtn->SetInteractable(false);
    cancelBtn->SetInteractable(false);
    // The applicant may have joined a team since asking, so that is looked up first; the
    // acceptance itself follows in OnRefreshTeam.
    TeamHelper::GetUserTeamData_DB({this, &TeamRequireMsg::OnRefreshTeam}, playerId);
}

void TeamRequireMsg::GiveButtonsBack() {
    sureBtn->SetInteractable(true);
    cancelBtn->SetInteractable(true);
}

void TeamRequireMsg::OnRefreshTeam(bool isSuccess, int teamId) {
    if (!isSuccess) {
        // Whether the applicant joined another team meanwhile is not known: the request waits for another try.
        GiveButtonsBack();
        return TeamText::Tip("2020012");
    }
    // An id above zero means the applicant already has a team. The request is dropped, and the
    // entry goes without waiting for the removal to be written.
    if (teamId > 0) {
        Hide();
        TeamText::Tip("2004578");
        return TeamHelper::DisagreeJoin(playerId);
    }
    // The figures passed are those Init read from the request; they are not fetched anew.
    TeamHelper::AgreeJoin(playerId, playerHeadIconId, playerHeadBorderId, playerNameStyleId, playerBadgeId, playerLv,
                          playerKey, playerName, {this, &TeamRequireMsg::OnAccepted});
}

// The request goes once the applicant is in; else it stands, its buttons back (the backend has said why).
void TeamRequireMsg::OnAccepted(bool isIn) {
    if (isIn) return Hide();
    GiveButtonsBack();
}

void TeamRequireMsg::OnCancelBtnClick() {
    sureBtn->SetInteractable(false);
    cancelBtn->SetInteractable(false);
    TeamHelper::DisagreeJoin(playerId, {this, &TeamRequireMsg::OnDeclined});
}

// The request goes once its removal is written; else it stands, its buttons back, and the leader is told why.
void TeamRequireMsg::OnDeclined(const Status& removed) {
    if (removed.Ok()) return Hide();
    GiveButtonsBack();
    TeamBackend::ShowRefusal(removed, false);
}

void TeamRequireMsg::OnHeadBtnClick() {
    PlayerProfileAlert::Show({.playerId = playerId,
                              .playerName = playerName,
                              .headIconId = playerHeadIconId,
                              .boardId = playerHeadBorderId,
                              .nameStyleId = playerNameStyleId,
                              .badgeId = playerBadgeId,
                              .lv = 1,
                              .hasPlayerData = true});
}

// ---- a request for a card ----

void TeamCardMsg::OnStart() {
    if (_headBtn) _headBtn->OnClick({this, &TeamCardMsg::OnHeadBtnClick});
    // OnDestroy must remove this with an equal callback, or the event would go on being sent to an
    // entry that is gone.
    ObserverMgr::addObserver("LanguageChange", Callback<>(this, &TeamCardMsg::OnChangeLanguage));
}

void TeamCardMsg::OnDestroy() {
    if (_cardItem) _cardItem->RemoveListener();
    ObserverMgr::RemoveObserver("LanguageChange", Callback<>(this, &TeamCardMsg::OnChangeLanguage));
    // A stored path means that Init took one lock on the sprite, which is released before the
    // asset is unloaded.
    if (!_cardPath.empty()) {
        ResU::LockAsset(_cardPath, false);
        ResU::UnloadAsset(_cardPath);
    }
    ResAutoUnloadComponent::OnDestroy();
}

void TeamCardMsg::OnChangeLanguage() {
    if (_cardItem) _cardItem->Refresh();
}

void TeamCardMsg::Init(const CardRequest& request, bool isMe, const std::optional<TeamMemberData>& memberData) {
    _request = request;
    _isMe = isMe;
    _memberData = memberData;
    _playerId = request.userId;
    // The request runs for kLifetime from its own time. The countdown is given UpdateInfo, which
    // hides the entry once this end is reached.
    _endTime = request.time + CardRequest::kLifetime;
    if (_timeNode) _timeNode->SetEndTime_AllowOverTime(_endTime, 1, {this, &TeamCardMsg::UpdateInfo});
    const std::string name = isMe ? PlayerData::NameStr() : (memberData ? memberData->name : "");
    CardMgr& cards = *CardMgr::Instance();
    // Init may run again on the same entry. The path doubles as the sign that the lock is held, so
    // it is taken once, to match the single release in OnDestroy.
    if (_cardPath.empty())
        if (const CardVo* card = cards.GetCardVo(request.id)) {
            _cardPath =
                ResU::GetLoadSpriteFromAtlasPath(cards.GetCardFrontAtlasPath(request.id), card->CardFrontPreviewPath);
            ResU::LockAsset(_cardPath, true);
        }
    // A card item already made is filled again. Otherwise one is made only if the cards can be
    // shown now; if not, the next Init tries again.
    if (_cardItem) {
        _cardItem->Init(request, name, isMe, {this, &TeamCardMsg::OnHelpBtnClick});
    } else if (cards.CanShowCardMain()) {
        // The card's look comes with the season's content.
        const CardRequest asked = request;
        AddNeedUnloadPath(ResU::Instantiate(cards.GetTeamChatCardItemPath(isMe), _cardRoot,
                                            {this, [this, asked, name, isMe](const std::string&, Ref<Node> made) {
                                                 if (!made) return;
                                                 _cardItem = made->GetComponent<TeamChatCardItem>();
                                                 if (_cardItem)
                                                     _cardItem->Init(asked, name, isMe,
                                                                     {this, &TeamCardMsg::OnHelpBtnClick});
                                             }}));
    }
    // Runs even while there is no card item yet, so a request that has expired or cannot be served
    // is hidden without waiting for the load.
    UpdateInfo();
}

void TeamCardMsg::UpdateInfo() {
    // The end time itself already counts as expired.
    if (TimeU::Now() >= _endTime) return Hide();
    // Another member's request stays only while CanSendCard allows its card. The player's own,
    // also one under the old account id, stays until it expires.
    if (!_isMe && !TeamText::IsOwnId(_playerId) && !CardMgr::Instance()->CanSendCard(_request.id)) return Hide();
    if (_isMe)
        _userAvatar->Init(PlayerData::HeadIconId(), PlayerData::HeadBorderId(), 0, -99);
    else if (_memberData)
        _userAvatar->Init(_memberData->headIconId, _memberData->headBorderId, 0, -99);
    else
        _userAvatar->Init(0, 0, 0, -99);
    if (_cardItem) _cardItem->UpdateInfo();
}

void TeamCardMsg::Show() { PopIn(_root); }
void TeamCardMsg::Hide() { PopOut(_root, node); }

void TeamCardMsg::UpdateCardNextRequestTime(int64_t endTime) {
    _request.time = endTime - CardRequest::kLifetime;
    if (_cardItem) _cardItem->UpdateInfo();
}

void TeamCardMsg::OnHelpBtnClick() {
    // Nothing happens on the player's own request, without the member data that the confirm window
    // needs, or while a help is under way.
    if (_isMe || !_memberData || _isHelping) return;
    CardMgr& cards = *CardMgr::Instance();
    // The giver must keep a copy: with 1 card the tap ends in a tip, with 2 one of them may go.
    if (cards.GetCollectCardCount(_request.id) < 2) return TeamText::Tip("2004856");
    if (cards.GetDailyRemainSendTimes() <= 0) return TeamText::Tip("2004859");
    // The preload fills the same queue that ShowAlert receives below, which ties the window's
    // opening to its assets.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    SendCardConfirmAlert::Preload(_request.id, *queue);
    // The window is set up later, when this entry may hold another request, so its card and member
    // are copied now.
    const int cardId = _request.id;
    const TeamMemberData member = *_memberData;
    UIMgr::Instance()->ShowAlert<SendCardConfirmAlert>(SendCardConfirmAlert::kKey,
                                                       {this,
                                                        [this, cardId, member](Ref<SendCardConfirmAlert> confirm) {
                                                            confirm->Init(cardId, member,
                                                                          {this, &TeamCardMsg::OnHelpConfirm}, true);
                                                        }},
                                                       {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void TeamCardMsg::OnHelpConfirm() {
    // Checked again because time passes between the tap and the confirmation, and this flag also
    // stops a second confirmation.
    if (_isHelping || !_memberData) return;
    _isHelping = true;
    if (_cardItem && _cardItem->SendBtn()) _cardItem->SendBtn()->node->SetActive(false);
    // The card goes once the request is closed, and only then: of two helpers one gives, and a failed help gives
    // nothing. It goes even when the chat has been closed meanwhile.
    // The help is kept in the save in this frame, so that a kill before the card is in the mate's mailbox leaves it
    // to be finished at the next start.
    const int cardId = _request.id;
    const int64_t asked = _request.time;
    const TeamMemberData member = *_memberData;
    // The callback has no owner, so it runs even when the entry is gone. It therefore works on
    // copies and reaches the entry only through this reference, which it checks first.
    const Ref<TeamCardMsg> entry = this;
    // Noted before the request is sent; the callback then either sends the card or forgets the
    // note.
    CardMgr::Instance()->NoteCardHelp(_playerId, cardId, asked);
    TeamHelper::HelpCardRequest(_playerId, Unowned([cardId, asked, member, entry](bool closed, const Status& answer) {
                                    if (closed)
                                        CardMgr::Instance()->SendCardInTeamChat(cardId, member, asked);
                                    else
                                        CardMgr::Instance()->ForgetCardHelp(member.id, asked);
                                    if (entry) entry->OnHelpCardBack(closed, answer);
                                }));
}

void TeamCardMsg::OnHelpCardBack(bool isSuccess, const Status& answer) {
    // Cleared on every answer, since a flag left standing would block later taps on this entry.
    _isHelping = false;
    if (isSuccess) {
        // The animation ends in Hide on each of its paths, so nothing more is needed here.
        StartRoutine(HelpConfrimAni());
        return;
    }
    // Not given: the request was closed by another member (said so), or the connection failed (to try again).
    TeamBackend::ShowRefusal(answer, true);
    // Only a request that is gone takes the entry with it, as it can no longer be filled. After
    // another failure the entry stays and its button comes back for a new try.
    if (answer.Refused() && Rules::TeamRefusalOf(answer.why) == Rules::TeamRefusal::RequestGone) return Hide();
    if (_cardItem && _cardItem->SendBtn()) _cardItem->SendBtn()->node->SetActive(true);
}

Routine TeamCardMsg::HelpConfrimAni() {
    // The waits add up to the length of the animation: with a mark 2 + 10 + 4 + 10 + 26 = 52
    // sixtieths, about 0.87 s, and without one 2 + 26 = 28. The tweens run beside the waits, so a
    // changed wait shifts effect and sound against them.
    co_await Seconds(2.0f / 60);
    if (!_cardItem) {
        Hide();
        co_return;
    }
    if (_cardItem->SendBtn()) _cardItem->SendBtn()->node->SetActive(false);
    const Ref<Node> mark = _cardItem->CompleteTran();
    if (!mark) {
        co_await Seconds(26.0f / 60);
        Hide();
        co_return;
    }
    mark->SetActive(true);
    mark->SetLocalScale(Vec3(2.5f));
    // The mark drops from 2.5 to 0.6 in 14 sixtieths. The next two waits, 10 and 4, cover exactly
    // that, so the growth back to 1 begins when the drop ends.
    Tween::Scale(mark, 0.6f, 14.0f / 60);
    co_await Seconds(10.0f / 60);
    // The hit effect is asked for 4 sixtieths before the mark reaches its smallest, and is left
    // out on weak devices.
    if (!DeviceU::IsLowDevice()) {
        const Ref<Node> at = mark->Parent();
        const Vec3 place = mark->LocalPosition();
        ResU::Instantiate(kHitEffect, at, {this, [this, place](const std::string& path, Ref<Node> made) {
                                               // A load that made nothing gives its path back at
                                               // once; otherwise the path is kept on the list of
                                               // those to unload with the entry.
                                               if (!made) return ResU::UnloadAsset(path);
                                               AddNeedUnloadPath(path);
                                               made->SetLocalScale(Vec3(1));
                                               made->SetLocalPosition(place);
                                               made->SetActive(true);
                                           }});
    }
    co_await Seconds(4.0f / 60);
    // OutBack carries the mark slightly past its full size before it settles.
    Tween::Scale(mark, 1, 20.0f / 60).SetEase(Ease::OutBack);
    co_await Seconds(10.0f / 60);
    // Played 10 sixtieths into the growth, which is halfway through it.
    AudioMgr::PlaySound("MainScene/Cards_Card_Tick");
    co_await Seconds(26.0f / 60);
    Hide();
}

void TeamCardMsg::OnHeadBtnClick() {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    if (_memberData)
        return PlayerProfileAlert::Show({.playerId = _playerId,
                                         .playerName = _memberData->name,
                                         .headIconId = _memberData->headIconId,
                                         .boardId = _memberData->headBorderId,
                                         .nameStyleId = _memberData->nameStyleId,
                                         .badgeId = _memberData->badgeId,
                                         .lv = _memberData->lv,
                                         .teamId = own.TeamId,
                                         .teamName = own.TeamName,
                                         .teamBadge = own.TeamBadge,
                                         .key = _memberData->key,
                                         .isTeamDataChange = true,
                                         .hasPlayerData = true});
    // Without member data, head, border and level are passed as -1 and hasPlayerData is left
    // unset; the id and the team are what is known.
    PlayerProfileAlert::Show({.playerId = _playerId,
                              .headIconId = -1,
                              .boardId = -1,
                              .lv = -1,
                              .teamId = own.TeamId,
                              .teamName = own.TeamName,
                              .teamBadge = own.TeamBadge,
                              .isTeamDataChange = true});
}

// ---- a shared battle-pass gift ----

// ---- a pass gift for the team ----

std::string TeamBpGiftInfo::TemplatePath(int theme) {
    // The theme arrives as a plain number, and a value with no case here gets the ordinary pass
    // prefab. ThemeTextId must list the same themes, or a themed panel would carry the ordinary
    // text.
    switch (ActivityTheme(theme)) {
    case ActivityTheme::Halloween: return "Assets/Res/Prefabs_remote/UI/BattlePass_Halloween/TeamBpGiftInfo";
    case ActivityTheme::ThanksgivingDay: return "Assets/Res/Prefabs_remote/UI/BattlePass_Thanksgiving/TeamBpGiftInfo";
    case ActivityTheme::Christmas: return "Assets/Res/Prefabs_remote/UI/BattlePass_Christmas/TeamBpGiftInfo";
    case ActivityTheme::ValentineDay: return "Assets/Res/Prefabs_remote/UI/BattlePass_ValentineDay/TeamBpGiftInfo";
    case ActivityTheme::Easter: return "Assets/Res/Prefabs_remote/UI/BattlePass_Easter/TeamBpGiftInfo";
    case ActivityTheme::Anniversary: return "Assets/Res/Prefabs_remote/UI/BattlePass_Anniversary/TeamBpGiftInfo";
    case ActivityTheme::SummerCamp: return "Assets/Res/Prefabs_remote/UI/BattlePass_SummerCamp/TeamBpGiftInfo";
    default: return "Assets/Res/Prefabs_remote/UI/BattlePass/TeamBpGiftInfo";
    }
}

std::string TeamBpGiftInfo::ThemeTextId(int theme) {
    switch (ActivityTheme(theme)) {
    case ActivityTheme::Halloween: return "2012035";
    case ActivityTheme::ThanksgivingDay: return "2012055";
    case ActivityTheme::Christmas: return "2012075";
    case ActivityTheme::ValentineDay: return "2012093";
    case ActivityTheme::Easter: return "2012111";
    case ActivityTheme::Anniversary: return "2012128";
    case ActivityTheme::SummerCamp: return "2012142";
    default: return "2012004";
    }
}

bool TeamBpGiftInfo::IsCollected(int msgId) {
    const int teamId = PlayerData::GetTeamData().TeamId;
    for (const std::string& entry : Strings::Split(PlayerData::CurBpGiftList(), '_')) {
        const std::vector<std::string> parts = Strings::Split(entry, ':');
        // Exactly two parts are required, which skips the empty piece before the leading
        // separator. The entry "12:34" matches message 34 only while the player is in team 12.
        if (parts.size() == 2 && Strings::ParseInt(parts[0]) == teamId && parts[1] == std::to_string(msgId))
            return true;
    }
    return false;
}

void TeamBpGiftInfo::OnStart() {
    if (getBtn) getBtn->OnClick({this, &TeamBpGiftInfo::OnGetBtnClick});
}

void TeamBpGiftInfo::OnDestroy() {
    if (getBtn) getBtn->onClick.Remove({this, &TeamBpGiftInfo::OnGetBtnClick});
    ResAutoUnloadComponent::OnDestroy();
}

void TeamBpGiftInfo::Init(const ChatMessage& msg, bool collected) {
    curMsg = msg;
    isReviced = collected;
    UpdateInfo();
    // Ticket and gift exclude each other, and the button goes with the gift, so a gift already
    // collected offers nothing to tap.
    if (ticketObj) ticketObj->SetActive(collected);
    if (giftObj) giftObj->SetActive(!collected);
    if (getBtn) getBtn->node->SetActive(!collected);
    Show();
}

void TeamBpGiftInfo::UpdateInfo() {
    // The sharer's name is what a player wrote: no tag of it is read.
    nameTxt->SetRichText(false);
    nameTxt->SetText(TeamText::NameOr(curMsg.senderName));
    // In a gift message senderHeadId carries the theme of the pass and not a head icon;
    // TeamBpGiftMsg picks the prefab by the same field.
    descTxt->SetTextLocalizeStr(
        LanguageMgr::GetFormatText("2012164", {LanguageMgr::GetTextWithoutLocation(ThemeTextId(curMsg.senderHeadId))}));
}

void TeamBpGiftInfo::Show() {
    root->SetLocalScale(Vec3(0));
    Tween::Scale(root, Vec3(1), kPopSeconds).SetDelay(1.0f / 60).SetTarget(root);
}

void TeamBpGiftInfo::ReviceGift() {
    // Set before the check for a ticket, because OnGetBtnClick relies on it even when there is no
    // ticket to show.
    isReviced = true;
    if (!ticketObj) return;
    ticketObj->SetLocalScale(Vec3(0));
    ticketObj->SetActive(true);
    // The delays chain the bounce: scale 0.45 at 0.2 s, 1.1 at about 0.283 s and 1 at about 0.383
    // s.
    Tween::Scale(ticketObj, Vec3(0.45f), 0.2f).SetTarget(ticketObj);
    Tween::Scale(ticketObj, Vec3(1.1f), 0.083333336f).SetDelay(0.2f).SetTarget(ticketObj);
    Tween::Scale(ticketObj, Vec3(1), 0.1f).SetDelay(0.28333333f).SetTarget(ticketObj);
}

void TeamBpGiftInfo::OnGetBtnClick() {
    // The flag covers this panel, and the saved list covers a gift taken through another panel or
    // before a restart. Either one ends the tap before coins are paid.
    if (isReviced || IsCollected(curMsg.msgId)) return;
    if (getBtn) getBtn->node->SetActive(false);
    if (giftObj) giftObj->SetActive(false);
    ReviceGift();
    if (getBtn)
        RewardU::PopUpRewards2(RewardConfigSet::ParseStr(TeamChatPays::kPassGift.Reward()), getBtn->node->Parent(),
                               getBtn->node->Position(), 100, 140, 160, false, 1, true);
    // The coins and the mark that they were taken are saved together.
    PlayerData::GrantCoins(kGiftCoins);
    ObserverMgr::notifyObserver("Coin_ShowChange");
    // The mark has the form that IsCollected looks for: team id, colon, message id. The two must
    // change together, or a gift could be collected again.
    PlayerData::SetCurBpGiftList(
        TeamText::WithMark(PlayerData::CurBpGiftList(),
                           std::to_string(PlayerData::GetTeamData().TeamId) + ":" + std::to_string(curMsg.msgId)));
}

void TeamBpGiftMsg::Init(const ChatMessage& message) {
    msg = message;
    timeNode->SetEndTime_AllowOverTime(msg.endTime, 1, {this, &TeamBpGiftMsg::UpdateInfo});
    const bool collected = TeamBpGiftInfo::IsCollected(msg.msgId);
    // The panel is made at the first Init and filled again at later ones. The callback takes
    // copies, since msg may have been replaced by the time the load ends.
    if (!teamBpGiftInfo) {
        const ChatMessage shared = msg;
        AddNeedUnloadPath(ResU::Instantiate(TeamBpGiftInfo::TemplatePath(msg.senderHeadId), root,
                                            {this, [this, shared, collected](const std::string&, Ref<Node> made) {
                                                 if (!made) return;
                                                 teamBpGiftInfo = made->GetComponent<TeamBpGiftInfo>();
                                                 if (teamBpGiftInfo) teamBpGiftInfo->Init(shared, collected);
                                             }}));
    } else {
        teamBpGiftInfo->Init(msg, collected);
    }
    UpdateInfo();
}

void TeamBpGiftMsg::UpdateInfo() {
    // Init also ends with this call, so a gift already past its end is hidden at once.
    if (TimeU::Now() >= msg.endTime) return Hide();
    // The panel may still be loading when the countdown calls, hence the check.
    if (teamBpGiftInfo) teamBpGiftInfo->UpdateInfo();
}

void TeamBpGiftMsg::Hide() { PopOut(root, node); }
