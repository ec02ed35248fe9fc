// A GM panel's fresh start of an event begins its run again, and the run begun again pays again: the notes of what
// the run paid go with it, those of the event alone. Kept, they held back the replayed run's top item, stages and
// boxes, since a run reopened in the same period has the same end.
#include "engine/core/Time.h"
#include "game/config/CfgFiles.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogMainAlert_GM.h"
#include "game/events/balloon_race/RaceGMPanels.h"
#include "game/events/ladder/LadderGM.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeViewGM.h"
#include "game/events/merge/gen3/Merge3ViewGM.h"
#include "game/events/merge/gen4/Merge4ViewGM.h"
#include "game/events/merge/gen5/Merge5ViewGM.h"
#include "game/events/merge/gen6/Merge6ViewGM.h"
#include "game/events/mission/MissionPanels.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"

#include <gtest/gtest.h>

namespace {

struct FreshStart {
    std::string_view panel;
    Ref<Base_GM> (*make)();
    const GMHandlers& (*table)();
    ActivityType type;
    int part; // what a claim of the run notes: the top item, a stage, a box
};

template <class P>
Ref<Base_GM> Make() {
    return Node::Create("Panel")->AddComponent<P>();
}

const FreshStart kFreshStarts[] = {
    {"MergeView_GM", &Make<MergeView_GM>, &MergeView_GM::Table, ActivityType::Merge, MergeU::kTopItemPart},
    {"Merge2View_GM", &Make<MergeView2_GM>, &MergeView2_GM::Table, ActivityType::Merge2, MergeU::kTopItemPart},
    {"Merge3View_GM", &Make<MergeView3_GM>, &MergeView3_GM::Table, ActivityType::Merge3, MergeU::kTopItemPart},
    {"Merge4View_GM", &Make<Merge4View_GM>, &Merge4View_GM::Table, ActivityType::Merge4, MergeU::kTopItemPart},
    {"Merge5View_GM", &Make<Merge5View_GM>, &Merge5View_GM::Table, ActivityType::Merge5, 3},
    {"Merge6View_GM", &Make<Merge6View_GM>, &Merge6View_GM::Table, ActivityType::Merge6, 2},
    {"Mission1MainAlert_GM", &Make<Mission1MainAlert_GM>, &Mission1MainAlert_GM::Table, ActivityType::Mission1, 5},
    {"Mission2MainAlert_GM", &Make<Mission2MainAlert_GM>, &Mission2MainAlert_GM::Table, ActivityType::Mission2, 1},
    {"RankAlert_GM", &Make<RankAlert_GM>, &RankAlert_GM::Table, ActivityType::LadderTournament, 1},
    {"BalloonDogMainAlert_GM", &Make<BalloonDogMainAlert_GM>, &BalloonDogMainAlert_GM::Table, ActivityType::BalloonDog,
     1},
    {"BalloonRaceMainAlert_GM", &Make<BalloonRaceMainAlert_GM>, &BalloonRaceMainAlert_GM::Table,
     ActivityType::BalloonRace, 1},
    {"CumulativeWinsMainAlert_GM", &Make<CumulativeWinsMainAlert_GM>, &CumulativeWinsMainAlert_GM::Table,
     ActivityType::CumulativeWins, 1},
};

TEST(PanelFreshStarts, TheRunBegunAgainPaysAgainAndNoOtherEventsNotesGo) {
    WallClock::Simulate(DateTime(2026, 6, 10, 12).Stamp());
    CfgFiles::LoadAll();
    PlayerServer::Init();
    ActivityMgr::Init();
    const int64_t end = TimeU::Now() + 3600 * 1000;
    const ActivityType bystander = ActivityType::OneOnOne;
    for (const FreshStart& c : kFreshStarts) {
        SCOPED_TRACE(c.panel);
        PlayerData::GetActivityData().OpenActivity(c.type, end);
        PlayerData::NoteRunPaid(c.type, "2_100", c.part, end);
        PlayerData::NoteRunPaid(bystander, "2_100", 0, end);
        ASSERT_TRUE(PlayerData::IsRunPaid(c.type, c.part, end));
        const Ref<Base_GM> panel = c.make();
        c.table().clicks.at("OnClick_Reset")(*panel);
        EXPECT_FALSE(PlayerData::IsRunPaid(c.type, c.part, end));
        EXPECT_TRUE(PlayerData::IsRunPaid(bystander, 0, end));
    }
}

}
