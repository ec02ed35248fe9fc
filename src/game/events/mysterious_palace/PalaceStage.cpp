/*
 * Reads one row of the stage table and scatters its gems over the board by a backtracking search.
 * The row's item text is resolved to table rows once and kept, while the reward is parsed anew at
 * each call. The solver tries a gem's spots in random order, marks the one it takes in an
 * occupancy grid shared by all depths, goes on to the next gem, and clears the mark when that
 * fails. Its random state outlives a call, so each layout depends on the draws made before it.
 */
#include "game/events/mysterious_palace/PalaceStage.h"

#include "engine/core/Strings.h"
#include "game/config/MissionTables.h"
#include "game/core/DebugEx.h"
#include "game/core/TimeU.h"

int MysteriousPalaceStageConfig::Id() const { return m_mpVo->Id; }
int MysteriousPalaceStageConfig::Width() const { return m_mpVo->Width; }
int MysteriousPalaceStageConfig::Height() const { return m_mpVo->Height; }
const std::string& MysteriousPalaceStageConfig::RewardIcon() const { return m_mpVo->RewardIcon; }
const std::string& MysteriousPalaceStageConfig::RewardName() const { return m_mpVo->RewardName; }

const std::vector<const MysteriousPalaceItemVo*>& MysteriousPalaceStageConfig::Items() const {
    if (m_mpItems) return *m_mpItems;
    // Created before the empty test, so a stage without gems is remembered too.
    m_mpItems.emplace();
    if (m_mpVo->Items.empty()) return *m_mpItems;
    for (const std::string& part : Strings::Split(m_mpVo->Items, '|')) {
        // Text that is no number is looked up as id 0. A skipped entry moves the later gems down:
        // "3|99|5" without a row 99 puts gem 5 at index 1.
        const MysteriousPalaceItemVo* item = MysteriousPalaceItemCFG::getVo(Strings::ParseInt(part).value_or(0));
        // A gem that the table lacks cannot be drawn or placed: the stage goes on without it.
        if (!item) {
            DebugEx::LogError("Mysterious Palace Error: stage " + std::to_string(m_mpVo->Id) + " has no item " + part);
            continue;
        }
        m_mpItems->push_back(item);
    }
    return *m_mpItems;
}

RewardConfigSet MysteriousPalaceStageConfig::Reward() const { return RewardConfigSet::ParseStr(m_mpVo->Reward); }

PackingSolver::PackingSolver() : m_random(int((TimeU::Now() / 1000) % 2147483647)) {}

std::optional<std::vector<int>>
PackingSolver::CalcMPItemPosition(int width, int height, const std::vector<const MysteriousPalaceItemVo*>& itemList) {
    std::vector<int> grid(size_t(std::max(width, 0) * std::max(height, 0)), 0);
    std::vector<int> result(itemList.size() * 2, 0);
    if (!PlaceItems(grid, width, height, itemList, 0, result)) return std::nullopt;
    return result;
}

bool PackingSolver::PlaceItems(std::vector<int>& grid, int width, int height,
                               const std::vector<const MysteriousPalaceItemVo*>& itemList, size_t index,
                               std::vector<int>& result) {
    if (index == itemList.size()) return true;
    const int w = itemList[index]->Width, h = itemList[index]->Height;
    std::vector<int> posX = GetList(), posY = GetList();
    // Lists the spots where the gem lies wholly on the board: a 2 x 3 gem on 6 x 6 has x from 0 to
    // 4 and y from 0 to 3, so 20 spots. A gem too large has none, and the search goes back a step.
    for (int x = 0; x <= width - w; ++x)
        for (int y = 0; y <= height - h; ++y) {
            posX.push_back(x);
            posY.push_back(y);
        }
    Shuffle(posX, posY);
    bool placed = false;
    for (size_t c = 0; c < posX.size() && !placed; ++c) {
        const int x = posX[c], y = posY[c];
        if (!CanPlace(grid, width, x, y, w, h)) continue;
        FillGrid(grid, width, x, y, w, h, 1);
        result[2 * index] = x;
        result[2 * index + 1] = y;
        placed = PlaceItems(grid, width, height, itemList, index + 1, result);
        // Undone only on failure. The result entries need no clearing, as the next try overwrites
        // them.
        if (!placed) FillGrid(grid, width, x, y, w, h, 0);
    }
    m_listPool.push_back(std::move(posX));
    m_listPool.push_back(std::move(posY));
    return placed;
}

// No bounds are tested here: the spot must come from the ranges that PlaceItems builds.
bool PackingSolver::CanPlace(const std::vector<int>& grid, int width, int x, int y, int w, int h) {
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            if (grid[size_t(x + i + (y + j) * width)] != 0) return false;
    return true;
}

void PackingSolver::FillGrid(std::vector<int>& grid, int width, int x, int y, int w, int h, int value) {
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) grid[size_t(x + i + (y + j) * width)] = value;
}

// Both lists take the same permutation, so each spot keeps its x with its y.
void PackingSolver::Shuffle(std::vector<int>& posX, std::vector<int>& posY) {
    for (int n = int(posX.size()); n > 1; --n) {
        const int k = m_random.Next(n);
        std::swap(posX[size_t(k)], posX[size_t(n - 1)]);
        std::swap(posY[size_t(k)], posY[size_t(n - 1)]);
    }
}

std::vector<int> PackingSolver::GetList() {
    if (m_listPool.empty()) {
        std::vector<int> list;
        list.reserve(64);
        return list;
    }
    std::vector<int> list = std::move(m_listPool.back());
    m_listPool.pop_back();
    // clear keeps the capacity, so a pooled list can be filled again without a new allocation.
    list.clear();
    return list;
}
