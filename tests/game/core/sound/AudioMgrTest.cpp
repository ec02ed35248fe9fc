/*
 * Starts sounds and music, steps frames under a simulated clock, and checks which starts were
 * taken, which players are still busy and what was heard. PlaySound answers with a rising id, or
 * with 0 when it refuses. Loading takes frames, so a test steps between a request and what it
 * expects of it. The fixture's two helpers look the players and the music source up in the scene
 * on each call and hold nothing between steps.
 */
#include "game/core/sound/AudioMgr.h"

#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/scene/Scenes.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/core/sound/BackgroundMusic.h"
#include "game/core/sound/SoundFx.h"
#include "game/resources/ResU.h"
#include "game/resources/ResUnloadMgr.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kFill = "MainScene/Area_Progress_Bar_fill";

struct SoundManager : testing::Test {
    SoundManager() { WallClock::Simulate(1'800'000'000'000); }

    // FindAll without its true argument leaves out freed players: the first test counts 0 here and
    // 3 with it.
    static size_t BusyPlayers() { return Scenes::FindAll<SoundFx>().size(); }
    static AudioSource& Music() { return Scenes::FindFirst<BackgroundMusic>()->audioSource(); }
};

TEST_F(SoundManager, AOneShotCoolsDownStopsItselfAndFreesItsPlayer) {
    Node::Create("Unloader")->AddComponent<ResUnloadMgr>();
    EXPECT_EQ(AudioMgr::PlaySound(kFill), 1);
    Frame::StepFrames(2);
    EXPECT_EQ(AudioMgr::PlaySound(kFill), 0);
    // The fifth argument forces a start within the cool-down. It gets id 2, so the refused call
    // before it used up no id.
    EXPECT_EQ(AudioMgr::PlaySound(kFill, false, false, 0, true), 2);
    Frame::StepFrames(2);
    EXPECT_EQ(AudioMgr::PlaySound(kFill), 3) << "the forced start must not prolong the cool-down";
    WallClock::Shift(-3'600'000);
    Frame::StepSeconds(1.5);
    EXPECT_EQ(Audio::TimesPlayed(kFill), 3);
    EXPECT_EQ(BusyPlayers(), 0u);
    Frame::StepSeconds(6);
    EXPECT_FALSE(ResU::IsCached(AudioMgr::PathOf(kFill)));

    EXPECT_EQ(AudioMgr::PlaySound(kFill), 4) << "a clock that was set back must not silence it";
    // Four starts were taken but three players exist, so the fourth start reused a freed one.
    EXPECT_EQ(Scenes::FindAll<SoundFx>(true).size(), 3u);
}

TEST_F(SoundManager, ASoundStoppedWhileLoadingNeverPlaysAndAMissingOneIsAFault) {
    // The id comes back before the sound has loaded, which lets the stop arrive first.
    AudioMgr::StopSoundById(AudioMgr::PlaySound(kFill, true));
    AudioMgr::PlaySound(AudioMgr::kButtonClick);
    AudioMgr::PlaySound("Common/No_Such_Sound");
    Frame::StepFrames(5);
    EXPECT_EQ(Audio::History().size(), 1u);
    EXPECT_EQ(BusyPlayers(), 1u);
    EXPECT_EQ(Faults::Take().size(), 1u);
}

TEST_F(SoundManager, SwitchingSoundOffStopsLoopsAfterTheDelayUnlessItComesBackOn) {
    AudioMgr::PlaySound(kFill, true);
    AudioMgr::ToggleSound(false, 0.5f);
    EXPECT_EQ(PrefsU::GetInt("sound_enabled"), 1);
    EXPECT_EQ(AudioMgr::PlaySound(AudioMgr::kButtonClick), 0);
    // A call flips the setting: the same false that switched sound off now switches it on and
    // cancels the pending stop.
    AudioMgr::ToggleSound(false);
    Frame::StepSeconds(3);
    EXPECT_EQ(BusyPlayers(), 1u);

    AudioMgr::ToggleSound(false, 0.5f);
    Frame::StepSeconds(0.6);
    EXPECT_EQ(BusyPlayers(), 0u);
    EXPECT_EQ(PrefsU::GetInt("tip_enabled"), 1);
}

TEST_F(SoundManager, TheLatestTrackWinsAndRestartsOnlyWhenAsked) {
    // With this track loaded beforehand, the one requested first arrives last and must not take
    // over.
    AudioMgr::PreLoadSound("MainScene/Story_BGM");
    Frame::StepFrames(5);
    AudioMgr::PlayMusic("MainScene/BGM_MainScene");
    AudioMgr::PlayMusic("MainScene/Story_BGM");
    Frame::StepFrames(5);
    AudioMgr::PlayMusic("MainScene/Story_BGM");
    EXPECT_EQ(Audio::History().size(), 1u);
    AudioMgrU::PlayBGM_InStoryDecorate();
    EXPECT_EQ(Audio::TimesPlayed("Story_BGM"), 2);

    // At time scale 0 the fade can end only if it runs on unscaled time.
    Time::SetScale(0);
    AudioMgr::FadeOutMusic(0.5f);
    AudioMgr::ToggleMusic(false);
    Frame::StepSeconds(0.6);
    EXPECT_TRUE(Music().Volume() == 0 && Music().IsMuted());
    AudioMgr::StopMusic();
    EXPECT_FALSE(Music().IsPlaying());
    AudioMgr::ContinueBgMusic();
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(SoundManager, TheFirstLevelHasItsOwnTrackAndTheOthersDrawFromAll) {
    // Level 1 has to come first, because the play counts add up over both rounds.
    for (const int level : {1, 2}) {
        GameMgr::lastSelectLevelId = level;
        for (int i = 0; i < 40; ++i) {
            AudioMgrU::PlayBGM_InLevelScene();
            Frame::StepFrames(3);
        }
        for (const std::string_view track : AudioMgrU::LevelBGMs) {
            EXPECT_EQ(Audio::TimesPlayed(track) > 0, level > 1 || track.ends_with("01")) << track;
        }
    }
}

}
