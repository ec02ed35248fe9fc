/*
 * Turns chat messages and team requests into and out of key-value maps, and moves times between
 * game milliseconds and seconds counted from QVConst::BaseTime. The To methods build outgoing
 * maps; the constructors that take a map read incoming ones and leave a field at its default when
 * its key is absent. The kind decides what the shared keys mean, so a change in one builder needs
 * the matching case in the ChatMessage constructor. LifeRequest and CardRequest can also be made
 * from local values.
 */
#include "game/social/ChatMessage.h"

#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/TeamRecords.h"
#include "services/rules/WireNames.h"

FIELDS(ChatMessage, FIELD(msgId), FIELD(time), FIELD(endTime), FIELD(msgType), FIELD(senderId), FIELD(senderName),
       FIELD(senderHeadId), FIELD(senderBorderId), FIELD(senderNameStyleId), FIELD(senderBadgeId), FIELD(msg));

namespace {

void ReadInt(const ValueMap& data, std::string_view key, int& target) {
    // A value that is no number, or does not fit in 32 bits, leaves the target as it was, so the
    // default stands.
    if (const Value* value = data.Find(key))
        if (const std::optional<int64_t> number = TeamWire::Number(*value);
            number && *number >= INT32_MIN && *number <= INT32_MAX)
            target = int(*number);
}

void ReadText(const ValueMap& data, std::string_view key, std::string& target) {
    if (const Value* value = data.Find(key)) target = TeamWire::Text(*value);
}

void ReadStamp(const ValueMap& data, std::string_view key, int64_t& target) {
    if (const Value* value = data.Find(key))
        if (const std::optional<int64_t> seconds = TeamWire::Number(*value)) target = ChatMessage::ToGameTime(*seconds);
}

}

int64_t ChatMessage::GetTime(int64_t time) {
    // A negative time stands for now; the builders pass -1 for it.
    if (time < 0) time = TimeU::Now();
    // Whole seconds remain: 5500 ms counts as 5 s, and ToGameTime brings it back as 5000 ms.
    return time / 1000 - QVConst::BaseTime;
}

std::string ChatMessage::GetTimeStr(int64_t time) { return std::to_string(GetTime(time)); }

int64_t ChatMessage::ToGameTime(int64_t seconds) { return (seconds + QVConst::BaseTime) * 1000; }

ChatMessage::ChatMessage(int id, const ValueMap& dataDict) : msgId(id) {
    ReadStamp(dataDict, WireNames::Message::kTime, time);
    // A message without a kind keeps its id and time and takes nothing else from the map.
    if (!dataDict.contains(WireNames::Message::kKind)) return;
    ReadInt(dataDict, WireNames::Message::kKind, msgType);
    switch (msgType) {
    case Text:
        ReadText(dataDict, WireNames::Message::kText, msg);
        ReadText(dataDict, WireNames::Message::kSender, senderId);
        ReadText(dataDict, WireNames::Message::kName, senderName);
        ReadInt(dataDict, WireNames::Message::kHead, senderHeadId);
        ReadInt(dataDict, WireNames::Message::kBorder, senderBorderId);
        ReadInt(dataDict, WireNames::Message::kNameStyle, senderNameStyleId);
        ReadInt(dataDict, WireNames::Message::kBadge, senderBadgeId);
        break;
    case Promoted:
    case Demoted:
    // Just the text is taken; the sender id that ToLeaderTransferredChatStr sends is not read
    // here.
    case LeaderTransferred: ReadText(dataDict, WireNames::Message::kText, msg); break;
    case MemberChange:
    case KickedOut:
        // The name decides for both fields: without it the text is left out too.
        if (!dataDict.contains(WireNames::Message::kName)) break;
        ReadText(dataDict, WireNames::Message::kName, senderName);
        ReadText(dataDict, WireNames::Message::kText, msg);
        break;
    // A notice carries its text under the name key.
    case Notice: ReadText(dataDict, WireNames::Message::kName, msg); break;
    case BpGift:
        // Here the text key holds the end time of the pass and the head key its theme, so
        // senderHeadId is a theme number for this kind. This has to match ToBpGiftChatStr.
        ReadStamp(dataDict, WireNames::Message::kText, endTime);
        ReadText(dataDict, WireNames::Message::kName, senderName);
        ReadInt(dataDict, WireNames::Message::kHead, senderHeadId);
        break;
    // A kind not listed above keeps its number and time, with the other fields at their defaults.
    default: break;
    }
}

ValueMap ChatMessage::ToChatStr(const std::string& msg) {
    return {{WireNames::Message::kTime, GetTimeStr(-1)},
            {WireNames::Message::kKind, int(Text)},
            {WireNames::Message::kSender, PlayerData::GetAccountId_DB()},
            {WireNames::Message::kName, PlayerData::NameStr()},
            {WireNames::Message::kHead, PlayerData::HeadIconId()},
            {WireNames::Message::kBorder, PlayerData::HeadBorderId()},
            {WireNames::Message::kNameStyle, PlayerData::NameStyleId()},
            {WireNames::Message::kBadge, PlayerData::BadgeId()},
            {WireNames::Message::kText, msg}};
}

ValueMap ChatMessage::ToMemberChangeChatStr(const std::string& msg, bool isKickOut) {
    // Leaving and being kicked out send the same keys and differ in the kind alone.
    return {{WireNames::Message::kTime, GetTimeStr(-1)},
            {WireNames::Message::kKind, int(isKickOut ? KickedOut : MemberChange)},
            {WireNames::Message::kSender, PlayerData::GetAccountId_DB()},
            {WireNames::Message::kName, PlayerData::NameStr()},
            {WireNames::Message::kText, msg}};
}

ValueMap ChatMessage::ToBpGiftChatStr() {
    // The end time goes out in whole seconds from BaseTime, so the reader gets it back without its
    // milliseconds.
    const ActivityInfo pass = PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass);
    return {{WireNames::Message::kTime, GetTimeStr(-1)},
            {WireNames::Message::kKind, int(BpGift)},
            {WireNames::Message::kSender, PlayerData::GetAccountId_DB()},
            {WireNames::Message::kText, GetTimeStr(pass.EndTime)},
            {WireNames::Message::kName, PlayerData::NameStr()},
            {WireNames::Message::kHead, pass.Theme}};
}

ValueMap ChatMessage::ToLeaderTransferredChatStr(const std::string& msg) {
    return {{WireNames::Message::kTime, GetTimeStr(-1)},
            {WireNames::Message::kKind, int(LeaderTransferred)},
            {WireNames::Message::kSender, PlayerData::GetAccountId_DB()},
            {WireNames::Message::kText, msg}};
}

// The index becomes the request's own id, as text, while _id tells whose request it is.
LifeRequest::LifeRequest(const std::string& _id, int _needCount, int _idx, int _count,
                         std::vector<std::string> _helpers)
    : id(std::to_string(_idx)), userId(PlayerData::GetAccountId_DB(_id)), count(_count), needCount(_needCount),
      players(std::move(_helpers)) {}

LifeRequest::LifeRequest(const std::string& _userId, const ValueMap& dataDict)
    : userId(PlayerData::GetAccountId_DB(_userId)) {
    ReadText(dataDict, WireNames::LifeRequest::kNumber, id);
    ReadInt(dataDict, WireNames::LifeRequest::kHelps, count);
    ReadInt(dataDict, WireNames::LifeRequest::kNeed, needCount);
    // Helpers are stored under the keys 1 to count, so count has to be read first. A missing key
    // is passed over, which can leave players shorter than count.
    for (int helper = 1; helper <= count; ++helper)
        if (const Value* name = dataDict.Find(std::to_string(helper))) players.push_back(TeamWire::Text(*name));
}

// The id is that of the card, not of the user. The time is in milliseconds, the same unit that
// ReadStamp gives in the constructor below.
CardRequest::CardRequest(const std::string& _id, int _cardId)
    : id(_cardId), userId(PlayerData::GetAccountId_DB(_id)), time(TimeU::Now()) {}

CardRequest::CardRequest(const std::string& _userId, const ValueMap& dataDict)
    : userId(PlayerData::GetAccountId_DB(_userId)) {
    ReadInt(dataDict, WireNames::CardRequest::kCard, id);
    ReadStamp(dataDict, WireNames::CardRequest::kTime, time);
}

// The data string is kept as it came, without being parsed here.
TeamRequest::TeamRequest(const std::string& id, const std::string& str)
    : requestId(PlayerData::GetAccountId_DB(id)), dataStr(str) {}
