// Following the team's counters, which say when the chat and its requests have changed, and a leader who has been
// away.
#include "game/social/TeamChatInfo.h"

#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamLeaderHandOver.h"
#include "game/social/TeamRecords.h"
#include "services/realtime/RealtimeDatabase.h"

#include <algorithm>

namespace {

// A change of a counter: whether to read again, given what the view had seen and what the player wrote last.
bool NeedsReading(int changed, int seen, int ownWrite, const char* mineLog, const char* mineButMoreLog) {
    // Someone else's change is read whenever the counter has passed what the view had seen: with 7
    // seen and a counter of 9 it reads, with 9 seen it does not.
    if (changed != ownWrite) return seen < changed;
    DebugEx::LogErrorFormat(mineLog, changed);
    // The player's own write: read only when someone else wrote in between.
    if (seen >= changed - 1) return false;
    // The counter stands at the player's own write, yet the view is two or more behind it. With 7
    // seen and an own write of 9, number 8 came from somebody else and still has to be read; with
    // 8 seen, only the player's own write is new, and the check above has already returned.
    DebugEx::LogErrorFormat(mineButMoreLog, changed);
    return true;
}

}

// Starts following the counters. The first call, from FinishShowing, also sets
// isChatListenerFirstAdded, which stays set through a later RemoveChatListener and tells OnEnable
// that it may add the listeners again. Where real-time chat is off or there is no database,
// neither flag is set, so the calls that remove listeners find nothing to do.
void TeamChatInfo::AddChatListener(bool isFirst) {
    if (!FirebaseDbMgr::isRealTimeChat || !FirebaseDbMgr::DatabaseRef()) return;
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("AddChatListener is first:{0}", isFirst);
    if (isFirst) isChatListenerFirstAdded = true;
    isChatListenerAdded = true;
    FirebaseDbMgr::AddTeamChatListener({this, &TeamChatInfo::OnChatUpdate}, {this, &TeamChatInfo::OnLifeRequestUpdate},
                                       {this, &TeamChatInfo::OnCardRequestUpdate});
    // Requests to join are followed only by a member whose role is other than None, and only in a
    // team whose teamType is below 1.
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (myRole != TeamRole::None && team && team->teamType < 1)
        FirebaseDbMgr::AddTeamRequestListener({this, &TeamChatInfo::OnTeamRequestUpdate});
}

void TeamChatInfo::RemoveChatListener() {
    // OnDisable copies enableIdx into lastEnableIdx and OnEnable raises enableIdx, so a smaller
    // lastEnableIdx means the view was opened again after the close that asked for this removal.
    // Closed at 1 and reopened at 2, the view keeps its listeners.
    if (lastEnableIdx < enableIdx || !isChatListenerAdded) return;
    isChatListenerAdded = false;
    FirebaseDbMgr::RemoveTeamChatListener();
    FirebaseDbMgr::RemoveTeamRequestListener();
}

void TeamChatInfo::OnChatUpdate(const Result<Snapshot>& changed) {
    DebugEx::LogError("update msg:");
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    // Taken before the read below, as UpdateTeamChatMsg later subtracts it from the lastMsgId of
    // that time to tell how many messages are new.
    lastShowMsgId = FirebaseDbMgr::lastMsgId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    // Kept even if no read follows or the read fails: InitTeamData compares it with lastMsgId to
    // find messages that were heard of but never fetched. The maximum keeps a late, lower count
    // from hiding them.
    heardMsgCount = std::max(heardMsgCount, count);
    if (!NeedsReading(count, lastShowMsgId, FirebaseDbMgr::lastSendMsgId, "update msg is mine:{0}",
                      "update msg is mine but more than 1 msg:{0}"))
        return;
    DebugEx::LogErrorFormat("update msg:{0} last msg:{1}", count, lastShowMsgId);
    Delay(node, 0.5f,
          {this, [this] { TeamHelper::GetChatMessages(true, {this, &TeamChatInfo::UpdateTeamChatMsg}, {}); }});
}

void TeamChatInfo::OnLifeRequestUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    // The same steps as for the chat: note what was seen, compare it with the counter and the
    // player's last own operation, and read the whole list after a short delay if others changed
    // it.
    lastShowLifeId = FirebaseDbMgr::lastLifeOpId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    if (!NeedsReading(count, lastShowLifeId, FirebaseDbMgr::lastSendLifeOpId, "update life request op is mine:{0}",
                      "update life request op is mine but more than 1 op:{0}"))
        return;
    DebugEx::LogErrorFormat("update life request op:{0} last op:{1}", count, lastShowLifeId);
    Delay(node, 1,
          {this, [this] { TeamHelper::GetLivesRequestList({this, &TeamChatInfo::UpdateTeamLifeRequest}, {}); }});
}

void TeamChatInfo::OnCardRequestUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    lastShowCardId = FirebaseDbMgr::lastCardOpId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    if (!NeedsReading(count, lastShowCardId, FirebaseDbMgr::lastSendCardRequestOpId,
                      "update card request op is mine:{0}", "update card request op is mine but more than 1 op:{0}"))
        return;
    DebugEx::LogErrorFormat("update card request op:{0} last op:{1}", count, lastShowCardId);
    Delay(node, 1,
          {this, [this] { TeamHelper::GetCardRequestList({this, &TeamChatInfo::UpdateTeamCardRequest}, {}); }});
}

void TeamChatInfo::OnTeamRequestUpdate(const Result<Snapshot>& changed) {
    if (!changed.Ok()) return DebugEx::LogErrorFormat("监听错误: {0}", changed.error);
    lastShowTeamRequestOpId = FirebaseDbMgr::lastRequestOpId;
    const int count = TeamBackend::CounterOf(changed.value.value);
    DebugEx::LogErrorFormat("update team request op:{0} last team request op:{1}", count, lastShowTeamRequestOpId);
    // There is no own write to allow for here, so a rise of the counter past the last operation
    // seen is enough to read the list again.
    if (lastShowTeamRequestOpId >= count) return;
    Delay(node, 0.5f, {this, [this] { TeamHelper::GetTeamRequestList({this, &TeamChatInfo::UpdateTeamRequest}); }});
}

void TeamChatInfo::UpdateTeamChatMsg(const std::vector<ChatMessage>& messages) {
    // The read ends some time after it was asked for, and the window may have been closed by then.
    if (IsOwnerGone()) return;
    chatMsgs = messages;
    // The new ones are the last the counter rose by since the change was heard; those before them were shown by an
    // earlier read, or never will be (a number of 0 or less is remembered by no one and would come again each time).
    const int fresh = FirebaseDbMgr::lastMsgId - lastShowMsgId;
    // With 30 messages read, lastMsgId at 42 and 40 seen before, 2 are new and the loop starts at
    // index 28. If more are new than were read, it starts at 0; if none are, it adds nothing. Only
    // the last one scrolls the chat down.
    for (size_t i = size_t(std::max(0, int(messages.size()) - fresh)); i < messages.size(); ++i)
        AddMsg(messages[i], false, i + 1 == messages.size());
    UpdateAllMsgInfo();
}

void TeamChatInfo::UpdateTeamLifeRequest(const std::vector<LifeRequest>& requests) {
    if (IsOwnerGone()) return;
    std::vector<std::string> requesters;
    for (const LifeRequest& request : requests) requesters.push_back(request.userId);
    // AddLifeRequest leaves out a request whose sender is not in memberDatas, so the senders are
    // looked up first. The list is captured by value because that lookup may have to wait for a
    // read of the team.
    KnowMembers(requesters, {this, [this, requests] { ShowTeamLifeRequests(requests); }});
}

void TeamChatInfo::ShowTeamLifeRequests(const std::vector<LifeRequest>& requests) {
    lifeRequests = requests;
    int canHelp = 0;
    for (size_t i = 0; i < requests.size(); ++i)
        canHelp += AddLifeRequest(requests[i], false, i + 1 == requests.size());
    // The last help takes a request out of the list: its entry goes with it. The player's own request on its way to
    // the store is not listed yet, and stays.
    for (size_t i = lifeObjList.size(); i-- > 0;) {
        // The walk runs from the end down, so that erasing an entry does not shift those still to
        // be visited. Both the id and the player must match, since a member's entry is reused for
        // their next request.
        const Ref<TeamLifeMsg> entry = lifeObjList[i];
        const bool listed = std::ranges::any_of(requests, [&entry](const LifeRequest& request) {
            return request.id == entry->msgId && request.userId == entry->playerId;
        });
        // The id "-1" marks the player's own request before the store has numbered it. Once
        // isOwnLifeRequestPending is false, such an entry is dropped like any other that is not
        // listed.
        if (listed || (entry->msgId == "-1" && isOwnLifeRequestPending)) continue;
        // The id goes together with the entry; left in the list, it would make AddLifeRequest take
        // the request for one already drawn.
        std::erase(lifeRequestIdList, entry->msgId);
        if (entry->node->ActiveSelf()) entry->Hide();
        lifeObjList.erase(lifeObjList.begin() + std::ptrdiff_t(i));
    }
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamRedPoint(canHelp);
    UpdateAllMsgInfo();
}

void TeamChatInfo::UpdateTeamRequest(const std::vector<TeamRequest>& requests) {
    if (IsOwnerGone()) return;
    teamRequests = requests;
    // Entries whose request is gone are hidden first. A request to join is known by the id of the
    // player who made it, hence requestId is compared with playerId. Requests already drawn are
    // skipped by AddRequest.
    for (const Ref<TeamRequireMsg>& entry : requestObjList) {
        const bool listed = std::ranges::any_of(
            requests, [&entry](const TeamRequest& request) { return request.requestId == entry->playerId; });
        if (!listed && entry->node->ActiveSelf()) entry->Hide();
    }
    for (size_t i = 0; i < requests.size(); ++i) AddRequest(requests[i], false, i + 1 == requests.size());
    UpdateAllMsgInfo();
}

void TeamChatInfo::CheckAutoLeaderTransfer() {
    // In a release build the check waits for the server's time, as the choice of a successor is
    // given the current time. It returns before the done flag is set, so a later call can still
    // make the check.
    if (DebugMgr::IsReleaseMode() && TimeU::ServerTimeTicks < 1) return;
    // From here on the check counts as made for this view, whatever its outcome.
    if (std::exchange(_isAutoLeaderCheckDone, true)) return;
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (myRole == TeamRole::Leader || !team) return;
    const std::string leader = TeamLeaderHandOver::ChooseSuccessor(*team, memberDatas, TimeU::Now());
    const std::string self = PlayerData::GetAccountId_DB();
    // The successor is worked out on the device of whichever member opens the chat, but only the
    // chosen member's own device goes on. Both ids are brought to their database form before they
    // are compared.
    if (leader.empty() || PlayerData::GetAccountId_DB(leader) != self) return;
    DebugEx::LogErrorFormat("触发自动队长禅让，当前成员:{0}", PlayerData::NameStr());
    // The team is read once more before the hand-over, and nothing is handed over if that read
    // brings no team.
    TeamHelper::GetTeamInfo(team->id, {this, [this, self](const TeamData* fresh) {
                                           if (!fresh) return;
                                           TeamLeaderHandOver::HandOver(self, {this, &TeamChatInfo::OnSendMsgBack});
                                       }});
}
