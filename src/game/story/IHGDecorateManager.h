// What the screens see of a story room: its decoration manager, and through it the single decorations. A room's
// root carries one manager, of the classic kind or the new style of the first room.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/config/HelpGameConfig.h"
#include "game/core/Payload.h"
#include "game/resources/ResQueue.h"

class ButtonEx;
class HGSceneTalk;
class Node;
class IHGDecorateManager;

class IHGSingleDecoration {
public:
    virtual ~IHGSingleDecoration() = default;
    virtual void PreloadBeforShow(ResQueuePtr queue) = 0;
    virtual void PlaySoundOnStart(bool isHadDecorated, bool isInit) = 0;
    virtual void InitData_DecorationTaskVo(const DecorationTaskVo& vo, Ref<IHGDecorateManager> manager) = 0;
    virtual HelpGameDecorateType DecorateType() const = 0;
    virtual Ref<ButtonEx> DecorationBtn() const = 0;
    // Returns the seconds that the reveal takes.
    virtual float PlayDecorationAction() = 0;
    virtual void UnloadOldRes() = 0;
    virtual void HideDecorateButton(int animType) = 0;
    virtual Vec3 GetDecorateBtnGlobalPos() const = 0;
    virtual Vec3 GetEnergyStartPosToProgressBar() = 0;
    virtual int DecorationId() const = 0;
};

class IHGDecorateManager {
public:
    virtual ~IHGDecorateManager() = default;
    virtual Ref<IHGSingleDecoration> GetDecorationBtnScriptByID(int decorationid) const = 0;
    // The button of the open task with the smallest id.
    virtual Ref<ButtonEx> GetGuideFingerBtn() const = 0;
    virtual void HideCurDecorationBtn(int animType, int decorationid, bool isAllDecorateOver) = 0;
    // Takes the payload of "HelpGame_DecorateBtnClicked": button position, decoration id, price.
    virtual void OnDecoratonBtnClicked(const Payload& obj) = 0;
    virtual float PlayDecorationAction(int decorationid) = 0;
    virtual void ShowNextDecorate(bool isNeedAni, bool isInit) = 0;
    virtual void StopAllDecorationsSound() = 0;
    virtual void ExitHelpModule() = 0;
    virtual Ref<Node> gameObject() const = 0;
    virtual std::vector<Ref<HGSceneTalk>> TalkList() const = 0;
    virtual int DecorationListCount() const = 0;
    virtual bool isOnDecorateAll() const = 0;
    virtual void SetIsOnDecorateAll(bool value) = 0;
    virtual Ref<HGSceneTalk> TalkOf(int decorationid) const = 0;
    virtual bool IsHide() const = 0;
    virtual void SetSceneId(int sceneId) = 0;
    virtual void Preload(ResQueuePtr queue) = 0;
    virtual void OnPreloadReady() = 0;
    virtual void TryPreloadRoleChangeParticle(int decorationid) = 0;
    virtual void PlayOldRoleHappyAni() = 0;
    virtual Vec3 GetEnergyStartPosToProgressBar(int decorationid) = 0;
    virtual void OnRootHide() = 0;
    // How many tasks are not done, and what they cost together.
    virtual std::pair<int, int> GetDecorateAllNeedStar() const = 0;
    // Marks every task that is not done as done, and lists them.
    virtual void DecorateAllHide(std::vector<int>& tempList) = 0;
    virtual void ShowNextDecorateDelay(float delay) = 0;
};

namespace IHGDecorateManagerEx {

// Whether a held manager may still be used: its room may have been released meanwhile.
inline bool Exist(const Ref<IHGDecorateManager>& ghDM) { return bool(ghDM); }

}
