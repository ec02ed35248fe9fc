// The offers' banners over the out-of-moves window say the five more moves in each pack's own words; in the life
// store they speak of lives.
#include "engine/scene/Template.h"
#include "game/config/language/LanguageMgr.h"
#include "game/level/flow/end/StepReward.h"
#include "game/ui/text/TextLabelEx.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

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
        {"Assets/Res/Prefabs_remote/UI/NewYearGift/NewYearBanner", LanguageMgr::GetText("2012022")},
    };
    for (const Case& c : cases) {
        for (const bool inLifeStore : {false, true}) {
            SCOPED_TRACE(c.path + (inLifeStore ? " in the life store" : " out of moves"));
            const Ref<Node> banner = Instantiate(Template::Load(c.path));
            for (const Ref<Component>& part : banner->ComponentSpan())
                if (auto* offer = dynamic_cast<IPurchaseBanner*>(part.Get())) offer->SetInLifeStore(inLifeStore);
            driver.Step(2);
            const std::string shown = banner->FindDescendant("_descTxt")->GetComponent<TextLabelEx>()->TextStr();
            EXPECT_EQ(shown, inLifeStore ? LanguageMgr::GetText("2003051") : c.movesLine);
            EXPECT_NE(shown.find(inLifeStore ? "" : "5"), std::string::npos) << shown;
            DestroyNow(banner);
        }
    }
}
