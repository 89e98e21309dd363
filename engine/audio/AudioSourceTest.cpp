/*
 * Plays sources in a world whose time the tests advance by hand, and compares both their state and
 * the exact list of calls an output receives. The fixture installs a recording output for each
 * test and puts the previous one back afterwards. The last test reads clip lengths from a JSON
 * table instead.
 */
#include "engine/audio/AudioSource.h"
#include <fstream>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

struct RecordingOutput : AudioOutput {
    std::vector<std::string> events;
    void Started(const AudioSource&, const AudioClip& clip, bool oneShot, float volume) override {
        // The volume becomes a whole percentage, so events compare as plain text: 0.25 is written
        // as 25.
        events.push_back((oneShot ? "shot " : "play ") + clip.name + " " + std::to_string(static_cast<int>(volume * 100)));
    }
    void Stopped(const AudioSource&) override { events.push_back("stop"); }
    void Changed(const AudioSource&) override { events.push_back("changed"); }
};

class AudioSourceTest : public ::testing::Test {
protected:
    // The output is installed in the body, after the members are initialised; earlier, the
    // initialiser of previous would overwrite the saved pointer.
    AudioSourceTest() : runtime(std::filesystem::temp_directory_path()) { previous = AudioOutput::SetCurrent(&output); }
    // This runs before the members are destroyed, so the global does not keep pointing at a dead
    // output while runtime, the last to go, is torn down.
    ~AudioSourceTest() override { AudioOutput::SetCurrent(previous); }

    AudioSource& Source(float clipSeconds, bool loop) {
        auto& s = runtime.world.CreateObject("Speaker").AddComponent<AudioSource>();
        s.SetClip(AssetRef<AudioClip>("beep", std::make_shared<AudioClip>(AudioClip{"beep", clipSeconds})));
        s.loop = loop;
        return s;
    }

    Runtime runtime;
    RecordingOutput output;
    AudioOutput* previous = nullptr;
};

TEST_F(AudioSourceTest, IsPlayingEndsWithTheClipUnlessItLoops) {
    AudioSource& once = Source(0.5f, false);
    AudioSource& looping = Source(0.5f, true);
    once.Play();
    looping.Play();
    runtime.world.Advance(0.4f, 0.1f);
    EXPECT_TRUE(once.isPlaying());
    // At 0.6 s in total the 0.5 s clip has ended once and wrapped once, which leaves the looping
    // source at 0.1 s, give or take the rounding of summed frames.
    runtime.world.Advance(0.2f, 0.1f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(looping.time(), 0.1f, 1e-4f);
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
    // The first stop comes from the clip running out, the second from Stop; wrapping reports
    // nothing.
    EXPECT_EQ(output.events, (std::vector<std::string>{"play beep 100", "play beep 100", "stop", "stop"}));
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipAndMuteSilencesThem) {
    AudioSource& s = Source(10.0f, false);
    s.SetVolume(0.5f);
    s.PlayOneShot(AudioClip{"click", 0.2f}, 0.5f);
    // The 10 s main clip is never played, so this rests on the one-shot alone.
    EXPECT_TRUE(s.isPlaying()) << "a one-shot counts while it sounds";
    runtime.world.Advance(0.3f, 0.1f);
    EXPECT_FALSE(s.isPlaying());
    s.SetMute(true);
    s.PlayOneShot(AudioClip{"click", 0.2f});
    // No changed event appears because SetVolume and SetMute were called while nothing sounded.
    EXPECT_EQ(output.events, (std::vector<std::string>{"shot click 25", "shot click 0"}));
    s.SetVolume(3.0f);
    EXPECT_EQ(s.volume, 1.0f);
}

TEST_F(AudioSourceTest, ClipLengthsComeFromTheAudioTable) {
    // The process id keeps runs in parallel processes from sharing a directory.
    const auto root = std::filesystem::temp_directory_path() / ("hub-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets");
    // The temporary stream closes at the end of this statement, so the table is fully written
    // before it is read.
    std::ofstream(root / "assets" / "audio.json") << R"({"clips": {"click": 0.25, "bad": "long"}})";
    TypeRegistry types;
    Resources resources(root, types);
    LogCapture log;
    auto clip = resources.GetClip("click");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->lengthSeconds, 0.25f);
    // An entry of the wrong type gives null and a log message, while the good entry beside it
    // still loads.
    EXPECT_EQ(resources.GetClip("bad"), nullptr);
    EXPECT_TRUE(log.Contains("clip 'bad': expected a length in seconds"));
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine
