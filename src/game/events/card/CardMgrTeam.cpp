// Giving cards to team mates and asking them for cards: the daily counters, the gifts and the requests.
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/CardTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/WireNames.h"

namespace {

constexpr int64_t kRequestCoolDownMs = WireNames::kCardRequestSeconds * 1000;

// A picture that this game does not know shows as the plain one.
int KnownOr(int id, int rowOffset, int type, int fallback) {
    const ProfileItemsVo* row = ProfileItemsCFG::getVo(rowOffset + id);
    return row && row->Type == type ? id : fallback;
}

} // namespace

// --- Gifts a day ---

PaidPeriods CardMgr::SendDays() {
    const PlayerCardData& record = Record();
    PaidPeriods days = record.SendDays;
    if (const int64_t first = PlayerData::FirstLoginTime(); first > 0) days.StartAt(PeriodOf::GameDay(first).first);
    // A record from before the days were noted gave out the day of its last gift. (Once they are, that stamp may be
    // one that a clock turned back started again, on a day that gave nothing out.)
    if (const int64_t last = record.LastSendCardTimeStamp; last > 0 && days.IsEmpty()) {
        const auto [start, end] = PeriodOf::GameDay(last);
        days.Pay(last, start, end);
    }
    return days;
}

bool CardMgr::CanResetSendTimes() { return !SendDays().IsPaid(TimeU::Now()); }

int CardMgr::GetDailyRemainSendTimes() {
    if (IsSeasonOpen() && CanResetSendTimes()) ResetSendTimes();
    return std::max(0, Record().RemainSendCardCount);
}

int CardMgr::GetDailyMaxSendTimes() { return ParameterCFG::Int(WireNames::kCardsGivenADaySetting, 0); }

void CardMgr::ConsumeSendTimes() {
    if (GetDailyRemainSendTimes() == 0) return;
    PlayerCardData& record = Record();
    record.LastSendCardTimeStamp = TimeU::Now();
    record.RemainSendCardCount = std::max(0, record.RemainSendCardCount - 1);
    record.SaveData();
}

bool CardMgr::CanSendCard(int cardId) {
    // A request names any card; a special one is never given, whoever asks.
    return IsSeasonOpen() && !IsSpecialCard(cardId) && GetCardVo(cardId) &&
           GetCardVo(cardId)->SeasonId == GetSeasonId() && GetDailyRemainSendTimes() >= 1 &&
           GetCollectCardCount(cardId) > 1;
}

// --- Requests ---

int64_t CardMgr::GetNextRequestTime() {
    const PlayerCardData& record = Record();
    return record.RemainRequestCardCount >= 1 ? 0 : record.LastRequestCardTimeStamp + kRequestCoolDownMs;
}

void CardMgr::UpdateRequestState() {
    // The allowance comes back a day after it was last used or refilled, not at every look while some is left.
    if (TimeU::Now() >= Record().LastRequestCardTimeStamp + kRequestCoolDownMs) ResetRequestTimes();
}

bool CardMgr::CanRequestCard() {
    UpdateRequestState();
    return Record().RemainRequestCardCount > 0;
}

void CardMgr::ConsumeRequestTimes() {
    PlayerCardData& record = Record();
    record.LastRequestCardTimeStamp = TimeU::Now();
    --record.RemainRequestCardCount;
    record.SaveData();
}

void CardMgr::RequestCard(int cardId) { TeamHelper::SendCardRequest(cardId, {this, &CardMgr::OnRequestCardSuccess}); }

void CardMgr::OnRequestCardSuccess(bool success, int cardId) {
    if (!success) return;
    ConsumeRequestTimes();
    EventMgr::RuvEvent2("Card", "K3", Format("request_{0}", cardId));
    ObserverMgr::notifyObserver("RefreshTeamChatInfo");
}

// --- Team mates ---

void CardMgr::GetTeamMemberDatas(Callback<const std::vector<TeamMemberData>*, bool> callback) {
    const int teamId = PlayerData::GetTeamData().TeamId;
    if (teamId < 1) return callback(nullptr, false);
    const auto fromTeam = [callback](const TeamData* team) {
        if (!team) return callback(nullptr, true);
        std::vector<TeamMemberData> members;
        for (const auto& [id, wire] : team->members)
            if (id != PlayerData::GetAccountId_DB()) members.emplace_back(id, wire);
        callback(&members, false);
    };
    TeamHelper::GetTeamInfo(teamId, Unowned(fromTeam));
}

// --- Giving ---

void CardMgr::SendCardInTeamChat(int cardId, const TeamMemberData& member) {
    SendCard(cardId, member);
    EventMgr::RuvEvent2("Card", "K3", Format("sendteam_{0}", cardId));
}

void CardMgr::SendCardInCardDetail(int cardId, const TeamMemberData& member) {
    SendCard(cardId, member);
    EventMgr::RuvEvent2("Card", "K3", Format("sendcard_{0}", cardId));
}

void CardMgr::SendCard(int cardId, const TeamMemberData& member) {
    if (!CanSendCard(cardId)) return;
    // The copy and the day's gift are set aside as the gift leaves, so that two gifts in flight cannot give one copy
    // twice, and come back when the gift does not arrive.
    const int period = Record().PeriodId;
    RemoveCard(cardId);
    ConsumeSendTimes();
    TeamHelper::AddHelpCard(member, cardId, Unowned([cardId, period](int delivered) {
                                CardMgr& cards = *CardMgr::Instance();
                                if (delivered == cardId) return cards.OnSendCardSuccess(cardId);
                                PlayerCardData& record = PlayerData::GetPlayerCardData();
                                if (record.PeriodId != period) return;
                                if (CardData* held = record.CardDataMap.Find(cardId)) ++held->Count;
                                record.RemainSendCardCount =
                                    std::min(record.RemainSendCardCount + 1, cards.GetDailyMaxSendTimes());
                                record.SaveData();
                                ObserverMgr::notifyObserver("RefreshCardDeck");
                            }));
}

void CardMgr::OnSendCardSuccess(int) {
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004828"), 0, 250, 0);
    ObserverMgr::notifyObserver("RefreshCardDeck");
}

// --- Receiving ---

void CardMgr::OnReceiveCard(const std::vector<std::string>& gifts) {
    if (gifts.empty()) return;
    PlayerCardData& record = Record();
    std::vector<int> cardIds;
    bool added = false;
    for (const std::string& gift : gifts) {
        ReceiveCardData data;
        if (!TryBuildReceiveCardDataFromFirebaseStr(gift, cardIds, data)) continue;
        record.ReceiveCardDatas.push_back(std::move(data));
        added = true;
    }
    if (added) record.SaveData();
}

bool CardMgr::TryBuildReceiveCardDataFromFirebaseStr(const std::string& gift, std::vector<int>& cardIds,
                                                     ReceiveCardData& data) {
    if (gift.empty()) return false;
    using namespace WireNames::CardGift;
    const std::vector<std::string> pieces = StringEx::SplitString(gift, WireNames::kJoin);
    // Head, border, card and period stand before the name, in that order.
    if (pieces.size() < kName) return false;
    std::array<int, kName> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> number = Strings::ParseInt(pieces.at(i));
        if (!number) return false;
        numbers.at(i) = *number;
    }
    const auto [head, border, cardId, period] = numbers;
    if (cardId < 1 || period != Record().PeriodId) return false;
    // Another player's game wrote this: only an ordinary card of this season is taken.
    const CardVo* card = GetCardVo(cardId);
    if (!card || card->SeasonId != Record().SeasonId || IsSpecialCard(card)) return false;
    const size_t nameStart =
        pieces[kHead].size() + pieces[kBorder].size() + pieces[kCard].size() + pieces[kPeriod].size() + kName;
    cardIds.push_back(cardId);
    data = ReceiveCardData{.HeadId = KnownOr(head, 0, 1, 0),
                           .BorderId = KnownOr(border, 1000, 2, 0),
                           .CardId = cardId,
                           .PeriodId = period,
                           .NameStr = nameStart <= gift.size() ? gift.substr(nameStart) : std::string(),
                           .IsNew = false};
    return true;
}

std::vector<ReceiveCardData> CardMgr::ApplyPendingReceiveCards(int maxCount) {
    std::vector<ReceiveCardData> shown;
    if (maxCount < 1) return shown;
    PruneInvalidPeriodReceiveCards();
    PlayerCardData& record = Record();
    if (record.ReceiveCardDatas.empty()) return shown;
    const size_t take = std::min(size_t(maxCount), record.ReceiveCardDatas.size());
    std::vector<int> batch;
    for (size_t i = 0; i < take; ++i) {
        ReceiveCardData gift = record.ReceiveCardDatas.front();
        record.ReceiveCardDatas.erase(record.ReceiveCardDatas.begin());
        if (gift.PeriodId != record.PeriodId) continue;
        gift.IsNew = !IsCardShowInOpen(gift.CardId) && !Lists::Contains(batch, gift.CardId);
        gift.PeriodId = record.PeriodId;
        batch.push_back(gift.CardId);
        shown.push_back(std::move(gift));
    }
    if (!batch.empty()) {
        CacheCompleteDeckIds(GetCompleteDeckIdsThisTime(batch));
        for (const ReceiveCardData& gift : shown) {
            CollectOneCard(gift.CardId);
            SetCardShowInOpen(gift.CardId, true);
        }
    }
    record.SaveData();
    return shown;
}

void CardMgr::OnReceiveCardAlertClosed() { _isShowReceiveCard = false; }
void CardMgr::OnReceiveCardShowLoadFailed(const std::string&) { _isShowReceiveCard = false; }
