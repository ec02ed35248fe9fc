// The offers' banners over the out-of-moves window say the five more moves in each pack's own words; in the life
// store they speak of lives. A buy press counts for the tier on sale.
#include "engine/os/Os.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/holiday_gifts/HolidayGiftWindows.h"
#include "game/level/flow/end/StepReward.h"
#include "game/shop/CoinStoreU.h"
#include "game/ui/text/TextLabelEx.h"
#include "lab/Driver.h"
#include "lab/Script.h"

#include <gtest/gtest.h>

// Loads banner prefabs into a running game and checks what they show and what they log. The first
// test puts each banner in both places, out of moves and the life store, and compares its label
// with the language table. The second presses buy on one banner, with a tier running and then with
// none, and reads the analytics file after each press. In both, the place is set on the banner
// before the driver steps and the result is read.
TEST(GiftBanners, EachSaysTheFiveMovesInItsOwnWordsAndLivesInTheLifeStore) {
    Driver driver;
    driver.OpenStage();
    struct Case {
        std::string path;
        std::string movesLine;
    };
    const std::vector<Case> cases = {
        {"Assets/Res/Prefabs_remote/UI/PiggyBank/PiggyBankBanner", LanguageMgr::GetFormatText("2012222", {"5"})},
        {"Assets/Res/Prefabs_remote/UI/CoinChallenge/CoinChallengeBanner",
         LanguageMgr::GetFormatText("2012222", {"5"})},
        {"Assets/Res/Prefabs_remote/UI/NewYearGift/NewYearBanner", LanguageMgr::GetFormatText("2012022", {"5"})},
    };
    for (const Case& c : cases) {
        for (const bool inLifeStore : {false, true}) {
            SCOPED_TRACE(c.path + (inLifeStore ? " in the life store" : " out of moves"));
            const Ref<Node> banner = Instantiate(Template::Load(c.path));
            // The banner's own parts are searched by interface, so one loop serves all three
            // prefabs whatever their concrete classes.
            for (const Ref<Component>& part : banner->ComponentSpan())
                if (auto* offer = dynamic_cast<IPurchaseBanner*>(part.Get())) offer->SetInLifeStore(inLifeStore);
            driver.Step(2);
            const std::string shown = banner->FindDescendant("_descTxt")->GetComponent<TextLabelEx>()->TextStr();
            EXPECT_EQ(shown, inLifeStore ? LanguageMgr::GetText("2003051") : c.movesLine);
            // The equality above takes both sides from the same table, so it would also hold for a
            // moves line that lost its number; this looks for the 5 itself.
            EXPECT_NE(shown.find(inLifeStore ? "" : "5"), std::string::npos) << shown;
            DestroyNow(banner);
        }
    }
}

// A buy press in a banner counts for the tier on sale ("_2" past the first), and only while a tier runs.
TEST(GiftBanners, ABuyPressCountsForTheTierOnSaleOnlyWhileOneRuns) {
    Driver driver;
    Script::Run(driver, "open home:40; event close Spin; event close StoreReview; event close RemoveAds; wait 2");
    DebugMgr::DebugRuvEvent = true;
    const std::string sent = Os::DataFolder() + "/services/analytics.jsonl";
    // Set before the banner is made, so that it starts with the second tier already running.
    ActivityMgr::newYearType = ActivityType::NewYearGift2;
    const Ref<Node> banner = Instantiate(Template::Load("Assets/Res/Prefabs_remote/UI/NewYearGift/NewYearBanner"));
    const Ref<NewYearBanner> offer = banner->GetComponentInChildren<NewYearBanner>();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(CoinStoreU::GetNewYearProduct(ActivityType::NewYearGift2));
    offer->SetInLifeStore(true);
    driver.Step(2);
    // Steps a frame, then answers two things about the log: whether the second tier's mark is in
    // it, and whether a banner click is. A log not there counts as neither.
    const auto presses = [&] {
        driver.Step(1);
        const std::string log = Files::Read(sent).value_or("");
        return std::make_pair(log.find(R"("K3":"Life_2")") != std::string::npos,
                              log.find("Banner_Click") != std::string::npos);
    };
    Files::Remove(sent);
    offer->OnBuyBtnClick();
    EXPECT_EQ(presses(), std::make_pair(true, true));

    // Without this the first press's lines would still be found, and the tier's mark would seem to
    // be sent again.
    Files::Remove(sent);
    ActivityMgr::newYearType = ActivityType::None;
    offer->OnBuyBtnClick();
    EXPECT_EQ(presses(), std::make_pair(false, true)) << "the tier is over: the banner's click only";
    DestroyNow(banner);
}
