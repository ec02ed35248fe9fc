// A game launched on the embedded databases, with the player's own team when a test wants one, and the reads and
// writes a test needs to put other players' rows in place the way their own games would write them.
#pragma once

#include "lab/Driver.h"

#include "game/core/FirebaseMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamEventGroups.h"
#include "game/social/TeamRecords.h"
#include "services/Services.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

class CloudWorld : public testing::Test {
protected:
    // Launches the saved game and waits until both cloud services answer.
    void LaunchOnline() {
        driver.Launch();
        driver.WaitUntil("the cloud services",
                         [] { return FirebaseMgr::IsReady() && FirebaseMgr::IsFirestoreReady(); });
    }
    // The player founds the team "Larks"; the test stops here if the backend refuses it.
    void FoundTeam() {
        std::optional<bool> made;
        FirebaseDbMgr::CreateTeam("Larks", 3, "", 1, 0, 0, Unowned([&made](bool ok) { made = ok; }));
        driver.WaitUntil("the team", [&] { return made.has_value(); });
        ASSERT_TRUE(*made);
    }

    Value Read(std::string_view path) {
        std::optional<Result<Snapshot>> answer;
        Services::Get().jobRealtime->Get(DbPath(path),
                                         Unowned([&answer](const Result<Snapshot>& read) { answer = read; }));
        driver.WaitUntil(path, [&] { return answer.has_value(); });
        return answer->value.value;
    }
    void Put(std::string_view path, Value value) {
        bool done = false;
        Services::Get().jobRealtime->Commit(DbPath(path), std::move(value), std::nullopt,
                                            Unowned([&done](const Result<bool>&) { done = true; }));
        driver.WaitUntil(path, [&] { return done; });
    }
    Document ReadDocument(std::string_view path) {
        std::optional<Result<Document>> answer;
        Services::Get().jobDocuments->Get(DbPath(path),
                                          Unowned([&answer](const Result<Document>& read) { answer = read; }));
        driver.WaitUntil(path, [&] { return answer.has_value(); });
        return answer->value;
    }
    void PutDocument(std::string_view path, ValueMap fields) {
        bool done = false;
        Services::Get().jobDocuments->Write(DbPath(path), DocumentWrite::MergeFields(std::move(fields)),
                                            Unowned([&done](const Status&) { done = true; }));
        driver.WaitUntil(path, [&] { return done; });
    }

    // A second member joins the player's team, "Mate", with no points in any event unless `activity` (a member's
    // record of the events) says so; written to the team's document, where the events' windows read the team.
    void PutMate(const std::string& activity = "") {
        TeamData& team = *FirebaseDbMgr::myTeamData();
        team.members["mate"] = "0_1_1_40_0_0_Mate";
        if (!activity.empty()) team.memberDatas["mate"] = activity;
        ValueMap members, activities;
        for (const auto& [id, text] : team.members) members[id] = text;
        for (const auto& [id, text] : team.memberDatas) activities[id] = text;
        PutDocument(WireNames::PathOf({"", WireNames::kTeamData, WireNames::kTeams, WireNames::kTeamsFolder,
                                       std::to_string(team.id)}),
                    {{WireNames::TeamDocument::kMembers, members},
                     {WireNames::TeamDocument::kMemberCount, int(team.members.size())},
                     {WireNames::TeamDocument::kActivities, activities}});
    }
    // Another team, "Hawks" with one point, in the group the player's team was placed in (the battle's or the
    // tournament's), as a server's group holds others.
    void PutRivalTeam(bool tournament) {
        const FirebaseDbMgr::TeamGroupBoard& board =
            tournament ? FirebaseDbMgr::TeamTournamentBoard() : FirebaseDbMgr::TeamBattleBoard();
        ASSERT_FALSE(board.docPath.empty()) << "the team was placed in no group";
        PutDocument(WireNames::PathOf({"", tournament ? WireNames::kTournamentGroups : WireNames::kBattleGroups}) +
                        "/" + board.docPath,
                    {{"30", "90_Hawks_05_1"}});
    }

    Driver driver;
};
