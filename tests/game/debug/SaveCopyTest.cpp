// The settings panel's copy of one account's cloud save onto another: the cloud service decides whom this install may
// read and write, whatever the build or a preference says. An account that another install holds is neither read
// nor overwritten.
#include "../home/HomeVisit.h"

#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/render/Canvas.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextInput.h"
#include "game/core/DebugEx.h"
#include "game/core/FirebaseMgr.h"
#include "game/debug/panels/GMPanels.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "services/auth/LocalAccounts.h"

#include <gmock/gmock.h>

namespace {

// Starts the game with the debug preference on while a second install's LocalAccounts holds the
// account "victim", then drives the settings panel between the two. Copy fills in both account
// ids, clicks the panel's button and returns what was logged meanwhile; CloudSaveOf asks the cloud
// directly, so a test can set the panel's report beside what is stored. Both let the driver run
// before they return, because the answers come through callbacks.
class SaveCopy : public HomeVisit {
protected:
    SaveCopy() {
        SaveAtSecondRoom();
        Prefs::SetInt("GM_Open", 1);
        Launch();
        // The tests judge the panel by its log lines, so the level is set before the first copy
        // runs.
        DebugEx::SetLogLevel(DebugEx::kLevelWrite);
        // Another install on this machine holds the account "victim".
        LocalAccounts(Os::DataFolder() + "/services/accounts.db", Os::DataFolder() + "/theirs").Claim("victim");
        const Template made = ResU::LoadAsset<Template>("Assets/Res/Prefabs_remote/GM/SettingAlert_GM");
        panel = Instantiate(made, UIMgr::Instance()->GetCanvas(UIOrder::Alert1)->node)->GetComponent<SettingAlert_GM>();
        driver.Step(2);
    }

    std::string Copy(const std::string& from, const std::string& to) {
        std::string logged;
        // The listener lives until Copy returns, so a call collects just its own lines; the wait
        // has to stay inside this scope or later messages would be lost.
        const Log::Listener listener([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
        panel->OnInputEnd_CopyFrom(from);
        panel->OnInputEnd_CopyTo(to);
        panel->node->Find("Btns/Copy")->GetComponentInChildren<ButtonEx>()->Click();
        driver.Wait(12);
        return logged;
    }

    std::optional<ValueMap> CloudSaveOf(const std::string& account) {
        // Shared with the callback, which may run after this function has returned. The result
        // stays empty when the read fails, the save is empty or no answer came during the wait.
        auto found = std::make_shared<std::optional<ValueMap>>();
        FirebaseMgr::LoadFromServer(account, Unowned([found](bool read, const ValueMap& save) {
                                        if (read && !save.empty()) *found = save;
                                    }));
        driver.Wait(1);
        return *found;
    }

    Ref<SettingAlert_GM> panel;
};

TEST_F(SaveCopy, AnotherInstallsAccountIsNeitherReadNorOverwritten) {
    const std::string mine = PlayerData::AccountId();
    ASSERT_FALSE(mine.empty());
    EXPECT_THAT(Copy("victim", mine), testing::HasSubstr("加载远程账号victim数据失败！"));
    // With a save known to exist under mine, the failure below points at the write to "victim" and
    // not at an empty source.
    FirebaseMgr::SaveToServer(mine, {{"kGoldCoin", 5}}, {});
    driver.Wait(1);
    ASSERT_TRUE(CloudSaveOf(mine));
    EXPECT_THAT(Copy(mine, "victim"), testing::HasSubstr("从账号" + mine + "恢复给账号victim数据失败！"));
    driver.Step();
    EXPECT_FALSE(CloudSaveOf("victim"));
}

TEST_F(SaveCopy, BlanksAloneCopyNothing) {
    // The text begins the load failure expected in the test above, so its absence shows that a
    // blank source led to no such report.
    EXPECT_THAT(Copy("  ", "victim"), testing::Not(testing::HasSubstr("加载远程账号")));
}

}
