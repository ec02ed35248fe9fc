#include "engine/core/Fault.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/RewardLayerU.h"

namespace RewardU {

std::string PopUpRewards(std::string_view, Ref<Node>, Vec3, float, float, bool) {
    NOT_BUILT();
    return {};
}
std::string PopUpRewards(const RewardConfigSet&, Ref<Node>, Vec3, float, float, bool) {
    NOT_BUILT();
    return {};
}
std::string PopUpRewards_WeekGift(const RewardConfigSet&, Ref<Node>, Vec3, float, float, bool) {
    NOT_BUILT();
    return {};
}
std::string PopUpSingleReward(const RewardConfig&, Ref<Node>, Vec3, float, bool, float) {
    NOT_BUILT();
    return {};
}
std::string PopUpRewards2(const RewardConfigSet&, Ref<Node>, Vec3, float, float, float, bool, float, bool,
                          Callback<> endCallback) {
    NOT_BUILT();
    endCallback();
    return {};
}
std::string PopUpRewards3(const RewardConfigSet&, Ref<Node>, Vec3, float, float, float, bool) {
    NOT_BUILT();
    return {};
}
std::string PopUpBoxRewards(const RewardConfigSet&, Ref<Node>, Vec3, float, float, float, bool, float) {
    NOT_BUILT();
    return {};
}
std::string PopUpBoxRewards2(const RewardConfigSet&, Ref<Node>, Vec3, float, float, float, bool, float, bool,
                             Callback<> endCallback) {
    NOT_BUILT();
    endCallback();
    return {};
}

}

void RewardLayerU::ForbidHomeClicks() { NOT_BUILT(); }
void RewardLayerU::OpenShopTab() { NOT_BUILT(); }
void RewardLayerU::FinishHelpRewards() { NOT_BUILT(); }
