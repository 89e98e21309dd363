/*
 * Checks the mixer by itself with constant sample blocks, the tone generator by its sizes, and
 * then the whole output under two SDL drivers. The mixer tests call Mix directly, so they need no
 * device or thread. The driver test chooses through an environment variable, which has to be set
 * before SdlAudio is constructed.
 */
#include "engine/frontend/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

AudioMixer::Samples Constant(float value, std::size_t count) {
    return std::make_shared<const std::vector<float>>(count, value);
}

TEST(AudioMixerTest, VoicesSumEndAndLoop) {
    AudioMixer mixer;
    int a = 0, b = 0;
    mixer.Play(&a, Constant(0.25f, 4), 1.0f, false, false);
    mixer.Play(&b, Constant(0.5f, 2), 0.5f, true, false);
    float out[6] = {};
    mixer.Mix(out, 6);
    // a gives 0.25 for four frames; b gives 0.5 * 0.5 = 0.25 and wraps every two frames. Together
    // that is 0.5 four times, then b alone.
    const float expected[6] = {0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(mixer.VoiceCount(), 1u); // the clip ended, the loop goes on

    // A second play of a source replaces its main voice; one-shots add and outlive a main stop.
    mixer.Play(&b, Constant(0.1f, 8), 1.0f, false, false);
    mixer.Play(&b, Constant(0.2f, 8), 1.0f, false, true);
    // The main play replaced b's loop, and the one-shot was added beside it.
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    mixer.Stop(&b, true);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    mixer.SetPaused(&b, true);
    float silent[2] = {};
    // A paused voice adds nothing, so the zeros of the buffer remain.
    mixer.Mix(silent, 2);
    EXPECT_FLOAT_EQ(silent[0], 0.0f);
    mixer.Stop(&b);
    EXPECT_EQ(mixer.VoiceCount(), 0u);

    // Loud voices are clipped, not wrapped.
    mixer.Play(&a, Constant(0.9f, 2), 1.0f, false, false);
    mixer.Play(&b, Constant(0.9f, 2), 1.0f, false, false);
    float loud[2] = {};
    mixer.Mix(loud, 2);
    EXPECT_FLOAT_EQ(loud[0], 1.0f);
}

TEST(SdlAudioTest, ToneFollowsTheClipLengthWithinLimits) {
    EXPECT_EQ(SdlAudio::Tone("click", 0.25f).size(), static_cast<std::size_t>(0.25f * SdlAudio::SAMPLE_RATE));
    // 90 s is cut to 2 s, which makes 88200 samples; the zero length below is raised to 0.05 s.
    EXPECT_EQ(SdlAudio::Tone("music", 90.0f).size(), static_cast<std::size_t>(2.0f * SdlAudio::SAMPLE_RATE));
    EXPECT_FALSE(SdlAudio::Tone("none", 0.0f).empty());
    // Both have the same size, so only the pitch, taken from the name's hash, can tell them apart.
    EXPECT_NE(SdlAudio::Tone("click", 0.25f), SdlAudio::Tone("clack", 0.25f));
}

// Sources play, stop and time out the same with a device and without one.
TEST(SdlAudioTest, SourcesPlayWithADeviceAndWithoutOne) {
    // SDL fails to start with the first name; "dummy" opens a device that needs no hardware.
    for (const char* driver : {"no-such-driver", "dummy"}) {
        SCOPED_TRACE(driver);
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        Runtime runtime;
        // Declared before audio, so that it catches what the constructor logs.
        LogCapture log;
        SdlAudio audio(runtime.resources.ContentRoot());
        EXPECT_EQ(audio.audible(), std::string(driver) == "dummy");
        EXPECT_EQ(log.Contains("sound is off"), !audio.audible());
        EXPECT_EQ(AudioOutput::Current(), &audio);
        auto& source = runtime.world.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(AssetRef<AudioClip>("click", std::make_shared<AudioClip>(AudioClip{"click", 0.2f})));
        source.Play();
        source.PlayOneShot(*source.clip, 0.5f);
        source.SetVolume(0.3f);
        source.Pause();
        source.UnPause();
        EXPECT_TRUE(source.isPlaying());
        // 0.3 s is past the clip's 0.2 s, so the source ends by the engine's clock under both
        // drivers.
        runtime.world.Advance(0.3f);
        EXPECT_FALSE(source.isPlaying());
        source.Play();
        source.Stop();
        EXPECT_FALSE(source.isPlaying());
    }
    ::unsetenv("SDL_AUDIODRIVER");
    // Each SdlAudio put back the output it had replaced, and before the first there was none.
    EXPECT_EQ(AudioOutput::Current(), nullptr);
}

} // namespace
} // namespace engine
