// The card album in its first season: the album page, the star exchange and a box opening, the set complete.
#include "lab/Gallery.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "game/config/CardTables.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/card/CardDeckCompletedNotifyAlert.h"
#include "game/events/card/CardItem.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/ActivityData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// A player on level 25 in the album's third week, who saw its start, holds a few decks' worth and 80 stars.
void StartAlbum(Driver& driver, int heldDecks = 4, int64_t now = DateTime(2026, 3, 16, 12).Stamp()) {
    driver.SaveAtSecondRoom(25);
    driver.FetchDownload(Gallery::kCardFacesDownload);
    driver.LaunchToHome(25);
    driver.SetClock(now);
    CardMgr& cards = *CardMgr::Instance();
    cards.Init();
    cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
    cards.InitPlayerData();
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    record.IsNotifyStart = true;
    const std::vector<CardDeckData> decks = cards.GetCurSeasonDecks();
    for (int d = 0; d < int(decks.size()); ++d)
        for (size_t c = 0; c < decks[size_t(d)].CardIds.size(); ++c)
            if (d < heldDecks || c % 2 == 0) cards.CollectOneCard(decks[size_t(d)].CardIds[c]);
    cards.ClearCacheCompleteDeckIds();
    record.StarCount = 80;
    record.SaveData();
}

// "album:LEVEL": a player on that level, in the second room, back at home during the album's season, whose earlier
// visits fetched the album's content: its start notice is due, and its tutorials.
[[maybe_unused]] const bool albumFamilyIsListed =
    Gallery::AddFamily("album", [](Driver& driver, const std::string& level) {
        driver.SaveAtSecondRoom(std::stoi(level));
        for (const int guide : {CardMgr::kGuideFirstPack, CardMgr::kGuideAlbum, CardMgr::kGuideDecks})
            PlayerData::RemoveCompleteConfigGuide(guide);
        CardMgr& cards = *CardMgr::Instance();
        cards.Init();
        cards.SetDownloaded(cards.GetPeriodId(cards.CalcSeasonId()));
        driver.FetchDownload(Gallery::kCardFacesDownload);
        driver.Launch();
        driver.WaitForHome();
        driver.Wait(1);
    });

void OpenAlbumPage(Driver& driver) {
    driver.Tap("CardTab/Hit");
    driver.Wait(2);
}

// Three days before the album ends, with most of it held: the gift offer's button at home, tapped, and its window.
void OpenTheGiftOffer(Driver& driver) {
    StartAlbum(driver, 9, DateTime(2026, 4, 23, 12).Stamp());
    CardMgr::Instance()->CheckCardGiftActivity(false);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::CardGift));
    driver.Wait(1);
    driver.Tap("CardGiftBtn");
    driver.WaitForWindow("CardGiftAlert");
    driver.Wait(0.5f);
}

}

// The album page: the set's name and countdown, its rewards and badge, progress, the star boxes and the decks.
SCREEN(CardAlbumPage) {
    StartAlbum(driver);
    OpenAlbumPage(driver);
}

// The album page as its season ends with the page open, its end notice seen: the end's words where the countdown
// stood.
SCREEN(CardAlbumSeasonEnded) {
    StartAlbum(driver);
    CardMgr& cards = *CardMgr::Instance();
    PlayerCardData& record = PlayerData::GetPlayerCardData();
    record.SeasonId = cards.CalcSeasonId();
    record.PeriodId = cards.GetPeriodId(record.SeasonId);
    record.IsNotifyEnd = true;
    record.SaveData();
    OpenAlbumPage(driver);
    driver.SetClock(cards.GetEndTimeStamp() + 60'000);
    driver.Wait(2);
}

// A deck's window from the album page: its nine cards, held and not, from one star up to the five-star card.
SCREEN(CardDeckWindow) {
    StartAlbum(driver);
    OpenAlbumPage(driver);
    driver.Tap("CardAlert/_button");
    driver.WaitForWindow("DeckAlert");
    driver.Wait(1.5f);
}

// A card the player lacks (every deck half held), tapped in its deck's window while requests remain: the request
// button, and no countdown under it until the day's requests are spent.
SCREEN(CardDetailToRequest) {
    StartAlbum(driver, 0);
    OpenAlbumPage(driver);
    driver.Tap("CardAlert/_button");
    const Ref<BaseAlert> deck = driver.WaitForWindow("DeckAlert");
    driver.Wait(1.5f);
    CardMgr& cards = *CardMgr::Instance();
    Ref<CardItem> lacking;
    deck->node->ForEachInSubtree(false, [&](const Node& node) {
        const Ref<CardItem> card = node.GetComponent<CardItem>();
        if (!lacking && card && !cards.HaveCard(card->CardId()) && !cards.IsSpecialCard(card->CardId())) lacking = card;
    });
    if (!lacking) Fail("the deck's window shows no card the player lacks");
    if (!cards.CanRequestCard()) Fail("the player has no request left");
    driver.Tap(lacking->node);
    driver.WaitForWindow("CardDetailAlert");
    driver.Wait(1);
}

// The star exchange: two boxes within reach of 80 stars, two beyond.
SCREEN(CardExchange) {
    StartAlbum(driver);
    OpenAlbumPage(driver);
    driver.Tap("StarBoxes");
    driver.WaitForWindow("CardExchangeRewardBoxAlert");
    driver.Wait(0.5f);
}

// A box bought with stars, open, its packs and coins out.
SCREEN(CardBoxOpen) {
    StartAlbum(driver);
    OpenAlbumPage(driver);
    driver.Tap("StarBoxes");
    driver.WaitForWindow("CardExchangeRewardBoxAlert");
    driver.Wait(0.5f);
    driver.Tap("Box2/_exchangeBtn");
    driver.WaitForWindow("OpenRewardBoxWithCardPackAlert");
    driver.Wait(1);
    driver.Tap("OpenRewardBoxWithCardPackAlert/_bgBtn");
    driver.Wait(1.5f);
}

// The whole set collected, its window opened and tapped `taps` times.
static void OpenSetComplete(Driver& driver, int taps) {
    StartAlbum(driver, 99);
    UIMgr::Instance()->ShowAlert<CardSetCompletedAlert>(CardSetCompletedAlert::kKey,
                                                        Unowned([](Ref<CardSetCompletedAlert> set) { set->Init({}); }),
                                                        {.openAnimation = 1, .showBlackBgType = 0});
    driver.WaitForWindow("CardSetCompletedAlert");
    driver.Wait(1);
    for (int i = 0; i < taps; ++i) {
        driver.Tap("CardSetCompletedAlert/_bgBtn");
        driver.Wait(1.5f);
    }
}

// The whole set collected: its big box open with its rewards and the set's badge.
SCREEN(CardSetComplete) { OpenSetComplete(driver, 1); }

// The set's badge held up before it flies to the avatar.
SCREEN(CardSetBadge) { OpenSetComplete(driver, 2); }

// The help's first page, once its pictures have popped in, and its second, the five packs.
SCREEN(CardHelp) {
    StartAlbum(driver);
    OpenAlbumPage(driver);
    driver.Tap("Help");
    driver.WaitForWindow("CardHelpAlert");
    driver.Wait(2.5f);
}

SCREEN(CardHelpPacks) {
    StartAlbum(driver);
    OpenAlbumPage(driver);
    driver.Tap("Help");
    driver.WaitForWindow("CardHelpAlert");
    driver.Wait(2.5f);
    driver.Tap("CardHelpAlert/Scaled/Pages/Help/_titleText");
    driver.Wait(1);
}

// The set's badge from the album page, on the player.
SCREEN(CardSetBadgeWindow) {
    StartAlbum(driver);
    OpenAlbumPage(driver);
    driver.Tap("_badgeBtn");
    driver.WaitForWindow("CardMainShowBadgeAlert");
    driver.Wait(0.5f);
}

// The gift offer's button at home and its window.
SCREEN(CardGiftOffer) { OpenTheGiftOffer(driver); }

// The same player at home as the album's season ends, the offer's button still up: its window, opened a minute after
// the end, says that the offer is over where its countdown stood.
SCREEN(CardGiftOfferEnded) {
    OpenTheGiftOffer(driver);
    driver.Tap("CardGiftAlert/Close");
    driver.WaitForWindowToClose("CardGiftAlert");
    driver.SetClock(PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift).EndTime + 60'000);
    driver.Wait(2);
    driver.Tap("CardGiftBtn");
    driver.WaitForWindow("CardGiftAlert");
    driver.Wait(0.5f);
}

namespace {

// Four cards from team mates, one of them a card the player already held.
void ReceiveGifts(Driver& driver) {
    StartAlbum(driver);
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<const CardVo*> album = cards.GetCards();
    const int period = PlayerData::GetPlayerCardData().PeriodId;
    // Picked by what the player holds: the first held card of the season, then three it lacks.
    std::vector<const CardVo*> held, lacking;
    for (const CardVo* card : album) (cards.GetCollectCardCount(card->Id) > 0 ? held : lacking).push_back(card);
    std::vector<const CardVo*> chosen{held.front()};
    // Met before, as a pack's card is once its face has been turned: the gift is a duplicate, no new card.
    cards.SetCardShowInOpen(held.front()->Id, true);
    for (size_t i = 0; i < 3 && 2 * i < lacking.size(); ++i) chosen.push_back(lacking[lacking.size() - 1 - 2 * i]);
    std::vector<std::string> gifts;
    for (size_t i = 0; i < chosen.size(); ++i)
        gifts.push_back(Format("{0}_0_{1}_{2}_{3}", i % 4, chosen[i]->Id, period, i == 0 ? "Juniper" : "Rowan"));
    cards.OnReceiveCard(gifts);
    cards.ShowReceiveCard();
    driver.WaitForWindow("ReceiveCardAlert");
    driver.Wait(3);
}

}

SCREEN(CardGiftsReceived) { ReceiveGifts(driver); }

// The same gifts once tapped: the duplicate turns into stars and the star box has slid in from the side for them, at
// rest below the cards before the new ones leave.
SCREEN(CardGiftsReceivedStars) {
    ReceiveGifts(driver);
    driver.Tap("ReceiveCardAlert/_bgBtn");
    driver.Wait(0.7f);
}

// A four-star pack torn open, its cards dealt, its lights in the pack's colour.
SCREEN(CardPackOpened) {
    StartAlbum(driver);
    PlayerData::GetItemData().GetItemInfo(64).AddItemCount(1);
    CardMgr::Instance()->ShowOpenCardPackAlert(std::vector<int>{4}, 1, {}, {}, true);
    driver.WaitForWindow("OpenCardPackAlert");
    driver.Wait(1.5f);
    driver.Tap("OpenCardPackAlert/_bgBtn");
    driver.Wait(2);
}

// A deck just completed: its label, the filled bar and tick, and its reward on the banner.
SCREEN(CardDeckComplete) {
    StartAlbum(driver);
    CardMgr& cards = *CardMgr::Instance();
    cards.CacheCompleteDeckIds({cards.GetCurSeasonDecks().front().Id});
    cards.CheckCompleteDeckNotify();
    driver.WaitForWindow("CardDeckCompletedNotifyAlert");
    driver.Wait(3);
}
