// The profile editor: the first name leads to it, items are chosen in its tabs, new ones are announced once, and what
// is saved shows on the home head.
#include "../home/HomeVisit.h"

#include "engine/os/Os.h"
#include "engine/render/Image.h"
#include "engine/ui/TextInput.h"
#include "game/config/PlayerTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/profile/NameSettingAlert.h"
#include "game/profile/ProfileItemData.h"
#include "game/profile/UserAvatar.h"
#include "game/profile/UserSettingAlert.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

class ProfileEditor : public HomeVisit {
protected:
    // A player in the third chapter, which is not decorated yet, so its avatar is locked.
    void LaunchInThirdChapter(std::vector<int> owned = {}) {
        SaveAtSecondRoom(40);
        PlayerData::GetProfileData().itemList = std::move(owned);
        PlayerData::GetProfileData().SaveData();
        HelpGameData& story = PlayerData::GetHelpGameData();
        story.mCurrentHelpSceneId = 3;
        story.SaveData();
        PlayerData::SetHelpSceneId(3);
        PlayerData::SetEditNameCount(1);
        PlayerData::SetAutoProfileHeadCount(1);
        PlayerData::SetHeadIconId(1);
        // The running pass's season was met on earlier visits: its content is here, so it is open from the start.
        driver.FetchEventContent(ActivityType::BattlePass);
        Launch();
    }

    // A player without a name yet, whose head opens the name window.
    void NameForTheFirstTime(const char* name) {
        SaveAtSecondRoom();
        PlayerData::SetEditNameCount(2);
        PlayerData::SetAutoProfileHeadCount(1);
        PlayerData::SetHeadIconId(1);
        Launch();
        driver.Tap("MainSceneUI/Head");
        driver.WaitForWindow("NameSettingAlert").As<NameSettingAlert>()->inputName->SetText(name);
        driver.Tap("NameSettingAlert/btnSave");
    }

    Ref<UserSettingAlert> OpenFromCard() {
        driver.Tap("MainSceneUI/Head");
        driver.Tap("PlayerProfileAlert/editBtn");
        const Ref<UserSettingAlert> editor = driver.WaitForWindow("UserSettingAlert").As<UserSettingAlert>();
        driver.Wait(0.3f);
        return editor;
    }

    static std::vector<int> Shown(const Ref<RingList>& list) {
        std::vector<int> ids;
        for (int i = 0; i < list->Size(); ++i)
            if (const Ref<ProfileItemCell> cell = list->GetItemAt(i).As<ProfileItemCell>())
                ids.push_back(cell->vo ? cell->vo->Id : -1);
        return ids;
    }

    static Ref<ProfileItemCell> CellOf(const Ref<RingList>& list, int itemId) {
        for (int i = 0; i < list->Size(); ++i)
            if (const Ref<ProfileItemCell> cell = list->GetItemAt(i).As<ProfileItemCell>();
                cell && cell->vo->Id == itemId)
                return cell;
        return {};
    }

    static std::vector<int> RedPoints(const Ref<RingList>& list) {
        std::vector<int> ids;
        for (int i = 0; i < list->Size(); ++i)
            if (const Ref<ProfileItemCell> cell = list->GetItemAt(i).As<ProfileItemCell>();
                cell && cell->redPoint->ActiveSelf())
                ids.push_back(cell->vo->Id);
        return ids;
    }
};

}

TEST_F(ProfileEditor, TheFirstNameOpensTheEditorAndASavedAvatarShowsOnTheHomeHead) {
    NameForTheFirstTime("Juniper");
    const Ref<UserSettingAlert> editor = driver.WaitForWindow("UserSettingAlert").As<UserSettingAlert>();
    driver.Wait(0.5f);
    EXPECT_EQ(editor->userName->defaultTxt->TextStr(), "Juniper");
    EXPECT_FALSE(editor->btnSave->ActiveSelf()) << "nothing to save yet";

    driver.Tap(CellOf(editor->headList, 3)->node);
    EXPECT_TRUE(editor->btnSave->ActiveSelf());
    EXPECT_EQ(editor->userAvatar->headIconId, 3) << "the preview follows the choice";
    EXPECT_EQ(PlayerData::HeadIconId(), 1) << "nothing is applied before saving";
    driver.Tap("UserSettingAlert/btnSave");
    // After the first naming, saving leads on to the player's card.
    driver.WaitForWindow("PlayerProfileAlert");
    driver.WaitForWindowToClose("UserSettingAlert");
    driver.Wait(0.3f);
    EXPECT_FALSE(ResU::IsCached("Assets/Res/Prefabs/UI/MainScene/Setting/UserSettingAlert"))
        << "the editor's template goes as it closes";
    EXPECT_TRUE(ResU::IsCached("Assets/Res/Prefabs/UI/CommonUI/Team/PlayerProfileAlert"));
    EXPECT_EQ(PlayerData::HeadIconId(), 3);
    const Ref<Image> head = screen()->playerAvatar->headIcon;
    EXPECT_EQ(head->GetSprite().Name(), "3");
}

TEST_F(ProfileEditor, ItemsAreListedByTheirRowsAndTheStoryLocksItsNextAvatar) {
    LaunchInThirdChapter({1005});
    const Ref<UserSettingAlert> editor = OpenFromCard();
    // Everybody's four, and the chapters' avatars up to the one being decorated.
    EXPECT_EQ(Shown(editor->headList), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(CellOf(editor->headList, 6)->isLock);
    EXPECT_FALSE(CellOf(editor->headList, 5)->isLock);
    // Tapping the locked one says how it is won, and chooses nothing.
    driver.Tap(CellOf(editor->headList, 6)->node);
    EXPECT_TRUE(editor->txtTip->isOnShow);
    EXPECT_EQ(editor->txtTip->descTxt->TextStr(), "Finish Chapter 3 to unlock it.");
    EXPECT_EQ(editor->selectHeadIconId, 1);

    driver.Tap("UserSettingAlert/borderIcon");
    driver.Wait(0.2f);
    EXPECT_EQ(Shown(editor->borderList), (std::vector<int>{1000, 1001, 1002, 1003, 1005, 1007}))
        << "the chests' frame owned, and the frame of the battle pass that runs";
    driver.Tap("UserSettingAlert/badgeIcon");
    EXPECT_TRUE(editor->badgeLock->ActiveSelf()) << "badges wait for the ladder's level";
    EXPECT_FALSE(editor->badgeList->node->ActiveSelf());
    // The lock names the ladder's opening level.
    EXPECT_EQ(editor->badgeLockTxt->TextStr(), "Badges unlock at level 45.");
}

TEST_F(ProfileEditor, NewStoryAvatarsAreAnnouncedUntilSeen) {
    LaunchInThirdChapter();
    Ref<UserSettingAlert> editor = OpenFromCard();
    EXPECT_EQ(RedPoints(editor->headList), (std::vector<int>{4, 5})) << "the first opening announces the story's";
    EXPECT_EQ(PrefsU::GetString(UserSettingAlert::kLastHeadList), "0_1_2_3_4_5_6") << "and counts all as seen";
    driver.Tap(CellOf(editor->headList, 4)->node);
    EXPECT_EQ(RedPoints(editor->headList), (std::vector<int>{5}));
    editor->OnClickTab(1);
    editor->OnCloseBtn();
    driver.Tap("CommonAlert/cancelBtn"); // leave without saving
    driver.WaitForWindowToClose("UserSettingAlert");
    EXPECT_EQ(PlayerData::HeadIconId(), 1);

    // Two chapters on, the one avatar that has come within reach is new; all that were listed before were seen.
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = 5;
    story.SaveData();
    PlayerData::SetHelpSceneId(5);
    driver.Tap("PlayerProfileAlert/editBtn");
    editor = driver.WaitForWindow("UserSettingAlert").As<UserSettingAlert>();
    driver.Wait(0.3f);
    EXPECT_EQ(RedPoints(editor->headList), (std::vector<int>{7}));
}

TEST_F(ProfileEditor, ClosingWithAChangeAsksAndSavingAFrameTellsTheAvatarsOnce) {
    LaunchInThirdChapter();
    const Ref<UserSettingAlert> editor = OpenFromCard();
    driver.Tap("UserSettingAlert/borderIcon");
    driver.Tap(CellOf(editor->borderList, 1002)->node);
    EXPECT_EQ(editor->userAvatar->headBorderId, 2);
    driver.Tap("UserSettingAlert/Close");
    driver.WaitForWindow("CommonAlert");
    EXPECT_TRUE(driver.Find("CommonAlert")) << "a change asks first";
    static int notices = 0;
    ObserverMgr::addObserver("PlayerAvatar_Change", [] { ++notices; });
    driver.Tap("CommonAlert/sureBtn");
    driver.WaitForWindowToClose("UserSettingAlert");
    EXPECT_EQ(PlayerData::HeadBorderId(), 2);
    EXPECT_EQ(PlayerData::HeadIconId(), 1);
    EXPECT_EQ(notices, 1) << "once, as the editor goes";
    EXPECT_EQ(screen()->playerAvatar->headBorderId, 2) << "the home head wears it";
}

TEST_F(ProfileEditor, SavingOfflineAfterTheFirstNameLeavesNoDimmingBehind) {
    NameForTheFirstTime("Juniper");
    const Ref<UserSettingAlert> editor = driver.WaitForWindow("UserSettingAlert").As<UserSettingAlert>();
    driver.Wait(0.5f);
    driver.Tap(CellOf(editor->headList, 3)->node);
    // The card that saving leads to cannot open without a connection, so nothing takes over the dimming.
    Os::Hooks().isReachable = [] { return false; };
    driver.Tap("UserSettingAlert/btnSave");
    driver.WaitForWindowToClose("UserSettingAlert");
    driver.Wait(0.5f);
    EXPECT_FALSE(driver.Window("PlayerProfileAlert"));
    EXPECT_EQ(PlayerData::HeadIconId(), 3);
    EXPECT_FALSE(UIMgr::Instance()->PeekCurrentBlackBg()) << "the home stays dimmed";
}
