// A team's chat messages and its members' requests, as the realtime database stores them: small maps of one-letter
// keys. Account ids are in their database form; stored times are seconds since QVConst::BaseTime.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

struct ChatMessage {
    // 0 a member's text; 1 made leader; 2 demoted; 3 a member change by the sender; 4 kicked out by the sender;
    // 5 a notice about the member under "N"; 6 a battle-pass gift; 7 the sender handed the leadership over.
    enum Kind {
        Text = 0,
        Promoted = 1,
        Demoted = 2,
        MemberChange = 3,
        KickedOut = 4,
        Notice = 5,
        BpGift = 6,
        LeaderTransferred = 7
    };

    int msgId = -1;
    int64_t time = 0;    // game time, ms
    int64_t endTime = 0; // a gift's end, game time, ms
    int msgType = -1;
    std::string senderId;
    std::string senderName;
    int senderHeadId = -1; // the event theme of a gift
    int senderBorderId = -1;
    int senderNameStyleId = 0;
    int senderBadgeId = 0;
    std::string msg;

    ChatMessage() = default;
    ChatMessage(int id, const ValueMap& dataDict);

    // Every message the game writes names its sender's account under "I", the notices and gifts too: a shared
    // server takes a message only from the player it names.
    static ValueMap ToChatStr(const std::string& msg);
    static ValueMap ToMemberChangeChatStr(const std::string& msg, bool isKickOut);
    static ValueMap ToBpGiftChatStr();
    static ValueMap ToLeaderTransferredChatStr(const std::string& msg);

    // Seconds since BaseTime of a game time; a negative time means now.
    static int64_t GetTime(int64_t time);
    static std::string GetTimeStr(int64_t time);
    // The game time of a stored stamp.
    static int64_t ToGameTime(int64_t seconds);

    RECORD(ChatMessage);
};

// A member's request for lives: "I" its number, "C" the lives received, "T" the lives asked for, "1".."C" the helpers.
// Why the database refused a text the player typed, as the player can mend it: their name, which the rules take for
// none that others can read (it holds a sign stored before such names were refused), or else the text itself.
enum class ChatRefusal { None, Name, Other };

struct LifeRequest {
    std::string id;
    std::string userId;
    int count = 0;
    int needCount = 0;
    std::vector<std::string> players;

    LifeRequest() = default;
    LifeRequest(const std::string& _id, int _needCount, int _idx, int _count, std::vector<std::string> _helpers);
    LifeRequest(const std::string& _userId, const ValueMap& dataDict);
};

// A member's request for a card: "I" the card, "L" when. It stands for a day.
struct CardRequest {
    static constexpr int64_t kLifetime = 86'400'000;

    int id = 0;
    std::string userId;
    int64_t time = 0; // game time, ms

    CardRequest() = default;
    CardRequest(const std::string& _id, int _cardId);
    CardRequest(const std::string& _userId, const ValueMap& dataDict);
};

// A player's request to join: head[.badge][.region]_border[.style]_level_keys_name.
struct TeamRequest {
    std::string requestId;
    std::string dataStr;

    TeamRequest() = default;
    TeamRequest(const std::string& id, const std::string& str);
};
