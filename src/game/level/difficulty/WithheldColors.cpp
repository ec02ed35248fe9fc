// Scheme 2: for a strong player on a winning run, entrances may hold back the colours that would match on landing.
#include "engine/core/Lists.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/RandomU.h"
#include "game/level/difficulty/AbilityScoreMgr.h"
#include "game/level/difficulty/DifficultySchemes.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"

namespace DynamicDifficultyMgr {

namespace {

bool IsCloseDiffculty2Lv = false;

// ---- The chance, in percent, that a level is played with the scheme on ----

int WinsToActivate() { return ParameterCFG::Int("DifficultyUpStartCount", 20); }

void SetChance(int percent) {
    constexpr int kLeast = 20;
    if (const auto most = NumberOfSetting("DifficultyUpMax"))
        PlayerData::SetAbilityPercent(std::min(std::max(percent, kLeast), *most));
}

void ChangeChance(int by) { SetChance(PlayerData::AbilityPercent() + by); }

void CaculateUsing_DynamicDifficulty2() {
    constexpr int kLastGradedOpenLevel = 2799;
    if (PlayerData::AbilityUsing()) {
        if (const auto rise = NumberOfSetting("DifficultyUpNumber")) ChangeChance(*rise);
        return;
    }
    if (PlayerData::AbilityWinCount() < WinsToActivate()) return;
    const std::vector<int> chances = NumbersOfSetting("DifficultyUpProbability");
    if (chances.empty() || !NumberOfSetting("DifficultyUpMax")) return;
    const int last = int(chances.size()) - 1;
    const int gradesBelowTop = int(AbilityLevel::A) - int(AbilityScoreMgr::GetAbiityLevel());
    PlayerData::SetAbilityUsing(true);
    SetChance(chances[PlayerData::AbilityOpenLv() > kLastGradedOpenLevel ? last : std::min(gradesBelowTop, last)]);
}

void Reset_DynamicDifficulty2() {
    PlayerData::SetAbilityWinCount(0);
    if (!PlayerData::AbilityUsing()) return;
    PlayerData::SetAbilityUsing(false);
    PlayerData::SetAbilityPercent(0);
}

void SwitchWithholdingOn(int levelId) {
    IsOnDynamicDifficulty2 = true;
    EventMgr::RuvEvent2("DifficultyUp", "Drop", std::to_string(levelId));
}

void ReportWithholding(int levelId, bool won) {
    if (IsOnDynamicDifficulty2)
        EventMgr::RuvEvent4("DifficultyUp", {{"IsPassDrop", won ? "1" : "0"}, {"Lv", std::to_string(levelId)}});
}

bool IsSparedLevel(const LevelConfig& level, int levelId) {
    constexpr int kFirstLevel = 200;
    const int newest = PlayerData::MaxUnlockLevelId();
    return level.levelDifficultyType >= LevelDifficultyType::Coin || ElementalGuidanceCFG::getVo(levelId) ||
           SetsOwnColors(level) || newest % 10 == 0 || newest < kFirstLevel;
}

// ---- Where the next piece will land, and what it would match there ----

struct LandingRules {
    bool line; // it would complete three in a row or column
    bool bent; // it would join a neighbour and that one's diagonal partner
};

Ref<ElementSprite> PieceIn(const MapGrid* grid) {
    if (MapGridEx::IsNullOrOutMapOrNullGrid(grid)) return nullptr;
    return grid->elementSprite ? grid->elementSprite : grid->passingElement;
}

// 0 for anything but a plain piece.
int ColorIn(const MapGrid* grid) {
    const Ref<ElementSprite> piece = PieceIn(grid);
    return piece && piece->IsFiveColorBaseElement() ? int(piece->GetFlexElementType()) : 0;
}

std::vector<const MapGrid*> ColumnFrom(const MapGrid* grid) {
    std::vector<const MapGrid*> column;
    for (; grid && int(column.size()) < QVConst::kRowMax;
         grid = grid->isPortalEnter() ? grid->portalExitGrid() : grid->downGrid())
        column.push_back(grid);
    return column;
}

// The pieces that are falling will fill the lowest of the free cells, and the new one stops above them.
size_t LandingPosition(const std::vector<const MapGrid*>& column) {
    size_t empty = 0;
    for (const MapGrid* grid : column) {
        const Ref<ElementSprite> piece = PieceIn(grid);
        if (piece && !piece->isDropMoving()) break;
        if (!piece) ++empty;
    }
    return std::max<size_t>(empty, 1) - 1;
}

void CheckAroundFlex(const MapGrid& landing, std::vector<int>& ignoreList, LandingRules rules) {
    using enum DirectionType;
    const int left = ColorIn(landing.leftGrid());
    if (rules.line && left != 0 && left == ColorIn(landing.rightGrid())) {
        Lists::AddUnique(ignoreList, left);
        return;
    }
    for (const auto [side, above, below] :
         {std::array{Left, LeftUp, LeftDown}, std::array{Right, RightUp, RightDown}}) {
        const MapGrid* beside = landing.Neighbor(side);
        const int color = ColorIn(beside);
        if (color == 0) continue;
        const bool isPair = color == ColorIn(beside->Neighbor(side));
        const bool isBent = color == ColorIn(landing.Neighbor(above)) || color == ColorIn(landing.Neighbor(below));
        if (isPair ? rules.line : rules.bent && isBent) Lists::AddUnique(ignoreList, color);
    }
}

void GetGameEndIgnoreElement_Common(int entrance, std::vector<int>& ignoreList, LandingRules rules) {
    const std::vector<const MapGrid*> column = ColumnFrom(MapGridU::GetLiveGrid(entrance));
    const size_t landing = LandingPosition(column);
    bool reachesLanding = false;
    int topColor = 0;
    for (size_t position = 0; position < column.size(); ++position) {
        reachesLanding |= position == landing;
        if (!PieceIn(column[position])) continue;
        const int color = ColorIn(column[position]);
        if (color == 0) break;
        if (!rules.line) continue;
        if (color == topColor) Lists::AddUnique(ignoreList, color);
        if (std::exchange(topColor, color) != 0) break;
    }
    if (reachesLanding) CheckAroundFlex(*column[landing], ignoreList, rules);
}

}

bool IsDynamicDifficulty2Open() {
    constexpr int kLevelsAfterReturn = 10;
    if (IsCloseDiffculty2Lv || AbilityScoreMgr::GetAbiityLevel() < AbilityLevel::B) return false;
    if (IsSwitchedOff(2) || IsPayingPlayer() || PlayerData::MaxUnlockLevelId() <= 100) return false;
    if (PlayerData::ReturnLv() > 0)
        return PlayerData::MaxUnlockLevelId() - PlayerData::ReturnLv() >= kLevelsAfterReturn;
    return PlayerData::LastPlayLevelEnterCount() < 1 && PlayerData::AbilityWinCount() >= WinsToActivate();
}

void EnterLevel_DynamicDifficulty2(int levelId) {
    const LevelConfig* level = RunningLevel();
    IsOnDynamicDifficulty2 = false;
    IsCloseDiffculty2Lv = level && IsSparedLevel(*level, levelId);
    if (!level) return;
    if (DebugOpenDynamicDifficulty2) return SwitchWithholdingOn(levelId);
    if (!IsDynamicDifficulty2Open() || !PlayerData::AbilityUsing()) return;

    const int relief =
        5 * int(LevelSceneMgr::costGameStartItemIds.size()) + (LevelSceneMgr::gameStartAdsItemId > 0 ? 10 : 0);
    if (relief > 0)
        ChangeChance(-relief);
    else if (RandomU::randomIntOpen(100) < PlayerData::AbilityPercent())
        SwitchWithholdingOn(levelId);
}

void LevelPass_DynamicDifficulty2(int levelId) {
    const int continues = LevelSceneMgr::coinAddStepCount + (LevelSceneMgr::adAddStepCount > 0 ? 1 : 0);
    if (continues > 1 || PlayerData::LastPlayLevelEnterCount() > 0) {
        Reset_DynamicDifficulty2();
    } else {
        PlayerData::SetAbilityWinCount(PlayerData::AbilityWinCount() + 1);
        if (continues == 1 && PlayerData::AbilityUsing()) ChangeChance(-10);
        CaculateUsing_DynamicDifficulty2();
    }
    ReportWithholding(levelId, true);
}

void LevelFail_DynamicDifficulty2(int levelId) {
    Reset_DynamicDifficulty2();
    ReportWithholding(levelId, false);
}

void UseInGameItem_DynamicDifficulty2(int itemId) {
    if (!PlayerData::AbilityUsing()) return;
    if (IsAnyOf(itemId, ItemId::Item_Hammer, ItemId::Item_Exchange)) ChangeChance(-5);
    if (IsAnyOf(itemId, ItemId::Item_Row, ItemId::Item_Col)) ChangeChance(-10);
}

void GetIgnoreElement_DynamicDifficulty2(int entrance, std::vector<int>& ignoreList) {
    constexpr int kBentFrom = 6, kLineFrom = 16, kBothFrom = 30, kMostPercent = 60;
    const int wins = PlayerData::AbilityWinCount();
    if (wins < kBentFrom) return;
    const int percent = wins < kLineFrom ? 6 * wins - 26 : wins < kBothFrom ? 2 * wins - 2 : kMostPercent;
    if (RandomU::randomIntOpen(100) >= std::min(percent, kMostPercent)) return;
    GetGameEndIgnoreElement_Common(entrance, ignoreList,
                                   {.line = wins >= kLineFrom, .bent = wins < kLineFrom || wins >= kBothFrom});
}

void GetGameEndIgnoreElement(int entrance, std::vector<int>& ignoreList) {
    GetGameEndIgnoreElement_Common(entrance, ignoreList, {.line = true, .bent = true});
}

}
