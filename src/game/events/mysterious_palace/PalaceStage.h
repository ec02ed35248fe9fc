// The palace's stages as the game reads them, and the scattering of a stage's gems over its board.
//
// A stage is a board of Width x Height blocks; cell (x, y) counts x from the left and y from the bottom, and its block
// is x + y * Width. The open blocks are two 64-bit words of the live-event record, so a board has at most 128 cells,
// and the claimed rewards one 64-bit word, so the palace has at most 64 stages. A stage's layout holds the lower-left
// cell of each gem in the order of the stage's item list: entries 2k and 2k + 1 are x and y of gem k.
#pragma once

#include "engine/core/Random.h"
#include "game/config/RewardConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct EndedAtLaunch;
struct MysteriousPalaceVo;
struct MysteriousPalaceItemVo;

// The board of the palace's run that a launch ends as one of a period its clock has not reached, as text; and that
// board given back to the run when the clock comes back inside it, whatever a run opened meanwhile dealt.
namespace PalaceRunBoard {
std::string PutAside();
void TakeBack(const std::string& kept, const EndedAtLaunch& ended);
}

class MysteriousPalaceStageConfig {
public:
    static constexpr int kMaxBlocks = 128;
    static constexpr int kMaxStages = 64;

    explicit MysteriousPalaceStageConfig(const MysteriousPalaceVo& vo) : m_mpVo(&vo) {}

    int Id() const;
    int Width() const;
    int Height() const;
    const std::string& RewardIcon() const;
    const std::string& RewardName() const;
    // The gems of the stage in the order of its list, repeats included; built on the first call.
    const std::vector<const MysteriousPalaceItemVo*>& Items() const;
    RewardConfigSet Reward() const;

private:
    const MysteriousPalaceVo* m_mpVo;
    mutable std::optional<std::vector<const MysteriousPalaceItemVo*>> m_mpItems;
};

// Places a stage's gems at random without overlap and without turning them: each in turn at a free spot drawn
// among all where it fits, going back on earlier choices when a later gem finds no room. One solver serves a whole
// run, so the boards of one run follow one sequence of draws.
class PackingSolver {
public:
    // Seeded from the clock's whole seconds.
    PackingSolver();
    explicit PackingSolver(int seed) : m_random(seed) {}

    // Nothing when the gems cannot all lie on the board.
    std::optional<std::vector<int>> CalcMPItemPosition(int width, int height,
                                                       const std::vector<const MysteriousPalaceItemVo*>& itemList);

private:
    bool PlaceItems(std::vector<int>& grid, int width, int height,
                    const std::vector<const MysteriousPalaceItemVo*>& itemList, size_t index, std::vector<int>& result);
    static bool CanPlace(const std::vector<int>& grid, int width, int x, int y, int w, int h);
    static void FillGrid(std::vector<int>& grid, int width, int x, int y, int w, int h, int value);
    void Shuffle(std::vector<int>& posX, std::vector<int>& posY);
    std::vector<int> GetList();

    SeededRandom m_random;
    std::vector<std::vector<int>> m_listPool;
};
