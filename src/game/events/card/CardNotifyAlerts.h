// The notices that frame a card season: the start notice, which gives the free pack of the season (and of each
// further round after a set), and the end notice, which moves the album on to the season that runs now.
#pragma once

#include "engine/scene/Routine.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <string>
#include <vector>

class ButtonEx;
class TextLabelEx;

class CardStartNotifyAlert final : public BaseAlert {
public:
    static void PreLoad(ResQueuePtr queue);
    static void InstantiateSpine(ResQueuePtr queue, Callback<const std::string&, Ref<Node>> callback);
    void SetSpine(Ref<Node> spine);
    void SetEndCallback(Callback<> action) { _endCallback = std::move(action); }
    void OnCloseAlert();
    // The back key closes it as its buttons do, so the season's free pack still opens.
    void OnEscape() override { OnCloseAlert(); }

    Ref<ButtonEx> _closeBtn;
    Ref<ButtonEx> _continueBtn;
    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;
    Ref<Node> _startGo;
    Ref<Node> _spineGo;
    Ref<Node> _startSpineGo;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Refresh();
    void OpenCardPack();
    Routine ShowSpine(Ref<Node> spine);

    Callback<> _endCallback;
    bool _isClosing = false;
    static inline std::optional<std::vector<std::string>> _unloadResPaths;

    COMPONENT(CardStartNotifyAlert, BaseAlert);
};

class CardEndNotifyAlert final : public BaseAlert {
public:
    static void PreLoad(ResQueuePtr queue);
    void OnCloseBtn() override;

    Ref<ButtonEx> _closeBtn;
    Ref<ButtonEx> _continueBtn;
    Ref<TextLabelEx> _titleText;
    Ref<TextLabelEx> _descText;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    COMPONENT(CardEndNotifyAlert, BaseAlert);
};
