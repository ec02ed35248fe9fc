// The plain message windows. Every button closes its window, runs its callback, and lets the home screen's pop-up
// queue go on.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TextLabelEx;
struct CommonAlertData;

class MessageAlert : public BaseAlert {
public:
    void OnCloseBtn() override { Answer(closeCallback); }
    virtual void OnSureClick() { Answer(sureCallback); }
    void OnCancelClick() { Answer(cancelCallback); }

protected:
    // Only the first answer counts.
    void Answer(Callback<> callback);

    Callback<> closeCallback;
    Callback<> sureCallback;
    Callback<> cancelCallback;

    COMPONENT(MessageAlert, BaseAlert);
};

// With one button or two. Open it through UIMgr::ShowCommonAlert.
class CommonAlert : public MessageAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/CommonAlert";

    virtual void SetData(const CommonAlertData& data);

private:
    Ref<TextLabelEx> txtTitle;
    Ref<TextLabelEx> txtDescript;
    Ref<ButtonEx> continueBtn;
    Ref<TextLabelEx> txtButton;
    Ref<ButtonEx> sureBtn;
    Ref<TextLabelEx> txtSureButton;
    Ref<ButtonEx> cancelBtn;
    Ref<TextLabelEx> txtCancelButton;

    COMPONENT(CommonAlert, MessageAlert);
};

// The same, in a box that grows with its text.
class CommonAutoFitAlert final : public CommonAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/CommonAutoFitAlert";

    void SetData(const CommonAlertData& data) override;

    COMPONENT(CommonAutoFitAlert, CommonAlert);
};

// For content that must be downloaded while there is no connection.
class DisconnectAlert final : public MessageAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Tips/DisconnectAlert";

    // Opens it with the usual text, or with that of another id.
    static void Show(const std::string& textId = "2015004", Callback<> onSure = {}, Callback<> onClose = {});
    // An empty text stands for the default.
    void SetData(std::string_view contentStr = {}, std::string_view titleStr = {}, std::string_view buttonStr = {},
                 Callback<> onSure = {}, Callback<> onClose = {});

private:
    Ref<TextLabelEx> txtTitle;
    Ref<TextLabelEx> txtDescript;
    Ref<TextLabelEx> txtButton;

    COMPONENT(DisconnectAlert, MessageAlert);
};

// For a player who has finished all that this version holds.
class GameUpdateNoticeAlert final : public MessageAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Main/GameUpdateNoticeAlert";

    static void OpenStore();
    void OnSureClick() override;

    COMPONENT(GameUpdateNoticeAlert, MessageAlert);
};
