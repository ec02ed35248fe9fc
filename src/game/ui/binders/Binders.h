// Components that name a heavy child instead of containing it: they load it when they come to life, attach it
// under themselves and release it when they die.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/kinds/ActivityType.h"
#include "game/resources/ResQueue.h"

class RawImage;

// Instantiates one template under itself, once.
class AutoLoader final : public Component {
public:
    NESTED_ENUM(AutoLoaderType, None, LoadWhenEnabled);

    void LoadTargetObject();

private:
    void OnEnable() override;

    AutoLoaderType m_autoLoaderType = AutoLoaderType::None;
    std::string m_assetPath;
    bool m_isLoaded = false;

    COMPONENT(AutoLoader, Component);
};

// Attaches an effect at its first update.
class EffectBinder : public Component {
public:
    NESTED_ENUM(AppearType, None, Scale, GroupAlpha);

    // Starts the load, and returns the path.
    std::string Preload(ResQueuePtr queue = {});
    void PlayFx();

protected:
    virtual std::string ChoosePath() const = 0;
    virtual bool IsSkipped() const;

private:
    void OnStart() override;
    void OnDestroy() override;
    void Appear(const std::string& loadedPath, Ref<Node> effect);

    AppearType appear = AppearType::None;
    bool ignoreLow = false;
    std::string path;

    COMPONENT(EffectBinder, Component);
};

class BindParticle final : public EffectBinder {
public:
    NESTED_ENUM(FolderType, Effects_Particle_UI_MainSceneUI, Effects_Particle_UI_HelpSceneUI,
                Effects_Particle_UI_LevelSceneUI, Custom, Effects_Particle_UI_MainSceneUI_RemoteCommonEffect,
                Templates_remote_UI, Templates_UI_MainScene);

private:
    std::string ChoosePath() const override;
    bool IsSkipped() const override;

    FolderType folder = FolderType::Effects_Particle_UI_MainSceneUI;
    std::string templateName;

    COMPONENT(BindParticle, EffectBinder);
};

// Shows the plain variant, which ships with the game, until the event's rich one has been downloaded.
class BindParticle_LowFirst final : public EffectBinder {
    std::string ChoosePath() const override;

    ActivityType activityType = ActivityType::None;
    std::string templateLowName;
    std::string templateHighName;

    COMPONENT(BindParticle_LowFirst, EffectBinder);
};

// How a decoration loads its binders before it is shown, and releases them when it is replaced.
class ILoadResComponent {
public:
    virtual ~ILoadResComponent() = default;
    virtual void Preload(ResQueuePtr queue) = 0;
    virtual void UnloadRes() = 0;
};

// A binder in a story room. Its path comes from its place: <room>/<grandparent>_<own name><tier of its parent>.
class HelpSceneBinder : public Component, public ILoadResComponent {
public:
    void Preload(ResQueuePtr queue) override;
    void UnloadRes() override;

    const std::string& GetFullPath();
    // Without the tier.
    std::string GetOldFullPath() const;

protected:
    virtual std::string_view Folder() const { return "Assets/Res/Prefabs/UI/HelpScene/HelpSceneRes/"; }
    virtual void Load(ResQueue& queue);
    virtual void Attach();
    virtual void Detach() { Destroy(go); }

    Ref<Node> go;

private:
    void OnCreate() override;
    void OnDestroy() override { UnloadRes(); }

    bool isNotNeedLoad = false;
    std::string fullPath;

    COMPONENT(HelpSceneBinder, Component);
};

class BindHelpSceneParticle final : public HelpSceneBinder {
    COMPONENT(BindHelpSceneParticle, HelpSceneBinder);
};

class BindHelpSceneSpine final : public HelpSceneBinder {
    void Attach() override;

    COMPONENT(BindHelpSceneSpine, HelpSceneBinder);
};

class BindHelpSceneRawImage final : public HelpSceneBinder {
    std::string_view Folder() const override { return "Assets/Res/Textures/NotAtlas/HelpScene/"; }
    void Load(ResQueue& queue) override;
    void Attach() override;
    void Detach() override;

    Ref<RawImage> rawImage;

    COMPONENT(BindHelpSceneRawImage, HelpSceneBinder);
};
