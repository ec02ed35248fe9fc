// The team's chat: messages numbered by the team's counter, read a few at a time past the newest one seen, and the
// listeners that tell a device at once that the chat or the help requests changed.
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/motion/TweenCallU.h"
#include "game/events/card/CardMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <functional>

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

// Writes a message under `id`, a number of the team's counter that this device drew for it.
void WriteChatMsg(const ValueMap& chatData, int teamId, bool isShowMsg, int id, int restore,
                  Callback<const Status&, int> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) {
        lastSendMsgId = restore;
        return done(Status::Faulted("no database"), id);
    }
    if (isShowMsg) lastSendMsgId = id;
    database->UpdateChildren(TeamBackend::TeamNode(teamId).Child(WireNames::kMessages),
                             {{std::to_string(id), chatData}}, Unowned([=](const Status& written) {
                                 if (!written.Ok()) {
                                     lastSendMsgId = restore;
                                     return done(written, id);
                                 }
                                 if (isShowMsg) {
                                     lastSendMsgId = id;
                                     if (id == lastMsgId + 1) lastMsgId = id;
                                 }
                                 if (teamId == OwnTeamId()) {
                                     Merge(ChatMessage(id, chatData));
                                     StoreChat();
                                 }
                                 done(written, id);
                             }));
}

// Posts a message under the next number of the team's counter, or under `number` where it drew one before; tells
// `drawn` the number as soon as it is drawn. Answers the database's answer and the number (-1 before one was drawn).
void PostChatMsg(const ValueMap& chatData, int teamId, bool isShowMsg, int number, Callback<int> drawn,
                 Callback<const Status&, int> done) {
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return done(Status::Faulted("no database"), number > 0 ? number : -1);
    if (teamId < 1) teamId = OwnTeamId();
    const int restore = lastSendMsgId;
    if (number > 0) return WriteChatMsg(chatData, teamId, isShowMsg, number, restore, done);
    TeamBackend::RaiseCounter(TeamBackend::TeamNode(teamId).Child(WireNames::kMessageCount),
                              Unowned([=](const Result<int>& counted) {
                                  if (!counted.Ok()) {
                                      lastSendMsgId = restore;
                                      return done(counted, -1);
                                  }
                                  if (drawn) drawn(counted.value);
                                  WriteChatMsg(chatData, teamId, isShowMsg, counted.value, restore, done);
                              }));
}

// ---- what the player typed and the database has not taken ----

// Each text the player sends is kept in the save, with its team and the number it drew once it drew one, from the
// moment it is sent until the database has taken it: one that failed goes again when the database answers again
// (after a pause that grows while it does not), when the chat is read, and at a tap on its mark, and a kill in
// between loses none. Sent again under the number it drew, a message is stored once, however often it goes: the
// database takes the same message under its own number as it stands. One the database refused is not sent again as
// it was (it would be refused again, for ever): it says why, as the rules' own words tell it, and goes again at a tap
// once that may be mended; one for a team the player has left goes nowhere.
constexpr std::string_view kUnsentChatKey = "kUnsentChat";

struct Unsent {
    int team = 0;
    int number = 0;
    bool refused = false;
    // The rules' words of the refusal, where the database told them.
    std::string why;
    ValueMap message;
};

std::vector<Unsent> ReadUnsent() {
    std::vector<Unsent> kept;
    const std::optional<Value> stored = Json::Parse(PrefsU::GetString(kUnsentChatKey));
    if (!stored || !stored->IsList()) return kept;
    for (const Value& each : stored->AsList()) {
        const Value& message = each.Member("message");
        if (!message.IsMap()) continue;
        kept.push_back({.team = int(TeamWire::Number(each.Member("team")).value_or(0)),
                        .number = int(TeamWire::Number(each.Member("number")).value_or(0)),
                        .refused = each.Member("refused") == Value(true),
                        .why = TeamWire::Text(each.Member("why")),
                        .message = message.AsMap()});
    }
    return kept;
}

void WriteUnsent(const std::vector<Unsent>& kept) {
    ValueList list;
    for (const Unsent& each : kept)
        list.push_back(ValueMap{{"team", each.team},
                                {"number", each.number},
                                {"refused", each.refused},
                                {"why", each.why},
                                {"message", each.message}});
    PrefsU::SetString(kUnsentChatKey, list.empty() ? "" : Json::Print(Value(std::move(list))));
}

// Changes the kept copy of `message`, where it is still kept.
void ChangeUnsent(const ValueMap& message, const std::function<void(std::vector<Unsent>&, size_t)>& change) {
    std::vector<Unsent> kept = ReadUnsent();
    const auto found = std::ranges::find(kept, message, &Unsent::message);
    if (found == kept.end()) return;
    change(kept, size_t(found - kept.begin()));
    WriteUnsent(kept);
}

// Keeps the number a kept message drew as soon as it is drawn: sent again after a kill, it goes under that one.
Callback<int> KeepsNumberOf(const ValueMap& message) {
    return Unowned([message](int id) {
        ChangeUnsent(message, [id](std::vector<Unsent>& kept, size_t at) { kept[at].number = id; });
    });
}

// The kept messages on their first way: none goes a second time while its first send may still take it.
std::vector<ValueMap> firstSends;

// The texts typed this run behind one that has not gone yet, with what their view asked to hear of them: they go in
// the order they were typed, one at a time, so that each draws its number after the one typed before it, and mates
// read the talk in the order it went.
std::vector<std::pair<ValueMap, Callback<int, const ValueMap&>>> waiting;

// A text typed this run that waited its turn and has had it: what its view asked to hear of it.
Callback<int, const ValueMap&> TakeWaiting(const ValueMap& message) {
    const auto found = std::ranges::find_if(waiting, [&message](const auto& each) { return each.first == message; });
    if (found == waiting.end()) return {};
    Callback<int, const ValueMap&> callback = std::move(found->second);
    waiting.erase(found);
    return callback;
}

// One that could not go: the view that typed it marks it as not sent.
void TellNotSent(const ValueMap& message) {
    if (const Callback<int, const ValueMap&> callback = TakeWaiting(message)) callback(-1, message);
}

// The texts behind one that could not go are not sent either: each view marks them so, until they go.
void TellWaitingNotSent() {
    const auto told = std::exchange(waiting, {});
    for (const auto& [message, callback] : told)
        if (callback) callback(-1, message);
}

bool isUnsentInFlight = false;
float resendPause = 0;
DelayHandle resendCall;

constexpr float kFirstResendPause = 2, kLongestResendPause = 30;

void ResendLater() {
    resendPause = resendPause <= 0 ? kFirstResendPause : std::min(resendPause * 2, kLongestResendPause);
    TweenCallU::CancelCall(resendCall, false);
    resendCall = TweenCallU::DelayCall(resendPause, Unowned([] { SendUnsentChat(); }));
}

// What became of a kept message's send.
void Settle(const ValueMap& message, const Status& sent, int id) {
    if (sent.Ok()) {
        resendPause = 0;
        return ChangeUnsent(message, [](std::vector<Unsent>& kept, size_t at) { kept.erase(kept.begin() + long(at)); });
    }
    ChangeUnsent(message, [&](std::vector<Unsent>& kept, size_t at) {
        if (id > 0) kept[at].number = id;
        kept[at].refused = sent.Refused();
        kept[at].why = sent.Refused() ? sent.why : std::string();
    });
    if (!sent.Refused()) ResendLater();
}

bool IsTyped(const ValueMap& message) {
    const Value* kind = message.Find(WireNames::Message::kKind);
    return kind && TeamWire::Number(*kind) == ChatMessage::Text;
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
    PostChatMsg(gift, team, false, 0, {}, Unowned([kept](const Status& sent, int) {
                    isPassGiftInFlight = false;
                    // Taken, or refused (in the chat already, or no longer this player's to give): done with.
                    if ((sent.Ok() || sent.Refused()) && PrefsU::GetString(kPendingPassGiftKey) == kept)
                        PrefsU::SetString(kPendingPassGiftKey, "");
                }));
}

}

void SendChatMsg(const ValueMap& chatData, int teamId, bool isShowMsg, Callback<int, const ValueMap&> callback) {
    if (!DatabaseRef()) return;
    if (teamId < 1) teamId = OwnTeamId();
    const bool typed = IsTyped(chatData);
    if (typed) {
        std::vector<Unsent> kept = ReadUnsent();
        // Typed after one that has not gone yet (on its way, or kept since the database could not take it), it goes
        // after that one: the database is asked for the earlier ones first, at once.
        const bool isBehind =
            isUnsentInFlight || !firstSends.empty() ||
            std::ranges::any_of(kept, [teamId](const Unsent& each) { return each.team == teamId && !each.refused; });
        kept.push_back({.team = teamId, .message = chatData});
        WriteUnsent(kept);
        if (isBehind) {
            waiting.emplace_back(chatData, callback);
            return SendUnsentChat();
        }
        firstSends.push_back(chatData);
    }
    PostChatMsg(chatData, teamId, isShowMsg, 0, typed ? KeepsNumberOf(chatData) : Callback<int>(),
                Unowned([chatData, callback, typed](const Status& sent, int id) {
                    if (typed) {
                        if (const auto at = std::ranges::find(firstSends, chatData); at != firstSends.end())
                            firstSends.erase(at);
                        Settle(chatData, sent, id);
                    }
                    // The sender's view marks a message that went nowhere as not sent (-1).
                    callback(sent.Ok() ? id : -1, chatData);
                    if (!typed) return;
                    // The ones typed after it go now, or are not sent either.
                    if (sent.Ok())
                        SendUnsentChat();
                    else
                        TellWaitingNotSent();
                }));
}

void SendUnsentChat() {
    // One at a time, in the order typed: the one on its way is answered before the next goes.
    if (isUnsentInFlight || !firstSends.empty() || !DatabaseRef()) return;
    std::vector<Unsent> kept = ReadUnsent();
    // A team left takes them no more: the chat they were typed in is not the player's any more.
    const int team = OwnTeamId();
    if (std::erase_if(kept, [team](const Unsent& each) { return each.team != team; }) > 0) WriteUnsent(kept);
    const auto next = std::ranges::find_if(kept, [](const Unsent& each) { return !each.refused; });
    if (next == kept.end()) return TellWaitingNotSent();
    TweenCallU::CancelCall(resendCall, false);
    isUnsentInFlight = true;
    const Unsent sending = *next;
    PostChatMsg(sending.message, sending.team, true, sending.number, KeepsNumberOf(sending.message),
                Unowned([message = sending.message](const Status& sent, int id) {
                    isUnsentInFlight = false;
                    Settle(message, sent, id);
                    if (!sent.Ok()) {
                        TellNotSent(message);
                        // Refused, it waits for a tap, and the ones after it go on; else they wait with it.
                        return sent.Refused() ? SendUnsentChat() : TellWaitingNotSent();
                    }
                    // The view that typed it this run hears of it as of any text it sent; every chat that shows
                    // it as not sent shows it sent. Then the next kept one goes.
                    if (const Callback<int, const ValueMap&> callback = TakeWaiting(message))
                        callback(id, message);
                    else
                        ObserverMgr::notifyObserver("Team_Op_Chat", id, message);
                    SendUnsentChat();
                }));
}

namespace {

// The kept text that the chat shows as `shown`: the player's own, stamped and worded so.
std::vector<Unsent>::iterator KeptAs(std::vector<Unsent>& kept, const ChatMessage& shown) {
    return std::ranges::find_if(kept, [&shown](const Unsent& each) {
        const ChatMessage message(-1, each.message);
        return each.team == OwnTeamId() && message.senderId == shown.senderId && message.time == shown.time &&
               message.msg == shown.msg;
    });
}

// What a refused text was refused for: the sender's name (one that no name may be, or not the one the team and the
// player's record hold), or else the text, as the rules' words of the refusal say, and where the database told none,
// as the shared rules read the name.
ChatRefusal CauseOf(const Unsent& kept) {
    if (!kept.why.empty()) return Rules::IsRefusedForTheSendersName(kept.why) ? ChatRefusal::Name : ChatRefusal::Other;
    const Value* name = kept.message.Find(WireNames::Message::kName);
    const std::string named = name ? TeamWire::Text(*name) : std::string();
    return WireNames::NameFaultOf(named) != WireNames::NameFault::None ? ChatRefusal::Name : ChatRefusal::Other;
}

}

ChatRefusal RefusalOf(const ChatMessage& shown) {
    std::vector<Unsent> kept = ReadUnsent();
    const auto found = KeptAs(kept, shown);
    return found == kept.end() || !found->refused ? ChatRefusal::None : CauseOf(*found);
}

ChatRefusal SendAgainAtATap(const ChatMessage& shown) {
    std::vector<Unsent> kept = ReadUnsent();
    const auto found = KeptAs(kept, shown);
    if (found == kept.end() || !found->refused) {
        SendUnsentChat();
        return ChatRefusal::None;
    }
    const ChatRefusal cause = CauseOf(*found);
    // A name that others can read may mend it: one changed since, or one that the record did not hold yet and that
    // saving the profile wrote there. The text goes again under it, in the drawn number, which nothing was stored
    // under; the database says whether it is mended.
    const std::string name = PlayerData::NameStr();
    const Value* sentAs = found->message.Find(WireNames::Message::kName);
    const bool isUnreadable = sentAs && WireNames::NameFaultOf(TeamWire::Text(*sentAs)) != WireNames::NameFault::None;
    if (cause != ChatRefusal::Name || WireNames::NameFaultOf(name) != WireNames::NameFault::None ||
        (isUnreadable && TeamWire::Text(*sentAs) == name))
        return cause;
    found->message[WireNames::Message::kName] = name;
    found->message[WireNames::Message::kNameStyle] = PlayerData::NameStyleId();
    found->refused = false;
    WriteUnsent(kept);
    SendUnsentChat();
    return ChatRefusal::None;
}

std::vector<ValueMap> UnsentChat() {
    std::vector<ValueMap> messages;
    for (const Unsent& each : ReadUnsent())
        if (each.team == OwnTeamId()) messages.push_back(each.message);
    return messages;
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
                      // The database answers again: what it could not take goes now.
                      SendUnsentChat();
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
