// Answers from outside that arrive while the player is inside a level: the databases' answers to what home asked
// last (a team joined on the way to the start button) and to what the level asks itself (the cup's rows, the saves,
// the ladder, the team's index), answered or failed, and a pack's sale confirmed. Each comes while the player plays,
// with a booster picked, with the settings open, on the won window, on the retry window after a loss, or on the way
// home. Each shows at once over the level what it shows anywhere (the sale's success window, the failed join's tip)
// and nothing else; the level's moves, board and input are as they were; what the answer brings is kept at once,
// through a kill; and what it had to show on the way home, when nothing can open, comes at home, once.
#include "lab/ContentCheck.h"
#include "lab/Driver.h"
#include "lab/HeldAnswers.h"
#include "lab/LevelPlay.h"
#include "lab/Popups.h"
#include "lab/Script.h"
#include "lab/Workers.h"
#include "lab/teams/TeamWorld.h"

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/storage/Files.h"
#include "game/ads/ADMgr.h"
#include "game/ads/AdU.h"
#include "game/core/AlertName.h"
#include "game/core/AnswerRoute.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/battle_pass/BattlePassWindows.h"
#include "game/events/coin_challenge/CoinChallengeWindows.h"
#include "game/events/piggy_bank/PiggyBankWindows.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/launch/AccountSignIn.h"
#include "game/level/flow/end/OutOfStepAlert.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/screen/LevelSceneUI.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"
#include "game/profile/SettingAlert.h"
#include "game/resources/ResQueue.h"
#include "game/shop/IapMgr.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/BaseAlert.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"
#include "services/adverts/AdNetwork.h"
#include "services/auth/SignInService.h"
#include "services/store/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

// Where the player is when the answers come.
ENUM(Moment, Playing, Booster, Settings, Won, Lost, GoingHome);
// What comes: the databases' answers, the same failing (as when the network has gone), a pack's sale, what the
// player's team pushes (a mate's request for lives and a message in the chat), the end of a rewarded advert watched
// at home (its events), an advert's load, or a sign-in's answer.
ENUM(Arrival, Answered, Failed, Sold, Pushed, Watched, Loaded, SignedIn);

// The kind of answer that each arrival is, as the route tells them apart.
AnswerKind KindOf(Arrival arrival) {
    switch (arrival) {
    case Arrival::Sold: return AnswerKind::Sale;
    case Arrival::Watched:
    case Arrival::Loaded: return AnswerKind::Advert;
    case Arrival::SignedIn: return AnswerKind::SignIn;
    default: return AnswerKind::Database;
    }
}

constexpr int kLevel = 30;
constexpr int kOwls = 11;
constexpr const char* kPack = "Coin_2";
constexpr int kPackCoins = 2800;

// The store's confirm sheet, which answers when the test says: the sale's confirmation arrives then.
class HeldSheet final : public StorePresenter {
public:
    void ConfirmPurchase(const StoreProduct&, const std::string&, Reply<Status> confirmed) override {
        waiting = std::move(confirmed);
    }
    bool IsWaiting() const { return waiting.has_value(); }
    void Confirm() { std::exchange(waiting, std::nullopt)->Send(Status()); }

private:
    std::optional<Reply<Status>> waiting;
};

// The advert's screen, which tells when the test says that the player watched the advert to its end.
class HeldAdvertScreen final : public AdPresenter {
public:
    explicit HeldAdvertScreen(std::shared_ptr<AdPresenter> screen) : screen(std::move(screen)) {}
    void ShowFullScreen(AdFormat, Reply<Result<bool>> watched) override { waiting = std::move(watched); }
    void SetBannerVisible(bool visible) override { screen->SetBannerVisible(visible); }
    bool IsWaiting() const { return waiting.has_value(); }
    void Watched() { std::exchange(waiting, std::nullopt)->Send(true); }

private:
    const std::shared_ptr<AdPresenter> screen;
    std::optional<Reply<Result<bool>>> waiting;
};

// The advert network, whose loads answer when the test says.
class HeldAdNetwork final : public AdNetwork {
public:
    explicit HeldAdNetwork(std::shared_ptr<AdNetwork> network) : network(std::move(network)) {}
    void Start(Finished done) override { network->Start(std::move(done)); }
    void SetConsent(bool granted) override { network->SetConsent(granted); }
    void Load(const AdRequest& request, Answered<AdvertPtr> done) override {
        if (!holding) return network->Load(request, std::move(done));
        waiting.emplace_back(request, std::move(done));
    }
    bool IsWaiting() const { return !waiting.empty(); }
    void Release() {
        holding = false;
        for (auto& [request, done] : std::exchange(waiting, {})) network->Load(request, std::move(done));
    }

private:
    const std::shared_ptr<AdNetwork> network;
    bool holding = true;
    std::vector<std::pair<AdRequest, Answered<AdvertPtr>>> waiting;
};

// The account chooser, which answers when the test says: with a new account.
class HeldChooser final : public AccountPresenter {
public:
    void ChooseAccount(const std::vector<LocalAccount>&, bool, Reply<Result<std::string>> chosen) override {
        waiting = std::move(chosen);
    }
    void DismissChooser() override { waiting.reset(); }
    bool IsWaiting() const { return waiting.has_value(); }
    void Choose() { std::exchange(waiting, std::nullopt)->Send(std::string()); }

private:
    std::optional<Reply<Result<std::string>>> waiting;
};

// Every window now open, by name.
std::multiset<std::string> OpenWindows() {
    std::multiset<std::string> names;
    for (const Ref<BaseAlert>& window : UIMgr::Instance()->AlertList())
        if (window) names.insert(window->node->Name());
    return names;
}

bool BoardAtRest() {
    const Ref<BoardLogic> board = BoardLogic::Current();
    return board && board->isPlayable() && board->IsCalm();
}

int PacksBought() { return PlayerData::GetIapData().GetIapPurchaseCount(kPack); }

class LateAnswersInLevel : public testing::TestWithParam<std::tuple<Arrival, Moment>> {
protected:
    const Arrival arrival = std::get<0>(GetParam());
    const Moment moment = std::get<1>(GetParam());

    // A player of level 30 with no team, the cup open, and the owls to join. Home asks to join them, or sells a pack,
    // as the player heads for the start button; its answer waits.
    void HeadForTheLevel(Driver& driver) {
        TeamWorld::LaunchAt(driver, kLevel, 0);
        TeamWorld::SeedWorld(driver);
        Script::Run(driver, "event open LevelCup; dismiss 60");
        if (arrival == Arrival::Pushed) {
            // In the owls, whose chat the team tab has followed.
            TeamWorld::JoinOwls(driver);
            TeamWorld::OpenTab(driver);
            driver.Tap("HomeTab/Hit");
            driver.Wait(1);
        } else if (arrival == Arrival::Sold) {
            sheet = std::make_shared<HeldSheet>();
            Services::Get().presenters.store = sheet;
            IapMgr::PurchaseProduct(IapMgr::GetProductByName(kPack));
            driver.WaitUntil("the confirm sheet", [&] { return sheet->IsWaiting(); });
        } else if (arrival == Arrival::Watched) {
            // The life store's advert for a life, watched at home.
            screen = std::make_shared<HeldAdvertScreen>(Services::Get().presenters.adverts);
            Services::Get().presenters.adverts = screen;
            driver.WaitUntil("an advert", [] { return ADMgr::Instance()->IsRewardAdLoaded(); });
            PlayerData::CostLife(1);
            LifeStoreAlert::Show();
            driver.WaitForWindow("LifeStoreAlert");
            driver.Tap("adBtn");
            driver.WaitUntil("the advert", [&] { return screen->IsWaiting(); });
            driver.WaitForWindowToClose("LifeStoreAlert");
        } else if (arrival == Arrival::Loaded) {
            network = std::make_shared<HeldAdNetwork>(Services::Get().adverts);
            Services::Get().adverts = network;
            ADMgr::Instance()->LoadVideoAd();
            // A rewarded advert asked for again, as after one was shown.
            ADMgr::Instance()->LoadVideoAd();
            driver.WaitUntil("an advert's load", [&] { return network->IsWaiting(); });
        } else if (arrival == Arrival::SignedIn) {
            chooser = std::make_shared<HeldChooser>();
            Services::Get().presenters.accounts = chooser;
            GoogleSign::OnSignIn(Unowned(
                [heard = signInHeard](SocialAccountType, bool ok, const std::string&) { heard->push_back(ok); }));
            driver.WaitUntil("the account chooser", [&] { return chooser->IsWaiting(); });
        } else {
            std::optional<TeamData> owls;
            FirebaseDbMgr::GetTeamInfo(kOwls, Unowned([&owls](const TeamData* team) {
                                           if (team) owls = *team;
                                       }));
            driver.WaitUntil("the owls' team", [&] { return owls.has_value(); });
            held.emplace("", std::vector<DatabaseCall>{});
            FirebaseDbMgr::RequestJoinTeam(&*owls, Unowned([answered = joinAnswered](bool) { *answered = true; }));
        }
        Script::Run(driver, "tap startBtn; window GameStartAlert; play");
        driver.WaitUntil("the board at rest", BoardAtRest);
    }

    // Brings the player to the moment.
    void Reach(Driver& driver) {
        switch (moment) {
        case Moment::Playing: break;
        case Moment::Booster:
            for (const Ref<LevelBoosterButton>& button : LevelSceneUI::Instance()->BoosterButtons())
                if (button->IsUnlock()) {
                    driver.Tap(button->node);
                    break;
                }
            driver.WaitForWindow("ItemUseAlert");
            break;
        case Moment::Settings:
            driver.Tap("Gear");
            driver.WaitUntil("the settings", [] { return LevelSceneUI::Instance()->IsSettingOpen(); });
            driver.Wait(1);
            break;
        case Moment::Won:
            Script::Run(driver, "win-board");
            driver.WaitForWindow("LevelSucessAlert", 60);
            driver.Wait(2);
            break;
        case Moment::Lost: Script::Run(driver, "lose-board"); break;
        case Moment::GoingHome:
            Script::Run(driver, "win-board; leave-won");
            driver.WaitUntil("the way home", [] { return GameMgr::isSceneLoading; });
            break;
        }
    }

    void Deliver(Driver& driver) {
        if (arrival == Arrival::Sold) return sheet->Confirm();
        if (arrival == Arrival::Watched) return screen->Watched();
        if (arrival == Arrival::Loaded) return network->Release();
        if (arrival == Arrival::SignedIn) return chooser->IsWaiting() ? chooser->Choose() : void();
        if (arrival == Arrival::Pushed) {
            TeamWorld::PutLifeRequest(driver, kOwls, "cy", 1);
            TeamWorld::PutMessage(driver, kOwls, 3, TeamWorld::Owls()[2], "Lives for everyone!");
            return;
        }
        // The join's read waits from the start; once the level is won, its own reads and writes wait too.
        const auto caught = [&](std::string_view kind) {
            return std::ranges::any_of(held->CaughtAnswers(),
                                       [&](const std::string& answer) { return answer.starts_with(kind); });
        };
        ASSERT_TRUE(caught("Read")) << held->Describe();
        if (moment == Moment::Won || moment == Moment::GoingHome) ASSERT_TRUE(caught("Write")) << held->Describe();
        arrival == Arrival::Failed ? held->Fail() : held->Release();
    }

    // Frame by frame, the windows that come.
    std::multiset<std::string> WindowsComing(Driver& driver, float seconds) {
        std::multiset<std::string> came;
        std::multiset<std::string> open = OpenWindows();
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            driver.Step();
            const std::multiset<std::string> now = OpenWindows();
            for (const std::string& name : now)
                if (now.count(name) > open.count(name)) came.insert(name);
            open = now;
        }
        return came;
    }

    // Leaves the moment as a player does and plays the level to its end, then walks through home's pop-ups, counting
    // the windows that come (a window each time it opens).
    void PlayOnAndGoHome(Driver& driver) {
        if (driver.Window("PayResultAlert")) driver.Tap("PayResultAlert/Button");
        switch (moment) {
        case Moment::Booster:
            driver.PressBack();
            driver.WaitForWindowToClose("ItemUseAlert");
            break;
        case Moment::Settings:
            driver.Tap("Gear");
            driver.WaitUntil("the settings closed", [] { return !LevelSceneUI::Instance()->IsSettingOpen(); });
            break;
        case Moment::Lost: Script::Run(driver, "play"); break;
        default: break;
        }
        if (moment != Moment::Won && moment != Moment::GoingHome) Script::Run(driver, "win-board");
        if (moment != Moment::GoingHome) Script::Run(driver, "leave-won");
        driver.WaitForScene("MainScene", 60);
        std::map<std::string, size_t> tries;
        WalkThePopups(driver, 150, [&](const std::string& top) {
            if (const Ref<BaseAlert> window = driver.Window(top);
                window && std::ranges::find(seen, window.Id()) == seen.end()) {
                seen.push_back(window.Id());
                ++shownAtHome[top];
            }
            PassBy(driver, top, tries[top]++);
            return false;
        });
    }

    std::optional<HeldAnswers> held;
    std::shared_ptr<HeldSheet> sheet;
    std::shared_ptr<HeldAdvertScreen> screen;
    std::shared_ptr<HeldAdNetwork> network;
    std::shared_ptr<HeldChooser> chooser;
    const std::shared_ptr<std::vector<bool>> signInHeard = std::make_shared<std::vector<bool>>();
    int lives = 0;
    const std::shared_ptr<bool> joinAnswered = std::make_shared<bool>(false);
    std::vector<ObjectId> seen;
    std::map<std::string, int> shownAtHome;
};

}

// The table plays every kind of answer that the route knows, but a download's end, which is the engine's and comes
// from its workers: what an event's content does when it comes late is played at home (EventContentArrival).
TEST(LateAnswerRoute, TheTableOfLateAnswersPlaysEveryKindOfAnswer) {
    std::set<AnswerKind> played = {AnswerKind::Download};
    for (Arrival arrival : EnumValues<Arrival>()) played.insert(KindOf(arrival));
    for (AnswerKind kind : EnumValues<AnswerKind>()) EXPECT_TRUE(played.contains(kind)) << EnumName(kind);
}

TEST_P(LateAnswersInLevel, WhatItShowsComesAtOnceAndWhatTheWayHomeAskedAtHomeOnce) {
    Driver driver;
    ASSERT_NO_FATAL_FAILURE(HeadForTheLevel(driver));
    ASSERT_NO_FATAL_FAILURE(Reach(driver));
    const int moves = LevelSceneMgr::getRemainStep_IncludeExtra();
    const std::string board = LevelPlay::BoardText();
    const std::multiset<std::string> before = OpenWindows();
    const int coins = PlayerData::GoldCoin();
    lives = PlayerData::LifeCount();
    ASSERT_NO_FATAL_FAILURE(Deliver(driver));
    const std::multiset<std::string> came = WindowsComing(driver, 3);

    if (moment != Moment::GoingHome) {
        // The sale's success window, the failed join's tip and the advert's life flying to its bar come where the
        // player is; nothing else does. (On the way home the advert's end comes after the scene's change: its life
        // flies at home among the level's own flights.)
        std::multiset<std::string> expected;
        if (arrival == Arrival::Sold) expected.insert("PayResultAlert");
        if (arrival == Arrival::Failed) expected.insert("TipView");
        if (arrival == Arrival::Watched) expected.insert("RewardFlyAlert");
        EXPECT_EQ(came, expected) << "over the level, at " << EnumName(moment);
        std::multiset<std::string> left = OpenWindows();
        for (const std::string& shown : expected) left.erase(shown);
        EXPECT_EQ(left, before) << "the windows the player had";
        EXPECT_EQ(LevelSceneMgr::getRemainStep_IncludeExtra(), moves);
        EXPECT_EQ(LevelPlay::BoardText(), board);
        if (moment == Moment::Settings) EXPECT_TRUE(LevelSceneUI::Instance()->IsSettingOpen());
    }
    // What the answer brings is there at once.
    if (arrival == Arrival::Sold) {
        EXPECT_EQ(PlayerData::GoldCoin() - coins, kPackCoins);
        EXPECT_EQ(PacksBought(), 1);
    }
    if (arrival == Arrival::Answered) EXPECT_EQ(PlayerData::GetTeamData().TeamId, kOwls) << "the owls took the player";
    if (arrival == Arrival::Watched) EXPECT_EQ(PlayerData::LifeCount(), lives + 1) << "the advert's life";
    if (arrival == Arrival::Failed) held->Release();

    ASSERT_NO_FATAL_FAILURE(PlayOnAndGoHome(driver));
    EXPECT_TRUE(AnswerRoute::Kept().empty()) << "still kept for home";
    // What the answers had to show on the way home, where nothing opens: the sale's success, the failed join's tip.
    const bool onTheWay = moment == Moment::GoingHome;
    EXPECT_EQ(shownAtHome["PayResultAlert"], arrival == Arrival::Sold && onTheWay ? 1 : 0);
    EXPECT_EQ(shownAtHome["TipView"], arrival == Arrival::Failed && onTheWay ? 1 : 0)
        << "the join's failure, told once";
    if (arrival == Arrival::Sold) EXPECT_EQ(PacksBought(), 1);
    if (arrival == Arrival::SignedIn) EXPECT_EQ(signInHeard->size(), 1u) << "the sign-in's answer, heard once";
    // The team tab counts the requests the player can answer: Bo's, and the one that came during the level.
    if (arrival == Arrival::Pushed) {
        const Ref<MainSceneBottomBtn> tab = MainScene::Instance()->mainSceneBottomUI->btnList()[3];
        driver.WaitUntil("the team tab's count", [&] { return tab->redPoint->ActiveSelf(); });
        EXPECT_EQ(tab->redText->TextStr(), "2");
    }
}

INSTANTIATE_TEST_SUITE_P(, LateAnswersInLevel,
                         testing::Combine(testing::ValuesIn(EnumValues<Arrival>()),
                                          testing::ValuesIn(EnumValues<Moment>())),
                         [](const testing::TestParamInfo<LateAnswersInLevel::ParamType>& info) {
                             return EnumName(std::get<0>(info.param)) + EnumName(std::get<1>(info.param));
                         });

namespace {

class LateAnswersInLevelKilled : public LateAnswersInLevel {
protected:
    // The player reaches the moment in a game of that folder, the answer arrives there or not, and the game is killed
    // on the frame after.
    void KilledAtTheMoment(const std::string& folder, bool answered) {
        const int ended = InAnotherProcess([&] {
            alarm(120);
            Driver driver({.dataFolder = folder});
            HeadForTheLevel(driver);
            Reach(driver);
            if (answered) {
                const int livesBefore = PlayerData::LifeCount();
                Deliver(driver);
                driver.WaitUntil("the answer", [&] {
                    if (arrival == Arrival::Watched) return PlayerData::LifeCount() > livesBefore;
                    return arrival == Arrival::Sold ? !IapMgr::IsPurchasing() : *joinAnswered;
                });
            }
            // The frame after it.
            driver.Step();
            raise(SIGKILL);
        });
        ASSERT_EQ(ended, -SIGKILL);
    }
};

}

// A kill on the frame after the answer keeps what it brought, once: the pack's coins with the record of its sale, the
// team that took the player, the advert's life with the count of the day's adverts for one. Against the same game
// killed at the same moment without the answer, whose next launch pays what the level had left to pay.
TEST_P(LateAnswersInLevelKilled, WhatTheAnswerBroughtIsKept) {
    const std::string without = Files::CreateTemporaryFolder(), with = Files::CreateTemporaryFolder();
    ASSERT_NO_FATAL_FAILURE(KilledAtTheMoment(without, false));
    ASSERT_NO_FATAL_FAILURE(KilledAtTheMoment(with, true));
    const std::string coinsFile = without + "/coins.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = without});
                  driver.Launch();
                  std::ofstream(coinsFile) << PlayerData::GoldCoin() << " " << PlayerData::LifeCount() << " "
                                           << PlayerData::LifeAdDailyTimes();
              }),
              0);
    int coinsWithout = -1, livesWithout = -1, advertsWithout = -1;
    std::ifstream(coinsFile) >> coinsWithout >> livesWithout >> advertsWithout;
    ASSERT_GT(coinsWithout, 0);

    Driver driver({.dataFolder = with});
    driver.Launch();
    if (arrival == Arrival::Sold) {
        EXPECT_EQ(PacksBought(), 1);
        EXPECT_EQ(PlayerData::GoldCoin(), coinsWithout + kPackCoins);
    } else if (arrival == Arrival::Watched) {
        EXPECT_EQ(PlayerData::LifeCount(), livesWithout + 1);
        EXPECT_EQ(PlayerData::LifeAdDailyTimes(), advertsWithout + 1);
    } else {
        EXPECT_EQ(PlayerData::GetTeamData().TeamId, kOwls);
    }
}

INSTANTIATE_TEST_SUITE_P(, LateAnswersInLevelKilled,
                         testing::Combine(testing::Values(Arrival::Answered, Arrival::Sold, Arrival::Watched),
                                          testing::Values(Moment::Playing, Moment::Won, Moment::GoingHome)),
                         [](const testing::TestParamInfo<LateAnswersInLevelKilled::ParamType>& info) {
                             return EnumName(std::get<0>(info.param)) + EnumName(std::get<1>(info.param));
                         });

// The route's rules hold for every answer only if every answer takes it: the game reaches the databases through its
// handles alone, and each sale's answer, download's, advert's and sign-in's goes through it.
TEST(LateAnswerRoute, EveryAnswerOfTheGameTakesTheRoute) {
    const std::optional<std::vector<std::filesystem::path>> sources = ContentCheck::GameSources();
    ASSERT_TRUE(sources);
    const std::regex databases(R"((Services::(Get|IfMade)\(\)|\bservices)\s*(\.|->)\s*(job)?(documents|realtime)\b)",
                               std::regex::icase);
    // Each call whose statement must hand its answer to the route, and the ways it may.
    using Ways = std::vector<std::string>;
    const std::vector<std::tuple<std::regex, std::vector<std::string>, std::string>> routedCalls = {
        {std::regex(R"(->\s*Purchase\s*\()"), Ways{"AnswerRoute::Routed(AnswerKind::Sale"}, "a sale"},
        {std::regex(R"(signIn\s*->\s*SignIn\s*\()"), Ways{"AnswerRoute::Routed(AnswerKind::SignIn"}, "a sign-in"},
        {std::regex(R"(adverts\s*->\s*Load\s*\()"), Ways{"AnswerRoute::Routed(AnswerKind::Advert"}, "an advert's load"},
        // An advert's own events come through the adverts' delay, which delivers them by the route.
        {std::regex(R"(\b(opened|paid|rewarded|closed|failedToShow)\s*\.\s*Add\s*\()"), Ways{"Later", "raising("},
         "an advert's event"},
    };
    const std::regex download(R"(\bdownloadCallback\s*=(?!=)\s*)");
    std::vector<std::string> around;
    for (const std::filesystem::path& path : *sources) {
        if (path.filename() == "AnswerRoute.cpp") continue;
        const std::string code =
            ContentCheck::WithoutComments(Files::Read(path.string()).value_or(""), ContentCheck::TextsKept::Nothing);
        const std::string name = path.filename().string();
        if (std::regex_search(code, databases)) around.push_back(name + ": a database reached around the route");
        for (const auto& [calls, ways, what] : routedCalls)
            for (auto call = std::sregex_iterator(code.begin(), code.end(), calls); call != std::sregex_iterator();
                 ++call) {
                const std::string statement = code.substr(
                    size_t(call->position()), code.find(';', size_t(call->position())) - size_t(call->position()));
                const auto takes = [&](const std::string& way) { return statement.find(way) != std::string::npos; };
                if (std::ranges::none_of(ways, takes))
                    around.push_back(name + ": " + what + " answered around the route");
            }
        for (auto set = std::sregex_iterator(code.begin(), code.end(), download); set != std::sregex_iterator(); ++set)
            if (!code.substr(size_t(set->position() + set->length()))
                     .starts_with("AnswerRoute::Routed(AnswerKind::Download"))
                around.push_back(name + ": a download answered around the route");
    }
    EXPECT_EQ(around, std::vector<std::string>{});
}

// What an answer asks to show on the way out of a level comes at home in the order it was asked, on home's layer
// where it named the level's; a window whose set-up belonged to the level, gone by then, ends as one that could not
// open rather than opening bare. In the level itself nothing waits.
TEST(LateAnswerRoute, WhatTheWayHomeAskedShowsAtHomeUnlessItsSetUpWentWithTheLevel) {
    Driver driver;
    driver.LaunchToHome(kLevel);
    Script::Run(driver, "dismiss 60; tap startBtn; window GameStartAlert; play");
    driver.WaitUntil("the board at rest", BoardAtRest);
    AnswerRoute::Deliver(AnswerKind::Database, [] { UIMgr::Instance()->ShowTip("In the level"); });
    EXPECT_TRUE(AnswerRoute::Kept().empty()) << "a tip in the level shows there";
    driver.WaitForWindow("TipView");
    std::vector<std::string> heard;
    const Ref<Node> level = LevelSceneUI::Instance()->node;
    Script::Run(driver, "win-board; leave-won");
    driver.WaitUntil("the way home", [] { return GameMgr::isSceneLoading; });
    AnswerRoute::Deliver(AnswerKind::Database, [&] {
        UIMgr::Instance()->ShowAlert(
            SettingAlert::kKey, AlertOpened(level, [&](Ref<BaseAlert>) { heard.push_back("set up by the level"); }),
            {.loadFailed = Unowned([&](const std::string&) { heard.push_back("could not open"); })});
        UIMgr::Instance()->ShowAlert(SettingAlert::kKey, Unowned([&](Ref<BaseAlert> window) {
                                         heard.push_back(window->uiOrder == UIOrder::Alert1 ? "opened at home"
                                                                                            : "opened elsewhere");
                                     }),
                                     {.uiOrder = UIOrder::SceneLevelAlert});
    });
    EXPECT_EQ(AnswerRoute::Kept(), (std::vector<std::string>(2, std::string(SettingAlert::kKey))));
    driver.WaitForScene("MainScene", 60);
    std::map<std::string, size_t> tries;
    WalkThePopups(driver, 150, [&](const std::string& top) {
        PassBy(driver, top, tries[top]++);
        return false;
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"could not open", "opened at home"}));
}

// What the adverts hand on a moment after an advert's event (a delayed event, the answer to the screen that waited
// for the advert) is an answer as the event was: heard on the way out of a level, what it shows is kept for home.
TEST(LateAnswerRoute, AnAdvertsDelayedAnswersOnTheWayHomeAreKeptForHome) {
    Driver driver;
    driver.LaunchToHome(kLevel);
    Script::Run(driver, "dismiss 60; tap startBtn; window GameStartAlert; play");
    driver.WaitUntil("the board at rest", BoardAtRest);
    Script::Run(driver, "win-board; leave-won");
    driver.WaitUntil("the way home", [] { return GameMgr::isSceneLoading; });
    auto heard = std::make_shared<std::vector<bool>>();
    RewardedViewer viewer;
    viewer.Begin(Unowned([heard](bool) {
        heard->push_back(GameMgr::isSceneLoading);
        UIMgr::Instance()->ShowTip("The advert's reward");
    }));
    viewer.End(false);
    AdU::Post(0, Unowned([heard] {
                  heard->push_back(GameMgr::isSceneLoading);
                  UIMgr::Instance()->ShowTip("An advert's event");
              }));
    driver.WaitUntil("the answers", [&] { return heard->size() == 2; });
    ASSERT_EQ(*heard, std::vector<bool>(2, true)) << "both came on the way home";
    EXPECT_EQ(AnswerRoute::Kept().size(), 2u);
}

// The pass's ticket sold in a level: offered by the out-of-moves window with five moves, or by the life store with a
// life. What it brings comes with the sale, so that a kill before its thanks close keeps it with the ticket: against
// the same game killed at the same moment without the sale, the level taken up again has five moves more, or the
// player a life more.
ENUM(TicketOffer, OutOfMoves, LifeStore);

class TicketSoldInALevel : public testing::TestWithParam<TicketOffer> {
protected:
    static constexpr int kOfferedMoves = 5;
    const TicketOffer offer = GetParam();

    static ActivityInfo Season() { return PlayerData::GetActivityData().GetActivityInfo(ActivityType::BattlePass); }

    // What the ticket brings, in the level taken up again at the next launch.
    int Brought() const {
        return offer == TicketOffer::OutOfMoves ? LevelSceneMgr::getRemainStep_IncludeExtra() : PlayerData::LifeCount();
    }

    // Up to the moment of the sale, and killed on the frame after it, or after the same frames with no sale.
    void KilledAtTheSale(const std::string& folder, bool sold) {
        const int ended = InAnotherProcess([&] {
            alarm(120);
            Driver driver({.dataFolder = folder});
            driver.SaveAtSecondRoom(kLevel);
            driver.FetchEventContent(ActivityType::BattlePass);
            driver.Launch();
            driver.WaitForHome();
            driver.WaitUntil("the pass", [&] { return Season().State == 1; });
            PlayerData::GetActivityData().SetActivityGuideState(ActivityType::BattlePass, 1);
            PlayerData::GetActivityData().SaveData();
            Script::Run(driver, "dismiss 60; tap startBtn; window GameStartAlert; play");
            driver.WaitUntil("the board at rest", BoardAtRest);
            GameMgr::isInLevelSceneBuyBPEndEarnSteps = GameMgr::isInLevelSceneBuyBPEarnSteps = kOfferedMoves;
            if (offer == TicketOffer::LifeStore) {
                PlayerData::CostLife(3);
                LifeStoreAlert::Show();
                driver.WaitForWindow("LifeStoreAlert");
            }
            UIMgr::Instance()->ShowAlert<BattlePassBuyAlert>(
                AlertName::Alert_BattlePassBuy(), Unowned([from = offer](Ref<BattlePassBuyAlert> window) {
                    if (window) window->SetData(from == TicketOffer::LifeStore ? 3 : 2);
                }),
                {.openAnimation = 1, .showBlackBgType = 1});
            driver.WaitForWindow("BattlePassBuyAlert");
            driver.Tap("BattlePassBuyAlert/buyBtn");
            driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
            if (sold) {
                driver.Tap("Row/confirmBtn");
                driver.WaitUntil("the sale", [] { return !IapMgr::IsPurchasing(); });
            }
            driver.Step();
            raise(SIGKILL);
        });
        ASSERT_EQ(ended, -SIGKILL);
    }
};

TEST_P(TicketSoldInALevel, WhatItBringsIsKeptThroughAKill) {
    const std::string without = Files::CreateTemporaryFolder(), with = Files::CreateTemporaryFolder();
    ASSERT_NO_FATAL_FAILURE(KilledAtTheSale(without, false));
    ASSERT_NO_FATAL_FAILURE(KilledAtTheSale(with, true));
    const std::string noted = without + "/brought.txt";
    ASSERT_EQ(InAnotherProcess([&] {
                  Driver driver({.dataFolder = without});
                  driver.Launch();
                  driver.WaitUntil("the level taken up again", BoardAtRest);
                  std::ofstream(noted) << Brought();
              }),
              0);
    int broughtWithout = -1;
    std::ifstream(noted) >> broughtWithout;
    ASSERT_GE(broughtWithout, 0);

    Driver driver({.dataFolder = with});
    driver.Launch();
    driver.WaitUntil("the level taken up again", BoardAtRest);
    EXPECT_EQ(PlayerData::GetActivityData().BattlePassTicketEndTime, Season().EndTime) << "the ticket";
    EXPECT_EQ(Brought(), broughtWithout + (offer == TicketOffer::OutOfMoves ? kOfferedMoves : 1));
}

INSTANTIATE_TEST_SUITE_P(, TicketSoldInALevel, testing::ValuesIn(EnumValues<TicketOffer>()),
                         [](const testing::TestParamInfo<TicketOffer>& info) { return EnumName(info.param); });

// The packs that the offer banners sell in a level, in the out-of-moves window and in the life store: each brings what
// its host promises with the sale (five moves, or the lives to the cap) and writes it at once, so that a kill on the
// frame after the sale's answer, before its thanks close, neither loses nor doubles what was bought. Against the same
// game killed at the same moment without the sale, and the same sale played on until its thanks have closed.
ENUM(BannerSale, PiggyBankBanner, CoinChallengeBanner, NewYearBanner, MonthlyGiftBanner, WeekendGiftBanner,
     LifeGiftBanner);
ENUM(BannerHost, OutOfMoves, LifeStore);
// How far a run goes: killed at the confirm sheet, on the frame after the sale, or once its thanks have closed.
ENUM(SaleEnd, NotSold, Sold, Thanked);

namespace {

// What a relaunched game keeps of a sale: what the player holds, what was bought, and the level taken up again.
std::string KeptOfTheSale() {
    return Format("coins {0}, lives {1} unlimited to {2}, moves {3}\nitems {4}\nbought {5}", PlayerData::GoldCoin(),
                  PlayerData::LifeCount(), PlayerData::LifeEndlessEndTime(),
                  LevelSceneMgr::getRemainStep_IncludeExtra(), Json::Write(PlayerData::GetItemData()),
                  Json::Write(PlayerData::GetIapData().iapRecordDic));
}

int PurchasesMade() {
    int made = 0;
    for (const auto& [name, record] : PlayerData::GetIapData().iapRecordDic) made += record.PurchaseCount;
    return made;
}

}

class SoldFromABannerInALevel : public testing::TestWithParam<std::tuple<BannerSale, BannerHost>> {
protected:
    static constexpr int kBannerMoves = 5;
    const BannerSale sale = std::get<0>(GetParam());
    const BannerHost host = std::get<1>(GetParam());

    // The event whose banner it is: none for the life store's own.
    static std::optional<ActivityType> EventOf(BannerSale sale) {
        switch (sale) {
        case BannerSale::PiggyBankBanner: return ActivityType::PiggyBank;
        case BannerSale::CoinChallengeBanner: return ActivityType::CoinChallenge;
        case BannerSale::NewYearBanner: return ActivityType::NewYearGift;
        case BannerSale::MonthlyGiftBanner: return ActivityType::MonthlyGift;
        case BannerSale::WeekendGiftBanner: return ActivityType::WeekendGift;
        case BannerSale::LifeGiftBanner: return std::nullopt;
        }
        return std::nullopt;
    }

    // The event that puts the banner up, opened as the script's switchboard opens it.
    void OpenTheOffer(Driver& driver) const {
        switch (sale) {
        case BannerSale::PiggyBankBanner:
            Script::Run(driver, "event open PiggyBank");
            PlayerData::GetActivityData().PBProgress = ActivityMgr::GetPBFullProgress();
            PlayerData::GetActivityData().SaveData();
            break;
        case BannerSale::CoinChallengeBanner:
            driver.WaitUntil("the challenge", [] {
                return PlayerData::GetActivityData().GetActivityInfo(ActivityType::CoinChallenge).State == 1;
            });
            break;
        case BannerSale::NewYearBanner: Script::Run(driver, "event open NewYearGift"); break;
        case BannerSale::MonthlyGiftBanner: Script::Run(driver, "event open MonthlyGift theme Christmas"); break;
        case BannerSale::WeekendGiftBanner: Script::Run(driver, "event open WeekendGift"); break;
        case BannerSale::LifeGiftBanner: break;
        }
    }

    // The host with its banners, over the board at rest.
    Ref<BaseAlert> OpenTheHost(Driver& driver) const {
        if (host == BannerHost::LifeStore) {
            // The gifts' banners stand beside the life gift once the lives have run out.
            PlayerData::CostLife(PlayerData::LifeCount());
            LifeStoreAlert::Show();
            return driver.WaitForWindow("LifeStoreAlert");
        }
        const ResQueuePtr queue = ResQueueU::GetQueue();
        OutOfStepAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(OutOfStepAlert::kKey, {.queue = queue});
        return driver.WaitForWindow("OutOfStepAlert");
    }

    // Up to the sale's confirm sheet by taps on the banner, and on as far as `end`; killed on the frame after.
    void KilledAtTheSale(const std::string& folder, SaleEnd end) {
        const int ended = InAnotherProcess([&] {
            alarm(120);
            // A Friday of the coin challenge's days; the new-year gift's days for its own.
            const DateTime now =
                sale == BannerSale::NewYearBanner ? DateTime(2026, 12, 31, 9) : DateTime(2027, 3, 12, 9);
            Driver driver({.dataFolder = folder, .now = now.Stamp()});
            driver.SaveAtSecondRoom(kLevel);
            if (const std::optional<ActivityType> kind = EventOf(sale)) driver.FetchEventContent(*kind);
            driver.Launch();
            driver.WaitForHome();
            OpenTheOffer(driver);
            Script::Run(driver, "dismiss 60; tap startBtn; window GameStartAlert; play");
            driver.WaitUntil("the board at rest", BoardAtRest);
            const Ref<BaseAlert> offer = OpenTheHost(driver);
            const std::string hostName = offer->node->Name();
            driver.Tap(driver.BannersBuyButton(offer, EnumName(sale)));
            if (sale == BannerSale::CoinChallengeBanner) {
                const Ref<CoinChallengeAlert> window =
                    driver.WaitForWindow("CoinChallengeAlert").As<CoinChallengeAlert>();
                driver.Wait(1);
                driver.Tap(window->buyBtn->node);
            }
            driver.WaitUntil("the confirm sheet", [&] { return driver.Shows("Get it free"); });
            if (end != SaleEnd::NotSold) {
                driver.Tap("Row/confirmBtn");
                driver.WaitUntil("the sale", [] { return !IapMgr::IsPurchasing(); });
            }
            if (end == SaleEnd::Thanked) {
                driver.WaitForWindow("PayResultAlert");
                driver.Tap("PayResultAlert/Button");
                // The challenge's window closes after its sale as the player closes it.
                if (sale == BannerSale::CoinChallengeBanner) {
                    driver.Wait(1);
                    driver.PressBack();
                }
                driver.WaitForWindowToClose(hostName);
                driver.Wait(1);
            }
            driver.Step();
            raise(SIGKILL);
        });
        ASSERT_EQ(ended, -SIGKILL);
    }

    // The game of that folder launched again, back in its level: what it kept.
    struct Kept {
        int purchases = -1, moves = -1, lives = -1;
        std::string all;
    };
    static Kept Relaunched(const std::string& folder) {
        const std::string noted = folder + "/kept.txt";
        EXPECT_EQ(InAnotherProcess([&] {
                      Driver driver({.dataFolder = folder});
                      driver.Launch();
                      driver.WaitUntil("the level taken up again", BoardAtRest);
                      std::ofstream(noted) << PurchasesMade() << " " << LevelSceneMgr::getRemainStep_IncludeExtra()
                                           << " " << PlayerData::LifeCount() << "\n"
                                           << KeptOfTheSale();
                  }),
                  0);
        Kept kept;
        std::ifstream read(noted);
        read >> kept.purchases >> kept.moves >> kept.lives;
        kept.all.assign(std::istreambuf_iterator<char>(read), {});
        return kept;
    }
};

TEST_P(SoldFromABannerInALevel, WhatItBringsIsKeptOnceThroughAKill) {
    const std::string without = Files::CreateTemporaryFolder(), killed = Files::CreateTemporaryFolder(),
                      thanked = Files::CreateTemporaryFolder();
    ASSERT_NO_FATAL_FAILURE(KilledAtTheSale(without, SaleEnd::NotSold));
    ASSERT_NO_FATAL_FAILURE(KilledAtTheSale(killed, SaleEnd::Sold));
    ASSERT_NO_FATAL_FAILURE(KilledAtTheSale(thanked, SaleEnd::Thanked));
    const Kept keptWithout = Relaunched(without), keptKilled = Relaunched(killed), keptThanked = Relaunched(thanked);
    ASSERT_EQ(keptWithout.purchases, 0) << keptWithout.all;
    EXPECT_EQ(keptThanked.purchases, 1) << keptThanked.all;
    EXPECT_EQ(keptKilled.all, keptThanked.all) << "killed before the thanks closed, against the thanks closed";
    // What the host promised, there in the level taken up again.
    // (The weekend gift's banner only makes way in the life store: its pack brings no lives to the cap.)
    if (host == BannerHost::OutOfMoves)
        EXPECT_EQ(keptKilled.moves, keptWithout.moves + kBannerMoves);
    else if (sale != BannerSale::WeekendGiftBanner)
        EXPECT_EQ(keptKilled.lives, GameMgr::LifeMaxCount());
}

INSTANTIATE_TEST_SUITE_P(, SoldFromABannerInALevel, testing::ValuesIn([] {
                             std::vector<std::tuple<BannerSale, BannerHost>> rows;
                             for (BannerSale sale : EnumValues<BannerSale>())
                                 for (BannerHost host : EnumValues<BannerHost>())
                                     // The life gift is the life store's own.
                                     if (sale != BannerSale::LifeGiftBanner || host == BannerHost::LifeStore)
                                         rows.emplace_back(sale, host);
                             return rows;
                         }()),
                         [](const testing::TestParamInfo<SoldFromABannerInALevel::ParamType>& info) {
                             return EnumName(std::get<0>(info.param)) + "In" + EnumName(std::get<1>(info.param));
                         });

// The banners that sell in a level, read from the game's sources: each final class that the offer hosts take as a
// purchase banner (deriving from IPurchaseBanner), and each banner whose own members, or its bases', buy a pack. The
// kill table plays each, but for the pass's banner, whose ticket the pass's window sells (TicketSoldInALevel).
TEST(LateAnswerRoute, TheKillTablePlaysEveryBannerThatSells) {
    const std::optional<std::vector<std::filesystem::path>> sources = ContentCheck::GameSources();
    ASSERT_TRUE(sources);
    ContentCheck::MemberBodies bodies;
    for (const std::filesystem::path& path : *sources)
        ContentCheck::AddMemberBodies(
            ContentCheck::WithoutComments(Files::Read(path.string()).value_or(""), ContentCheck::TextsKept::Nothing),
            bodies);
    const std::regex head(R"(\bclass\s+(\w+)\s*(final)?\s*:([^{]*)$)");
    const std::regex base(R"(\b(?:public|protected|private)\s+(?:\w+::)*(\w+))");
    std::map<std::string, std::vector<std::string>> basesOf;
    std::set<std::string> finals, buying;
    for (const auto& [owner, members] : bodies)
        for (const ContentCheck::MemberBody& member : members) {
            std::smatch declared;
            if (member.method.empty() && std::regex_search(member.head, declared, head) && declared[1] == owner) {
                if (declared[2].matched) finals.insert(owner);
                const std::string list = declared[3].str();
                for (std::sregex_iterator b(list.begin(), list.end(), base), end; b != end; ++b)
                    basesOf[owner].push_back((*b)[1].str());
            }
            if (!member.method.empty() && member.text.find("IapMgr::PurchaseProduct") != std::string::npos)
                buying.insert(owner);
        }
    const std::function<bool(const std::string&, bool)> sells = [&](const std::string& name, bool named) {
        if (name == "IPurchaseBanner" || (named && buying.contains(name))) return true;
        return std::ranges::any_of(basesOf[name], [&](const std::string& b) { return sells(b, named); });
    };
    std::set<std::string> found;
    for (const std::string& name : finals)
        if (sells(name, name.ends_with("Banner"))) found.insert(name);

    std::set<std::string> played = {"OutOfStepBattlePass"};
    for (BannerSale sale : EnumValues<BannerSale>()) played.insert(EnumName(sale));
    EXPECT_EQ(found, played);
}
