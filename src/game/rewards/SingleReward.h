// One reward's picture, with its count or time, which flies to the bar or button that counts its item.
//
//     cell->SetData(reward, SingleRewardType::Normal, {this, &Win::OnArrived}, 0, true);   flies at once
//     cell->SetData(reward, SingleRewardType::Box, {}, 0, true); ... cell->BoxClicked();   flies when told
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/config/RewardConfig.h"

class Animator;
class CanvasGroup;
class Image;
class Skeleton;
class TextLabelEx;

// How a window presents the cell. Normal, CoinClone and CardReward fly by themselves once dressed.
ENUM(SingleRewardType, None = 0, Normal = 1, CoinClone = 2, Box = 3, Spin = 4, SpinJackpot = 5, CollectActivity = 6,
     CollectActivityReward = 7, NewFriendTask = 8, NewFriendTaskReward = 9, Merge = 10, Merge2 = 11, Merge3 = 12,
     Return = 13, CardReward = 14, CardBoxReward = 15, Merge4 = 16, LevelPass = 17, Merge5 = 18, HelpRewards = 19,
     Merge6 = 20, TeamBattle = 21, TeamTournament = 22);

class SingleReward final : public Component {
public:
    static constexpr float GetRoughHeight() { return 300; }
    static constexpr bool IsMergeSingleReward(SingleRewardType type) {
        using enum SingleRewardType;
        return type == Merge || type == Merge2 || type == Merge3 || type == Merge4 || type == Merge5 || type == Merge6;
    }

    Ref<Node> root;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> coinObj;
    Ref<Skeleton> coinSpine;
    Ref<Skeleton> coinShadowSpine;
    Ref<Node> normalCoin;
    Ref<Image> coinIcon;
    Ref<Node> starObj;
    Ref<Image> starIconImg;
    Ref<Node> itemObj;
    Ref<Image> itemIconImg;
    Ref<TextLabelEx> itemNumText;
    Ref<TextLabelEx> lifeNumText;
    Ref<Node> itemEndlessObj;
    Ref<Node> itemEndlessIcon;
    Ref<TextLabelEx> itemTimeText;
    Ref<TextLabelEx> coinNumText;
    Ref<TextLabelEx> jackpotCoinNumText;
    Ref<TextLabelEx> moreCoinNumText;
    Ref<Animator> animator;
    // A gift box's or chest's cell stands on a tile with its item's name under it until it flies.
    Ref<Node> boxFace;
    Ref<TextLabelEx> nameText;
    // A single item's name where its count is left off, in a new player's task.
    Ref<TextLabelEx> itemNameText;

    int itemId = 0;
    int itemNumValue = 0;
    int64_t itemTime = 0;

    // Returns the path of the picture that it loaded, which it releases when destroyed.
    std::string SetData(const RewardConfig& reward, SingleRewardType rewardType, Callback<> flyCallback, float delay,
                        bool isBirthScale);
    std::string SetData(int itemId, int itemNum, int64_t rewardTime);
    // Takes over another cell's reward and flight, without dressing or showing anything.
    void CopyData(Ref<SingleReward> other);

    void SetRootScale(float scale) { SetRootScale(Vec3(scale)); }
    void SetRootScale(Vec3 scale);
    // Lasts until the cell is next switched off.
    void SetEndScale(float scale);
    void SetItemIcon(Sprite sprite);
    void SetFlyCallback(Callback<> callback) { flyCallback = std::move(callback); }
    void SetRewardOpacity(float alpha);
    void RunFadeInAction(float time);
    void FlyToEndPos_bezier(Vec3 endPos, float bezierTime);

    // The flight that fits the item, to the target found when the cell was dressed.
    void RewardFly();
    // A tapped cell of a gift box flies a moment later.
    void BoxClicked();
    // A window that takes the cell over from a gift box shows the item alone, without its tile and name there.
    void LeaveTheBox() { ShowBoxFace(false); }
    void Reset();

    Ref<Node> Target() const { return target; }
    const Callback<>& FlyCallback() const { return flyCallback; }
    const std::optional<RewardConfig>& RewardCfg() const { return rewardCfg; }
    float CurDelay() const { return curDelay; }
    bool IsNormal() const { return isNormal; }
    bool IsBirthScale() const { return isBirthScale; }
    SingleRewardType CurRewardType() const { return curRewardType; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowBoxFace(bool shown);
    // Dressing, by the item's kind.
    bool DressItem(int n);
    // The count of an item: in the frame of an event's or a card's reward, otherwise as a number.
    void ShowCount();
    void DressCoin(int n);
    void DressLife(int n, bool isMaxLife);
    void DressProfileItem(int n);
    void DressBpProfileItem();
    void FinishByType(int n, bool pictureStarted);
    void ShowTimeText();
    void LoadItemPicture(const std::string& path, bool nativeSize, float scale = 1);
    void Appear(int skipSet, float lightTime);
    void ShowLight(std::string_view path, float seconds);

    // Flights: each ends by hiding the cell, calling back and announcing the arrival.
    void FindTarget();
    void FindLevelTarget();
    void FlyPropToTarget();
    void FlyPropToTarget_NotBox();
    void FlyPropToTarget_IsBox();
    void FlyPropToBtnTarget();
    void FlyLifeToTarget();
    void FlyStarToTarget();
    void FlyStarWithTrails(Ref<Node> first, Ref<Node> second);
    void FlyCoinToTarget();
    Routine FlyCoin();
    void ShowFlyCoinTxt(Ref<Node> text);
    void MakeCoinCopy(int index, Ref<Node> text, Ref<Node> copyTemplate);
    void ArrivePlain(Ref<Node> addedCanvas);

    bool useEndScale = false;
    float endScale = 1;
    Ref<Node> target;
    Callback<> flyCallback;
    std::optional<RewardConfig> rewardCfg;
    float curDelay = 0;
    bool isNormal = true;
    bool isBirthScale = true;
    SingleRewardType curRewardType = SingleRewardType::None;
    bool _isMainUIRootHide = false;
    std::string resPath;

    COMPONENT(SingleReward, Component);
};
