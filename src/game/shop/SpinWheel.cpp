/*
 * Turns the wheel table into segments and a cumulative weight list, then picks a segment from a
 * draw or from the count of spins without a jackpot. Fill must come first, because GetRewardIndex
 * relies on the jackpot standing at index 0. Time left and the box's reward are worked out here
 * too, without touching saved data.
 */
#include "game/shop/SpinWheel.h"

#include "engine/core/Format.h"
#include "game/core/TimeShowU.h"
#include "game/shop/SpinData.h"

#include <algorithm>

namespace {

// A player's sixth spin at the latest is their first jackpot; after that, every fiftieth.
constexpr int kFirstJackpotAfter = 5;
constexpr int kJackpotAfter = 49;

// The jackpot is the first of the lightest rows below 100; with none below 100, the first row.
size_t JackpotIndex(const std::vector<SpinRewardVo>& rows) {
    std::optional<size_t> best;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Weight < 100 && (!best || rows[i].Weight < rows[*best].Weight)) best = i;
    }
    return best.value_or(0);
}

}

SpinWheel SpinWheel::Fill(const std::vector<SpinRewardVo>& rows) {
    SpinWheel wheel;
    for (const SpinRewardVo& row : rows) {
        // A row with a weight below 1 is no segment but the box; if there are several, the last
        // one stays.
        if (row.Weight < 1)
            wheel.boxRewards = row;
        else
            wheel.spinRewardVos.push_back(row);
    }
    std::vector<SpinRewardVo>& segments = wheel.spinRewardVos;
    if (!segments.empty()) {
        const size_t jackpot = JackpotIndex(segments);
        // Moves the jackpot to the front and keeps the others in order: A, B, C with C as jackpot
        // becomes C, A, B.
        std::rotate(segments.begin(), segments.begin() + long(jackpot), segments.begin() + long(jackpot) + 1);
    }
    std::vector<SpinRewardVo> byWeight = segments;
    std::ranges::stable_sort(byWeight, {}, &SpinRewardVo::Weight);
    int sum = 0;
    // Weights 5, 20 and 75 are stored as 5, 25 and 100. Ids are kept rather than indices, since
    // this order differs from that of the segments.
    for (const SpinRewardVo& row : byWeight) wheel.weightDic.emplace_back(row.Id, sum += row.Weight);
    return wheel;
}

SpinWheel SpinWheel::FromTable() {
    const auto rows = SpinRewardCFG::Rows();
    return Fill(std::vector<SpinRewardVo>(rows.begin(), rows.end()));
}

// An id that no segment has also gives 0, the jackpot's index.
int SpinWheel::IndexOfId(int id) const {
    for (size_t i = 0; i < spinRewardVos.size(); ++i) {
        if (spinRewardVos[i].Id == id) return int(i);
    }
    return 0;
}

int SpinWheel::GetRewardIndex(const SpinData& data, int r) const {
    const int pity = data.jackpotNum == 0 ? kFirstJackpotAfter : kJackpotAfter;
    // The guarantee ignores the draw. With no jackpot yet, five misses make the sixth spin one;
    // later it takes 49 misses.
    if (data.noJackpotNum >= pity) return 0;
    int id = 0;
    for (const auto& [rowId, upTo] : weightDic) {
        if (upTo >= r) {
            id = rowId;
            break;
        }
    }
    return IndexOfId(id);
}

std::string SpinWheel::BoxRewardText() const {
    return boxRewards ? boxRewards->Reward : std::string(SpinConfig::totalRewardConfig);
}

int64_t SpinWheel::SecondsLeft(int64_t endMs, int64_t nowMs) {
    // Rounding up shows 1 until the very end: 1 ms left gives 1, 1001 ms gives 2, and a time
    // already past gives 0.
    return (std::max<int64_t>(0, endMs - nowMs) + 999) / 1000;
}

std::string SpinWheel::ClockText(int64_t seconds) { return TimeShowU::HoursMinutesAndSeconds(seconds); }
