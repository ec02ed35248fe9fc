// What a game sends the server, as the server reads it, and what the server answers, as a game reads it.
#include "engine/core/Json.h"
#include "server/wire/Messages.h"
#include "tests/fuzz/FuzzTargets.h"

namespace Fuzz {
namespace {

void RunServerMessage(Input input) {
    const std::variant<Request, BadRequest> read = Messages::Read(Text(input));
    if (const Request* request = std::get_if<Request>(&read)) {
        Messages::Answer(request->id, Wire::DocumentValue(Document{.path = request->path}));
    } else {
        Messages::Error(std::get<BadRequest>(read).id, std::get<BadRequest>(read).error, false);
    }
    // The same text as an answer to a game.
    if (const std::optional<Value> answer = Json::Parse(Text(input))) {
        const Value& result = answer->Member("ok");
        Wire::DocumentOf(DbPath("/Cup/1"), result);
        Wire::SnapshotOf(DbPath("Team"), result);
        Wire::ChildrenOf(DbPath("Team"), result);
    }
}

std::vector<Bytes> ServerMessageSeeds(const Content&) {
    std::vector<Bytes> seeds;
    for (
        const char* text : {
            R"({"id":1,"op":"session","credential":"0123456789ABCDEF0123","account":"guest"})",
            R"({"id":2,"op":"doc.get","token":"t","path":"/TeamData/Team/0/7"})",
            R"({"id":3,"op":"doc.commit","token":"t","path":"/Cup/1","write":"mergeAll","fields":{"a":{"b":1}},"revision":"r"})",
            R"({"id":4,"op":"rt.update","token":"t","path":"Team","children":{"7/n":"Larks","8":null}})",
            R"({"id":5,"op":"rt.prefix","token":"t","path":"Team","field":"n","prefix":"La","limit":50})",
            R"({"id":6,"op":"rt.last","token":"t","path":"TeamData/7/Msg","count":20})",
            R"({"id":7,"op":"rt.commit","token":"t","path":"TeamData/7/MsgCount","value":4,"revision":null})",
            R"({"id":8,"op":"rt.listen","token":"t","path":"TeamData/7","sub":3})",
            R"({"id":9,"op":"signIn","token":"t","provider":2,"user":""})",
            R"({"id":10,"ok":{"exists":true,"fields":{"n":1},"revision":"x"}})",
            R"({"sub":3,"seq":2,"ok":[{"key":"9","value":{"n":"Rose"}}]})",
        }) {
        seeds.push_back(BytesOf(text));
    }
    return seeds;
}

}

extern const Target kServerMessage{"server-message", RunServerMessage, ServerMessageSeeds};

}
