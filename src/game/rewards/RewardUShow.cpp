// The ways to show a reward that has been granted: the flight window, and the opening of card packs.
#include "game/core/DebugEx.h"
#include "game/events/card/CardMgr.h"
#include "game/rewards/RewardFlyAlert.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/windows/UIMgr.h"

#include <deque>

namespace {

constexpr std::string_view kNothingToFly = "没有奖励时候不要进入播放飞奖励的逻辑！";
constexpr std::string_view kNothingToFly2 = "没有奖励时候不要进入播放飞奖励的逻辑 2！";

// One request to the flight window. The window flies one at a time, so a request made while it flies waits here
// rather than being refused, which would leave its caller waiting for ever.
struct FlightRequest {
    // Exactly one of the three payloads is used. `opened` looks at `single` first, then at isList
    // to choose between `list` and `groups`.
    std::optional<CommonRewardConfig> single;
    std::vector<CommonRewardConfig> list;
    RewardFlyConfigSet groups;
    bool isList = false;
    bool isMainRewardFly = false;
    SingleRewardType rewardType = SingleRewardType::Normal;
    UIOrder order = UIOrder::Alert1;
    bool isPushed = false;
    std::optional<Vec3> propPos;
    Callback<> finishCallback;
};

// Made on first use and shared by every FlyReward and PushFlyReward call, which is what keeps the
// flights in the order they were asked for.
std::deque<FlightRequest>& Waiting() {
    static std::deque<FlightRequest> waiting;
    return waiting;
}

// Needs a window manager; TryOpenNext tests for one before calling this.
bool IsFlightWindowBusy() { return UIMgr::Instance()->HoldsKey(RewardU::kRewardFlyAlertKey); }

void Open(FlightRequest request) {
    // Without a window manager (between scenes) nothing can fly, but the caller still goes on.
    if (!UIMgr::Instance()) return request.finishCallback();
    // Keeps a copy of the whole request, because the window may arrive after Open has returned.
    const auto opened = [request](Ref<RewardFlyAlert> window) {
        if (!window) return request.finishCallback();
        // Given before InitUI, so that the position is in place when InitUI runs.
        if (request.propPos) window->SetPropPos(request.propPos->x, request.propPos->y, request.propPos->z);
        if (request.single) return window->InitUI(*request.single, request.finishCallback, request.rewardType);
        if (!request.isList) return window->InitUI(request.groups, request.finishCallback, request.rewardType);
        window->InitUI(request.list, request.finishCallback, request.rewardType, request.isMainRewardFly);
        const Ref<Node> parent = window->node->Parent();
        // Only a list flight in the scene layer is moved, and only if its parent has at least
        // three children. Index 1 puts it right after the first child.
        if (request.order == UIOrder::SceneUI && parent && parent->ChildCount() > 2) window->node->SetSiblingIndex(1);
    };
    // A window that never arrives still ends its request, and lets the next one fly.
    const auto failed = [callback = request.finishCallback](const std::string&) {
        // The caller goes on first and the next flight opens after that, so a request made inside
        // the callback joins the queue before the second call looks at it.
        callback();
        RewardU::OnFlyRewardAlertFinished();
    };
    AlertOptions options{
        .uiOrder = request.order, .openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = Unowned(failed)};
    const AlertOpened onOpened = UIMgr::Opened<RewardFlyAlert>(Unowned(opened));
    if (request.isPushed)
        UIMgr::Instance()->PushAlertQueue(RewardU::kRewardFlyAlertKey, onOpened, std::move(options));
    else
        UIMgr::Instance()->ShowAlert(RewardU::kRewardFlyAlertKey, onOpened, std::move(options));
}

// Opens the oldest waiting request when the window is free.
void TryOpenNext() {
    // A missing window manager does not hold a request back; Open then simply runs its
    // finishCallback.
    if (Waiting().empty() || (UIMgr::Instance() && IsFlightWindowBusy())) return;
    // Taken off the queue before Open, whose callback may run at once and make a new request. With
    // the entry still in front, that nested call would open it a second time.
    FlightRequest next = std::move(Waiting().front());
    Waiting().pop_front();
    Open(std::move(next));
}

// Even with a free window a request goes through the queue, so it cannot overtake an older one.
void Request(FlightRequest request) {
    Waiting().push_back(std::move(request));
    TryOpenNext();
}

// True means that finishCallback has already run, so the caller must return without queuing
// anything. Three groups of 0 rewards give true; a single reward in one of them gives false.
bool HasNothingToFly(const RewardFlyConfigSet& groups, const Callback<>& finishCallback) {
    if (groups.flyConfigList.empty()) {
        DebugEx::LogError(kNothingToFly);
        finishCallback();
        return true;
    }
    const bool allEmpty = std::ranges::all_of(
        groups.flyConfigList, [](const RewardFlyConfig& group) { return group.rewardConfigSet.Count() == 0; });
    if (!allEmpty) return false;
    DebugEx::LogError(kNothingToFly2);
    finishCallback();
    return true;
}

}

namespace RewardU {

void FlyReward(const std::vector<CommonRewardConfig>& flyRewards, UIOrder order, Callback<> finishCallback,
               bool isMainRewardFly) {
    // An empty list is logged, yet the caller's callback still runs so that its flow goes on.
    if (flyRewards.empty()) {
        DebugEx::LogError(kNothingToFly);
        return finishCallback();
    }
    Request({.list = flyRewards,
             .isList = true,
             .isMainRewardFly = isMainRewardFly,
             .order = order,
             .finishCallback = std::move(finishCallback)});
}

void FlyReward(const std::vector<CommonRewardConfig>& flyRewards, Vec3 propPos, Callback<> finishCallback) {
    if (flyRewards.empty()) {
        DebugEx::LogError(kNothingToFly);
        return finishCallback();
    }
    Request({.list = flyRewards, .isList = true, .propPos = propPos, .finishCallback = std::move(finishCallback)});
}

// One reward flies from where the window's cells stand by default, whatever its kind.
void FlyReward(const CommonRewardConfig& flyReward, Callback<> finishCallback) {
    Request({.single = flyReward, .finishCallback = std::move(finishCallback)});
}

void FlyReward(const RewardFlyConfigSet& flyConfigSet, Callback<> finishCallback, SingleRewardType rewardType) {
    // Has to come before the move on the next line, because the check may need to run the callback
    // itself.
    if (HasNothingToFly(flyConfigSet, finishCallback)) return;
    Request({.groups = flyConfigSet, .rewardType = rewardType, .finishCallback = std::move(finishCallback)});
}

// Wraps the set as one group, so an empty set meets the same check as empty groups do.
void FlyReward(const RewardConfigSet& rewards, Callback<> finishCallback) {
    RewardFlyConfigSet groups;
    groups.Add(rewards);
    FlyReward(groups, std::move(finishCallback), SingleRewardType::Normal);
}

void PushFlyReward(const RewardFlyConfigSet& flyConfigSet, Callback<> finishCallback) {
    if (HasNothingToFly(flyConfigSet, finishCallback)) return;
    Request({.groups = flyConfigSet, .isPushed = true, .finishCallback = std::move(finishCallback)});
}

// Waiting requests move on only through this call or a new request, so it has to come after the
// window's key is free again.
void OnFlyRewardAlertFinished() { TryOpenNext(); }

// Leaves out the flight in progress, which was taken off the queue before it opened.
int PendingFlyRewardCount() { return int(Waiting().size()); }

void PlayOpenCardPack(const RewardConfigSet& rewards, Callback<> showCallback, Callback<> endCallback,
                      bool autoCheckDeckCompleted) {
    constexpr float kPerEntry = 15.0f / 60, kBase = 0.5f;
    // An empty set goes straight to its end: endCallback runs at once and showCallback not at all.
    if (rewards.Count() < 1) return endCallback();
    const auto open = [=] {
        CardMgr::Instance()->ShowOpenCardPackAlert(rewards, 1, endCallback, autoCheckDeckCompleted);
        showCallback();
    };
    // The wait grows with the number of entries: three of them give 3 * 0.25 + 0.5 = 1.25 seconds.
    Delay(rewards.Count() * kPerEntry + kBase, Unowned(open));
}

void PlayOpenCardPack(const RewardConfig& reward) {
    // Equals the wait of the overload above for one entry, 0.25 + 0.5.
    constexpr float kWait = 0.75f;
    if (reward.itemId <= 0) return;
    Delay(kWait, Unowned([reward] { CardMgr::Instance()->ShowOpenCardPackAlert(reward, 1); }));
}

}
