// The one door from the rest of the game to the developer tools: the GM buttons and panels of development builds, and
// the hidden console that a release build opens from the player-name field when the remote configuration allows it.
#pragma once

#include "engine/scene/Node.h"

#include <string_view>

namespace GMMgr {

inline constexpr std::string_view GMFolder = "Assets/Res/Prefabs_remote/GM/";
inline constexpr std::string_view kButtonPath = "Assets/Res/Prefabs_remote/GM/CommonBtn_GM";
inline constexpr std::string_view kConsolePath = "Assets/Res/Prefabs/UI/Debug/Debug";
inline constexpr std::string_view kOpenedKey = "GM_Open";
inline constexpr std::string_view kRemoteKey = "CanUseGM";
// The shortest time between two console attempts that count, in seconds of the frame clock.
inline constexpr float kAttemptInterval = 0.5f;

// Why OpenGMObject refused.
inline constexpr int kOpening = 0;
inline constexpr int kRefusedDevBuild = -1;
inline constexpr int kRefusedTooSoon = -2;
inline constexpr int kRefusedNotFetched = -3;
inline constexpr int kRefusedNoKey = -4;
inline constexpr int kRefusedKeyOff = -5;

inline float time = 0;     // of the last attempt that passed the throttle
inline Ref<Node> gmObject; // the console of the last opening

// These three do nothing outside development builds.
// The window's own panel, under its root.
void OpenGMAlertByUI(std::string_view ui, Ref<Node> rootObj);
// The small button that opens it.
void OpenGMBtnByUI(std::string_view ui, Ref<Node> rootObj);
// A tool panel inside another panel.
void OpenGM(std::string_view gmUI, Ref<Node> parentObj);

// Starts loading the console and answers 0, or refuses with a code below 0. A forced opening (at launch, once the
// console has been opened before) skips the throttle and the remote key.
int OpenGMObject(bool force);
void CloseGMObject();

}

// The small GM button of a window.
class ButtonEx;
class CommonBtn_GM final : public Component {
public:
    void SetUI(std::string_view ui) { _ui = ui; }
    void OnClickOpenGM();

    Ref<ButtonEx> gmBtn;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::string _ui;

    COMPONENT(CommonBtn_GM, Component);
};
