/*
 * Binds a debug panel's number boxes, toggle and buttons to methods that act on the live player
 * record and the card manager. The number boxes fill the _edit fields, and the button handlers
 * read those when pressed, so a press uses whatever was entered last, or the field's default.
 * Opening packs runs in a fixed order: GivePack for each pack, then the window told of the same
 * levels, then a save. Handlers that write the card map or the star count directly work on a
 * reference to the record and save it themselves.
 */
#include "game/events/card/CardAlert_GM.h"

#include "engine/core/Format.h"
#include "game/config/CardTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/RandomU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardNotifyAlerts.h"
#include "game/events/card/OpenCardPackAlert.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/WireNames.h"

FIELDS(CardAlert_GM);
GM_PANEL(CardAlert_GM, "CardAlert_GM");

const GMHandlers& CardAlert_GM::Table() {
    using P = CardAlert_GM;
    // Built on the first call and shared by every panel after that. It holds member pointers, not
    // values, so one table serves any instance.
    static const GMHandlers table =
        GMTable<P>("卡牌")
            .Number("Lv", &P::_editLv, "卡包等级")
            .Number("Item", &P::_editCount, "数量")
            .Number("Group", &P::_editGroup, "卡组")
            .Number("Card", &P::_editCard, "卡牌")
            .Number("Star", &P::_editStar, "星星")
            .Toggle("ForceNewCards", &P::InitToogle_ForceNewCards, &P::OnToggleValue_ForceNewCards, "只开新卡")
            .Button("OpenLv1", &P::OnClick_OpenLv<1>, "开1星包")
            .Button("OpenLv2", &P::OnClick_OpenLv<2>, "开2星包")
            .Button("OpenLv3", &P::OnClick_OpenLv<3>, "开3星包")
            .Button("OpenLv4", &P::OnClick_OpenLv<4>, "开4星包")
            .Button("OpenLv5", &P::OnClick_OpenLv<5>, "开5星包")
            .Button("OpenRandom", &P::OnClick_OpenRandom, "随机卡包")
            .Button("MultiOpen", &P::OnClick_MultiOpen, "连开")
            .Button("CollectGroup", &P::OnClick_CollectGroup, "集齐卡组")
            .Button("CollectAll_One", &P::OnClick_CollectAll_One, "差一张集齐")
            .Button("AddCard", &P::OnClick_AddCard, "加卡")
            .Button("RemoveCard", &P::OnClick_RemoveCard, "删卡")
            .Button("AddStartN", &P::OnClick_AddStartN, "加星星")
            .Button("AddStar100", &P::OnClick_AddStar100, "加100星")
            .Button("ResetSend", &P::OnClick_ResetSend, "重置赠送")
            .Button("ResetReq", &P::OnClick_ResetReq, "重置请求")
            .Button("ResetGuide", &P::OnClick_ResetGuide, "重置引导")
            .Button("ResetAll", &P::OnClick_ResetAll, "清空数据")
            .Button("OpenStartPop", &P::OnClick_OpenStartPop, "开始弹窗")
            .Button("OpenEndPop", &P::OnClick_OpenEndPop, "结束弹窗")
            .Button("OpenCardGift", &P::OnClick_OpenCardGift, "卡包礼包")
            .Button("End", &P::OnClick_End, "结束");
    return table;
}

namespace {

// The reward id is derived from the level: level 3 picks reward 63, once.
void GivePack(int level) { RewardU::PickReward(60 + level, 1); }

}

// Gives one pack of the level and opens it in the window. The window is told the level only, so
// the pack has to be given here first.
void CardAlert_GM::OpenLevel(int level) {
    GivePack(level);
    // The lambda captures level by value, so it does not depend on this call's locals still being
    // alive when the window is ready.
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        CardMgr::GetOpenCardAlertPath(), Unowned([level](Ref<OpenCardPackAlert> window) {
            window->OpenOneCardPack(level, LanguageMgr::GetText("2004855"), {}, false, {}, false);
        }),
        {.showBlackBgType = 1});
    PlayerData::GetPlayerCardData().SaveData();
}

void CardAlert_GM::OnClick_OpenRandom() { OpenLevel(RandomU::randomInt(1, 5)); }

// Opens _editCount packs in a single window. With a count of 3 and a level of 0, three levels are
// drawn separately, GivePack runs three times, and the window gets one list of three. A level of 1
// or more is used for every pack.
void CardAlert_GM::OnClick_MultiOpen() {
    // A count of zero or less gives nothing, shows no window and saves nothing.
    if (_editCount < 1) return;
    std::vector<int> levels;
    for (int i = 0; i < _editCount; ++i) {
        const int level = _editLv >= 1 ? _editLv : RandomU::randomInt(1, 5);
        GivePack(level);
        // The list must hold exactly the levels given above, in step with GivePack, since the
        // window opens what the list says.
        levels.push_back(level);
    }
    // The list is copied into the lambda because the local vector ends with this method. The deck
    // check is handed to the window as a callback, which a single pack opened through OpenLevel
    // does not do.
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        CardMgr::GetOpenCardAlertPath(), Unowned([levels](Ref<OpenCardPackAlert> window) {
            window->OpenCardPacks(levels, LanguageMgr::GetText("2004855"),
                                  Unowned([] { CardMgr::Instance()->CheckCompleteDeckNotify(); }), false);
        }),
        {.showBlackBgType = 1});
    PlayerData::GetPlayerCardData().SaveData();
}

// Fills in only the cards the deck still lacks. In a deck of three where one card is held with a
// count of 4, the other two are added with a count of 1 and the 4 stays.
void CardAlert_GM::OnClick_CollectGroup() {
    const CardDeckData deck = CardMgr::Instance()->GetCurSeasonDeckData(_editGroup);
    // A group that yields no cards leaves the record untouched and unsaved.
    if (deck.CardIds.empty()) return;
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    for (const int cardId : deck.CardIds)
        if (!record.CardDataMap.contains(cardId))
            record.CardDataMap[cardId] = {
                .CardId = cardId, .Count = 1, .IsShowInOpen = true, .IsShowInDeckAlert = true};
    record.SaveData();
}

// Rebuilds the album with all cards but one. The map is cleared first, so earlier counts and flags
// are lost and no old entry can fill the gap.
void CardAlert_GM::OnClick_CollectAll_One() {
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    record.CardDataMap.clear();
    const std::vector<const CardVo*> cards = CardMgr::Instance()->GetCards();
    // Starting at 1 leaves out the first card of the list: ten cards give nine entries. With one
    // card or none the loop does not run and the album ends up empty.
    for (size_t i = 1; i < cards.size(); ++i)
        record.CardDataMap[cards[i]->Id] = {
            .CardId = cards[i]->Id, .Count = 1, .IsShowInOpen = true, .IsShowInDeckAlert = true};
    record.SaveData();
}

// Accepts only a card that exists and belongs to the current season. The null test has to come
// first, as the season is read through the pointer. The card then goes through the manager instead
// of being written into the map here.
void CardAlert_GM::OnClick_AddCard() {
    const CardVo* card = CardMgr::Instance()->GetCardVo(_editCard);
    if (!card || card->SeasonId != CardMgr::Instance()->GetSeasonId()) return DebugEx::LogError("卡牌不存在");
    CardMgr::Instance()->CollectOneCard(_editCard);
}

void CardAlert_GM::OnClick_RemoveCard() {
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    // Erasing drops the whole entry, so a card held five times is gone in one press. A card that
    // is not held erases nothing, and the save is skipped.
    if (record.CardDataMap.erase(_editCard)) record.SaveData();
}

void CardAlert_GM::OnClick_AddStartN() {
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    // record has to stay a reference: a copy would take the new sum while the save below wrote the
    // old one.
    record.StarCount = SumOfCounts(record.StarCount, _editStar);
    PlayerData::GetPlayerCardData().SaveData();
}

void CardAlert_GM::OnClick_AddStar100() {
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    record.StarCount = SumOfCounts(record.StarCount, 100);
    PlayerData::GetPlayerCardData().SaveData();
}

void CardAlert_GM::OnClick_ResetSend() {
    // Sets the allowance to the configured number and does not add to it: with a setting of 5 and
    // 2 left, the result is 5.
    PlayerData::GetPlayerCardData().RemainSendCardCount = ParameterCFG::Int(WireNames::kCardsGivenADaySetting, 0);
}
void CardAlert_GM::OnClick_ResetReq() {
    PlayerData::GetPlayerCardData().RemainRequestCardCount = ParameterCFG::Int(WireNames::kCardRequestsADaySetting, 0);
}

void CardAlert_GM::OnClick_ResetGuide() {
    // Takes off only the completed marks of these three guides; cards and stars are not touched.
    for (const int guide : {CardMgr::kGuideFirstPack, CardMgr::kGuideAlbum, CardMgr::kGuideDecks})
        PlayerData::RemoveCompleteConfigGuide(guide);
}

// Swaps in a default-constructed record, so cards, stars and remaining allowances all fall back to
// the struct's own defaults, not to the configured daily numbers.
void CardAlert_GM::OnClick_ResetAll() { PlayerData::SetPlayerCardData(PlayerCardData{}); }

void CardAlert_GM::OnClick_OpenStartPop() { CardMgr::Instance()->OpenCardStartNotifyAlert({}, {}, {}, false, false); }

void CardAlert_GM::OnClick_OpenEndPop() {
    UIMgr::Instance()->ShowAlert(CardMgr::Instance()->GetCardEndNotifyAlertPath(), {.showBlackBgType = 1});
}

void CardAlert_GM::OnClick_OpenCardGift() { DebugInterface::Instance().SetCardGiftShowConditions(); }

void CardAlert_GM::OnClick_End() { DebugEx::LogError("未实现 OnClick_End"); }
