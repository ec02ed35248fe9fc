// Both cups add a level's cups alike: counted at once and saved, then the own row written, or the group joined. Cups
// won while a join is on its way count towards the missions once the join has succeeded.
#include "game/events/level_cup/LevelCupHelper.h"

#include "game/config/RewardConfig.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

// What differs between the two cups, so that one AddMyCup and one OnJoinSuccess serve both. The
// member pointers pick the cup's own fields in ActivityData, and the function pointers its server
// calls and its mission.
struct CupHelper {
    ActivityType type;
    std::string ActivityData::* rankId;
    int ActivityData::* cupNum;
    int ActivityData::* start;
    void (*creditMission)(int progress);
    bool (*isJoining)();
    void (*join)(const std::string&, int, DateTime, Callback<>, Callback<>, Callback<>);
    void (*save)(const CupRankData&, Callback<>, bool);
    void (*onSuccess)();
    void (*onFailed)();
    int* pendingJoinCupNum;
};

// Cups counted while a join is on its way but not yet credited to the missions. They are held in
// memory only and are not part of what SaveData is called on.
int levelCupPending = 0;
int hamburgerPending = 0;

const CupHelper kLevelCupHelper{
    .type = ActivityType::LevelCup,
    .rankId = &ActivityData::CupRankId,
    .cupNum = &ActivityData::LevelCupNum,
    .start = &ActivityData::LevelCupStart,
    .creditMission = [](int progress) { ActivityMgr::AddMission1Progress(Mission1Type::LevelCup, progress); },
    .isJoining = &FirebaseDbMgr::IsJoiningCup,
    .join = &FirebaseDbMgr::FirstAddPlayerCupToServer,
    .save = &FirebaseDbMgr::SavePlayerCupData,
    .onSuccess = &LevelCupHelper::OnJoinCupSuccess,
    .onFailed = &LevelCupHelper::OnJoinCupFailed,
    .pendingJoinCupNum = &levelCupPending};

const CupHelper kHamburgerHelper{
    .type = ActivityType::LevelCup2,
    .rankId = &ActivityData::HamburgerCupRankId,
    .cupNum = &ActivityData::LevelHamburgerCupNum,
    .start = &ActivityData::LevelHamburgerCupStart,
    .creditMission = [](int progress) { ActivityMgr::AddMission2Progress(Mission2Type::LevelHamburgerCup, progress); },
    .isJoining = &FirebaseDbMgr::IsJoiningHamburgerCup,
    .join = &FirebaseDbMgr::FirstAddPlayerHamburgerCupToServer,
    .save = &FirebaseDbMgr::SavePlayerHamburgerCupData,
    .onSuccess = &LevelHamburgerCupHelper::OnJoinCupSuccess,
    .onFailed = &LevelHamburgerCupHelper::OnJoinCupFailed,
    .pendingJoinCupNum = &hamburgerPending};

DateTime EndOf(const CupHelper& cup) {
    return TimeU::Stamp2DataUtcTime(PlayerData::GetActivityData().GetActivityInfo(cup.type).EndTime);
}

// The start field decides the path: joined cups are credited at once, cups during a join are
// gathered, and otherwise a join is sent. For example, a first win of 3 sets the count and the
// pending cups to 3 and sends the join; a win of 2 during it makes both 5, and success credits 5
// to the mission.
void AddMyCup(const CupHelper& cup, int cupNum) {
    ActivityData& data = PlayerData::GetActivityData();
    if (data.*cup.start >= 1) {
        cup.creditMission(cupNum);
        data.*cup.cupNum = SumOfCounts(data.*cup.cupNum, cupNum);
        data.SaveData();
        // Joined, yet without a group id: the join is sent with the whole count. It gets no
        // callbacks, because these cups were credited above and the pending counter has no part in
        // this path.
        if ((data.*cup.rankId).empty())
            return cup.join(PlayerData::NameStr(), data.*cup.cupNum, EndOf(cup), {}, {}, {});
        const CupRankData row(PlayerData::AccountId(), data.*cup.rankId, PlayerData::NameStr(), data.*cup.cupNum,
                              PlayerData::HeadIconId(), PlayerData::HeadBorderId(), PlayerData::NameStyleId(),
                              PlayerData::BadgeId(), TimeU::Now(), "");
        return cup.save(row, {}, false);
    }
    // Only counted here: a second join is not sent while one is on its way.
    if (cup.isJoining()) {
        data.*cup.cupNum = SumOfCounts(data.*cup.cupNum, cupNum);
        *cup.pendingJoinCupNum = SumOfCounts(*cup.pendingJoinCupNum, cupNum);
        data.SaveData();
        return;
    }
    // The first cups of the season, or a join that failed before: what that attempt counted is dropped.
    data.*cup.cupNum = cupNum;
    *cup.pendingJoinCupNum = cupNum;
    data.SaveData();
    cup.join(PlayerData::NameStr(), data.*cup.cupNum, EndOf(cup), {}, cup.onSuccess, cup.onFailed);
}

void OnJoinSuccess(const CupHelper& cup) {
    // The counter is emptied before the credit, so a second success call finds 0 and credits
    // nothing twice.
    const int pending = std::exchange(*cup.pendingJoinCupNum, 0);
    if (pending > 0) cup.creditMission(pending);
}

}

// The leading :: is needed: inside this function the plain name finds the member of
// LevelCupHelper, which takes one argument and hides the shared function above.
void LevelCupHelper::AddMyCup(int cupNum) { ::AddMyCup(kLevelCupHelper, cupNum); }
bool LevelCupHelper::IsJoining() { return FirebaseDbMgr::IsJoiningCup(); }
void LevelCupHelper::OnJoinCupSuccess() { OnJoinSuccess(kLevelCupHelper); }
void LevelCupHelper::OnJoinCupFailed() { levelCupPending = 0; }

void LevelHamburgerCupHelper::AddMyCup(int cupNum) { ::AddMyCup(kHamburgerHelper, cupNum); }
bool LevelHamburgerCupHelper::IsJoining() { return FirebaseDbMgr::IsJoiningHamburgerCup(); }
void LevelHamburgerCupHelper::OnJoinCupSuccess() { OnJoinSuccess(kHamburgerHelper); }
void LevelHamburgerCupHelper::OnJoinCupFailed() { hamburgerPending = 0; }
