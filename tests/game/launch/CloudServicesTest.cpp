/*
 * Drives cloud saves, remote settings and analytics through a test driver and reads back what they
 * did. Most tests open the stage and start the services with Start, then call the managers and
 * step time on. Answers to saves and set-ups gather in one shared list in order of arrival, loads
 * are waited for and turned into text, and events are read back from a log in the data folder.
 * Reading events also empties the log, so an early TakeEvents call discards what start-up itself
 * reported.
 */
#include "game/core/FirebaseMgr.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/scene/Node.h"
#include "engine/storage/Files.h"
#include "game/core/AppsFlyerMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "lab/Driver.h"
#include "services/Services.h"
#include "services/auth/SignInService.h"
#include "services/core/ServiceLink.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The note callback captures the fixture itself, so it must not be called after the fixture is
// gone. It can be handed to several requests at once, and the order and length of answers then
// show which of them were answered and how often.
struct CloudServices : testing::Test {
    Driver driver;
    std::vector<bool> answers;
    const Callback<bool> note = Unowned([this](bool answer) { answers.push_back(answer); });

    void Start() {
        driver.OpenStage();
        FirebaseMgr::InitCrashlitics();
        driver.Step(5);
    }

    // Those since the last call, each as its name and parameters.
    static std::vector<std::string> TakeEvents() {
        // The log holds one JSON object per line. A missing file counts as empty text and gives no
        // events, so the call is valid before anything was logged.
        const std::string path = Os::DataFolder() + "/services/analytics.jsonl";
        std::vector<std::string> events;
        for (const std::string& line : Strings::Words(Files::Read(path).value_or(""), "\n")) {
            const Value entry = Json::Parse(line).value();
            events.push_back(ToText(entry.Member("event")) + ToText(entry.Member("parameters")));
        }
        // Without the removal the next call would return the same events again.
        Files::Remove(path);
        return events;
    }

    std::string Load(const std::string& account) {
        std::string loaded;
        // An empty text means that no answer has come yet. That works because each answer leaves
        // some text: even an empty save prints as {}, and a refusal becomes the word failed.
        FirebaseMgr::LoadFromServer(account, Unowned([&loaded](bool success, const ValueMap& save) {
                                        loaded = success ? Json::Print(save) : "failed";
                                    }));
        // A read comes after the saves asked before it, which are written aside.
        driver.WaitUntil("the answer", [&] { return !loaded.empty(); });
        return loaded;
    }
};

}

TEST_F(CloudServices, AFailedSetUpAnswersOnlyTheLatestCallerAndRefusesSaves) {
    ServiceLink::Set(Service::Cloud, {.failing = true});
    // The second Init takes the place of this callback before set-up ends, so being called at all
    // fails the test.
    FirebaseMgr::Init([] { FAIL(); });
    FirebaseMgr::Init(note);
    Start();
    FirebaseMgr::Init(note);
    FirebaseMgr::SaveToServer("guest", {{"k", 1}}, note);
    // The three answers belong to the Init that was pending when set-up failed, the Init asked
    // after the failure, and the save.
    EXPECT_THAT(answers, ElementsAre(false, false, false));
    EXPECT_FALSE(FirebaseMgr::IsRemoteCfgFetched());
}

TEST_F(CloudServices, SavesMergeAndOnlyTheOwnersAreWithinReach) {
    Start();
    EXPECT_EQ(Load("guest"), "{}");
    // The second save names only coins, so the merged result has coins 2 and still holds retired
    // 1. A save that replaced the whole document would lose retired.
    FirebaseMgr::SaveToServer("guest", {{"retired", 1}, {"coins", 1}}, note);
    FirebaseMgr::SaveToServer("guest", {{"coins", 2}}, note);
    // An empty name, a name with slashes and another player's account are each refused, for saving
    // as well as for loading.
    for (const char* account : {"", "guest/a/b", "Account_1_1"}) {
        FirebaseMgr::SaveToServer(account, {{"coins", 9}}, note);
        EXPECT_EQ(Load(account), "failed");
    }
    EXPECT_EQ(Load("guest"), R"({"retired":1,"coins":2})");
    // Eleven seconds go past the ten-second limit on a save, so a second answer from that limit
    // would show up here as a sixth entry.
    driver.Wait(11);
    EXPECT_THAT(answers, ElementsAre(true, true, false, false, false));
    FirebaseMgr::DeletToServer("guest");
    EXPECT_EQ(Load("guest"), "{}");
}

TEST_F(CloudServices, OnlyARefusalOfTheSaveInUseCountsAsTheInstallLosingIt) {
    Start();
    SignInService& signIn = *Services::Get().signIn;
    const std::string own = signIn.CurrentAccount();
    // This account is refused too, but it is not the one in use, so the refusal must leave the
    // flag alone. The same load raises the flag once UseAccount has switched to it.
    EXPECT_EQ(Load("Account_1_other"), "failed"); // another player's, read for their card
    EXPECT_FALSE(FirebaseMgr::IsCloudSaveRefused());
    signIn.UseAccount("Account_1_other");
    EXPECT_EQ(Load("Account_1_other"), "failed");
    EXPECT_TRUE(FirebaseMgr::IsCloudSaveRefused());
    signIn.UseAccount(own);
    // A successful load of the account in use clears the flag again.
    EXPECT_EQ(Load(own), "{}");
    EXPECT_FALSE(FirebaseMgr::IsCloudSaveRefused());
}

TEST_F(CloudServices, ASlowSaveFailsOnceAfterTenSeconds) {
    Start();
    // The reply would arrive after 12 seconds. The checks fall at 9.9, 10.1 and 13.1 seconds:
    // nothing yet, one failure from the time limit, and still one after the late reply, which must
    // not be reported as well.
    ServiceLink::Set(Service::Documents, {.delay = 12});
    FirebaseMgr::SaveToServer("guest", {{"k", 1}}, note);
    driver.Wait(9.9f);
    EXPECT_THAT(answers, IsEmpty());
    driver.Wait(0.2f);
    EXPECT_THAT(answers, ElementsAre(false));
    driver.Wait(3);
    EXPECT_THAT(answers, ElementsAre(false));
}

TEST_F(CloudServices, RevenueEventsFireAsTheirThresholdsAreCrossed) {
    // The settings have to be in place before Start, which brings the services up.
    Files::Write(Os::DataFolder() + "/remote_config.json",
                 R"({"top40Threshold": 20, "top30Threshold": 30, "top20Threshold": 40, "top10Threshold": 50})");
    Start();
    TakeEvents();
    // The running total goes 12, 13, 21. It passes 10 at the first call and 20 at the third, and
    // each event carries the threshold and not the total.
    for (const double revenue : {12, 1, 8}) FirebaseMgr::LogAdLTV_OneDay_Top(revenue);
    EXPECT_THAT(TakeEvents(), ElementsAre(R"(AdLTV_OneDay_Top50Percent{"value":10.0,"currency":"USD"})",
                                          R"(AdLTV_OneDay_Top40Percent{"value":20.0,"currency":"USD"})"));

    // The first event carries 30 + 25 = 55. The 2 that follows is held until the first call after
    // the clock has moved eight days, and the 3 of that call is not part of the value sent.
    for (const double revenue : {30, 25, 2}) FirebaseMgr::LogADValueThreshold_D7(revenue);
    driver.MoveClock(8 * 24 * 3600);
    FirebaseMgr::LogADValueThreshold_D7(3);
    EXPECT_THAT(TakeEvents(),
                ElementsAre(testing::HasSubstr(R"("value":55.00)"), testing::HasSubstr(R"("value":2.0)")));

    FirebaseMgr::Market_IAPrevenue(1);
    // The first purchase sends two events and an equal second one sends a single event, so one of
    // the two is reported just once.
    EXPECT_EQ(TakeEvents().size(), 2u);
    FirebaseMgr::Market_IAPrevenue(1);
    EXPECT_EQ(TakeEvents().size(), 1u);
}

TEST_F(CloudServices, EventsFillInEmptyValuesAndStayHomeInDevelopment) {
    Start();
    TakeEvents();
    EventMgr::RuvEvent("Bare");
    EventMgr::RuvEvent2("Key", "K1");
    EventMgr::RuvEvent4("Map", {{"K1", ""}});
    EventMgr::RuvEventShopKind("Shop", "K1", "x", false);
    // With this value events are no longer logged, so Unsent must be missing from the list below.
    QVConst::kDebugMode = 0;
    EventMgr::RuvEvent("Unsent");
    EXPECT_THAT(TakeEvents(),
                ElementsAre("Bare{}", R"(Key{"K1":-1})", R"(Map{"K1":"0"})", R"(Shop{"K1":"x","shop_kind":"0"})"));
}

TEST_F(CloudServices, TheFirstLaunchsCampaignWaitsForTheServicesAndIsSentOnce) {
    // The campaign data arrives before the services are started, which is why this test does
    // without Start. The event has to be kept for the second that passes before InitCrashlitics
    // and then be sent one time. Absent fields are filled in as Empty, and the number 7 goes out
    // as text.
    const auto listener = Node::Create("Attribution")->AddComponent<AppsFlyerObjectScriptNew>();
    listener->onConversionDataSuccess(R"({"is_first_launch": "True", "campaign_id": 7})");
    driver.Wait(1);
    FirebaseMgr::InitCrashlitics();
    driver.Wait(1);
    EXPECT_THAT(TakeEvents(),
                ElementsAre(R"(AF_onConversionDataSuccess{"campaign":"Empty","campaign_id":"7","af_status":"Empty"})"));
}
