// An ended event whose end waits at home for a read (a cup's final standings; a team's record and its week's
// standings) and is offered again when the read arrives. The read is held back and arrives before home has looked at
// its pop-ups, during their walk, after it, after the player has opened another window, twice, or fails; each way the
// end shows once, and its claim pays once.
#include "lab/Driver.h"
#include "lab/EventLedger.h"
#include "lab/HeldAnswers.h"
#include "lab/Popups.h"

#include "engine/core/Format.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/level_cup/LevelCupHelper.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/SceneMgr.h"
#include "services/rules/WireNames.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace {

ActivityData& Activities() { return PlayerData::GetActivityData(); }
int EventState(ActivityType type) { return Activities().GetActivityInfo(type).State; }

// The way an event's end waits at home, and what the test does to bring it about.
struct Road {
    std::string name;
    ActivityType type;
    std::string window;
    // The reads the end waits for.
    std::string reads;
    // Before the visit home: the player has joined the event, which has ended since.
    void (*joinedAndEnded)(Driver& driver);
    // A failed read counts as the last: the newest cups' storage notes a read's start even when it fails, so the
    // standings last read stand as final. Else the next visit reads again.
    bool failedReadIsFinal = false;
};

// A cup on that storage that the player joined an hour before its end by winning cups, its standings last read then.
template <ActivityType type, int storage>
void JoinedCupThatEnded(Driver& driver) {
    constexpr bool isHamburger = type == ActivityType::LevelCup2;
    driver.SaveAtSecondRoom(60);
    driver.Launch();
    GameMgr::HadDownloadedActivityList.push_back(int(type));
    Activities().OpenActivity(type, TimeU::Now() + 3'600'000);
    (isHamburger ? Activities().LevelHamburgerCupVersion : Activities().LevelCupVersion) = storage;
    Activities().SaveData();
    (isHamburger ? LevelHamburgerCupHelper::AddMyCup : LevelCupHelper::AddMyCup)(30);
    driver.WaitUntil("the player's row in a group", [] {
        return !(isHamburger ? Activities().HamburgerCupRankId : Activities().CupRankId).empty() &&
               (isHamburger ? Activities().LevelHamburgerCupStart : Activities().LevelCupStart) == 1;
    });
    driver.Wait(2);
    driver.MoveClock(3'600 + 10);
}

const Road kLevelCup{"LevelCup",
                     ActivityType::LevelCup,
                     "LevelCupAlert",
                     WireNames::kCupDocumentsNew,
                     &JoinedCupThatEnded<ActivityType::LevelCup, 5>,
                     true};
const Road kLevelCupOwnerless{"LevelCupOwnerless", ActivityType::LevelCup, "LevelCupAlert", WireNames::kCupDocuments,
                              &JoinedCupThatEnded<ActivityType::LevelCup, 3>};
const Road kHamburgerCup{"HamburgerCup",
                         ActivityType::LevelCup2,
                         "LevelHamburgerCupAlert",
                         WireNames::kHamburgerCupDocumentsNew,
                         &JoinedCupThatEnded<ActivityType::LevelCup2, 5>,
                         true};

// When the held reads arrive.
ENUM(Moment, BeforeTheCheck, InTheWalk, AfterTheWalk, AfterAnotherWindow, Twice, Failed);

class LateEnds : public testing::TestWithParam<std::tuple<Road, Moment>> {
protected:
    const Road& road = std::get<0>(GetParam());
    const Moment moment = std::get<1>(GetParam());

    void VisitHome() {
        GameMgr::PopAlertOver = false;
        SceneMgr::Instance()->LoadScene(SceneName::kMain);
    }

    // Passes the visit's other pop-ups by, and claims the end each time its window comes.
    void Walk() {
        WalkThePopups(driver, 150, [&](const std::string& top) {
            if (top == road.window) {
                if (const Ref<BaseAlert> window = driver.Window(top); window != shown) {
                    shown = window;
                    ++ends;
                }
                // What the claim pays counts from the end's first showing: before it, the event's record changed
                // with the visit's other payments.
                if (!claims) {
                    claims.emplace(EventLedger::Kept::Payments);
                    claims->Look(false);
                    claims->LookAtEveryCommit();
                }
                if (moment == Moment::Twice) held->Release();
                driver.Wait(2);
                driver.Tap(road.window + "/clainmBtn");
                return false;
            }
            PassBy(driver, top, tries[top]++);
            return false;
        });
    }

    Driver driver;
    std::optional<HeldAnswers> held;
    Ref<BaseAlert> shown;
    int ends = 0;
    std::map<std::string, size_t> tries;
    std::optional<EventLedger::Claims> claims;
};

}

TEST_P(LateEnds, TheEndShowsOnceAndItsClaimPaysOnce) {
    road.joinedAndEnded(driver);
    held.emplace(road.reads);
    bool arrivedBeforeTheCheck = false;
    switch (moment) {
    case Moment::BeforeTheCheck:
        held->ReleaseWhen([&] {
            if (held->Caught() == 0) return false;
            arrivedBeforeTheCheck = !HomeQueueChecked();
            return true;
        });
        break;
    case Moment::InTheWalk:
        held->ReleaseWhen([&] { return HomeQueueChecked() && !HomeWalkEnded() && driver.PopupCount() > 0; });
        break;
    case Moment::AfterTheWalk: held->ReleaseWhen(HomeWalkEnded); break;
    case Moment::Failed: held->FailWhen(HomeQueueChecked); break;
    case Moment::Twice:
    case Moment::AfterAnotherWindow: break;
    }
    VisitHome();
    driver.WaitForScene("MainScene");
    // One answer in the walk, the next while the end's window shows.
    if (moment == Moment::Twice) held->Release(1);
    Walk();
    ASSERT_TRUE(HomeWalkEnded()) << driver.Describe();
    if (moment == Moment::BeforeTheCheck) EXPECT_TRUE(arrivedBeforeTheCheck);
    if (moment == Moment::AfterAnotherWindow) {
        ASSERT_EQ(ends, 0) << "the standings are still on their way";
        driver.Tap("MainSceneUI/Setting");
        driver.WaitForWindow("SettingAlert");
        held->Release();
        driver.Wait(3);
        EXPECT_EQ(driver.PopupNames().back(), "SettingAlert") << "the end waits for the window the player opened";
        driver.PressBack();
        Walk();
    }
    if (moment == Moment::Failed) {
        EXPECT_EQ(ends, road.failedReadIsFinal ? 1 : 0) << "the visit goes on without the standings";
        // The network is back for the next visit.
        held->Release();
        VisitHome();
        driver.WaitForScene("MainScene");
        Walk();
    }
    EXPECT_EQ(ends, 1) << "in the visit the standings came to\n" << held->Describe() << "\n" << driver.Describe();
    // And none on the next visit.
    VisitHome();
    driver.WaitForScene("MainScene");
    Walk();
    EXPECT_EQ(ends, 1) << held->Describe() << "\n" << driver.Describe();
    EXPECT_EQ(EventState(road.type), 0) << "the claim closes the event";
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->Counts().contains(road.type) ? claims->Counts().at(road.type) : 0, 1)
        << EventLedger::Claims::Describe(claims->Counts());
}

INSTANTIATE_TEST_SUITE_P(, LateEnds,
                         testing::Combine(testing::Values(kLevelCup, kLevelCupOwnerless, kHamburgerCup),
                                          testing::ValuesIn(EnumValues<Moment>())),
                         [](const testing::TestParamInfo<LateEnds::ParamType>& info) {
                             return std::get<0>(info.param).name + EnumName(std::get<1>(info.param));
                         });
