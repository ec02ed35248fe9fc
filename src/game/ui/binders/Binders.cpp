/*
 * Builds an asset path for each binder, starts the load and hangs the result under the binder's
 * node, or puts it on an image. An EffectBinder settles its path at start, animates the instance
 * in a callback and unloads that same path when destroyed. A HelpSceneBinder derives its path from
 * the names of the nodes above it and keeps it until UnloadRes. Preload is the early step of both:
 * it only queues the asset, so that the later instantiation finds it ready.
 */
#include "game/ui/binders/Binders.h"

#include "engine/core/Strings.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"

FIELDS(AutoLoader, FIELD(m_autoLoaderType), FIELD(m_assetPath), FIELD(m_isLoaded));
FIELDS(EffectBinder, FIELD(appear), FIELD(ignoreLow));
FIELDS(BindParticle, FIELD(folder), FIELD(templateName));
FIELDS(BindParticle_LowFirst, FIELD(activityType), FIELD(templateLowName), FIELD(templateHighName));
FIELDS(HelpSceneBinder, FIELD(isNotNeedLoad));
FIELDS(BindHelpSceneParticle);
FIELDS(BindHelpSceneSpine);
FIELDS(BindHelpSceneRawImage, OPTIONAL(rawImage));

namespace {

constexpr float kAppearTime = 1;
constexpr int kNearestRoomLevel = 3;
constexpr int kFarthestRoomLevel = 7;

// Level 0 is the node itself and 1 its parent; climbing past the root gives an empty name.
std::string AncestorName(Ref<Node> node, int levels) {
    for (; node && levels > 0; --levels) node = node->Parent();
    return node ? node->Name() : "";
}

// Takes the nearest ancestor with the prefix: "HelpScene_2_B(Clone)" becomes "HelpScene_2". The
// search starts at level 3, because the parent and grandparent supply other parts of the path.
std::string RoomName(Ref<Node> binder) {
    for (int level = kNearestRoomLevel; level <= kFarthestRoomLevel; ++level) {
        const std::string name = AncestorName(binder, level);
        if (name.starts_with("HelpScene_")) return Strings::Replace(Strings::Replace(name, "(Clone)", ""), "_B", "");
    }
    return {};
}

}

void AutoLoader::OnEnable() {
    if (m_autoLoaderType == AutoLoaderType::LoadWhenEnabled) LoadTargetObject();
}

void AutoLoader::LoadTargetObject() {
    // The flag is set before the load starts, so enabling the node again during the load can't
    // make a second instance.
    if (std::exchange(m_isLoaded, true) || m_assetPath.empty()) return;
    ResU::Instantiate(m_assetPath, node, [](const std::string&, Ref<Node> made) {
        if (made) made->SetAnchoredPosition({0, 0});
    });
}

bool EffectBinder::IsSkipped() const { return ignoreLow && DeviceU::IsLowDevice(); }

// Leaves the path field alone, so a preload by itself gives OnDestroy nothing to unload. Without a
// queue it uses the one from ResQueueU.
std::string EffectBinder::Preload(ResQueuePtr queue) {
    const std::string chosen = ChoosePath();
    if (!IsSkipped() && !chosen.empty()) (queue ? queue : ResQueueU::GetQueue())->Load<Template>(chosen);
    return chosen;
}

void EffectBinder::OnStart() {
    // An empty path records that nothing was requested, and OnDestroy relies on it.
    path = IsSkipped() ? "" : ChoosePath();
    if (!path.empty()) ResU::Instantiate(path, node, {this, &EffectBinder::Appear});
}

void EffectBinder::Appear(const std::string&, Ref<Node> effect) {
    if (!effect) return;
    if (appear == AppearType::Scale) {
        // Zeroed before the tween starts, so the effect grows from nothing.
        effect->SetLocalScale(0);
        Tween::Scale(effect, 1, kAppearTime);
    } else if (appear == AppearType::GroupAlpha) {
        const Ref<CanvasGroup> group = effect->GetOrAddComponent<CanvasGroup>();
        group->SetAlpha(0);
        Tween::Fade(group, 1, kAppearTime);
    }
}

void EffectBinder::PlayFx() {
    if (node->ChildCount() == 0) return;
    for (const Ref<Particles>& particles : node->GetComponentsInChildren<Particles>()) particles->Play();
}

void EffectBinder::OnDestroy() {
    if (!path.empty()) ResU::UnloadAsset(path);
}

std::string BindParticle::ChoosePath() const {
    // Custom takes the name as a whole path; folder types without a case of their own use the
    // MainScene folder.
    switch (folder) {
    case FolderType::Effects_Particle_UI_HelpSceneUI: return "Assets/Res/Effects/Particle/UI/HelpScene/" + templateName;
    case FolderType::Effects_Particle_UI_LevelSceneUI:
        return "Assets/Res/Effects/Particle/UI/LevelScene/" + templateName;
    case FolderType::Custom: return templateName;
    case FolderType::Templates_remote_UI: return "Assets/Res/Prefabs_remote/UI/" + templateName;
    case FolderType::Templates_UI_MainScene: return "Assets/Res/Prefabs/UI/MainScene/" + templateName;
    default: return "Assets/Res/Effects/Particle/UI/MainScene/" + templateName;
    }
}

bool BindParticle::IsSkipped() const {
    // This one template is left out on low devices even when ignoreLow is off.
    return EffectBinder::IsSkipped() || (templateName == "DecorateBtnBgParticle" && DeviceU::IsLowDevice());
}

std::string BindParticle_LowFirst::ChoosePath() const {
    if (IsSkipped()) return {};
    const bool hasRichVariant = activityType != ActivityType::None && GameMgr::IsActivityDownloaded(activityType);
    return hasRichVariant && !DeviceU::IsLowDevice() ? templateHighName : templateLowName;
}

std::string HelpSceneBinder::GetOldFullPath() const {
    // For a node "Glow" under "Item_high" under "Sofa" in room "HelpScene_2", this ends in
    // "HelpScene_2/Sofa_Glow"; GetFullPath then adds "_high".
    return Format("{0}{1}/{2}_{3}", Folder(), RoomName(node), AncestorName(node, 2), node->Name());
}

// Kept after the first call, so the path that is unloaded is the one that was loaded, even if the
// node has been moved or renamed since.
const std::string& HelpSceneBinder::GetFullPath() {
    if (!fullPath.empty()) return fullPath;
    const std::string parentName = AncestorName(node, 1);
    fullPath = GetOldFullPath() + (parentName.ends_with("_high")  ? "_high"
                                   : parentName.ends_with("_low") ? "_low"
                                                                  : "");
    return fullPath;
}

void HelpSceneBinder::Preload(ResQueuePtr queue) {
    if (!isNotNeedLoad) Load(*(queue ? queue : ResQueueU::GetQueue()));
}

void HelpSceneBinder::Load(ResQueue& queue) { queue.Load<Template>(GetFullPath()); }

void HelpSceneBinder::OnCreate() {
    if (!isNotNeedLoad) Attach();
}

void HelpSceneBinder::Attach() {
    ResU::Instantiate(GetFullPath(), node, {this, [this](const std::string&, Ref<Node> made) { go = made; }});
}

void HelpSceneBinder::UnloadRes() {
    // May run twice, from the decoration and again from OnDestroy: the first run empties fullPath,
    // so the asset is unloaded once. Detach comes first, to drop the instance or texture before
    // its asset goes.
    if (isNotNeedLoad) return;
    Detach();
    if (!fullPath.empty()) ResU::UnloadAsset(std::exchange(fullPath, {}));
}

void BindHelpSceneSpine::Attach() {
    HelpSceneBinder::Attach();
    // The instance must exist as soon as the base call returns, which needs the template loaded
    // beforehand; otherwise the error names the path.
    if (!go) DebugEx::LogErrorFormat("创建不及时{0}", GetFullPath());
}

void BindHelpSceneRawImage::Load(ResQueue& queue) { queue.Load<Texture>(GetFullPath()); }

void BindHelpSceneRawImage::Attach() {
    if (!rawImage) return;
    // The callback holds the image and not the binder, so it touches no binder state when the
    // texture arrives.
    ResU::LoadAsset<Texture>(GetFullPath(),
                             {rawImage, [image = rawImage](const std::string&, std::shared_ptr<Texture> texture) {
                                  image->SetTexture(std::move(texture));
                              }});
}

void BindHelpSceneRawImage::Detach() {
    if (rawImage) rawImage->SetTexture(nullptr);
}
