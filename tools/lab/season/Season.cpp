#include "lab/season/Season.h"

#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "game/config/CardTables.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/card/TeamChatCardItem.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/level/logic/BoardLogic.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamAlert.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamChatInfo.h"
#include "game/social/TeamHelper.h"
#include "game/ui/widgets/ButtonEx.h"
#include "lab/Devices.h"
#include "lab/Driver.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "lab/bot/Bot.h"
#include "lab/teams/TeamWorld.h"
#include "server/jobs/JobRunner.h"
#include "server/wire/Server.h"
#include "services/Services.h"
#include "services/jobs/Jobs.h"
#include "services/jobs/Population.h"
#include "services/remote/RemoteLink.h"
#include "services/rules/Rules.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <sstream>

namespace Season {

namespace {

constexpr int64_t kDayMs = 86'400'000;
// The open teams of the starter world that a new player may join whatever their level.
constexpr const char* kTeams[] = {"MeadowLarks", "TeaAndCrumpets", "NightOwls99", "DieFalken",
                                  "LosSoles",    "Jabuticaba",     "Croissants"};
// What the players type in their team's chat, a line a sitting.
constexpr const char* kLines[] = {"Good morning team", "Thanks for the lives!",
                                  "Who needs a life?", "Almost at the next chest",
                                  "Nice one",          "Back after a few days away"};

// The kinds of player the season deals, in turn.
enum class Kind { Steady, Fast, Slow, Away, TwoDevices, Joiner, Veteran };
constexpr int kKinds = 6;

struct Game {
    int number = 0;
    Kind kind = Kind::Steady;
    std::string name;
    int startLevel = 41;
    std::string team; // the starter team they join, or none
    // The player sits down every `every` days from day `offset` on, `sittings` times in the season; the days below
    // count their sittings.
    int every = 1;
    int offset = 0;
    int fastLevels = 1;
    int sittings = 0;
    int joinDay = 0;
    int leaveDay = -1;
    bool cards = false;
    // The weekday (0 Monday) of the season's first day.
    int firstWeekday = 0;
    // The server of each device: the phone's, and for a player on two devices the tablet's.
    const std::string* phone = nullptr;
    const std::string* tablet = nullptr;
};

// Whether the level pass is open to a player past the last level on the season's day: from Tuesday to Saturday morning.
bool IsAPassDay(const Game& game, int calendarDay) {
    const int weekday = (game.firstWeekday + calendarDay) % 7;
    return weekday >= 1 && weekday <= 4;
}

Game Dealt(int number, const Plan& plan, const Servers& servers) {
    Game game;
    game.number = number;
    game.kind = Kind(number % kKinds);
    // The last games dealt have won every level of the campaign and climb the level pass, in their team.
    if (number >= plan.games - plan.veterans) game.kind = Kind::Veteran;
    game.name = Format("g{0:02}", number);
    game.startLevel = 41 + (number * 7) % 50;
    const bool onTwo = number % 2 == 1;
    game.phone = onTwo ? &servers.twoAddress : &servers.oneAddress;
    if (game.kind == Kind::TwoDevices) {
        game.phone = &servers.oneAddress;
        game.tablet = &servers.twoAddress;
    }
    // The players dealt together join one team, each of the kinds a member of it but the slow one.
    if (game.kind != Kind::Slow) game.team = kTeams[(number / kKinds) % std::size(kTeams)];
    // The fast player sits down every day.
    game.every = game.kind == Kind::Fast || game.kind == Kind::Veteran ? 1 : std::max(1, plan.every);
    game.fastLevels = plan.fastLevels;
    game.cards = plan.cards;
    game.firstWeekday = int((plan.start / kDayMs + 3) % 7);
    // A veteran's first sitting, and their join, fall on the first day the pass is open.
    if (game.kind == Kind::Veteran)
        while (!IsAPassDay(game, game.joinDay)) ++game.joinDay;
    game.offset = std::min(number % game.every, plan.days - 1);
    game.sittings = (plan.days - game.offset + game.every - 1) / game.every;
    // A member who joins a sitting into the team's window, and leaves two sittings on where the season lasts so long.
    if (game.kind == Kind::Joiner) {
        game.joinDay = std::min(1, game.sittings - 1);
        game.leaveDay = game.joinDay + 2 < game.sittings ? game.joinDay + 2 : -1;
    }
    return game;
}

// What a game does in one sitting.
struct Turn {
    int day = 0;
    bool first = false;
    bool onTablet = false;
    // "addBtn" binds the guest's save to a new account; "account1" takes the account another device made.
    std::string signIn;
    bool joins = false;
    bool leaves = false;
    bool chats = false;
    bool asksForLives = false;
    bool givesLives = false;
    // A card of the album they lack asked of the team, and a mate's asked card given where the player holds a spare.
    bool asksForCard = false;
    int levels = 1;
    // The least time between the starts of two levels, in seconds.
    int levelSeconds = 0;
};

// Whether the game sits down that day, and how.
std::optional<Turn> TurnOf(const Game& game, int calendarDay) {
    if (calendarDay < game.offset || (calendarDay - game.offset) % game.every != 0) return std::nullopt;
    const int day = (calendarDay - game.offset) / game.every;
    Turn turn;
    turn.day = day;
    turn.first = day == 0;
    const bool inTeam = !game.team.empty() && day >= game.joinDay && (game.leaveDay < 0 || day <= game.leaveDay);
    turn.joins = !game.team.empty() && day == game.joinDay;
    turn.leaves = day == game.leaveDay;
    turn.chats = inTeam && (day + game.number) % 2 == 0;
    turn.givesLives = inTeam && !turn.chats;
    turn.asksForLives = inTeam && (day + game.number) % 3 == 0;
    turn.asksForCard = game.cards && inTeam && (day + game.number) % 3 == 1;
    switch (game.kind) {
    case Kind::Steady: turn.levels = 2; break;
    case Kind::Fast:
        turn.levels = game.fastLevels;
        turn.levelSeconds = 15;
        break;
    case Kind::Slow:
        // A level a day, some days none.
        if (day % 3 == 2) return std::nullopt;
        break;
    case Kind::Away:
        // Away three sittings in four, then back for a longer sitting. (A game on this machine reaches its server
        // whatever the network says, so the days away are days not played.)
        if (day % 4 != 0 && day != game.sittings - 1) return std::nullopt;
        turn.levels = 3;
        break;
    case Kind::TwoDevices:
        turn.onTablet = day % 2 == 1;
        if (day == 0) turn.signIn = "addBtn";
        if (day == 1) turn.signIn = "account1";
        turn.first = day <= 1;
        break;
    case Kind::Joiner:
        if (day == 1) turn.signIn = "addBtn";
        break;
    case Kind::Veteran:
        // They play the pass while it is open.
        if (!IsAPassDay(game, calendarDay)) return std::nullopt;
        turn.first = day == game.joinDay;
        turn.levels = 2;
        break;
    }
    return turn;
}

std::string FolderOf(const Plan& plan, const Game& game, bool tablet) {
    return Format("{0}/{1}{2}", plan.folder, game.name, tablet ? "-tablet" : "");
}

// What a game holds at the end of its sitting, as "name value" lines.
struct Held {
    std::map<std::string, std::string> values;
    std::string Of(const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? "" : found->second;
    }
    int64_t Number(const std::string& name) const { return Strings::ParseInt64(Of(name)).value_or(-1); }
};

std::string Told(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const auto& [name, value] : values) text += name + " " + value + "\n";
    return text;
}

Held Heard(const std::string& text) {
    Held held;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (space != std::string::npos) held.values[line.substr(0, space)] = line.substr(space + 1);
    }
    return held;
}

// Back home from the team's tab. A window that the visit's queue brought up over the tab (an ended cup's claim) is
// passed first, as a player takes it before they can reach the tab bar, and so is what home brings after.
void GoHome(Driver& driver) {
    std::map<std::string, size_t> tries;
    for (std::vector<std::string> names = driver.PopupNames(); !names.empty() && names.back() != "TeamAlert";
         names = driver.PopupNames()) {
        if (tries[names.back()] > 12) Fail("{0} still stands over the team's tab", names.back());
        PassBy(driver, names.back(), tries[names.back()]++);
        driver.Wait(0.5f);
    }
    driver.Tap("HomeTab");
    Devices::TakeTheDay(driver);
}

// Closes a full-screen advert that stands over the game, once its close button comes.
void CloseTheAdvert(Driver& driver) {
    for (int look = 0; look < 60; ++look) {
        const Ref<Node> close = driver.Find("AdvertSheet(Clone)/advertCloseBtn");
        if (!close || !close->ActiveInHierarchy()) return;
        if (driver.ReachablePoint(close)) {
            driver.Tap(close);
            driver.Wait(1);
            return;
        }
        driver.Wait(0.5f);
    }
}

// Gives up the level on show as a player does: the shop that a purse too light for the offer's coins opened is
// closed, then the out-of-moves offer (or, with moves left, the gear's quit), a life is lost, and the player goes
// home from the level's retry window. Where nothing of the window on top is in reach, the device's back key closes
// it, as a player's does.
void GiveUpTheLevel(Driver& driver) {
    if (driver.Window("CoinStoreAlert")) {
        driver.Tap("CoinStoreAlert/Close");
        driver.WaitForWindowToClose("CoinStoreAlert");
    }
    try {
        // A level opened again out of moves shows its offer at once, before its board has ended.
        Script::Run(driver, driver.Window("OutOfStepAlert") ? "through GameStartAlert" : "lose-board");
    } catch (const std::exception&) {
        for (int press = 0; !driver.Window("GameStartAlert"); ++press) {
            if (press == 6 || Faults::Count() > 0) throw;
            driver.PressBack();
            driver.Wait(2);
        }
    }
    driver.PressBack();
    driver.WaitForScene("MainScene", 60);
    Devices::TakeTheDay(driver);
}

// The game launched, and its day taken at home. A launch after a sitting that ended inside a level (lost there, or
// failed) opens that level again as it was left: the player gives it up, as the game offers, and goes home.
void LaunchHome(Driver& driver) {
    driver.Launch();
    const auto inTheLevel = [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return Scenes::Active()->Name() == "LevelScene" && board && board->isAllInitReady();
    };
    driver.WaitUntil("home, or the level left", [&] { return Driver::IsHomePresented() || inTheLevel(); }, 60);
    if (!Driver::IsHomePresented()) {
        driver.Wait(3);
        return GiveUpTheLevel(driver);
    }
    Devices::TakeTheDay(driver);
}

// Plays the next level from home to its win, by touch, as a player does: where the moves run out, the five more
// moves offered (free at first, then for coins while the purse holds them) are taken and play goes on. A board not
// won with 20 moves more, or whose offer the purse cannot pay, is given up as a player gives it up (GiveUpTheLevel).
// Back home after either. Past the last level, once the pass has ended for a player who has unlocked no level since,
// the game tells them that there is nothing more to play until the next update: they close that, and play no more.
enum class Played { Won, GivenUp, Nothing };
Played PlayALevel(Driver& driver) {
    const auto starts = [&] {
        driver.Tap("startBtn");
        driver.WaitUntil("the level's window", [&] {
            return driver.Window("GameStartAlert") || driver.Find("LevelPassSceneUI/Enter") ||
                   driver.Window("GameUpdateNoticeAlert");
        });
    };
    const auto nothingToPlay = [&] {
        if (!driver.Window("GameUpdateNoticeAlert")) return false;
        driver.Wait(1);
        driver.Tap("GameUpdateNoticeAlert/Close");
        driver.WaitForWindowToClose("GameUpdateNoticeAlert");
        return true;
    };
    // A tab that the visit left in front of home (the ladder's week end opens the ranks on its reward) is left for
    // home first, as a player goes back to play.
    const Ref<Node> start = driver.Find("startBtn");
    if (!start || !start->ActiveInHierarchy() || !driver.ReachablePoint(start)) {
        driver.Tap("HomeTab");
        Devices::TakeTheDay(driver);
    }
    // Past the last level the start button leads to the level pass, whose first look is entered first.
    starts();
    if (nothingToPlay()) return Played::Nothing;
    if (!driver.Window("GameStartAlert")) {
        driver.Tap("LevelPassSceneUI/Enter");
        driver.Wait(3);
        Devices::TakeTheDay(driver);
        starts();
        if (nothingToPlay()) return Played::Nothing;
    }
    Script::Run(driver, "window GameStartAlert; tap playSmallButton; scene LevelScene; wait 2");
    if (driver.Window("UnlockElementAlert")) driver.Tap("UnlockElementAlert/closeBtn");
    for (int more = 0;; ++more) {
        driver.WaitUntil("a board", [] {
            const Ref<BoardLogic> board = BoardLogic::Current();
            return board && board->isPlayable() && board->IsCalm();
        });
        Bot bot(driver);
        if (bot.Play() == BotOutcome::Won) break;
        if (more == 4) {
            GiveUpTheLevel(driver);
            return Played::GivenUp;
        }
        driver.WaitForWindow("OutOfStepAlert");
        // The window's free offer, else its coins' (the first offer's window has a button of its own for them).
        for (const char* offer : {"OutOfStepAlert/freeBtn", "OutOfStepAlert/playBtn", "OutOfStepAlert/firstPlayBtn"}) {
            const Ref<Node> button = driver.Find(offer);
            if (!button || !button->ActiveInHierarchy() || !driver.ReachablePoint(button)) continue;
            driver.Tap(button);
            break;
        }
        // Coins the purse does not hold open the shop over the offer: the player buys none, and gives up.
        driver.WaitUntil("the offer taken, or the shop",
                         [&] { return !driver.Window("OutOfStepAlert") || driver.Window("CoinStoreAlert"); });
        if (driver.Window("CoinStoreAlert")) {
            driver.Wait(1);
            GiveUpTheLevel(driver);
            return Played::GivenUp;
        }
    }
    driver.Tap("tapToContinueButton");
    // A fifth first-try win in a row shows its badge before the won window.
    driver.WaitUntil("the won window",
                     [&] { return driver.Window("LevelSucessAlert") || driver.Window("WinningStreakBadgeAlert"); });
    if (driver.Window("WinningStreakBadgeAlert")) {
        driver.Wait(1.2f);
        CloseTheAdvert(driver);
        driver.Tap("WinningStreakBadgeAlert/continueButton", 40);
    }
    driver.WaitForWindow("LevelSucessAlert");
    driver.Wait(1);
    CloseTheAdvert(driver);
    Script::Run(driver, "leave-won; scene MainScene");
    driver.WaitForHome();
    CloseTheAdvert(driver);
    Devices::TakeTheDay(driver);
    return Played::Won;
}

// What the player did in the team's tab.
struct TeamTurn {
    int livesGiven = 0;
    int cardsGiven = 0;
};

// A mate's request for a card that the player holds a spare of, given by its send button and the confirmation, as a
// player gives it. The chat shows such a request only to a player who can give the card.
int GiveACard(Driver& driver, const Ref<TeamAlert>& tab) {
    for (const Ref<TeamCardMsg>& request : tab->chatInfo->cardObjList) {
        if (!request || !request->node->ActiveInHierarchy() || !request->_cardItem) continue;
        const Ref<ButtonEx> send = request->_cardItem->SendBtn();
        if (!send || !send->node->ActiveInHierarchy() || !driver.ReachablePoint(send->node)) continue;
        driver.Tap(send->node);
        driver.WaitForWindow("SendCardConfirmAlert");
        driver.Wait(1);
        driver.Tap("SendCardConfirmAlert/_confirmBtn");
        driver.WaitForWindowToClose("SendCardConfirmAlert");
        driver.Wait(3);
        return 1;
    }
    return 0;
}

// A card of the running album that the player lacks asked of the team, as the album's ask button asks it: the first
// of the album's cards, so that mates hold spares of what is asked. None where the album is closed to the player or
// today's asks are spent.
bool AskForACard(Driver& driver) {
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.IsSeasonOpen() || !cards.IsReachOpenLevel() || !cards.CanRequestCard()) return false;
    for (const CardVo* card : cards.GetCards()) {
        if (!card || card->CanExchange == 0 || cards.HaveCard(card->Id)) continue;
        // Asked from the team's tab, as the album's ask opens it.
        TeamWorld::OpenTab(driver);
        const Ref<TeamAlert> tab = driver.WaitForWindow("TeamAlert").As<TeamAlert>();
        driver.WaitUntil("the chat",
                         [&] { return tab->ShownPage() == TeamAlert::Page::Chat && tab->chatInfo->IsShown(); });
        driver.Wait(1);
        MainScene::Instance()->mainSceneBottomUI->OnTeamCardRequest(card->Id);
        // Asked once the team's data holds the request.
        const std::string asked = Format("{0}/{1}/{2}/{3}", WireNames::kTeamData, PlayerData::GetTeamData().TeamId,
                                         WireNames::kCardRequests, PlayerData::GetAccountId_DB());
        for (int look = 0; TeamWorld::Read(driver, asked).Member(WireNames::CardRequest::kCard) != Value(card->Id);
             ++look) {
            if (look == 30) Fail("the card {0} was not asked in 30 s", card->Id);
            driver.Wait(1);
        }
        driver.Wait(2);
        return true;
    }
    return false;
}

// A veteran's album: two of every card of the running album that a team may ask, as a player holds who has collected
// it over and again. A mate's first lacking card is then a spare of the veteran's, so that the give road is played;
// honest play at the other players' pace never holds a spare of the card asked. Cards only, taken into the save: no
// reward, star or mission counts them.
void HoldSpares() {
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.IsSeasonOpen()) return;
    PlayerCardData& album = PlayerData::GetPlayerCardData();
    for (const CardVo* card : cards.GetCards()) {
        if (!card || card->CanExchange == 0 || CardMgr::IsSpecialCard(card)) continue;
        CardData& held = album.CardDataMap[card->Id];
        held.CardId = card->Id;
        held.Count = std::max(held.Count, 2);
    }
    album.SaveData();
}

// The team's tab: a mate's request for lives helped, where one waits, a mate's card given, and a line typed into the
// chat.
TeamTurn InTheTeamsTab(Driver& driver, const Game& game, const Turn& turn) {
    TeamWorld::OpenTab(driver);
    const Ref<TeamAlert> tab = driver.WaitForWindow("TeamAlert").As<TeamAlert>();
    driver.WaitUntil("the chat", [&] { return tab->ShownPage() == TeamAlert::Page::Chat; });
    driver.Wait(2);
    TeamTurn done;
    if (game.cards) done.cardsGiven = GiveACard(driver, tab);
    int helped = 0;
    if (turn.givesLives) {
        for (const Ref<TeamLifeMsg>& request : tab->chatInfo->lifeObjList) {
            if (!request->helpBtn || !request->helpBtn->node->ActiveInHierarchy() ||
                !driver.ReachablePoint(request->helpBtn->node))
                continue;
            driver.Tap(request->helpBtn->node);
            driver.Wait(3);
            ++helped;
            break;
        }
    }
    if (turn.chats) {
        TeamWorld::TapPencil(driver);
        Script::Run(driver, Format("type \"{0}\"; enter", kLines[(game.number + turn.day) % std::size(kLines)]));
        driver.Wait(3);
    }
    GoHome(driver);
    done.livesGiven = helped;
    return done;
}

std::string SitDown(const Game& game, const Turn& turn, const std::string& folder, const std::string& server,
                    double pace) {
    std::map<std::string, std::string> told;
    const auto sat = std::chrono::steady_clock::now();
    {
        Services::UseServer(server);
        Driver driver({.dataFolder = folder,
                       .now = WallClock::NowMs(),
                       .paceWithAServer = true,
                       .pace = pace,
                       .boardsByLevel = true,
                       .boardDeal = uint64_t(game.number * 100 + turn.day)});
        // A tablet that played a few levels as a guest before it signs in to the phone's account.
        if (turn.first && game.kind == Kind::Veteran) {
            driver.SavePlayerPastTheStory(Rules::CurrentLimits().lastLevel + 1);
            PlayerData::SetNameStr(Format("Lark{0}", game.number));
        } else if (turn.first) {
            driver.SaveAtSecondRoom(turn.onTablet ? 6 : game.startLevel);
            // A name of their own: the game asks no one to join a team under a mate's name.
            PlayerData::SetNameStr(Format("Lark{0}{1}", game.number, turn.onTablet ? "T2" : ""));
        }
        LaunchHome(driver);
        if (game.cards && game.kind == Kind::Veteran) HoldSpares();
        if (!turn.signIn.empty()) Devices::SignIn(driver, turn.signIn);
        if (turn.joins) TeamWorld::JoinStarterTeam(driver, game.team);
        const bool inTeam = PlayerData::GetTeamData().TeamId > 0;
        if (inTeam && turn.asksForLives) {
            bool asked = false;
            TeamHelper::RequestLives(Unowned([&asked](bool) { asked = true; }));
            driver.WaitUntil("the lives asked", [&] { return asked; });
            driver.Wait(1);
        }
        bool askedACard = false;
        if (inTeam && turn.asksForCard && AskForACard(driver)) {
            askedACard = true;
            GoHome(driver);
        }
        TeamTurn teamTurn;
        if (inTeam && (turn.chats || turn.givesLives)) teamTurn = InTheTeamsTab(driver, game, turn);
        // A player who loses a level twice in a sitting leaves it for another day.
        int won = 0;
        for (int lost = 0; won < turn.levels && lost < 2;) {
            const int64_t began = WallClock::NowMs();
            const Played played = PlayALevel(driver);
            if (played == Played::Nothing) {
                told["nothing"] = "1";
                break;
            }
            if (played == Played::Won)
                ++won;
            else
                ++lost;
            const int64_t took = WallClock::NowMs() - began;
            if (turn.levelSeconds * 1000 > took) driver.Wait(float(turn.levelSeconds * 1000 - took) / 1000);
        }
        told["won"] = std::to_string(won);
        if (turn.leaves && PlayerData::GetTeamData().TeamId > 0) {
            std::optional<bool> left;
            TeamHelper::LeaveTeam(Unowned([&left] { left = true; }), Unowned([&left] { left = false; }));
            driver.WaitUntil("leaving the team", [&] { return left.has_value(); });
            driver.Wait(2);
            if (!*left) told["failed"] = "the game could not leave its team";
        }
        // The cloud copy and the records that the last change sent.
        driver.Wait(3);
        const LadderData& ladder = PlayerData::GetLadderData();
        const PlayerTeamData& team = PlayerData::GetTeamData();
        told["account"] = PlayerServer::SocialAccountId();
        told["level"] = std::to_string(PlayerData::MaxUnlockLevelId());
        told["keys"] = std::to_string(PlayerData::GetLevelPassData().KeyCount);
        told["team"] = std::to_string(team.TeamId);
        told["treasure"] = std::to_string(team.TreasureScore);
        told["battle"] = std::to_string(team.BattleScore);
        told["tournament"] = std::to_string(team.TournamentScore);
        told["ladderEnd"] = std::to_string(ladder.LadderEndTime);
        told["ladderTier"] = std::to_string(ladder.LadderTierId);
        told["ladderItems"] = std::to_string(ladder.LadderItemCount);
        told["helped"] = std::to_string(teamTurn.livesGiven);
        told["cardsAsked"] = askedACard ? "1" : "0";
        told["cardsGiven"] = std::to_string(teamTurn.cardsGiven);
        told["now"] = std::to_string(WallClock::NowMs());
    }
    told["seconds"] = Format("{0:F0}", std::chrono::duration<double>(std::chrono::steady_clock::now() - sat).count());
    Prefs::Commit();
    return Told(told);
}

// The faults the game recorded in the sitting, in their words (still recorded, so that the sitting counts them).
std::string FaultWords() {
    std::string words;
    for (std::string& fault : Faults::Take()) {
        words += (words.empty() ? "" : " | ") + fault.substr(0, 300);
        Faults::Record(std::move(fault));
    }
    return words;
}

// A sitting, whose failure tells the faults the game recorded: a step fails on the first, which only says so.
std::string Sit(const Game& game, const Turn& turn, const std::string& folder, const std::string& server, double pace) {
    try {
        std::string told = SitDown(game, turn, folder, server, pace);
        if (Faults::Count() > 0) told += "faults " + FaultWords() + "\n";
        return told;
    } catch (const std::exception& error) {
        if (Faults::Count() == 0) throw;
        Fail("{0}\nfaults: {1}", error.what(), FaultWords());
    }
}

// The forged writes of the reviews before, each of which the rules refuse: another player's record, a level's leap,
// a chat and a member's entry in a team the forger is not in, a ladder row at the top tier with the week's items at
// once, a life put in another player's mailbox.
struct Forgery {
    std::string what;
    Op op;
    ValueMap arguments;
};

std::vector<Forgery> Forgeries(const std::string& forger, const std::string& victim, int team, int64_t nowMs) {
    namespace W = WireNames;
    const std::string teamData = Format("{0}/{1}", W::kTeamData, team);
    const std::string week = Jobs::IssueOf(nowMs + 3 * kDayMs);
    return {
        {"another player's level",
         Op::UpdateChildren,
         {{"path", Format("{0}/{1}", W::kUserData, victim)}, {"children", ValueMap{{W::Record::kLevel, 900}}}}},
        {"another player's rank copy",
         Op::UpdateChildren,
         {{"path", Format("{0}/{1}", W::kUserRankData, victim)}, {"children", ValueMap{{W::Record::kKeys, 9000}}}}},
        {"a level's leap from 45 to 1100 in a second",
         Op::UpdateChildren,
         {{"path", Format("{0}/{1}", W::kUserData, forger)}, {"children", ValueMap{{W::Record::kLevel, 1100}}}}},
        {"a chat message in a team the forger is not in",
         Op::UpdateChildren,
         {{"path", teamData + "/" + W::kMessages},
          {"children", ValueMap{{"900000001", ValueMap{{W::Message::kSender, forger},
                                                       {W::Message::kTime, "1"},
                                                       {W::Message::kText, "forged"},
                                                       {W::Message::kKind, 0}}}}}}},
        {"a member's entry in a team the forger is not in",
         Op::UpdateChildren,
         {{"path", Format("{0}/{1}", W::kTeams, team)}, {"children", ValueMap{{W::TeamIndex::kScore, 99999}}}}},
        {"a ladder row at the top tier with 400 items",
         Op::UpdateChildren,
         {{"path", Format("{0}/{1}/{2}", W::kLadderRows, week, forger)},
          {"children", ValueMap{{W::Record::kLevel, 26}, {W::Record::kLadderItems, 400}}}}},
        {"a life in another player's mailbox",
         Op::UpdateChildren,
         {{"path", Format("{0}/{1}/{2}", W::kUserData, victim, W::Record::kLifeBox)},
          {"children", ValueMap{{W::LifeBox::kLives, 5}}}}},
    };
}

// What the rules judged while the season played.
struct Judged {
    std::mutex lock;
    bool counting = true;
    long writes = 0;
    std::map<std::string, long> byRoot;
    std::vector<std::string> refusals;
};

std::string RootOf(const DbPath& path) {
    const std::string text = path.Text();
    const size_t start = text.starts_with("/") ? 1 : 0;
    return text.substr(start, text.find('/', start) - start);
}

long TurnedAway(const Server& server) {
    using ServerWire::WireEvent;
    long count = 0;
    for (const WireEvent event :
         {WireEvent::SessionRefused, WireEvent::Flood, WireEvent::NotReading, WireEvent::NoSessionInTime,
          WireEvent::AddressFull, WireEvent::Shed, WireEvent::Full, WireEvent::NoDescriptors, WireEvent::AccountLimit,
          WireEvent::WriteLimit, WireEvent::ReadLimit, WireEvent::TooLarge, WireEvent::DatabaseError})
        count += server.Counted().Total(event);
    return count;
}

// The boards and records the servers hold of each game, held to what the game holds.
class Boards {
public:
    Boards(Store& store, Figures& figures) : store(store), figures(figures) {}

    void Check(const Game& game, const Held& held, int day) {
        const std::string account = held.Of("account");
        if (account.empty()) return;
        const auto differ = [&](const std::string& what, const std::string& server, const std::string& game) {
            ++figures.boardChecks;
            if (server != game)
                figures.differences.push_back(Format("day {0}, {1} ({2}): {3} is {4} on the server, {5} in the game",
                                                     day, held.Of("player"), account, what,
                                                     server.empty() ? "missing" : server, game));
        };
        namespace W = WireNames;
        // The record, which every won level writes; its rank copy only while the player is on the board, which the
        // board's row shows.
        const Value record = store.GetNode(DbPath(Format("{0}/{1}", W::kUserData, account))).value;
        differ("the record's level", Text(record.Member(W::Record::kLevel)), held.Of("level"));
        differ("the record's keys", Text(record.Member(W::Record::kKeys)), held.Of("keys"));
        // The player board, which the jobs just drew: its row of the player, head_border_level_keys_...
        if (const std::optional<std::vector<std::string>> row = BoardRow(W::kPlayerBoard, account)) {
            differ("the player board's level", row->size() > 2 ? (*row)[2] : "", held.Of("level"));
            differ("the player board's keys", row->size() > 3 ? (*row)[3] : "", held.Of("keys"));
        }
        // The ladder's row of the running week, which the game writes while its items reach the board.
        const int64_t ladderEnd = held.Number("ladderEnd");
        if (ladderEnd > held.Number("now") && held.Number("ladderItems") > 0) {
            const Value row =
                store.GetNode(DbPath(Format("{0}/{1}/{2}", W::kLadderRows, Jobs::IssueOf(ladderEnd), account))).value;
            if (row.IsMap()) {
                differ("the ladder row's tier", Text(row.Member(W::Record::kLevel)), held.Of("ladderTier"));
                differ("the ladder row's items", Text(row.Member(W::Record::kLadderItems)), held.Of("ladderItems"));
            }
        }
        // The player's entry in their team's document.
        if (const int64_t team = held.Number("team"); team > 0) {
            const Document document =
                store.GetDocument(DbPath(Format("/{0}/{1}/{2}/{3}", W::kTeamData, W::kTeams, W::kTeamsFolder, team)));
            const auto members = document.fields.find(W::TeamDocument::kMembers);
            const Value entry = members == document.fields.end() ? Value() : members->second.Member(account);
            const std::vector<std::string> fields = Strings::Split(entry.IsText() ? entry.AsText() : "", '_');
            const auto field = [&](size_t at) { return fields.size() > at ? fields[at] : ""; };
            differ("the team entry's level", field(W::MemberEntry::kLevel), held.Of("level"));
            const std::string entryKeys = field(W::MemberEntry::kKeys);
            const bool mergedSince = !held.Of("keysNow").empty() && entryKeys == held.Of("keysNow");
            differ("the team entry's keys", entryKeys, mergedSince ? held.Of("keysNow") : held.Of("keys"));
            const auto activities = document.fields.find(W::TeamDocument::kActivities);
            const Value activity = activities == document.fields.end() ? Value() : activities->second.Member(account);
            const std::vector<std::string> scores = Strings::Split(activity.IsText() ? activity.AsText() : "", '_');
            const auto score = [&](size_t at) { return scores.size() > at ? scores[at] : ""; };
            for (const auto& [name, at] :
                 {std::pair{"treasure", W::Activity::kTreasure}, std::pair{"battle", W::Activity::kBattle},
                  std::pair{"tournament", W::Activity::kTournament}})
                if (held.Number(name) > 0) differ(Format("the team entry's {0} score", name), score(at), held.Of(name));
        }
        (void)game;
    }

private:
    static std::string Text(const Value& value) {
        if (value.IsInteger()) return std::to_string(value.AsInteger());
        if (value.IsText()) return value.AsText();
        return "";
    }

    std::optional<std::vector<std::string>> BoardRow(const char* board, const std::string& account) {
        const Document document = store.GetDocument(DbPath(Format("/{0}/{1}", WireNames::kTeamData, board)));
        const auto rows = document.fields.find(WireNames::kBoardRows);
        if (rows == document.fields.end()) return std::nullopt;
        const Value row = rows->second.Member(account);
        if (!row.IsText()) return std::nullopt;
        return Strings::Split(row.AsText(), '_');
    }

    Store& store;
    Figures& figures;
};

}

std::string Figures::Text() const {
    std::string text = Format("games {0}, days {1}, sittings {2}, levels won {3}, sittings with a level given up {4}, "
                              "in {5:F0} s\n",
                              games, days, turns, levelsWon, levelsLost, seconds);
    text += Format("sittings with nothing to play {0}; cards asked {1}, given {2}\n", nothingToPlay, cardsAsked,
                   cardsGiven);
    text += Format("writes judged {0}, refused {1}; requests turned away otherwise {2}\n", writes, refused, turnedAway);
    std::string roots;
    for (const auto& [root, count] : writesByRoot)
        roots += Format("{0}{1} {2}", roots.empty() ? "" : ", ", root, count);
    text += "  by place: " + roots + "\n";
    text += Format("board checks {0}, differences {1}\n", boardChecks, differences.size());
    text += Format("forged writes {0}, refused {1}\n", forged, forgedRefused);
    for (const std::string& line : refusals) text += "refused: " + line + "\n";
    for (const std::string& line : differences) text += "differs: " + line + "\n";
    for (const std::string& line : failures) text += "failed: " + line + "\n";
    for (const std::string& line : forgedTaken) text += "forgery taken: " + line + "\n";
    return text;
}

Figures Play(const Plan& plan, const Servers& servers) {
    const auto began = std::chrono::steady_clock::now();
    Figures figures;
    figures.games = plan.games;
    figures.days = plan.days;
    std::vector<Game> games;
    for (int number = 0; number < plan.games; ++number) games.push_back(Dealt(number, plan, servers));
    Files::CreateFolder(plan.folder);

    Judged judged;
    const int watcher = Rules::WatchJudgedWrites([&judged, &plan](const Rules::JudgedWrite& write) {
        const std::lock_guard guard(judged.lock);
        if (!judged.counting) return;
        ++judged.writes;
        ++judged.byRoot[RootOf(write.path)];
        if (write.refusal.empty()) return;
        judged.refusals.push_back(Format("{0} {1} (was {2}, now {3}): \"{4}\"", write.isDocument ? "document" : "node",
                                         write.path.Text(), Json::Print(write.before), Json::Print(write.after),
                                         write.refusal));
        // A long season tells each as it comes, so that a season stopped early has told what it found.
        if (plan.verbose) std::printf("refused: %s\n", judged.refusals.back().c_str());
    });
    // The starter world, and the jobs after each day, as one server's runner runs them.
    static const std::optional<Population> population = Population::Load();
    const auto runJobs = [&] {
        JobRunner jobs(servers.one->GetStore(), 0, population, [] { return WallClock::NowMs(); });
        if (!jobs.RunNow()) figures.failures.push_back("the jobs did not run");
    };
    // The servers judge by the content's bounds, as larkbloom-server reads them at its start.
    UseContentLimits(Rules::CurrentLimits());
    WallClock::Run(plan.start - kDayMs / 24, plan.pace);
    runJobs();

    // The account the phone of a player on two devices made, which the tablet is let use.
    std::map<int, std::string> accounts;
    std::map<int, Held> lastHeld;
    size_t told = 0, toldFailures = 0;
    for (int day = 0; day < plan.days; ++day) {
        struct Sitting {
            const Game* game;
            Turn turn;
        };
        std::vector<Sitting> sittings;
        for (const Game& game : games)
            if (const std::optional<Turn> turn = TurnOf(game, day)) sittings.push_back({&game, *turn});
        for (const Sitting& sitting : sittings)
            if (sitting.turn.onTablet && sitting.turn.signIn == "account1" && accounts.contains(sitting.game->number)) {
                Devices::Device tablet{"tablet", FolderOf(plan, *sitting.game, true), *sitting.game->tablet};
                servers.one->GetStore().Grant(accounts[sitting.game->number], Devices::InstallOf(tablet));
            }
        // Each day the players sit down in the morning, the servers' clock running from there.
        WallClock::Run(plan.start + day * kDayMs, plan.pace);
        RunInWorkers(
            int(sittings.size()), plan.jobs,
            [&](int task) {
                const Sitting& sitting = sittings[task];
                const std::string folder = FolderOf(plan, *sitting.game, sitting.turn.onTablet);
                const std::string& server = sitting.turn.onTablet ? *sitting.game->tablet : *sitting.game->phone;
                return Sit(*sitting.game, sitting.turn, folder, server, plan.pace);
            },
            [&](int task, const WorkerResult& result) {
                const Sitting& sitting = sittings[task];
                ++figures.turns;
                Held held = Heard(result.text);
                held.values["player"] = sitting.game->name + (sitting.turn.onTablet ? " (tablet)" : "");
                if (!result.succeeded || result.faults > 0 || !held.Of("failed").empty())
                    figures.failures.push_back(Format("day {0}, {1}: {2}{3}{4}", day, held.Of("player"),
                                                      result.succeeded ? held.Of("failed") : result.text,
                                                      result.faults > 0 ? Format(" ({0} faults)", result.faults) : "",
                                                      held.Of("faults").empty() ? "" : ": " + held.Of("faults")));
                // A sitting that failed leaves the server with play the season never heard of: the game's boards are
                // checked again after its next whole sitting.
                if (!result.succeeded) {
                    lastHeld.erase(sitting.game->number);
                    return;
                }
                figures.levelsWon += held.Number("won");
                figures.cardsAsked += held.Number("cardsAsked");
                figures.cardsGiven += held.Number("cardsGiven");
                figures.levelsLost += held.Number("won") < sitting.turn.levels && held.Of("nothing").empty() ? 1 : 0;
                figures.nothingToPlay += held.Of("nothing").empty() ? 0 : 1;
                // The record goes with a won level. A sitting with nothing to play sends none, so the boards hold the
                // keys it sent last: the ended pass's, which its claim has since taken back to none in the game. The
                // team's document takes the player's entry whenever the game merges it, a won level or not (a team
                // event's place adopted, say): with the keys the game holds now, or those it sent last.
                if (const auto last = lastHeld.find(sitting.game->number);
                    !held.Of("nothing").empty() && held.Number("won") == 0 && last != lastHeld.end()) {
                    held.values["keysNow"] = held.Of("keys");
                    held.values["keys"] = last->second.Of("keys");
                }
                if (sitting.game->kind == Kind::TwoDevices && sitting.turn.signIn == "addBtn")
                    accounts[sitting.game->number] = held.Of("account");
                lastHeld[sitting.game->number] = held;
                if (plan.verbose)
                    std::printf("day %d %s: level %s, keys %s, ladder %s/%s, team %s, %s s\n", day,
                                held.Of("player").c_str(), held.Of("level").c_str(), held.Of("keys").c_str(),
                                held.Of("ladderTier").c_str(), held.Of("ladderItems").c_str(), held.Of("team").c_str(),
                                held.Of("seconds").c_str());
            });
        runJobs();
        Boards boards(servers.one->GetStore(), figures);
        for (const Game& game : games)
            if (const auto held = lastHeld.find(game.number); held != lastHeld.end())
                boards.Check(game, held->second, day);
        if (plan.verbose) {
            const std::lock_guard guard(judged.lock);
            for (size_t at = told; at < figures.differences.size(); ++at)
                std::printf("differs: %s\n", figures.differences[at].c_str());
            for (size_t at = toldFailures; at < figures.failures.size(); ++at)
                std::printf("failed: %s\n", figures.failures[at].substr(0, 1500).c_str());
            told = figures.differences.size();
            toldFailures = figures.failures.size();
            std::printf("day %d done: %ld sittings, %ld levels, %ld writes judged, %zu refused, %ld board checks, %zu "
                        "differences, %zu failures, %.0f s\n",
                        day, figures.turns, figures.levelsWon, judged.writes, judged.refusals.size(),
                        figures.boardChecks, figures.differences.size(), figures.failures.size(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        }
        std::fflush(stdout);
    }
    {
        const std::lock_guard guard(judged.lock);
        judged.counting = false;
        figures.writes = judged.writes;
        figures.refused = long(judged.refusals.size());
        figures.refusals = judged.refusals;
        for (const auto& [root, count] : judged.byRoot) figures.writesByRoot.emplace_back(root, count);
    }
    Rules::StopWatchingJudgedWrites(watcher);
    figures.turnedAway = TurnedAway(*servers.one) + TurnedAway(*servers.two);

    // Beside the season, forgers on each server, every one of whose writes must be refused.
    const std::string victim = lastHeld.empty() ? "nobody" : lastHeld.begin()->second.Of("account");
    int team = 1;
    for (const auto& [number, held] : lastHeld)
        if (held.Number("team") > 0) team = int(held.Number("team"));
    for (const std::string* address : {&servers.oneAddress, &servers.twoAddress}) {
        const std::string forger = Format("forger-{0}", address == &servers.oneAddress ? 1 : 2);
        Files::CreateFolder(plan.folder + "/" + forger);
        const std::shared_ptr<RemoteLink> link = RemoteLink::Open(*address, plan.folder + "/" + forger + "/credential");
        link->UseAccount(forger);
        // The forger's own honest first record, which the leap then goes past.
        link->Request(Op::UpdateChildren, {{"path", Format("{0}/{1}", WireNames::kUserData, forger)},
                                           {"children", ValueMap{{WireNames::Record::kLevel, 45}}}});
        for (Forgery& forgery : Forgeries(forger, victim, team, WallClock::NowMs())) {
            ++figures.forged;
            try {
                link->Request(forgery.op, std::move(forgery.arguments));
                figures.forgedTaken.push_back(forgery.what);
            } catch (const std::exception&) {
                ++figures.forgedRefused;
            }
        }
    }
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return figures;
}

}
