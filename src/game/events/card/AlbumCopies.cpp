#include "game/events/card/AlbumCopies.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/CardTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/PaidPeriods.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/CloudCopies.h"

#include <algorithm>
#include <vector>

namespace {

bool DeckComplete(const PlayerCardData& album, const CardDeckVo& deck) {
    const std::vector<std::string> cards = Strings::Split(deck.CardIds, '_');
    return !cards.empty() && std::ranges::all_of(cards, [&album](const std::string& id) {
        const CardData* held = album.CardDataMap.Find(Strings::ParseInt(id).value_or(0));
        return held && held->Count > 0;
    });
}

// Whether the copy completed the deck since the copy in common, in the round of the set that copy stood in: with the
// deck's last card, or with the whole set, whose completion begins the next round with an empty album.
bool CompletedSince(const PlayerCardData& copy, const PlayerCardData& shared, const CardDeckVo& deck) {
    if (DeckComplete(shared, deck)) return false;
    if (copy.CollectTimes > shared.CollectTimes) return deck.SeasonId == shared.SeasonId && shared.SeasonId > 0;
    return copy.CollectTimes == shared.CollectTimes && DeckComplete(copy, deck);
}

// The decks that each copy completed since the copy in common, of one season: each counted its completion and was
// paid its reward, where the player completed the deck once.
std::vector<const CardDeckVo*> DecksCompletedOnBoth(const PlayerCardData& ours, const PlayerCardData& theirs,
                                                    const PlayerCardData& shared) {
    std::vector<const CardDeckVo*> decks;
    if (shared.PeriodId != theirs.PeriodId || theirs.PeriodId != ours.PeriodId) return decks;
    for (const CardDeckVo& deck : CardDeckCFG::Rows())
        if (CompletedSince(ours, shared, deck) && CompletedSince(theirs, shared, deck)) decks.push_back(&deck);
    return decks;
}

// The sets that both copies completed since the copy in common, of one season, by the round each was: both paid the
// set's reward and began the next round.
std::vector<const CardSetVo*> SetsCompletedOnBoth(const PlayerCardData& ours, const PlayerCardData& theirs,
                                                  const PlayerCardData& shared) {
    std::vector<const CardSetVo*> sets, completed;
    if (shared.PeriodId != theirs.PeriodId || theirs.PeriodId != ours.PeriodId) return completed;
    for (const CardSetVo& set : CardSetCFG::Rows())
        if (set.SeasonId == shared.SeasonId) sets.push_back(&set);
    const int both = std::min(ours.CollectTimes, theirs.CollectTimes) - shared.CollectTimes;
    for (int round = shared.CollectTimes; !sets.empty() && round < shared.CollectTimes + both; ++round)
        completed.push_back(sets.at(size_t(std::clamp(round, 0, int(sets.size()) - 1))));
    return completed;
}

struct Copies {
    std::optional<PlayerCardData> ours, theirs, shared;
};
Copies Read(const Value& kept, const Value& other, const Value& common) {
    return {Json::FromValue<PlayerCardData>(kept), Json::FromValue<PlayerCardData>(other),
            common.IsMap() ? Json::FromValue<PlayerCardData>(common) : std::nullopt};
}

}

std::optional<Value> AlbumCopies::GainsTaken(const Value& kept, const Value& other, const Value& common) {
    auto [ours, theirs, shared] = Read(kept, other, common);
    if (!ours || !theirs || !shared || theirs->PeriodId <= 0 || theirs->PeriodId != ours->PeriodId) return std::nullopt;
    const bool sameSeason = shared->PeriodId == theirs->PeriodId;
    const int completedOnBoth = int(DecksCompletedOnBoth(*ours, *theirs, *shared).size());
    const auto gained = [&](int PlayerCardData::* count) {
        return std::max(0, (*theirs).*count - (sameSeason ? (*shared).*count : 0));
    };
    const PlayerCardData before = *ours;
    // A set completed begins the next round with an empty album. The rounds each copy completed since the copy in
    // common are of the same set: the player completed them once, as the copy that completed more did. Cards of a round
    // that the copy kept has left are of a set it completed; where the other copy stands in a later round, its album is
    // the player's, and what the copy kept still owed of the round it left was paid there.
    const int ourRound = ours->CollectTimes, theirRound = sameSeason ? theirs->CollectTimes : ourRound;
    const bool theirNewRound = sameSeason && theirs->CollectTimes > shared->CollectTimes;
    if (theirRound > ourRound) {
        ours->CardDataMap = theirs->CardDataMap;
        ours->NoNewCardTimesIn4StarPack = theirs->NoNewCardTimesIn4StarPack;
        ours->ReissueData = theirs->ReissueData;
    } else if (!ours->ReissueData && theirs->ReissueData && theirs->ReissueData->PeriodId == ours->PeriodId &&
               theirRound == ourRound) {
        // The set's reward that the other copy owes for the round both stand in is owed here too.
        ours->ReissueData = theirs->ReissueData;
    }
    for (const auto& [id, card] : theirRound == ourRound ? theirs->CardDataMap : OrderedMap<int, CardData>{}) {
        const CardData* had = sameSeason && !theirNewRound ? shared->CardDataMap.Find(id) : nullptr;
        // What the other copy gained of a card less what it gave to team mates; a card once held is never given
        // away whole, so the copy kept holds one at least.
        const int change = card.Count - (had ? had->Count : 0);
        if (change == 0) continue;
        CardData* held = ours->CardDataMap.Find(id);
        // A card new to both copies is new once: the other's first copy of it is a second here, which gives its stars.
        if (const CardVo* row = CardCFG::getVo(id);
            row && held && held->Count > 0 && change > 0 && (!had || had->Count == 0))
            ours->StarCount += row->ConvertToStarCount;
        if (held)
            held->Count = std::max(std::min(held->Count, 1), held->Count + change);
        else if (change > 0)
            ours->CardDataMap[id] = CardData{id, change, card.IsShowInOpen, card.IsShowInDeckAlert};
    }
    for (const auto count : {&PlayerCardData::CollectTimes, &PlayerCardData::TotalCompleteDeckCount,
                             &PlayerCardData::TotalCompleteSetCount})
        (*ours).*count += gained(count);
    if (sameSeason) {
        const int setsOnBoth = std::max(0, std::min(before.CollectTimes, theirs->CollectTimes) - shared->CollectTimes);
        ours->CollectTimes -= setsOnBoth;
        ours->TotalCompleteSetCount -= std::min(setsOnBoth, gained(&PlayerCardData::TotalCompleteSetCount));
    }
    ours->TotalCompleteDeckCount -= std::min(completedOnBoth, gained(&PlayerCardData::TotalCompleteDeckCount));
    // Stars are spent only on the star boxes, whose rewards come with the other
    // copy's gains: the stars it spent are spent here too.
    ours->StarCount = std::max(0, ours->StarCount + theirs->StarCount - (sameSeason ? shared->StarCount : 0));
    for (const int badge : theirs->BadgeIdList)
        if (std::ranges::find(ours->BadgeIdList, badge) == ours->BadgeIdList.end()) ours->BadgeIdList.push_back(badge);
    std::vector<ReceiveCardData> waiting = sameSeason ? shared->ReceiveCardDatas : std::vector<ReceiveCardData>{};
    for (const ReceiveCardData& gift : theirs->ReceiveCardDatas) {
        const auto same = [&gift](const ReceiveCardData& other) { return Json::Write(other) == Json::Write(gift); };
        if (const auto known = std::ranges::find_if(waiting, same); known != waiting.end())
            waiting.erase(known);
        else
            ours->ReceiveCardDatas.push_back(gift);
    }
    // The gifts both copies had waiting that the other took into its album came with its cards: they wait here no
    // longer, and where this copy took one in as well, the card counts once, and it gives no stars as a second copy
    // (a deck it completed is one of those completed on both).
    for (const ReceiveCardData& gift : waiting) {
        const auto same = [&gift](const ReceiveCardData& other) { return Json::Write(other) == Json::Write(gift); };
        if (const auto pending = std::ranges::find_if(ours->ReceiveCardDatas, same);
            pending != ours->ReceiveCardDatas.end()) {
            ours->ReceiveCardDatas.erase(pending);
        } else if (CardData* held = ours->CardDataMap.Find(gift.CardId); held && gift.PeriodId == theirs->PeriodId) {
            held->Count = std::max(std::min(held->Count, 1), held->Count - 1);
            if (const CardVo* card = CardCFG::getVo(gift.CardId))
                ours->StarCount = std::max(0, ours->StarCount - card->ConvertToStarCount);
        }
    }
    // The day's gifts: the game's day of each copy's last gift or refill.
    const auto dayOf = [](int64_t stamp) { return stamp > 0 ? PeriodOf::GameDay(stamp).first : 0; };
    const int64_t theirDay = dayOf(theirs->LastSendCardTimeStamp), ourDay = dayOf(ours->LastSendCardTimeStamp);
    if (theirDay > ourDay) {
        ours->RemainSendCardCount = theirs->RemainSendCardCount;
        ours->LastSendCardTimeStamp = theirs->LastSendCardTimeStamp;
    } else if (theirDay == ourDay && dayOf(shared->LastSendCardTimeStamp) == theirDay) {
        ours->RemainSendCardCount = std::max(
            0, ours->RemainSendCardCount - std::max(0, shared->RemainSendCardCount - theirs->RemainSendCardCount));
    }
    if (theirs->LastRequestCardTimeStamp > ours->LastRequestCardTimeStamp) {
        ours->RemainRequestCardCount = theirs->RemainRequestCardCount;
        ours->LastRequestCardTimeStamp = theirs->LastRequestCardTimeStamp;
    }
    if (Json::Write(*ours) == Json::Write(before)) return std::nullopt;
    // The days given out stay as the record holds them, the other copy's with
    // them.
    Value record = CloudCopies::Parsed(Value(Json::Write(*ours)));
    record.AsMap()["SendDays"] = kept.Member("SendDays");
    return record;
}

std::string AlbumCopies::PaidTwice(const Value& kept, const Value& other, const Value& common) {
    const auto [ours, theirs, shared] = Read(kept, other, common);
    if (!ours || !theirs || !shared) return "";
    RewardConfigSet twice;
    for (const CardDeckVo* deck : DecksCompletedOnBoth(*ours, *theirs, *shared))
        twice.MeregeRewardConfigSet(
            RewardConfigSet::ParseStr(shared->CollectTimes == 0 ? deck->FirstStageRewards : deck->SecondStageRewards));
    for (const CardSetVo* set : SetsCompletedOnBoth(*ours, *theirs, *shared))
        twice.MeregeRewardConfigSet(RewardConfigSet::ParseStr(set->BigRewards));
    return twice.rewardConfigList.empty() ? "" : twice.ToStr();
}
