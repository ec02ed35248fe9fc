// The spin wheel's rules apart from its window: the segments read from the wheel table, and the draw with its
// guaranteed jackpot.
#pragma once

#include "game/config/RewardTables.h"
#include "game/shop/SpinData.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace SpinConfig {
// The box after the last spin of a period, when the wheel table has no box row.
inline constexpr std::string_view totalRewardConfig = "1_0_15|21_0_15|2_150";
} // namespace SpinConfig

struct SpinWheel {
    // The segments, jackpot first.
    std::vector<SpinRewardVo> spinRewardVos;
    std::optional<SpinRewardVo> boxRewards;
    // Segment id and cumulative weight, lightest first.
    std::vector<std::pair<int, int>> weightDic;

    static SpinWheel Fill(const std::vector<SpinRewardVo>& rows);
    static SpinWheel FromTable();

    // `r` is a draw from 0 to 99.
    int GetRewardIndex(const SpinData& data, int r) const;
    int IndexOfId(int id) const;
    // The box that the last spin of a period grants.
    std::string BoxRewardText() const;
    // The time left to a period's end, in whole seconds rounded up.
    static int64_t SecondsLeft(int64_t endMs, int64_t nowMs);
    static std::string ClockText(int64_t seconds);
};
