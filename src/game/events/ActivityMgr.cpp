// The registry of the live events and what start-up prepares for them: an entry per kind, the pop-up candidates in
// their order, the theme windows, the collect and battle-pass rows, and which downloaded content is already here.
#include "game/events/ActivityMgr.h"

#include "engine/assets/Bundles.h"
#include "engine/storage/Prefs.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PathU.h"
#include "game/events/card/CardMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResU.h"
#include "game/resources/download/ActivityDownloadAgent.h"
#include "game/resources/download/DownloadAgents.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

// The events whose content is looked for at start-up, in this order.
constexpr ActivityType kCheckedContent[] = {
    ActivityType::BattlePass,     ActivityType::Merge,          ActivityType::Merge2,
    ActivityType::Merge3,         ActivityType::Merge4,         ActivityType::Merge5,
    ActivityType::Merge6,         ActivityType::DreamAdventure, ActivityType::LevelCup,
    ActivityType::LevelCup2,      ActivityType::OneOnOne,       ActivityType::BalloonDog,
    ActivityType::CumulativeWins, ActivityType::BalloonRace,    ActivityType::MysteriousPalace,
    ActivityType::PiggyBank,      ActivityType::CoinChallenge,  ActivityType::Mission1,
    ActivityType::Mission2,       ActivityType::LevelPass2,     ActivityType::Rescue24,
    ActivityType::NewbieGift1,    ActivityType::WeekendGift,    ActivityType::NewYearGift,
    ActivityType::MonthlyGift,    ActivityType::ThreeRowGift,   ActivityType::TeamTreasure,
    ActivityType::TeamBattle,     ActivityType::TeamTournament, ActivityType::LadderTournament,
    ActivityType::WeekGift,
};

// The first newbie gift is looked for even while it is closed. Every other kind must not be
// closed, and the ladder tournament also needs a high-end device.
bool ContentWanted(ActivityType type) {
    if (type == ActivityType::NewbieGift1) return true;
    if (PlayerData::GetActivityData().IsActivityClosed(type)) return false;
    return type != ActivityType::LadderTournament || DeviceU::IsHighDevice();
}

// Each table's lists are rebuilt only when that table has rows, so an empty table leaves the
// earlier lists as they are. Rows are asked for by number from 1 to the table's size, and a number
// without a row is passed over. The lists hold pointers to the table's rows, not copies.
void BuildRewardRows() {
    if (!StageRewardCFG::items.empty()) {
        ActivityMgr::collectPlaneRewards.clear();
        ActivityMgr::collectRedRewards.clear();
        for (size_t i = 1; i <= StageRewardCFG::items.size(); ++i) {
            const StageRewardVo* row = StageRewardCFG::getVo(int(i));
            if (!row) continue;
            if (row->CollectType == 2) ActivityMgr::collectRedRewards.push_back(row);
            if (row->CollectType == 1) ActivityMgr::collectPlaneRewards.push_back(row);
        }
    }
    if (!BattlePassCFG::items.empty()) {
        ActivityMgr::battlePassRewards.clear();
        for (size_t i = 1; i <= BattlePassCFG::items.size(); ++i) {
            const BattlePassVo* row = BattlePassCFG::getVo(int(i));
            if (!row) continue;
            if (row->Tyep == 1) ActivityMgr::battlePassRewards.push_back(row);
            // Type 1 rows form the normal track. A type 2 row describes the repeating bonus, and
            // if there are several the last one read sets the values.
            if (row->Tyep != 2) continue;
            ActivityMgr::bpLastTargetNum = row->GoalNumber;
            const RewardConfigSet paid = RewardConfigSet::ParseStr(row->PaidReward);
            // Only the first reward of the paid string counts as the bonus coins; an empty string
            // gives 0.
            const int coins = paid.Count() > 0 ? paid.rewardConfigList.front().rewardCount : 0;
            ActivityMgr::bpLastCoinNum = coins;
            // The points needed for the full bonus. With 100 coins for every 20 points, 5000 / 100
            // is 50 payouts, and 50 * 20 makes 1000 points. The division drops the remainder: 300
            // coins give 16 payouts and 320 points. The test for 0 avoids a division by zero.
            ActivityMgr::bpBonusTargetNum =
                coins == 0 ? 0 : (ActivityMgr::BP_BONUS_COIN_COUNT / coins) * row->GoalNumber;
        }
        ActivityMgr::bpNormalMaxLevel = int(ActivityMgr::battlePassRewards.size());
    }
}

// Asks how much of one remote path is still to come; a size of 0 or less marks it present.
bool IsOnDevice(const std::string& path) {
    // A size that could not be read counts as not present, so the flag it would raise stays down;
    // it is logged in developer mode only.
    const std::optional<int64_t> size = Bundles::DownloadSize({PathU::GetResPath(path)});
    if (!size && DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("{0}size获取失败！", path);
    return size && *size <= 0;
}

void CheckProfileItem(bool& flag, const std::string& path, std::string_view note) {
    // A flag that is already up costs no request, and an empty path is never asked for. The flag
    // is only raised here, never lowered.
    if (flag || path.empty() || !IsOnDevice(path)) return;
    flag = true;
    if (DebugMgr::IsDevMode()) DebugEx::LogError(note);
}

}

void ActivityMgr::Init() {
    static bool hearsPurchases = false;
    // The exchange answers true from the second call on, so a restart does not add the observer
    // again and have each purchase heard twice.
    if (!std::exchange(hearsPurchases, true))
        ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", &ActivityMgr::OnPaySuccess_WeekGift);
    isCollectActivityInited = false;
    newFriendTaskVos.clear();
    newFriendTaskBounsVo = nullptr;
    popupActivityList.clear();
    bpThemeTimes.clear();

    ActivityData& data = PlayerData::GetActivityData();
    std::string themes;
    for (int kind = kFirstActivityKind; kind <= kLastActivityKind; ++kind) {
        // A kind that the saved record does not know yet gets a closed entry; the state of a known
        // kind is left as it was saved.
        if (!data.activityInfos.Find(kind)) data.SetActivityState(ActivityType{kind}, ActivityInfo::kClosed);
        const ActivityListVo* row = ActivityListCFG::getVo(kind);
        if (!row) continue;
        // Stands before the theme test, whose continue ends the pass, so that an event without a
        // theme can still be a pop-up candidate. An empty timing or "0" means no pop-up.
        if (!row->ShowTiming.empty() && row->ShowTiming != "0") popupActivityList.push_back(row);
        if (row->Theme.empty()) continue;
        if (!themes.empty()) themes += ';';
        // Builds pairs of id and theme, joined by semicolons: ids 3 and 5 with themes A and B give
        // "3^A;5^B".
        themes += std::to_string(row->Id) + '^' + row->Theme;
    }
    Prefs::SetString("kActivityTheme", themes);
    GameMgr::CheckActivityTheme(themes);

    // Lower Priority comes first, and equal priorities go by the lower Id. Ids 4, 9 and 3 with
    // priorities 2, 1 and 2 come out as 9, 3, 4.
    std::ranges::stable_sort(popupActivityList, [](const ActivityListVo* a, const ActivityListVo* b) {
        return a->Priority != b->Priority ? a->Priority < b->Priority : a->Id < b->Id;
    });
    BuildRewardRows();

    lastSuperColorState = 0;
    lastSuperColorNum = 0;
    superColorAddNum = 0;
    // These two baselines start at the player's present values, so progress from earlier sessions
    // does not look like a gain of the last level.
    lastNewFriendTaskLv = PlayerData::MaxUnlockLevelId();
    lastCoinChallengeCount = data.coinChallengeCount;

    CheckLevelPassState();
    const Ref<ResMgr> downloads = ResMgr::Instance();
    // The level pass is the one event whose content is requested here, and only while its state is
    // above 0 and the content is not on the device yet. Without a resource manager the request is
    // left out.
    if (downloads && data.GetActivityInfo(ActivityType::LevelPass2).State > 0 &&
        !GameMgr::IsActivityDownloaded(ActivityType::LevelPass2))
        downloads->DownloadActivityRemoteRes(ActivityType::LevelPass2, {}, -1);
}

Routine ActivityMgr::CheckActivityResDownloadState() {
    // The head, its border and the name style are tested one by one before the agent's own check
    // is awaited. The whole block is skipped once the profile items are marked as downloaded
    // together.
    if (!GameMgr::isProfileItemDownloaded) {
        CheckProfileItem(GameMgr::isPlayerHeadDownloaded, ResU::GetRemoteHeadIconPath(PlayerData::HeadIconId()),
                         "玩家头像已下载完成");
        CheckProfileItem(GameMgr::isPlayerHeadBorderDownloaded,
                         ResU::GetRemoteHeadBorderPath(PlayerData::HeadBorderId()), "玩家头像框已下载完成");
        CheckProfileItem(GameMgr::isPlayerNameStyleDownloaded, ResU::GetRemoteNameStylePath(PlayerData::NameStyleId()),
                         "玩家名称样式已下载完成");
        co_await std::make_shared<ProfileItemDownloadAgent>()->CheckDownloadAssets();
    }
    if (!CardMgr::Instance()->IsBadgeDownloaded())
        co_await std::make_shared<BadgeDownloadAgent>()->CheckDownloadAssets();
    for (const ActivityType type : kCheckedContent) {
        // Tested when the loop reaches the kind, not in advance: an event that closes, or whose
        // content arrives, while an earlier check is awaited is then left out.
        if (!ContentWanted(type) || GameMgr::IsActivityDownloaded(type)) continue;
        // A kind for which no agent is created is passed over, and the loop goes on with the next.
        if (const auto agent = BaseActivityDownloadAgent::Create(type)) co_await agent->CheckDownloadAssets();
    }
}

bool ActivityMgr::CheckNetworkDisconnection(bool showTips) {
    if (!DeviceU::IsNoInternet()) return false;
    // The tip is optional, but the answer is the same with or without it, so a caller can ask
    // silently.
    if (showTips) UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2019009"), 0, 200, 0);
    return true;
}
