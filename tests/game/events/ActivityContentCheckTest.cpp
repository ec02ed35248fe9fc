// The start-up look for event content that is on the device already: it marks an open event whose bundles are all
// here, passes over a closed one, and fetches nothing.
#include "bake/TestBake.h"
#include "engine/assets/BundleProvider.h"
#include "engine/assets/Bundles.h"
#include "engine/core/Frame.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResU.h"
#include "game/resources/download/ActivityContent.h"

#include <gtest/gtest.h>

namespace {

using enum ActivityType;

// The week gift's and the three-row gift's content lie in one remote bundle.
class ActivityContentCheck : public testing::Test {
protected:
    void SetUp() override {
        std::string assets = "Assets/Res/Prefabs/Placeholder bytes x";
        for (const ActivityType type : {WeekGift, ThreeRowGift})
            for (const std::string& address : ActivityContent::Of(type)->Addresses(ActivityTheme::None))
                assets += "\n" + address + " bytes x";
        TestBake().Mount(assets, "remote events *_remote/*");
        BundleProvider::PrimaryBase() = "https://a";
        Os::Hooks().httpGet = [this](const HttpRequest& request) {
            ++fetched;
            return HttpResponse{200, Files::Read(Assets::Folder() + "/cdn" + request.url.substr(9)).value()};
        };
        manager->StartRoutine(ResU::LoadResourceData());
        manager->SetCanFreeLoad();
        Frame::Step();
        // Neither the profile items nor the badges are looked at here.
        GameMgr::isProfileItemDownloaded = true;
        PrefsU::SetInt("HadDownloadedBadges", 1);
    }

    void Check() {
        bool ended = false;
        manager->StartRoutine(Run(&ended));
        Frame::StepSeconds(1);
        ASSERT_TRUE(ended);
    }

    static Routine Run(bool* ended) {
        co_await ActivityMgr::CheckActivityResDownloadState();
        *ended = true;
    }

    const Ref<ResMgr> manager = Node::Create("managers")->AddComponent<ResMgr>();
    ActivityData& events = PlayerData::GetActivityData();
    int fetched = 0;
};

TEST_F(ActivityContentCheck, MarksAnOpenEventWhoseBundlesAreHereAndPassesOverAClosedOne) {
    std::optional<bool> came;
    manager->DownloadActivityRemoteRes(WeekGift, Unowned([&came](bool ok) { came = ok; }), 0);
    Frame::StepSeconds(1);
    ASSERT_EQ(came, true);
    const int fetchedBefore = fetched;
    // Both gifts' bundles are here now; the record of it is forgotten, as after a new version.
    GameMgr::HadDownloadedActivityList.clear();
    events.SetActivityState(WeekGift, ActivityInfo::kOpen);
    events.SetActivityState(ThreeRowGift, ActivityInfo::kClosed);
    Check();
    EXPECT_TRUE(GameMgr::IsActivityDownloaded(WeekGift));
    EXPECT_FALSE(GameMgr::IsActivityDownloaded(ThreeRowGift)) << "a closed event is not looked at";
    events.SetActivityState(ThreeRowGift, ActivityInfo::kOpen);
    Check();
    EXPECT_TRUE(GameMgr::IsActivityDownloaded(ThreeRowGift));

    // Content that is still to fetch stays unmarked, and the look fetches none of it.
    Bundles::ClearCache();
    GameMgr::HadDownloadedActivityList.clear();
    Check();
    EXPECT_FALSE(GameMgr::IsActivityDownloaded(WeekGift));
    EXPECT_FALSE(GameMgr::IsActivityDownloaded(ThreeRowGift));
    EXPECT_EQ(fetched, fetchedBefore);
}

}
