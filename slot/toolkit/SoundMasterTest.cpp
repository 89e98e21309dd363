/*
 * Runs a SlotSoundController through simulated frames and checks what it stores, how the music
 * volume moves and how many effects may sound together. Each test calls Make() for a started
 * controller; preferences that the controller should find must be written before that call. Time
 * passes only through Frames and Advance, so fades and clip ends come at known moments.
 */
#include "slot/toolkit/SoundMaster.h"

#include <gtest/gtest.h>

#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo {
namespace {

Clip MakeClip(const std::string& name, float seconds)
{
    return Clip(name, std::make_shared<engine::AudioClip>(engine::AudioClip{name, seconds}));
}

class SoundMasterTest : public testing::ToolkitFixture {
protected:
    SlotSoundController& Make()
    {
        auto& obj = World().CreateObject("Sound");
        auto& s = obj.AddComponent<SlotSoundController>();
        // The clips are set before the first frame, since the music is already expected to play
        // after it.
        s.music = MakeClip("music", 60);
        s.winCoins = MakeClip("coins", 0.5f);
        Frames(1);
        return s;
    }
};

TEST_F(SoundMasterTest, FirstRunStoresTheSettingsAndFadesTheMusicIn)
{
    SlotSoundController& s = Make();
    EXPECT_EQ(prefs->GetInt("vx_soundon", -1), 1);
    EXPECT_EQ(prefs->GetInt("vx_musicon", -1), 1);
    EXPECT_FLOAT_EQ(prefs->GetFloat("vx_volume", -1), 1.0f);
    ASSERT_NE(s.MusicSource(), nullptr);
    EXPECT_TRUE(s.MusicSource()->isPlaying());
    // Half the target of 0.1: music that started at full volume would fail here, while a fade one
    // frame old passes.
    EXPECT_LT(s.MusicSource()->volume, 0.05f);
    Advance(1.1f);
    EXPECT_FLOAT_EQ(s.MusicSource()->volume, 0.1f);
    EXPECT_EQ(SoundMaster::Instance(), &s);
}

TEST_F(SoundMasterTest, StoredSettingsAreReadBackAndVolumeIsClamped)
{
    prefs->SetInt("vx_soundon", 0);
    prefs->SetFloat("vx_volume", 0.5f);
    SlotSoundController& s = Make();
    EXPECT_FALSE(s.SoundOn());
    EXPECT_TRUE(s.MusicOn());
    EXPECT_FLOAT_EQ(s.Volume(), 0.5f);
    for (const auto& [given, stored] : {std::pair{1.5f, 1.0f}, std::pair{-1.0f, 0.0f}, std::pair{0.3f, 0.3f}}) {
        s.SetVolume(given);
        EXPECT_FLOAT_EQ(prefs->GetFloat("vx_volume"), stored);
        // No frame runs after SetVolume, so this also shows that the source is updated directly.
        EXPECT_FLOAT_EQ(s.MusicSource()->volume, stored * 0.1f);
    }
}

TEST_F(SoundMasterTest, MusicOffStoresZeroAndFadesOutInOneSecond)
{
    SlotSoundController& s = Make();
    Advance(1.1f);
    s.SetMusic(false);
    EXPECT_EQ(prefs->GetInt("vx_musicon"), 0);
    // Half of the one-second fade leaves 0.1 * 0.5 = 0.05. The next 0.6 s bring the total to 1.1
    // s, just past the end.
    Advance(0.5f);
    EXPECT_TRUE(s.MusicSource()->isPlaying());
    EXPECT_NEAR(s.MusicSource()->volume, 0.05f, 0.01f);
    Advance(0.6f);
    EXPECT_FALSE(s.MusicSource()->isPlaying());
}

TEST_F(SoundMasterTest, TheEleventhEffectIsRefusedAndItsCallbackNeverRuns)
{
    SlotSoundController& s = Make();
    int done = 0;
    // All eleven requests fall into the same moment, so no earlier source can end and make room
    // for the last.
    for (int i = 0; i < 11; ++i) {
        s.SoundPlayWinCoins(0, [&] { ++done; });
    }
    EXPECT_EQ(s.LiveEffectSources(), 10u);
    // Twice the 0.5 s length of the coin clip, enough for all ten to finish.
    Advance(1.0f);
    EXPECT_EQ(done, 10);
    EXPECT_EQ(s.LiveEffectSources(), 0u);
    s.SetSound(false);
    s.SoundPlayWinCoins(0, [&] { ++done; });
    Advance(1.0f);
    EXPECT_EQ(done, 10) << "sound off ends requests without their callback";
    EXPECT_EQ(prefs->GetInt("vx_soundon", -1), 0);
}

} // namespace
} // namespace Vexo
