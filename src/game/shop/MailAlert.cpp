/*
 * Fills a reward window either from data held by the game or from a server mail string, then
 * grants the rewards when the player takes them. The fillers store a callback and a parsed reward
 * set, and RefreshReward draws the set. OnGet and OnCloseBtn both end the window by answering the
 * callback once and letting the main scene's pop-up queue go on, either at once or when the reward
 * flight ends. A separate group of functions remembers the last collected server mail per account,
 * so that a copy of it still held can be recognised and emptied.
 */
#include "game/shop/MailAlert.h"

#include "engine/core/Format.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidNotes.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/events/merge/MergeU.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerServer.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <algorithm>

// The nodes bound here may be absent from a layout, so each use below tests its pointer first.
FIELDS(MailAlert, OPTIONAL(getBtn), OPTIONAL(msgTex), OPTIONAL(coinOnly), OPTIONAL(coinOnlyTex), OPTIONAL(rewards),
       OPTIONAL(rewardContent), OPTIONAL(root), HANDLER(OnGet));

namespace {

constexpr float kRewardCellScale = 0.54f;

// While no merge event is open the cells take the Merge look; otherwise the open event chooses it.
SingleRewardType RewardCellLook() {
    const ActivityType merge = MergeU::GetCurOpenMerge();
    return merge == ActivityType::None ? SingleRewardType::Merge : MergeU::GetSingleRewardTypeByMergeType(merge);
}

}

// Zero means "leave the scale alone" and is returned from a height of 1920 up. Below that the
// scale runs from 0.8 at 1440 or less to almost 1: a height of 1680 gives t = 0.5 and so 0.9.
float MailAlert::FitScale(int h) {
    if (h > 1919) return 0;
    const float t = std::clamp(float(h - 1440) / 480, 0.0f, 1.0f);
    return 0.8f + 0.2f * t;
}

void MailAlert::OnStart() {
    BaseAlert::OnStart();
    if (getBtn) getBtn->SetOnClick({this, &MailAlert::OnGet});
    if (const float scale = FitScale(ScreenU::ds_height()); scale > 0 && root) root->SetLocalScale(scale);
}

// ---- Filling

void MailAlert::SetRechargeReissueData(std::string_view productName, std::string_view text, std::string_view rewardStr,
                                       bool isPicked, Answer callback) {
    SetRechargeReissueData(productName, text, RewardConfigSet::ParseStr(rewardStr), isPicked, std::move(callback));
}

// The text overload ends up here too, so the event is sent once per fill whichever one is called.
void MailAlert::SetRechargeReissueData(std::string_view productName, std::string_view text,
                                       const RewardConfigSet& rewardSet, bool isPicked, Answer callback) {
    EventMgr::RuvEvent2("RechargeReissue", productName);
    Fill(productName, text, rewardSet, isPicked, std::move(callback));
}

void MailAlert::SetUnclaimedReissueData(std::string_view name, std::string_view text, std::string_view rewardStr,
                                        bool isPicked, Answer callback) {
    Fill(name, text, RewardConfigSet::ParseStr(rewardStr), isPicked, std::move(callback));
}

void MailAlert::SetUnclaimedReissueData(std::string_view name, std::string_view text, const RewardConfigSet& rewardSet,
                                        bool isPicked, Answer callback) {
    Fill(name, text, rewardSet, isPicked, std::move(callback));
}

void MailAlert::SetHelpSceneData(std::string_view name, std::string_view text, const RewardConfigSet& rewardSet,
                                 bool isPicked, Answer callback) {
    Fill(name, text, rewardSet, isPicked, std::move(callback));
}

// Passing isPicked as true makes the window display only: PickRewards then grants nothing, while
// closing still plays the flight.
void MailAlert::Fill(std::string_view name, std::string_view text, std::optional<RewardConfigSet> rewardSet,
                     bool isPicked, Answer callback) {
    _isServerMail = false;
    _mailName = name;
    _callback = std::move(callback);
    _isPicked = isPicked;
    if (msgTex) msgTex->SetTextStr(text);
    _rewardCfgSet = std::move(rewardSet);
    RefreshReward();
}

// A mail reads as a kind, '1' or '2', then '|', then the reward text. The kind picks the message.
// The callback is stored before the checks, so a malformed mail closes the window and still
// answers, instead of leaving the caller waiting.
void MailAlert::SetMailData(std::string_view mail, Answer callback) {
    _isServerMail = true;
    _mailName.clear();
    _callback = std::move(callback);
    mailStr = mail;
    const char kind = mail.empty() ? '\0' : mail[0];
    if (mail.size() < 2 || (kind != '1' && kind != '2')) return OnCloseBtn();
    if (msgTex) msgTex->SetTextStr(LanguageMgr::GetText(kind == '1' ? "2003213" : "2003214"));
    if (mail[1] != '|') return OnCloseBtn();
    _rewardCfgSet = RewardConfigSet::ParseStr(mail.substr(2));
    RefreshReward();
}

// A set holding nothing but one gold coin entry uses the coin panel with its count as text; any
// other non-empty set gets one cell per reward. An empty or missing set hides both panels.
void MailAlert::RefreshReward() {
    const bool hasRewards = _rewardCfgSet && !_rewardCfgSet->rewardConfigList.empty();
    const bool onlyCoins =
        hasRewards && _rewardCfgSet->Count() == 1 && _rewardCfgSet->rewardConfigList.front().itemId == ItemId::GoldCoin;
    if (coinOnly) coinOnly->SetActive(onlyCoins);
    if (rewards) rewards->SetActive(hasRewards && !onlyCoins);
    if (onlyCoins && coinOnlyTex)
        coinOnlyTex->SetTextStr(NumberU::GetHumenReadStr(_rewardCfgSet->rewardConfigList.front().rewardCount));
    if (!hasRewards || onlyCoins || !rewardContent) return;
    AddNeedUnloadPath(RewardU::kSingleRewardPath);
    for (const RewardConfig& reward : _rewardCfgSet->rewardConfigList) {
        // The reward is captured by value, so a cell's data does not depend on the set staying
        // unchanged until its node is made. If no node comes, the path is unloaded here.
        ResU::Instantiate(RewardU::kSingleRewardPath, rewardContent,
                          {this, [reward](const std::string& path, Ref<Node> made) {
                               if (!made) return ResU::UnloadAsset(path);
                               made->SetLocalScale(kRewardCellScale);
                               if (const Ref<SingleReward> cell = made->GetComponentInChildren<SingleReward>())
                                   cell->SetData(reward, RewardCellLook(), {}, 0, true);
                           }});
    }
}

// ---- The cloud's mail, once collected

namespace {

// One key holds one note, so noting another mail replaces the previous one.
constexpr std::string_view kCollectedKey = "ServerMailCollected";

// Whose mail it was, and the mail.
std::string CollectedNote(std::string_view mail) { return PlayerServer::SocialAccountId() + "\n" + std::string(mail); }

}

// The local note matches on account and full mail text. The save gets a note only when something
// follows the '|', and its time is kept at 1 or more.
void MailAlert::NoteServerMailCollected(std::string_view mail) {
    PrefsU::SetString(kCollectedKey, CollectedNote(mail));
    // In the save too, which the account's other device meets with the copy this one sends.
    if (mail.size() > 2 && mail[1] == '|')
        PlayerData::NoteRunPaid(ActivityType(PaidNotes::kServerMailKind), std::string(mail.substr(2)),
                                PaidNotes::PartOf(mail), std::max<int64_t>(1, TimeU::Now()));
}

// An empty mail is refused first, so it can't count as collected. The same text under another
// account doesn't match.
bool MailAlert::IsServerMailCollected(std::string_view mail) {
    return !mail.empty() && PrefsU::GetString(kCollectedKey) == CollectedNote(mail);
}

void MailAlert::ForgetCollectedServerMail() { PrefsU::DeleteKey(kCollectedKey); }

// Empties the mail in the server data when it is the one already noted for this account; any other
// mail stays.
void MailAlert::DropCollectedFromTakenCopy() {
    if (IsServerMailCollected(PlayerServer::GetData("kMailStr").AsText())) PlayerServer::SetData("kMailStr", "");
}

// ---- Getting and closing

void MailAlert::PickRewards() {
    // The flag is set before the grant, so a further call gives nothing more.
    if (!_rewardCfgSet || _rewardCfgSet->rewardConfigList.empty() || _isPicked) return;
    _isPicked = true;
    RewardU::PickReward(*_rewardCfgSet);
    const int coins = RewardU::PeekReward_TotalCoin(*_rewardCfgSet);
    // Only sets worth at least one coin are reported: a reissue named "pack" with 500 coins sends
    // "pack_500".
    if (coins >= 1) {
        const std::string from = _isServerMail ? PlayerData::MailStr().substr(0, 1) : _mailName;
        EventMgr::RuvEvent("Coin_Acquire", "K5", Format("{0}_{1}", from, coins));
    }
}

// The callback is moved out before it runs, so it is called at most once, even if it leads back
// into this window.
void MailAlert::Answer_(bool got) {
    if (Answer callback = std::exchange(_callback, {})) callback(got);
}

// The grant comes before the answer, so the callback runs with the rewards already given, and the
// flight starts last.
void MailAlert::OnGet() {
    if (IsClosed()) return;
    BaseAlert::OnCloseBtn();
    PickRewards();
    Answer_(true);
    FlyRewards();
}

void MailAlert::OnCloseBtn() {
    if (IsClosed()) return;
    BaseAlert::OnCloseBtn();
    // Closing without taking grants nothing. Rewards marked as picked beforehand still fly, and
    // that flight then carries the queue on; otherwise the queue is told directly.
    if (_isPicked) {
        PickRewards();
        Answer_(false);
        FlyRewards();
        return;
    }
    Answer_(false);
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

// A mail without rewards still lets the pop-up queue go on.
void MailAlert::FlyRewards() {
    if (!_rewardCfgSet || _rewardCfgSet->rewardConfigList.empty())
        return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    RewardFlyConfigSet flights;
    flights.Add(*_rewardCfgSet);
    // The queue goes on only once the flight reports its end. The lambda captures nothing, so it
    // needs nothing from this window, which is already closing.
    RewardU::FlyReward(flights, Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }),
                       SingleRewardType::Normal);
}
