#include "game/level/difficulty/AbilityScoreMgr.h"

#include "engine/core/Json.h"
#include "game/config/PlayerTables.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/level/difficulty/DynamicDifficultyMgr.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/DatePassLvData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

namespace {

constexpr int kBlockLevels = 100;
constexpr int kLaunchDaysKept = 10;

int DaysSince(int64_t time) { return std::abs(TimeU::GetDateDays(time, TimeU::Now())); }

// What a return after a long absence replaced in the difficulty (the level of the return, the score it eases the
// boards by, and whether that runs), kept among the openings' records: an absence measured by a clock that stood
// ahead is none, and the launch back gives them back.
constexpr const char* kReturnKeptAs = "ReturnedPlayer";

void TakeBackAReturnMetAhead() {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    const std::optional<std::string> before = openings.TakeMetAhead(kReturnKeptAs);
    if (!before) return;
    PlayerData::SetOpeningsKept(openings);
    const std::optional<std::vector<int>> was = Json::Read<std::vector<int>>(*before);
    if (!was || was->size() != 3) return;
    DebugEx::LogError("A return measured while the clock stood ahead is none: the difficulty goes on as it was");
    PlayerData::SetReturnLv((*was)[0]);
    PlayerData::SetLvPassScore((*was)[1]);
    PlayerData::SetReturnScoreEnable((*was)[2] != 0);
    GameMgr::isReturnPlayer = false;
}

// The least total of each grade in the player's block of levels, from E up. Empty when the table has none.
std::vector<int> GradeThresholds() {
    const int level = PlayerData::MaxUnlockLevelId();
    const PlayerLevelContralVo* row = PlayerLevelContralCFG::getVo((level - 1) / kBlockLevels * kBlockLevels);
    if (!row) row = PlayerLevelContralCFG::getVo(0);
    if (row && level >= 1) return {row->EScore, row->DScore, row->CScore, row->BScore, row->AScore};
    DebugEx::LogError("PlayerLevelContralCFG 配置出错");
    return {};
}

}

void AbilityScoreMgr::Launch() {
    constexpr int kLongestAbsence = 14;
    TakeBackAReturnMetAhead();
    const DatePassLvData lastDay = PlayerData::GetTodayLvPassData();
    if (lastDay.Date > 0) {
        if (TimeU::isSameDay(lastDay.Date, TimeU::Now())) return;
        // A clock before the save began (1970, say) is no day of the player's: the day's record stands, so that the
        // next launch on the true date neither measures an absence from it nor loses the day's levels.
        if (PlayerData::FirstLoginTime() > 0 && TimeU::Now() < PlayerData::FirstLoginTime()) return;
        // A record the clock has not reached was written while the clock stood ahead: that is no absence.
        if (lastDay.Date < TimeU::Now() && DaysSince(lastDay.Date) > kLongestAbsence) {
            OpeningsKept& openings = PlayerData::GetOpeningsKept();
            openings.Keep(kReturnKeptAs,
                          Json::Write(std::vector<int>{PlayerData::ReturnLv(), PlayerData::LvPassScore(),
                                                       PlayerData::ReturnScoreEnable() ? 1 : 0}),
                          TimeU::Now());
            PlayerData::SetOpeningsKept(openings);
            PlayerData::SetReturnLv(PlayerData::MaxUnlockLevelId());
            GameMgr::isReturnPlayer = true;
            DynamicDifficultyMgr::PlayerReturn();
        }
        std::vector<DatePassLvData>& days = PlayerData::GetRecord10DateLaunchData();
        // A day that the clock has not reached was one of a clock turned back since: no day of the player's.
        std::erase_if(days, [](const DatePassLvData& day) { return day.Date > TimeU::Now(); });
        // The day that a launch ahead of the clock put among the days past is today's, with its levels.
        if (lastDay.Date > TimeU::Now() && !days.empty() && TimeU::isSameDay(days.back().Date, TimeU::Now())) {
            const DatePassLvData today = days.back();
            days.pop_back();
            PlayerData::SaveRecordLaunch();
            PlayerData::SetTodayLvPassData(today);
            return;
        }
        if (std::ssize(days) >= kLaunchDaysKept) days.erase(days.begin());
        if (lastDay.Date <= TimeU::Now()) days.push_back(lastDay);
        PlayerData::SaveRecordLaunch();
    }
    PlayerData::SetTodayLvPassData({TimeU::Now(), 0});
}

void AbilityScoreMgr::EnterLv(int) {
    restartTimes = std::clamp(PlayerData::MaxUnlockLevelPlayCount() - 1, 0, 1000);
    isSuperColor = GameMgr::isSuperColor;
    lvStartItemCount = int(LevelSceneMgr::usingGameStartItemIds.size() + LevelSceneMgr::winningStreakRewards.size());
    inLevelItemUseCount = 0;
}

void AbilityScoreMgr::LevelPass(int levelId, OrderedMap<std::string, std::string>& eventParams) {
    constexpr int kLeastScoredLevels = 98;
    const int spareMoves = LevelSceneMgr::getRemainStep_IncludeExtra() - LevelSceneMgr::extraStep;
    const int helps = restartTimes + lvStartItemCount + inLevelItemUseCount;
    const int score = std::clamp((isSuperColor ? 90 : 100) + 2 * spareMoves - 5 * helps, 0, 1000);
    eventParams["K5"] = std::to_string(score);

    DatePassLvData today = PlayerData::GetTodayLvPassData();
    ++today.lvCount;
    PlayerData::SetTodayLvPassData(today);
    PlayerData::SetCurrentLv100Score(PlayerData::CurrentLv100Score() + score);
    if (levelId % kBlockLevels == 0 && levelId - PlayerData::AbilityOpenLv() >= kLeastScoredLevels) CloseBlock(levelId);
}

void AbilityScoreMgr::CloseBlock(int levelId) {
    const int block = PlayerData::CurrentLv100Score(), activity = GetActivityScore(), pay = PayScore();
    const int total = activity + block * 6 / 10 + pay;
    EventMgr::RuvEvent4("Player_Scores", {{"K1", std::to_string(block)},
                                          {"K2", std::to_string(activity)},
                                          {"K3", std::to_string(pay)},
                                          {"K4", std::to_string(total)},
                                          {"K5", GetAbiityLevelStr(total)},
                                          {"K6", std::to_string(levelId)}});
    PlayerData::SetCurrentLv100Score(0);
    PlayerData::SetRecordTotalAbilityScore(total);
}

AbilityLevel AbilityScoreMgr::GetAbiityLevel() {
    return std::max(AbilityLevel::E, GetAbiityLevel(PlayerData::RecordTotalAbilityScore()));
}

AbilityLevel AbilityScoreMgr::GetAbiityLevel(int totalScore) {
    if (totalScore <= 0) return AbilityLevel::None;
    const std::vector<int> thresholds = GradeThresholds();
    int grade = int(thresholds.size());
    while (grade > 0 && totalScore < thresholds[grade - 1]) --grade;
    return AbilityLevel(grade);
}

std::string AbilityScoreMgr::GetAbiityLevelStr(int totalScore) {
    return Format("{0}", std::max(AbilityLevel::E, GetAbiityLevel(totalScore)));
}

int AbilityScoreMgr::GetActivityScore() {
    const std::vector<DatePassLvData>& days = PlayerData::GetRecord10DateLaunchData();
    int levels = 0;
    for (const DatePassLvData& day : days) levels += day.lvCount;
    const float average =
        days.empty() ? float(PlayerData::GetTodayLvPassData().lvCount) : float(levels) / float(days.size());

    int recentDays = 1;
    for (auto day = days.rbegin(); day != days.rend() && DaysSince(day->Date) <= kLaunchDaysKept; ++day) ++recentDays;
    return std::min(50 * recentDays, 500) + std::clamp(Math::RoundToInt(50 * average), 0, 2000);
}

int AbilityScoreMgr::PayScore() {
    const float spent = PlayerData::GetIapData().totalPurchaseAmount;
    return spent > 100 ? 1500 : spent > 50 ? 500 : spent > 0 ? 200 : 0;
}

void AbilityScoreMgr::SetAbiityLevel_Debug(AbilityLevel level) {
    const std::vector<int> thresholds = GradeThresholds();
    if (thresholds.empty()) return;
    const bool isGrade = IsBetween(level, AbilityLevel::E, AbilityLevel::A);
    PlayerData::SetRecordTotalAbilityScore(isGrade ? thresholds[int(level) - 1] + 1 : 0);
}
