/*
 * Shows one reward as an icon with a count or a time, and flies an item's icon to its target on
 * screen. OneReward chooses labels and icon by the kind of item and holds the path of the loaded
 * icon until another replaces it or the node is destroyed. ItemAddAlert takes its data in InitUI,
 * starts the flight in OnStart and ends in Arrive, where the alert closes, the target pulses and
 * the caller's callback runs.
 */
#include "game/rewards/OneReward.h"

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/core/DebugEx.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/StringEx.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(OneReward, REQUIRED(root), OPTIONAL(canvasGroup), REQUIRED(itemObj), REQUIRED(itemIconImg),
       REQUIRED(itemNumText), REQUIRED(lifeNumText), REQUIRED(itemEndlessObj), REQUIRED(itemEndlessIcon),
       REQUIRED(itemTimeText));
FIELDS(ItemAddAlert, REQUIRED(imgIcon));

void OneReward::SetData(int id, int num, int64_t time) {
    itemId = id;
    itemNum = num;
    itemTime = time;
    const bool timed = itemTime >= 1;
    const auto showTime = [this] {
        itemEndlessObj->SetActive(true);
        itemEndlessIcon->SetActive(false);
        itemTimeText->SetTextStr(RewardU::GetRewardsShowTime(itemTime));
    };
    // Lives have a label of their own. Five lives without a time show "5", a count below 1 shows
    // no text, and a time of 1 or more replaces the count.
    if (itemId == ItemId::Life) {
        itemNumText->node->SetActive(false);
        lifeNumText->node->SetActive(!timed);
        // Switched off first because the same node can be filled again: a time from the previous
        // reward would otherwise stay visible beside a count.
        itemEndlessObj->SetActive(false);
        if (timed)
            showTime();
        else
            lifeNumText->SetTextStr(itemNum < 1 ? "" : NumberU::GetHumenReadStr(itemNum));
        return Load(ResU::GetLoadItemIdSpritePath(itemId, itemNum, int(itemTime)));
    }
    if (itemId == ItemId::GoldCoin) {
        for (const auto& label : {itemNumText, lifeNumText}) label->node->SetActive(false);
        itemEndlessObj->SetActive(false);
        return Load(ResU::GetLoadSpriteFromAtlasPath("Common_Icon", "Icon_CoinMore"));
    }
    const bool isStartBooster = ItemU::IsLevelStartBoosterItem(itemId);
    if (ItemU::IsLevelBoosterItem(itemId) || itemId == ItemId::Item_SuperColor || isStartBooster) {
        lifeNumText->node->SetActive(false);
        // Of these items only a start booster can show a time. For the others the time is ignored,
        // so a count of 3 shows "x3" even if a time is given.
        const bool showsTime = isStartBooster && timed;
        itemEndlessObj->SetActive(false);
        itemNumText->node->SetActive(!showsTime);
        if (showsTime)
            showTime();
        else
            itemNumText->SetTextStr("x" + NumberU::GetHumenReadStr(itemNum));
        return Load(isStartBooster ? ResU::GetLoadItemIdSpritePath(itemId, itemNum, int(itemTime))
                                   : ResU::GetLoadItemSpritePath(itemId, itemNum, false));
    }
    // Labels and icon stay as the previous call left them, though the three item fields already
    // hold the new values.
    DebugEx::LogErrorFormat("暂不支持的道具！itemId:{0}", itemId);
}

void OneReward::Load(std::string path) {
    if (path.empty()) return;
    // The old asset is released before `resPath` is overwritten, since its path is known nowhere
    // else here. An empty new path returns earlier and keeps the current icon.
    if (!resPath.empty() && resPath != path) ResU::UnloadAsset(resPath);
    resPath = std::move(path);
    // The image stays disabled until the new sprite has arrived, so that the old one is not seen
    // with the new labels.
    itemIconImg->SetEnabled(false);
    ResU::LoadSpriteFromPath(itemIconImg, resPath, {itemIconImg, [image = itemIconImg] { image->SetEnabled(true); }});
}

void OneReward::OnDestroy() {
    // The exchange empties `resPath`, so a second call releases nothing.
    if (!resPath.empty()) ResU::UnloadAsset(std::exchange(resPath, {}));
}

// Must run before OnStart, which loads the icon and looks up the target from these fields.
void ItemAddAlert::InitUI(const ItemAddConfig& data) {
    atlasName = data.atlasName;
    imgName = data.imgName;
    targetName = data.targetName;
    callback = data.addCallback;
}

void ItemAddAlert::OnStart() {
    BaseAlert::OnStart();
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(imgIcon, atlasName, imgName));
    const Ref<Node> target = Scenes::Find(targetName);
    // Without a target there is no flight, but the callback still runs, so a caller waiting for it
    // goes on.
    if (!target) {
        OnCloseBtn();
        return callback();
    }
    const Ref<Camera> camera = UIMgr::Instance()->uiCamera;
    const Vec3 end =
        camera ? camera->ScreenToWorldPoint(camera->WorldToScreenPoint(target->Position())) : target->Position();
    const Vec3 start = node->Position();
    // The bend lies 30% of the way on the straight line to the end: from (0, 0) to (10, 20) it is
    // (3, 6). The icon therefore flies straight in x and y.
    const Vec3 bend{start.x + 0.3f * (end.x - start.x), start.y + 0.3f * (end.y - start.y), start.z};
    const auto place = [this, start, bend, end](float t) {
        node->SetPosition(BezierU::CalculateCubicBezierPoint(t, start, bend, end));
    };
    // InBack first takes t below 0, so the icon draws back from the target before it flies there.
    Tween::Float(0, 1, 0.5f, {this, place}).SetEase(Ease::InBack).SetTarget(node).OnComplete({this, [this, target] {
                                                                                                  Arrive(target);
                                                                                              }});
    Tween::Scale(node, 0.4f, 1);
}

void ItemAddAlert::Arrive(Ref<Node> target) {
    OnCloseBtn();
    // The callback is copied because the alert is already closing; the sequence below then needs
    // only the copy and the target.
    const Callback<> then = callback;
    if (!target) return then();
    // The pulse is relative to the target's own scale: a target at 2 goes to 1.8 and back to 2.
    const float scale = target->LocalScale().x;
    Tween::Sequence()
        .Append(Tween::Scale(target, 0.9f * scale, 0.1f))
        .Append(Tween::Scale(target, scale, 0.1f))
        .AppendCallback(Unowned([then] { then(); }))
        .SetTarget(target);
}
