/*
 * Checks that sounds keep time by stepped frames, whether or not a sound device opens, and that
 * the record of started sounds stays bounded and in order. Clips come from the game's own assets
 * and are played on an AudioSource on a fresh node. The driver is chosen through the environment,
 * which has to be set before Audio::Open.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Frame.h"

#include <gtest/gtest.h>

namespace {

// The parameter is the sound driver: one that swallows what it is given, and one that does not exist.
struct AudioPlayback : testing::TestWithParam<const char*> {};

TEST_P(AudioPlayback, FollowsFrameTimeWithOrWithoutADevice) {
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    const bool hasDevice = Audio::Open();
    // Compared as a string, since two char pointers would compare addresses.
    EXPECT_EQ(hasDevice, GetParam() == std::string("dummy"));
    const auto click = Assets::Load<AudioClip>("Assets/Res/Sounds/Common/SFX_ButtonClick");
    const auto music = Assets::Load<AudioClip>("Assets/Res/Sounds/MainScene/Story_BGM");
    // Samples are decoded only when there is a device to play them; length is known either way, as
    // the steps below rely on it.
    EXPECT_EQ(click->decoded != nullptr, hasDevice);

    const Ref<AudioSource> source = Node::Create("Source")->AddComponent<AudioSource>();
    // Game time stands still from here on, yet the sounds must still run on and end.
    Time::SetScale(0);
    source->SetClip(click);
    source->Play(0.05f);
    // Begun at 0.05, the click is now 0.05 short of its end, and the next 0.1 takes it past.
    Frame::StepSeconds(click->length - 0.1f);
    EXPECT_TRUE(source->IsPlaying());
    Frame::StepSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(music);
    source->SetLoop(true);
    source->Play(music->length - 0.5f);
    Frame::StepSeconds(2);
    // Two seconds from half a second before the end wrap around to 1.5 in the next turn.
    EXPECT_NEAR(source->Position(), 1.5f, 0.02f);
    source->node->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Starting over in a loop is not another start.
    EXPECT_EQ(Audio::TimesPlayed("Story_BGM"), 1);
    Audio::Close();
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioPlayback, testing::Values("dummy", "absent"));

// The record keeps the latest thousand starts, oldest first, however many came before them.
TEST(AudioHistory, KeepsTheLatestThousandStartsOldestFirst) {
    const auto click = Assets::Load<AudioClip>("Assets/Res/Sounds/Common/SFX_ButtonClick");
    const auto music = Assets::Load<AudioClip>("Assets/Res/Sounds/MainScene/Story_BGM");
    const Ref<AudioSource> source = Node::Create("Source")->AddComponent<AudioSource>();
    struct Case {
        // How many sounds are started, how many of those kept are clicks, and the number of the
        // oldest one kept.
        int starts, clicks, first;
    };
    // Every third start is music. Of 1003 starts the record keeps numbers 3 to 1002, of which 333
    // are music and 667 clicks.
    for (const auto& [starts, clicks, first] : {Case{3, 2, 0}, {1000, 667, 0}, {1003, 667, 3}}) {
        Audio::ClearHistory();
        for (int start = 0; start < starts; ++start) {
            source->SetClip(start % 3 == 2 ? music : click);
            source->Play();
            // One start per frame, so the kept entries must have consecutive frame numbers; a gap
            // or a swap would show.
            Frame::Step();
        }
        const std::vector<Audio::Played> history = Audio::History();
        ASSERT_EQ(history.size(), size_t(std::min(starts, 1000))) << starts;
        EXPECT_EQ(Audio::TimesPlayed("SFX_ButtonClick"), clicks) << starts;
        EXPECT_EQ(history.front().path, first % 3 == 2 ? music->path : click->path) << starts;
        for (size_t i = 1; i < history.size(); ++i) ASSERT_EQ(history[i].frame, history[i - 1].frame + 1) << starts;
        EXPECT_EQ(history.back().path, (starts - 1) % 3 == 2 ? music->path : click->path) << starts;
    }
}

// Without a sound card the player is told so in one line, not in ALSA's search for one.
TEST(AudioDevice, ThatCannotOpenSaysNothingButTheWarning) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_DIR", "/nonexistent", 1); // no configuration that could name a card
    // Captures the process's own error output, where the ALSA library writes its messages by
    // itself.
    testing::internal::CaptureStderr();
    const bool opened = Audio::Open();
    const std::string said = testing::internal::GetCapturedStderr();
    Audio::Close();
    if (opened) GTEST_SKIP() << "this computer has a sound card";
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

}
