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
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/player/PlayerData.h"
#include "game/social/ChatMessage.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamHelper.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/WireNames.h"

#include <set>

namespace {

constexpr int64_t kRequestCoolDownMs = WireNames::kCardRequestSeconds * 1000;

// A picture that this game does not know shows as the plain one.
int KnownOr(int id, int rowOffset, int type, int fallback) {
    const ProfileItemsVo* row = ProfileItemsCFG::getVo(rowOffset + id);
    return row && row->Type == type ? id : fallback;
}

// A card given to a mate, kept in the save from the tap that gives it until the mate's mailbox is known to hold it.
// First as a help: the request is being closed, nothing is set aside yet. Then, in the frame that sets the copy and
// the day's gift aside, as the card on its way, under the second it goes under. A kill, or a send that failed, in
// between leaves it to be finished at the next read of the team's card requests:
// - a help whose request stands as it was asked is closed again, and its card given;
// - a help whose request has gone asks the database who closed it: the card goes only if this player did;
// - a card on its way is sent again under its own second, which the database takes once.
// So a request helped and killed on the way gives its card once, and a card set aside reaches the mate once.
constexpr std::string_view kPendingGiftsKey = "kPendingCardGifts";

struct PendingGift {
    int team = 0;
    std::string member;
    int card = 0;
    int64_t asked = 0;  // the request's time (ms), 0 for a card not asked for
    int64_t second = 0; // the card on its way, under this second (team time); 0 while its request is being closed
    int period = 0;     // the album's period it was given in
};

std::vector<PendingGift> PendingGifts() {
    std::vector<PendingGift> pending;
    for (const std::string& entry : Strings::Split(PrefsU::GetString(kPendingGiftsKey), ';')) {
        const std::vector<std::string> part = Strings::Split(entry, ',');
        if (part.size() != 6) continue;
        const std::optional<int> team = Strings::ParseInt(part[0]), card = Strings::ParseInt(part[2]),
                                 period = Strings::ParseInt(part[5]);
        const std::optional<int64_t> asked = Strings::ParseInt64(part[3]), second = Strings::ParseInt64(part[4]);
        if (!team || !card || !period || !asked || !second || part[1].empty()) continue;
        pending.push_back({*team, part[1], *card, *asked, *second, *period});
    }
    return pending;
}

void KeepPendingGifts(const std::vector<PendingGift>& pending) {
    std::vector<std::string> entries;
    for (const PendingGift& gift : pending)
        entries.push_back(
            Format("{0},{1},{2},{3},{4},{5}", gift.team, gift.member, gift.card, gift.asked, gift.second, gift.period));
    PrefsU::SetString(kPendingGiftsKey, Strings::Join(entries, ";"));
}

// A help is one request's (its member and time); a card not asked for is its second's.
bool IsSameGift(const PendingGift& a, const PendingGift& b) {
    return a.team == b.team && a.member == b.member && a.asked == b.asked && (a.asked != 0 || a.second == b.second);
}

void ForgetPendingGift(const PendingGift& gift) {
    std::vector<PendingGift> pending = PendingGifts();
    if (std::erase_if(pending, [&](const PendingGift& kept) { return IsSameGift(kept, gift); }))
        KeepPendingGifts(pending);
}

void NotePendingGift(const PendingGift& gift) {
    std::vector<PendingGift> pending = PendingGifts();
    std::erase_if(pending, [&](const PendingGift& kept) { return IsSameGift(kept, gift); });
    pending.push_back(gift);
    KeepPendingGifts(pending);
}

// The gifts of this run being finished, so that two reads in a row send each once.
std::set<std::string> giftsInFlight;
// The gifts given by a tap of this run, whose arrival the tip tells.
std::set<std::string> giftsToTell;
std::string FlightOf(const PendingGift& gift) {
    return Format("{0},{1},{2},{3}", gift.team, gift.member, gift.asked, gift.second);
}

TeamMemberData MemberOf(const std::string& id) {
    TeamMemberData member;
    member.id = id;
    return member;
}

void OnGiftArrived(const PendingGift& gift) {
    ForgetPendingGift(gift);
    if (giftsToTell.erase(FlightOf(gift)) > 0) return CardMgr::Instance()->OnSendCardSuccess(gift.card);
    ObserverMgr::notifyObserver("RefreshCardDeck");
}

void GiveGiftBack(const PendingGift& gift) {
    ForgetPendingGift(gift);
    giftsToTell.erase(FlightOf(gift));
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    // A copy of another album's period has no album to go back to.
    if (record.PeriodId != gift.period) return;
    if (CardData* held = record.CardDataMap.Find(gift.card)) ++held->Count;
    // The day's gift, on the day that spent it.
    const auto [dayStart, dayEnd] = PeriodOf::GameDay(ChatMessage::ToGameTime(gift.second));
    if (const int64_t now = TimeU::Now(); now >= dayStart && now < dayEnd)
        record.RemainSendCardCount =
            std::min(record.RemainSendCardCount + 1, CardMgr::Instance()->GetDailyMaxSendTimes());
    record.SaveData();
    ObserverMgr::notifyObserver("RefreshCardDeck");
}

// A card whose send was refused, or that cannot be sent any more, may still have gone in before: the database says.
void AskWhetherTaken(const PendingGift& gift) {
    const std::string flight = FlightOf(gift);
    giftsInFlight.insert(flight);
    FirebaseDbMgr::WasCardTaken(gift.member, gift.second, Unowned([gift, flight](const Status& asked, bool taken) {
                                    giftsInFlight.erase(flight);
                                    if (!asked.Ok()) return; // asked again at the next chance
                                    if (taken) return OnGiftArrived(gift);
                                    GiveGiftBack(gift);
                                }));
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
    // Not asked: the chat that shows it as asked takes it back and says so.
    if (!success) return ObserverMgr::notifyObserver("Team_Card_Request_Failed");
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

void CardMgr::SendCardInTeamChat(int cardId, const TeamMemberData& member, int64_t asked) {
    SendCard(cardId, member, asked);
    EventMgr::RuvEvent2("Card", "K3", Format("sendteam_{0}", cardId));
}

void CardMgr::SendCardInCardDetail(int cardId, const TeamMemberData& member) {
    SendCard(cardId, member);
    EventMgr::RuvEvent2("Card", "K3", Format("sendcard_{0}", cardId));
}

void CardMgr::SendCard(int cardId, const TeamMemberData& member, int64_t asked) {
    GiveCard(cardId, member, asked, true);
}

void CardMgr::GiveCard(int cardId, const TeamMemberData& member, int64_t asked, bool tapped) {
    PendingGift gift{PlayerData::GetTeamData().TeamId, member.id, cardId, asked, 0, Record().PeriodId};
    // The help that closed its request, if one did, is done with: what is left is the card.
    giftsInFlight.erase(FlightOf(gift));
    ForgetPendingGift(gift);
    if (!CanSendCard(cardId)) return;
    // The copy and the day's gift are set aside as the gift leaves, so that two gifts in flight cannot give one copy
    // twice. The gift is kept in the save with them, and is on its way until it is answered: a read of the requests
    // meanwhile does not send it again.
    RemoveCard(cardId);
    ConsumeSendTimes();
    gift.second = ChatMessage::GetTime(-1);
    NotePendingGift(gift);
    giftsInFlight.insert(FlightOf(gift));
    // The tip is the answer to the player's own give, in this run; a card that a start finishes arrives without one.
    if (tapped) giftsToTell.insert(FlightOf(gift));
    FirebaseDbMgr::GiveCardUnder(member.id, cardId, gift.second, false, Unowned([gift](const Status& sent) {
                                     giftsInFlight.erase(FlightOf(gift));
                                     CardMgr& cards = *CardMgr::Instance();
                                     if (sent.Ok()) return OnGiftArrived(gift);
                                     // Refused, it never went in: the copy and the day's gift come back, and a give
                                     // tapped in this run says why, where it showed the give as going.
                                     if (sent.Refused()) {
                                         const bool tapped = giftsToTell.contains(FlightOf(gift));
                                         GiveGiftBack(gift);
                                         if (tapped) TeamBackend::ShowRefusal(sent, true);
                                         return;
                                     }
                                     // Unanswered, it may have gone in: it stays on its way, to be sent again under
                                     // its second, which the database takes once.
                                     if (gift.team != PlayerData::GetTeamData().TeamId) cards.SettleGiftsOfTeamsLeft();
                                 }));
}

void CardMgr::NoteCardHelp(const std::string& member, int cardId, int64_t asked) {
    const PendingGift help{PlayerData::GetTeamData().TeamId, member, cardId, asked, 0, Record().PeriodId};
    NotePendingGift(help);
    // Closing: a read of the requests meanwhile does not close it a second time.
    giftsInFlight.insert(FlightOf(help));
}

void CardMgr::ForgetCardHelp(const std::string& member, int64_t asked) {
    const PendingGift help{PlayerData::GetTeamData().TeamId, member, 0, asked, 0, 0};
    giftsInFlight.erase(FlightOf(help));
    ForgetPendingGift(help);
}

void CardMgr::SettleGiftsOfTeamsLeft() {
    const int teamId = PlayerData::GetTeamData().TeamId;
    for (const PendingGift& gift : PendingGifts()) {
        if (gift.team == teamId || giftsInFlight.contains(FlightOf(gift))) continue;
        // A team left (or that the player was taken out of) takes no card of theirs any more: a help that closed a
        // request has set nothing aside, and a card on its way comes back unless it went in first.
        if (gift.second == 0) {
            ForgetPendingGift(gift);
            continue;
        }
        AskWhetherTaken(gift);
    }
}

void CardMgr::FinishPendingGifts(int teamId, const std::vector<CardRequest>& requests) {
    SettleGiftsOfTeamsLeft();
    for (const PendingGift& gift : PendingGifts()) {
        const std::string flight = FlightOf(gift);
        if (gift.team != teamId || giftsInFlight.contains(flight)) continue;
        // A card of another album's period would be dropped by its receiver.
        if (gift.period != Record().PeriodId) {
            ForgetPendingGift(gift);
            continue;
        }
        giftsInFlight.insert(flight);
        if (gift.second != 0) {
            // On its way: sent again under its own second. Refused, it is there already, or the mate can no longer
            // take it (gone from the team, say): the database tells which.
            FirebaseDbMgr::GiveCardUnder(gift.member, gift.card, gift.second, true,
                                         Unowned([gift, flight](const Status& sent) {
                                             giftsInFlight.erase(flight);
                                             if (sent.Ok()) return OnGiftArrived(gift);
                                             if (sent.Refused()) AskWhetherTaken(gift);
                                         }));
            continue;
        }
        const auto give = [gift] {
            EventMgr::RuvEvent2("Card", "K3", Format("sendteam_{0}", gift.card));
            CardMgr::Instance()->GiveCard(gift.card, MemberOf(gift.member), gift.asked, false);
        };
        const auto request = std::ranges::find(requests, gift.member, &CardRequest::userId);
        if (request != requests.end() && request->time / 1000 == gift.asked / 1000) {
            TeamHelper::HelpCardRequest(gift.member, Unowned([gift, flight, give](bool closed, const Status&) {
                                            giftsInFlight.erase(flight);
                                            if (closed) give();
                                        }));
        } else if (request == requests.end()) {
            FirebaseDbMgr::CloseCardRequestAgain(gift.member,
                                                 Unowned([gift, flight, give](const Status& asked, bool mine) {
                                                     giftsInFlight.erase(flight);
                                                     if (mine) return give();
                                                     if (asked.Ok() || asked.Refused()) ForgetPendingGift(gift);
                                                 }));
        } else {
            // Asked anew: the request this help was for is gone, and the new one is not this help's to close.
            giftsInFlight.erase(flight);
            ForgetPendingGift(gift);
        }
    }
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
