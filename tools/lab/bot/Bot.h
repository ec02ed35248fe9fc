// Plays the running level by touch, seeking its goals. It uses no boosters and buys no moves.
//
//     LevelPlay::Open(driver, "crates");
//     EXPECT_EQ(Bot(driver).Play(), BotOutcome::Won);
#pragma once

#include "engine/core/Enum.h"
#include "lab/Driver.h"
#include "lab/bot/BotMoves.h"

// Playing: it has made the moves it was asked for. Stuck: for a long time it could make none.
ENUM(BotOutcome, Playing, Won, Lost, Stuck);

// How a bot plays. Skilled: the best move it can rank. Newcomer: only plain swaps, and of those a good one rather than
// the best, one of the first three, chosen by the seed; a level that it wins is won by plain swaps. Beginner: a person
// on a first play, who looks ahead at nothing and makes the first move seen, a match or a special to fire, reading the
// board from the row where the eye happens to land.
ENUM(BotPlayer, Skilled, Newcomer, Beginner);

class Bot {
public:
    static constexpr int kToTheEnd = INT32_MAX;

    explicit Bot(Driver& driver);

    // How the bots of this process play.
    static void PlayAs(BotPlayer how) { player = how; }
    static BotPlayer Player() { return player; }

    // Returns with the board calm, before the level's closing windows. It gets past introductions and tutorials itself.
    BotOutcome Play(int mostMoves = kToTheEnd);
    int MovesMade() const { return *movesMade; }
    // What held it up, or that the level was lost, with the board as it stood.
    std::string WhyStuck() const;

private:
    // Playing, once a move can be made.
    BotOutcome AwaitTurn();
    // False when the board took none.
    bool MakeBestMove();
    std::vector<BotMove> Choices();
    void Touch(const BotMove& move);
    void DismissWhateverShows();

    Driver& driver;
    const std::shared_ptr<int> movesMade = std::make_shared<int>();
    double lastProgress = 0;
    uint32_t choice = 0x9E3779B9u; // the newcomer's and the beginner's own sequence, the same in every play

    static inline BotPlayer player = BotPlayer::Skilled;
};
