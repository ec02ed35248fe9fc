#include "Answers.h"

#include "engine/assets/BundleProvider.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/storage/Database.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"
#include "services/Services.h"
#include "services/adverts/AdNetwork.h"
#include "services/auth/LocalAccounts.h"
#include "services/core/Journal.h"
#include "services/core/ServiceLink.h"
#include "services/documents/DocumentDatabase.h"
#include "services/jobs/Jobs.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/rules/Rules.h"
#include "services/time/TimeService.h"
#include "tests/services/TreasureWeek.h"

#include <filesystem>

using testing::HasSubstr;

namespace {

// The team's time now, as a game stamps a chat message with it.
int64_t TeamNow() { return WallClock::NowMs() / 1000 - 1'748'000'000; }

std::string DataFile(const std::string& name) { return Os::DataFolder() + "/" + name; }

// What the database answered a write.
template <class Write>
Status Written(Write write) {
    Answers<Status> done;
    write(Callback<const Status&>(done));
    return done.Take();
}

struct LoggedLines {
    std::string text;
    Log::Listener listener{[this](LogLevel, std::string_view line) { text += line; }};
};

}

TEST(ServiceSettings, ABadKeyIsNamedAndKeepsItsDefault) {
    const LoggedLines log;
    const ServiceSettings settings = ServiceSettings::Parse(R"({"journalBytes": "lots", "timeUrl": "ftp://x", "typo": 1,
        "storeUrl": "javascript:void", "server": "https://x.example", "supportMail": "help@x.example?bcc=y@z.example",
        "contentPrimary": "https://cdn.example.com", "advertIds": {"Banner": "b-1"}, "advertScripts": {"*": {"fill": false, "prize": 2}}})");
    for (const char* key :
         {"journalBytes", "timeUrl", "typo", "storeUrl", "server", "supportMail", "advertScripts.*.prize"})
        EXPECT_THAT(log.text, HasSubstr(key));
    EXPECT_EQ(settings.journalBytes, ServiceSettings().journalBytes);
    EXPECT_EQ(settings.timeUrl, "");
    EXPECT_EQ(settings.storeUrl, "");
    EXPECT_EQ(settings.supportMail, "support@larkbloom.example");
    EXPECT_EQ(ServiceSettings::Parse(R"({"supportMail": "help@x.example"})").supportMail, "help@x.example");
    EXPECT_EQ(settings.contentPrimary, "https://cdn.example.com");
    EXPECT_EQ(settings.AdvertId("Banner"), "b-1");
    EXPECT_FALSE(settings.advertScripts.at("*").fill);
    EXPECT_TRUE(settings.advertScripts.at("*").show);
    EXPECT_EQ(ServiceSettings::Parse("{oops").remoteConfigFile, "remote_config.json");
}

// The content's bases and the time server are web addresses, never a file of the device nor a climb out of a folder:
// anything else is named, and the default kept.
TEST(ServiceSettings, TakesTheContentAndTheTimeFromWebAddressesOnly) {
    for (const char* key : {"contentPrimary", "contentAlternate", "timeUrl"}) {
        for (const char* address : {"https://cdn.example/larkbloom", "http://127.0.0.1:8080/time"}) {
            const ServiceSettings settings =
                ServiceSettings::Parse(std::string(R"({")") + key + R"(": ")" + address + "\"}");
            EXPECT_EQ(settings.contentPrimary + settings.contentAlternate + settings.timeUrl, address) << key;
        }
        for (const char* address : {"file:///etc/passwd", "../content", "/srv/content", "https://cdn.example/../x",
                                    "https://cdn.example/..", "ftp://cdn.example", "cdn.example"}) {
            const LoggedLines log;
            const ServiceSettings settings =
                ServiceSettings::Parse(std::string(R"({")") + key + R"(": ")" + address + "\"}");
            EXPECT_EQ(settings.contentPrimary + settings.contentAlternate + settings.timeUrl, "") << key << address;
            EXPECT_THAT(log.text, HasSubstr(key)) << address;
        }
    }
}

TEST(ServiceSettings, TakesTheRemoteConfigFromAPlainNameOrAWholePathOnly) {
    for (const char* path : {"tuning.json", "/etc/larkbloom/tuning.json"})
        EXPECT_EQ(ServiceSettings::Parse(std::string(R"({"remoteConfigFile": ")") + path + "\"}").remoteConfigFile,
                  path);
    for (const char* path : {"../tuning.json", "config/../../x.json", "sub/tuning.json", "..", "/etc/../x", ""})
        EXPECT_EQ(ServiceSettings::Parse(std::string(R"({"remoteConfigFile": ")") + path + "\"}").remoteConfigFile,
                  "remote_config.json")
            << path;
}

TEST(Journal, StaysWithinItsAllowanceAndKeepsTheNewest) {
    const std::string path = DataFile("events.jsonl");
    for (int run = 0; run < 20; ++run) {
        Journal journal({.kind = DataFolder::Kind::Journal}, path, 1000);
        for (int event = 0; event < 5; ++event) journal.Append({{"n", run * 5 + event}});
        journal.Append({{"huge", std::string(2000, 'x')}});
    }
    EXPECT_LE(Files::Size(path) + Files::Size(path + ".1"), 1000);
    EXPECT_THAT(*Files::Read(path), HasSubstr(R"("n":99)"));
}

TEST(RemoteConfig, TellsFetchedFromDefaultAndRemembersThroughABadFetch) {
    const auto open = [] { return MakeFileRemoteConfig(DataFile("remote.json"), DataFile("cache.json")); };
    Files::Write(DataFile("remote.json"), R"({"limit": {"max": 3}, "rate": "fast"})");
    auto remote = open();
    remote->SetDefault("rate", "1");
    Answers<Status> done;
    remote->Fetch(done);
    ASSERT_TRUE(done.Take().Ok());
    EXPECT_EQ(remote->Values().at("rate").source, RemoteSource::DefaultValue);
    remote->Activate(done);
    ASSERT_TRUE(done.Take().Ok());
    EXPECT_EQ(remote->Values().at("rate").source, RemoteSource::RemoteValue);
    const LoggedLines log;
    EXPECT_FALSE(remote->Values().at("rate").AsDouble());
    EXPECT_THAT(log.text, HasSubstr("rate"));

    Files::Write(DataFile("remote.json"), "{broken");
    remote = open();
    remote->Fetch(done);
    EXPECT_FALSE(done.Take().Ok());
    EXPECT_EQ(remote->Values().at("limit").text, R"({"max":3})");
}

// One number beyond what a real holds is read as the largest one, and named: it used to throw away the whole file.
TEST(RemoteConfig, ANumberBeyondReachKeepsTheRestOfTheFile) {
    Files::Write(DataFile("remote.json"), R"({"limit": 1e400, "floor": -1e400, "rate": "fast"})");
    auto remote = MakeFileRemoteConfig(DataFile("remote.json"), DataFile("cache.json"));
    Answers<Status> done;
    const LoggedLines log;
    remote->Fetch(done);
    ASSERT_TRUE(done.Take().Ok());
    remote->Activate(done);
    ASSERT_TRUE(done.Take().Ok());
    EXPECT_EQ(remote->Values().at("rate").text, "fast");
    EXPECT_EQ(remote->Values().at("limit").AsDouble(), std::numeric_limits<double>::max());
    EXPECT_EQ(remote->Values().at("floor").AsDouble(), -std::numeric_limits<double>::max());
    EXPECT_THAT(log.text, HasSubstr("holds the number 1e400, beyond what a number can hold"));
}

TEST(LocalAccounts, AGuestSaveBelongsToTheInstallThatUsedItFirst) {
    const auto install = [](const char* name) {
        return std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile(name));
    };
    const auto mine = install("mine");
    const auto theirs = install("theirs");
    EXPECT_TRUE(theirs->MayUse("guest"));
    mine->UseAccount("guest");
    EXPECT_EQ(mine->Session().account, "guest");
    EXPECT_TRUE(theirs->MayUse("guest")) << "nobody holds it until its save is written";
    EXPECT_TRUE(mine->Claim("guest"));
    EXPECT_TRUE(mine->Session().mayUse("guest"));
    EXPECT_FALSE(theirs->MayUse("guest"));
    theirs->UseAccount("guest");
    EXPECT_EQ(theirs->Session().account, "");
    // An account bound to a provider is used only by the installs that signed in to it.
    mine->UseAccount("Account_1_1");
    EXPECT_EQ(mine->Session().account, "");
    EXPECT_FALSE(mine->MayUse("Account_1_1"));
}

namespace {

// The embedded cloud store with two saves of this install's, the later one second, and a starter player's profile.
void WriteTwoSavesAndAStarterPlayer() {
    Database saves(DataFile("documents.db"));
    saves.Run("CREATE TABLE documents (collection TEXT, id TEXT, body TEXT NOT NULL, PRIMARY KEY (collection, id))");
    for (const auto& [id, body] : {std::pair{"Account_1_2", R"({"PlayerServer":{"kDataSaveTime":"300"}})"},
                                   std::pair{"guest-1", R"({"PlayerServer":{"kDataSaveTime":"100"}})"},
                                   std::pair{"Lark_en_01", R"({"PlayerServer":{"kCurrentLevelId":40}})"}})
        saves.Run("INSERT INTO documents VALUES ('/UserData', ?, ?)", {std::string(id), std::string(body)});
}

std::vector<std::string> SavesOf(LocalAccounts& accounts) {
    Answers<Result<std::vector<std::string>>> saves;
    accounts.SavesOfThisInstall(saves);
    return saves.Take().value;
}

} // namespace

// The record of which install may use which save, begun anew (lost, damaged, or something in its place), holds again
// the saves that this install's cloud store holds, the one written last first, and an account bound to a provider
// among its accounts; the install's secret begun anew in place of one set aside is granted them too.
TEST(LocalAccounts, ARecordBegunAnewHoldsAgainTheSavesOfThisInstall) {
    const std::pair<const char*, void (*)()> cases[] = {
        {"missing", [] {}},
        {"damaged", [] { Files::Write(DataFile("accounts.db"), std::string(8192, '?')); }},
        {"a folder", [] { Files::CreateFolder(DataFile("accounts.db")); }},
        {"the secret a folder",
         [] {
             std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile("credential"))->Claim("guest-1");
             std::filesystem::remove(DataFile("credential"));
             Files::CreateFolder(DataFile("credential"));
         }},
    };
    for (const auto& [what, trouble] : cases) {
        for (const char* file : {"accounts.db", "documents.db", "credential"})
            std::filesystem::remove_all(DataFile(file));
        WriteTwoSavesAndAStarterPlayer();
        trouble();
        const auto accounts =
            std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile("credential"), DataFile("documents.db"));
        EXPECT_THAT(SavesOf(*accounts), testing::ElementsAre("Account_1_2", "guest-1")) << what;
        EXPECT_TRUE(accounts->MayUse("Account_1_2")) << what;
        EXPECT_FALSE(accounts->MayUse("Lark_en_01")) << what;
        for (const std::string& aside : Files::List(Os::DataFolder()))
            if (aside.find(".damaged") != std::string::npos) std::filesystem::remove_all(DataFile(aside));
    }
}

// The install's secret lost, emptied, cut short, damaged or replaced beside a record that stands: the new secret is
// still this install's, and holds again every save that the former one held, in the record's order (the one used last
// first), a save that its cloud store does not hold yet included.
TEST(LocalAccounts, ASecretMadeAnewHoldsAgainTheSavesThatTheFormerOneHeld) {
    const std::pair<const char*, void (*)()> cases[] = {
        {"missing", [] { std::filesystem::remove(DataFile("credential")); }},
        {"empty", [] { Files::Write(DataFile("credential"), ""); }},
        {"cut short",
         [] {
             const std::string secret = Files::Read(DataFile("credential")).value_or("");
             Files::Write(DataFile("credential"), secret.substr(0, secret.size() / 2));
         }},
        {"random bytes",
         [] { Files::Write(DataFile("credential"), std::string("\x9c\x01\xe4\x7f\x00\xb3\x12\xfe", 8)); }},
        {"another secret", [] { Files::Write(DataFile("credential"), "a secret typed by hand, of letters"); }},
    };
    const auto install = [] {
        return std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile("credential"),
                                               DataFile("documents.db"));
    };
    for (const auto& [what, trouble] : cases) {
        for (const char* file : {"accounts.db", "documents.db", "credential"})
            std::filesystem::remove_all(DataFile(file));
        WriteTwoSavesAndAStarterPlayer();
        {
            const auto before = install();
            before->UseAccount("guest-1");
            ASSERT_TRUE(before->Claim("guest-2"));
            ASSERT_THAT(SavesOf(*before), testing::ElementsAre("guest-2", "guest-1", "Account_1_2"));
        }
        trouble();
        const auto after = install();
        EXPECT_THAT(SavesOf(*after), testing::ElementsAre("guest-2", "guest-1", "Account_1_2")) << what;
        EXPECT_TRUE(after->MayUse("Account_1_2")) << what;
        EXPECT_FALSE(after->MayUse("Lark_en_01")) << what;
        for (const std::string& aside : Files::List(Os::DataFolder()))
            if (aside.find(".damaged") != std::string::npos) std::filesystem::remove_all(DataFile(aside));
    }
}

// A record that stands but grants this install nothing (its grants emptied) is no reason to begin the player anew
// while the cloud store beside it holds the install's saves: asked for them, it holds them again.
TEST(LocalAccounts, ARecordThatLostItsGrantsHoldsAgainTheSavesOfTheStoreWhenAskedForThem) {
    for (const char* file : {"accounts.db", "documents.db", "credential"}) std::filesystem::remove_all(DataFile(file));
    WriteTwoSavesAndAStarterPlayer();
    const auto install = [] {
        return std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile("credential"),
                                               DataFile("documents.db"));
    };
    ASSERT_THAT(SavesOf(*install()), testing::SizeIs(2));
    Database(DataFile("accounts.db")).Run("DELETE FROM grants");
    EXPECT_THAT(SavesOf(*install()), testing::ElementsAre("Account_1_2", "guest-1"));
}

TEST(LocalAccounts, AStarterPlayersSaveIsReadByAnyoneWrittenByNoneAndHeldByNoInstall) {
    const auto mine = std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile("mine"));
    mine->Reserve("Lark_en_01");
    EXPECT_TRUE(mine->Session().mayRead("Lark_en_01"));
    EXPECT_FALSE(mine->MayUse("Lark_en_01"));
    EXPECT_FALSE(mine->Claim("Lark_en_01"));
    Answers<Result<std::vector<std::string>>> saves;
    mine->SavesOfThisInstall(saves);
    EXPECT_THAT(saves.Take().value, testing::Not(testing::Contains("Lark_en_01")))
        << "a damaged save is never taken back from a starter player's";
}

TEST(LocalAccounts, ASignInEntersOnlyAnAccountThatIsThereOrHasRoom) {
    // Answers what the test says, whatever it was offered.
    struct ScriptedChooser : AccountPresenter {
        void ChooseAccount(const std::vector<LocalAccount>&, bool canAdd, Reply<Result<std::string>> chosen) override {
            offeredToAdd += canAdd ? "+" : "-";
            chosen.Send(answers.at(std::exchange(next, next + 1)));
        }
        void DismissChooser() override {}
        std::vector<std::string> answers{"", "3", "", "", "", "", "4"};
        size_t next = 0;
        std::string offeredToAdd;
    };
    const auto chooser = std::make_shared<ScriptedChooser>();
    Services::Get().presenters.accounts = chooser;
    const auto accounts = std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile("credential"));
    std::string heard;
    for (size_t attempt = 0; attempt < chooser->answers.size(); ++attempt) {
        Answers<Result<std::string>> signedIn;
        accounts->SignIn(1, signedIn);
        const Result<std::string> user = signedIn.Take();
        heard += user.Ok() ? user.value + " " : "no ";
    }
    EXPECT_EQ(heard, "1 no 2 3 4 no 4 ");
    EXPECT_EQ(chooser->offeredToAdd, "+++++--");
}

TEST(ServiceLink, AListenerWaitsOutAnOutageThatFailsRequests) {
    DocumentDatabase& db = *Services::Get().documents;
    Os::Hooks().isReachable = [] { return false; };
    Answers<Result<Document>> read, heard;
    db.Get(DbPath("Cup/1"), read);
    db.Listen(DbPath("Cup/1"), heard);
    EXPECT_EQ(read.Take().outcome, Outcome::Faulted);
    EXPECT_TRUE(heard.Settled().empty());
    Os::Hooks().isReachable = nullptr;
    Frame::StepSeconds(1);
    EXPECT_TRUE(heard.Take().Ok());
}

TEST(ServiceLink, ABrokenContentNetworkRefusesOnlyTheBundles) {
    Files::Write(DataFile("now.json"), R"({"time":1700000000000})");
    ServiceLink::Set(Service::Content, {.failing = true});
    Answers<TimeAnswer> told;
    MakeTimeService(Http::FileUrl(DataFile("now.json")))->Request(told);
    EXPECT_EQ(told.Take().body, R"({"time":1700000000000})");
    try {
        BundleResource({"room", Sha256("room"), 4}).Fetch();
        ADD_FAILURE() << "the bundle came";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("out of order"));
    }
}

TEST(HouseAdverts, FollowTheMostSpecificScriptAndExpire) {
    Services::Get().settings.advertScripts = {
        {"*", {.price = 0.25, .lifetime = 5}}, {"*/KV3", {.fill = false}}, {"video/KV3", {.price = 2}}};
    const auto load = [](const char* unit, const char* group) {
        Answers<Result<AdvertPtr>> loaded;
        Services::Get().adverts->Load({AdFormat::Rewarded, unit, group}, loaded);
        return loaded.Take();
    };
    EXPECT_FALSE(load("other", "KV3").Ok());
    EXPECT_EQ(load("video", "KV3").value->Extra("ad_value_string"), "2");
    const AdvertPtr advert = load("video", "").value;
    EXPECT_EQ(advert->Extra("ad_value_string"), "0.25");
    EXPECT_TRUE(advert->CanShow());
    Frame::StepSeconds(5);
    EXPECT_FALSE(advert->CanShow());
}

// The game alone is judged by the server's rules: what another player's game would not be let do is refused here too,
// and a player who leaves a team stops hearing its chat.
TEST(EmbeddedRules, AForgedRequestIsRefusedAndTheLegitimateOnePasses) {
    Services& services = Services::Get();
    services.signIn->UseAccount("mem");
    // What the other players' games and the jobs made before.
    const ValueMap team{{"name", "Larks"},
                        {"members", ValueMap{{"lead", "1_1_1_40_3_0_Ann"}, {"mem", "0_1_1_25_1_0_Cy"}}}};
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobDocuments->Write(DbPath("/TeamData/Team/0/7"), DocumentWrite::MergeAll(team), done);
                }).Ok());
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobRealtime->UpdateChildren(DbPath("TeamData/7"), {{"MsgCount", 2}}, done);
                }).Ok());

    const auto message = [](const char* sender) {
        return Value(ValueMap{{"L", std::to_string(TeamNow())}, {"T", 0}, {"I", sender}, {"M", "hi"}});
    };
    const auto update = [&](const char* node, ValueMap children) {
        return Written([&](Finished done) { services.realtime->UpdateChildren(DbPath(node), children, done); });
    };
    const auto save = [&](const char* document) {
        return Written([&](Finished done) {
            services.documents->Write(DbPath(document), DocumentWrite::MergeAll({{"x", 1}}), done);
        });
    };
    EXPECT_TRUE(update("TeamData/7/Msg", {{"1", message("lead")}}).Refused());
    EXPECT_TRUE(update("TeamData/7/Msg", {{"1", message("mem")}}).Ok());
    EXPECT_TRUE(update("UserData/lead", {{"N", "mine now"}}).Refused());
    EXPECT_TRUE(update("UserData/mem", {{"N", "Cy"}}).Ok());
    EXPECT_TRUE(save("/UserData/Account_2_someone").Refused());
    EXPECT_TRUE(save("/UserData/mem").Ok());
    Answers<Result<Snapshot>> read;
    services.realtime->Get(DbPath("UserData/lead"), read);
    EXPECT_TRUE(read.Take().Refused());
    services.realtime->Get(DbPath("UserData/lead/N"), read);
    EXPECT_TRUE(read.Take().Ok());

    Answers<Result<Snapshot>> heard;
    const Subscription chat = services.realtime->Listen(DbPath("TeamData/7/Msg"), heard);
    ASSERT_TRUE(heard.Take().Ok());
    ValueMap without = team;
    without["members"] = ValueMap{{"lead", "1_1_1_40_3_0_Ann"}};
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobDocuments->Write(DbPath("/TeamData/Team/0/7"), DocumentWrite::MergeFields(without),
                                                 done);
                }).Ok());
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobRealtime->UpdateChildren(DbPath("TeamData/7/Msg"), {{"2", message("lead")}}, done);
                }).Ok());
    EXPECT_TRUE(heard.Take().Refused());
}

// The game alone remembers helps as the server does: a team mate helps a request once, and sends that help's one
// life; a second help, or a life with no help behind it, is refused.
TEST(EmbeddedRules, AMateHelpsARequestOnceAndSendsOneLifeAHelp) {
    Services& services = Services::Get();
    services.signIn->UseAccount("mem");
    const ValueMap team{{"name", "Wrens"},
                        {"members", ValueMap{{"ask", "1_1_1_40_3_0_Ann"}, {"mem", "0_1_1_25_1_0_Cy"}}}};
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobDocuments->Write(DbPath("/TeamData/Team/0/9"), DocumentWrite::MergeAll(team), done);
                }).Ok());
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobRealtime->UpdateChildren(
                        DbPath("TeamData/9"),
                        {{"LifeRequest", ValueMap{{"ask", ValueMap{{"I", "2"}, {"T", 5}, {"C", 0}}}}}}, done);
                }).Ok());
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobRealtime->UpdateChildren(DbPath("UserData/ask"), {{"T", "9_Wrens_1"}}, done);
                }).Ok());
    const auto update = [&](const char* node, ValueMap children) {
        return Written([&](Finished done) { services.realtime->UpdateChildren(DbPath(node), children, done); });
    };
    const auto help = [&](int64_t helps) {
        return update("TeamData/9/LifeRequest", {{"ask", ValueMap{{"I", "2"}, {"T", 5}, {"C", helps}}}});
    };
    const auto mailbox = [&](ValueMap box) { return update("UserData/ask", {{"E", std::move(box)}}); };

    EXPECT_TRUE(mailbox({{"T", 5}, {"C", 1}, {"1", "Cy"}}).Refused());
    EXPECT_TRUE(help(1).Ok());
    EXPECT_TRUE(mailbox({{"T", 5}, {"C", 1}, {"1", "Cy"}}).Ok());
    EXPECT_TRUE(help(2).Refused());
    EXPECT_TRUE(mailbox({{"T", 5}, {"C", 2}, {"1", "Cy"}, {"2", "Cy"}}).Refused());
}

// The game alone carries a guest's figures to the account it signs in to as the server does: the guest plays the team
// treasure's first day, keeps last week's ladder tier, draws a cup's place and its team's place in the battle group,
// signs in the next day to a new account, which takes its save, and writes its ladder row (before its record), its
// record, its member entry moved with the treasure its levels earned, its cup row, and five levels on its climb. A new
// account made while playing a guest whose save another install took since carries none of that guest's figures.
TEST(EmbeddedRules, AGuestsFiguresGoOnUnderTheAccountItSignsInTo) {
    Services& services = Services::Get();
    struct NewAccount : AccountPresenter {
        void ChooseAccount(const std::vector<LocalAccount>&, bool, Reply<Result<std::string>> chosen) override {
            chosen.Send(std::string());
        }
        void DismissChooser() override {}
    };
    services.presenters.accounts = std::make_shared<NewAccount>();
    const Rules::EventTimes treasure = Rules::CurrentLimits().events.at(Rules::kTeamTreasureEvent);
    ASSERT_GT(treasure.period, 0) << "the content's times";
    ASSERT_GE(Rules::CurrentLimits().LadderTotalOf(10), 1) << "the content's ladder";
    const int64_t monday = TreasureWeek::NextMonday(treasure);
    using TreasureWeek::kDay;
    const auto at = TreasureWeek::At;
    const auto job = [&](const std::string& node, ValueMap children) {
        ASSERT_TRUE(Written([&](Finished done) {
                        services.jobRealtime->UpdateChildren(DbPath(node), std::move(children), done);
                    }).Ok());
    };
    ASSERT_TRUE(Written([&](Finished done) {
                    services.jobDocuments->Write(DbPath(TreasureWeek::kGuestsTeam),
                                                 DocumentWrite::MergeAll(TreasureWeek::GuestsTeam()), done);
                }).Ok());
    for (const auto& [node, children] : TreasureWeek::GuestsNodes(monday)) job(node, children);
    const std::string week = TreasureWeek::LadderWeek(monday);

    const auto update = [&](const std::string& node, ValueMap children) {
        return Written(
            [&](Finished done) { services.realtime->UpdateChildren(DbPath(node), std::move(children), done); });
    };
    const auto merge = [&](const std::string& document, ValueMap fields) {
        return Written([&](Finished done) {
            services.documents->Write(DbPath(document), DocumentWrite::MergeFields(std::move(fields)), done);
        });
    };
    const auto record = [&](const std::string& account, int64_t level, int64_t keys) {
        return update("UserData/" + account, {{"L", level}, {"K", keys}});
    };
    const auto row = [&](const std::string& account, int64_t tier, int64_t items) {
        return update(week + account, {{"L", tier}, {"P", items}});
    };
    const auto entry = [&](const std::string& account, int64_t level, int64_t treasure) {
        return merge(TreasureWeek::kGuestsTeam, TreasureWeek::GuestsEntry(account, level, treasure));
    };
    const auto signIn = [&] {
        Answers<Result<std::string>> user;
        services.signIn->SignIn(1, user);
        const Result<std::string> made = user.Take();
        EXPECT_TRUE(made.Ok());
        const std::string account = "Account_1_" + made.value;
        services.signIn->UseAccount(account);
        return account;
    };

    // The guest plays the treasure's first day: thirty levels and seven keys, whose treasure its game has still to
    // send. Its save is written, so the guest is this install's. Another guest played on this install as far, and
    // reached the same tier, until another install took its save.
    job("LadderTournamentData/" + Jobs::IssueOf(monday * 1000) + "/their-guest", {{"L", Value(10)}, {"P", Value(300)}});
    at(monday - kDay / 2);
    services.signIn->UseAccount("move-guest");
    ASSERT_TRUE(merge("/UserData/move-guest", {{"x", 1}}).Ok());
    for (const char* guest : {"move-guest", "their-guest"}) {
        services.signIn->UseAccount(guest);
        ASSERT_TRUE(record(guest, 100, 3).Ok());
    }
    at(monday + kDay);
    // And each drew a place in the day's cup, where its row stands.
    const DateTime today = DateTime::FromStamp(WallClock::NowMs());
    const std::string cup = "/Cup_New/" + std::to_string(today.Year() * 1000 + today.DayOfYear());
    const auto cupRow = [&](const std::string& account, int64_t group, int64_t cups) {
        return merge(Format("{0}/{1}/1", cup, group), {{"1", Format("Gus_1_1_0_0_5_{0}|{1}", cups, account)}});
    };
    for (const char* guest : {"their-guest", "move-guest"}) {
        services.signIn->UseAccount(guest);
        ASSERT_TRUE(record(guest, 130, 10).Ok());
        ASSERT_TRUE(row(guest, 10, 30).Ok());
        const int64_t group = guest == std::string("move-guest") ? 2 : 3;
        ASSERT_TRUE(merge(cup, {{Format("GroupPlayerNum_{0}", group), 1}}).Ok());
        ASSERT_TRUE(cupRow(guest, group, 12).Ok());
    }
    ASSERT_TRUE(entry("move-guest", 130, 0).Ok());
    // And the team's place in the week's battle group.
    const std::string battle = "/TeamBattleGroup/" + Jobs::IssueOf((monday + 6 * kDay) * 1000);
    ASSERT_TRUE(merge(battle, {{"TeamGroupNum_1", 1}}).Ok());
    const auto teamRow = [&](int64_t score) { return merge(battle + "/1/1", {{"1", Format("7_Wrens_1_{0}", score)}}); };
    ASSERT_TRUE(teamRow(0).Ok());

    // Signed in the next day to a new account, which takes the save.
    const std::string account = signIn();
    at(monday + 2 * kDay);
    ASSERT_TRUE(merge("/UserData/" + account, {{"x", 1}}).Ok());
    EXPECT_TRUE(row(account, 10, 30).Ok()) << "the week's row, before the record";
    EXPECT_TRUE(record(account, 130, 10).Ok());
    EXPECT_TRUE(entry(account, 130, 150).Ok()) << "the entry moved, with its treasure";
    EXPECT_TRUE(cupRow(account, 2, 12).Ok()) << "the cup's place, under the account";
    services.signIn->UseAccount("move-lead");
    EXPECT_TRUE(teamRow(6).Ok()) << "the team's place, drawn by the member who moved";
    // Five levels on.
    services.signIn->UseAccount(account);
    at(monday + 2 * kDay + 90);
    EXPECT_TRUE(entry(account, 130, 1'000).Refused()) << "no level won since";
    EXPECT_TRUE(record(account, 135, 10).Ok());
    EXPECT_TRUE(entry(account, 135, 180).Ok());
    EXPECT_TRUE(row(account, 10, 35).Ok());

    // A second new account made while the install plays the guest again carries none of it: the figures went to the
    // first, and one player's scores count once.
    services.signIn->UseAccount("move-guest");
    const std::string second = signIn();
    EXPECT_TRUE(row(second, 10, 30).Refused());

    // The other guest's save, now another install's, is not this install's to carry on.
    LocalAccounts(Os::DataFolder() + "/services/accounts.db", Os::DataFolder() + "/services/their-credential")
        .Claim("their-guest");
    services.signIn->UseAccount("their-guest");
    const std::string theirs = signIn();
    EXPECT_TRUE(row(theirs, 10, 30).Refused());
    EXPECT_TRUE(cupRow(theirs, 3, 12).Refused());
}

// A backup made by hard links while the game runs (a snapshot tool's) shares each store that the embedded services
// hold open, with its log and index: the next use makes every shared file the store's own, each connection to it
// included (the cloud store writes aside on a worker of its own), and the backup keeps what it held, file by file.
// Nothing written before or after is lost.
TEST(ServiceStores, ABackupLinkedWhileTheyAreOpenKeepsWhatItHeldAndNothingIsLost) {
    for (const char* file : {"accounts.db", "documents.db", "realtime.db", "credential"})
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove_all(DataFile(file) + suffix);
    const auto accounts =
        std::make_shared<LocalAccounts>(DataFile("accounts.db"), DataFile("credential"), DataFile("documents.db"));
    const std::shared_ptr<DocumentDatabase> documents = MakeSqliteDocuments(DataFile("documents.db"));
    const std::shared_ptr<RealtimeDatabase> realtime = MakeSqliteRealtime(DataFile("realtime.db"));
    const auto write = [&](int round) {
        const std::string name = "round" + std::to_string(round);
        EXPECT_TRUE(accounts->Claim("guest-" + name));
        EXPECT_TRUE(Written([&](Finished done) {
                        documents->Write(DbPath("/Walk/" + name), DocumentWrite::MergeAll({{"n", round}}), done);
                    }).Ok());
        Answers<Status> aside;
        documents->WriteAside(DbPath("/Walk/" + name + "aside"), DocumentWrite::MergeAll({{"n", round}}), aside);
        Frame::StepFrames(DocumentDatabase::kAsideFrames + 5);
        EXPECT_TRUE(aside.Take().Ok()) << name;
        EXPECT_TRUE(
            Written([&](Finished done) { realtime->UpdateChildren(DbPath("/walk"), {{name, round}}, done); }).Ok());
    };
    write(1);
    const std::string backup = Files::CreateTemporaryFolder();
    std::vector<std::string> shared;
    for (const std::string& name : Files::List(Os::DataFolder()))
        if (name.find(".db") != std::string::npos) {
            ASSERT_EQ(link(DataFile(name).c_str(), (backup + "/" + name).c_str()), 0) << name;
            shared.push_back(name);
        }
    for (const char* store : {"accounts.db", "documents.db", "realtime.db"}) {
        EXPECT_THAT(shared, testing::Contains(store));
        EXPECT_THAT(shared, testing::Contains(std::string(store) + "-wal"));
    }
    const auto contents = [&] {
        std::map<std::string, std::string> files;
        for (const std::string& name : Files::List(backup)) files[name] = Files::Read(backup + "/" + name).value_or("");
        return files;
    };
    const std::map<std::string, std::string> kept = contents();
    write(2);
    EXPECT_EQ(contents(), kept) << "the backup was written through";
    for (const std::string& name : shared) {
        struct stat status{};
        if (lstat(DataFile(name).c_str(), &status) == 0) EXPECT_EQ(status.st_nlink, 1u) << name;
    }
    // Every write of both rounds is in the stores' own files, as fresh connections read them.
    for (const char* name : {"round1", "round2"}) {
        EXPECT_FALSE(Database(DataFile("accounts.db"))
                         .Run("SELECT 1 FROM grants WHERE account = ?", {std::string("guest-") + name})
                         .empty())
            << name;
        for (const std::string id : {std::string(name), std::string(name) + "aside"})
            EXPECT_FALSE(Database(DataFile("documents.db"))
                             .Run("SELECT 1 FROM documents WHERE collection = '/Walk' AND id = ?", {id})
                             .empty())
                << id;
        EXPECT_FALSE(Database(DataFile("realtime.db"))
                         .Run("SELECT 1 FROM leaves WHERE path = ?", {std::string("/walk/") + name})
                         .empty())
            << name;
    }
}
