// Each rule of the shared databases, judged as the server judges it on a real store: the forged request is refused
// and the legitimate one passes.
#include "TestServer.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/text/RichText.h"
#include "server/ServerSettings.h"
#include "services/jobs/Jobs.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

#include <gmock/gmock.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

// The fixture's cups end today: "CUPDAY" in a place or a value is the issue of a cup that is running, its year and
// its day of the year.
std::string Today(std::string_view text) {
    using namespace std::chrono;
    const sys_days today = floor<days>(sys_time<milliseconds>(milliseconds(WallClock::NowMs())));
    const year_month_day date(today);
    const int day = int((today - sys_days(date.year() / January / 1)).count()) + 1;
    const std::string issue = std::to_string(int(date.year()) * 1000 + day);
    std::string replaced(text);
    for (size_t at = replaced.find("CUPDAY"); at != std::string::npos; at = replaced.find("CUPDAY", at))
        replaced.replace(at, 6, issue);
    return replaced;
}

ValueMap Parsed(std::string_view json) { return Json::Parse(Today(json)).value().AsMap(); }
DbPath At(std::string_view path) { return DbPath(Today(path)); }

// Team 7 is closed: "lead" leads it, "co" is a co-leader, "mem" a plain member, and "asker" has asked to join.
// Team 8 is open to level 30 and 2 keys, led by "host". "lone" leads team 5 alone.
class RuleBook : public testing::Test {
public:
    RuleBook() { Reset(); }

    void Reset() {
        store.Connection().Run("TRUNCATE documents, leaves, drawers");
        const DbPath teams("/TeamData/Team/0");
        Seed(teams.Child("7"), R"({"name":"Larks","teamType":0,"requireLv":0,"requireKey":0,"memberNum":3,
            "members":{"lead":"1_1_1_40_3_0_Ann","co":"2_1_1_30_2_0_Bo","mem":"0_1_1_25_1_0_Cy"},
            "memberDatas":{"lead":"a","co":"b","mem":"c"},"teamActivityScore":2})");
        Seed(teams.Child("8"), R"({"name":"Open","teamType":1,"requireLv":30,"requireKey":2,"memberNum":1,
            "members":{"host":"1_1_1_50_9_0_Di"},"memberDatas":{"host":"d"}})");
        Seed(teams.Child("5"), R"({"name":"Solo","teamType":1,"memberNum":1,"members":{"lone":"1_1_1_5_0_0_Ed"}})");
        Seed(DbPath("/TeamData/Team"), R"({"TeamCount":9})");
        Seed(DbPath("/Cup_New/CUPDAY/2/3"), R"({"1":"Ann_1_1_0_0_5_3|lead"})");
        // Band 2 has drawn 102 places: group 3 holds positions 1 and 2.
        Seed(DbPath("/Cup_New/CUPDAY"), R"({"GroupPlayerNum_2":102})");
        // The older cup storages: band 2 of the document cup has drawn 51 places (group 2 holds position 1), the
        // row documents' band 2 two, and band 1 of each realtime cup 52 and 2.
        Seed(DbPath("/Cup/CUPDAY"), R"({"GroupPlayerNum_2":51})");
        Seed(DbPath("/Cup/CUPDAY/2/2"), R"({"1":"Ann_1_1_0_3"})");
        Seed(DbPath("/Rank/CupRank/CUPDAY/GroupPlayerNum_2"), R"({"count":2})");
        store.UpdateChildren(At("CupRank/CUPDAY/1"),
                             Parsed(R"({"GroupPlayerNum":52,"2":{"1":{"userId":"lead","name":"Ann","cup":3}}})"));
        store.UpdateChildren(At("HamburgerCupRank_New/CUPDAY/1"),
                             Parsed(R"({"GroupPlayerNum":2,"1":{"1":"Ann_1_1_0_3"}})"));
        store.Grant("Lark_en_01", kWorldInstall);
        store.UpdateChildren(DbPath("TeamData/7"), Parsed(R"({"MsgCount":3,"RequestOpCount":1,"LifeRequestCount":1,
            "LifeRequestOpCount":1,"Request":{"asker":"0_1_1_20_0_0_Fay"},
            "LifeRequest":{"mem":{"I":"1","T":5,"C":4},"gone":{"I":"2","T":5,"C":0}},"CardRequest":{"co":{"I":3,"L":1}}})"));
        store.UpdateChildren(DbPath("TeamData/8"), Parsed(R"({"Request":{"asker":"0_1_1_20_0_0_Fay"}})"));
        store.UpdateChildren(DbPath("LevelPassRank/2027060/0"),
                             Parsed(R"({"GroupPlayerNum":22,"2":{"1":{"i":"lead","u":"2027060/0/2/1","k":4}}})"));
        store.UpdateChildren(DbPath("UserData"), Parsed(R"({"mem":{"T":"7_Larks_1","E":{"T":5,"C":1,"1":"Ann"}},
            "asker":{"T":"0","A":"7_8"},"lead":{"T":"7_Larks_1"}})"));
    }

    void Seed(const DbPath& document, std::string_view json) {
        store.CommitDocument(At(document.Text()), DocumentWrite::MergeAll(Parsed(json)), std::nullopt);
    }

    SessionChecks As(const std::string& account) { return RuleChecks({account, "install-of-" + account}, store); }

    // "" when allowed, else the refusal.
    template <class Write>
    std::string Judged(Write write) {
        try {
            write();
            return "";
        } catch (const RuleRefusal& refusal) {
            return refusal.what();
        }
    }
    std::string Team(const std::string& who, const std::string& id, DocumentWrite write) {
        return Judged(
            [&] { store.CommitDocument(DbPath("/TeamData/Team/0").Child(id), write, std::nullopt, As(who).document); });
    }
    std::string Merge(const std::string& who, const std::string& id, std::string_view json) {
        return Team(who, id, DocumentWrite::MergeFields(Parsed(json)));
    }
    std::string Group(const std::string& who, std::string_view document, std::string_view json) {
        return Judged([&] {
            store.CommitDocument(At(document), DocumentWrite::MergeFields(Parsed(json)), std::nullopt,
                                 As(who).document);
        });
    }
    std::string Update(const std::string& who, std::string_view node, std::string_view json) {
        return Judged([&] { store.UpdateChildren(At(node), Parsed(json), As(who).node); });
    }
    std::string Set(const std::string& who, std::string_view node, Value value) {
        return Judged([&] { store.CommitNode(At(node), value, std::nullopt, As(who).node); });
    }
    std::string Raise(const std::string& who, std::string_view node) {
        return Judged([&] { store.IncrementNode(At(node), As(who).node); });
    }
    std::string Read(const std::string& who, std::string_view path, bool isDocument = false) {
        struct Reader final : StoreReader {
            explicit Reader(::Store& store) : store(store) {}
            Document ReadDocument(const DbPath& document) override { return store.GetDocument(document); }
            Value ReadNode(const DbPath& node) override { return store.GetNode(node).value; }
            ::Store& store;
        } reader(store);
        return Judged([&] { As(who).read(DbPath(path), isDocument, reader); });
    }

    Store store{TestServer::NewDatabase()};
};

struct Case {
    const char* row;
    std::function<std::string(RuleBook&)> forged;
    std::function<std::string(RuleBook&)> legitimate;
};

}

// The members of team 7 with one entry changed.
std::string TeamSeven(std::string_view change) {
    ValueMap members = Parsed(R"({"lead":"1_1_1_40_3_0_Ann","co":"2_1_1_30_2_0_Bo","mem":"0_1_1_25_1_0_Cy"})");
    for (const auto& [key, value] : Parsed(change)) {
        if (value.IsNull())
            members.erase(key);
        else
            members[key] = value;
    }
    return Json::Print(members);
}

// The team's time now, as a game stamps a chat message with it.
std::string Now() { return std::to_string(WallClock::NowMs() / 1000 - 1'748'000'000); }

// The ladder week that is running: the day it ends, three days from now.
std::string Week() { return Jobs::IssueOf(WallClock::NowMs() + 3 * 86'400'000LL); }

// A member's activity entry of today, with a battle score and tournament items in the running events.
std::string Activity(int64_t battle, int64_t items) {
    const int64_t today = WallClock::NowMs() / 1000 - 1'748'000'000;
    return Format("{0}_0_2_0_0_{1}_0_{2}_0_0", today, battle, items);
}

// A pass gift under message 3, from a pass whose season ends `endsInDays` from now, as the game writes it.
std::string PassGift(const std::string& sender, const std::string& name, int64_t endsInDays = 7) {
    const int64_t ends = WallClock::NowMs() / 1000 - 1'748'000'000 + endsInDays * 86'400;
    return R"({"3":{"L":")" + Now() + R"(","T":6,"I":")" + sender + R"(","M":")" + std::to_string(ends) + R"(","N":")" +
           name + R"("}})";
}

// Team 7's members have scored 10 (the leader, 20) in this week's battle, and 30 items in its tournament.
void MembersScored(RuleBook& r) {
    r.Seed(DbPath("/TeamData/Team/0/7"), R"({"memberDatas":{"lead":")" + Activity(20, 30) + R"(","co":")" +
                                             Activity(10, 30) + R"(","mem":")" + Activity(0, 30) + R"("}})");
}

// `giver` adds card 3 to what waits in co's mailbox, under `key`, as the game writes it.
std::string GiveCo(RuleBook& r, const std::string& giver, const std::string& name, int64_t key) {
    Value box = r.store.GetNode(DbPath("UserData/co/C")).value;
    ValueMap cards = box.IsMap() ? box.AsMap() : ValueMap();
    cards[std::to_string(key)] = "1_1_3_1_" + name;
    return r.Set(giver, "UserData/co/C", Value(std::move(cards)));
}

// A step that a row's forgery needs first, and that failed: said so without the word that the row looks for.
std::string StepFailed(const std::string& step, const std::string& verdict) {
    return step + " failed (" + Strings::Replace(verdict, "refused", "turned down") + ")";
}

// "refused" when every verdict is a refusal, else which one was taken: a row of several forgeries fails for each.
std::string EachRefused(std::initializer_list<std::string> verdicts) {
    int index = 0;
    for (const std::string& verdict : verdicts) {
        if (verdict.find("refused") == std::string::npos) return "taken: forgery " + std::to_string(index);
        ++index;
    }
    return "refused";
}

// `key` has won `levels` levels since `from`, the last of them just now, as their game's records told the server:
// what a team event's score and a week's ladder items are earned by. "" when each record is taken.
std::string WonLevels(RuleBook& r, const std::string& key, int64_t from, int64_t levels) {
    const int64_t now = WallClock::NowMs();
    // Where its game last told of the player's level, before the week and the ladder's week began: the levels it
    // held then were won before them.
    WallClock::Simulate(now - 8 * 86'400'000LL);
    std::string verdicts = r.Update(key, "UserData/" + key, Format(R"({{"L":{0}}})", from));
    WallClock::Simulate(now);
    return verdicts + r.Update(key, "UserData/" + key, Format(R"({{"L":{0}}})", from + levels));
}

// `founder` founds team `id` under an id they draw, and leaves it at once; "" when each step is allowed.
std::string FoundAndLeave(RuleBook& r, int id, const std::string& founder = "asker") {
    const std::string entry = "1_1_1_20_0_0_" + founder;
    return r.Group(founder, "/TeamData/Team", Json::Print(ValueMap{{"TeamCount", id}})) +
           r.Team(founder, std::to_string(id),
                  DocumentWrite::MergeAll(ValueMap{{"name", "Wren"}, {"members", ValueMap{{founder, entry}}}})) +
           r.Team(founder, std::to_string(id), DocumentWrite::Delete());
}

// "co" is in team 7 by their own record too.
void CoIsInTheTeam(RuleBook& r) { r.store.UpdateChildren(DbPath("UserData/co"), {{"T", Value("7_Larks_1")}}); }

// "lead" asks team 7 for 8 lives, written as the server holds it and judged by no rule.
void LeadAsks(RuleBook& r) {
    r.store.UpdateChildren(DbPath("TeamData/7/LifeRequest"), {{"lead", Value(Parsed(R"({"I":"2","T":8,"C":0})"))}});
}

// Team 7 with its leader last active `daysAgo` days ago, and its other members today.
void LeaderActive(RuleBook& r, int64_t daysAgo) {
    const int64_t today = WallClock::NowMs() / 1000 - 1'748'000'000;
    const std::string led = std::to_string(today - daysAgo * 86'400) + "_0_2";
    const std::string now = std::to_string(today) + "_0_2";
    r.Seed(DbPath("/TeamData/Team/0/7"),
           R"({"memberDatas":{"lead":")" + led + R"(","co":")" + now + R"(","mem":")" + now + R"("}})");
}

TEST_F(RuleBook, EachRowRefusesTheForgedRequestAndAllowsTheLegitimateOne) {
    const Case kCases[] = {
        {"cloud save",
         [](RuleBook& r) {
             return r.Judged([&] {
                 r.store.CommitDocument(DbPath("/UserData/mem"), DocumentWrite::MergeAll({{"x", 1}}), std::nullopt,
                                        r.As("lead").document);
             });
         },
         [](RuleBook& r) {
             return r.Judged([&] {
                 r.store.CommitDocument(DbPath("/UserData/lead"), DocumentWrite::MergeAll({{"x", 1}}), std::nullopt,
                                        r.As("lead").document);
             });
         }},
        {"counter +1", [](RuleBook& r) { return r.Set("mem", "TeamData/7/MsgCount", 9); },
         [](RuleBook& r) { return r.Set("mem", "TeamData/7/MsgCount", 4); }},
        {"team subtree counters: members", [](RuleBook& r) { return r.Set("host", "TeamData/7/LifeRequestCount", 2); },
         [](RuleBook& r) { return r.Set("asker", "TeamData/7/RequestOpCount", 2); }},
        {"counters raised where they are kept: members, and only counters",
         [](RuleBook& r) { return r.Raise("host", "TeamData/7/MsgCount") + r.Raise("mem", "TeamData/7/Msg/4"); },
         [](RuleBook& r) {
             return r.Raise("mem", "TeamData/7/MsgCount") + r.Raise("asker", "TeamData/7/RequestOpCount");
         }},
        {"the four zeros once",
         [](RuleBook& r) {
             return r.Update("lead", "TeamData",
                             R"({"7":{"LifeRequestCount":0,"LifeRequestOpCount":0,"MsgCount":0,"RequestOpCount":0}})");
         },
         [](RuleBook& r) {
             return r.Update("lone", "TeamData/5",
                             R"({"LifeRequestCount":0,"LifeRequestOpCount":0,"MsgCount":0,"RequestOpCount":0})");
         }},
        {"boards are the server's",
         [](RuleBook& r) {
             return r.Judged([&] {
                 r.store.CommitDocument(DbPath("/TeamData/TeamRecommendations"),
                                        DocumentWrite::MergeAll({{"recommendations", ValueList{}}}), std::nullopt,
                                        r.As("lead").document);
             });
         },
         [](RuleBook& r) { return r.Read("asker", "/TeamData/TeamRecommendations", true); }},
        {"ladder boards are the server's",
         [](RuleBook& r) {
             return r.Judged([&] {
                 r.store.CommitDocument(DbPath("/Rank/Ladder/20270117/LadderRank_Global"),
                                        DocumentWrite::MergeAll({{"entries", ValueMap{}}}), std::nullopt,
                                        r.As("lead").document);
             });
         },
         [](RuleBook& r) {
             return r.Judged([&] {
                 r.store.CommitDocument(At("/Rank/CupRank/CUPDAY/1"),
                                        DocumentWrite::MergeAll({{"CreateTime", 1767000000000}}), std::nullopt,
                                        r.As("lead").document);
             });
         }},
        {"team create",
         [](RuleBook& r) {
             return r.Team("newbie", "9",
                           DocumentWrite::MergeAll(
                               Parsed(R"({"name":"Wren","members":{"newbie":"1_1_1_1_0_0_G","lead":"0_1"}})")));
         },
         [](RuleBook& r) {
             return r.Team("newbie", "9",
                           DocumentWrite::MergeAll(
                               Parsed(R"({"name":"Wren","memberNum":1,"members":{"newbie":"1_1_1_1_0_0_G"}})")));
         }},
        {"a drawn id",
         [](RuleBook& r) {
             return r.Team("newbie", "10",
                           DocumentWrite::MergeAll(Parsed(R"({"name":"Wren","members":{"newbie":"1_1_1_1_0_0_G"}})")));
         },
         [](RuleBook& r) {
             return r.Team("newbie", "9",
                           DocumentWrite::MergeAll(Parsed(R"({"name":"Wren","members":{"newbie":"1_1_1_1_0_0_G"}})")));
         }},
        {"an id the caller drew",
         [](RuleBook& r) {
             if (const std::string drawn = r.Group("asker", "/TeamData/Team", R"({"TeamCount":10})"); !drawn.empty())
                 return std::string("the draw failed");
             return r.Team("newbie", "10",
                           DocumentWrite::MergeAll(Parsed(R"({"name":"Wren","members":{"newbie":"1_1_1_1_0_0_G"}})")));
         },
         [](RuleBook& r) {
             return r.Team(
                 "asker", "10",
                 DocumentWrite::MergeAll(Parsed(R"({"name":"Wren","members":{"asker":"1_1_1_20_0_0_Fay"}})")));
         }},
        {"team settings", [](RuleBook& r) { return r.Merge("mem", "7", R"({"desc":"mine now"})"); },
         [](RuleBook& r) { return r.Merge("co", "7", R"({"desc":"welcome","requireLv":20})"); }},
        {"team name letters and digits", [](RuleBook& r) { return r.Merge("lead", "7", R"({"name":"Lark_s"})"); },
         [](RuleBook& r) { return r.Merge("lead", "7", R"({"name":"Larks2"})"); }},
        {"add self",
         [](RuleBook& r) {
             return r.Merge("newbie", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","newbie":"0_1_1_29_5_0_G"},"memberNum":2})");
         },
         [](RuleBook& r) {
             return r.Merge("newbie", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","newbie":"0_1_1_30_2_0_G"},"memberNum":2})");
         }},
        {"add self to a closed team",
         [](RuleBook& r) {
             return r.Merge("asker", "7", "{\"members\":" + TeamSeven(R"({"asker":"0_1_1_20_0_0_Fay"})") + "}");
         },
         [](RuleBook& r) {
             return r.Merge("newbie", "5",
                            R"({"members":{"lone":"1_1_1_5_0_0_Ed","newbie":"0_1_1_1_0_0_G"},"memberNum":2})");
         }},
        {"add another",
         [](RuleBook& r) {
             return r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"newbie":"0_1_1_20_0_0_G"})") + "}");
         },
         [](RuleBook& r) {
             return r.Merge("co", "7",
                            "{\"members\":" + TeamSeven(R"({"asker":"0_1_1_20_0_0_Fay"})") + ",\"memberNum\":4}");
         }},
        {"remove a member",
         [](RuleBook& r) { return r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"lead":null})") + "}"); },
         [](RuleBook& r) {
             return r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"mem":null})") + ",\"memberNum\":2}");
         }},
        {"the team goes with its last member", [](RuleBook& r) { return r.Team("lead", "7", DocumentWrite::Delete()); },
         [](RuleBook& r) { return r.Team("lone", "5", DocumentWrite::Delete()); }},
        {"roles: leader only",
         [](RuleBook& r) {
             return r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"mem":"2_1_1_25_1_0_Cy"})") + "}");
         },
         [](RuleBook& r) {
             return r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"mem":"2_1_1_25_1_0_Cy"})") + "}");
         }},
        {"roles: a team whose leader is away 42 days is taken over by a member, who demotes them in the same write",
         [](RuleBook& r) {
             LeaderActive(r, 41);
             const std::string early = r.Merge(
                 "co", "7", "{\"members\":" + TeamSeven(R"({"co":"1_1_1_30_2_0_Bo","lead":"0_1_1_40_3_0_Ann"})") + "}");
             LeaderActive(r, 43);
             return EachRefused(
                 {early, r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"co":"1_1_1_30_2_0_Bo"})") + "}"),
                  r.Merge("co", "7",
                          "{\"members\":" + TeamSeven(R"({"mem":"1_1_1_25_1_0_Cy","lead":"0_1_1_40_3_0_Ann"})") +
                              "}")});
         },
         [](RuleBook& r) {
             LeaderActive(r, 43);
             return r.Merge("co", "7",
                            "{\"members\":" + TeamSeven(R"({"co":"1_1_1_30_2_0_Bo","lead":"0_1_1_40_3_0_Ann"})") + "}");
         }},
        {"one leader: the leader's role is handed over in one write, and nobody but the leader changes another's role "
         "or removes the leader",
         [](RuleBook& r) {
             LeaderActive(r, 0);
             return EachRefused(
                 {r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"mem":"1_1_1_25_1_0_Cy"})") + "}"),
                  r.Merge("lead", "7",
                          "{\"members\":" + TeamSeven(R"({"co":"1_1_1_30_2_0_Bo","lead":"2_1_1_40_3_0_Ann"})") + "}"),
                  r.Merge("co", "7",
                          "{\"members\":" + TeamSeven(R"({"co":"1_1_1_30_2_0_Bo","lead":"0_1_1_40_3_0_Ann"})") + "}"),
                  r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"lead":null})") + ",\"memberNum\":2}"),
                  r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"lead":null})") + ",\"memberNum\":2}"),
                  r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"01_1_1_25_1_0_Cy"})") + "}"),
                  r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"mem":"02_1_1_25_1_0_Cy"})") + "}")});
         },
         // The leader hands over and becomes a plain member; the new leader leaves, naming the next in the same write.
         [](RuleBook& r) {
             return r.Merge("lead", "7",
                            "{\"members\":" + TeamSeven(R"({"co":"1_1_1_30_2_0_Bo","lead":"0_1_1_40_3_0_Ann"})") +
                                "}") +
                    r.Merge("co", "7",
                            R"({"members":{"lead":"1_1_1_40_3_0_Ann","mem":"0_1_1_25_1_0_Cy"},"memberNum":2})");
         }},
        {"member merge: one's own entry, role kept",
         [](RuleBook& r) {
             return r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"2_1_1_26_1_0_Cy"})") + "}");
         },
         [](RuleBook& r) {
             return WonLevels(r, "mem", 25, 10) +
                    r.Merge("mem", "7",
                            "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_26_1_0_Cy"})") +
                                ",\"memberDatas\":{\"lead\":\"a\",\"co\":\"b\",\"mem\":\"" + Activity(60, 12) +
                                "\"},\"teamActivityScore\":4}");
         }},
        {"member merge: one's own activity, no more than a week of levels gives",
         [](RuleBook& r) {
             return r.Merge("mem", "7",
                            R"({"memberDatas":{"lead":"a","co":"b","mem":")" + Activity(0, 999'999'999) + R"("}})");
         },
         [](RuleBook& r) {
             // A window's last half hour holds what the week's levels gave, even at its first write (a team's week,
             // where the content gives no times, from Friday): a thousand levels won on a device offline.
             constexpr int64_t kAFriday = 1'767'312'000;
             constexpr int64_t kWeek = 7 * 86'400;
             const int64_t now = WallClock::NowMs();
             WallClock::Simulate(((now / 1000 - kAFriday) / kWeek * kWeek + kAFriday + kWeek - 1'800) * 1000);
             const std::string verdict =
                 WonLevels(r, "mem", 25, 1'000) +
                 r.Merge("mem", "7", R"({"memberDatas":{"lead":"a","co":"b","mem":")" + Activity(6'000, 0) + R"("}})");
             WallClock::Simulate(now);
             return verdict;
         }},
        {"team document: the week's activity and the region are what the game reaches",
         [](RuleBook& r) {
             return r.Merge("mem", "7", R"({"teamActivityScore":70000})") + r.Merge("mem", "7", R"({"region":1000})");
         },
         [](RuleBook& r) {
             return r.Merge("mem", "7", R"({"teamActivityScore":500,"lastTeamActivityScore":7000,"region":44})");
         }},
        {"the member count", [](RuleBook& r) { return r.Merge("mem", "7", R"({"memberNum":40})"); },
         [](RuleBook& r) { return r.Merge("mem", "7", R"({"memberNum":3})"); }},
        {"Team/{id}", [](RuleBook& r) { return r.Update("host", "Team/7", R"({"n":"Mine"})"); },
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"n":"Larks","c":3})"); }},
        {"Team/{id}: the name, badge and requirements follow the team document, which a leader sets",
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"n":"Mine"})"); },
         [](RuleBook& r) {
             return r.Merge("lead", "7", R"({"name":"Wrens"})") + r.Update("mem", "Team/7", R"({"n":"Wrens","l":0})");
         }},
        {"Team/{id}: the member count is the document's",
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"c":40})"); },
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"c":3,"a":2,"p":1,"r":4})"); }},
        {"Team/{id}: a member count one off the document's, as a mate joined or left between the read and the write",
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"c":5})"); },
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"c":4})") + r.Update("co", "Team/7", R"({"c":2})"); }},
        {"Team/{id}: a score the members can reach",
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"s":99999})"); },
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"s":101})"); }},
        {"Team/{id}: no field the index does not have",
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"x":1})"); },
         [](RuleBook& r) { return r.Update("mem", "Team/7", R"({"z":"20270117/1/2/5","j":3})"); }},
        {"Team/{id}: the entry goes with its team",
         [](RuleBook& r) { return r.Set("mem", "Team/7", nullptr) + r.Set("lead", "Team/7/n", nullptr); },
         [](RuleBook& r) {
             r.Update("lone", "Team/5", R"({"n":"Solo"})");
             return r.Team("lone", "5", DocumentWrite::Delete()) + r.Set("lone", "Team/5", nullptr);
         }},
        {"Msg: members, drawn id, own name",
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":0,"I":"lead","M":"hi"}})");
         },
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"hi"}})");
         }},
        {"Msg: under a number its sender drew, by a raise or a transaction",
         [](RuleBook& r) {
             return r.Raise("co", "TeamData/7/MsgCount") +
                    r.Update("mem", "TeamData/7/Msg", R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"hi"}})");
         },
         [](RuleBook& r) {
             return r.Raise("mem", "TeamData/7/MsgCount") +
                    r.Update("mem", "TeamData/7/Msg", R"({"5":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"hi"}})") +
                    r.Set("co", "TeamData/7/MsgCount", 6) +
                    r.Update("co", "TeamData/7/Msg", R"({"6":{"L":")" + Now() + R"(","T":0,"I":"co","M":"hi"}})");
         }},
        {"Msg: a message tells when it was sent, the team's time now",
         [](RuleBook& r) {
             const int64_t now = WallClock::NowMs() / 1000 - 1'748'000'000;
             std::string verdict = "refused";
             for (const std::string& time : {std::string(), std::string("0"), std::to_string(now - 365 * 86'400),
                                             std::to_string(now - 9 * 86'400), std::to_string(now + 2 * 86'400)}) {
                 ValueMap message{{"T", 0}, {"I", "mem"}, {"M", "hi"}};
                 if (!time.empty()) message["L"] = time;
                 if (r.Update("mem", "TeamData/7/Msg", Json::Print(ValueMap{{"3", message}})).empty())
                     verdict = "taken at " + time;
             }
             return verdict;
         },
         // Now, a clock some hours fast, and a message the game kept through a week offline.
         [](RuleBook& r) {
             const int64_t now = WallClock::NowMs() / 1000 - 1'748'000'000;
             std::string verdicts;
             for (const int64_t time : {now, now + 3 * 3'600, now - 7 * 86'400}) {
                 verdicts += r.Raise("mem", "TeamData/7/MsgCount");
                 const std::string number = ToText(r.store.GetNode(DbPath("TeamData/7/MsgCount")).value);
                 verdicts += r.Update(
                     "mem", "TeamData/7/Msg",
                     Json::Print(ValueMap{
                         {number, ValueMap{{"L", std::to_string(time)}, {"T", 0}, {"I", "mem"}, {"M", "hi"}}}}));
             }
             return verdicts;
         }},
        {"Msg: a number holds one message: sent again after a lost answer, it is taken as it stands",
         [](RuleBook& r) {
             return r.Raise("mem", "TeamData/7/MsgCount") +
                    r.Update("mem", "TeamData/7/Msg", R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"hi"}})") +
                    r.Update("mem", "TeamData/7/Msg", R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"bye"}})");
         },
         [](RuleBook& r) {
             return r.Raise("mem", "TeamData/7/MsgCount") +
                    r.Update("mem", "TeamData/7/Msg", R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"hi"}})") +
                    r.Update("mem", "TeamData/7/Msg", R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"hi"}})");
         }},
        {"Msg: read by members", [](RuleBook& r) { return r.Read("host", "TeamData/7/Msg"); },
         [](RuleBook& r) { return r.Read("mem", "TeamData/7/Msg"); }},
        {"Request: create",
         [](RuleBook& r) { return r.Update("asker", "TeamData/8/Request", R"({"newbie":"0_1_1_20_0_0_Gil"})"); },
         [](RuleBook& r) { return r.Update("newbie", "TeamData/8/Request", R"({"newbie":"0_1_1_20_0_0_Gil"})"); }},
        {"Request: read", [](RuleBook& r) { return r.Read("mem", "TeamData/7/Request"); },
         [](RuleBook& r) { return r.Read("co", "TeamData/7/Request"); }},
        {"Request: delete", [](RuleBook& r) { return r.Set("mem", "TeamData/7/Request/asker", nullptr); },
         [](RuleBook& r) { return r.Set("asker", "TeamData/7/Request/asker", nullptr); }},
        {"LifeRequest: create",
         [](RuleBook& r) { return r.Update("co", "TeamData/7/LifeRequest", R"({"co":{"I":"3","T":6,"C":0}})"); },
         [](RuleBook& r) { return r.Update("co", "TeamData/7/LifeRequest", R"({"co":{"I":"3","T":8,"C":0}})"); }},
        {"LifeRequest: help",
         [](RuleBook& r) {
             return r.Set("co", "TeamData/7/LifeRequest/mem", Value(Parsed(R"({"I":"1","T":5,"C":6})")));
         },
         [](RuleBook& r) { return r.Set("co", "TeamData/7/LifeRequest/mem", nullptr); }},
        {"LifeRequest: an ex-member's",
         [](RuleBook& r) {
             return r.Set("co", "TeamData/7/LifeRequest/mem", Value(Parsed(R"({"I":"1","T":5,"C":0})")));
         },
         [](RuleBook& r) { return r.Set("mem", "TeamData/7/LifeRequest/gone", nullptr); }},
        {"LifeRequest: an ex-member's takes no help, as a member's does",
         [](RuleBook& r) {
             return r.Set("co", "TeamData/7/LifeRequest/gone", Value(Parsed(R"({"I":"2","T":5,"C":1})")));
         },
         [](RuleBook& r) { return r.Set("co", "TeamData/7/LifeRequest/mem", nullptr); }},
        {"LifeRequest: an ex-member's, by members only",
         [](RuleBook& r) { return r.Set("host", "TeamData/7/LifeRequest/gone", nullptr); },
         [](RuleBook& r) { return r.Set("co", "TeamData/7/LifeRequest/gone", nullptr); }},
        {"CardRequest",
         [](RuleBook& r) { return r.Update("mem", "TeamData/7/CardRequest", R"({"co":{"I":4,"L":2}})"); },
         [](RuleBook& r) { return r.Set("mem", "TeamData/7/CardRequest/co", nullptr); }},
        {"group ids", [](RuleBook& r) { return r.Set("host", "TeamData/7/BattleGroupId", "b1"); },
         [](RuleBook& r) { return r.Set("mem", "TeamData/7/BattleGroupId", "b1"); }},
        {"group ids: kept by a placement that found one",
         [](RuleBook& r) {
             r.Set("mem", "TeamData/7/TournamentGroupId", "b1");
             return r.Set("mem", "TeamData/7/TournamentGroupId", "b2");
         },
         [](RuleBook& r) { return r.Set("mem", "TeamData/7/TournamentGroupId", "b1"); }},
        {"a week's ladder row: the owner's alone",
         [](RuleBook& r) { return r.Update("mem", "LadderTournamentData/" + Week() + "/lead", R"({"P":1,"L":26})"); },
         [](RuleBook& r) {
             return WonLevels(r, "lead", 40, 1) +
                    r.Update("lead", "LadderTournamentData/" + Week() + "/lead", R"({"P":1,"L":3})");
         }},
        {"profile, rank and ladder rows",
         [](RuleBook& r) { return r.Update("mem", "UserRankData/lead", R"({"L":999})"); },
         [](RuleBook& r) { return r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"S":3})"); }},
        {"a ladder row goes to the running week",
         [](RuleBook& r) {
             return r.Update("mem", "LadderTournamentData/20260105/mem", R"({"P":1})") +
                    r.Update("mem",
                             "LadderTournamentData/" + Jobs::IssueOf(WallClock::NowMs() + 9 * 86'400'000LL) + "/mem",
                             R"({"P":1})");
         },
         [](RuleBook& r) {
             return WonLevels(r, "mem", 25, 1) +
                    r.Update("mem", "LadderTournamentData/" + Jobs::IssueOf(WallClock::NowMs()) + "/mem", R"({"P":1})");
         }},
        {"a ladder row: a device clock minutes behind still writes the week just ended, and not one long gone",
         [](RuleBook& r) {
             return r.Update("mem",
                             "LadderTournamentData/" + Jobs::IssueOf(WallClock::NowMs() - 2 * 86'400'000LL) + "/mem",
                             R"({"P":1})");
         },
         [](RuleBook& r) {
             // Ten minutes past the end of the week whose last day is today, for a game whose clock is behind.
             const int64_t now = WallClock::NowMs();
             const int64_t shift = (now / 86'400'000LL + 1) * 86'400'000LL + 600'000 - now;
             const std::string justEnded = Jobs::IssueOf(now);
             const std::string won = WonLevels(r, "mem", 25, 40);
             WallClock::Shift(shift);
             const std::string judged = r.Update("mem", "LadderTournamentData/" + justEnded + "/mem", R"({"P":40})");
             WallClock::Shift(-shift);
             return won + judged;
         }},
        {"a ladder row: a tier there is, and the items the week's levels can give",
         [](RuleBook& r) {
             return r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"L":27})") +
                    r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"P":1000000})");
         },
         [](RuleBook& r) {
             return WonLevels(r, "mem", 25, 40) +
                    r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"L":26,"P":40})");
         }},
        {"the public record and its rank copy: no level past the one after the last, no more keys than the levels give",
         [](RuleBook& r) {
             return r.Update("mem", "UserRankData/mem", R"({"L":99999,"K":0})") +
                    r.Update("mem", "UserData/mem", R"({"L":1201,"K":100000000})");
         },
         [](RuleBook& r) {
             return r.Update("mem", "UserRankData/mem", R"({"N":"Cy","L":1201,"K":40})") +
                    r.Update("mem", "UserData/mem", R"({"N":"Cy","L":1201,"K":40})");
         }},
        {"a member's own entry: a level and keys the game can reach",
         [](RuleBook& r) {
             return r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_99999_1_0_Cy"})") + "}");
         },
         [](RuleBook& r) {
             return r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_1201_40_0_Cy"})") + "}");
         }},
        {"a joiner's stated level",
         [](RuleBook& r) {
             return r.Merge("newbie", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","newbie":"0_1_1_5000_5_0_G"},"memberNum":2})");
         },
         [](RuleBook& r) {
             return r.Merge("newbie", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","newbie":"0_1_1_1201_5_0_G"},"memberNum":2})");
         }},
        {"profile and T readable by others", [](RuleBook& r) { return r.Read("host", "UserData/mem/E"); },
         [](RuleBook& r) { return r.Read("host", "UserData/mem/T"); }},
        {"another's T: the team's id, name and badge",
         [](RuleBook& r) { return r.Set("co", "UserData/asker/T", "7_" + std::string(100'000, 'L') + "_1"); },
         [](RuleBook& r) { return r.Set("co", "UserData/asker/T", "7_Larks_1"); }},
        {"a name the boards show is a short text",
         [](RuleBook& r) { return r.Update("mem", "UserRankData/mem", R"({"N":")" + std::string(65, 'C') + R"("})"); },
         [](RuleBook& r) { return r.Update("mem", "UserRankData/mem", R"({"N":")" + std::string(64, 'C') + R"("})"); }},
        {"a ladder row shows a short name and a region the game has, as the record does: each region its own board",
         [](RuleBook& r) {
             const std::string ladder = "LadderTournamentData/" + Week() + "/mem";
             const std::string judged[] = {
                 r.Update("mem", ladder, R"({"N":")" + std::string(65, 'C') + R"(","L":3,"P":1})"),
                 r.Update("mem", ladder, R"({"N":"Cy","R":1000000,"L":3,"P":1})"),
                 r.Set("mem", ladder + "/R", int64_t(101)),
                 r.Update("mem", "UserRankData/mem", R"({"R":-2})"),
                 r.Update("mem", "UserData/mem", R"({"R":"7"})"),
             };
             std::string verdict = "refused";
             for (size_t at = 0; at < std::size(judged); ++at) {
                 if (judged[at].empty()) verdict = "taken: write " + std::to_string(at);
             }
             return verdict;
         },
         [](RuleBook& r) {
             return WonLevels(r, "mem", 25, 1) +
                    r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"N":"Cy","R":100,"L":3,"P":1})") +
                    r.Update("mem", "UserRankData/mem", R"({"N":"Cy","R":-1,"L":25,"K":1})") +
                    r.Update("mem", "UserData/mem", R"({"R":44})");
         }},
        {"another's T: to this team", [](RuleBook& r) { return r.Set("mem", "UserData/asker/T", "7_Larks_1"); },
         [](RuleBook& r) { return r.Set("co", "UserData/asker/T", "7_Larks_1"); }},
        {"another's T: to none", [](RuleBook& r) { return r.Set("host", "UserData/mem/T", "0"); },
         [](RuleBook& r) { return r.Set("co", "UserData/mem/T", "0"); }},
        {"A", [](RuleBook& r) { return r.Set("mem", "UserData/asker/A", "8"); },
         [](RuleBook& r) { return r.Set("lead", "UserData/asker/A", "8"); }},
        {"E: one life from a team mate",
         [](RuleBook& r) {
             return r.Set("lead", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("lead", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":3,"1":"Ann","2":"Ann","3":"Ann"})")));
         },
         [](RuleBook& r) {
             r.Reset(); // the forged writes above include a help that stands
             return r.Set("lead", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("lead", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":2,"1":"Ann","2":"Ann"})")));
         }},
        {"E: as many lives as a request asks for",
         [](RuleBook& r) {
             LeadAsks(r);
             return r.Set("mem", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"I":"2","T":8,"C":1})"))) +
                    r.Set("mem", "UserData/lead/E", Value(Parsed(R"({"T":1000,"C":1,"1":"Cy"})")));
         },
         [](RuleBook& r) {
             r.Reset(); // the forged writes above include a help that stands
             LeadAsks(r);
             return r.Set("mem", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"I":"2","T":8,"C":1})"))) +
                    r.Set("mem", "UserData/lead/E", Value(Parsed(R"({"T":8,"C":1,"1":"Cy"})")));
         }},
        {"E: a life follows a help of the mate who sends it, one a help",
         [](RuleBook& r) {
             return r.Set("co", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":2,"1":"Ann","2":"Bo"})"))) +
                    r.Set("lead", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("lead", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":2,"1":"Ann","2":"Ann"})"))) +
                    r.Set("lead", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":3,"1":"Ann","2":"Ann","3":"Ann"})")));
         },
         [](RuleBook& r) {
             r.Reset(); // the forged writes above include a help that stands
             return r.Set("co", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("co", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":2,"1":"Ann","2":"Bo"})")));
         }},
        {"E: a life in the sender's own name",
         [](RuleBook& r) {
             return r.Set("co", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("co", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":2,"1":"Ann","2":"Ann"})")));
         },
         [](RuleBook& r) {
             r.Reset(); // the forged writes above include a help that stands
             return r.Update("co", "UserData/co", R"({"N":"Bobby"})") +
                    r.Set("co", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("co", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":2,"1":"Ann","2":"Bobby"})")));
         }},
        {"E: a mailbox that takes fewer than one life takes five",
         [](RuleBook& r) {
             r.store.UpdateChildren(DbPath("UserData/mem"), {{"E", Value(Parsed(R"({"T":0,"C":0})"))}});
             return r.Set("lead", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("lead", "UserData/mem/E", Value(Parsed(R"({"T":8,"C":1,"1":"Ann"})")));
         },
         [](RuleBook& r) {
             r.Reset(); // the forged writes above include a help that stands
             r.store.UpdateChildren(DbPath("UserData/mem"), {{"E", Value(Parsed(R"({"T":0,"C":0})"))}});
             return r.Set("lead", "TeamData/7/LifeRequest/mem", nullptr) +
                    r.Set("lead", "UserData/mem/E", Value(Parsed(R"({"T":5,"C":1,"1":"Ann"})")));
         }},
        {"E and C: filled by team mates, only emptied by their owner",
         [](RuleBook& r) {
             return r.Set("mem", "UserData/mem/E", Value(Parsed(R"({"T":1000,"C":1000,"1":"Ann"})"))) +
                    r.Update("mem", "UserData/mem", R"({"C":{"1":"1_1_5_1_Ann"}})") +
                    r.Set("mem", "UserData/mem/E/C", 9);
         },
         [](RuleBook& r) {
             return r.Set("mem", "UserData/mem/E", nullptr) + r.Update("mem", "UserData/mem", R"({"C":null})");
         }},
        {"M: a mailbox's emptyings, counted by its owner one emptying at a time",
         [](RuleBook& r) {
             const std::string jump = r.Update("mem", "UserData/mem", R"({"E":null,"M":{"E":2}})");
             const std::string mate = r.Set("lead", "UserData/mem/M/E", 1);
             const std::string mateWhole = r.Update("lead", "UserData/mem", R"({"M":{"C":1}})");
             r.store.UpdateChildren(DbPath("UserData/mem"), {{"M", Value(Parsed(R"({"E":3})"))}});
             const std::string back = r.Set("mem", "UserData/mem/M/E", 2);
             return EachRefused({jump, mate, mateWhole, back});
         },
         [](RuleBook& r) {
             r.Reset(); // the forgeries above left a count of 3
             // The game's emptying: the whole record written again, the mailbox gone and its count one up.
             return r.Set("mem", "UserData/mem", Value(Parsed(R"({"T":"7_Larks_1","M":{"E":1}})"))) +
                    r.Update("mem", "UserData/mem", R"({"C":null,"M":{"E":1,"C":1}})");
         }},
        {"C: one card in the giver's own name",
         [](RuleBook& r) { return r.Set("lead", "UserData/mem/C", Value(ValueMap{{"81", "1_1_5_1_Bo"}})); },
         [](RuleBook& r) { return r.Set("lead", "UserData/mem/C", Value(ValueMap{{"81", "1_1_5_1_Ann"}})); }},
        {"C: so many cards a day from one giver",
         [](RuleBook& r) {
             CoIsInTheTeam(r);
             std::string given;
             for (int card = 0; card <= Rules::CurrentLimits().cardsPerDay; ++card)
                 given += GiveCo(r, "lead", "Ann", 51841600 + card);
             return given;
         },
         [](RuleBook& r) {
             std::string given;
             for (int card = 0; card < Rules::CurrentLimits().cardsPerDay; ++card)
                 given += GiveCo(r, "mem", "Cy", 51841700 + card);
             return given;
         }},
        {"LifeRequest: one help a team mate a request",
         [](RuleBook& r) {
             LeadAsks(r);
             return r.Set("co", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"I":"2","T":8,"C":1})"))) +
                    r.Set("co", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"I":"2","T":8,"C":2})")));
         },
         [](RuleBook& r) {
             r.Reset(); // the forged writes above include a help that stands
             LeadAsks(r);
             return r.Set("co", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"I":"2","T":8,"C":1})"))) +
                    r.Set("mem", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"I":"2","T":8,"C":2})")));
         }},
        {"LifeRequest: a help with its keys in another order is the same help",
         [](RuleBook& r) {
             LeadAsks(r);
             return r.Set("co", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"C":2,"T":8,"I":"2"})")));
         },
         [](RuleBook& r) {
             LeadAsks(r);
             return r.Set("co", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"C":1,"T":8,"I":"2"})")));
         }},
        {"A: emptied by the leader who accepted them",
         [](RuleBook& r) { return r.Set("lead", "UserData/asker/A", ""); },
         [](RuleBook& r) {
             r.Set("lead", "UserData/asker/T", "7_Larks_1");
             r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"asker":"0_1_1_20_0_0_Fay"})") + ",\"memberNum\":4}");
             return r.Set("lead", "UserData/asker/A", "");
         }},
        {"A: its last application refused by that team's leader",
         [](RuleBook& r) { return r.Set("asker", "UserData/asker/A", "7") + r.Set("mem", "UserData/asker/A", ""); },
         [](RuleBook& r) { return r.Set("asker", "UserData/asker/A", "7") + r.Set("lead", "UserData/asker/A", ""); }},
        {"E: emptied by the owner", [](RuleBook& r) { return r.Set("lead", "UserData/mem/E", nullptr); },
         [](RuleBook& r) { return r.Set("mem", "UserData/mem/E", nullptr); }},
        {"Msg: a text names its sender",
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":0,"M":"hi"}})");
         },
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":0,"I":"mem","M":"hi"}})");
         }},
        {"Msg: a kick notice from a leader or co-leader",
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":4,"I":"mem","M":"Fay"}})");
         },
         [](RuleBook& r) {
             return r.Update("co", "TeamData/7/Msg",
                             R"({"3":{"L":")" + Now() + R"(","T":4,"I":"co","N":"Bo","M":"Fay"}})");
         }},
        {"Msg: a kick notice of one who is gone",
         [](RuleBook& r) {
             return r.Update("lead", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":4,"I":"lead","M":"Cy"}})");
         },
         [](RuleBook& r) {
             return r.Update("lead", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":4,"I":"lead","M":"Fay"}})");
         }},
        {"Msg: only the messages a game writes, no notice in another's place",
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":1,"I":"mem","M":"mem"}})");
         },
         [](RuleBook& r) { return r.Update("mem", "TeamData/7/Msg", PassGift("mem", "Cy")); }},
        {"Msg: a kind spelled otherwise than the game writes it is no way round the notices' rules",
         [](RuleBook& r) {
             std::string verdict = "refused";
             for (const std::string& message :
                  {R"({"3":{"L":")" + Now() + R"(","T":4.0,"I":"mem","N":"Cy","M":"Fay"}})",
                   R"({"3":{"L":")" + Now() + R"(","T":1.5,"I":"mem","N":"Cy","M":"mem"}})",
                   R"({"3":{"L":")" + Now() + R"(","T":"4","I":"mem","N":"Cy","M":"Fay"}})",
                   R"({"3":{"L":")" + Now() + R"(","I":"mem","N":"Cy","M":"hi"}})"}) {
                 if (r.Update("mem", "TeamData/7/Msg", message).empty()) verdict = std::string("taken: ") + message;
             }
             return verdict;
         },
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg",
                             R"({"3":{"L":")" + Now() + R"(","T":0,"I":"mem","N":"Cy","M":"hi"}})");
         }},
        {"Msg: a hand-over notice from the new leader",
         [](RuleBook& r) {
             return r.Update("co", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":7,"I":"co","M":"Bo"}})");
         },
         [](RuleBook& r) {
             return r.Update("lead", "TeamData/7/Msg", R"({"3":{"L":")" + Now() + R"(","T":7,"I":"lead","M":"Ann"}})");
         }},
        {"Msg: every message names its sender, a pass gift too",
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg",
                             R"({"3":{"L":")" + Now() + R"(","T":6,"M":"1767225600","N":"Cy"}})");
         },
         [](RuleBook& r) { return r.Update("mem", "TeamData/7/Msg", PassGift("mem", "Cy")); }},
        {"Msg: the name shown is the sender's, as their entry or their public record gives it",
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg",
                             R"({"3":{"L":")" + Now() + R"(","T":0,"I":"mem","N":"Ann","M":"hi"}})") +
                    r.Update("co", "TeamData/7/Msg",
                             R"({"3":{"L":")" + Now() + R"(","T":4,"I":"co","N":"Ann","M":"Fay"}})") +
                    r.Update("mem", "TeamData/7/Msg",
                             R"({"3":{"L":")" + Now() + R"(","T":6,"I":"mem","M":"1767225600","N":"Ann"}})");
         },
         [](RuleBook& r) {
             return r.Update("mem", "TeamData/7/Msg",
                             R"({"3":{"L":")" + Now() + R"(","T":0,"I":"mem","N":"Cy","M":"hi"}})") +
                    r.Update("mem", "UserData/mem", R"({"N":"Cyrus"})") + r.Raise("mem", "TeamData/7/MsgCount") +
                    r.Update("mem", "TeamData/7/Msg",
                             R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","N":"Cyrus","M":"hi"}})");
         }},
        {"CardRequest: the asker takes it away only after a day",
         [](RuleBook& r) {
             const int64_t now =
                 std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                     .count() -
                 1'748'000'000;
             r.store.UpdateChildren(DbPath("TeamData/7/CardRequest"),
                                    {{"mem", Value(ValueMap{{"I", 3}, {"L", now - 3600}})}});
             return r.Set("mem", "TeamData/7/CardRequest/mem", nullptr);
         },
         [](RuleBook& r) { return r.Set("co", "TeamData/7/CardRequest/co", nullptr); }},
        {"a whole record: the owner only", [](RuleBook& r) { return r.Read("host", "UserData/mem"); },
         [](RuleBook& r) { return r.Read("mem", "UserData/mem"); }},
        {"E: read by a team mate, who adds to it", [](RuleBook& r) { return r.Read("host", "UserData/mem/C"); },
         [](RuleBook& r) { return r.Read("lead", "UserData/mem/E"); }},
        {"A: read by a leader or co-leader of a team it names",
         [](RuleBook& r) { return r.Read("mem", "UserData/asker/A"); },
         [](RuleBook& r) { return r.Read("co", "UserData/asker/A"); }},
        {"Request: the accepting leader takes away the other teams'",
         [](RuleBook& r) { return r.Set("lead", "TeamData/8/Request/asker", nullptr); },
         [](RuleBook& r) {
             r.Set("lead", "UserData/asker/T", "7_Larks_1");
             r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"asker":"0_1_1_20_0_0_Fay"})") + ",\"memberNum\":4}");
             return r.Set("lead", "TeamData/8/Request/asker", nullptr);
         }},
        {"cup rows: one's own position only",
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY/2/3", R"({"1":"Cy_1_1_0_0_5_1|mem"})"); },
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY/2/3", R"({"2":"Cy_1_1_0_0_5_1|mem"})"); }},
        {"cup rows: a position that a join drew",
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY/2/3", R"({"3":"Cy_1_1_0_0_5_1|mem"})"); },
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY/2/3", R"({"2":"Cy_1_1_0_0_5_1|mem"})"); }},
        {"cup counters +1",
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY", R"({"GroupPlayerNum_2":105})"); },
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY", R"({"GroupPlayerNum_2":103})"); }},
        {"old realtime cup rows: naming their writer",
         [](RuleBook& r) { return r.Update("mem", "CupRank", R"({"CUPDAY/1/2/2":{"userId":"lead","cup":1}})"); },
         [](RuleBook& r) { return r.Update("mem", "CupRank", R"({"CUPDAY/1/2/2":{"userId":"mem","cup":1}})"); }},
        {"old realtime cup rows: not over another's",
         [](RuleBook& r) { return r.Update("mem", "CupRank", R"({"CUPDAY/1/2/1":{"userId":"mem","cup":1}})"); },
         [](RuleBook& r) { return r.Update("lead", "CupRank", R"({"CUPDAY/1/2/1":{"userId":"lead","cup":4}})"); }},
        {"old realtime cup rows: a position that a join drew",
         [](RuleBook& r) { return r.Update("mem", "CupRank", R"({"CUPDAY/1/2/3":{"userId":"mem","cup":1}})"); },
         [](RuleBook& r) { return r.Update("mem", "CupRank", R"({"CUPDAY/1/1/50":{"userId":"mem","cup":1}})"); }},
        {"old realtime cup counters +1",
         [](RuleBook& r) { return r.Set("mem", "HamburgerCupRank/CUPDAY/1/GroupPlayerNum", 3); },
         [](RuleBook& r) { return r.Set("mem", "CupRank/CUPDAY/1/GroupPlayerNum", 53); }},
        {"old realtime cup rows: no group goes",
         [](RuleBook& r) { return r.Set("lead", "CupRank/CUPDAY/1/2/1", nullptr); },
         [](RuleBook& r) { return r.Update("lead", "CupRank", R"({"CUPDAY/1/2/1":{"userId":"lead","cup":5}})"); }},
        {"old row strings keep their name",
         [](RuleBook& r) { return r.Update("mem", "HamburgerCupRank_New", R"({"CUPDAY/1/1/1":"Cy_1_1_0_5"})"); },
         [](RuleBook& r) { return r.Update("lead", "HamburgerCupRank_New", R"({"CUPDAY/1/1/1":"Ann_1_1_0_5"})"); }},
        {"old row strings: a position that a join drew",
         [](RuleBook& r) { return r.Update("mem", "HamburgerCupRank_New", R"({"CUPDAY/1/1/3":"Cy_1_1_0_5"})"); },
         [](RuleBook& r) { return r.Update("mem", "HamburgerCupRank_New", R"({"CUPDAY/1/1/2":"Cy_1_1_0_5"})"); }},
        {"old cup documents: a position that a join drew",
         [](RuleBook& r) { return r.Group("mem", "/Cup/CUPDAY/2/2", R"({"2":"Cy_1_1_0_5"})"); },
         [](RuleBook& r) { return r.Group("lead", "/Cup/CUPDAY/2/2", R"({"1":"Ann_1_1_0_5"})"); }},
        {"old cup documents: the name stays",
         [](RuleBook& r) { return r.Group("mem", "/Cup/CUPDAY/2/2", R"({"1":"Cy_1_1_0_5"})"); },
         [](RuleBook& r) { return r.Group("mem", "/Cup/CUPDAY/2/1", R"({"50":"Cy_1_1_0_5"})"); }},
        {"row documents: a drawn position, naming their writer",
         [](RuleBook& r) { return r.Group("mem", "/Rank/CupRank/CUPDAY/2/1/3", R"({"userId":"mem","cup":1})"); },
         [](RuleBook& r) { return r.Group("mem", "/Rank/CupRank/CUPDAY/2/1/2", R"({"userId":"mem","cup":1})"); }},
        {"row documents: only the cups' collections",
         [](RuleBook& r) { return r.Group("mem", "/Rank/Other/1/2/1/2", R"({"userId":"mem","cup":1})"); },
         [](RuleBook& r) {
             return r.Group("mem", "/Rank/HamburgerCupRank/CUPDAY/GroupPlayerNum_2", R"({"count":1})");
         }},
        {"level-pass counter +1", [](RuleBook& r) { return r.Set("mem", "LevelPassRank/2027060/1/GroupPlayerNum", 4); },
         [](RuleBook& r) { return r.Set("mem", "LevelPassRank/2027060/1/GroupPlayerNum", 1); }},
        {"level-pass rows: one's own, named",
         [](RuleBook& r) {
             return r.Update("mem", "LevelPassRank", R"({"2027060/0/2/2":{"i":"lead","u":"2027060/0/2/2","k":9}})");
         },
         [](RuleBook& r) {
             return r.Update("mem", "LevelPassRank", R"({"2027060/0/2/2":{"i":"mem","u":"2027060/0/2/2","k":9}})");
         }},
        {"level-pass rows: not over another's",
         [](RuleBook& r) {
             return r.Update("mem", "LevelPassRank", R"({"2027060/0/2/1":{"i":"mem","u":"2027060/0/2/1","k":9}})");
         },
         [](RuleBook& r) {
             return r.Update("lead", "LevelPassRank", R"({"2027060/0/2/1":{"i":"lead","u":"2027060/0/2/1","k":9}})");
         }},
        {"level-pass rows: a position that a join drew",
         [](RuleBook& r) {
             return r.Update("mem", "LevelPassRank", R"({"2027060/0/2/3":{"i":"mem","u":"2027060/0/2/3","k":9}})");
         },
         [](RuleBook& r) {
             return r.Update("mem", "LevelPassRank", R"({"2027060/0/1/20":{"i":"mem","u":"2027060/0/1/20","k":9}})");
         }},
        {"level-pass rows: each player takes away only their own",
         [](RuleBook& r) { return r.Set("mem", "LevelPassRank/2027060/0/2/1", nullptr); },
         [](RuleBook& r) { return r.Set("lead", "LevelPassRank/2027060/0/2/1", nullptr); }},
        {"team group rows: members of that team",
         [](RuleBook& r) { return r.Group("host", "/TeamBattleGroup/1/1/1", R"({"1":"7_Larks_1_5"})"); },
         [](RuleBook& r) {
             return r.Group("mem", "/TeamBattleGroup/1", R"({"TeamGroupNum_1":1})") +
                    r.Group("mem", "/TeamBattleGroup/1/1/1", R"({"1":"7_Larks_1_5"})");
         }},
        {"team group rows: where a member of that team drew the place",
         [](RuleBook& r) {
             return r.Group("host", "/TeamBattleGroup/1", R"({"TeamGroupNum_1":1})") +
                    r.Group("mem", "/TeamBattleGroup/1/1/1", R"({"1":"7_Larks_1_5"})") +
                    r.Group("mem", "/TeamBattleGroup/1/1/1", R"({"2":"7_Larks_1_5"})");
         },
         [](RuleBook& r) {
             return r.Group("host", "/TeamBattleGroup/1", R"({"TeamGroupNum_1":1})") +
                    r.Group("co", "/TeamBattleGroup/1", R"({"TeamGroupNum_1":2})") +
                    r.Group("mem", "/TeamBattleGroup/1/1/1", R"({"2":"7_Larks_1_5"})");
         }},
        {"team group rows: the score of the other members' entries and of the levels the writer won, and one more",
         [](RuleBook& r) {
             MembersScored(r);
             const std::string drawn =
                 WonLevels(r, "mem", 25, 10) + r.Group("mem", "/TeamBattleGroup/" + Week(), R"({"TeamGroupNum_1":1})");
             if (!drawn.empty()) return StepFailed("the draw", drawn);
             return EachRefused({r.Group("mem", "/TeamBattleGroup/" + Week() + "/1/1", R"({"1":"7_Larks_1_97"})"),
                                 r.Group("co", "/TeamBattleGroup/" + Week() + "/1/1", R"({"1":"7_Larks_1_241950"})")});
         },
         [](RuleBook& r) {
             MembersScored(r);
             return WonLevels(r, "mem", 25, 10) +
                    r.Group("mem", "/TeamBattleGroup/" + Week(), R"({"TeamGroupNum_1":1})") +
                    r.Group("mem", "/TeamBattleGroup/" + Week() + "/1/1", R"({"1":"7_Larks_1_96"})");
         }},
        {"a starter player's save: read by anyone, written by none",
         [](RuleBook& r) {
             return r.Judged([&] {
                 r.store.CommitDocument(DbPath("/UserData/Lark_en_01"), DocumentWrite::MergeAll({{"x", 1}}),
                                        std::nullopt, r.As("mem").document);
             });
         },
         [](RuleBook& r) { return r.Read("mem", "/UserData/Lark_en_01", true); }},
        {"one team at a time: a member joins another team only once they have left theirs",
         [](RuleBook& r) {
             return r.Merge("lead", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","lead":"0_1_1_40_3_0_Ann"},"memberNum":2})");
         },
         [](RuleBook& r) {
             return r.Set("lead", "UserData/lead/T", "0") +
                    r.Merge("lead", "7",
                            "{\"members\":" + TeamSeven(R"({"lead":null,"co":"1_1_1_30_2_0_Bo"})") +
                                ",\"memberNum\":2}") +
                    r.Merge("lead", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","lead":"0_1_1_40_3_0_Ann"},"memberNum":2})");
         }},
        {"one team at a time: a team field cleared is no way out of the team that still lists the player",
         [](RuleBook& r) {
             CoIsInTheTeam(r);
             return r.Set("co", "UserData/co/T", "0") +
                    r.Merge("co", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","co":"0_1_1_30_2_0_Bo"},"memberNum":2})");
         },
         [](RuleBook& r) {
             CoIsInTheTeam(r);
             return r.Set("co", "UserData/co/T", "0") +
                    r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"co":null})") + ",\"memberNum\":2}") +
                    r.Merge("co", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","co":"0_1_1_30_2_0_Bo"},"memberNum":2})");
         }},
        {"one team at a time: a leader accepts no one another team lists, nor founds a team while in one",
         [](RuleBook& r) {
             r.store.UpdateChildren(DbPath("TeamData/8/Request"), {{"mem", Value("0_1_1_25_1_0_Cy")}});
             const std::string accepted = r.Merge(
                 "host", "8", R"({"members":{"host":"1_1_1_50_9_0_Di","mem":"0_1_1_25_1_0_Cy"},"memberNum":2})");
             if (const std::string drawn = r.Group("mem", "/TeamData/Team", R"({"TeamCount":10})"); !drawn.empty())
                 return StepFailed("the draw", drawn);
             return EachRefused(
                 {accepted,
                  r.Team("mem", "10",
                         DocumentWrite::MergeAll(Parsed(R"({"name":"Wren","members":{"mem":"1_1_1_25_1_0_Cy"}})")))});
         },
         [](RuleBook& r) {
             return r.Merge("host", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","asker":"0_1_1_20_0_0_Fay"},"memberNum":2})");
         }},
        {"one team at a time: a member asks to join no other team, and a team that is gone takes no request",
         [](RuleBook& r) {
             return EachRefused({r.Update("mem", "TeamData/8/Request", R"({"mem":"0_1_1_25_1_0_Cy"})"),
                                 r.Update("newbie", "TeamData/6/Request", R"({"newbie":"0_1_1_20_0_0_Gil"})")});
         },
         [](RuleBook& r) { return r.Update("newbie", "TeamData/8/Request", R"({"newbie":"0_1_1_20_0_0_Gil"})"); }},
        {"a founder founds three teams a day",
         [](RuleBook& r) {
             const std::string three = FoundAndLeave(r, 10) + FoundAndLeave(r, 11) + FoundAndLeave(r, 12);
             return three.empty() ? FoundAndLeave(r, 13) : StepFailed("three teams", three);
         },
         // Another founder, the same day.
         [](RuleBook& r) {
             return FoundAndLeave(r, 14, "newbie") + FoundAndLeave(r, 15, "newbie") + FoundAndLeave(r, 16, "newbie");
         }},
        {"a team's last member deletes it: no team is left standing with no members",
         [](RuleBook& r) { return r.Merge("lone", "5", R"({"members":{},"memberNum":0})"); },
         [](RuleBook& r) { return r.Team("lone", "5", DocumentWrite::Delete()); }},
        {"Team/{id}: a value with no fields, or with fields missing, is no way to empty the entry",
         [](RuleBook& r) {
             std::string verdict = "refused";
             for (const char* entry :
                  {R"({"7":{}})", R"({"7":{"n":null}})", R"({"7":{"n":"Larks"}})", R"({"7/n":{}})"}) {
                 if (r.Update("mem", "Team", entry).empty()) verdict = std::string("taken: ") + entry;
             }
             return verdict;
         },
         [](RuleBook& r) {
             r.Seed(DbPath("/TeamData/Team/0/7"), R"({"badge":1})");
             return r.Update("mem", "Team",
                             R"({"7":{"b":1,"c":3,"k":0,"l":0,"n":"Larks","r":4,"s":101,"t":0,"a":2,"p":0}})");
         }},
        {"CardRequest: a request stands for its day, neither taken away by a value with no fields nor asked again",
         [](RuleBook& r) {
             const int64_t now = WallClock::NowMs() / 1000 - 1'748'000'000;
             if (const std::string asked = r.Update("mem", "TeamData/7/CardRequest",
                                                    Json::Print(ValueMap{{"mem", ValueMap{{"I", 3}, {"L", now}}}}));
                 !asked.empty())
                 return StepFailed("the request", asked);
             return EachRefused({r.Update("mem", "TeamData/7/CardRequest", R"({"mem":{}})"),
                                 r.Update("mem", "TeamData/7/CardRequest",
                                          Json::Print(ValueMap{{"mem", ValueMap{{"I", 4}, {"L", now - 86'400}}}})),
                                 r.Update("mem", "TeamData/7/CardRequest",
                                          Json::Print(ValueMap{{"mem", ValueMap{{"I", 4}, {"L", now}}}}))});
         },
         // "co" asks again a day after the request that stands in their name.
         [](RuleBook& r) {
             const int64_t now = WallClock::NowMs() / 1000 - 1'748'000'000;
             return r.Update("co", "TeamData/7/CardRequest",
                             Json::Print(ValueMap{{"co", ValueMap{{"I", 5}, {"L", now}}}}));
         }},
        {"LifeRequest: a member who writes their request again opens no second help of the same need",
         [](RuleBook& r) {
             // A request under a new number, over the standing one or after taking it away, would let every mate
             // who helped help again.
             if (const std::string asked = r.Update("co", "TeamData/7/LifeRequest", R"({"co":{"I":"3","T":5,"C":0}})");
                 !asked.empty())
                 return StepFailed("the request", asked);
             const std::string over = r.Update("co", "TeamData/7/LifeRequest", R"({"co":{"I":"4","T":5,"C":0}})");
             if (const std::string taken = r.Set("co", "TeamData/7/LifeRequest/co", nullptr); !taken.empty())
                 return StepFailed("taking it away", taken);
             return EachRefused({over, r.Update("co", "TeamData/7/LifeRequest", R"({"co":{"I":"5","T":5,"C":0}})")});
         },
         // Asked again once the chat lets them, four hours on.
         [](RuleBook& r) {
             WallClock::Shift(4 * 3'600'000LL);
             const std::string again = r.Update("co", "TeamData/7/LifeRequest", R"({"co":{"I":"4","T":5,"C":0}})");
             WallClock::Shift(-4 * 3'600'000LL);
             return again;
         }},
        {"roles: a role change changes the role alone, and a demotion leaves the team a leader",
         [](RuleBook& r) {
             return EachRefused(
                 {r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"mem":"2_1_1_1201_99_0_Boss"})") + "}"),
                  r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"mem":"5_1_1_25_1_0_Cy"})") + "}"),
                  r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"lead":"2_1_1_40_3_0_Ann"})") + "}"),
                  r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"lead":"0_1_1_40_3_0_Ann"})") + "}")});
         },
         [](RuleBook& r) {
             return r.Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"co":"0_1_1_30_2_0_Bo"})") + "}") +
                    r.Merge("co", "7", "{\"members\":" + TeamSeven(R"({"co":null})") + ",\"memberNum\":2}") +
                    r.Merge("lead", "7",
                            "{\"members\":" +
                                TeamSeven(R"({"co":null,"mem":"1_1_1_25_1_0_Cy","lead":"0_1_1_40_3_0_Ann"})") + "}");
         }},
        {"names: no member takes a name a mate holds, in the team's document or their public record",
         [](RuleBook& r) {
             CoIsInTheTeam(r);
             std::string verdict = "refused";
             for (const char* name : {"Ann", "ann", "A nn", "Аnn", "Ánn", "ＡＮＮ"}) {
                 const std::string entry = std::string("0_1_1_25_1_0_") + name;
                 if (r.Merge("mem", "7", "{\"members\":" + TeamSeven(Json::Print(ValueMap{{"mem", entry}})) + "}")
                         .empty() ||
                     r.Update("mem", "UserData/mem", Json::Print(ValueMap{{"N", name}})).empty() ||
                     r.Update("co", "UserData/co", Json::Print(ValueMap{{"N", name}})).empty())
                     verdict = std::string("taken: ") + name;
             }
             return EachRefused(
                 {verdict,
                  r.Merge("newbie", "8",
                          R"({"members":{"host":"1_1_1_50_9_0_Di","newbie":"0_1_1_30_2_0_dI"},"memberNum":2})")});
         },
         [](RuleBook& r) {
             CoIsInTheTeam(r);
             return r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_25_1_0_Cyrus"})") + "}") +
                    r.Update("mem", "UserData/mem", R"({"N":"Annie"})") +
                    r.Update("co", "UserData/co", R"({"N":"Bo"})") +
                    r.Merge("newbie", "8",
                            R"({"members":{"host":"1_1_1_50_9_0_Di","newbie":"0_1_1_30_2_0_Dia"},"memberNum":2})");
         }},
        {"Msg: one pass gift a season from each member, of a season that is running",
         [](RuleBook& r) {
             if (const std::string first =
                     r.Update("mem", "TeamData/7/Msg", PassGift("mem", "Cy")) + r.Raise("mem", "TeamData/7/MsgCount");
                 !first.empty())
                 return StepFailed("the first gift", first);
             return EachRefused(
                 {r.Update("mem", "TeamData/7/Msg", Strings::Replace(PassGift("mem", "Cy", 40), "\"3\"", "\"4\"")),
                  r.Update("mem", "TeamData/7/Msg", Strings::Replace(PassGift("mem", "Cy", 8), "\"3\"", "\"4\""))});
         },
         // Another member's gift, and the first one's of the next season.
         [](RuleBook& r) {
             const std::string other =
                 r.Raise("co", "TeamData/7/MsgCount") +
                 r.Update("co", "TeamData/7/Msg", Strings::Replace(PassGift("co", "Bo"), "\"3\"", "\"5\""));
             WallClock::Shift(14 * 86'400'000LL);
             const std::string next =
                 r.Raise("mem", "TeamData/7/MsgCount") +
                 r.Update("mem", "TeamData/7/Msg", Strings::Replace(PassGift("mem", "Cy"), "\"3\"", "\"6\""));
             WallClock::Shift(-14 * 86'400'000LL);
             return other + next;
         }},
        {"the players' rank copies and ladder rows are read one by one, and a player keeps one save",
         [](RuleBook& r) {
             return EachRefused({r.Read("mem", "UserRankData"), r.Read("mem", "LadderTournamentData"),
                                 r.Read("mem", "LadderTournamentData/" + Week()), r.Judged([&] {
                                     r.store.CommitDocument(DbPath("/UserData/mem/notes/1"),
                                                            DocumentWrite::MergeAll({{"x", 1}}), std::nullopt,
                                                            r.As("mem").document);
                                 })});
         },
         [](RuleBook& r) {
             return r.Read("mem", "UserRankData/lead") + r.Read("mem", "LadderTournamentData/" + Week() + "/lead");
         }},
        {"an unlisted place", [](RuleBook& r) { return r.Update("mem", "Secrets", R"({"x":1})"); },
         [](RuleBook& r) { return r.Update("mem", "UserData/mem", R"({"N":"Cy"})"); }},
    };
    for (const Case& row : kCases) {
        // Each pair on a fresh world, after the forged request has been refused.
        Reset();
        EXPECT_THAT(row.forged(*this), testing::HasSubstr("refused")) << row.row;
        EXPECT_EQ(row.legitimate(*this), "") << row.row;
    }
}

// What others see of a team, a member's game cannot type past what the game reaches: a field that the index entry
// takes, or a figure of a member's activity, comes with its bound, or this fails.
TEST_F(RuleBook, NoFigureOfATeamTakesANumberPastWhatTheGameReaches) {
    const Value huge = int64_t(1) << 40;
    for (char key = 'a'; key <= 'z'; ++key) {
        for (const Value& value : {huge, Value(std::string(20'000, '9'))}) {
            EXPECT_THAT(Update("mem", "Team/7", Json::Print(ValueMap{{std::string(1, key), value}})),
                        testing::HasSubstr("refused"))
                << key;
        }
    }
    for (int field = 1; field < 9; ++field) {
        std::vector<std::string> entry = Strings::Split(Activity(0, 0), '_');
        entry[size_t(field)] = ToText(huge);
        EXPECT_THAT(
            Merge("mem", "7", Json::Print(ValueMap{{"memberDatas", ValueMap{{"mem", Strings::Join(entry, "_")}}}})),
            testing::HasSubstr("refused"))
            << field;
    }
}

// Every field as the game writes it, and nothing more: each forged write takes a field past its kind or bound, or one
// no game writes, beside the same write as the game makes it.
TEST_F(RuleBook, EachFieldTakesWhatTheGameWritesAndNoMore) {
    const int64_t today = WallClock::NowMs() / 1000 - 1'748'000'000;
    const std::string created = Format(R"({{"name":"Wren","badge":3,"desc":"Hi","createTime":{0},"region":44,
        "memberNum":1,"members":{{"newbie":"1_1.44_1_30_2_0_Gil"}},"requireLv":0,"requireKey":0,"teamType":1,
        "memberDatas":{{"newbie":"{1}_0_2"}},"teamActivityScore":2,"leftMemberTreasureScore":0}})",
                                       WallClock::NowMs() - 1000, today);
    const auto creating = [&](std::string_view change) {
        ValueMap fields = Parsed(created);
        for (const auto& [key, value] : Parsed(change)) fields[key] = value;
        return Json::Print(fields);
    };
    const Case kCases[] = {
        {"a document cup's row of any score",
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY/2/3", R"({"2":"Cy_1_1_0_0_5_999999999|mem"})"); },
         [](RuleBook& r) { return r.Group("mem", "/Cup_New/CUPDAY/2/3", R"({"2":"Cy_1_1_0_0_5_40|mem"})"); }},
        {"a realtime cup's row of any score",
         [](RuleBook& r) {
             return r.Update("lead", "CupRank", R"({"CUPDAY/1/2/1":{"userId":"lead","cup":999999999}})");
         },
         [](RuleBook& r) { return r.Update("lead", "CupRank", R"({"CUPDAY/1/2/1":{"userId":"lead","cup":40}})"); }},
        {"a level-pass row of any keys",
         [](RuleBook& r) {
             return r.Update("lead", "LevelPassRank",
                             R"({"2027060/0/2/1":{"i":"lead","u":"2027060/0/2/1","k":999999999}})");
         },
         [](RuleBook& r) {
             return r.Update("lead", "LevelPassRank", R"({"2027060/0/2/1":{"i":"lead","u":"2027060/0/2/1","k":90}})");
         }},
        {"a team founded with a region, a member count or an activity the game never gives it",
         [&](RuleBook& r) {
             return r.Team("newbie", "9", DocumentWrite::MergeAll(Parsed(creating(R"({"region":5000})")))) +
                    r.Team("newbie", "9", DocumentWrite::MergeAll(Parsed(creating(R"({"memberNum":40})")))) +
                    r.Team("newbie", "9", DocumentWrite::MergeAll(Parsed(creating(R"({"teamActivityScore":7000})"))));
         },
         [&](RuleBook& r) { return r.Team("newbie", "9", DocumentWrite::MergeAll(Parsed(created))); }},
        {"a team founded with fields of its own",
         [&](RuleBook& r) {
             return r.Team("newbie", "9", DocumentWrite::MergeAll(Parsed(creating(R"({"vault":{"gold":1}})"))));
         },
         [&](RuleBook& r) { return r.Team("newbie", "9", DocumentWrite::MergeAll(Parsed(created))); }},
        {"any member's team fields of another kind or size",
         [](RuleBook& r) {
             return r.Merge("mem", "7", "{\"battleId\":\"" + std::string(20'000, '1') + "\"}") +
                    r.Merge("mem", "7", R"({"treasureTierType":"3"})") + r.Merge("mem", "7", R"({"tournamentId":5})") +
                    r.Merge("mem", "7", R"({"lastTeamActivityScoreTime":1.5})");
         },
         [](RuleBook& r) {
             return r.Merge("mem", "7",
                            R"({"battleId":"20270103/1/1/2","treasureTierType":3,"tournamentId":"20270104/1/1/2"})");
         }},
        {"a member's level written so that it reads as another number",
         [](RuleBook& r) {
             return r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_1201.0_1_0_Cy"})") + "}") +
                    r.Merge("mem", "7",
                            "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_11111111111111111111_1_0_Cy"})") + "}") +
                    r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_ 26_1_0_Cy"})") + "}") +
                    r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_026_1_0_Cy"})") + "}");
         },
         [](RuleBook& r) {
             return r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_26_1_0_Cy"})") + "}");
         }},
        {"a rank copy's fields of one's own",
         [](RuleBook& r) {
             return r.Update("mem", "UserRankData/mem", R"({"Q":1})") +
                    r.Update("mem", "UserRankData/mem", R"({"L":"26"})");
         },
         [](RuleBook& r) { return r.Update("mem", "UserRankData/mem", R"({"L":26,"N":"Cy","K":1})"); }},
        {"a join request to a team that does not exist",
         [](RuleBook& r) { return r.Update("newbie", "TeamData/99/Request", R"({"newbie":"1.44_1_20_0_Gil"})"); },
         [](RuleBook& r) { return r.Update("newbie", "TeamData/8/Request", R"({"newbie":"1.44_1_20_0_Gil"})"); }},
        {"a request to join that is no profile",
         [](RuleBook& r) { return r.Update("newbie", "TeamData/8/Request", R"({"newbie":"x"})"); },
         [](RuleBook& r) { return r.Update("newbie", "TeamData/8/Request", R"({"newbie":"1.44_1_20_0_Gil"})"); }},
    };
    for (const Case& row : kCases) {
        Reset();
        EXPECT_THAT(row.forged(*this), testing::HasSubstr("refused")) << row.row;
        EXPECT_EQ(row.legitimate(*this), "") << row.row;
    }
}

// A card given or asked for is one of the album's, as the content has it.
TEST_F(RuleBook, ACardGivenOrAskedForIsOneOfTheAlbums) {
    Rules::Limits limits = Rules::CurrentLimits();
    limits.cards = {10011, 10012};
    Rules::SetLimits(limits);
    CoIsInTheTeam(*this);
    EXPECT_THAT(Set("mem", "UserData/co/C", Value(ValueMap{{"100", "1_1_99_1_Cy"}})), testing::HasSubstr("refused"));
    EXPECT_EQ(Set("mem", "UserData/co/C", Value(ValueMap{{"100", "1_1_10012_1_Cy"}})), "");
    const int64_t now = WallClock::NowMs() / 1000 - 1'748'000'000;
    EXPECT_THAT(Set("mem", "TeamData/7/CardRequest/mem", Value(ValueMap{{"I", 99}, {"L", now}})),
                testing::HasSubstr("refused"));
    EXPECT_EQ(Set("mem", "TeamData/7/CardRequest/mem", Value(ValueMap{{"I", 10011}, {"L", now}})), "");
}

// A team event's figures go no further than the event has run: a week's worth a minute into it is refused, what a
// minute of levels gives is not. So is the team's activity on the first day of its week.
TEST_F(RuleBook, ATeamEventsFiguresGoNoFurtherThanTheEventHasRun) {
    const int64_t now = WallClock::NowMs() / 1000;
    Rules::Limits limits = Rules::CurrentLimits();
    const int64_t week = 7 * 86'400;
    limits.events[Rules::kTeamTreasureEvent] = {now - 60, week, 3 * 86'400};
    limits.events[Rules::kTeamBattleEvent] = {now - 60, week, 3 * 86'400};
    Rules::SetLimits(limits);
    const int64_t weekOfLevels = limits.MostWeeklyScore();
    ASSERT_EQ(WonLevels(*this, "mem", 25, 10), "");
    EXPECT_THAT(Merge("mem", "7", Format(R"({{"leftMemberTreasureScore":{0}}})", 50 * weekOfLevels)),
                testing::HasSubstr("refused"));
    EXPECT_THAT(Merge("mem", "7",
                      "{\"memberDatas\":{\"lead\":\"a\",\"co\":\"b\",\"mem\":\"" + Activity(weekOfLevels, 0) + "\"}}"),
                testing::HasSubstr("refused"));
    EXPECT_EQ(Merge("mem", "7", "{\"memberDatas\":{\"lead\":\"a\",\"co\":\"b\",\"mem\":\"" + Activity(60, 0) + "\"}}"),
              "");
    EXPECT_THAT(Update("mem", "Team/7", Format(R"({{"j":{0}}})", 3 * weekOfLevels)), testing::HasSubstr("refused"));
    EXPECT_EQ(Update("mem", "Team/7", R"({"j":60})"), "");
    // The battle's group of the window that ends three days on.
    const std::string issue = Jobs::IssueOf((now - 60 + 3 * 86'400) * 1000);
    EXPECT_EQ(Group("mem", "/TeamBattleGroup/" + issue, R"({"TeamGroupNum_1":1})"), "");
    EXPECT_THAT(Group("mem", "/TeamBattleGroup/" + issue + "/1/1", Format(R"({{"1":"7_Larks_1_{0}"}})", weekOfLevels)),
                testing::HasSubstr("refused"));
    EXPECT_EQ(Group("mem", "/TeamBattleGroup/" + issue + "/1/1", R"({"1":"7_Larks_1_60"})"), "");

    // A Saturday, two hours after midnight UTC: the week's activity has just begun, and the game caps it at 1,000 (a
    // device an hour behind plays Friday until one).
    WallClock::Simulate(1'798'855'200'000);
    EXPECT_THAT(Merge("mem", "7", R"({"teamActivityScore":7000})"), testing::HasSubstr("refused"));
    EXPECT_THAT(Merge("mem", "7", R"({"teamActivityScore":1001})"), testing::HasSubstr("refused"));
    EXPECT_EQ(Merge("mem", "7", R"({"teamActivityScore":400})"), "");
    // The Friday after is its seventh day, capped at 7,000.
    WallClock::Simulate(1'798'855'200'000 + 6 * 86'400'000LL);
    EXPECT_EQ(Merge("mem", "7", R"({"teamActivityScore":6500})"), "");
    // A join on the Saturday after adds its 2 to what the document held, past that day's 1,000; no more than that.
    WallClock::Simulate(1'798'855'200'000 + 7 * 86'400'000LL);
    EXPECT_THAT(Merge("mem", "7", R"({"teamActivityScore":6600})"), testing::HasSubstr("refused"));
    EXPECT_EQ(Update("mem", "Team/7", R"({"a":6500})"), "");
    // The joiner's game may copy the join into the search entry before the document takes it: the entry climbs the
    // join's 2 past the day's 1,000 as the document does, and no more.
    EXPECT_THAT(Update("mem", "Team/7", R"({"a":6503})"), testing::HasSubstr("refused"));
    EXPECT_EQ(Update("mem", "Team/7", R"({"a":6502})"), "") << "the search entry takes the join before the document";
    EXPECT_EQ(Merge("mem", "7", R"({"teamActivityScore":6502})"), "");
    EXPECT_EQ(Update("mem", "Team/7", R"({"a":6502})"), "") << "the search entry follows the document";
}

// A member's week of activity turns as their game turns it: not at the Friday, but where their last count came
// before the Friday before today. So a member who counts every day carries it on over the Fridays, and their entry
// is taken day after day for weeks, while a week climbed faster than a day's most a day, or a first entry past a
// week's, is refused.
TEST_F(RuleBook, AMembersWeekOfActivityIsTakenAsTheGameCarriesItOverTheFridays) {
    // Thursday 4 March 2027, 09:00 UTC: the days run over three Fridays.
    const int64_t start = 1'804'150'800'000;
    constexpr int64_t kDay = 86'400'000;
    const auto entry = [](int64_t week, int64_t today) {
        const int64_t time = WallClock::NowMs() / 1000 - 1'748'000'000;
        return Format(R"({{"memberDatas":{{"lead":"a","co":"b","mem":"{0}_{1}_{2}"}}}})", time, week, today);
    };
    WallClock::Simulate(start);
    int64_t week = 0;
    for (int day = 0; day < 25; ++day) {
        WallClock::Simulate(start + day * kDay);
        // Each day's count rolls the day before into the week, as the game's does.
        EXPECT_EQ(Merge("mem", "7", entry(week, 45)), "") << "day " << day << ", week " << week;
        week += 45;
    }
    EXPECT_THAT(Merge("mem", "7", entry(week + 1'500, 45)), testing::HasSubstr("week's activity"));
    WallClock::Simulate(start + 26 * kDay);
    EXPECT_EQ(Merge("mem", "7", entry(week + 45, 45)), "") << "a day's climb";
    // A member back after days away has a day's most for each.
    WallClock::Simulate(start + 30 * kDay);
    EXPECT_EQ(Merge("mem", "7", entry(week + 45 + 2'000, 45)), "");

    // A first entry carries a week in from before, and no more.
    Reset();
    WallClock::Simulate(start);
    EXPECT_THAT(Merge("mem", "7", entry(20'000, 2)), testing::HasSubstr("week's activity"));
    EXPECT_EQ(Merge("mem", "7", entry(3'000, 2)), "");
}

TEST_F(RuleBook, AForgedWriteChangesNothing) {
    EXPECT_NE(Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"lead":null})") + "}"), "");
    EXPECT_EQ(store.GetDocument(DbPath("/TeamData/Team/0/7")).fields.at("members").AsMap().size(), 3u);
}

// A listener's news is judged on its connection's thread where the rules need only what that thread holds; whose
// saves an install may use is the store's to say, so such a check goes where it may wait.
TEST_F(RuleBook, AJudgingWithoutTheStoreHandsOnWhatNeedsIt) {
    struct Held final : StoreReader {
        Document ReadDocument(const DbPath& document) override { return {.path = document}; }
        Value ReadNode(const DbPath&) override { return Value(); }
    } held;
    const SessionChecks checks = As("mem");
    EXPECT_NO_THROW(checks.readHere(DbPath("/UserData/mem"), true, held));
    EXPECT_THROW(checks.readHere(DbPath("/UserData/Lark_en_01"), true, held), NeedsStore);
    EXPECT_EQ(Read("mem", "/UserData/Lark_en_01", true), "");
    EXPECT_THROW(checks.readHere(DbPath("/UserData/lead"), true, held), NeedsStore);
    EXPECT_THAT(Read("mem", "/UserData/lead", true), testing::HasSubstr("another player's save"));
}

// The older cups' rows name no account: the server remembers who drew each place, and a row there is the drawer's,
// whatever name it gives. A place drawn before that keeps to the name that stands there.
TEST_F(RuleBook, APlaceOfAnOlderCupIsItsDrawersWhateverNameTheRowGives) {
    // "co" joins band 2 of the document cup, whose counter draws 52: group 2's second place.
    EXPECT_EQ(Group("co", "/Cup/CUPDAY", R"({"GroupPlayerNum_2":52})"), "");
    EXPECT_THAT(Group("mem", "/Cup/CUPDAY/2/2", R"({"2":"Bo_1_1_0_3"})"), testing::HasSubstr("another's"));
    EXPECT_EQ(Group("co", "/Cup/CUPDAY/2/2", R"({"2":"Bo_1_1_0_3"})"), "");
    EXPECT_THAT(Group("mem", "/Cup/CUPDAY/2/2", R"({"2":"Bo_1_1_0_5"})"), testing::HasSubstr("another's"));
    EXPECT_EQ(Group("co", "/Cup/CUPDAY/2/2", R"({"2":"Bo_1_1_0_5"})"), "");
    EXPECT_EQ(Group("mem", "/Cup/CUPDAY/2/2", R"({"1":"Ann_1_1_0_4"})"), "") << "drawn before its drawer was kept";

    // The same in the realtime storage, whose counter goes up where it is kept: group 1's third place.
    EXPECT_EQ(Raise("co", "HamburgerCupRank_New/CUPDAY/1/GroupPlayerNum"), "");
    EXPECT_THAT(Update("mem", "HamburgerCupRank_New/CUPDAY/1", R"({"1/3":"Bo_1_1_0_3"})"),
                testing::HasSubstr("another's"));
    EXPECT_EQ(Update("co", "HamburgerCupRank_New/CUPDAY/1", R"({"1/3":"Bo_1_1_0_3"})"), "");
}

// The last level the rules let a player claim is the shipped campaign's last, in the game alone and on a server left
// at its default: a campaign grown past it would have its new levels' players refused.
TEST(RuleLimits, TheLastLevelIsTheShippedCampaignsLast) {
    int last = 0;
    for (const auto& entry : std::filesystem::directory_iterator("content/levels/main")) {
        int level = 0;
        if (std::sscanf(entry.path().filename().c_str(), "%d.level", &level) == 1) last = std::max(last, level);
    }
    EXPECT_EQ(Rules::Limits().lastLevel, last);
    EXPECT_EQ(ServerSettings().lastLevel, last);
}

// A player asks for cards as often as the content's allowance lets the game: that many in a row, then none until a
// day after the last, each one written over the request before it; none at all where the allowance is none.
TEST_F(RuleBook, CardRequestsFollowTheContentsAllowanceAndComeBackADayAfterTheLast) {
    const int64_t start = 1'798'761'660'000;
    for (const int64_t allowance : {0, 1, 3}) {
        Reset();
        WallClock::Simulate(start);
        Rules::Limits limits = Rules::CurrentLimits();
        limits.cardRequestsPerDay = allowance;
        Rules::SetLimits(limits);
        const auto ask = [&](int card) {
            const int64_t now = WallClock::NowMs() / 1000 - 1'748'000'000;
            return Set("mem", "TeamData/7/CardRequest/mem", Value(ValueMap{{"I", card}, {"L", now}}));
        };
        for (int card = 1; card <= allowance; ++card) {
            EXPECT_EQ(ask(card), "") << allowance << " allowed, request " << card;
            WallClock::Simulate(start + card * 3'600'000);
        }
        EXPECT_THAT(ask(9), testing::HasSubstr("refused")) << allowance << " allowed, one more";
        WallClock::Simulate(WallClock::NowMs() + 86'400'000);
        if (allowance == 0) continue;
        EXPECT_EQ(ask(10), "") << allowance << " allowed, a day on";
        EXPECT_THAT(Set("mem", "TeamData/7/CardRequest/mem", nullptr), testing::HasSubstr("refused"))
            << allowance << " allowed: the asker does not take a standing request away";
    }
}

// The cards a giver may give a day are counted by the server's clock, whatever day the wall shows, and the day turns
// at 08:00 UTC as the game's does: the day's cards given just before the turn leave the next day's whole, and the
// next day's allowance still ends where it ends.
TEST_F(RuleBook, TheCardsGivenADayTurnWithTheServersClockAsTheGamesDayDoes) {
    const int64_t turn = 1'798'790'400'000; // 08:00 UTC
    CoIsInTheTeam(*this);
    const int64_t allowed = Rules::CurrentLimits().cardsPerDay;
    ASSERT_GT(allowed, 0);
    int64_t key = 51'841'600;
    for (const int64_t at : std::initializer_list<int64_t>{turn - 60'000, turn, turn + 10 * 86'400'000LL + 3'600'000}) {
        WallClock::Simulate(at);
        for (int64_t card = 0; card < allowed; ++card)
            EXPECT_EQ(GiveCo(*this, "lead", "Ann", ++key), "") << "at " << at << ", card " << card;
        EXPECT_THAT(GiveCo(*this, "lead", "Ann", ++key), testing::HasSubstr("no more cards to give today"))
            << "at " << at << ", one past the day's";
    }
}

// A request noted before the store counted requests (its time alone, under the older counter) counts as one of the
// allowance's, and comes back a day after it.
TEST_F(RuleBook, ACardRequestNotedByTheTimeAloneCountsAsOne) {
    const int64_t start = 1'798'761'660'000;
    for (const int64_t allowance : {1, 2}) {
        Reset();
        WallClock::Simulate(start);
        Rules::Limits limits = Rules::CurrentLimits();
        limits.cardRequestsPerDay = allowance;
        Rules::SetLimits(limits);
        const int64_t now = start / 1000 - 1'748'000'000;
        store.Connection().Run("INSERT INTO drawers (counter, number, account) VALUES ($1, $2, $3)",
                               {std::string("CardsAsked/mem"), std::to_string(now - 3'600), std::string("mem")});
        const auto ask = [&](int card) {
            const int64_t at = WallClock::NowMs() / 1000 - 1'748'000'000;
            return Set("mem", "TeamData/7/CardRequest/mem", Value(ValueMap{{"I", card}, {"L", at}}));
        };
        if (allowance == 2) EXPECT_EQ(ask(1), "") << "the second of two";
        EXPECT_THAT(ask(2), testing::HasSubstr("refused")) << allowance << " allowed, one asked an hour ago";
        WallClock::Simulate(start + 86'400'000);
        EXPECT_EQ(ask(3), "") << allowance << " allowed, a day on";
    }
}

// Every mate's read of the list takes a day-old card request away: the second to read finds it gone, and its plain
// removal is taken. A giver asks whether a close was theirs in a transaction, which only the closer's passes; and no
// one out of the team takes a standing request away.
TEST_F(RuleBook, ADayOldCardRequestIsTakenAwayByEveryReaderAndACloseIsTheClosersAlone) {
    const int64_t start = 1'798'761'660'000;
    WallClock::Simulate(start);
    const int64_t now = start / 1000 - 1'748'000'000;
    const std::string request = "TeamData/7/CardRequest/co";
    const auto closeAgain = [&](const std::string& who) {
        return Judged(
            [&] { store.CommitNode(At(request), Value(), store.GetNode(At(request)).revision, As(who).node); });
    };
    store.UpdateChildren(DbPath("TeamData/7/CardRequest"), {{"co", Value(ValueMap{{"I", 3}, {"L", now - 90'000}})}});
    EXPECT_EQ(Set("lead", request, nullptr), "") << "the first reader";
    EXPECT_EQ(Set("mem", request, nullptr), "") << "the second reader, the request gone";
    EXPECT_EQ(Set("lead", request, nullptr), "") << "a reader again";
    EXPECT_THAT(closeAgain("mem"), testing::HasSubstr(Rules::kClosedByAnother));
    EXPECT_EQ(closeAgain("lead"), "");

    store.UpdateChildren(DbPath("TeamData/7/CardRequest"), {{"co", Value(ValueMap{{"I", 4}, {"L", now}})}});
    EXPECT_THAT(Set("host", request, nullptr), testing::HasSubstr("refused")) << "out of the team";
    EXPECT_FALSE(store.GetNode(At(request)).value.IsNull());
    EXPECT_EQ(closeAgain("mem"), "") << "a help closes it";
    EXPECT_THAT(closeAgain("lead"), testing::HasSubstr(Rules::kClosedByAnother)) << "a second helper";
    EXPECT_EQ(Set("lead", request, nullptr), "") << "the second helper's read of the list";
    EXPECT_EQ(closeAgain("mem"), "") << "the giver, whose answer was lost";
}

// A name is compared as a person reads it. The leader goes by "Leader Lu": no mate takes it in any form that draws the
// same on a screen, in their team entry, their public record or a chat message; a name holding a control character
// goes nowhere; names that read otherwise pass.
TEST_F(RuleBook, NoMateTakesANameThatReadsAsTheLeaders) {
    ASSERT_EQ(Merge("lead", "7", "{\"members\":" + TeamSeven(R"({"lead":"1_1_1_40_3_0_Leader Lu"})") + "}"), "");
    const auto tries = [&](const std::string& name) {
        std::vector<std::string> taken;
        // A player in no team asks to join under it, before a mate holds it: the leader would read a second one.
        if (Update("newbie", "TeamData/7/Request", Json::Print(ValueMap{{"newbie", "0_1_1_20_" + name}})).empty())
            taken.emplace_back("the request");
        Set("newbie", "TeamData/7/Request/newbie", nullptr);
        const std::string entries =
            Json::Print(ValueMap{{"lead", "1_1_1_40_3_0_Leader Lu"}, {"mem", "0_1_1_25_1_0_" + name}});
        if (Merge("mem", "7", "{\"members\":" + TeamSeven(entries) + "}").empty()) taken.emplace_back("the team entry");
        if (Update("mem", "UserData/mem", Json::Print(ValueMap{{"N", name}})).empty()) taken.emplace_back("the record");
        const Value message(ValueMap{{"L", Now()}, {"T", 0}, {"I", "mem"}, {"N", name}, {"M", "hi"}});
        const std::string number = Raise("mem", "TeamData/7/MsgCount").empty()
                                       ? ToText(store.GetNode(DbPath("TeamData/7/MsgCount")).value)
                                       : "0";
        if (Update("mem", "TeamData/7/Msg", Json::Print(ValueMap{{number, message}})).empty())
            taken.emplace_back("the chat");
        // A player in no team asks to join under it: the leader would read a second one.
        return Strings::Join(taken, ", ");
    };
    using namespace std::string_literals;
    const std::string lookalikes[] = {"leader lu",
                                      "LEADER  LU",
                                      "Lеаdеr Lu" /* Cyrillic */,
                                      "Leader Lս" /* Armenian */,
                                      "Leader Lυ" /* Greek */,
                                      "ᏞᎬᎪᎠᎬᎡ ᏞU" /* Cherokee */,
                                      "Ḷẹạḍẹṛ Ḷụ",
                                      "𝐋𝐞𝐚𝐝𝐞𝐫 𝐋𝐮",
                                      "ʟᴇᴀᴅᴇʀ ʟᴜ",
                                      "Ⅼeader Ⅼu",
                                      "Ⓛⓔⓐⓓⓔⓡ Ⓛⓤ",
                                      "Ｌｅａｄｅｒ Ｌｕ",
                                      "Leader\u180ELu",
                                      "Lea\u3164der Lu",
                                      "Leader Lu\u061C",
                                      "Leader\U000E0020Lu",
                                      "Leader Lu\U000E0100",
                                      "Lea\u17B4der Lu",
                                      "Leader Lu\u0483",
                                      "Le\u0591ader Lu",
                                      "Leader\u200BLu",
                                      "Leader Ⅼu"};
    for (const std::string& name : lookalikes) EXPECT_EQ(tries(name), "") << name << " reads as the leader's name";
    EXPECT_EQ(tries("Leader Lu\0"s), "") << "a name holding NUL";
    EXPECT_EQ(tries("Leader\nLu"), "") << "a name holding a line break";
    for (const char* name : {"Leader Li", "Lead Lu", "Leaders Lu"})
        EXPECT_EQ(tries(name), "the request, the team entry, the record, the chat") << name << " reads otherwise";
    EXPECT_EQ(tries("Leader Lu"), "") << "the name itself";
}

// The characters of `text` by their numbers, for a failure to name what it cannot show.
std::string CodePoints(std::string_view text) {
    std::vector<std::string> each;
    for (const char32_t c : Strings::DecodeUtf8(text)) each.push_back(Format("U+{0:X4}", int(c)));
    return Strings::Join(each, " ");
}

// A name is compared as it is stored and read as it is drawn: a direction mark would show a mate's name
// ("\u202EneB" reads "Ben"), a blank sign would show a box, a line separator would break the line, and a name of
// nothing seen would be compared with no one. So no name a player writes holds them, wherever others read it, while
// a name of a right-to-left script without them passes as any other; and no text breaks its line.
TEST_F(RuleBook, ANameHoldsNothingThatDrawsItOtherwiseThanItIsCompared) {
    const auto tries = [&](const std::string& name) {
        std::vector<std::string> taken;
        Reset();
        const auto note = [&](const char* where, const std::string& verdict) {
            if (verdict.empty()) taken.emplace_back(where);
        };
        note("the team entry",
             Merge("mem", "7",
                   "{\"members\":" + TeamSeven(Json::Print(ValueMap{{"mem", "0_1_1_25_1_0_" + name}})) + "}"));
        note("the record", Update("mem", "UserData/mem", Json::Print(ValueMap{{"N", name}})));
        note("the rank copy", Update("mem", "UserRankData/mem", Json::Print(ValueMap{{"N", name}})));
        note("the ladder row",
             Update("mem", "LadderTournamentData/" + Week() + "/mem", Json::Print(ValueMap{{"N", name}})));
        note("a request to join",
             Update("newbie", "TeamData/8/Request", Json::Print(ValueMap{{"newbie", "1_1_30_2_" + name}})));
        Raise("mem", "TeamData/7/MsgCount");
        const std::string number = ToText(store.GetNode(DbPath("TeamData/7/MsgCount")).value);
        note("the chat",
             Update("mem", "TeamData/7/Msg",
                    Json::Print(
                        ValueMap{{number, ValueMap{{"L", Now()}, {"T", 0}, {"I", "mem"}, {"N", name}, {"M", "hi"}}}})));
        return Strings::Join(taken, ", ");
    };
    const std::string everywhere =
        "the team entry, the record, the rank copy, the ladder row, a request to join, the chat";
    for (const char* name :
         {"\u202EneB", "\u202Dtwo\u202C", "Ben\u2066\u2069", "\u200FBen", "Ben\u200E", "\u061CBen", "Be\u2800n",
          "\u2800\u2800\u2800", "Ben\u2028", "Ben\u2029x", "\u3164\u3164\u3164", "\u200B\u200B\u200B"})
        EXPECT_EQ(tries(name), "") << CodePoints(name);
    for (const char* name : {"Ben", "בן", "مريم 7", "Zoë"}) EXPECT_EQ(tries(name), everywhere) << name;

    // Other texts a mate reads take a line separator no more than a line feed.
    Reset();
    EXPECT_THAT(Merge("lead", "7", R"({"desc":"We play\u2028every day"})"), testing::HasSubstr("refused"));
    EXPECT_EQ(Merge("lead", "7", R"({"desc":"We play every day"})"), "");
    Raise("mem", "TeamData/7/MsgCount");
    EXPECT_THAT(Update("mem", "TeamData/7/Msg",
                       R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","N":"Cy","M":"hi\u2028there"}})"),
                testing::HasSubstr("refused"));
    EXPECT_EQ(
        Update("mem", "TeamData/7/Msg", R"({"4":{"L":")" + Now() + R"(","T":0,"I":"mem","N":"Cy","M":"hi there"}})"),
        "");
    // A kick notice names one gone as they are drawn: not a member's name behind a mark.
    Raise("lead", "TeamData/7/MsgCount");
    EXPECT_THAT(
        Update("lead", "TeamData/7/Msg", R"({"5":{"L":")" + Now() + R"(","T":4,"I":"lead","N":"Ann","M":"\u202EyC"}})"),
        testing::HasSubstr("refused"));
    EXPECT_EQ(
        Update("lead", "TeamData/7/Msg", R"({"5":{"L":")" + Now() + R"(","T":4,"I":"lead","N":"Ann","M":"Fay"}})"), "");
}

// A name is compared as the screen draws it, whenever it was stored. A member stored as "\u202EneB" before such names
// were refused is drawn without the mark ("neB"): a "Ben" joins beside them, and a "neB" does not. Right-to-left
// letters beside Latin ones are drawn turned round: "\u05E1B" (a samekh, drawn like "o", and a "B") draws "Bo" as the
// mate Bo's name does, and so does "B\u05E1"; the two Hebrew letters of "\u05E1\u05D5" (drawn like "o" and "l") draw
// "lo". Names that draw otherwise, Hebrew and Arabic among them, pass.
TEST_F(RuleBook, ANameIsComparedAsTheScreenDrawsItHoweverItWasStored) {
    Seed(DbPath("/TeamData/Team/0/7"), R"({"members":{"mem":"0_1_1_25_1_0_\u202EneB"}})");
    // The leader renames their entry, beside Bo and the member stored behind a mark.
    const auto renames = [&](const std::string& name) {
        return Merge(
            "lead", "7",
            "{\"members\":" +
                TeamSeven(Json::Print(ValueMap{{"lead", "1_1_1_40_3_0_" + name}, {"mem", "0_1_1_25_1_0_\u202EneB"}})) +
                "}");
    };
    EXPECT_EQ(WireNames::ShownName("\u202EneB"), "neB");
    EXPECT_EQ(WireNames::NameKey("\u202EneB"), WireNames::NameKey("neB"));
    for (const char* name : {"neB", "NEB", "\u05E1B", "B\u05E1"})
        EXPECT_THAT(renames(name), testing::HasSubstr("a mate of the team holds that name")) << CodePoints(name);
    for (const char* name : {"Ben", "Ob", "\u05D1\u05DF", "\u0645\u0631\u064A\u0645 7", "7 \u0645\u0631\u064A\u0645"})
        EXPECT_EQ(renames(name), "") << CodePoints(name);
    // Right-to-left letters alone are read as they stand from the left too.
    EXPECT_EQ(WireNames::NameKey("\u05E1\u05D5"), WireNames::NameKey("lo"));
    EXPECT_EQ(WireNames::NameKey("\u0647\u0627"), WireNames::NameKey("lo"));
    EXPECT_NE(WireNames::NameKey("\u05D5\u05E1"), WireNames::NameKey("lo"));
    EXPECT_NE(WireNames::NameKey("\u05D1\u05DF"), WireNames::NameKey("\u05DF\u05D1"));
}

// Every look-alike that Unicode's confusables data knows reads as what it is drawn like: a name holding the one is
// the name holding the other. A character that the rules would let pass for another is named.
TEST(RuleNames, EveryConfusableReadsAsWhatItIsDrawnLike) {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* checker = uspoof_open(&status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const icu::Normalizer2* apart = icu::Normalizer2::getNFDInstance(status);
    std::vector<std::string> through;
    int confusables = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const int8_t type = u_charType(c);
        if (type == U_UNASSIGNED || type == U_SURROGATE || type == U_PRIVATE_USE_CHAR || type == U_CONTROL_CHAR)
            continue;
        const icu::UnicodeString one(c);
        icu::UnicodeString skeleton;
        uspoof_getSkeletonUnicodeString(checker, 0, one, skeleton, &status);
        if (U_FAILURE(status) || skeleton == apart->normalize(one, status)) continue;
        ++confusables;
        std::string drawn, like, spelled;
        (icu::UnicodeString("Le") + one + "der").toUTF8String(drawn);
        skeleton.toUTF8String(spelled);
        // A character drawn from the right is drawn like its skeleton drawn from the right: among Latin letters,
        // that is the skeleton in the order it then stands from the left, each right-to-left run of it read back.
        const UCharDirection direction = u_charDirection(c);
        if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) {
            const std::vector<RichText::Character> laid = RichText::DrawnFromTheLeft("\u200F" + spelled);
            std::u32string among;
            for (size_t first = 0, end = 0; first < laid.size(); first = end) {
                end = first + 1;
                while (end < laid.size() && laid[end].level % 2 == laid[first].level % 2) ++end;
                std::u32string run;
                for (size_t i = first; i < end; ++i) run += laid[i].code;
                if (laid[first].level % 2 == 1) std::ranges::reverse(run);
                among += run;
            }
            spelled = Strings::EncodeUtf8(among);
        }
        like = "Le" + spelled + "der";
        if (WireNames::NameKey(drawn) != WireNames::NameKey(like)) through.push_back(Format("U+{0:X4}", int(c)));
    }
    uspoof_close(checker);
    EXPECT_GT(confusables, 5'000) << "the confusables data";
    through.resize(std::min<size_t>(through.size(), 30));
    EXPECT_TRUE(through.empty()) << "let pass for what they are drawn like: " << Strings::Join(through, " ");
}

namespace {

// Moves the clock on from where the test started, as the rules read it.
// Its rows go at most ten minutes on, within the day their cups are named by: started that far before the day's end
// when it is later than that.
struct Clock {
    static constexpr int64_t kDayMs = 86'400'000;
    static constexpr int64_t kRowsSpanMs = 15 * 60'000;
    int64_t start = std::min(WallClock::NowMs(), WallClock::NowMs() / kDayMs * kDayMs + kDayMs - kRowsSpanMs);
    void At(int64_t seconds) const { WallClock::Simulate(start + seconds * 1000); }
};

// What the store remembers, made `days` older, and what it forgets of it at that age.
void AgeTheStore(RuleBook& r, int days) {
    r.store.Connection().Run("UPDATE drawers SET made = made - make_interval(days => $1)", {std::to_string(days)});
    Store::ForgetOldChanges(r.store.Connection());
}

// "mem" leaves team 7 as their game writes it, with `left` in the team's treasure of members who left.
std::string MemLeaves(RuleBook& r, int64_t left) {
    return r.Merge("mem", "7",
                   Format(R"({{"members":{{"lead":"1_1_1_40_3_0_Ann","co":"2_1_1_30_2_0_Bo"}},"memberNum":2,
                              "memberDatas":{{"lead":"a","co":"b"}},"leftMemberTreasureScore":{0}}})",
                          left));
}

}

// Every figure a player earns is bounded from their own start and its previous value, beside the honest roads that
// reach the same figures: a level and keys climb no faster than levels are won since they were last written (a
// player back from weeks offline has the weeks; a device behind another writes less), and so do a member's entry
// and the team's score that follow them; a cup's cups count from the player's own entry into it; a ladder row
// climbs from the player's previous rows; the treasure of members who left comes with their leaving; helps are the
// helps given; a member's event scores climb as levels are won.
TEST_F(RuleBook, EachFigureIsBoundedFromThePlayersOwnStartAndItsPreviousValue) {
    Rules::Limits limits = Rules::CurrentLimits();
    limits.ladderTotals = {3,  6,   10,  15,  20,  26,  32,  39,  46,  54,  62,  71,  80,
                           90, 100, 111, 122, 134, 146, 159, 172, 186, 200, 215, 230, 270};
    // A treasure two days in: a week's worth of its levels is far more than the forgery below.
    limits.events[Rules::kTeamTreasureEvent] = {WallClock::NowMs() / 1000 - 2 * 86'400, 7 * 86'400, 3 * 86'400};
    Rules::SetLimits(limits);
    const int64_t keys = limits.keysPerLevel;
    static const Clock clock;
    const auto record = [](int64_t level, int64_t keys) { return Format(R"({{"L":{0},"K":{1}}})", level, keys); };
    const Case kCases[] = {
        {"a new account's level and keys: its first, then as fast as levels are won",
         [&](RuleBook& r) {
             clock.At(0);
             const std::string first = r.Update("newbie", "UserData/newbie", record(40, 3));
             clock.At(10);
             return first + EachRefused({r.Update("newbie", "UserData/newbie", record(1201, 3)),
                                         r.Update("newbie", "UserData/newbie", record(40, 7206)),
                                         r.Update("newbie", "UserRankData/newbie", record(1201, 7206))});
         },
         [&](RuleBook& r) {
             clock.At(0);
             const std::string first = r.Update("newbie", "UserData/newbie", record(40, 3));
             clock.At(15);
             return first + r.Update("newbie", "UserData/newbie", record(41, 3 + keys)) +
                    r.Update("newbie", "UserRankData/newbie", record(41, 3 + keys));
         }},
        {"a player back from weeks offline at level 300, a save restored on a new device, one account on two devices",
         [&](RuleBook& r) {
             clock.At(0);
             const std::string first = r.Update("mem", "UserData/mem", record(20, 0));
             clock.At(3'600);
             return first + r.Update("mem", "UserData/mem", record(300, 0));
         },
         [&](RuleBook& r) {
             clock.At(0);
             std::string verdicts = r.Update("mem", "UserData/mem", record(20, 0));
             clock.At(21 * 86'400);
             verdicts += r.Update("mem", "UserData/mem", record(300, 40));
             // The restored save, and a second device behind the first, write what they hold.
             verdicts += r.Update("mem", "UserData/mem", record(280, 12));
             clock.At(21 * 86'400 + 20);
             return verdicts + r.Update("mem", "UserData/mem", record(301, 40 + keys)) +
                    r.Update("mem", "UserData/mem", record(300, 40));
         }},
        {"a member's entry follows their level, and the team's score its members'",
         [&](RuleBook& r) {
             clock.At(0);
             const std::string first = r.Update("mem", "UserData/mem", record(25, 1));
             clock.At(10);
             return first + EachRefused({r.Merge("mem", "7",
                                                 "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_1201_1_0_Cy"})") + "}"),
                                         r.Update("mem", "Team/7", R"({"s":8407})")});
         },
         [&](RuleBook& r) {
             clock.At(0);
             std::string verdicts = r.Update("mem", "UserData/mem", record(25, 1));
             clock.At(15);
             // The game writes the team's entry from its own level before its entry reaches the document.
             verdicts += r.Update("mem", "UserData/mem", record(26, 1)) +
                         r.Update("mem", "Team/7", Format(R"({{"s":{0}}})", 40 + 3 + 30 + 2 + 26 + 1));
             return verdicts + r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_26_1_0_Cy"})") + "}");
         }},
        {"a cup's cups count from the player's own entry into it",
         [&](RuleBook& r) {
             clock.At(0);
             const std::string joined = r.Group("co", "/Cup_New/CUPDAY", R"({"GroupPlayerNum_2":103})");
             clock.At(5);
             return joined + r.Group("co", "/Cup_New/CUPDAY/2/3", R"({"3":"Bo_1_1_0_0_5_5000|co"})");
         },
         [&](RuleBook& r) {
             clock.At(0);
             std::string verdicts = r.Group("co", "/Cup_New/CUPDAY", R"({"GroupPlayerNum_2":103})") +
                                    r.Group("co", "/Cup_New/CUPDAY/2/3", R"({"3":"Bo_1_1_0_0_5_3|co"})");
             clock.At(600);
             return verdicts + r.Group("co", "/Cup_New/CUPDAY/2/3", R"({"3":"Bo_1_1_0_0_5_200|co"})");
         }},
        {"a ladder row climbs from the player's previous rows, the week's start and the levels they won in it",
         [&](RuleBook& r) {
             clock.At(0);
             const std::string ladder = "LadderTournamentData/" + Week() + "/mem";
             std::string verdicts = r.Update("mem", "UserData/mem", record(20, 0));
             const std::string never = r.Update("mem", ladder, R"({"L":26,"P":40})");
             // A player no level of whose the server saw won.
             const std::string unplayed =
                 r.Update("newbie", "LadderTournamentData/" + Week() + "/newbie", R"({"L":1,"P":10})");
             clock.At(150);
             verdicts += r.Update("mem", "UserData/mem", record(30, 0)) + r.Update("mem", ladder, R"({"L":3,"P":10})");
             clock.At(210);
             if (!verdicts.empty()) return StepFailed("the first row", verdicts);
             return EachRefused({never, unplayed, r.Update("mem", ladder, R"({"L":3,"P":400})"),
                                 r.Update("mem", ladder, R"({"L":3,"P":11})"),
                                 r.Update("mem", ladder, R"({"L":20,"P":14})")});
         },
         [&](RuleBook& r) {
             clock.At(0);
             const std::string ladder = "LadderTournamentData/" + Week() + "/mem";
             std::string verdicts = r.Update("mem", "UserData/mem", record(20, 0));
             clock.At(150);
             verdicts += r.Update("mem", "UserData/mem", record(30, 0)) + r.Update("mem", ladder, R"({"L":3,"P":10})");
             clock.At(700);
             // Levels of the level pass give keys and no level.
             verdicts +=
                 r.Update("mem", "UserData/mem", record(45, 0)) + r.Update("mem", "UserData/mem", record(45, 15));
             verdicts += r.Update("mem", ladder, R"({"L":9,"P":40})");
             // The next week starts at the tier held.
             clock.At(4 * 86'400);
             verdicts += r.Update("mem", "UserData/mem", record(46, 15));
             return verdicts + r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"L":9,"P":1})");
         }},
        {"a player back after five months writes the tier they left with, and climbs from it as levels are won",
         [&](RuleBook& r) {
             clock.At(0);
             std::string verdicts = r.Update("mem", "UserData/mem", record(20, 0));
             clock.At(150);
             verdicts += r.Update("mem", "UserData/mem", record(30, 0)) +
                         r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"L":3,"P":10})");
             clock.At(150 * 86'400);
             AgeTheStore(r, 150);
             const std::string ladder = "LadderTournamentData/" + Week() + "/mem";
             verdicts += r.Update("mem", "UserData/mem", record(300, 0));
             clock.At(150 * 86'400 + 15);
             verdicts += r.Update("mem", "UserData/mem", record(301, 0)) + r.Update("mem", ladder, R"({"L":3,"P":1})");
             clock.At(150 * 86'400 + 60);
             if (!verdicts.empty()) return StepFailed("the tier held", verdicts);
             return r.Update("mem", ladder, R"({"L":20,"P":14})");
         },
         [&](RuleBook& r) {
             clock.At(0);
             std::string verdicts = r.Update("mem", "UserData/mem", record(20, 0));
             clock.At(150);
             verdicts += r.Update("mem", "UserData/mem", record(30, 0)) +
                         r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"L":3,"P":10})");
             clock.At(150 * 86'400);
             AgeTheStore(r, 150);
             // Back at the level they left with: the first record since the store forgot them is taken as it stands.
             verdicts += r.Update("mem", "UserData/mem", record(300, 0));
             clock.At(150 * 86'400 + 15);
             verdicts += r.Update("mem", "UserData/mem", record(301, 0));
             return verdicts + r.Update("mem", "LadderTournamentData/" + Week() + "/mem", R"({"L":3,"P":1})");
         }},
        {"the treasure of members who left comes with their leaving, by what they held",
         [](RuleBook& r) { return r.Merge("mem", "7", R"({"leftMemberTreasureScore":5184300})"); },
         [](RuleBook& r) {
             r.Seed(DbPath("/TeamData/Team/0/7"), R"({"memberDatas":{"lead":"a","co":"b","mem":"1_0_2_300_0"}})");
             return MemLeaves(r, 300) +
                    r.Merge("lead", "7", R"({"lastLeftMemberTreasureScore":300,"leftMemberTreasureScore":0})");
         }},
        {"a member's helps are the helps they gave",
         [](RuleBook& r) {
             return r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_25_1_999999_Cy"})") + "}");
         },
         [](RuleBook& r) {
             LeadAsks(r);
             return r.Set("mem", "TeamData/7/LifeRequest/lead", Value(Parsed(R"({"I":"2","T":8,"C":1})"))) +
                    r.Merge("mem", "7", "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_25_1_3_Cy"})") + "}");
         }},
        {"a member's treasure climbs as the levels they win",
         [&](RuleBook& r) {
             clock.At(0);
             // No level of theirs won since the treasure began.
             const std::string unplayed =
                 r.Merge("mem", "7", R"({"memberDatas":{"lead":"a","co":"b","mem":"1_0_2_60"}})");
             std::string verdicts = r.Update("mem", "UserData/mem", record(20, 0));
             clock.At(150);
             verdicts += r.Update("mem", "UserData/mem", record(30, 0)) +
                         r.Merge("mem", "7", R"({"memberDatas":{"lead":"a","co":"b","mem":"1_0_2_60"}})");
             clock.At(600);
             if (!verdicts.empty()) return StepFailed("ten levels' treasure", verdicts);
             return EachRefused({unplayed,
                                 r.Merge("mem", "7", R"({"memberDatas":{"lead":"a","co":"b","mem":"1_0_2_50000"}})"),
                                 r.Merge("mem", "7", R"({"memberDatas":{"lead":"a","co":"b","mem":"1_0_2_66"}})")});
         },
         [&](RuleBook& r) {
             clock.At(0);
             std::string verdicts = r.Update("mem", "UserData/mem", record(20, 0));
             clock.At(150);
             verdicts += r.Update("mem", "UserData/mem", record(30, 0)) +
                         r.Merge("mem", "7", R"({"memberDatas":{"lead":"a","co":"b","mem":"1_0_2_60"}})");
             clock.At(750);
             // The member's entry climbs in the same write as the treasure its levels won.
             return verdicts + r.Merge("mem", "7",
                                       "{\"members\":" + TeamSeven(R"({"mem":"0_1_1_70_0_0_Cy"})") +
                                           R"(,"memberDatas":{"lead":"a","co":"b","mem":"1_0_2_300"}})");
         }},
    };
    for (const Case& row : kCases) {
        Reset();
        EXPECT_THAT(row.forged(*this), testing::HasSubstr("refused")) << row.row;
        Reset();
        EXPECT_EQ(row.legitimate(*this), "") << row.row;
    }
}

// How far a figure has come is one row of the store's however far it climbs: a player who wins levels for months
// leaves one, not one for each level.
TEST_F(RuleBook, AClimbingFigureKeepsOneRowOfTheStore) {
    const Clock clock;
    for (int level = 1; level <= 20; ++level) {
        clock.At(level * 20);
        ASSERT_EQ(Update("newbie", "UserData/newbie", Format(R"({{"L":{0}}})", level)), "") << level;
    }
    const PostgresRows rows = store.Connection().Run("SELECT count(*) FROM drawers WHERE counter = $1",
                                                     {std::string("Reached/level/newbie")});
    EXPECT_EQ(rows.Integer(0, 0), 1);
}

namespace {

// A member of team 7 writes their treasure of the running window into their activity entry, as their game writes
// it, beside what the entries the rules took hold.
struct OwnTreasure {
    RuleBook& r;
    ValueMap stored = Parsed(R"({"lead":"a","co":"b","mem":"c"})");
    std::string operator()(const std::string& member, int64_t points) {
        ValueMap datas = stored;
        datas[member] = Format("1_0_2_{0}", points);
        const std::string verdict = r.Merge(member, "7", Json::Print(ValueMap{{"memberDatas", datas}}));
        if (verdict.empty()) stored = datas;
        return verdict;
    }
};

}

// A team event's score comes from the levels won while its window ran: once it has closed (and the hour a device's
// clock may be behind), a first score is what the levels its member's game tells of gave, since a game that played
// the window offline tells of them when it is back, as long as its member was in the team then; and a member's game
// writes the score it took during the window again as it stands.
TEST_F(RuleBook, AFirstTeamEventScoreAfterItsWindowClosedComesFromLevelsWonWhileItRan) {
    Rules::Limits limits = Rules::CurrentLimits();
    const int64_t now = WallClock::NowMs() / 1000;
    // A treasure of three days that closed two hours ago.
    limits.events[Rules::kTeamTreasureEvent] = {now - 3 * 86'400 - 7'200, 7 * 86'400, 3 * 86'400};
    Rules::SetLimits(limits);
    const Clock clock;
    OwnTreasure treasure{*this};
    // Three hours before its close: the member's ten levels give their treasure.
    clock.At(-5 * 3'600);
    ASSERT_EQ(WonLevels(*this, "mem", 25, 10) + treasure("mem", 60), "");
    clock.At(0);
    ASSERT_EQ(WonLevels(*this, "lead", 40, 10), "");
    EXPECT_THAT(treasure("lead", 66), testing::HasSubstr("refused")) << "more than the levels gave";
    EXPECT_EQ(treasure("lead", 60), "") << "a first score after the close, of a window played offline";
    EXPECT_EQ(treasure("mem", 60), "") << "the score taken while it ran, again";
    // Half an hour after the close, a device whose clock is behind still plays it.
    clock.At(-2 * 3'600 + 1'800);
    EXPECT_EQ(WonLevels(*this, "co", 30, 1) + treasure("co", 6), "") << "within the hour";
}

// A won level adds to the running team event as many points as it gives keys (the level pass's), so the levels a
// member's level and keys show won bound their score by what those levels can have scored: a won level's keys at
// most for each climb of the level, and a point for each key, which a level of the level pass that a player who has
// won every level plays again gives alone. Each key counted as one more won level let one level score 42.
TEST_F(RuleBook, ATeamEventsScoreIsWhatTheLevelsWonCanScoreNotALevelForEachKey) {
    Rules::Limits limits = Rules::CurrentLimits();
    limits.events[Rules::kTeamTreasureEvent] = {WallClock::NowMs() / 1000 - 2 * 86'400, 7 * 86'400, 3 * 86'400};
    Rules::SetLimits(limits);
    const int64_t most = limits.keysPerLevel;
    const Clock clock;
    OwnTreasure treasure{*this};
    const auto record = [&](const std::string& member, int64_t level, int64_t keys) {
        return Update(member, "UserData/" + member, Format(R"({{"L":{0},"K":{1}}})", level, keys));
    };
    // Before the window: "mem" on the campaign, "lead" past its last level.
    clock.At(-8 * 86'400);
    ASSERT_EQ(record("mem", 25, 0) + record("lead", 1201, 0), "");
    // One won level with the most keys a level gives: its first score, and the next level's climb.
    clock.At(0);
    ASSERT_EQ(record("mem", 26, most), "");
    EXPECT_THAT(treasure("mem", 2 * most + 1), testing::HasSubstr("refused")) << "a first score";
    EXPECT_EQ(treasure("mem", most), "");
    clock.At(16);
    ASSERT_EQ(record("mem", 27, 2 * most), "");
    EXPECT_THAT(treasure("mem", 3 * most + 1), testing::HasSubstr("refused")) << "a climb";
    EXPECT_EQ(treasure("mem", 2 * most), "");
    // Levels of the level pass, by their keys alone.
    ASSERT_EQ(record("lead", 1201, 3), "");
    EXPECT_EQ(treasure("lead", 3), "");
    clock.At(60);
    ASSERT_EQ(record("lead", 1201, 3 + 2 * most), "");
    EXPECT_THAT(treasure("lead", 4 + 2 * most), testing::HasSubstr("refused"));
    EXPECT_EQ(treasure("lead", 3 + 2 * most), "");
}
