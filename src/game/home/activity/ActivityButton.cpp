/*
 * Gives a home screen button the node that fits its event and theme, and guards its clicks. Init
 * asks NodePath for a prefab path and passes it to InitWithNode, which loads at once or puts the
 * button on the waitingToShow list. LoadWaitingNodes empties that list, and OnNodeArrived hooks
 * the finished node up before it runs the caller's callback. activityBtnPath records the look that
 * is wanted now, so a load that finishes late can be told from the current one. OnUpdate drives
 * the waiting loads and the offline mark.
 */
#include "game/home/activity/ActivityButton.h"

#include "game/config/HomeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/shop/SpinData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <vector>

FIELDS(ActivityButton, LEFT_OUT(activityBtn, "the button on the entry's own node stands in when none is named"),
       LEFT_OUT(nodeRoot, "the entry's own node stands in when none is named"),
       LEFT_OUT(btnObj, "the entry that the button instantiates becomes it when none is named"));

namespace {

constexpr std::string_view kRemoteUI = "Assets/Res/Prefabs_remote/UI/";
constexpr float kConnectionTestPeriod = 1;

using enum ActivityType;
using Th = ActivityTheme;

struct ThemeFolder {
    ActivityTheme theme;
    std::string_view folder;
};

// The folder of a themed node, by the button's theme; the plain folder when the theme has none.
std::string ThemedFolder(ActivityTheme theme, std::span<const ThemeFolder> folders, std::string_view plain) {
    // With kMerge2Folders, Christmas gives Merge2_Christmas, while Halloween has no row there and
    // gives the plain Merge2.
    for (const ThemeFolder& f : folders)
        if (f.theme == theme) return std::string(f.folder);
    return std::string(plain);
}

constexpr ThemeFolder kMerge2Folders[] = {{Th::Christmas, "Merge2_Christmas"},
                                          {Th::SummerCamp, "Merge2_SummerCamp"},
                                          {Th::Anniversary, "Merge2_Anniversary"}};
constexpr ThemeFolder kMergeFolders[] = {{Th::Halloween, "Merge_Halloween"},
                                         {Th::ThanksgivingDay, "Merge_Thanksgiving"},
                                         {Th::Christmas, "Merge_Christmas"},
                                         {Th::ValentineDay, "Merge_ValentineDay"},
                                         {Th::Easter, "Merge_Easter"}};
constexpr ThemeFolder kBattlePassFolders[] = {
    {Th::Halloween, "BattlePass_Halloween"},  {Th::ThanksgivingDay, "BattlePass_Thanksgiving"},
    {Th::Christmas, "BattlePass_Christmas"},  {Th::ValentineDay, "BattlePass_ValentineDay"},
    {Th::Easter, "BattlePass_Easter"},        {Th::Anniversary, "BattlePass_Anniversary"},
    {Th::SummerCamp, "BattlePass_SummerCamp"}};
// Rows hold whole folder names because the prefix varies: Weekend_ for some themes, WeekendGift_
// for others. A name built from the theme alone would miss some of them.
constexpr ThemeFolder kWeekendFolders[] = {{Th::Carnival, "Weekend_Carnival"},
                                           {Th::Anniversary, "Weekend_Anniversary"},
                                           {Th::Spring, "WeekendGift_Spring"},
                                           {Th::Autumn, "WeekendGift_Autumn"}};
constexpr ThemeFolder kNewYearFolders[] = {
    {Th::BlackFriday, "NewYearGift_BlackFriday"}, {Th::Carnival, "NewYear_Carnival"},
    {Th::Easter, "NewYearGift_Easter"},           {Th::Anniversary, "NewYearGift_Anniversary"},
    {Th::SummerCamp, "NewYearGift_SummerCamp"},   {Th::Spring, "NewYearGift_Spring"}};
// Only tells which themes have a monthly folder. ThemedPath builds the folder's name from the
// enumerator's own name, so renaming one of these themes also changes the asset path that is asked
// for.
constexpr ActivityTheme kMonthlyThemes[] = {Th::Halloween,   Th::Christmas,  Th::ValentineDay, Th::Easter,
                                            Th::Anniversary, Th::SummerCamp, Th::Snow,         Th::Spring,
                                            Th::Autumn,      Th::Delicacy,   Th::IceCream,     Th::Candy};

// The older events whose node has one path whatever the theme; a later event names its own in its ACTIVITY_BUTTON row.
struct PlainNode {
    ActivityType type;
    std::string_view path;
};
// Searched from the top by NodePath, after the rows that events register themselves. Two kinds may
// share a path, as the two newbie gifts do.
constexpr PlainNode kPlainNodes[] = {
    {Spin, "Assets/Res/Prefabs/UI/MainScene/Spin/ActivityBtn"},
    {LevelPass, "Assets/Res/Prefabs/UI/MainScene/LevelPassActivity/ActivityBtn"},
    {RemoveAds, "Assets/Res/Prefabs/UI/MainScene/RemoveAds/ActivityBtn"},
    {NewbieGift1, "Assets/Res/Prefabs_remote/UI/NewbieGift/ActivityBtn"},
    {NewbieGift2, "Assets/Res/Prefabs_remote/UI/NewbieGift/ActivityBtn"},
    {NewFriendTask, "Assets/Res/Prefabs/UI/CommonUI/NewFriendTask/ActivityBtn"},
    {LevelCup, "Assets/Res/Prefabs_remote/UI/LevelCup/ActivityBtn"},
    {LevelCup2, "Assets/Res/Prefabs_remote/UI/LevelHamburgerCup/ActivityBtn"},
    {SuperColor, "Assets/Res/Prefabs_remote/UI/SuperColor/ActivityBtn"},
    {OneOnOne, "Assets/Res/Prefabs_remote/UI/OneOnOne/ActivityBtn"},
    {CoinChallenge, "Assets/Res/Prefabs_remote/UI/CoinChallenge/ActivityBtn"},
    {Rescue24, "Assets/Res/Prefabs_remote/UI/Rescue24/ActivityBtn"},
    {TeamTreasure, "Assets/Res/Prefabs_remote/UI/TeamTreasure/ActivityBtn"},
    {TeamBattle, "Assets/Res/Prefabs_remote/UI/TeamBattle/ActivityBtn"},
    {TeamTournament, "Assets/Res/Prefabs_remote/UI/TeamTournament/ActivityBtn"},
    {DreamAdventure, "Assets/Res/Prefabs_remote/UI/DreamAdventure/ActivityBtn"},
    {BalloonDog, "Assets/Res/Prefabs_remote/UI/BalloonDog/ActivityBtn"},
    {CumulativeWins, "Assets/Res/Prefabs_remote/UI/CumulativeWinsEnter/ActivityBtn"},
    {BalloonRace, "Assets/Res/Prefabs_remote/UI/BalloonRaceEnter/ActivityBtn"},
    {PiggyBank, "Assets/Res/Prefabs_remote/UI/PiggyBankEnter/ActivityBtn"},
    {MysteriousPalace, "Assets/Res/Prefabs_remote/UI/MysteriousPalaceEnter/ActivityBtn"},
    {ThreeRowGift, "Assets/Res/Prefabs_remote/UI/ThreeRowGift/ActivityBtn"},
    {Mission1, "Assets/Res/Prefabs_remote/UI/Mission/Mission1/ActivityBtn"},
    {Mission2, "Assets/Res/Prefabs_remote/UI/Mission/Mission2/ActivityBtn"},
    {WeekGift, "Assets/Res/Prefabs_remote/UI/WeekGift/ActivityBtn"},
};

// NodePath tests this list before ThemedPath, so a kind named here gets an empty path even if its
// number lies within one of the ranges there.
constexpr ActivityType kWithoutNode[] = {None,          DailySign,    CollectPlane,     CollectRed,
                                         WinningStreak, StoreReview,  MergeGift2,       MergeGift,
                                         LevelPass2,    NewDailySign, LadderTournament, Max};

// The later merge generations: their event, and which of their buttons the kind is.
std::optional<std::pair<ActivityType, std::string_view>> LaterMergeButton(ActivityType type) {
    struct Generation {
        ActivityType merge, endless, vertical;
    };
    constexpr Generation generations[] = {{Merge3, EndlessGift3, VerticalEndlessGift3},
                                          {Merge4, EndlessGift4, VerticalEndlessGift4},
                                          {Merge5, EndlessGift5, VerticalEndlessGift5},
                                          {Merge6, EndlessGift6, VerticalEndlessGift6}};
    // Answers with the generation's merge event, not the type asked about, since the folder is
    // looked up by that event. EndlessGift4 gives Merge4 and "EndlessGiftBtn", so the three
    // buttons of a generation come from one folder.
    for (const Generation& g : generations) {
        if (type == g.merge) return std::pair{g.merge, std::string_view("ActivityBtn")};
        if (type == g.endless) return std::pair{g.merge, std::string_view("EndlessGiftBtn")};
        if (type == g.vertical) return std::pair{g.merge, std::string_view("VerticalEndlessGiftBtn")};
    }
    return std::nullopt;
}

std::string ThemedPath(ActivityType type, ActivityTheme theme) {
    // kRemoteUI already ends in a slash. Merge2 with the Christmas theme becomes
    // Assets/Res/Prefabs_remote/UI/Merge2_Christmas/ActivityBtn.
    const auto at = [](std::string_view folder, std::string_view file) {
        return Format("{0}{1}/{2}", kRemoteUI, folder, file);
    };
    const int kind = int(type);
    if (IsAnyOf(type, Merge2, EndlessGift2, VerticalEndlessGift2)) {
        const std::string_view file = type == Merge2         ? "ActivityBtn"
                                      : type == EndlessGift2 ? "EndlessGiftBtn"
                                                             : "VerticalEndlessGiftBtn";
        return at(ThemedFolder(theme, kMerge2Folders, "Merge2"), file);
    }
    if (IsAnyOf(type, Merge, EndlessGift, VerticalEndlessGift)) {
        const std::string_view file = type == Merge         ? "ActivityBtn"
                                      : type == EndlessGift ? "EndlessGiftBtn"
                                                            : "VerticalEndlessGiftBtn";
        return at(ThemedFolder(theme, kMergeFolders, "Merge"), file);
    }
    if (type == BattlePass) return at(ThemedFolder(theme, kBattlePassFolders, "BattlePass"), "ActivityBtn");
    // Both ends count, and the test relies on the enum's numbering: an enumerator placed between
    // them would take the weekend folder too.
    if (kind >= int(WeekendGift) && kind <= int(WeekendGift8))
        return at(ThemedFolder(theme, kWeekendFolders, "Weekend"), "ActivityBtn");
    // NewYearGift8 is compared on its own, so it need not follow NewYearGift7 in the enum.
    if ((kind >= int(NewYearGift) && kind <= int(NewYearGift7)) || type == NewYearGift8)
        return at(ThemedFolder(theme, kNewYearFolders, "NewYear"), "ActivityBtn");
    if (kind >= int(MonthlyGift) && kind <= int(MonthlyGift8)) {
        const bool themed = std::ranges::find(kMonthlyThemes, theme) != std::end(kMonthlyThemes);
        return at(themed ? "MonthlyGift_" + std::string(EnumName(theme)) : std::string("MonthlyGift"), "ActivityBtn");
    }
    // The theme plays no part for the later generations; MergeU alone names the folder.
    if (const auto later = LaterMergeButton(type)) return at(MergeU::GetMergeFolderName(later->first), later->second);
    return {};
}

}

// The first source that knows the kind wins: the card season, the event's own registered picture,
// the plain table, the list without a node, and last the themed folders. Only the last of these
// looks at the theme. An empty result means that there is nothing to load.
std::string ActivityButton::NodePath(ActivityType type, ActivityTheme theme) {
    if (type == CardGift)
        return CardMgr::Instance()->GetSeasonId() == 1001
                   ? "Assets/Res/Prefabs_remote/UI/Card/Season_1001/CardGift/ActivityBtn"
                   : "Assets/Res/Prefabs_remote/UI/Card/Season_1002/CardGift/ActivityBtn";
    if (std::string picture = ActivityEntries::PictureOf(type); !picture.empty()) return picture;
    for (const PlainNode& plain : kPlainNodes)
        if (plain.type == type) return std::string(plain.path);
    if (std::ranges::find(kWithoutNode, type) != std::end(kWithoutNode)) return {};
    return ThemedPath(type, theme);
}

void ActivityButton::Init(ActivityType type, ActivityTheme theme, Callback<> callback) {
    // The event's run now has another look than the one the button drew (a season met again after the button showed
    // the end of another, a season that opens in a theme of its own): the node of that look takes the old one's place.
    // A node of a path of its own (InitWithNode) stays.
    if (isInited && theme != activityTheme && !activityBtnPath.empty() &&
        activityBtnPath == NodePath(activityType, activityTheme)) {
        // A plain kind has the same path under both themes, so its node stays and activityTheme
        // keeps its earlier value. An empty new path leaves the old node in place as well.
        std::string path = NodePath(type, theme);
        if (!path.empty() && path != activityBtnPath) {
            LetGoOfNode();
            return InitWithNode(type, theme, std::move(path), std::move(callback));
        }
    }
    // isInited is set when loading begins, not when it ends. A repeated Init can therefore run its
    // callback before the node is there, and the callback must cope with a null activityNode.
    if (isInited) return callback();
    InitWithNode(type, theme, NodePath(type, theme), std::move(callback));
}

// Undoes what a load set up, so that InitWithNode passes its isInited test again. A callback still
// held in nodeWaiting is dropped without being run.
void ActivityButton::LetGoOfNode() {
    if (loadedNode) {
        // Only a btnObj that was filled from the loaded node is cleared. One that was named
        // separately stays, and OnNodeArrived will not replace it.
        if (btnObj == loadedNode) btnObj = nullptr;
        loadedNode->SetActive(false);
        Destroy(loadedNode);
    }
    loadedNode = nullptr;
    activityNode = nullptr;
    nodeWaiting.reset();
    isInited = false;
}

void ActivityButton::InitWithNode(ActivityType type, ActivityTheme theme, std::string path, Callback<> callback) {
    if (isInited) return callback();
    activityType = type;
    activityTheme = theme;
    isInited = true;
    activityBtnPath.clear();
    activityNode = nullptr;
    if (!activityBtn) activityBtn = node->GetComponent<ButtonEx>();
    if (activityBtn) {
        // The button component outlives a change of look, so without clearing, the second
        // InitWithNode would add OnClick again and one press would run it twice. Listeners that
        // others put on onClick go too.
        activityBtn->onClick.Clear();
        activityBtn->OnClick({this, &ActivityButton::OnClick});
    }
    const ActivityListVo* row = ActivityListCFG::getVo(int(type));
    // An event without a row in the table counts as one that works offline.
    needInternet = row && row->NeedInternet > 0;
    if (!nodeRoot) nodeRoot = node;
    activityBtnPath = std::move(path);
    // The button is initialised and clickable at this point, but with no node to load the callback
    // is not run.
    if (activityBtnPath.empty()) return;
    AddNeedUnloadRes(activityBtnPath);
    if (!loadsNodeOnceShown) return LoadNode(std::move(callback));
    // The callback doubles as the sign that this button still waits; LoadWaitingNodes skips a
    // button whose nodeWaiting is empty.
    nodeWaiting = std::move(callback);
    waitingToShow.push_back(this);
}

void ActivityButton::LoadShownNodes() { LoadWaitingNodes(false); }

// Taken off the list before any loads: a node that arrives at once calls back into refreshes that add to it.
void ActivityButton::LoadWaitingNodes(bool hiddenToo) {
    std::vector<Ref<ActivityButton>> due;
    // The predicate collects while it filters. Buttons that are gone or no longer wait are
    // dropped, hidden ones stay listed unless hiddenToo is set, and the rest move to due.
    std::erase_if(waitingToShow, [&](const Ref<ActivityButton>& button) {
        if (!button || !button->nodeWaiting) return true;
        if (!hiddenToo && !button->node->ActiveSelf()) return false;
        due.push_back(button);
        return true;
    });
    // Visible buttons start loading first, each group in its old order: with A and C hidden, B and
    // D shown, the order A, B, C, D becomes B, D, A, C.
    std::ranges::stable_partition(due, [](const Ref<ActivityButton>& button) { return button->node->ActiveSelf(); });
    // Tested again because an earlier callback in this loop may have destroyed or reset a later
    // button, and a button can be listed twice after a change of look. The exchange empties
    // nodeWaiting before the load, so a second turn finds nothing to do.
    for (const Ref<ActivityButton>& button : due)
        if (button && button->nodeWaiting) button->LoadNode(*std::exchange(button->nodeWaiting, std::nullopt));
}

void ActivityButton::LoadNode(Callback<> callback) {
    // The path is copied into the callback to be compared on arrival. If look A is replaced by B
    // during A's load, A's node no longer matches activityBtnPath and is destroyed without running
    // its callback, while B's goes on to OnNodeArrived.
    ResU::Instantiate(
        activityBtnPath, nodeRoot,
        {this, [this, path = activityBtnPath, callback = std::move(callback)](const std::string&, Ref<Node> made) {
             // A node of a look that another has replaced while it loaded goes at once.
             if (made && path != activityBtnPath) return Destroy(made);
             OnNodeArrived(made, callback);
         }});
}

void ActivityButton::OnNodeArrived(Ref<Node> made, Callback<> callback) {
    // After a failed load the callback is not run and isInited stays set, so another Init with the
    // same look does not load again.
    if (!made) return;
    loadedNode = made;
    // Put first, so that children already under nodeRoot come after it. It is then given one fixed
    // name, whichever prefab file it came from.
    made->SetAsFirstSibling();
    made->SetName("ActivityBtn");
    if (!activityNode) activityNode = made->GetComponent<ActivityNode>();
    // inLeftColumn may be unset, and then the node keeps the jumpPlayFrom it arrived with.
    if (activityNode && inLeftColumn)
        activityNode->jumpPlayFrom =
            *inLeftColumn ? ActivityNode::JumpPlayFrom::JumpToLeft : ActivityNode::JumpPlayFrom::JumpToRight;
    // Filled before the callback runs, so the callback can already use btnObj.
    if (!btnObj) btnObj = made;
    callback();
}

Ref<Node> ActivityButton::ExtraObject() const {
    // Null when btnObj is unset or is the activity node's own object. A loaded node without an
    // ActivityNode component is still returned.
    return btnObj && !(activityNode && btnObj == activityNode->node) ? btnObj : nullptr;
}

// This callback is the member that holds the click listeners, not the one-time load callback that
// Init and LoadNode take as a parameter.
void ActivityButton::AddClickListener(Callback<> action) { callback.Add(std::move(action)); }

void ActivityButton::RemoveClickListener(const Callback<>& action) { callback.Remove(action); }

// The spin wheel needs the network only for the spins that an advert pays for.
bool ActivityButton::WatchesConnection() const {
    if (!needInternet) return false;
    // With todayAdSpinCount at 0 the wheel can be clicked offline; from 1 upwards it is held to
    // the network like the other events that need it.
    return activityType != Spin || PlayerData::GetSpinData().todayAdSpinCount > 0;
}

void ActivityButton::OnClick() {
    // The connection is tested first, and this refusal is the only one that shows the player a
    // tip. The two below only write to the log.
    if (WatchesConnection() && DeviceU::IsNoInternet()) {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250);
        return;
    }
    const Ref<MainScene> scene = MainScene::Instance();
    // Without a scene or its UI the forbid test is skipped and the click goes on to the black mask
    // test.
    const Ref<MainSceneUI> ui = scene ? scene->mainSceneUI : nullptr;
    if (ui && ui->IsForbidClick()) return DebugEx::LogError("这里发生重叠 点击无效 mainSceneUI.IsForbidClick");
    if (UIMgr::Instance()->PeekCurrentBlackBg())
        return DebugEx::LogError("这里发生重叠 点击无效；有黑幕! 有正在打开的界面 或者 已经确定要打开还在加载的界面");
    callback();
}

void ActivityButton::OnUpdate() {
    // Hidden buttons are included here, so a node that LoadShownNodes passed over starts loading
    // by the next update, after those of the visible buttons.
    if (!waitingToShow.empty()) LoadWaitingNodes(true);
    if (!WatchesConnection()) return;
    // Spaces out the connection tests. With a delta of 0.4 the count goes from 1 to 0.6, 0.2 and
    // -0.2, so the third update tests and sets it back to 1.
    refreshT -= Time::Delta();
    if (refreshT > 0) return;
    refreshT = kConnectionTestPeriod;
    const bool offline = DeviceU::IsNoInternet();
    if (offline == showOutline) return;
    // Recorded before the search for the child, so a button without an "Offline" child looks for
    // it only when the connection changes, not at each test.
    showOutline = offline;
    if (!outlineObj) outlineObj = node->Find("Offline");
    if (!outlineObj) return;
    outlineObj->SetActive(offline);
    // The loaded node is placed first and this mark last, which keeps the mark after its siblings
    // even if they were added since it was last shown.
    if (offline) outlineObj->SetAsLastSibling();
}
