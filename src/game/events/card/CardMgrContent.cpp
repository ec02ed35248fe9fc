// The album's remote content: paths, what is downloaded, and the checks of the game's start.
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "game/config/CardTables.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/resources/ResU.h"
#include "game/resources/download/DownloadAgents.h"

namespace {

constexpr std::string_view kDownloadedSeasonsKey = "HadDownloadedSeasonList";
constexpr std::string_view kDownloadedBadgesKey = "HadDownloadedBadges";

} // namespace

void CardMgr::ResetResFlag() {
    PrefsU::SetInt(kDownloadedBadgesKey, 0);
    PrefsU::SetString(kDownloadedSeasonsKey, "");
}

void CardMgr::InitDownloadedSeasonList() {
    HadDownloadedSeasonList.clear();
    for (const std::string& piece : StringEx::SplitString(PrefsU::GetString(kDownloadedSeasonsKey, ""), '_')) {
        if (const std::optional<int> period = Strings::ParseInt(piece)) HadDownloadedSeasonList.push_back(*period);
    }
}

void CardMgr::SetDownloaded(int periodId) {
    if (IsDownloaded(periodId)) return;
    HadDownloadedSeasonList.push_back(periodId);
    SaveDownloadedPeriodList();
}

void CardMgr::SaveDownloadedPeriodList() {
    std::vector<std::string> pieces;
    for (const int period : HadDownloadedSeasonList) pieces.push_back(std::to_string(period));
    PrefsU::SetString(kDownloadedSeasonsKey, StringEx::StringConcatenation("_", pieces));
}

bool CardMgr::CanDownloadRes() {
    // The season's content comes ten levels before the album opens.
    return ResMgr::Instance() && ResMgr::Instance()->CanFreeLoad() && !DeviceU::IsNoInternet() &&
           int64_t(PlayerData::MaxUnlockLevelId()) >= int64_t(_unlockLevel) - 10 && GetSeasonId() >= 1;
}

void CardMgr::CheckCardRes() {
    // A clock before the save's first day is of no time the save knows: the album settles nothing then (a season
    // running there is no season the player left), and waits whole for the clock to come back.
    if (PlayerData::IsClockBeforeTheSave()) return;
    TakeBackAlbumLetGoAhead();
    const PlayerCardData& record = Record();
    const int running = CalcSeasonId();
    // The album keeps the record's season until it settles, so a record left two or more periods behind is measured
    // against the period that the calendar runs now: such a player never saw the seasons in between, and the one
    // that ended long ago settles without its notice.
    const int period = GetPeriodId(running);
    const bool neverStarted = !record.IsNotifyStart && running >= 1 && running != _curSeasonId;
    const bool leftBehind = period >= 1 && record.PeriodId >= 1 && period - record.PeriodId >= 2;
    if (neverStarted || leftBehind)
        Settle();
    else
        PruneInvalidPeriodReceiveCards();
    StartSeasonStartedAhead();
    const int current = GetCurPeriodId();
    if (CanDownloadRes() && current >= 1 && !IsDownloaded(current))
        ResMgr::Instance()->DownloadRemoteRes(std::make_shared<CardDownloadAgent>());
}

bool CardMgr::CanDownloadBadgeRes() {
    return ResMgr::Instance() && ResMgr::Instance()->CanFreeLoad() && !DeviceU::IsNoInternet() &&
           PlayerData::MaxUnlockLevelId() > 9;
}

void CardMgr::CheckBadgeRes() {
    if (CanDownloadBadgeRes() && !IsBadgeDownloaded())
        ResMgr::Instance()->DownloadRemoteRes(std::make_shared<BadgeDownloadAgent>());
}

bool CardMgr::IsBadgeDownloaded() { return PrefsU::GetInt(kDownloadedBadgesKey, 0) > 0; }

void CardMgr::SetBadgeDownloaded() {
    if (!IsBadgeDownloaded()) SaveDownloadedBadges();
}

void CardMgr::SaveDownloadedBadges() { PrefsU::SetInt(kDownloadedBadgesKey, 1); }

std::string CardMgr::GetCurBadgeName() {
    const int badge = GetBadgeIdThisCollect();
    return badge >= 1 ? ItemU::GetBadgeName(badge) : std::string();
}

std::string CardMgr::GetCurBadgeIconMaskPath() {
    const int badge = GetBadgeIdThisCollect();
    return badge >= 1 ? ItemU::GetBadgeIconMaskPath(badge) : std::string();
}

void CardMgr::UnloadAllBadgeRes() {
    ResU::UnloadAssetWithoutDelay(ItemU::GetBadgePrefabPath());
    for (const auto& [key, badge] : BadgeCFG::items)
        for (const std::string& path : {ItemU::GetBadgeIconPath(badge.Id), ItemU::GetBadgeIconMaskPath(badge.Id),
                                        ItemU::GetBadgeLightSweepPath(badge.Id)})
            if (!path.empty()) ResU::UnloadAssetWithoutDelay(path);
}

void CardMgr::CheckCardPackReissue() {
    ItemData& items = PlayerData::GetItemData();
    if (!_oldVersion.empty() && GameMgr::CheckVersions("2.8.0", _oldVersion) &&
        GameMgr::CheckVersions(Os::AppVersion(), "2.9.0")) {
        for (int itemId = ItemId::Item_CardPack1; itemId <= ItemId::Item_CardPack5; ++itemId) {
            ItemInfo& info = items.GetItemInfo(itemId);
            if (info.itemCount >= 1) info.itemCount = 0;
        }
        items.SaveData();
    }
    const int period = GetCurPeriodId();
    if (period >= 1 && Record().PeriodId >= 1 && period > Record().PeriodId) {
        ClearPackItems();
        return;
    }
    // Each pack is taken and its cards collected within one frame, so a kill either keeps the pack or its cards.
    for (int itemId = ItemId::Item_CardPack1; itemId <= ItemId::Item_CardPack5; ++itemId) {
        const int level = GetCardPackLevelByItemId(itemId);
        // A level the season does not configure keeps its packs rather than looping on them.
        if (!GetCardPackConfig(level)) continue;
        // Looked up, not asked for: asking adds an empty entry for a pack never held, which nothing would save.
        const auto held = items.itemInfoDic.find(itemId);
        for (int count = held == items.itemInfoDic.end() ? 0 : held->second.itemCount; count > 0; --count) {
            for (const CardVo* card : OpenCardPackByLevel(level, false)) {
                CollectOneCard(card->Id);
                SetCardShowInOpen(card->Id, true);
            }
        }
    }
}

void CardMgr::CheckProfileCardData() {
    if (!IsPlayerCardDataMapValid()) return;
    PlayerCardData& record = Record();
    const int complete = GetCompleteDeckCount() + 15 * record.TotalCompleteSetCount;
    if (record.TotalCompleteDeckCount < complete) {
        record.TotalCompleteDeckCount = complete;
        record.SaveData();
    }
}

bool CardMgr::HaveBadge(int badgeId) { return Lists::Contains(Record().BadgeIdList, badgeId); }

int CardMgr::GetCurBadgeId() {
    const int badge = GetBadgeIdThisCollect();
    return badge >= 1 && BadgeCFG::getVo(badge) ? badge : 0;
}

int CardMgr::GetBadgeCountThisSeason() {
    return int(std::ranges::count_if(GetCurSeasonSets(), [](const CardSetVo* set) { return set->BadgeId >= 1; }));
}

// --- Paths ---

std::string CardMgr::GetSeasonAlertPath(std::string_view name) {
    return Format("Prefabs_remote/UI/Card/Season_{0}/{1}", GetSeasonId(), name);
}

std::string CardMgr::GetCurSeasonPrefabPath() {
    return Format("Assets/Res/Prefabs_remote/UI/Card/Season_{0}", GetSeasonId());
}

// A deck's and a card's pictures lie in the folder of their own season: a window of the season that just ended, still
// open when the album moved on, keeps showing them.
std::string CardMgr::GetDeckThemePath(int deckId) {
    const CardDeckVo* deck = GetCardDeckVo(deckId);
    return Format("Assets/Res/Textures/NotAtlas/Card_remote/Season_{0}/DeckTheme/{1}",
                  deck ? deck->SeasonId : GetSeasonId(), deck ? deck->ThemeIconPath : std::string());
}

std::string CardMgr::GetCardFrontNoAtlasPath(int cardId) {
    const CardVo* card = GetCardVo(cardId);
    return Format("Assets/Res/Textures/NotAtlas/Card_remote/Season_{0}/CardFront_detail/{1}",
                  card ? card->SeasonId : GetSeasonId(), card ? card->CardFrontDetailPath : std::string());
}

std::string CardMgr::GetCardFrontAtlasPath(int cardId) {
    const CardVo* card = GetCardVo(cardId);
    return Format("CardFront_{0}_remote", card ? card->BelongDeckId : 1001);
}

std::string CardMgr::GetCardTagPath(int cardId) {
    const CardVo* card = GetCardVo(cardId);
    const CardDeckVo* deck = card ? GetCardDeckVo(card->BelongDeckId) : nullptr;
    return deck ? "Assets/ResourcesAssets/Textures/Atlas/Common_CardTag_remote/" + deck->CardTagPath : std::string();
}

std::string CardMgr::GetProgressRewardBoxIconName() {
    const CardSetVo* set = GetCardSetVo();
    return set ? set->RewardBoxIconPath : std::string("Icon_RewardBox1");
}

std::string CardMgr::GetRequestCardBannerPath(int deckId) {
    const CardDeckVo* deck = GetCardDeckVo(deckId);
    return deck ? "Assets/ResourcesAssets/Textures/Atlas/Common_RequestCardBanner_remote/" + deck->CardTagPath + "_L"
                : std::string();
}

std::string CardMgr::GetRequestCardInnerBannerPath(int deckId) {
    const CardDeckVo* deck = GetCardDeckVo(deckId);
    return deck ? "Assets/ResourcesAssets/Textures/Atlas/Common_RequestCardBanner_remote/" + deck->CardTagPath + "_S"
                : std::string();
}

LabelColorType CardMgr::GetLabelColorType(int cardId) {
    const CardVo* card = GetCardVo(cardId);
    const CardDeckVo* deck = card ? GetCardDeckVo(card->BelongDeckId) : nullptr;
    return deck ? LabelColorType(deck->TmpColorType) : LabelColorType::None;
}

std::string CardMgr::GetTeamChatCardItemPath(bool isMe) {
    return Format("Assets/Res/Prefabs_remote/UI/Card/Season_{0}/TeamChatCardItem{1}", GetSeasonId(),
                  isMe ? "_Mine" : "");
}

// --- The album's tutorials: each is shown once and counts as done at once ---

namespace {

void ShowCardGuide(int guideId) {
    GuideMgr::ShowGuide(guideId);
    PlayerData::CompleteConfigGuide(guideId);
}

}

bool CardMgr::CanShowGuide1() { return !GuideMgr::IsGuideCompleted(kGuideFirstPack); }
void CardMgr::ShowGuide1() { ShowCardGuide(kGuideFirstPack); }
bool CardMgr::CanShowGuide2() { return !GuideMgr::IsGuideCompleted(kGuideAlbum); }
void CardMgr::ShowGuide2() { ShowCardGuide(kGuideAlbum); }
bool CardMgr::CanShowGuide3() { return !GuideMgr::IsGuideCompleted(kGuideDecks); }
void CardMgr::ShowGuide3() { ShowCardGuide(kGuideDecks); }
