// What a game sends the server, as the server reads it and judges it by the rules, and what the server answers, as a
// game reads it.
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "server/Handler.h"
#include "server/wire/Messages.h"
#include "services/documents/DocumentStorage.h"
#include "services/realtime/TreeStorage.h"
#include "services/rules/Rules.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/JsonAlike.h"

#include <map>

namespace Fuzz {
namespace {

// A small world to judge in: team 7, led by guest-8 with guest-9 a member, guest-10 applying to it, a starter
// player, and a cup group with a drawn place.
class World final : public StoreReader {
public:
    // The keys of `documents` are whole paths with their leading slash, and `tree` is one value
    // that holds every node. Team 7 and its players stand in both, so an id or a name changed in
    // one half needs the same change in the other, or the rules judge a team that disagrees with
    // itself.
    World() {
        documents["/TeamData/Team"] = {{"TeamCount", 7}};
        documents["/TeamData/Team/0/7"] = {
            {"name", "Larks"},
            {"badge", 4},
            {"teamType", 1},
            {"requireLv", 0},
            {"requireKey", 0},
            {"memberNum", 2},
            {"members", ValueMap{{"guest-8", "1_1_1_40_0_0_Ann"}, {"guest-9", "0_1_1_30_0_0_Bo_B"}}},
            {"memberDatas", ValueMap{{"guest-8", "0_0_0"}, {"guest-9", "0_0_0"}}}};
        documents["/UserData/guest-8"] = {{"PlayerServer", "{}"}};
        documents["/Cup/20270113"] = {{"GroupNum", 3}};
        documents["/Cup/20270113/1/1"] = {{"1", "guest-9|Bo|4"}};
        // `value()` throws if this text does not parse. `Judge` builds its world outside its
        // `try`, so a slip in the text fails the first request that gets there instead of passing
        // as a refusal.
        tree = Json::Parse(R"({
            "Team": {"7": {"n": "Larks", "b": 4, "c": 2, "t": 1, "l": 0, "k": 0, "s": 70, "z": "20270113/1/1/1"}},
            "TeamData": {"7": {
                "MsgCount": 4, "RequestOpCount": 1, "LifeRequestCount": 1, "LifeRequestOpCount": 1,
                "CardRequestCount": 1, "CardRequestOpCount": 1, "BattleGroupId": "20270113/1/1/1",
                "Msg": {"3": {"I": "guest-9", "T": 0, "M": "hi"}},
                "Request": {"guest-10": "0_1_1_30_0_0_Cy"},
                "LifeRequest": {"guest-9": {"C": 1, "T": 5}},
                "CardRequest": {"guest-9_1790000000": {"I": 101, "L": 1790000000}}}},
            "UserData": {
                "guest-8": {"N": "Ann", "T": "7_Larks_4", "E": {"C": 0, "T": 5}},
                "guest-9": {"N": "Bo_B", "T": "7_Larks_4", "C": {}},
                "guest-10": {"N": "Cy", "T": "0", "A": "7"},
                "Lark_en_01": {"N": "Rue", "T": "0"}},
            "LifeRequestData": {},
            "LadderTournamentData": {"20270118": {"guest-9": {"N": "Bo_B", "L": 3, "P": 5}}}
        })")
                   .value();
    }

    // The lookup is by the exact text of the path. A document that is not there still comes back
    // with its path, but without `exists` set, fields or a revision.
    Document ReadDocument(const DbPath& path) override {
        const auto found = documents.find(path.Text());
        if (found == documents.end()) return Document{.path = path};
        return Document{.path = path, .exists = true, .fields = found->second, .revision = "1"};
    }
    // Walks down one member for each segment, moving a pointer so that only the node reached is
    // copied: "TeamData/7/MsgCount" goes through "TeamData" and "7" to 4. A path without segments
    // gives the whole tree.
    Value ReadNode(const DbPath& path) override {
        const Value* at = &tree;
        for (const std::string& segment : Strings::Words(path.Text(), "/")) at = &at->Member(segment);
        return *at;
    }
    // Only number 1 of this one counter has been drawn, by guest-9, who also holds place "1" in
    // the group's document above. Any other number or counter has no drawer.
    std::optional<std::string> DrawerOf(const std::string& counter, int64_t number) override {
        if (counter == "/Cup/20270113" && number == 1) return "guest-9";
        return std::nullopt;
    }

private:
    std::map<std::string, ValueMap> documents;
    Value tree;
};

// The leader's session, as the server binds it; and the same as a connection's thread judges a delivery, where a
// question for the store is answered elsewhere.
RuleSession Leader() {
    // The session may use guest-8 alone, and may read accounts that start with "Lark_", such as
    // Lark_en_01 in the world's tree.
    return {.account = "guest-8",
            .mayUse = [](const std::string& account) { return account == "guest-8"; },
            .mayRead = [](const std::string& account) { return account.starts_with("Lark_"); }};
}
RuleSession LeaderHere() {
    RuleSession here = Leader();
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void, which does not fit a callback that gives a bool.
    here.mayUse = [](const std::string&) -> bool { throw NeedsStore(); };
    // This copies the throwing callback set just above. Placed before that line, it would copy the
    // leader's real answer instead.
    here.mayRead = here.mayUse;
    return here;
}

// What the store itself refuses before any rule is asked.
template <class Check>
bool IsStorable(Check check) {
    try {
        check();
        // Only a check that ends without an exception counts as storable.
        return true;
    } catch (const RuleRefusal&) {
        // Handlers are tried in order, so this one has to stay ahead of the broader one below,
        // which would turn a refusal into a plain "not storable" if `RuleRefusal` is a kind of
        // `runtime_error`. Rethrown, it reaches the handler at the end of `Judge`.
        throw;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// The request judged as the server judges it inside the write's transaction, or before it answers a read; a
// refusal is an answer, anything else that escapes is a fault of the rules.
void Judge(const Request& request) {
    // Each request gets a new world, and changes are judged but not applied to it, so the verdict
    // on one input does not depend on the inputs before it.
    World world;
    const RuleSession session = Leader();
    try {
        switch (request.op) {
        // These operations end here without a question to the rules.
        case Op::Session:
        case Op::Accounts:
        case Op::SignIn:
        case Op::Saves:
        case Op::Stop: return;
        case Op::UpdateChildren: {
            // The overlap check comes first, so the rules are not asked about an update whose
            // children the store would turn down.
            if (!IsStorable([&] { TreeStorage::RefuseOverlaps(request.path, request.children); })) return;
            std::vector<NodeChange> changes;
            for (const auto& [key, value] : request.children) {
                // A key may itself be a path of several segments: with an empty request path, the
                // key "UserData/guest-8/N" names that node from the root.
                const DbPath place = request.path.Below(key);
                // Each change pairs the node as stored with the value asked for. For "7/n" below
                // "Team" the stored side is "Larks". All the stored sides come from the same
                // unchanged world, and the rules get the whole list in one call, so they can weigh
                // the changes together.
                changes.push_back({place, world.ReadNode(place), value});
            }
            return Rules::CheckNodeWrites(session, changes, world);
        }
        case Op::CommitNode:
            return Rules::CheckNodeWrites(session, {{request.path, world.ReadNode(request.path), request.value}},
                                          world);
        case Op::IncrementNode: {
            // An increment brings no value of its own, so the new one is worked out from the
            // stored one. The node is read once, and both sides of the change rest on that one
            // reading.
            const Value stored = world.ReadNode(request.path);
            return Rules::CheckNodeWrites(session, {{request.path, stored, RealtimeDatabase::Raised(stored)}}, world);
        }
        case Op::CommitDocument: {
            if (!IsStorable([&] { DocumentStorage::CheckPath(request.path, false); })) return;
            // A write of kind `Nothing` changes no document, so there is nothing to judge.
            if (request.write.kind == DocumentWrite::Kind::Nothing) return;
            const Document stored = world.ReadDocument(request.path);
            // An empty `after` stands for a deletion. Other kinds of write fill it with the stored
            // fields merged with the write, so the rules see the whole document as it would become
            // and not just the fields sent.
            DocumentChange change{request.path, stored, std::nullopt};
            if (request.write.kind != DocumentWrite::Kind::Delete)
                change.after = DocumentStorage::Merged(stored.fields, request.write);
            return Rules::CheckDocumentWrite(session, change, world);
        }
        // Whatever has no case above is judged as a read. A new operation that writes needs its
        // own case, or it would be checked only for the right to read.
        default: {
            // The four document operations ask about the document database; the others that get
            // here ask about the realtime tree.
            const bool isDocument = request.op == Op::GetDocument || request.op == Op::GetCollection ||
                                    request.op == Op::ListenDocument || request.op == Op::ListenCollection;
            // The first pass uses the session whose callbacks throw `NeedsStore`. Both ways out
            // are expected and are caught here, so that the full check below still runs. The two
            // verdicts are not compared; any other exception escapes and counts as a failure.
            try {
                Rules::CheckRead(LeaderHere(), request.path, isDocument, world);
            } catch (const RuleRefusal&) {
            } catch (const NeedsStore&) {
            }
            return Rules::CheckRead(session, request.path, isDocument, world);
        }
        }
    } catch (const RuleRefusal&) {
    }
}

void RunServerMessage(Input input) {
    CheckJsonAlike(Text(input));
    // The reader returns either a request or a `BadRequest` with the id and error for a reply, so
    // malformed text is an ordinary result here and not an exception.
    const std::variant<Request, BadRequest> read = Messages::Read(Text(input));
    if (const Request* request = std::get_if<Request>(&read)) {
        // The reply is built for a document that has only its path, whatever the operation was,
        // and is then dropped: this tries the writing of answers with any id that was read.
        Messages::Answer(request->id, Wire::DocumentValue(Document{.path = request->path}));
        Judge(*request);
    } else {
        Messages::Error(std::get<BadRequest>(read).id, std::get<BadRequest>(read).error, false);
    }
    // The same text as an answer to a game.
    if (const std::optional<Value> answer = Json::Parse(Text(input))) {
        // An answer does not say which operation it belongs to, so all three readers get the same
        // result. Each must therefore cope with a shape meant for another, or with text that has
        // no "ok" at all.
        const Value& result = answer->Member("ok");
        Wire::DocumentOf(DbPath("/Cup/1"), result);
        Wire::SnapshotOf(DbPath("Team"), result);
        Wire::ChildrenOf(DbPath("Team"), result);
    }
}

std::vector<Bytes> ServerMessageSeeds(const Content&) {
    std::vector<Bytes> seeds;
    // The requests that are judged lean on the ids and values in `World`: id 12 raises
    // "TeamData/7/MsgCount", stored there as 4, and id 15 puts guest-10, who has applied to team
    // 7, into that team. Change `World` and these together, or the seeds no longer reach the same
    // rules.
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
            // Writes the rules judge against the small world above.
            R"({"id":11,"op":"rt.update","token":"t","path":"","children":{"UserData/guest-8/N":"Ann","TeamData/7/Msg/4":{"I":"guest-8","T":0,"M":"hey"}}})",
            R"({"id":12,"op":"rt.increment","token":"t","path":"TeamData/7/MsgCount"})",
            R"({"id":13,"op":"doc.commit","token":"t","path":"/TeamData/Team/0/7","write":"mergeFields","fields":{"members":{"guest-8":"1_1_1_40_0_0_Ann","guest-9":"2_1_1_30_0_0_Bo_B"}}})",
            R"({"id":14,"op":"rt.commit","token":"t","path":"TeamData/7/LifeRequest/guest-9","value":{"C":2,"T":5},"revision":"1"})",
            R"({"id":15,"op":"rt.update","token":"t","path":"UserData/guest-10","children":{"T":"7_Larks_4"}})",
            R"({"id":16,"op":"doc.commit","token":"t","path":"/Cup/20270113/1/1","write":"mergeAll","fields":{"2":"guest-8|Ann|4"}})",
            R"({"id":17,"op":"rt.get","token":"t","path":"UserData/Lark_en_01/T"})",
        }) {
        seeds.push_back(BytesOf(text));
    }
    return seeds;
}

}

extern const Target kServerMessage{"server-message", RunServerMessage, ServerMessageSeeds};

}
