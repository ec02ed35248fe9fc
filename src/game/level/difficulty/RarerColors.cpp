// Scheme 1: close losses build up a score, and while it lasts some colours drop less often.
#include "engine/core/Lists.h"
#include "game/config/LevelTables.h"
#include "game/core/DebugEx.h"
#include "game/core/RandomU.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/difficulty/DifficultySchemes.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"

namespace DynamicDifficultyMgr {

namespace {

bool IsCloseDiffculty1Lv = false;
OrderedMap<int, int> DynamicDifficulty1WeightDic;

struct HelpBand {
    int lossesBeforeHelp;
    int scorePerLoss;
    int fullScore; // the score of full help, and what a win uses up
    int open;
};

HelpBand BandOf(const DifficultyWeightVo& row, AbilityLevel grade) {
    switch (grade) {
    case AbilityLevel::A: return {row.Na, row.P1a, row.P2a, row.opena};
    case AbilityLevel::B: return {row.Nb, row.P1b, row.P2b, row.openb};
    case AbilityLevel::C: return {row.Nc, row.P1c, row.P2c, row.openc};
    case AbilityLevel::D: return {row.Nd, row.P1d, row.P2d, row.opend};
    default: return {row.Ne, row.P1e, row.P2e, row.opene};
    }
}

// Nothing when the scheme is closed. A returning player gets the first open band from their own downwards.
std::optional<HelpBand> OpenBand(int levelId) {
    const DifficultyWeightVo* row = DifficultyWeightCFG::getVo(levelId);
    if (IsCloseDiffculty1Lv || IsSwitchedOff(1) || IsPayingPlayer() || !row) return std::nullopt;
    const int own = int(AbilityScoreMgr::GetAbiityLevel());
    const bool isReturning = PlayerData::ReturnLv() > 0 && PlayerData::ReturnScoreEnable();
    for (int grade = own; grade >= (isReturning ? int(AbilityLevel::E) : own); --grade) {
        const HelpBand band = BandOf(*row, AbilityLevel(grade));
        if (band.open > 0 && band.fullScore > 0) return band;
    }
    return std::nullopt;
}

// The setting has a number each for five, four, three and two colours.
int CountToLower(int colorCount) {
    const std::vector<int> counts = NumbersOfSetting("DifficultyWeightA");
    return counts.size() >= 4 && colorCount >= 2 && colorCount <= 5 ? counts[5 - colorCount] : 0;
}

// A colour that a cloth or a punch box asks for keeps its share.
std::vector<int> LowerableColors(const LevelConfig& level, std::vector<int> colors) {
    for (const auto& [cell, cloth] : level.picnicClothDic) Lists::Remove(colors, int(cloth->collectType));
    for (const auto& [cell, box] : level.punchBoxConfigDic) Lists::Remove(colors, int(box->collectType));
    return colors;
}

// `strength` runs from 0 to 1.
OrderedMap<int, int> HelpfulWeights(const LevelConfig& level, float strength) {
    std::vector<int> colors;
    for (const auto& [color, weight] : level.colorWeightDic)
        if (weight != 0) colors.push_back(color);
    std::vector<int> lowerable = LowerableColors(level, colors);

    const int colorCount = int(colors.size());
    const int wanted = CountToLower(colorCount);
    const int lowered = std::min(wanted, int(lowerable.size()));
    if (lowered < wanted) DebugEx::LogErrorFormat("动态难度 缩小权重项数量:{0} 超过 可缩小数量:{1}", wanted, lowered);
    if (lowered < 1) {
        DebugEx::LogErrorFormat("动态难度 没有可缩小权重项:{0}", lowered);
        return {};
    }

    const auto shift = [&](int count) { return Math::RoundToInt(float(count * 100) / float(colorCount) * strength); };
    OrderedMap<int, int> weights;
    for (int i = 0; i < lowered; ++i) {
        const int color = lowerable[RandomU::randomIntOpen(int(lowerable.size()))];
        weights[color] = 100 - shift(colorCount - lowered);
        Lists::Remove(lowerable, color);
    }
    for (const int color : colors) weights.TryAdd(color, 100 + shift(lowered));
    return weights;
}

}

bool IsDynamicDifficulty1Open(int levelId) { return OpenBand(levelId).has_value(); }

OrderedMap<int, int> UseDynamicDifficulty1WeightDic() { return std::exchange(DynamicDifficulty1WeightDic, {}); }

void EnterLevel_DynamicDifficulty1(int levelId, EventParams& eventParams) {
    const LevelConfig* level = RunningLevel();
    DynamicDifficulty1WeightDic.clear();
    IsCloseDiffculty1Lv = level && SetsOwnColors(*level);
    const std::optional<HelpBand> band = OpenBand(levelId);
    if (!level || !band) return;

    const int score = PlayerData::LvPassScore();
    if (score <= 0) return DebugEx::LogErrorFormat("动态难度 LvPassScore:{0}", score);
    eventParams["K9"] = std::to_string(score);
    DynamicDifficulty1WeightDic =
        HelpfulWeights(*level, float(std::min(score, band->fullScore)) / float(band->fullScore));
}

void LevelPass_DynamicDifficulty1(int levelId) {
    const std::optional<HelpBand> band = OpenBand(levelId);
    if (!band) return;
    PlayerData::SetLvPassValidFailTimes(0);
    if (PlayerData::LvPassScore() < 1) return;
    PlayerData::SetLvPassScore(std::max(0, PlayerData::LvPassScore() - band->fullScore));
    if (PlayerData::LvPassScore() == 0) PlayerData::SetReturnScoreEnable(false);
}

void LevelFail_DynamicDifficulty1(int levelId) {
    constexpr int kMostMovesLeft = 5; // giving up sooner earns no help
    const std::optional<HelpBand> band = OpenBand(levelId);
    if (!band || LevelSceneMgr::getRemainStep_ExcludeExtra() > kMostMovesLeft) return;
    PlayerData::SetLvPassValidFailTimes(PlayerData::LvPassValidFailTimes() + 1);
    if (PlayerData::LvPassValidFailTimes() >= band->lossesBeforeHelp)
        PlayerData::SetLvPassScore(PlayerData::LvPassScore() + band->scorePerLoss);
}

}
