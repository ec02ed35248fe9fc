// The saves that the lab starts from.
#include "lab/Driver.h"

#include "engine/assets/Assets.h"
#include "engine/assets/BundleProvider.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Fault.h"
#include "game/config/CfgFiles.h"
#include "game/config/StoryTables.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/download/ActivityContent.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsData.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

#include <set>
#include <span>

namespace {

// AdvanceSampleStory counts this level itself as in the second room: a player at 15 starts there,
// one at 14 does not.
constexpr int kFirstLevelOfSecondRoom = 15;
// A card album season that opened this long ago announced itself on an earlier visit.
constexpr int64_t kAlbumStartSeenAfterMs = int64_t(7) * 24 * 3600 * 1000;

// Fills the purse and the boosters of the sample player; SaveReturningPlayer calls it once the
// save is loaded.
void GiveSampleStock() {
    PlayerData::SetGoldCoin(2450);
    PlayerData::SetLifeCount(GameMgr::LifeMaxCount());
    PlayerData::SetStarCount(3);
    for (const ItemId item : {ItemId::Item_Hammer, ItemId::Item_Row, ItemId::Item_Col, ItemId::Item_Exchange,
                              ItemId::Item_StartTwoSpecial, ItemId::Item_StartBomb, ItemId::Item_StartColor})
        PlayerData::GetItemData().GetItemInfo(item).AddItemCount(3);
    // The boosters sit in a record of their own, written once after the loop rather than for each
    // item.
    PlayerData::GetItemData().SaveData();
}

// A mask of ~0 has every bit set, so whichever guide a screen asks about reads as done. The level
// marks are put at the player's own level, so that nothing up to there still waits to be
// introduced.
void PassSampleTutorials(int level) {
    PlayerData::SetGuidedMask(~0);
    PlayerData::SetGuidedMask2(~0);
    PlayerData::SetFingerGuideEndMask(~0);
    PlayerData::SetMaxUnlockItemRewardLevelId(level);
    PlayerData::SetMaxUnlockLevelItemLevelId(level);
    PlayerData::SetMaxUnlockStartItemLevelId(level);
    PlayerData::SetUnlockStartItemUsed(~0);
    PlayerData::SetLastRescueLevelId(level);
}

// Back in the second week of an album season or later: its start notice and free pack came on an earlier visit, so
// they do not stand over the home screen. In its first week the notice is still due.
void SeeRunningAlbumStart() {
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    if (cards.CalcSeasonId() == 0 || !cards.IsReachOpenLevel()) return;
    // A season 6 days old (518,400,000 ms) is under the limit of 604,800,000 and returns here with
    // its notice still due; one of 8 days goes on. Exactly seven days counts as seen.
    if (TimeU::Now() - cards.GetStartTimeStamp() < kAlbumStartSeenAfterMs) return;
    cards.InitPlayerData();
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    record.IsNotifyStart = true;
    record.SaveData();
}

// Keeps the story in step with the level. At the default 25 the player stands in room 2, with room
// 1 finished and its box taken; at 10 the room stays as loaded and four tasks are marked done.
void AdvanceSampleStory(int level) {
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_6;
    // The level alone is not enough: without a second chapter in the tables even a high level
    // takes the other branch.
    if (level >= kFirstLevelOfSecondRoom && DecorationChapterCFG::getVo(2)) {
        story.mCurrentHelpSceneId = story.mMaxVideoPlayedSceneId = 2;
        story.mMaxFinishHelpSceneId = story.mHadGetFinishBoxSceneId = 1;
    } else {
        story.mHadDecoratedIdList = {1001, 1002, 1003, 1004};
    }
    story.SaveData();
}

}

// The base save comes first because it loads a save and sets the story itself; the room, tasks and
// guide step written here then replace its own. Its marks for finished rooms are kept.
void Driver::SaveStoryGiftIn(int level, int state, int claims) {
    SaveReturningPlayer(level);
    HelpGameData& record = PlayerData::GetHelpGameData();
    record.mCurrentHelpSceneId = 3;
    record.mHadDecoratedIdList = {3001};
    record.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
    record.SaveData();
    // The talk is remembered in the preferences, apart from the story record, so that record's
    // SaveData does not cover it. The 3 is the room set above.
    PrefsU::SetInt("HadShowHelpSceneTalk", 3);
    HelpRewardsData& gift = PlayerData::GetHelpRewardsData();
    gift.state = state;
    gift.totalGetTimes = claims;
    gift.SaveData();
}

// Loads neither tables nor a save, so it changes one that is loaded already. SaveReturningPlayer
// called after it would write its own stars and guide step over these.
void Driver::SaveRoom(int chapter, std::vector<int> done, int stars) {
    HelpGameData& record = PlayerData::GetHelpGameData();
    record.mCurrentHelpSceneId = chapter;
    record.mHadDecoratedIdList = std::move(done);
    record.mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;
    record.SaveData();
    // Replaces the count: the default of 0 takes away the three stars of the sample stock.
    PlayerData::SetStarCount(stars);
}

// The other saves of a returning player build on this one. Tables load before the save, and both
// before the helpers, since the story helper looks up a chapter and all of them write through
// PlayerData.
void Driver::SaveReturningPlayer(int level) {
    CfgFiles::LoadAll();
    LoadSave();
    PlayerData::SetMaxUnlockLevelId(level);
    PlayerData::SetLastPlayLevelId(level - 1);
    PlayerData::SetLastQuitTime(TimeU::Now());
    // Back today already: today's sign-in is taken, so its window does not stand over the home screen.
    DailySignData& sign = PlayerData::GetDailySignData();
    sign.lastSignTime = TimeU::Now();
    sign.SaveData();
    PlayerData::SetAbTestVersion(3);
    PlayerData::SetNameStr("Robin");
    GiveSampleStock();
    PassSampleTutorials(level);
    AdvanceSampleStory(level);
    SeeRunningAlbumStart();
    // These are static flags, not fields of the save, so they are cleared separately for the
    // player to count as neither new nor just updated.
    GameMgr::isNewPlayer = GameMgr::isVersionUpdate = PlayerServer::IsLocalNew = false;
}

void Driver::SavePlayerPastTheStory(int level) {
    SaveReturningPlayer(level);
    HelpGameData& story = PlayerData::GetHelpGameData();
    // All four marks take the last playable room, replacing what AdvanceSampleStory chose by
    // level. The list of decorated tasks stays as it was.
    story.mCurrentHelpSceneId = story.mMaxFinishHelpSceneId = story.mMaxVideoPlayedSceneId =
        story.mHadGetFinishBoxSceneId = GameMgr::helpGame_MaxCanPlaySceneId();
    story.SaveData();
}

void Driver::SaveAtSecondRoom(int level) {
    SaveReturningPlayer(level);
    HelpGameData& story = PlayerData::GetHelpGameData();
    // The maximum only ever raises the room: a level 10 player moves up to 2, and one already
    // there is unchanged.
    story.mCurrentHelpSceneId = std::max(story.mCurrentHelpSceneId, 2);
    story.SaveData();
}

void Driver::LaunchToHome(int level) {
    SaveAtSecondRoom(level);
    Launch();
    WaitForHome();
    Wait(1);
}

void Driver::LaunchToEventButton(ActivityType type, std::string_view button, int level) {
    SaveAtSecondRoom(level);
    // Between the two on purpose: the save must be loaded before the download is recorded, and the
    // content must be in place before the launch for home's first check to find it.
    FetchEventContent(type);
    Launch();
    WaitForHome();
    Wait(1);
    const std::string path = "MainSceneUI/" + std::string(button);
    // The condition acts as well as looks: each check may collect the sign-in, and it holds only
    // when the event is open, the sign-in gone and the button active.
    WaitUntil(Format("{0} at home", button), [&] {
        // By its button, which the sign-in shows in every language until the day's gift is taken.
        if (Window("DailySignAlert") && Window("DailySignAlert")->node->FindDescendant("GetBtn"))
            Tap("DailySignAlert/GetBtn", 1);
        const Ref<Node> shown = Find(path);
        return PlayerData::GetActivityData().GetActivityInfo(type).State == ActivityInfo::kOpen &&
               !Window("DailySignAlert") && shown && shown->ActiveInHierarchy();
    });
}

Ref<Node> Driver::BannersBuyButton(const Ref<BaseAlert>& host, std::string_view bannerClass) {
    Ref<Component> shown;
    WaitUntil(std::string(bannerClass), [&] {
        // Class names are compared whole, so a derived class does not match; among several matches
        // the last one is kept.
        for (const Ref<Component>& part : host->node->GetComponentsInChildren<Component>())
            if (part->GetClass().Name() == bannerClass) shown = part;
        return bool(shown);
    });
    Wait(1);
    const Ref<Node> buy = shown->node->FindDescendant("_buyBtn");
    const Rect strip = ScreenRectOf(host->node->FindDescendant("bannerRect"));
    // Each turn swipes left by two thirds of the strip: 900 pixels wide and centred at 540, from
    // 840 to 240. After three turns the button is returned even if still out of reach, so a
    // caller's Tap does the complaining.
    for (int turns = 0; turns < 3 && !ReachablePoint(buy); ++turns) {
        Drag(strip.Center() + Vec2(strip.width / 3, 0), strip.Center() - Vec2(strip.width / 3, 0));
        Wait(1);
    }
    return buy;
}

void Driver::PassTheVisitsOffers() {
    if (Window("DailySignAlert") && Shows("Collect")) Tap("DailySignAlert/GetBtn", 1);
    // Reach is tested before each tap because Tap throws when its second runs out, and an offer
    // that is absent or covered is no failure here.
    for (const std::string_view close :
         {"WeekendGiftAlert/closeBtn", "MonthlyGiftAlert/_closeBtn", "WeekGiftAlert/_closeBtn",
          "ThreeRowGiftAlert/closeBtn", "CoinChallengeAlert/closeBtn", "PiggyBankMainAlert/m_closeBtn"})
        if (Find(close) && ReachablePoint(Find(close))) Tap(close, 1);
    // Every visit home walks its own pop-ups, a visit that follows another without a level between too: whatever
    // else its walk opens by itself (the pass's ticket, a gift's first days, an event's notice) is closed by its own
    // close where a touch reaches it, the sign-in aside, which is collected; and the question that such a close may
    // ask before it lets the offer go ("leave without the pass?") is answered by leaving.
    if (!UIMgr::Instance()) return;
    // A copy, since the taps below close windows and so change the manager's own list during the
    // walk.
    const std::vector<Ref<BaseAlert>> open = UIMgr::Instance()->AlertList();
    // Taps the first name in the list that can be reached, and no more than one, so the order of
    // the names is their priority. With none in reach it does nothing.
    const auto tapFirst = [this](const Ref<BaseAlert>& window, std::span<const std::string_view> names) {
        for (const std::string_view name : names)
            if (const Ref<Node> control = window->node->FindDescendant(name);
                control && control->ActiveInHierarchy() && ReachablePoint(control))
                return Tap(control, 1);
    };
    static constexpr std::string_view kCloses[] = {"Close", "closeBtn", "_closeBtn", "m_closeBtn"};
    // A window from the visit's queue is closed by its close button. One that is not, but lies
    // directly above such a window, is taken for its question: there `_quitBtn` comes before
    // `Close`, so leaving wins over going back.
    for (size_t i = 0; i < open.size(); ++i) {
        const Ref<BaseAlert>& window = open[i];
        if (!window || window->node->Name().ends_with("DailySignAlert")) continue;
        if (window->isFromAutoPopupQueue)
            tapFirst(window, kCloses);
        else if (i > 0 && open[i - 1] && open[i - 1]->isFromAutoPopupQueue)
            tapFirst(window, GoOnControlNames());
    }
}

void Driver::PassTheVisitsPopups() {
    // A pop-up may open only after another has closed, so each check makes a fresh pass before it
    // looks. Several in a row need longer than the usual patience, hence 60 seconds.
    WaitUntil(
        "the visit's pop-ups to pass",
        [&] {
            PassTheVisitsOffers();
            return GameMgr::PopAlertOver && IsHomePresented() && PopupNames().empty();
        },
        60);
}

void Driver::FetchEventContent(ActivityType type) {
    const ActivityContent* content = ActivityContent::Of(type);
    if (!content) Fail("{0} has no content of its own to fetch", type);
    const Catalogue& catalogue = Assets::GetCatalogue();
    for (const ActivityTheme theme : content->themes) {
        // Starting with the packed mark makes the insert below fail for entries that need no
        // download. The set also lets a bundle shared by several addresses be fetched once for
        // each theme.
        std::set<int> fetched{CatalogueEntry::kPacked};
        for (const std::string& address : content->Addresses(theme))
            for (const CatalogueEntry& entry : catalogue.FindWithNeeds(address))
                if (fetched.insert(entry.bundle).second) BundleResource(catalogue.Bundles().at(entry.bundle)).Fetch();
        // Recorded theme by theme, after the theme's bundles are fetched.
        GameMgr::SetDownloadActivity(type, int(theme), false);
    }
}

// Takes the exact bundle name and fetches that bundle alone: unlike FetchEventContent, it neither
// follows what the bundle needs nor records anything.
void Driver::FetchDownload(std::string_view bundle) {
    const std::vector<BundleInfo>& bundles = Assets::GetCatalogue().Bundles();
    const auto found = std::ranges::find(bundles, bundle, &BundleInfo::name);
    if (found == bundles.end()) Fail("There is no download named {0}", bundle);
    BundleResource(*found).Fetch();
}
