// The scene's frame round a level: the picture behind the board, and the steps that may each open a window before
// play begins (a new element, the music, an offer of five moves, a tutorial, the chosen boosters). How far they have
// come is the start stage, which a saved level keeps so that a resumed one does not repeat them.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/PopQueue.h"

class RawImage;

class LevelScene final : public Component {
public:
    static constexpr float kIntroductionDelay = 0.8f;
    static constexpr float kFirstStepDelay = 0.5f; // when the board was built in one go

    // The picture behind the board of that level: its atlas folder and name.
    static std::pair<std::string, std::string> BackgroundOf(int levelId);

    void RealStart();
    void ShowUnlockElementAlert();
    Routine ShowPreStep5Alert();

    bool PopUnlockElement();
    bool PopBGM();
    bool PopPreStep5();
    bool PopGuide();
    bool PopUseGameStartItems();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine StartSequence();
    void LoadBackground();
    void LoadBackgroundPicture(const std::string& folder, const std::string& name);
    void BuildQueue();
    void OnNextPop();
    void OnStepWindowFailed();
    // A level saved once its boosters were placed: whether it plays on, with moves left or given back, and otherwise
    // what to offer.
    bool ResumeWithMovesLeft();
    void OpenOutOfMoves(bool secondAdvert);

    Ref<RawImage> background;
    PopQueue popQueue;
    std::string bgPath;

    COMPONENT(LevelScene, Component);
};
