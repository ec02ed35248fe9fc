/*
 * Builds the warning that names up to two running events a quit would harm. SetData collects the
 * candidates from the config table in priority order and has PreLoad warm the pictures of the
 * first two that qualify. ShowTip tests the candidates again at the moment of the press, fills one
 * slot per event and returns true. The shared state is activityIdx: 0 until the warning has shown
 * and above 0 afterwards, which lets the next press through. Sprite paths gather in unloadPathList
 * until OnDestroy releases them.
 */
#include "game/level/flow/end/LevelQuitTip.h"

#include "game/core/NumberU.h"
#include "game/level/flow/end/EndU.h"

#include "engine/render/Image.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/ActivityData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>

FIELDS(LevelQuitTip, REQUIRED(root), REQUIRED(descTxt), REQUIRED(rewardObjs), REQUIRED(rewardImgs),
       REQUIRED(rewardTxts), REQUIRED(rewardXs), REQUIRED(streakObj), REQUIRED(streakBoxImg), REQUIRED(dreamObj),
       REQUIRED(dreamImg), REQUIRED(dreamTex), REQUIRED(balloonDogObj), REQUIRED(balloonDogImg));

namespace {

constexpr size_t kQuitMostShown = 2;
constexpr int kQuitDreamStages = 7, kQuitDreamUnderWay = 2;
constexpr std::string_view kQuitIconFolder = "Activity_Icon";
constexpr std::string_view kCharacterSound = "MainScene/Character_Popping";
constexpr std::string_view kBubbleSound = "MainScene/Bubble_Popping";

bool IsQuitEventDownloaded(ActivityType type) { return GameMgr::IsActivityDownloaded(type); }
bool IsBeforeEnd(ActivityType type) { return TimeU::Now() < EndU::Events().GetActivityInfo(type).EndTime; }

struct QuitLook {
    std::string icon;
    std::string nameId;
};

// Keeps each theme's icon and name id side by side: IconOf takes the icon and ShowEvent the name,
// so a new theme needs one entry here. Anniversary shares its name id with the default.
QuitLook BattlePassLook() {
    switch (EndU::Events().GetActivityTheme(ActivityType::BattlePass)) {
    case ActivityTheme::Halloween: return {"Icon_Candy", "2012051"};
    case ActivityTheme::ThanksgivingDay: return {"Icon_MapleLeaf", "2012069"};
    case ActivityTheme::Christmas: return {"Icon_Bell", "2012089"};
    case ActivityTheme::ValentineDay: return {"Icon_Rose", "2012107"};
    case ActivityTheme::Easter: return {"Icon_Egg", "2012125"};
    case ActivityTheme::Anniversary: return {"Icon_Anniversary", "2012050"};
    case ActivityTheme::SummerCamp: return {"Icon_Magnifier", "2012155"};
    default: return {"Icon_Cake", "2012050"};
    }
}

std::string LevelPassKeyIcon() {
    // States up to 3 give the first key, 4 the second and anything higher the third.
    // CheckNeedShowTip admits this event only from state 3, so lower values do not reach the tip.
    const int state = ActivityMgr::GetLevelPassState();
    return state < 4 ? "Icon_Key1" : state == 4 ? "Icon_Key2" : "Icon_Key3";
}

// The icon of an event that shows a count; empty for one with a block of its own.
std::string IconOf(ActivityType type) {
    using enum ActivityType;
    // Merge events are recognised by a helper instead of being listed in the switch, so they are
    // settled first. CheckNeedShowTip and ShowEvent keep the same order.
    if (MergeU::IsMergeActivity(type)) return MergeU::GetMergeItemIcon(type);
    switch (type) {
    case CollectPlane: return "Icon_SpecialPlane";
    case CollectRed: return "Icon_Red";
    case BattlePass: return BattlePassLook().icon;
    case LevelCup: return "Icon_Cup";
    case LevelCup2: return "Icon_Hamburger";
    case SuperColor: return "Icon_SuperColor_Light";
    case OneOnOne: return "Icon_Energy";
    case LevelPass2: return LevelPassKeyIcon();
    case TeamTreasure: return "Icon_Shell";
    case TeamBattle: return "Icon_Volleyball";
    case TeamTournament: return "Icon_Token";
    default: return {};
    }
}

int RewardMultiply() { return LevelRewardCFG::at(int(EndU::RunningDifficulty())).Multiply; }

}

void LevelQuitTip::OnEnable() {
    // Fetched ahead because ShowTip plays them only 0.01 and 0.2 seconds after the press.
    AudioMgr::PreLoadSound(kCharacterSound);
    AudioMgr::PreLoadSound(kBubbleSound);
    root->SetActive(false);
}

void LevelQuitTip::OnDestroy() {
    for (const std::string& path : unloadPathList) ResU::UnloadAsset(path);
    unloadPathList.clear();
}

void LevelQuitTip::AddNeedUnloadPath(const std::string& path) {
    // A path is kept once however many loads return it, for instance PreLoad and then ShowEvent,
    // so OnDestroy unloads it once.
    if (!path.empty() && std::ranges::find(unloadPathList, path) == unloadPathList.end())
        unloadPathList.push_back(path);
}

void LevelQuitTip::SetData() {
    // Zero arms the warning again. It has to be set before PreLoad, which starts its walk at this
    // index.
    activityIdx = 0;
    activities.clear();
    // Rows with a priority below 1 stay out of the tip. The list holds pointers to the table's own
    // rows, so those must outlive it.
    for (const ActivityListVo& row : ActivityListCFG::Rows())
        if (row.QuitPriority >= 1) activities.push_back(&row);
    // Lower numbers come first, and the stable sort keeps table order among equals: priorities 3,
    // 1, 1 become 1, 1, 3, and the two rows with 1 get the slots if both qualify.
    std::ranges::stable_sort(activities, {}, &ActivityListVo::QuitPriority);
    root->SetActive(false);
    PreLoad();
}

bool LevelQuitTip::CheckNeedShowTip(ActivityType type) {
    using enum ActivityType;
    const ActivityData& events = EndU::Events();
    if (!events.IsActivityOpening(type)) return false;
    if (MergeU::IsMergeActivity(type)) return IsQuitEventDownloaded(type);
    switch (type) {
    // Counted within this level: with nothing gathered there is nothing to lose.
    case CollectPlane: return GameMgr::generatePlaneCountInOneLevel > 0;
    case CollectRed: return GameMgr::clearRedJewelCountInOneLevel > 0;
    case BattlePass:
    case TeamTreasure:
    case TeamBattle:
    case TeamTournament: return IsQuitEventDownloaded(type);
    case WinningStreak: return events.WinningStreakPreCount > 0;
    case DreamAdventure:
        // Streaks up to 6 qualify; at 7 no stage is left to lose.
        return IsQuitEventDownloaded(type) && events.DreamAdventureState == kQuitDreamUnderWay &&
               events.DreamAdventureWinStreakCount < kQuitDreamStages;
    case LevelCup:
    // Being open is not enough here: the end time must still lie ahead as well.
    case LevelCup2: return IsBeforeEnd(type) && IsQuitEventDownloaded(type);
    case SuperColor: return GameMgr::isSuperColor;
    case OneOnOne: return GameMgr::oneOnOneEnergyCountInOneLevel >= 1 && IsQuitEventDownloaded(type);
    case BalloonDog:
        // Needs both a life point left and some progress, since without either there is nothing to
        // warn about.
        return IsBeforeEnd(type) && events.BalloonDogLifePoint > 0 && events.BalloonDogProgress > 0 &&
               IsQuitEventDownloaded(type);
    case LevelPass2: return ActivityMgr::GetLevelPassState() >= 3 && IsQuitEventDownloaded(type);
    // A type without a case stays out of the tip even if its table row has a priority. One added
    // here also needs a case in ShowEvent, and an icon in IconOf unless it has its own block.
    default: return false;
    }
}

// Walks the list by the same test and limit as ShowTip, so the sprites warmed are normally the
// ones shown. If another event qualifies by the time of the press, ShowEvent loads its picture
// itself.
void LevelQuitTip::PreLoad() {
    size_t found = 0;
    for (size_t i = activityIdx; i < activities.size() && found < kQuitMostShown; ++i) {
        const auto type = ActivityType{activities[i]->Id};
        if (!CheckNeedShowTip(type)) continue;
        ++found;
        const auto warm = [this](std::string_view folder, const std::string& name) {
            AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(folder, name, ResU::Loaded<Sprite>()));
        };
        // The three events with a block of their own get nothing from IconOf, so their pictures
        // are named here and must match the names in ShowEvent.
        if (type == ActivityType::WinningStreak) {
            if (const int pre = EndU::Events().WinningStreakPreCount; pre > 0)
                warm("WinningStreak", Format("box{0}", pre));
        } else if (type == ActivityType::DreamAdventure) {
            warm(kQuitIconFolder, "DreamAdventureLoseIcon");
        } else if (type == ActivityType::BalloonDog) {
            warm("BalloonDog_remote", Format("Icon_BalloonDog_{0}", EndU::Events().BalloonDogLifePoint));
        } else if (const std::string icon = IconOf(type); !icon.empty()) {
            warm(kQuitIconFolder, icon);
        }
    }
}

bool LevelQuitTip::ShowTip() {
    // Once the warning has been shown, later presses end here and the window may quit, until
    // SetData runs again.
    if (activityIdx > 0) return false;
    showCount = 0;
    Delay(node, 0.01f, Unowned([] { AudioMgr::PlaySound(kCharacterSound); }));
    Delay(node, 0.2f, Unowned([] { AudioMgr::PlaySound(kBubbleSound); }));

    std::vector<const ActivityListVo*> taken;
    for (size_t i = 0; i < activities.size() && taken.size() < kQuitMostShown; ++i) {
        if (!CheckNeedShowTip(ActivityType{activities[i]->Id})) continue;
        taken.push_back(activities[i]);
        ++showCount;
        // Ends one past the last event taken: taking indexes 0 and 3 leaves 4. With none taken it
        // stays 0, so IsShown stays false.
        activityIdx = i + 1;
    }
    if (taken.empty()) return false;

    // ShowEvent does not clear what another event left on, so all slots and blocks are switched
    // off before the first one is filled.
    for (const Ref<Node>& slot : rewardObjs) slot->SetActive(false);
    for (const Ref<Node>& block : {streakObj, dreamObj, balloonDogObj}) block->SetActive(false);
    std::vector<std::string> names;
    for (size_t slot = 0; slot < taken.size(); ++slot) ShowEvent(*taken[slot], slot, names);

    // Every type that passes CheckNeedShowTip adds one name in ShowEvent, so the number of names
    // equals the events taken and selects the sentence for two or for one.
    if (names.size() >= 2)
        descTxt->SetTextLocalizeStr(LanguageMgr::GetFormatText("2001038", {names[0], names[1]}));
    else
        descTxt->SetTextLocalizeStr(LanguageMgr::GetFormatText("2001014", names));
    root->SetActive(true);
    return true;
}

void LevelQuitTip::ShowEvent(const ActivityListVo& event, size_t slot, std::vector<std::string>& names) {
    using enum ActivityType;
    const auto type = ActivityType{event.Id};
    const ActivityData& events = EndU::Events();
    // What one collected unit is worth: with a Multiply of 3 and a double-time factor of 2, m is 6
    // and five planes show as 30.
    const int m = RewardMultiply() * ActivityMgr::DoubleFactor(ActivityMgr::isDoubleTime);
    const auto name = [&names](const std::string& id) { names.push_back(LanguageMgr::GetTextWithoutLocation(id)); };
    // Starts the slot as a plain icon with a count. SuperColor swaps the count for the X image,
    // and ShowBlock hides the slot again.
    rewardObjs.at(slot)->SetActive(true);
    rewardXs.at(slot)->node->SetActive(false);
    rewardTxts.at(slot)->node->SetActive(true);

    if (MergeU::IsMergeActivity(type)) {
        ShowCount(slot, m, IconOf(type));
        return names.push_back(MergeU::GetMergeItemName(type, events.GetActivityTheme(type), false));
    }
    switch (type) {
    case CollectPlane: ShowCount(slot, GameMgr::generatePlaneCountInOneLevel * m, IconOf(type)); return name("2005011");
    case CollectRed: ShowCount(slot, GameMgr::clearRedJewelCountInOneLevel * m, IconOf(type)); return name("2005010");
    case BattlePass: ShowCount(slot, m, IconOf(type)); return name(BattlePassLook().nameId);
    case WinningStreak:
        ShowBlock(streakObj, slot);
        if (events.WinningStreakPreCount > 0)
            AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(streakBoxImg, "WinningStreak",
                                                           Format("box{0}", events.WinningStreakPreCount), {}, true));
        return name("2017001");
    case DreamAdventure:
        ShowBlock(dreamObj, slot);
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(dreamImg, kQuitIconFolder, "DreamAdventureLoseIcon"));
        // A streak of 3 reads "3/7".
        dreamTex->SetTextStr(NumberU::FormatCounts("{0}/{1}", events.DreamAdventureWinStreakCount, kQuitDreamStages));
        return name("2016001");
    case LevelCup: ShowCount(slot, m, IconOf(type)); return name("2020010");
    case LevelCup2: {
        // Turns the streak into a table index: 1 gives 0 and 5 gives 4. The clamp keeps a streak
        // of 0 at index 0 and a longer one at 4.
        const int streak = std::clamp(events.LevelHamburgerCupStreakPreCount - 1, 0, 4);
        ShowCount(slot, ActivityMgr::LevelHamburgerMultipleArr.at(size_t(streak)) * m, IconOf(type));
        return name("2022006");
    }
    case SuperColor:
        // There is no amount to show, so ShowCount is used for its icon and the 0 it writes is
        // hidden below.
        ShowCount(slot, 0, IconOf(type));
        rewardXs.at(slot)->node->SetActive(true);
        rewardTxts.at(slot)->node->SetActive(false);
        return name("2021001");
    case OneOnOne: ShowCount(slot, GameMgr::oneOnOneEnergyCountInOneLevel * m, IconOf(type)); return name("2019011");
    case BalloonDog:
        ShowBlock(balloonDogObj, slot);
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(
            balloonDogImg, "BalloonDog_remote", Format("Icon_BalloonDog_{0}", events.BalloonDogLifePoint), {}, true));
        return name("2004106");
    case LevelPass2: ShowCount(slot, m, IconOf(type)); return name("2004018");
    case TeamTreasure: ShowCount(slot, m, IconOf(type)); return name("2005116");
    case TeamBattle: ShowCount(slot, m, IconOf(type)); return name("2005208");
    case TeamTournament: ShowCount(slot, m, IconOf(type)); return name("2005538");
    default: return;
    }
}

void LevelQuitTip::ShowCount(size_t slot, int count, std::string_view icon) {
    rewardTxts.at(slot)->SetTextStr(NumberU::GetHumenReadStr(count));
    AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(rewardImgs.at(slot), kQuitIconFolder, icon));
}

void LevelQuitTip::ShowBlock(Ref<Node> block, size_t slot) {
    // The block stands in for the slot's own reward object. Moving it to the front for slot 0 and
    // to the back otherwise keeps priority order on screen: with BalloonDog first and
    // WinningStreak second, the dog's block leads and the streak's ends the row.
    rewardObjs.at(slot)->SetActive(false);
    block->SetActive(true);
    if (slot == 0)
        block->SetAsFirstSibling();
    else
        block->SetAsLastSibling();
}
