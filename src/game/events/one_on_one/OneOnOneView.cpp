#include "game/events/one_on_one/OneOnOneView.h"

#include "engine/core/Random.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>

namespace OneOnOneView {

namespace {

constexpr ActivityType kDuelView = ActivityType::OneOnOne;
constexpr float kMaxLead = 0.6f;
constexpr int kNames = 1000, kSplit = 500;

ActivityData& Events() { return PlayerData::GetActivityData(); }

bool IsOver() {
    const ActivityInfo info = Events().GetActivityInfo(kDuelView);
    return info.State == ActivityInfo::kFinished && Events().OneOnOneState > 0;
}

}

int ShownBlue() { return PrefsU::GetInt(KPlayerEnergyCount, Events().OneOnOneEnergyCount); }
int ShownRed() { return PrefsU::GetInt(KRobotEnergyCount, Events().OneOnOneRobotEnergyCount); }
int CurrentRed() { return DeviceU::IsNoInternet() ? ShownRed() : Events().OneOnOneRobotEnergyCount; }

void SaveShown(int blue, int red) {
    PrefsU::SetInt(KPlayerEnergyCount, blue);
    PrefsU::SetInt(KRobotEnergyCount, red);
}

float Lead(int blue, int red) {
    if (blue + red < 1) return 0;
    return std::clamp(float(blue - red) / float(blue + red), -kMaxLead, kMaxLead);
}

float BlueWidth(float lead) { return 300 + 100 * lead; }
float RedNumberX(float lead) { return 364 + 100 * lead; }

void Bar::DrawLead(float lead) const {
    if (blueFill) blueFill->SetSize({BlueWidth(lead), 76});
    if (redNumRect) redNumRect->SetAnchoredPosition({RedNumberX(lead), -38});
}

void Bar::Draw(int blue, int red) const {
    if (blueCrown) blueCrown->SetActive(blue >= red);
    if (redCrown) redCrown->SetActive(blue < red);
    if (blueNum) blueNum->SetTextStr(NumberU::GetHumenReadStr(blue));
    if (redNum) redNum->SetTextStr(NumberU::GetHumenReadStr(red));
    DrawLead(Lead(blue, red));
}

std::string PlayerName() {
    const std::string name = PlayerData::NameStr();
    return name.empty() ? "Player" : name;
}

std::optional<int> DrawOpponent() {
    // A name shown, which changes nothing of play.
    int id = VisualRandom::Range(1, kNames + 1);
    const PlayerNameVo* row = PlayerNameCFG::getVo(id);
    if (!row) return std::nullopt;
    if (row->Name == PlayerData::NameStr()) {
        id = id >= kSplit ? VisualRandom::Range(1, kSplit) : VisualRandom::Range(kSplit, kNames + 1);
        if (!PlayerNameCFG::getVo(id)) return std::nullopt;
    }
    return id;
}

const PlayerNameVo* Opponent() { return PlayerNameCFG::getVo(Events().OneOnOneRobotId); }

bool Join(bool grantNow) {
    ActivityData& data = Events();
    if (data.OneOnOneState > 0 || !data.IsActivityOpening(kDuelView)) return false;
    if (TimeU::Now() >= data.GetActivityInfo(kDuelView).EndTime) return false;
    const std::optional<int> opponent = DrawOpponent();
    if (!opponent) return false;
    // The hour of lives and the joining are one save: a kill in between neither loses nor doubles it.
    if (grantNow)
        RewardU::PickReward(RewardConfigSet::ParseStr(kJoinReward));
    else
        data.SaveRewards(kDuelView, kJoinReward);
    data.OneOnOneState = 1;
    data.OneOnOneRobotId = *opponent;
    data.OneOnOneRobotUpdateTime = TimeU::Now();
    data.JoinActivity(kDuelView);
    if (grantNow) data.AddActivityTotalShouUITimes(kDuelView);
    data.SaveData();
    return true;
}

bool CanClaim() { return IsOver() && Events().OneOnOneEnergyCount >= Events().OneOnOneRobotEnergyCount; }

bool ClaimWin(const RewardConfigSet& prize) {
    if (!CanClaim()) return false;
    // The settling and the prize are saved together; a second tap finds the race closed. The prize is noted with the
    // race it ends, for a copy of the save on another device that claims the same race apart: when the copies meet it
    // is paid once.
    // A prize that the account's other device claimed, taken in with its copy (whose wallet brought it), only settles
    // the race here.
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::OneOnOne).EndTime;
    const bool paidElsewhere = PlayerData::IsRunPaid(ActivityType::OneOnOne, 0, end);
    ActivityMgr::CheckOneOnOneActivity(true);
    if (paidElsewhere) return true;
    RewardU::PickReward(prize);
    PlayerData::NoteRunPaid(ActivityType::OneOnOne, prize.ToStr(), 0, end);
    return true;
}

bool Continue() {
    if (!IsOver() || CanClaim()) return false;
    ActivityMgr::CheckOneOnOneActivity(true);
    return true;
}

std::optional<RewardConfigSet> Prize() {
    const ParameterVo* setting = ParameterCFG::getVo("OneVOne");
    if (!setting) return std::nullopt;
    return RewardConfigSet::ParseStr(setting->Value);
}

}
