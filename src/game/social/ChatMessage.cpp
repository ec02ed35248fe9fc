#include "game/social/ChatMessage.h"

#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/TeamRecords.h"

FIELDS(ChatMessage, FIELD(msgId), FIELD(time), FIELD(endTime), FIELD(msgType), FIELD(senderId), FIELD(senderName),
       FIELD(senderHeadId), FIELD(senderBorderId), FIELD(senderNameStyleId), FIELD(senderBadgeId), FIELD(msg));

namespace {

void ReadInt(const ValueMap& data, std::string_view key, int& target) {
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
    if (time < 0) time = TimeU::Now();
    return time / 1000 - QVConst::BaseTime;
}

std::string ChatMessage::GetTimeStr(int64_t time) { return std::to_string(GetTime(time)); }

int64_t ChatMessage::ToGameTime(int64_t seconds) { return (seconds + QVConst::BaseTime) * 1000; }

ChatMessage::ChatMessage(int id, const ValueMap& dataDict) : msgId(id) {
    ReadStamp(dataDict, "L", time);
    if (!dataDict.contains("T")) return;
    ReadInt(dataDict, "T", msgType);
    switch (msgType) {
    case Text:
        ReadText(dataDict, "M", msg);
        ReadText(dataDict, "I", senderId);
        ReadText(dataDict, "N", senderName);
        ReadInt(dataDict, "H", senderHeadId);
        ReadInt(dataDict, "B", senderBorderId);
        ReadInt(dataDict, "S", senderNameStyleId);
        ReadInt(dataDict, "Z", senderBadgeId);
        break;
    case Promoted:
    case Demoted:
    case LeaderTransferred: ReadText(dataDict, "M", msg); break;
    case MemberChange:
    case KickedOut:
        if (!dataDict.contains("N")) break;
        ReadText(dataDict, "N", senderName);
        ReadText(dataDict, "M", msg);
        break;
    case Notice: ReadText(dataDict, "N", msg); break;
    case BpGift:
        ReadStamp(dataDict, "M", endTime);
        ReadText(dataDict, "N", senderName);
        ReadInt(dataDict, "H", senderHeadId);
        break;
    default: break;
    }
}

ValueMap ChatMessage::ToChatStr(const std::string& msg) {
    return {{"L", GetTimeStr(-1)},
            {"T", int(Text)},
            {"I", PlayerData::GetAccountId_DB()},
            {"N", PlayerData::NameStr()},
            {"H", PlayerData::HeadIconId()},
            {"B", PlayerData::HeadBorderId()},
            {"S", PlayerData::NameStyleId()},
            {"Z", PlayerData::BadgeId()},
            {"M", msg}};
}

ValueMap ChatMessage::ToMemberChangeChatStr(const std::string& msg, bool isKickOut) {
    return {{"L", GetTimeStr(-1)},
            {"T", int(isKickOut ? KickedOut : MemberChange)},
            {"I", PlayerData::GetAccountId_DB()},
            {"N", PlayerData::NameStr()},
            {"M", msg}};
}

ValueMap ChatMessage::ToBpGiftChatStr() {
    const ActivityInfo pass = PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass);
    return {{"L", GetTimeStr(-1)},           {"T", int(BpGift)},           {"I", PlayerData::GetAccountId_DB()},
            {"M", GetTimeStr(pass.EndTime)}, {"N", PlayerData::NameStr()}, {"H", pass.Theme}};
}

ValueMap ChatMessage::ToLeaderTransferredChatStr(const std::string& msg) {
    return {{"L", GetTimeStr(-1)}, {"T", int(LeaderTransferred)}, {"I", PlayerData::GetAccountId_DB()}, {"M", msg}};
}

LifeRequest::LifeRequest(const std::string& _id, int _needCount, int _idx, int _count,
                         std::vector<std::string> _helpers)
    : id(std::to_string(_idx)), userId(PlayerData::GetAccountId_DB(_id)), count(_count), needCount(_needCount),
      players(std::move(_helpers)) {}

LifeRequest::LifeRequest(const std::string& _userId, const ValueMap& dataDict)
    : userId(PlayerData::GetAccountId_DB(_userId)) {
    ReadText(dataDict, "I", id);
    ReadInt(dataDict, "C", count);
    ReadInt(dataDict, "T", needCount);
    for (int helper = 1; helper <= count; ++helper)
        if (const Value* name = dataDict.Find(std::to_string(helper))) players.push_back(TeamWire::Text(*name));
}

CardRequest::CardRequest(const std::string& _id, int _cardId)
    : id(_cardId), userId(PlayerData::GetAccountId_DB(_id)), time(TimeU::Now()) {}

CardRequest::CardRequest(const std::string& _userId, const ValueMap& dataDict)
    : userId(PlayerData::GetAccountId_DB(_userId)) {
    ReadInt(dataDict, "I", id);
    ReadStamp(dataDict, "L", time);
}

TeamRequest::TeamRequest(const std::string& id, const std::string& str)
    : requestId(PlayerData::GetAccountId_DB(id)), dataStr(str) {}
