// What other players and the shared server put in the game's hands: the team, chat, request and board records as the
// databases hold them, the texts that carry a player's values joined by "_" or "|", and the local copies of boards
// and teams that the game keeps between launches. Another player's game can write any of them within the rules.
#include "engine/core/Json.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/online/TeamEventGroups.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamRecords.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/JsonAlike.h"

namespace Fuzz {
namespace {

constexpr const char* kAccount = "guest-9";

template <class Record>
void ReadAndWriteBack(const Value& value) {
    if (const std::optional<Record> record = Json::FromValue<Record>(value)) Json::Write(*record);
}

void RunOnlineRecords(Input input) {
    const std::string text(Text(input));
    // The texts of one player's or one team's values, as a member list, a board or a request carries them.
    TeamMemberData(kAccount, text);
    TeamMemberActivityData(kAccount, text);
    TeamRankData{text};
    TeamRecommendationData{text};
    UserRankData(kAccount, text);
    LadderRankData(kAccount, text);
    CupRankData(text, kAccount);
    CupRankData(text, kAccount, true);
    TeamBattleRankData(text, "7", true);
    TeamBattleRankData(text, "7", false);
    TeamRequest(kAccount, text);

    CheckJsonAlike(text);
    // The records, as a document's fields, a node of the realtime database or a cache file hold them.
    const std::optional<Value> value = Json::Parse(text);
    if (!value) return;
    if (value->IsMap()) {
        ChatMessage(3, value->AsMap());
        LifeRequest(kAccount, value->AsMap());
        CardRequest(kAccount, value->AsMap());
    }
    ReadAndWriteBack<TeamData>(*value);
    ReadAndWriteBack<CupRankData>(*value);
    ReadAndWriteBack<CupRankData_Old>(*value);
    ReadAndWriteBack<CupRankListWrapper>(*value);
    ReadAndWriteBack<LevelPassRankData>(*value);
    ReadAndWriteBack<std::vector<LevelPassRankData>>(*value);
    ReadAndWriteBack<std::vector<TeamBattleRankData>>(*value);
    ReadAndWriteBack<UserRankListData>(*value);
    ReadAndWriteBack<LadderRankListData>(*value);
    ReadAndWriteBack<TeamLocalData>(*value);
    ReadAndWriteBack<RankLocalData>(*value);
}

std::vector<Bytes> OnlineRecordSeeds(const Content&) {
    std::vector<Bytes> seeds;
    for (const char* text : {
             "1_1_1_40_0_0_Ann",
             "0_1_1_30_0_0_Bo_B",
             "0_0_0",
             "1790000000_5_7_3_2_1_0_4_4_20261123",
             "7_Larks_4_2_70_44",
             "7_Larks_4_2_._._._12_300",
             "Rue_3_1_0_2_40_5_44_7_Larks_4",
             "guest-9|Bo|4",
             "20270113/1/1/1_7_Larks_120_04",
             R"({"I":"guest-9","T":1790000,"M":"hi","N":"Bo_B","H":3,"B":1})",
             R"({"C":1,"T":5,"H":["guest-8"]})",
             R"({"I":101,"L":1790000000,"H":["guest-8"]})",
             R"({"name":"Larks","badge":4,"teamType":1,"requireLv":0,"requireKey":0,"memberNum":2,)"
             R"("members":{"guest-8":"1_1_1_40_0_0_Ann","guest-9":"0_1_1_30_0_0_Bo_B"},)"
             R"("memberDatas":{"guest-8":"0_0_0","guest-9":"0_0_0"}})",
         }) {
        seeds.push_back(BytesOf(text));
    }
    seeds.push_back(BytesOf(Json::Write(TeamLocalData())));
    seeds.push_back(BytesOf(Json::Write(RankLocalData())));
    seeds.push_back(BytesOf(Json::Write(CupRankListWrapper())));
    seeds.push_back(BytesOf(Json::Write(std::vector<LevelPassRankData>(2))));
    return seeds;
}

}

extern const Target kOnlineRecords{"online-records", RunOnlineRecords, OnlineRecordSeeds};

}
