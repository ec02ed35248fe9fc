// The loading screen of the gift scene: a dog runs in with the gift, and runs off again when the player leaves. It
// stands over everything, and holds the back key while it stands: what it covers takes no Back meanwhile.
#pragma once

#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class Skeleton;
class TextLabelEx;

class LoadingHelpRewards final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/HelpRewards/Loading_HelpRewards";
    static constexpr std::string_view kCharacterPath = "Assets/Res/Prefabs_remote/UI/HelpRewards/HelpRewardsSpine";

    // Waits at most a fifth of a second for the character.
    static void Preload(ResQueuePtr queue);
    void SetEnter();
    void SetExitIdle();
    // The character runs off, and the window closes; answers how long that takes.
    float SetExitClose(float wait);
    void SetEnterClose() { OnCloseBtn(); }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlaceCharacter(std::string_view first, std::string_view loop, std::string_view sound, bool withBox);
    static bool UsesCharacter();

    Ref<TextLabelEx> _loadingTxt;
    Ref<TextLabelEx> _dotTxt;
    Ref<Image> _img;
    Ref<Image> _img_box;
    bool _useSpine = false;
    Ref<Skeleton> _spine;

    COMPONENT(LoadingHelpRewards, BaseAlert);
};

// The gift button on the home screen.
class HelpRewardsNode final : public Component {
private:
    void OnStart() override;
    void OnDestroy() override;
    void OnClick();

    Ref<ButtonEx> _btn;

    COMPONENT(HelpRewardsNode, Component);
};
