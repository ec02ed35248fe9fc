// A model of a player who never pays: many seeded players climb the campaign on the shipped tables, earning coins from
// wins, milestones, rooms, the spin and adverts, spending them on lives and on five more moves, and stars on the
// story's tasks. It reports how far a day takes them, what they can afford on the way, and where they wait.
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "game/config/CfgFiles.h"
#include "game/config/ConfigMgr.h"
#include "game/config/ConfigsU.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/config/ShopTables.h"
#include "game/config/StoryTables.h"
#include "game/core/kinds/ActivityType.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/DailySignRules.h"
#include "game/level/data/LevelConfig.h"
#include "lab/Verb.h"
#include "lab/WinRateChart.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

// Fixed by the game: five lives, one back every half hour.
constexpr int kMaxLives = 5;
// Climb takes this off the endless minutes at each try, so half an hour of endless lives covers
// ten tries.
constexpr int kAttemptMinutes = 3; // one try at a level, start to end
constexpr int kWinItemsCoins = 9;  // leftover moves paid as coins, on an average win

// One entry for each level number. LoadLevels keeps winRate between 0.05 and 1; the defaults here
// remain just in slot 0, which is no level.
struct Level {
    int difficulty = 1;
    double winRate = 0.7;
};

// A room's tasks with their price in stars. midIndex holds counts of finished tasks: a 3 there
// pays midReward once the third task is done, and a second number pays the same reward again.
struct Room {
    std::vector<int> taskCosts;
    RewardConfigSet reward;
    std::vector<int> midIndex;
    RewardConfigSet midReward;
};

// What the model keeps of a reward: coins, and minutes of lives that do not run out. Other items
// have no effect on the climb.
struct Totals {
    int coins = 0;
    int endlessMinutes = 0;
};

// A Life reward with a count of 0 is time, in seconds: 1800 adds 30 minutes. Part minutes are
// dropped before multiplying, so 90 seconds twice gives 2 and not 3. Lives given by number are not
// added.
void Add(const RewardConfigSet& set, Totals& into, int times = 1) {
    for (const RewardConfig& reward : set.rewardConfigList) {
        if (reward.itemId == int(ItemId::GoldCoin)) into.coins += reward.rewardCount * times;
        if (reward.itemId == int(ItemId::Life) && reward.rewardCount == 0)
            into.endlessMinutes += int(reward.rewardTime / 60) * times;
    }
}

// What the small events that need no purchase pay a player, by source.
struct EventCoins {
    int signIn = 0, collect = 0, balloonDog = 0;
    int Total() const { return signIn + collect + balloonDog; }
};

// The week of the model starts on a Monday: the apple harvest runs Monday to Thursday, the rocket run Friday to
// Sunday, the balloon dog Monday to Wednesday.
constexpr int kMonday = 0, kFriday = 4, kThursday = 3;

// Where a player stands in the running events. The apple harvest and the rocket run share stage
// and count, which works because they fall on different weekdays and OpenEvents clears both when
// either begins.
struct EventRun {
    int stage = 0, count = 0;        // the collect ladder: stage reached and what counts towards the next
    int dogStage = 0, dogWins = 0;   // the balloon dog: stage reached, wins towards the next
    int dogLives = 0, dogLadder = 1; // its balloons, and the ladder chosen when it opened
    DailySignData sign;
};

// One player's whole state. level is the next level to win, so a player who has finished stands at
// lastLevel + 1. The coins under events are a breakdown of money already added to coins, and must
// not be added again.
struct Player {
    int level = 1, coins = 0, lives = kMaxLives, stars = 0, endless = 0;
    int levelCoins = 0; // coins from won levels alone
    EventCoins events;
    EventRun run;
    int room = 0, task = 0; // the room being decorated and its next task
    int movesBought = 0, refills = 0, purchases = 0;
    int day = 0, idleDays = 0, longestIdle = 0;
    // Written after the level number goes up, so the first key is 2 and level 1 has no entry.
    std::map<int, int> dayAt;   // the day on which each level was first reached
    std::map<int, int> coinsAt; // coins on reaching it
    // Keys are room numbers from 1, while the room field counts from 0; the value is the level the
    // player had reached when the room was finished.
    std::map<int, int> roomDoneAt;
    std::map<int, int> idleAt; // days without a win, by the level that held the player
};

// Run fills the shared tables (levels, rooms and, with --events, the ladders), then Climb plays
// each player alone against them, and Report turns the finished players into medians and a
// verdict. Climb and its helpers are const, so what one player does cannot change the tables for
// the next.
class EconomyVerb final : public Verb {
    void Declare(CLI::App& command) override {
        command.add_option("--levels", lastLevel, "The last level of the climb")->default_val(200);
        command.add_option("--players", players, "How many players")->default_val(400);
        command.add_option("--sessions", sessions, "Sittings a day, each after the lives have refilled")
            ->default_val(3);
        command.add_option("--win-rates", winRateFile, "A win-rate CSV of `play --chart`; other levels by their band");
        command.add_option("--moves-help", movesHelp, "Chance in percent that five more moves win a lost level")
            ->default_val(50);
        command.add_option("--spend", spend, "Coins go on lives and moves: 'both', 'moves' or 'none'")
            ->default_val("both");
        command.add_flag("--events", events,
                         "The events that need no purchase run too: the daily sign-in, the collect events and the "
                         "balloon dog");
        command.add_option("--apples-per-win", applesPerWin, "Apples a won level brings the apple harvest")
            ->default_val(53);
        command.add_option("--rockets-per-win", rocketsPerWin, "Rockets a won level brings the rocket run")
            ->default_val(9);
    }

    bool Run() override {
        Driver driver(options);
        CfgFiles::LoadAll();
        LoadLevels(driver);
        LoadRooms();
        // Without --events the start levels stay at 9999 and the ladders empty; Climb tests the
        // same flag before it calls any of the event methods.
        if (events) LoadEvents();
        std::vector<Player> climbed;
        // Each player has a seed of their own, and the same --seed repeats the same climbs. Seed 1
        // with 400 players uses 7919 to 8318 and seed 2 starts at 15838, so two runs share no
        // player until there are more than 7919 of them.
        for (int p = 0; p < players; ++p) climbed.push_back(Climb(SeededRandom(int(options.seed * 7919 + p))));
        return Report(climbed);
    }

    void LoadLevels(Driver& driver) {
        std::map<int, int> measured;
        if (!winRateFile.empty()) {
            std::ifstream file(winRateFile);
            for (std::string line; std::getline(file, line);) {
                const std::vector<std::string> cells = Strings::Split(line, ',');
                // The level is in the first column and its win rate in percent in the sixth. A
                // header line is passed over because it does not begin with a digit; an empty
                // first cell is too, since its character 0 is the null character.
                if (cells.size() >= 6 && std::isdigit(cells[0][0])) measured[std::stoi(cells[0])] = std::stoi(cells[5]);
            }
        }
        // One entry more than there are levels, so that a level number is its own index: 200
        // levels take 201 entries.
        levels.assign(lastLevel + 1, {});
        for (int id = 1; id <= lastLevel; ++id) {
            // The result and the flag live on the heap and the callback holds both, so an answer
            // that comes after this turn of the loop still writes to live memory.
            auto loaded = std::make_shared<std::shared_ptr<LevelConfig>>();
            auto done = std::make_shared<bool>();
            ConfigMgr::Instance()->GetLevelConfig(id, {done, [loaded, done](std::shared_ptr<LevelConfig> level) {
                                                           *loaded = level;
                                                           *done = true;
                                                       }});
            // Waits on the flag and not on the level, because the callback may bring a null level;
            // that one then counts as difficulty 1.
            driver.WaitUntil("the level's file", [&] { return *done; });
            const int difficulty = *loaded ? int((*loaded)->levelDifficultyType) : 1;
            const char* name = difficulty == 2 ? "Hard" : difficulty == 3 ? "SuperHard" : "Normal";
            const WinRateBand band = TargetBand(id, name);
            // A measured rate wins over the band. Without one the middle of the band is taken,
            // rounded down: a band of 60 to 75 would give 67, stored as 0.67. The clamp lifts a
            // measured 0 to 5 percent, so that no level is impossible to win.
            const int percent = measured.contains(id) ? measured[id] : (band.least + band.most) / 2;
            levels[id] = {difficulty, std::clamp(percent, 5, 100) / 100.0};
        }
    }

    void LoadRooms() {
        for (const auto& [id, chapter] : DecorationChapterCFG::items) {
            Room room;
            room.reward = RewardConfigSet::ParseStr(chapter.Reward);
            room.midReward = RewardConfigSet::ParseStr(chapter.MidReward);
            for (const std::string& index : Strings::Split(chapter.MidRewardIndex, '|'))
                if (!index.empty()) room.midIndex.push_back(std::stoi(index));
            // A task belongs to the room whose SceneId is the thousands of its DecorateId: 3012
            // goes to scene 3. Tasks of type 4 are left out and so cost no stars. The order of the
            // table is the order in which Decorate pays for them.
            for (const auto& [taskId, task] : DecorationTaskCFG::items)
                if (task.DecorateId / 1000 == chapter.SceneId && task.DecoorateType != 4)
                    room.taskCosts.push_back(task.CostStarNumberNew);
            rooms.push_back(room);
        }
    }

    // An activity without a row gets 9999, a level beyond the usual climb, so its event does not
    // open.
    static int StartLevelOf(ActivityType type) {
        const ActivityListVo* row = ActivityListCFG::getVo(int(type));
        return row ? row->StartLevel : 9999;
    }

    // Keeps the coins alone: endless lives in a reward of the collect or balloon dog ladders are
    // not credited to the player.
    static int CoinsOf(const std::string& reward) {
        Totals got;
        Add(RewardConfigSet::ParseStr(reward), got);
        return got.coins;
    }

    void LoadEvents() {
        signLevel = StartLevelOf(ActivityType::DailySign);
        // Both collect events open at the lower of their two start levels, as FeedEvents tests one
        // level for the pair.
        collectLevel = std::min(StartLevelOf(ActivityType::CollectRed), StartLevelOf(ActivityType::CollectPlane));
        dogLevel = StartLevelOf(ActivityType::BalloonDog);
        if (const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::BalloonDog)))
            dogGearLevel = row->Parameter.empty() ? 9999 : std::stoi(row->Parameter);
        // Each ladder in the order of its rows.
        std::vector<const StageRewardVo*> stages;
        for (const auto& [id, stage] : StageRewardCFG::items) stages.push_back(&stage);
        // FeedEvents takes a stage by its position, so the rows must be in order before they are
        // shared out between apples (type 2) and rockets (the rest).
        std::ranges::sort(stages, {}, &StageRewardVo::Id);
        for (const StageRewardVo* stage : stages)
            (stage->CollectType == 2 ? apples : rockets).push_back({stage->CollectNum, CoinsOf(stage->Reward)});
        std::vector<const BalloonDogVo*> dogStages;
        for (const auto& [id, stage] : BalloonDogCFG::items) dogStages.push_back(&stage);
        // Sorting by stage across both types is enough: sharing the rows out by Type afterwards
        // keeps the order within each ladder.
        std::ranges::sort(dogStages, {}, &BalloonDogVo::Stage);
        for (const BalloonDogVo* stage : dogStages)
            dogLadders[stage->Type].push_back({stage->Level, stage->LostLimit, CoinsOf(stage->Reward)});
    }

    // The first visit of a day signs it: the day's reward of the week, and a box at its count of thirty.
    void SignIn(Player& p) const {
        DailySignData& sign = p.run.sign;
        // A full week or month starts over on the visit after its last day. This comes before
        // BuildTables, which reads these counts, and before they go up.
        if (sign.weekSignCount == DailySignU::kWeekDays) sign.weekSignCount = 0;
        if (sign.monthSignCount == DailySignU::kMonthDays) sign.monthSignCount = 0;
        const DailySignTables tables = DailySignU::BuildTables(sign, DailySignLayout::A);
        ++sign.toatalSignCount;
        ++sign.weekSignCount;
        ++sign.monthSignCount;
        Totals got;
        if (const RewardConfigSet* day = tables.Find(sign.weekSignCount)) Add(*day, got);
        // Find serves the days of the week and the boxes alike. Without the look into monthKeyArr,
        // a month count of 3 could fetch the reward of day 3 a second time.
        if (std::ranges::find(tables.monthKeyArr, sign.monthSignCount) != tables.monthKeyArr.end())
            if (const RewardConfigSet* box = tables.Find(sign.monthSignCount)) Add(*box, got);
        p.coins += got.coins;
        p.endless += got.endlessMinutes;
        p.events.signIn += got.coins;
    }

    // Each run starts its ladder afresh.
    void OpenEvents(Player& p) const {
        // Days count from 1, so days 1 and 8 are both weekday 0, a Monday.
        const int weekday = (p.day - 1) % 7;
        // Progress left from the run before is lost here. Climb calls this once at the start of a
        // day; a second call on a Monday or Friday would wipe what was won since.
        if (weekday == kMonday || weekday == kFriday) p.run.stage = p.run.count = 0;
        if (weekday == kMonday) {
            p.run.dogStage = p.run.dogWins = 0;
            // The ladder is chosen on Monday and kept for the run, even if the player passes
            // dogGearLevel on Tuesday.
            p.run.dogLadder = p.level >= dogGearLevel ? 2 : 1;
            const auto& ladder = dogLadders.find(p.run.dogLadder);
            p.run.dogLives = ladder != dogLadders.end() && !ladder->second.empty() ? ladder->second[0].lives : 0;
        }
    }

    // A won level feeds the running collect event and the balloon dog; a lost one may cost the dog a balloon.
    void FeedEvents(Player& p, bool won) const {
        const int weekday = (p.day - 1) % 7;
        const auto dog = dogLadders.find(p.run.dogLadder);
        // Weekdays 0 to 2, Monday to Wednesday. A missing ladder or one already climbed to its end
        // is left alone, which also keeps the index below in range.
        if (weekday < kThursday && p.level >= dogLevel && dog != dogLadders.end() &&
            p.run.dogStage < int(dog->second.size())) {
            const DogStage& stage = dog->second[size_t(p.run.dogStage)];
            // dogWins goes up within the test, and on a win alone. With a stage of 3 wins the
            // third pays the coins, clears the wins and moves on; the balloons are then set from
            // the next stage, while the name stage still refers to the finished one.
            if (won && ++p.run.dogWins >= stage.wins) {
                p.coins += stage.coins;
                p.events.balloonDog += stage.coins;
                p.run.dogWins = 0;
                if (++p.run.dogStage < int(dog->second.size()))
                    p.run.dogLives = dog->second[size_t(p.run.dogStage)].lives;
            } else if (!won && p.run.dogWins > 0 && --p.run.dogLives <= 0) {
                // A loss costs a balloon only when the stage has wins to lose. With 2 balloons and
                // 1 win, the first loss leaves 1 balloon; the second clears the wins and gives
                // back 2, and the stage itself is kept.
                p.run.dogWins = 0;
                p.run.dogLives = stage.lives;
            }
        }
        // Losses bring no apples or rockets. p.level is still the level just played, because Climb
        // calls this before raising it.
        if (!won || p.level < collectLevel) return;
        const bool harvest = weekday < kFriday;
        const std::vector<CollectStage>& ladder = harvest ? apples : rockets;
        p.run.count += harvest ? applesPerWin : rocketsPerWin;
        // One win may pass several stages, and what is left over counts towards the next. With
        // needs of 40 and 60 and 53 apples a win, the first win pays stage one and leaves 13; the
        // second makes 66, pays stage two and leaves 6.
        while (p.run.stage < int(ladder.size()) && p.run.count >= ladder[size_t(p.run.stage)].need) {
            p.run.count -= ladder[size_t(p.run.stage)].need;
            p.coins += ladder[size_t(p.run.stage)].coins;
            p.events.collect += ladder[size_t(p.run.stage)].coins;
            ++p.run.stage;
        }
    }

    // Spends the stars in hand on the story's tasks, and collects what the rooms give.
    void Decorate(Player& p) const {
        while (p.room < int(rooms.size())) {
            const Room& room = rooms[p.room];
            // A finished room pays its reward, and the loop goes on with the next, so stars in
            // hand can run over into it. A room without tasks is finished at once.
            if (p.task >= int(room.taskCosts.size())) {
                Totals got;
                Add(room.reward, got);
                p.coins += got.coins;
                p.endless += got.endlessMinutes;
                p.roomDoneAt[p.room + 1] = p.level;
                ++p.room;
                p.task = 0;
                continue;
            }
            // Tasks are done strictly in order: a dear one holds up the cheaper ones behind it,
            // and the stars wait for the next win.
            if (p.stars < room.taskCosts[p.task]) return;
            // The cost is read at the old index, then task goes up and is the number of tasks
            // done, which is what midIndex is compared with below.
            p.stars -= room.taskCosts[p.task++];
            if (std::ranges::find(room.midIndex, p.task) != room.midIndex.end()) {
                Totals got;
                Add(room.midReward, got);
                p.coins += got.coins;
                p.endless += got.endlessMinutes;
            }
        }
    }

    // The first purchases of a player take the discount rows, whose keys must run from 1 without
    // gaps. With 3 rows, purchases 0, 1 and 2 pay rows 1, 2 and 3, and from the fourth on the
    // plain price holds.
    int MovesPrice(const Player& p) const {
        if (p.purchases < int(BuyStepDiscountCFG::items.size())) return BuyStepDiscountCFG::at(p.purchases + 1).Price;
        return BuyStepCFG::at(1).Price;
    }

    // Plays one player from the first level to the last. A day begins with the events, the adverts
    // and the spin, then come the sittings, in which the player tries levels until lives run out
    // and cannot be had. The random source is the player's own copy, so the order of the draws
    // decides the outcome: a draw added anywhere shifts those after it.
    Player Climb(SeededRandom random) const {
        Player p;
        p.coins = ConfigParseU::ParseNewPlayerDefaultData(ItemId::GoldCoin);
        p.stars = 1; // the welcome star
        const int lifePrice = ParameterCFG::Int("LifePurchaseCost");
        const AdsVo* lifeAdvert = AdsCFG::getVo("AdsOneLife");
        const AdsVo* coinAdvert = AdsCFG::getVo("AdsInStore");
        const AdsVo* doubleAdvert = AdsCFG::getVo("AdsLevelCoins");
        const int spinLevel = ActivityListCFG::getVo(int(ActivityType::Spin))
                                  ? ActivityListCFG::at(int(ActivityType::Spin)).StartLevel
                                  : 9999;
        int spinWeight = 0;
        for (const auto& [id, slot] : SpinRewardCFG::items) spinWeight += slot.Weight;

        // The limit of 3650 days ends the climb of a player who is stuck; Report then finds them
        // still at or below lastLevel.
        while (p.level <= lastLevel && p.day < 3650) {
            ++p.day;
            const int startLevel = p.level;
            if (events) {
                OpenEvents(p);
                if (p.level >= signLevel) SignIn(p);
            }
            // Advert limits are for the day, so they are set here and shared by its sittings.
            int lifeAdverts = lifeAdvert ? lifeAdvert->Caps : 0;
            int doubles = doubleAdvert ? doubleAdvert->Caps : 0;
            // The store adverts are taken as watched to their limit each day, at 100 coins apiece.
            if (coinAdvert && p.level >= coinAdvert->ShowLevel) p.coins += 100 * coinAdvert->Caps;
            if (p.level >= spinLevel && spinWeight > 0) {
                int draw = random.Next(0, spinWeight);
                for (const auto& [id, slot] : SpinRewardCFG::items) {
                    // Walks the slots until the draw falls below zero, so a slot's chance is its
                    // share of the weight. With weights 10, 30 and 60, a draw of 25 goes to 15 and
                    // then to -15, and the second slot pays.
                    if ((draw -= slot.Weight) >= 0) continue;
                    Totals got;
                    Add(RewardConfigSet::ParseStr(slot.Reward), got);
                    p.coins += got.coins;
                    p.endless += got.endlessMinutes;
                    break;
                }
            }
            for (int sitting = 0; sitting < sessions && p.level <= lastLevel; ++sitting) {
                p.lives = kMaxLives;
                // Counts losses on the present level within this sitting. It starts again after a
                // win and at the next sitting, which puts off the first purchase of moves.
                int lostHere = 0;
                while (p.level <= lastLevel) {
                    if (p.lives == 0 && p.endless <= 0) {
                        if (lifeAdvert && p.level >= lifeAdvert->ShowLevel && lifeAdverts > 0) {
                            // An advert gives back one life and is tried before coins are spent,
                            // which buy the full five.
                            --lifeAdverts;
                            p.lives = 1;
                        } else if (spend == "both" && p.coins >= lifePrice + MovesPrice(p)) {
                            // The test asks for the price of the moves on top of that of the
                            // lives, so a refill leaves enough coins to buy moves afterwards.
                            p.coins -= lifePrice;
                            p.lives = kMaxLives;
                            ++p.refills;
                        } else {
                            break; // waits for the next sitting
                        }
                    }
                    const Level& level = levels[p.level];
                    bool won = random.Next(0, 1000) < int(level.winRate * 1000);
                    // The first loss on a level is simply taken; from the second on, the player
                    // buys five more moves if the coins are there. A purchase that turns the loss
                    // into a win also saves the life.
                    if (!won && spend != "none" && lostHere >= 1 && p.coins >= MovesPrice(p)) {
                        // Paid before purchases goes up, because MovesPrice depends on that count
                        // and would give the price of the next purchase.
                        p.coins -= MovesPrice(p);
                        ++p.purchases;
                        ++p.movesBought;
                        won = random.Next(0, 100) < movesHelp;
                    }
                    // Endless time is used up by wins and losses alike, and a life is lost only
                    // without it. Minutes may end below zero, as 31 go to -2 after eleven tries,
                    // so the tests compare with zero by order and not by equality.
                    if (p.endless > 0)
                        p.endless -= kAttemptMinutes;
                    else if (!won)
                        --p.lives;
                    if (events) FeedEvents(p, won);
                    if (!won) {
                        ++lostHere;
                        continue;
                    }
                    const LevelRewardVo* reward = LevelRewardCFG::getVo(level.difficulty);
                    // A difficulty without a row still pays the 9 coins for leftover moves, and
                    // one star.
                    int coins = (reward ? reward->BaseCoins : 0) + kWinItemsCoins;
                    if (doubleAdvert && p.level >= doubleAdvert->ShowLevel && doubles > 0) {
                        --doubles;
                        // The advert multiplies the leftover moves too: a base of 20 makes 29, and
                        // a factor of 2 pays 58.
                        coins *= doubleAdvert->Vaule;
                    }
                    p.coins += coins;
                    p.levelCoins += coins;
                    p.stars += reward ? reward->Stars : 1;
                    // Looked up before the level goes up, so a milestone belongs to the level just
                    // won.
                    if (const MilestoneVo* milestone = MilestoneCFG::getVo(p.level)) {
                        Totals got;
                        Add(RewardConfigSet::ParseStr(milestone->Rewards), got);
                        p.coins += got.coins;
                        p.endless += got.endlessMinutes;
                    }
                    ++p.level;
                    lostHere = 0;
                    p.dayAt[p.level] = p.day;
                    // Taken before Decorate, so coins from a room finished at this moment are not
                    // in the figure, although the room counts as done at this same level.
                    p.coinsAt[p.level] = p.coins;
                    Decorate(p);
                }
            }
            // A day counts as idle when no level was won in any of its sittings. idleDays is the
            // run in progress and falls back to 0 on a win; longestIdle keeps the longest.
            if (p.level == startLevel) {
                ++p.idleDays;
                ++p.idleAt[p.level];
                p.longestIdle = std::max(p.longestIdle, p.idleDays);
            } else {
                p.idleDays = 0;
            }
        }
        return p;
    }

    // Takes a copy, so sorting leaves the caller's order alone. With an even count it gives the
    // upper of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
    static int Median(std::vector<int> values) {
        if (values.empty()) return 0;
        std::ranges::sort(values);
        return values[values.size() / 2];
    }

    bool Report(const std::vector<Player>& climbed) const {
        std::printf("%d players, %d sittings a day, spending on %s; five more moves win %d%% of lost levels\n\n",
                    players, sessions, spend.c_str(), movesHelp);
        std::printf("%6s %6s %8s %8s %14s\n", "level", "day", "coins", "room", "can-buy-moves");
        // Steps of 10 up to level 60, then of 20: 50, 60, 80, 100. One past lastLevel is allowed,
        // since players who finish have an entry for it.
        for (int at = 10; at <= lastLevel + 1; at += at < 60 ? 10 : 20) {
            std::vector<int> days, coins, room;
            int canBuy = 0;
            for (const Player& p : climbed) {
                // Medians in a row cover just the players who got that far, so rows near the end
                // may speak for fewer of them.
                if (!p.dayAt.contains(at)) continue;
                days.push_back(p.dayAt.at(at));
                coins.push_back(p.coinsAt.at(at));
                // The room in progress is one past the last room finished by this level. The map
                // runs in order of rooms, so the last match is the highest.
                int r = 1;
                for (const auto& [done, level] : p.roomDoneAt)
                    if (level <= at) r = done + 1;
                room.push_back(r);
                // Measured against the plain price, even for players who still have discounts.
                canBuy += p.coinsAt.at(at) >= BuyStepCFG::at(1).Price;
            }
            std::printf("%6d %6d %8d %8d %13d%%\n", at, Median(days), Median(coins), Median(room),
                        days.empty() ? 0 : canBuy * 100 / int(days.size()));
        }
        std::vector<int> finished, moves, refills, idle;
        std::map<int, std::vector<int>> roomLevels;
        for (const Player& p : climbed) {
            if (p.level > lastLevel) finished.push_back(p.day);
            moves.push_back(p.movesBought);
            refills.push_back(p.refills);
            idle.push_back(p.longestIdle);
            for (const auto& [room, level] : p.roomDoneAt) roomLevels[room].push_back(level);
        }
        std::printf("\nlevel %d reached by %zu of %d players, in a median of %d days\n", lastLevel, finished.size(),
                    players, Median(finished));
        std::printf("five more moves bought %d times and lives refilled %d times (medians)\n", Median(moves),
                    Median(refills));
        std::printf("the longest run of days without a level won: median %d, worst %d\n", Median(idle),
                    *std::ranges::max_element(idle));
        std::map<int, int> idleAt;
        for (const Player& p : climbed)
            for (const auto& [level, days] : p.idleAt) idleAt[level] += days;
        std::printf("days without a win, by level (all players):");
        for (const auto& [level, days] : idleAt) std::printf(" %d:%d", level, days);
        std::printf("\n");
        std::vector<int> levelsADay, signADay, collectADay, dogADay;
        for (const Player& p : climbed) {
            // A climb of no levels ends on day 0, and this keeps the divisions below from dividing
            // by zero.
            const int days = std::max(p.day, 1);
            levelsADay.push_back(p.levelCoins / days);
            signADay.push_back(p.events.signIn / days);
            collectADay.push_back(p.events.collect / days);
            dogADay.push_back(p.events.balloonDog / days);
        }
        std::printf("coins a day from won levels: median %d\n", Median(levelsADay));
        if (events)
            std::printf("coins a day from the events: sign-in %d, collect events %d, balloon dog %d (medians)\n",
                        Median(signADay), Median(collectADay), Median(dogADay));
        std::printf("rooms finished at level (median):");
        // The medians are over the players who finished the room, so a late room may rest on a few
        // of them.
        for (const auto& [room, at] : roomLevels) std::printf(" %d:%d", room, Median(at));
        std::printf("\n");
        // A player who keeps going: everyone reaches the end, and a peak holds no one for more than a day.
        return int(finished.size()) == players && *std::ranges::max_element(idle) <= 1;
    }

    // A step of a collect ladder: how many apples or rockets it takes beyond the step before, and
    // the coins it pays.
    struct CollectStage {
        int need = 0, coins = 0;
    };
    // A step of the balloon dog: the wins it takes, the balloons it starts with, and its coins.
    struct DogStage {
        int wins = 0, lives = 0, coins = 0;
    };

    int lastLevel = 200, players = 400, sessions = 3, movesHelp = 50;
    std::string winRateFile, spend = "both";
    bool events = false;
    int applesPerWin = 53, rocketsPerWin = 9;
    // 9999 keeps an event shut until LoadEvents finds its real start level.
    int signLevel = 9999, collectLevel = 9999, dogLevel = 9999, dogGearLevel = 9999;
    std::vector<CollectStage> apples, rockets;
    // Keyed by the Type of the rows; OpenEvents picks 1, or 2 from dogGearLevel on.
    std::map<int, std::vector<DogStage>> dogLadders;
    std::vector<Level> levels;
    std::vector<Room> rooms;
};

}

LAB_VERB(EconomyVerb, "economy", "Climbs the campaign with players who never pay, on the shipped tables");
