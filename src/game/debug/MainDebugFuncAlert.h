// The console's window of switches: quick level editing, free items, the record flag, the advert inspector, the super
// colour, a reset of the dream adventure, the native-advert test, the low-end test, and the sound and pop-up
// priority replacements.
#pragma once

#include "game/ui/windows/BaseAlert.h"

#include <functional>

class ButtonEx;
class TextInput;
class TextLabelEx;

class MainDebugFuncAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/MainDebugFuncAlert";

    Ref<ButtonEx> swtich;
    Ref<TextLabelEx> switchext;
    Ref<ButtonEx> item;
    Ref<TextLabelEx> itemText;
    Ref<ButtonEx> levelB;
    Ref<ButtonEx> AdTestB;
    Ref<ButtonEx> SuperColorTestB;
    Ref<TextLabelEx> SuperColorText;
    Ref<ButtonEx> clearDreamBtn;
    Ref<ButtonEx> AdmobNativeTestBtn;
    Ref<TextLabelEx> AdmobNativeTestText;
    Ref<ButtonEx> TestBtn_1;
    Ref<TextLabelEx> TestText_1;
    Ref<TextInput> TestAudioInput;
    Ref<TextInput> TestActivityInput;

    bool isSwitchOn = false, isItemOn = false, AdmobNativeTestOn = false;

protected:
    void OnStart() override;

private:
    // Shows the state on the label, white when on and grey when off, and flips it at each click.
    void BindSwitch(Ref<ButtonEx> button, Ref<TextLabelEx> text, std::string on, std::string off,
                    std::function<bool()> read, std::function<void(bool)> write);
    void ShowSuperColor(int level);

    int superColorLevel = -1;

    COMPONENT(MainDebugFuncAlert, BaseAlert);
};
