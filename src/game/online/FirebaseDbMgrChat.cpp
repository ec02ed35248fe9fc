// The team's chat: messages numbered by the team's counter, read a few at a time past the newest one seen, and the
// listeners that tell a device at once that the chat or the help requests changed.
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/PrefsU.h"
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

namespace {

// Posts a message under the next number of the team's counter; answers the database's answer and the number.
void PostChatMsg(const ValueMap& chatData, int teamId, bool isShowMsg, Callback<const Status&, int> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return done(Status::Faulted("no database"), -1);
    if (teamId < 1) teamId = OwnTeamId();
    const int restore = lastSendMsgId;
    const auto fail = [restore, done](const Status& failed) {
        lastSendMsgId = restore;
        done(failed, -1);
    };
    TeamBackend::RaiseCounter(
        TeamBackend::TeamNode(teamId).Child(WireNames::kMessageCount), Unowned([=](const Result<int>& counted) {
            RealtimeDatabase* database = DatabaseRef();
            if (!counted.Ok()) return fail(counted);
            if (!database) return fail(Status::Faulted("no database"));
            const int id = counted.value;
            if (isShowMsg) lastSendMsgId = id;
            database->UpdateChildren(TeamBackend::TeamNode(teamId).Child(WireNames::kMessages),
                                     {{std::to_string(id), chatData}}, Unowned([=](const Status& written) {
                                         if (!written.Ok()) return fail(written);
                                         if (isShowMsg) {
                                             lastSendMsgId = id;
                                             if (id == lastMsgId + 1) lastMsgId = id;
                                         }
                                         Merge(ChatMessage(id, chatData));
                                         StoreChat();
                                         done(written, id);
                                     }));
        }));
}

// The gift that buying the pass shares with the team, kept in the save from the purchase's own frame until the
// team's chat holds it: a kill, or a send that failed, in between leaves it to go at the home's next look at the
// team. The database takes one a season from each member, so one sent again after its answer was lost is refused and
// let go, as is one for a team the player is no longer in. Kept as the team's id, then the message as it was made.
constexpr std::string_view kPendingPassGiftKey = "kPendingPassGift";
bool isPassGiftInFlight = false;

void SendPassGift(int team, const ValueMap& gift) {
    isPassGiftInFlight = true;
    const std::string kept = PrefsU::GetString(kPendingPassGiftKey);
    PostChatMsg(gift, team, false, Unowned([kept](const Status& sent, int) {
                    isPassGiftInFlight = false;
                    // Taken, or refused (in the chat already, or no longer this player's to give): done with.
                    if ((sent.Ok() || sent.Refused()) && PrefsU::GetString(kPendingPassGiftKey) == kept)
                        PrefsU::SetString(kPendingPassGiftKey, "");
                }));
}

}

void SendChatMsg(const ValueMap& chatData, int teamId, bool isShowMsg, Callback<int, const ValueMap&> callback) {
    if (!DatabaseRef()) return;
    PostChatMsg(chatData, teamId, isShowMsg, Unowned([chatData, callback](const Status&, int id) {
                    // The sender's view marks a message that went nowhere as not sent (-1).
                    callback(id, chatData);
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

void SendBpGift() {
    const int team = OwnTeamId();
    const ValueMap gift = ChatMessage::ToBpGiftChatStr();
    PrefsU::SetString(kPendingPassGiftKey, std::to_string(team) + "," + Json::Print(Value(gift)));
    SendPassGift(team, gift);
}

void SendPendingPassGift() {
    const std::string kept = PrefsU::GetString(kPendingPassGiftKey);
    if (kept.empty() || isPassGiftInFlight) return;
    const size_t comma = kept.find(',');
    const std::optional<int> team = Strings::ParseInt(kept.substr(0, comma));
    const std::optional<Value> gift =
        comma == std::string::npos ? std::nullopt : Json::Parse(std::string_view(kept).substr(comma + 1));
    if (!team || !gift || !gift->IsMap() || *team != OwnTeamId()) return PrefsU::SetString(kPendingPassGiftKey, "");
    SendPassGift(*team, gift->AsMap());
}

}
