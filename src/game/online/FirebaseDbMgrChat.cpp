// The team's chat: messages numbered by the team's counter, read a few at a time past the newest one seen, and the
// listeners that tell a device at once that the chat or the help requests changed.
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/events/card/CardMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

#include <algorithm>

namespace FirebaseDbMgr {

using TeamBackend::OwnKey;
using TeamBackend::OwnTeamId;

namespace {

constexpr int kMaxFetched = 20;

std::optional<Subscription> chatReference, lifeReference, cardReference;

// A message already held is replaced, not added again: the poster's own copy and the read one are the same.
void Merge(ChatMessage message) {
    std::vector<ChatMessage>& list = curChatList();
    const auto held = std::ranges::find(list, message.msgId, &ChatMessage::msgId);
    if (held != list.end() && message.msgId >= 0)
        *held = std::move(message);
    else
        list.push_back(std::move(message));
    std::ranges::stable_sort(list, {}, &ChatMessage::msgId);
}

void StoreChat() { teamLocalData().SetCurChatMsg(OwnTeamId(), curChatList()); }

}

void SendChatMsg(const ValueMap& chatData, int teamId, bool isShowMsg, Callback<int, const ValueMap&> callback) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    if (teamId < 1) teamId = OwnTeamId();
    const int restore = lastSendMsgId;
    const auto fail = [restore, chatData, callback] {
        lastSendMsgId = restore;
        // The sender's view marks the message as not sent.
        callback(-1, chatData);
    };
    TeamBackend::RaiseCounter(
        TeamBackend::TeamNode(teamId).Child(WireNames::kMessageCount), Unowned([=](const Result<int>& counted) {
            RealtimeDatabase* database = DatabaseRef();
            if (!counted.Ok() || !database) return fail();
            const int id = counted.value;
            if (isShowMsg) lastSendMsgId = id;
            database->UpdateChildren(TeamBackend::TeamNode(teamId).Child(WireNames::kMessages),
                                     {{std::to_string(id), chatData}}, Unowned([=](const Status& written) {
                                         if (!written.Ok()) return fail();
                                         if (isShowMsg) {
                                             lastSendMsgId = id;
                                             if (id == lastMsgId + 1) lastMsgId = id;
                                         }
                                         Merge(ChatMessage(id, chatData));
                                         StoreChat();
                                         callback(id, chatData);
                                     }));
        }));
}

void GetTeamChatMsg(bool isForce, Callback<const std::vector<ChatMessage>&> callback, Callback<> loadingCallback) {
    LoadTeamLocalData();
    const int teamId = OwnTeamId();
    if (std::optional<std::vector<ChatMessage>> cached = teamLocalData().GetChatMsg(teamId, false)) {
        DebugEx::LogError("获取当前团队聊天信息 缓存数据");
        curChatList() = std::move(*cached);
        if (!isForce) return callback(curChatList());
    }
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return callback(curChatList());
    loadingCallback();
    database->Get(TeamBackend::TeamNode(teamId).Child(WireNames::kMessageCount),
                  Unowned([teamId, callback](const Result<Snapshot>& counter) {
                      if (!counter.Ok()) {
                          DebugEx::LogErrorFormat("No Chat: {0}", counter.error);
                          return callback(curChatList());
                      }
                      const int newest = TeamBackend::CounterOf(counter.value.value);
                      if (lastMsgId >= newest) {
                          DebugEx::LogError("no new msg");
                          StoreChat();
                          return callback(curChatList());
                      }
                      int fresh = newest - lastMsgId;
                      if (fresh > kMaxFetched) {
                          curChatList().clear();
                          fresh = kMaxFetched;
                      }
                      DebugEx::LogErrorFormat("new msg count:{0}", fresh);
                      RealtimeDatabase* database = DatabaseRef();
                      if (!database) return callback(curChatList());
                      database->GetLast(TeamBackend::TeamNode(teamId).Child(WireNames::kMessages), fresh,
                                        Unowned([teamId, callback](const Result<std::vector<Snapshot>>& read) {
                                            if (!read.Ok()) {
                                                DebugEx::LogErrorFormat("No Chat: {0}", read.error);
                                                return callback(curChatList());
                                            }
                                            // A read that arrives after a change of team belongs to the old one.
                                            if (teamId != OwnTeamId()) return callback(curChatList());
                                            for (const Snapshot& child : read.value) {
                                                const std::optional<int> id = Strings::ParseInt(child.Key());
                                                const ValueMap empty;
                                                Merge(ChatMessage(id.value_or(-1),
                                                                  child.value.IsMap() ? child.value.AsMap() : empty));
                                                // Never lower: an empty read leaves what was seen.
                                                if (id) lastMsgId = std::max(lastMsgId, *id);
                                            }
                                            StoreChat();
                                            callback(curChatList());
                                        }));
                  }));
}

void AddTeamChatListener(Callback<const Result<Snapshot>&> msgCountValueChanged,
                         Callback<const Result<Snapshot>&> lifeCountValueChanged,
                         Callback<const Result<Snapshot>&> cardRequestValueChanged) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    const DbPath team = TeamBackend::TeamNode(OwnTeamId());
    if (!chatReference) chatReference = database->Listen(team.Child(WireNames::kMessageCount), msgCountValueChanged);
    if (!lifeReference)
        lifeReference = database->Listen(team.Child(WireNames::kLifeRequestChanges), lifeCountValueChanged);
    CardMgr& cards = *CardMgr::Instance();
    if (!cardReference && cards.CanShowCardMain() && !cards.IsSeasonEnd())
        cardReference = database->Listen(team.Child(WireNames::kCardRequestChanges), cardRequestValueChanged);
}

void RemoveTeamChatListener() {
    for (std::optional<Subscription>* reference : {&chatReference, &lifeReference, &cardReference}) {
        if (*reference) (*reference)->Stop();
        reference->reset();
    }
}

void SendBpGift() { SendChatMsg(ChatMessage::ToBpGiftChatStr(), OwnTeamId(), false, {}); }

}
