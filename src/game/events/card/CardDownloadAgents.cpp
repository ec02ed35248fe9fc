// The download agents of the card album.
#include "engine/core/Lists.h"
#include "game/config/CardTables.h"
#include "game/core/DeviceU.h"
#include "game/core/PathU.h"
#include "game/events/card/CardAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/download/AddressList.h"
#include "game/resources/download/DownloadAgents.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// The number of card front atlases listed for a season, numbered from 1 and written with three
// digits.
constexpr int kCardFrontAtlases = 15;

// Gathers what belongs to one season. The folder set by InUi, In or InPictures applies to the
// names added after it, so the order of these calls matters. Cards and decks come from CardMgr's
// current set rather than from the season argument, so both must speak of the same season.
void AddSeasonContent(AddressList& list, int season) {
    list.InUi(Format("Card/Season_{0}", season));
    list.Add(
        "Main CardStartNotifyAlert CardEndNotifyAlert TeamChatCardItem TeamChatCardItem_Mine "
        "CardExchangeRewardBoxAlert DeckAlert CardDeckCompletedNotifyAlert RequestCardWithSelectionAlert StarPoint "
        "CardGiftAlert CardGiftFrontParticle CardGiftBackParticle");
    list.In(Format("Atlas/Card/Season_{0}", season));
    for (const char* atlas : {"Main", "Exchange", "Team", "Deck", "Gift"})
        list.Add(Format("Card_{0}_{1}_remote", season, atlas));
    // Only the season's last digit goes into the name: season 12 with number 3 gives
    // CardFront/CardFront_2003_remote.
    for (int number = 1; number <= kCardFrontAtlases; ++number)
        list.Add(Format("CardFront/CardFront_{0}{1:D3}_remote", season % 10, number));

    list.InPictures(Format("Card_remote/Season_{0}", season))
        .Numbered("CardHelp/3_", 1, 3)
        .Add("PatternBg/ThemeBgPattern");
    for (const CardVo* card : CardMgr::Instance()->GetCards())
        list.Add("CardFront_detail/" + card->CardFrontDetailPath);
    // Deck themes are pushed straight into addresses because GetDeckThemePath supplies the path
    // itself, with no folder to put before it.
    for (const CardDeckData& deck : CardMgr::Instance()->GetCurSeasonDecks())
        list.addresses.push_back(CardMgr::Instance()->GetDeckThemePath(deck.Id));
}

void AddCommonCardContent(AddressList& list) {
    list.InUi("Card/Common");
    list.Add("CardDetailAlert CardHelpAlert CardItem CardMainShowBadgeAlert CardPack CardPackItem CardPackItemWithNum "
             "CardSetCompletedAlert CollectDeckReward DeckSimpleItem OpenCardPackAlert OpenRewardBoxWithCardPackAlert "
             "ReceiveCardAlert RequestCardHelpAlert RewardBoxOpenItem SendCardAlert SendCardConfirmAlert "
             "SendCardJoinAlert SimpleCardItem Star");
    list.In("Atlas/Card/Common");
    for (const char* atlas : {"Card", "Deck", "Exchange", "Help", "Main", "SendCard", "CardTag", "RequestCardBanner"})
        list.Add(Format("Common_{0}_remote", atlas));
    list.InPictures("Card_remote").Add("CardBack/Default").Numbered("CardPackIcon/Default/CardPack", 1, 5);
    list.Numbered("CardPackIconWithNum/Default/CardPackWithNum", 1, 5);
}

// The light particles are every pairing of three lights and five colours, fifteen in all, such as
// FrontLight/CardPackFrontLightParticle_Blue.
void AddCardEffects(AddressList& list, int season) {
    list.InUi("Card/Effect").Add(Format("CardStartNotifySpine/Card{0}StartNotifySpine", season));
    list.InUi("Card/Effect/CardEffect");
    list.Add("CardBurstLightParticle CardConvertStarParticle CardDisappearParticle CardFireworksParticle "
             "CardMainBadgeParticle CardPackTearParticle CardRibbonParticle StarTradeParticle/CardStarTradeParticle "
             "StarTradeParticle/CardStarTradeBlueParticle");
    for (const char* light : {"FrontLight", "ScatterLight", "TopLight"})
        for (const char* colour : {"Blue", "Gray", "Green", "Orange", "Purple"})
            list.Add(Format("{0}/CardPack{0}Particle_{1}", light, colour));
}

// Joins the season's content, the content shared by all seasons and the card gift's entrance.
// Effects are listed on high devices only, so code that shows them has to make the same device
// check.
std::vector<std::string> CardSeasonPaths() {
    const int season = CardMgr::Instance()->GetSeasonId();
    AddressList list;
    AddSeasonContent(list, season);
    AddCommonCardContent(list);
    if (DeviceU::IsHighDevice()) AddCardEffects(list, season);
    list.addresses.push_back(
        PathU::GetResPath(Format("Assets/Res/Prefabs_remote/UI/Card/Season_{0}/CardGift/ActivityBtn", season)));
    return list.In("Atlas").Add("ActivityEntrance_CardGift_remote").addresses;
}

// Lists the pictures and effects of the badges in the table, whatever season is running. Icons and
// large pictures come first, then the masks and frames that badges share, and on high devices the
// effects.
std::vector<std::string> BadgePaths() {
    const std::string pictures = "Assets/Res/Textures/NotAtlas/Card_remote/CommonBadge/";
    const std::string effects = "Assets/Res/Prefabs_remote/UI/Card/Effect/";
    std::vector<std::string> paths;
    // Both passes run the same code over a different path field. A badge with HaveLowPath at 1
    // adds four paths in total: its icon, its large picture and the "_low" form of each.
    for (const auto picture : {&BadgeVo::BadgeIconPath, &BadgeVo::LargeBadgePath}) {
        for (const auto& [key, badge] : BadgeCFG::items) {
            // Badges without a season of at least 1 have no pictures listed here.
            if (badge.SeasonId < 1) continue;
            paths.push_back(pictures + badge.*picture);
            if (badge.HaveLowPath >= 1) paths.push_back(pictures + badge.*picture + "_low");
        }
    }
    for (const auto shared : {&BadgeVo::BadgeIconMaskPath, &BadgeVo::BadgeSelectFramePath}) {
        // Many badges may name the same mask or frame, so each path is kept once. A separate list
        // keeps the search short, as it need not run through the icons already gathered.
        std::vector<std::string> distinct;
        for (const auto& [key, badge] : BadgeCFG::items)
            if (badge.SeasonId >= 1) Lists::AddUnique(distinct, pictures + badge.*shared);
        Lists::Append(paths, distinct);
    }
    if (!DeviceU::IsHighDevice()) return paths;

    for (const auto& [key, badge] : BadgeCFG::items)
        Lists::AddUnique(paths, effects + "BadgeLightSweep/" + badge.BadgeLightSweepPath);
    const std::string particles = effects + "CardEffect/LargeBadgeShowParticle/";
    for (const auto& [key, badge] : BadgeCFG::items) {
        Lists::AddUnique(paths, particles + badge.LargeBadgeShowParticlePath);
        // The front particle is optional. An empty name would otherwise leave the bare folder in
        // the list as if it were an asset.
        if (!badge.LargeBadgeFrontParticlePath.empty())
            Lists::AddUnique(paths, particles + badge.LargeBadgeFrontParticlePath);
    }
    return paths;
}

} // namespace

// The address list is built here, once, from the season, cards and decks CardMgr holds at this
// moment, so CardMgr must have its season set before the agent is made.
CardDownloadAgent::CardDownloadAgent() : BaseDownloadAgent("CardDownloadAgent", CardSeasonPaths()) {}

// The downloaded mark is kept per period, so a new period starts out as not downloaded.
bool CardDownloadAgent::HasDownloaded() const {
    return CardMgr::Instance()->IsDownloaded(CardMgr::Instance()->GetCurPeriodId());
}

void CardDownloadAgent::SetDownloadedState() {
    CardMgr::Instance()->SetDownloaded(CardMgr::Instance()->GetCurPeriodId());
    // A tab that waited for the season's content goes on to its start notice.
    if (const Ref<UIMgr> windows = UIMgr::Instance())
        if (const Ref<CardAlert> tab = windows->GetAlert<CardAlert>(CardAlert::kKey)) tab->Refresh();
}

BadgeDownloadAgent::BadgeDownloadAgent() : BaseDownloadAgent("BadgeDownloadAgent", BadgePaths()) {}

// Badges have a single mark for all periods, unlike the season's content, since their list does
// not depend on the current season.
bool BadgeDownloadAgent::HasDownloaded() const { return CardMgr::Instance()->IsBadgeDownloaded(); }

void BadgeDownloadAgent::SetDownloadedState() { CardMgr::Instance()->SetBadgeDownloaded(); }
