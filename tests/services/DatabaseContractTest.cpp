// What any implementation of the two databases must do.
#include "Answers.h"
#include "TestServer.h"

#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote/RemoteLink.h"

namespace {

// Each call gives another client of the same database, which is empty when a test begins.
using ConnectDocuments = std::shared_ptr<DocumentDatabase> (*)();
using ConnectRealtime = std::shared_ptr<RealtimeDatabase> (*)();

// The path is built inside the lambda, so it is worked out when a test asks for a client. Clients
// made in one test open the same file and so meet in one database.
const ConnectDocuments kDocumentDatabases[] = {[] { return MakeSqliteDocuments(Os::DataFolder() + "/documents.db"); }};
const ConnectRealtime kRealtimeDatabases[] = {[] { return MakeSqliteRealtime(Os::DataFolder() + "/realtime.db"); }};

// Each client is another game, on a connection of its own to a server on loopback, over a database of this test's.
std::shared_ptr<RemoteLink> NewGame() {
    // The count runs on across tests, so no two links in a run share a credential path or an
    // account: the first has game1/credential and player-1, the next game2 and player-2.
    static int games = 0;
    auto link = RemoteLink::Open(TestServer::Address(), Os::DataFolder() + Format("/game{0}/credential", ++games));
    link->UseAccount(Format("player-{0}", games));
    return link;
}
const ConnectDocuments kRemoteDocumentDatabases[] = {[] { return MakeRemoteDocuments(NewGame()); }};
const ConnectRealtime kRemoteRealtimeDatabases[] = {[] { return MakeRemoteRealtime(NewGame()); }};

ValueMap MapOf(std::string_view json) { return Json::Parse(json).value().AsMap(); }

struct DocumentContract : testing::TestWithParam<ConnectDocuments> {
    std::shared_ptr<DocumentDatabase> db = GetParam()();
    const DbPath doc{"/Cup/7"};

    // Turns the callback into a return value: Take steps the frames and expects exactly one
    // answer. With none, its at(0) throws and the test ends there.
    Result<Document> Read(const DbPath& path) {
        Answers<Result<Document>> read;
        db->Get(path, read);
        return read.Take();
    }
    std::string Stored() { return Json::Print(Read(doc).value.fields); }
    // The answer has come before this returns, so a later Read in the same test sees the write.
    Status Write(const DbPath& path, DocumentWrite write) {
        Answers<Status> written;
        db->Write(path, write, written);
        return written.Take();
    }
};

struct RealtimeContract : testing::TestWithParam<ConnectRealtime> {
    std::shared_ptr<RealtimeDatabase> db = GetParam()();
    const DbPath node{"Team"};

    Snapshot Read(const DbPath& path) {
        Answers<Result<Snapshot>> read;
        db->Get(path, read);
        return read.Take().value;
    }
    // A default argument cannot name the member `node`, so its path is spelled again here; the two
    // must stay equal.
    Status Update(std::string_view json, const DbPath& path = DbPath("Team")) {
        Answers<Status> written;
        db->UpdateChildren(path, MapOf(json), written);
        return written.Take();
    }
    // A space follows every key, the last one too, which is why the expected texts end in one.
    static std::string Keys(const std::vector<Snapshot>& children) {
        std::string keys;
        for (const Snapshot& child : children) keys += child.Key() + " ";
        return keys;
    }
};

}

INSTANTIATE_TEST_SUITE_P(Embedded, DocumentContract, testing::ValuesIn(kDocumentDatabases));
INSTANTIATE_TEST_SUITE_P(Embedded, RealtimeContract, testing::ValuesIn(kRealtimeDatabases));
INSTANTIATE_TEST_SUITE_P(Server, DocumentContract, testing::ValuesIn(kRemoteDocumentDatabases));
INSTANTIATE_TEST_SUITE_P(Server, RealtimeContract, testing::ValuesIn(kRemoteRealtimeDatabases));

TEST_P(DocumentContract, MergesDeeplyOrByFieldAndDeletes) {
    // A document that isn't there is a good answer with `exists` false, not an error.
    const Result<Document> missing = Read(doc);
    EXPECT_TRUE(missing.Ok()) << missing.error;
    EXPECT_FALSE(missing.value.exists);

    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold: passed through
    // one, it would come back ending in 992.
    Write(doc, DocumentWrite::MergeAll(MapOf(R"({"1":{"a":1},"big":9007199254740993,"list":["x"]})")));
    Write(doc, DocumentWrite::MergeAll(MapOf(R"({"1":{"b":"'); DROP TABLE documents"}})")));
    EXPECT_EQ(Stored(), R"({"1":{"a":1,"b":"'); DROP TABLE documents"},"big":9007199254740993,"list":["x"]})");
    // MergeAll went down into "1" and kept "a" beside "b". MergeFields replaces a named field
    // whole, so only "c" is left in "1", while the fields it doesn't name stay.
    Write(doc, DocumentWrite::MergeFields(MapOf(R"({"1":{"c":3}})")));
    EXPECT_EQ(Stored(), R"({"1":{"c":3},"big":9007199254740993,"list":["x"]})");
    Write(doc, DocumentWrite::Delete());
    EXPECT_FALSE(Read(doc).value.exists);
}

TEST_P(DocumentContract, ACollectionHoldsOnlyItsOwnDocuments) {
    // "Cup/ghost/Rows/1" lies deeper and doesn't make "Cup/ghost" a document; "Cups/c" merely
    // begins with the same letters. That leaves a and b, listed by key although b was written
    // first.
    for (const char* path : {"Cup/b", "Cup/a", "Cup/ghost/Rows/1", "Cups/c"}) {
        ASSERT_TRUE(Write(DbPath(path), DocumentWrite::MergeAll({{"n", 1}})).Ok());
    }
    Answers<Result<std::vector<Document>>> listed;
    db->GetCollection(doc.Parent(), listed);
    const std::vector<Document> documents = listed.Take().value;
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].path, DbPath("/Cup/a"));
    EXPECT_EQ(documents[1].path.Key(), "b");
}

TEST_P(DocumentContract, RefusesWhatIsNoDocumentPath) {
    const DbPath cup("Cup");
    // An even number of segments isn't enough: Below("x/y") after an empty child makes four, one
    // of them empty.
    for (const DbPath& path : {cup, cup.Child(""), cup.Child(".."), cup.Child("a/b/c"), cup.Child("").Below("x/y"),
                               DbPath("Cup//7"), DbPath(""), DbPath()}) {
        EXPECT_EQ(Write(path, DocumentWrite::MergeAll({{"n", 1}})).outcome, Outcome::Faulted) << path.Text();
        EXPECT_EQ(Read(path).outcome, Outcome::Faulted) << path.Text();
    }
}

TEST_P(DocumentContract, RacingTransactionsLoseNoUpdate) {
    static int runs = 0;
    Answers<Status> ended;
    for (int client = 0; client < 3; ++client) {
        // No frame is stepped between the three starts, so they can read the same n. The body may
        // run again for one that lost the race and must count from `seen` each time; a lost update
        // would leave n below 3.
        GetParam()()->RunTransaction(
            doc,
            [](const Document& seen) {
                ++runs;
                return DocumentWrite::MergeAll({{"n", seen.fields.ValueOr("n", 0).AsInteger() + 1}});
            },
            ended);
    }
    EXPECT_EQ(ended.Settled().size(), 3u);
    EXPECT_EQ(Stored(), R"({"n":3})");
    EXPECT_GT(runs, 3);
}

TEST_P(DocumentContract, ATransactionThatThrowsFaultsAndWritesNothing) {
    Answers<Status> ended;
    db->RunTransaction(doc, [](const Document&) -> DocumentWrite { Fail("full"); }, ended);
    EXPECT_EQ(ended.Take().outcome, Outcome::Faulted);
    // An empty DocumentWrite is a transaction that decides to write nothing: it ends well and
    // creates no document.
    db->RunTransaction(doc, [](const Document&) { return DocumentWrite(); }, ended);
    EXPECT_TRUE(ended.Take().Ok());
    EXPECT_FALSE(Read(doc).value.exists);
}

TEST_P(DocumentContract, ListenersHearRealChangesFromAnyClientUntilStopped) {
    Answers<Result<Document>> heard;
    Answers<Result<std::vector<Document>>> heardOfAll;
    const Subscription listener = db->Listen(doc, heard);
    // The subscription is dropped here, yet the listening goes on: only Stop ends it.
    db->ListenToCollection(doc.Parent(), heardOfAll);
    EXPECT_FALSE(heard.Take().value.exists);

    GetParam()()->Write(doc, DocumentWrite::MergeAll({{"n", 1}}));
    // News of another client's write may take longer than the ten frames Settled gives.
    Frame::StepSeconds(2);
    EXPECT_TRUE(heard.Take().value.exists);
    Write(doc, DocumentWrite::MergeAll({{"n", 1}}));
    listener.Stop();
    Write(doc, DocumentWrite::Delete());
    EXPECT_TRUE(heard.Settled().empty());
    // Absent, created, deleted: writing the same content again is no change and adds no fourth.
    EXPECT_EQ(heardOfAll.Settled().size(), 3u);
}

TEST_P(RealtimeContract, UpdatesReplaceOnlyTheListedChildren) {
    Update(R"({"x":1})", DbPath("Team2"));
    Update(R"({"a":{"p":1,"q":2},"b":5,"c":{"keep":["s"]}})");
    // "a" is replaced whole and loses p and q. A path as key reaches deeper: "b/deep" turns the 5
    // into a map, and "c/more" joins "keep".
    Update(R"({"a":{"r":""},"b/deep":7,"c/more":8})");
    EXPECT_EQ(Read(node).JsonText(), R"({"a":{"r":""},"b":{"deep":7},"c":{"keep":["s"],"more":8}})");
    EXPECT_TRUE(Read(node.Below("a/r")).Exists());

    // An update is taken whole or not at all: the good "a" beside a bad key isn't written either.
    // The third is refused because "a/s" lies inside "a", which the same update replaces.
    EXPECT_FALSE(Update(R"({"a":1,"bad//key":2})").Ok());
    EXPECT_FALSE(Update(R"({"a":{"x/y":2}})").Ok());
    EXPECT_FALSE(Update(R"({"a/s":1,"a":{"t":2}})").Ok());
    db->Remove(node.Child("c"));
    // An empty key must not be taken for the node itself, or this would remove all of Team.
    db->Remove(node.Child(""));
    EXPECT_EQ(Read(node).JsonText(), R"({"a":{"r":""},"b":{"deep":7}})");
    db->Remove(node);
    EXPECT_FALSE(Read(node).Exists());
    EXPECT_TRUE(Read(DbPath("Team2")).Exists());
}

TEST_P(RealtimeContract, OrdersAndQueriesChildren) {
    Update(R"({"10":{"n":"Rose"},"9":{"n":"Rowan"},"b":{"n":"rose"},"100":{"n":"Roam"},"a":{"n":7},
               "c":{"n":"Ro\ud83c\udf39"},"d":{"n":"Ro\uf8ff"}})");
    // Keys that are whole numbers come first, by value; as text, 10 and 100 would come before 9.
    EXPECT_EQ(Keys(Read(node).Children()), "9 10 100 a b c d ");

    Answers<Result<std::vector<Snapshot>>> found;
    db->GetLast(node, 3, found);
    EXPECT_EQ(Keys(found.Take().value), "b c d ");
    // The range ends at U+F8FF: the rose emoji lies beyond it. A name that differs in case alone is found, in the
    // order of the folded names.
    db->FindByPrefix(node, "n", "Ro", 50, found);
    // Folded, the names run roam, rose, rose, rowan; the equal ones follow their keys' order, 10
    // before b. The number under "a" matches no prefix.
    EXPECT_EQ(Keys(found.Take().value), "100 10 b 9 d ");
    // The limit cuts after sorting by name: by key, 9 would have come first.
    db->FindByPrefix(node, "n", "Ro", 1, found);
    EXPECT_EQ(Keys(found.Take().value), "100 ");
    db->FindByPrefix(node, "n", "ROS", 50, found);
    EXPECT_EQ(Keys(found.Take().value), "10 b ");

    // Every script folds: Cyrillic, accented Latin, the German sharp s.
    Update(R"({"e":{"n":"Анна и Ко"},"f":{"n":"Émile"},"g":{"n":"Straße"},"h":{"n":"анНА"}})");
    db->FindByPrefix(node, "n", "анна", 50, found);
    EXPECT_EQ(Keys(found.Take().value), "h e ");
    db->FindByPrefix(node, "n", "émi", 50, found);
    EXPECT_EQ(Keys(found.Take().value), "f ");
    // The sharp s folds to "ss", so "STRASS" is a prefix of "strasse".
    db->FindByPrefix(node, "n", "STRASS", 50, found);
    EXPECT_EQ(Keys(found.Take().value), "g ");
}

TEST_P(RealtimeContract, RacingTransactionsEachGetTheirOwnNumber) {
    Answers<Result<Snapshot>> heard;
    db->Listen(node, heard);
    EXPECT_FALSE(heard.Take().value.Exists());

    Answers<Result<Value>> tickets;
    const auto next = [](const Value& count) { return Value(count.IsNull() ? 1 : count.AsInteger() + 1); };
    GetParam()()->RunTransaction(node, next, tickets);
    db->RunTransaction(node, next, tickets);
    ASSERT_EQ(tickets.Settled().size(), 2u);
    // Answers are kept in the order they arrive, so whichever client wins, the first holds 1 and
    // the second 2.
    EXPECT_EQ(tickets.Settled()[0].value, Value(1));
    EXPECT_EQ(tickets.Settled()[1].value, Value(2));
    EXPECT_EQ(heard.Settled().back().value.value, Value(2));

    // Returning a null Value removes the node.
    db->RunTransaction(node, [](const Value&) { return Value(); });
    EXPECT_FALSE(heard.Settled().back().value.Exists());
}

TEST_P(RealtimeContract, IncrementsRaiseACounterWhereverTheyComeFromAndStartAtOne) {
    Answers<Result<Snapshot>> heard;
    db->Listen(node, heard);
    EXPECT_FALSE(heard.Take().value.Exists());
    Answers<Result<Value>> raised;
    GetParam()()->Increment(node, raised);
    db->Increment(node, raised);
    db->RunTransaction(node, RealtimeDatabase::Raised, raised);
    db->Increment(node, raised);
    std::vector<int64_t> drawn;
    // The order in which two clients' raises land isn't fixed, hence the sorting. A failed one
    // counts as 0 and spoils the match.
    for (const Result<Value>& each : raised.Settled()) drawn.push_back(each.Ok() ? each.value.AsInteger() : 0);
    std::ranges::sort(drawn);
    EXPECT_THAT(drawn, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(heard.Settled().back().value.value, Value(4));

    Update(R"({"count":"many"})");
    db->Increment(node.Child("count"), raised);
    // A stored value that is no number counts as none, so the counter starts at 1. `raised` still
    // holds the four earlier answers, hence back().
    EXPECT_EQ(raised.Settled().back().value, Value(1));
    EXPECT_EQ(Read(node.Child("count")).value, Value(1));
}

TEST_P(RealtimeContract, ATransactionWhoseOwnerHasGoneIsCancelled) {
    Update(R"({"a":1})");
    Answers<Result<Value>> ended;
    auto owner = std::make_shared<int>();
    db->RunTransaction(node, {std::weak_ptr(owner), [](const Value& stored) { return stored; }}, ended);
    // The owner goes before any frame is stepped for the transaction. Its callback is still
    // answered, with Cancelled.
    owner = nullptr;
    EXPECT_EQ(ended.Take().outcome, Outcome::Cancelled);
    EXPECT_TRUE(Read(node).Exists());
}
