/*
 * Fills two kinds of tip with cells: a list of rewards set in rows with plus signs, and a grid of
 * icons for the running events with their multiplier. Both start loading in Init and finish when a
 * resource queue ends. The reward tip builds its cells at that point, then shows itself if asked
 * and calls back; until then its show methods do nothing. The event tip fills its reusable cells
 * at once and leaves showing to the caller, whom it calls when the icons have loaded.
 */
#include "game/rewards/tips/RewardTips.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(RewardBoxContentTip, FIELD(rewardContainerArray), REQUIRED(plusSample), REQUIRED(plusSample2),
       REQUIRED(bigRewardContainer), REQUIRED(rewardLayoutGroup), FIELD(shiftLineThreshold), FIELD(maxCountPerRow),
       REQUIRED(m_canvasGroup));
FIELDS(DoubleReward, REQUIRED(rewardIcon), REQUIRED(rewardCount));
FIELDS(DoubleRewardContentTip, REQUIRED(layoutGroup), REQUIRED(gridLayoutGroup), REQUIRED(tempItem), FIELD(columns));

// Chooses the row of a reward and returns whether a plus sign follows it; the last reward of a row
// gets none. The modulo needs maxPerRow to be at least 1, which Init ensures.
bool RewardBoxContentTip::GetContainerIndex(int index, int total, int threshold, int maxPerRow, int containers,
                                            int& containerIndex) {
    bool plus = false;
    if (total <= threshold) {
        containerIndex = 0;
        plus = index < total - 1;
    } else if (total <= 2 * maxPerRow) {
        // Two rows share the rewards, the first taking the odd one: 5 rewards give 3 and 2, with a
        // plus after indexes 0, 1 and 3.
        const int first = total - total / 2;
        containerIndex = index < first ? 0 : 1;
        plus = index < first ? index < first - 1 : index < total - 1;
    } else {
        // More rewards fill row after row: 8 with 3 per row give 3, 3 and 2.
        containerIndex = index / std::max(1, maxPerRow);
        plus = index < total - 1 && (index + 1) % maxPerRow != 0;
    }
    if (containerIndex < containers) return plus;
    DebugEx::LogError("RewardBoxContentTip:reward count too large!!");
    // An index of -1 tells the caller that no row is left for this reward.
    containerIndex = -1;
    return false;
}

void RewardBoxContentTip::SetPadding(Insets padding) {
    if (const Ref<LayoutGroup> layout = rewardLayoutGroup->GetComponent<LayoutGroup>()) layout->SetPadding(padding);
}

// Loads a new set, or keeps the cells when the set equals the current one. On that shorter path
// the callback is called only if a load is still under way, by the end of that load.
void RewardBoxContentTip::Init(const RewardConfigSet& rewards, bool isShow, DirectionType direction, Ref<Node> go,
                               Callback<> callback) {
    ContentBaseTip::Init(direction);
    m_callback = std::move(callback);
    clickBtnObj = go;
    // Keeps the tip invisible while its cells load or change; Show and AutoShow bring the alpha
    // back.
    m_canvasGroup->SetAlpha(0);
    m_isShowProfileItem = false;
    if (m_curRewardConfigSet == rewards) {
        for (const RewardConfig& entry : rewards.rewardConfigList)
            m_isShowProfileItem |= entry.itemId == ItemId::Item_ProfileItem;
        // Asked to show while its cells still load, it shows once they are placed.
        if (isShow && !m_isPreloadEnd) wantsShow = true;
        if (m_isPreloadEnd && isShow) Show(go);
        return;
    }
    // Blocks Show and AutoShow until the new cells are placed.
    m_isPreloadEnd = false;
    // Entries that an overfull earlier set left behind would show in this one.
    m_pendingQueue.clear();
    m_curRewardConfigSet = rewards;
    m_itemCount = rewards.Count();
    for (const Ref<Node>& row : rewardContainerArray) {
        for (const Ref<Node>& child : row->Children()) Destroy(child);
        row->SetActive(false);
    }
    for (const Ref<Node>& child : bigRewardContainer->Children()) Destroy(child);

    const ResQueuePtr queue = ResQueueU::GetQueue();
    templatePath = queue->LoadEndTemplate(RewardPrefabPath);
    for (const RewardConfig& entry : rewards.rewardConfigList) {
        m_isShowProfileItem |= entry.itemId == ItemId::Item_ProfileItem;
        m_pendingQueue.push_back(entry);
        // Icons are loaded ahead so that the queue also waits for them. An entry without an icon
        // still stays in the pending queue and gets its cell. For a card pack the last digit of
        // the id picks the icon.
        const std::string icon =
            CardMgr::IsCardPack(entry.itemId)
                ? CardMgr::Instance()->GetCardPackIconPath(entry.itemId % 10)
                : ResU::GetLoadItemIdSpritePath(entry.itemId, entry.rewardCount, int(entry.rewardTime));
        if (icon.empty() || !ResU::Exists(icon)) continue;
        ResU::LoadAsset<Sprite>(icon, queue->Counted());
        AutoUnloadRes::AddNeedUnloadPath_Auto(this, icon);
    }
    // Working copies: a profile item lowers them below, and the configured limits must stay intact
    // for the next set.
    m_shiftLineThreshold = shiftLineThreshold;
    m_maxCountPerRow = std::max(1, maxCountPerRow);
    bigRewardContainer->SetActive(m_isShowProfileItem);
    if (!m_isShowProfileItem) {
        SetPadding({});
    } else {
        // The large profile cell takes the room of one reward, so a row holds one fewer: a
        // threshold of 4 becomes 3. Neither limit drops below 1 here if it started at 1 or more.
        if (m_shiftLineThreshold >= 2) --m_shiftLineThreshold;
        if (m_maxCountPerRow >= 2) --m_maxCountPerRow;
        const Ref<LayoutElement> hint = bigRewardContainer->GetOrAddComponent<LayoutElement>();
        if (m_itemCount < 2) {
            // Alone, the large cell takes part in the layout. Beside other rewards it is left out
            // of it, and the left padding below keeps their rows clear of it.
            hint->SetIgnored(false);
            SetPadding({});
        } else {
            hint->SetIgnored(true);
            int row = 0;
            // Asks for the row of the last ordinary reward to learn whether one row is enough.
            // With 4 rewards, one of them large, that is index 2 of 3. A result of -1 for an
            // overfull list is clamped to row 0.
            GetContainerIndex(m_itemCount - 2, m_itemCount - 1, m_shiftLineThreshold, m_maxCountPerRow,
                              int(rewardContainerArray.size()), row);
            row = std::clamp(row, 0, std::max(0, int(rewardContainerArray.size()) - 1));
            SetPadding(row == 0 ? Insets{274, 34, 0, 34} : Insets{260, 0, 0, 0});
        }
    }
    wantsShow = isShow;
    queue->SetQueueEnd({this, [this](const std::string& path, Template cell) {
                            OnRewardItemLoaded(path, cell);
                            // Must be set before Show, which returns at once without it.
                            // clickBtnObj is read only now, so a later Init with the same set can
                            // still change the control.
                            m_isPreloadEnd = true;
                            if (std::exchange(wantsShow, false)) Show(clickBtnObj);
                            m_callback();
                        }});
}

void RewardBoxContentTip::PlaceCell(const Template& cell, Ref<Node> parent, const RewardConfig& entry, float scale) {
    const Ref<Node> made = Instantiate(cell, parent);
    made->SetLocalScale(scale);
    // The last two flags turn on the card pack's tips button and the cell's content tip behaviour:
    // a name under an uncounted item and a prepared border animation.
    made->GetComponent<OneRewardTip>()->Init(entry, -1, true, {}, true, true);
}

// Without a template no cells are made, but the queue's end still marks the load as finished and
// calls back.
void RewardBoxContentTip::OnRewardItemLoaded(const std::string& path, Template cell) {
    if (!cell) {
        if (!path.empty()) ResU::UnloadAsset(path);
        return;
    }
    AutoUnloadRes::AddNeedUnloadPath_Auto(this, path);
    // Counts the ordinary rewards. Only the first profile item goes to the large container; a
    // second one is placed in the rows like the rest.
    const int n = m_itemCount - (m_isShowProfileItem ? 1 : 0);
    bool profileShown = false;
    int k = 0;
    while (!m_pendingQueue.empty()) {
        const RewardConfig entry = m_pendingQueue.front();
        if (entry.itemId == ItemId::Item_ProfileItem && m_isShowProfileItem && !profileShown) {
            m_pendingQueue.pop_front();
            profileShown = true;
            PlaceCell(cell, bigRewardContainer, entry, 1.7f);
            if (n > 0) Instantiate(plusSample2, bigRewardContainer)->SetActive(true);
            continue;
        }
        int row = 0;
        const bool plus =
            GetContainerIndex(k, n, m_shiftLineThreshold, m_maxCountPerRow, int(rewardContainerArray.size()), row);
        // The entry is taken off the queue only once it has a row, so the overflow stays behind
        // until Init or OnDestroy clears it.
        if (row < 0) break;
        m_pendingQueue.pop_front();
        const Ref<Node> container = rewardContainerArray[row];
        container->SetActive(true);
        PlaceCell(cell, container, entry, 1);
        if (plus) Instantiate(plusSample, container)->SetActive(true);
        // Advances for ordinary rewards only, so the large cell leaves no gap in the rows.
        ++k;
    }
    UpdateRect();
    // The new cells change the size of the body, and Show may follow at once and fit that body to
    // the screen.
    Layout::Rebuild(*content);
}

// A chest near the screen's edge keeps its whole list on the screen.
void RewardBoxContentTip::Show(Ref<Node> go) {
    // A call that comes too early is dropped, not remembered; only the isShow argument of Init is
    // kept until the cells are ready.
    if (!m_isPreloadEnd || isOnShow) return;
    m_canvasGroup->SetAlpha(1);
    ClampContentInsideScreen();
    ContentBaseTip::Show(go);
}

// Goes through the other Show so that its checks and the screen clamp apply here too.
void RewardBoxContentTip::Show() { Show(Ref<Node>()); }

void RewardBoxContentTip::AutoShow(Ref<Node> go) {
    if (!m_isPreloadEnd || isOnShow) return;
    m_canvasGroup->SetAlpha(1);
    ClampContentInsideScreen();
    ContentBaseTip::AutoShow(go);
}

void RewardBoxContentTip::Hide(bool isAni) {
    ContentBaseTip::Hide(isAni);
    // Called on each Hide, even when the tip was not showing.
    m_hideCallback();
}

void RewardBoxContentTip::SetBgWidth(float width) {
    if (!content) return;
    if (const Ref<LayoutElement> hint = content->GetComponent<LayoutElement>()) hint->SetPreferredWidth(width);
    // A width of zero or less reaches only the layout hint and leaves the present width alone.
    if (width > 0) content->SetWidth(width);
    Layout::Rebuild(*content);
}

void RewardBoxContentTip::OnDestroy() {
    m_pendingQueue.clear();
    if (!templatePath.empty()) ResU::UnloadAsset(std::exchange(templatePath, {}));
}

// With a queue, the load is counted before it starts and released whether or not the sprite
// arrives, so a missing icon cannot hold the tip back.
void DoubleReward::SetData(std::string_view icon, int multiple, const ResQueuePtr& queue) {
    const std::string path = ResU::GetLoadSpriteFromNotAtlasPath("Activity_Icon", icon);
    if (queue) {
        queue->AddQueueLoad();
        AddNeedUnloadPath(
            ResU::LoadSpriteFromPath2(rewardIcon, path, Unowned([queue](bool) { queue->RemoveQueueLoad(); })));
    } else {
        AddNeedUnloadPath(ResU::LoadSpriteFromPath(rewardIcon, path));
    }
    rewardCount->SetTextStr(NumberU::FormatCounts("x{0}", multiple));
}

// The order of the checks is the order of the icons in the tip. Most events must be both
// downloaded and open; the first two need only be open.
std::vector<std::string> DoubleRewardContentTip::RunningEventIcons() {
    using enum ActivityType;
    const ActivityData& events = PlayerData::GetActivityData();
    const auto open = [&events](ActivityType type) { return events.IsActivityOpening(type); };
    const auto running = [&](ActivityType type) { return GameMgr::IsActivityDownloaded(type) && open(type); };
    const auto theme = [&events](ActivityType type) { return int(events.GetActivityTheme(type)); };
    std::vector<std::string> icons;
    if (open(CollectPlane)) icons.push_back("Icon_SpecialPlane");
    if (open(CollectRed)) icons.push_back("Icon_Red");
    if (running(BattlePass)) {
        constexpr const char* kByTheme[] = {"Icon_Cake", "Icon_Candy",       "Icon_MapleLeaf", "Icon_Bell",
                                            "Icon_Cake", "Icon_Rose",        "Icon_Cake",      "Icon_Egg",
                                            "Icon_Cake", "Icon_Anniversary", "Icon_Magnifier"};
        const int t = theme(BattlePass);
        // Theme 3 gives the bell; a theme outside 1 to 10 falls back to the cake, so the entry at
        // index 0 is never read.
        icons.push_back(t >= 1 && t <= 10 ? kByTheme[t] : "Icon_Cake");
    }
    if (running(Merge)) {
        constexpr const char* kByTheme[] = {"Icon_MedicalKit",   "Icon_Box",        "Icon_ThanksgivingBox",
                                            "Icon_ChristmasBox", "Icon_MedicalKit", "Icon_ValentineDayBox",
                                            "Icon_MedicalKit",   "Icon_EasterBox"};
        const int t = theme(Merge);
        // The same scheme with themes 1 to 7: 5 gives the Valentine box, 8 the medical kit.
        icons.push_back(t >= 1 && t <= 7 ? kByTheme[t] : "Icon_MedicalKit");
    }
    if (running(Merge2)) {
        const int t = theme(Merge2);
        icons.push_back(t == 3    ? "Icon_ChristmasBox"
                        : t == 9  ? "Icon_AnniversaryBox"
                        : t == 10 ? "Icon_CampBox"
                                  : "Icon_CatBox");
    }
    if (running(Merge3)) icons.push_back(MergeU::GetMergeItemIcon(Merge3));
    if (running(Merge4)) icons.push_back(MergeU::GetMergeItemIcon(Merge4));
    if (running(Merge5)) icons.push_back("Icon_Shovel");
    if (running(Merge6)) icons.push_back("Icon_Merge6Energy");
    if (running(LevelCup)) icons.push_back("Icon_Cup");
    if (running(LevelCup2)) icons.push_back("Icon_Hamburger");
    if (running(OneOnOne) && events.OneOnOneState > 0) icons.push_back("Icon_Energy");
    if (running(MysteriousPalace)) icons.push_back("Icon_MP");
    if (running(TeamTreasure)) icons.push_back("Icon_Shell");
    if (running(TeamBattle)) icons.push_back("Icon_Volleyball");
    if (running(TeamTournament) && !ActivityMgr::IsTeamTournamentForceClosed()) icons.push_back("Icon_Token");
    const int pass = ActivityMgr::GetLevelPassState();
    // States below 3 add nothing; 3 and 4 have their own keys, and 5 or more share the third.
    if (pass >= 3) icons.push_back(pass == 3 ? "Icon_Key1" : pass == 4 ? "Icon_Key2" : "Icon_Key3");
    return icons;
}

// Hands out cells from the front of the list and makes one only when the list is used up. Init
// must reset idx first, and afterwards idx is the number of icons in use.
Ref<DoubleReward> DoubleRewardContentTip::GetRewardObj() {
    if (idx >= int(rewardList.size())) rewardList.push_back(Instantiate(tempItem, tempItem->node->Parent()));
    return rewardList[idx++];
}

// Changes only the sides: a single row gets 30, two or more get 50, while top and bottom keep
// their values.
void DoubleRewardContentTip::UpdateLayoutPadding(int rowCount, int maxRowCount) {
    const float side = rowCount < maxRowCount ? 30 : 50;
    if (const Ref<LayoutGroup> layout = layoutGroup->GetComponent<LayoutGroup>())
        layout->SetPadding({side, layout->Padding().bottom, side, layout->Padding().top});
}

void DoubleRewardContentTip::Init(std::string_view str, int multiple, DirectionType direction, Callback<> callback) {
    ContentBaseTip::Init(direction);
    isOnShow = false;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    if (descTxt && !str.empty()) descTxt->SetTextLocalizeStr(LanguageMgr::GetCountText(std::string(str), multiple));
    idx = 0;
    // New cells are copied from this hidden template, so each one is switched on after it is
    // filled.
    tempItem->node->SetActive(false);
    for (const std::string& icon : RunningEventIcons()) {
        const Ref<DoubleReward> cell = GetRewardObj();
        cell->SetData(icon, multiple, queue);
        cell->node->SetActive(true);
    }
    // Icons left from an earlier, longer list would show a stale event.
    for (int i = idx; i < int(rewardList.size()); ++i) rewardList[i]->node->SetActive(false);
    // Rounds up: 5 icons in 4 columns make 2 rows, and no icons make 0.
    const int rows = (idx + columns - 1) / std::max(1, columns);
    UpdateLayoutPadding(rows, 2);
    queue->SetQueueEnd(Unowned([callback] { callback(); }));
}
