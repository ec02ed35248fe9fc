#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/card/CardBadge.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/card/ShowBadgeAlert.h"
#include "game/profile/UserSettingAlert.h"

void CardMgr::ResetResFlag() { NOT_BUILT(); }
bool CardMgr::IsSeasonEnd() {
    NOT_BUILT();
    return false;
}
std::string CardMgr::GetCardPackIconWithNumPath(int) {
    NOT_BUILT();
    return {};
}
bool CardMgr::CanShowCardMain() {
    NOT_BUILT();
    return false;
}
bool CardMgr::HaveBadge(int) {
    NOT_BUILT();
    return false;
}
bool CardMgr::IsBadgeDownloaded() {
    NOT_BUILT();
    return false;
}
void CardMgr::SetBadgeDownloaded() { NOT_BUILT(); }
bool CardMgr::IsDownloaded(int) {
    NOT_BUILT();
    return false;
}
void CardMgr::SetDownloaded(int) { NOT_BUILT(); }
int CardMgr::GetSeasonId() {
    NOT_BUILT();
    return 0;
}
int CardMgr::GetCurPeriodId() {
    NOT_BUILT();
    return 0;
}
std::vector<const CardVo*> CardMgr::GetCards() {
    NOT_BUILT();
    return {};
}
std::vector<CardDeckData> CardMgr::GetCurSeasonDecks() {
    NOT_BUILT();
    return {};
}
std::string CardMgr::GetDeckThemePath(int) {
    NOT_BUILT();
    return {};
}
std::string CardMgr::GetCardPackIconPath(int) {
    NOT_BUILT();
    return {};
}
void CardMgr::Init() { NOT_BUILT(); }
void CardMgr::InitDownloadedSeasonList() { NOT_BUILT(); }
void CardMgr::CheckCardRes() { NOT_BUILT(); }
void CardMgr::CheckBadgeRes() { NOT_BUILT(); }
void CardMgr::CheckCardPackReissue() { NOT_BUILT(); }
void CardMgr::CheckProfileCardData() { NOT_BUILT(); }
std::string CardMgr::GetOpenCardAlertPath() {
    NOT_BUILT();
    return "Prefabs_remote/UI/Card/Common/OpenCardPackAlert";
}
void CardMgr::ShowOpenCardPackAlert(const RewardConfigSet&, int, Callback<> endCallback, bool) {
    NOT_BUILT();
    endCallback();
}
void CardMgr::ShowOpenCardPackAlert(const RewardConfig&, int) { NOT_BUILT(); }
void CardMgr::CheckCompleteDeckNotify(Callback<> next) {
    NOT_BUILT();
    next();
}
bool CardMgr::OpenCardPackInRewardBox(Ref<BaseAlert>, const std::vector<int>&, Vec3, Callback<>, Callback<>) {
    NOT_BUILT();
    return false;
}
std::string CardMgr::GetCardPackItemWithNumPath() {
    NOT_BUILT();
    return {};
}
std::string CardMgr::GetCardPackSimpleDesc(int) {
    NOT_BUILT();
    return {};
}
void CardMgr::ShowReceiveCard() { NOT_BUILT(); }

FIELDS(CardBadge);
void CardBadge::Refresh(int, int, bool, Callback<bool>) { NOT_BUILT(); }
int CardMgr::GetBadgeIdThisCollect() {
    NOT_BUILT();
    return 0;
}
FIELDS(ShowBadgeAlert);
void ShowBadgeAlert::Preload(int, ResQueue&) { NOT_BUILT(); }
void ShowBadgeAlert::Init(int, Ref<UserSettingAlert>, Callback<>) { NOT_BUILT(); }
void CardMgr::OnReceiveCard(const std::vector<std::string>&) { NOT_BUILT(); }

ACTIVITY_NOT_BUILT(ActivityType::CardGift);

int CardMgr::GetDailyRemainSendTimes() {
    NOT_BUILT();
    return 0;
}
bool CardMgr::CanResetSendTimes() {
    NOT_BUILT();
    return false;
}
bool CardMgr::CanSendCard(int) {
    NOT_BUILT();
    return false;
}
int CardMgr::GetDailyMaxSendTimes() {
    NOT_BUILT();
    return 0;
}
void CardMgr::ConsumeSendTimes() { NOT_BUILT(); }
bool CardMgr::CanRequestCard() {
    NOT_BUILT();
    return false;
}
void CardMgr::UpdateRequestState() { NOT_BUILT(); }
int64_t CardMgr::GetNextRequestTime() {
    NOT_BUILT();
    return 0;
}
void CardMgr::ConsumeRequestTimes() { NOT_BUILT(); }
void CardMgr::GetTeamMemberDatas(Callback<const std::vector<TeamMemberData>*, bool> callback) {
    NOT_BUILT();
    callback(nullptr, false);
}
void CardMgr::SendCardInTeamChat(int, const TeamMemberData&) { NOT_BUILT(); }
void CardMgr::SendCardInCardDetail(int, const TeamMemberData&) { NOT_BUILT(); }
void CardMgr::SendCard(int, const TeamMemberData&) { NOT_BUILT(); }
void CardMgr::OnSendCardSuccess(int) { NOT_BUILT(); }
bool CardMgr::TryBuildReceiveCardDataFromFirebaseStr(const std::string&, std::vector<int>&, ReceiveCardData&) {
    NOT_BUILT();
    return false;
}
std::vector<ReceiveCardData> CardMgr::ApplyPendingReceiveCards(int) {
    NOT_BUILT();
    return {};
}
void CardMgr::OnReceiveCardAlertClosed() { NOT_BUILT(); }
void CardMgr::OnReceiveCardShowLoadFailed(const std::string&) { NOT_BUILT(); }
void CardMgr::RequestCard(int) { NOT_BUILT(); }
void CardMgr::OnRequestCardSuccess(bool, int) { NOT_BUILT(); }
