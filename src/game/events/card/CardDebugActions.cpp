// The console's card actions: packs, cards, stars, the daily allowances, the notices, badges and head borders.
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/CardTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/debug/DebugInterface.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/OpenCardPackAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/WireNames.h"

namespace {

// Returns the live record, not a copy, so edits take effect at once and SaveData is a separate
// step.
PlayerCardData& Cards() { return PlayerData::GetPlayerCardData(); }

// Replaces any entry the card already has, which puts its count back to 1. Nothing is saved here;
// callers do it once after their loop.
void OwnNew(int cardId) {
    Cards().CardDataMap[cardId] = {.CardId = cardId, .Count = 1, .IsShowInOpen = true, .IsShowInDeckAlert = true};
}

void OpenPacks(std::vector<int> levels) {
    // Only shows the packs, which the caller has already granted. The levels are captured by value
    // because the window is filled in through a callback, and finished decks are checked when the
    // last pack is done.
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        CardMgr::GetOpenCardAlertPath(), Unowned([levels](Ref<OpenCardPackAlert> window) {
            window->OpenCardPacks(levels, LanguageMgr::GetText("2004855"),
                                  Unowned([] { CardMgr::Instance()->CheckCompleteDeckNotify(); }), false);
        }),
        {.showBlackBgType = 1});
    Cards().SaveData();
}

}

void DebugInterface::OpenOneRandomCard() { OpenCardPack(RandomU::randomInt(1, 5)); }

void DebugInterface::OpenCardPack(int value) {
    // A pack's item id is 60 plus its level, so level 3 grants item 63.
    RewardU::PickReward(60 + value, 1);
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        CardMgr::GetOpenCardAlertPath(), Unowned([value](Ref<OpenCardPackAlert> window) {
            window->OpenOneCardPack(value, LanguageMgr::GetText("2004855"), {}, false, {}, false);
        }),
        {.showBlackBgType = 1});
    Cards().SaveData();
}

void DebugInterface::OpenMulCardPacks(const DebugArguments& texts) {
    const std::optional<int> level = texts.empty() ? std::nullopt : Strings::ParseInt(texts[0]);
    const std::optional<int> count = texts.size() < 2 ? std::nullopt : Strings::ParseInt(texts[1]);
    // The count is required, and a missing, unreadable or negative one ends the command. A missing
    // level is accepted and leaves the choice to chance.
    if (!count || *count < 0) return;
    std::vector<int> levels;
    for (int i = 0; i < *count; ++i) {
        // Rolled inside the loop, so random packs can differ from each other: level 3 with count 2
        // gives {3, 3}, while level 0 with count 2 rolls twice.
        const int packLevel = level && *level >= 1 ? *level : RandomU::randomInt(1, 5);
        RewardU::PickReward(60 + packLevel, 1);
        levels.push_back(packLevel);
    }
    OpenPacks(levels);
}

void DebugInterface::CollectAllCardsLeftOne() {
    Cards().CardDataMap.clear();
    const std::vector<const CardVo*> cards = CardMgr::Instance()->GetCards();
    // Starting at 1 leaves out the first card of the list: an album of 10 ends with 9 held.
    for (size_t i = 1; i < cards.size(); ++i) OwnNew(cards[i]->Id);
    Cards().SaveData();
}

void DebugInterface::CollectOneDeck(const std::string& text) {
    const std::optional<int> deckId = Strings::ParseInt(text);
    if (!deckId) return;
    // Cards already held are skipped, since OwnNew would reset their counts and flags.
    for (const int cardId : CardMgr::Instance()->GetCurSeasonDeckData(*deckId).CardIds)
        if (!Cards().CardDataMap.contains(cardId)) OwnNew(cardId);
    Cards().SaveData();
}

void DebugInterface::AddOneCard(const std::string& text) {
    const std::optional<int> cardId = Strings::ParseInt(text);
    if (!cardId) return;
    const std::vector<const CardVo*> cards = CardMgr::Instance()->GetCards();
    // Only ids in the manager's card list are accepted. The card then goes through CollectOneCard
    // instead of being written straight into the record as OwnNew does.
    if (!std::ranges::any_of(cards, [&](const CardVo* card) { return card->Id == *cardId; }))
        return DebugEx::LogError("卡牌不存在");
    CardMgr::Instance()->CollectOneCard(*cardId);
}

void DebugInterface::RemoveOneCard(const std::string& text) {
    const std::optional<int> cardId = Strings::ParseInt(text);
    if (!cardId) return;
    // Drops the whole entry, duplicates included; an id that is not held changes nothing.
    Cards().CardDataMap.erase(*cardId);
    Cards().SaveData();
}

void DebugInterface::RemoveOneDeck(const std::string& text) {
    const std::optional<int> deckId = Strings::ParseInt(text);
    if (!deckId) return;
    for (const int cardId : CardMgr::Instance()->GetCurSeasonDeckData(*deckId).CardIds)
        Cards().CardDataMap.erase(cardId);
    Cards().SaveData();
}

void DebugInterface::RemoveAllCards() {
    Cards().CardDataMap.clear();
    Cards().SaveData();
}

void DebugInterface::AddStar(int value) {
    Cards().StarCount = SumOfCounts(Cards().StarCount, value);
    Cards().SaveData();
}

void DebugInterface::AddStar(const std::string& text) {
    // Text that is not a number is ignored.
    if (const std::optional<int> stars = Strings::ParseInt(text)) AddStar(*stars);
}

void DebugInterface::ResetStar() {
    Cards().StarCount = 0;
    Cards().SaveData();
}

void DebugInterface::ResetSendTimes() {
    Cards().RemainSendCardCount = ParameterCFG::Int(WireNames::kCardsGivenADaySetting, 0);
}
void DebugInterface::ResetRequestTimes() {
    Cards().RemainRequestCardCount = ParameterCFG::Int(WireNames::kCardRequestsADaySetting, 0);
}

void DebugInterface::ResetCardCollectTimes() {
    Cards().CollectTimes = 0;
    Cards().SaveData();
}

void DebugInterface::ClearGuide() {
    // Takes back the completed mark of the three card guides, so that they count as not yet done.
    for (const int guide : {CardMgr::kGuideFirstPack, CardMgr::kGuideAlbum, CardMgr::kGuideDecks})
        PlayerData::RemoveCompleteConfigGuide(guide);
}

// Swaps in a default-built record, so cards, stars, badge ids and counters all go back to their
// defaults together.
void DebugInterface::ResetCardData() { PlayerData::SetPlayerCardData(PlayerCardData{}); }

void DebugInterface::OpenStartNotifyAlert() { CardMgr::Instance()->OpenCardStartNotifyAlert({}, {}, {}, false, false); }

void DebugInterface::OpenEndNotifyAlert() {
    UIMgr::Instance()->ShowAlert(CardMgr::Instance()->GetCardEndNotifyAlertPath(), {.showBlackBgType = 1});
}

void DebugInterface::ResetCardDownloadFlag() { CardMgr::ResetResFlag(); }

void DebugInterface::RemoveBadgeCFGItem(const std::string& text) {
    // Removes the row from the loaded table, not from what the player owns. The table is keyed by
    // the id as text, so the parsed number is written back out to form the key.
    if (const std::optional<int> badgeId = Strings::ParseInt(text)) BadgeCFG::items.erase(std::to_string(*badgeId));
}

void DebugInterface::UnlockAllHeadBorders() {
    ProfileItemData& owned = PlayerData::GetProfileData();
    // Both border commands select rows of type 2. Testing for ownership first means that a second
    // run adds no duplicates.
    for (const ProfileItemsVo& row : ProfileItemsCFG::Rows())
        if (row.Type == 2 && !owned.Contains(row.Id)) owned.itemList.push_back(row.Id);
    owned.SaveData();
}

void DebugInterface::LockAllHeadBorders() {
    ProfileItemData& owned = PlayerData::GetProfileData();
    for (const ProfileItemsVo& row : ProfileItemsCFG::Rows())
        if (row.Type == 2) std::erase(owned.itemList, row.Id);
    owned.SaveData();
}

void DebugInterface::UnlockAllBadges() {
    // Badges are held in two places, the card record's id list and the profile items of type 4,
    // and both are filled. Ids from the ladder start id upwards are kept out of the first list.
    for (const BadgeVo& badge : BadgeCFG::Rows())
        if (badge.Id < GameMgr::LadderGlobalBadgeStartId && !Lists::Contains(Cards().BadgeIdList, badge.Id))
            Cards().BadgeIdList.push_back(badge.Id);
    Cards().SaveData();
    ProfileItemData& owned = PlayerData::GetProfileData();
    for (const ProfileItemsVo& row : ProfileItemsCFG::Rows())
        if (row.Type == 4 && !owned.Contains(row.Id)) owned.itemList.push_back(row.Id);
    owned.SaveData();
}

void DebugInterface::DeleteAllBadges() {
    Cards().BadgeIdList.clear();
    Cards().SaveData();
    ProfileItemData& owned = PlayerData::GetProfileData();
    // Walks from the back because erasing shifts later items down: removing index 2 of 4 moves
    // only the item at 3, which has been checked already. The index is tested before it is
    // lowered, so an empty list runs no pass.
    for (size_t i = owned.itemList.size(); i-- > 0;) {
        const int id = owned.itemList[i];
        const ProfileItemsVo* row = ProfileItemsCFG::getVo(id);
        // The id range also catches ladder badges that have no row in the table.
        if ((row && row->Type == 4) || id >= GameMgr::LadderGlobalBadgeStartId)
            owned.itemList.erase(owned.itemList.begin() + std::ptrdiff_t(i));
    }
    owned.SaveData();
    // The worn badge is stored apart from the lists, so it is taken off separately, and the avatar
    // is notified only if there was one.
    if (PlayerData::BadgeId() != 0) {
        PlayerData::SetBadgeId(0);
        ObserverMgr::notifyObserver("PlayerAvatar_Change");
    }
}

// The gift offer made showable at once: the start notice seen, half the album held, five days of the season left.
void DebugInterface::SetCardGiftShowConditions() {
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<const CardVo*> album = cards.GetCards();
    // Rounded up, so that an odd album still reaches 50%: 9 cards give 5.
    const int half = int(std::ceil(float(album.size()) * 50.f / 100.f));
    const auto refuse = [](const char* why) { UIMgr::Instance()->ShowTip(why, 0, 250); };
    // All refusals come before the first change, so a condition that fails leaves the player's
    // record as it was.
    if (cards.GetCurPeriodId() < 5) return refuse("当前赛季期数不足5，无法开启卡包礼包");
    if (!cards.IsCardGiftResReady()) return refuse("卡包礼包资源未下载");
    if (!cards.IsReachOpenLevel()) return refuse("关卡未达到卡牌解锁等级");
    if (album.empty()) return refuse("当前没有卡牌配置");
    // At least one card must stay missing. An album of 1 gives a half of 1 and is refused, while
    // an album of 2 gives 1 and passes.
    if (half >= int(album.size())) return refuse("卡牌总数过少，无法同时满足50%且未集齐");
    const int64_t end = cards.GetEndTimeStamp();
    if (end <= 0) return refuse("当前不在卡牌赛季时间内");

    PlayerCardData& record = Cards();
    record.IsNotifyStart = true;
    // Cleared first, so that exactly the first half of the list is held, whatever was owned
    // before.
    record.CardDataMap.clear();
    for (int i = 0; i < half; ++i) OwnNew(album[size_t(i)]->Id);
    record.SaveData();
    constexpr int64_t kFiveDays = 432'000'000;
    // Times are in milliseconds and the shift is in seconds; the extra 1000 carries it just past
    // the mark. With 432,500,000 left, the shift is 501 and 431,999,000 remain, slightly under
    // five days. A season already that close to its end needs no shift, and in release mode the
    // clock is left alone.
    if (const int64_t left = end - TimeU::Now(); left > kFiveDays && !DebugMgr::IsReleaseMode())
        if (const int64_t shift = (left - kFiveDays + 1000) / 1000; shift >= 1) TimeU::AddDevTime(shift);
    // Cleared before the activity check, so that an earlier showing does not count against the
    // offer.
    ResetCardGiftPopTimes();
    cards.CheckCardGiftActivity(false);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::CardGift));
    // The manager is asked again at the end, so the tip reports the actual outcome and does not
    // assume that the steps above were enough.
    UIMgr::Instance()->ShowTip(cards.IsCardGiftCanOpen() ? "已满足卡包礼包显示条件" : "条件未完全满足，请检查赛季状态",
                               0, 250);
}

void DebugInterface::ResetCardGiftPopTimes() {
    ActivityData& events = PlayerData::GetActivityData();
    // This is a copy, so it has to be put back into activityInfos before saving; its other fields
    // are kept as they were.
    ActivityInfo info = events.GetActivityInfo(ActivityType::CardGift);
    info.PopupTotalTimes = 0;
    info.HasShowUI = 0;
    events.activityInfos[int(ActivityType::CardGift)] = info;
    events.SaveData();
}
