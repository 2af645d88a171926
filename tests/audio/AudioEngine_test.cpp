#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/storage/FileUtils.h"
#include "tests/audio/Silent_Wav.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace mew;

namespace {

// Plays on a small ring of voices and records what it is asked to do.
class RecordingBackend : public AudioBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& calls, int voices = 2)
      : calls_(calls), voices_(voices) {}
  const char* name() const override { return "recording"; }
  bool playMusic(const std::string& path, bool loop) override {
    calls_.push_back("music " + path.substr(path.rfind('/') + 1) + (loop ? " loop" : ""));
    return true;
  }
  void setMusicVolume(float v) override { calls_.push_back("music-volume " + std::to_string(v)); }
  int playEffect(const std::string& path, bool, float) override {
    next_ = (next_ + 1) % voices_;
    calls_.push_back("effect " + path.substr(path.rfind('/') + 1) + " on " + std::to_string(next_));
    return next_;
  }
  void stopVoice(int voice) override { calls_.push_back("stop " + std::to_string(voice)); }
  void stopAllVoices() override { calls_.push_back("stopall"); }
  void setEffectsVolume(float v) override { calls_.push_back("effects-volume " + std::to_string(v)); }
  bool preloadEffect(const std::string& path) override {
    calls_.push_back("preload " + path.substr(path.rfind('/') + 1));
    return true;
  }

 private:
  std::vector<std::string>& calls_;
  int voices_;
  int next_ = -1;
};

// A short, valid WAV of silence.
std::string wavBytes() { return mew::test::silentWav(2205); }

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioEngine::shared().reset();
    ASSERT_TRUE(test::writeTextFile(dir_.file("hit.wav"), wavBytes()));
    ASSERT_TRUE(test::writeTextFile(dir_.file("MainBgSound.wav"), wavBytes()));
    FileUtils::shared().setAssetPath(dir_.path());
  }
  void TearDown() override { AudioEngine::shared().reset(); }

  test::TempDir dir_{"audio"};
};

}  // namespace

TEST_F(AudioEngineTest, IdsCountFromOneAndStopOnlyTheirOwnVoice) {
  std::vector<std::string> calls;
  AudioEngine& audio = AudioEngine::shared();
  audio.setBackend(std::make_unique<RecordingBackend>(calls));
  calls.clear();
  unsigned a = audio.playEffect("hit.wav");  // voice 0
  unsigned b = audio.playEffect("hit.wav");  // voice 1
  unsigned c = audio.playEffect("hit.wav");  // voice 0 again: a's voice is taken
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  audio.stopEffect(a);  // finished long ago: must not stop c
  audio.stopEffect(b);
  audio.stopEffect(b);  // twice: the second does nothing
  audio.stopEffect(0);
  std::vector<std::string> want = {"effect hit.wav on 0", "effect hit.wav on 1", "effect hit.wav on 0",
                                   "stop 1"};
  EXPECT_EQ(calls, want);
  audio.reset();  // before `calls` goes away
}

TEST_F(AudioEngineTest, EffectsDecodeOncePerBackendPreloadedOrAtFirstPlay) {
  ASSERT_TRUE(test::writeTextFile(dir_.file("pop.wav"), wavBytes()));
  std::vector<std::string> calls;
  AudioEngine& audio = AudioEngine::shared();
  audio.setBackend(std::make_unique<RecordingBackend>(calls));
  calls.clear();
  const long long start = audio.effectDecodeCount();
  audio.preloadEffects({"hit.wav", "hit.wav", "nope.wav"});
  EXPECT_EQ(audio.effectDecodeCount(), start + 1);
  audio.playEffect("hit.wav");  // preloaded: no decode
  EXPECT_EQ(audio.effectDecodeCount(), start + 1);
  audio.playEffect("pop.wav");  // not preloaded: decoded by this first play
  audio.playEffect("pop.wav");
  audio.preloadEffect("pop.wav");
  EXPECT_EQ(audio.effectDecodeCount(), start + 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"preload hit.wav", "effect hit.wav on 0", "effect pop.wav on 1",
                                             "effect pop.wav on 0"}));
  // Another backend has decoded nothing.
  audio.setBackend(std::make_unique<RecordingBackend>(calls));
  audio.preloadEffect("hit.wav");
  EXPECT_EQ(audio.effectDecodeCount(), start + 3);
  audio.reset();  // before `calls` goes away
}

TEST_F(AudioEngineTest, MissingFilesPlayNothingAndAreReportedOnce) {
  test::LogCapture log;
  AudioEngine& audio = AudioEngine::shared();
  EXPECT_EQ(audio.playEffect("nope.mp3"), 0u);
  EXPECT_EQ(audio.playEffect("nope.mp3"), 0u);
  EXPECT_EQ(audio.playEffect(""), 0u);
  audio.playBackgroundMusic("nomusic.mp3", true);
  EXPECT_EQ(log.count("nope.mp3"), 1);
  EXPECT_EQ(log.count("nomusic.mp3"), 1);
  EXPECT_EQ(audio.playEffect("hit.wav"), 1u) << "a miss does not use up an id";
}

TEST_F(AudioEngineTest, ObserverSeesEveryOperation) {
  std::vector<std::string> seen;
  AudioEngine& audio = AudioEngine::shared();
  audio.setObserver([&](const AudioEvent& e) {
    using K = AudioEvent::Kind;
    switch (e.kind) {
      case K::PlayEffect:
        seen.push_back("play " + e.file + " " + std::to_string(e.id));
        break;
      case K::StopEffect:
        seen.push_back("stop " + std::to_string(e.id));
        break;
      case K::StopAllEffects:
        seen.push_back("stopall");
        break;
      case K::PlayMusic:
        seen.push_back("music " + e.file);
        break;
      case K::MusicVolume:
        seen.push_back("music-volume " + std::to_string(e.value));
        break;
      case K::EffectsVolume:
        seen.push_back("effects-volume " + std::to_string(e.value));
        break;
    }
  });
  audio.playBackgroundMusic("MainBgSound.wav", true);
  audio.setBackgroundMusicVolume(0.05f);
  audio.setEffectsVolume(2.0f);  // clamped
  unsigned id = audio.playEffect("hit.wav", true);
  audio.playEffect("missing.wav");
  audio.stopEffect(id);
  audio.stopAllEffects();
  std::vector<std::string> want = {"music MainBgSound.wav",
                                   "music-volume 0.050000",
                                   "effects-volume 1.000000",
                                   "play hit.wav 1",
                                   "play missing.wav 0",
                                   "stop 1",
                                   "stopall"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(audio.getBackgroundMusic(), "MainBgSound.wav");
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.05f);
}

TEST(SdlMixerBackend, AnyAudibleVolumeStaysAudible) {
  struct Case {
    float volume;
    int mixer;
  };
  const Case cases[] = {{0, 0}, {-1, 0}, {0.001f, 1}, {0.05f, 6}, {0.5f, 64}, {1, 128}, {3, 128}};
  for (const auto& c : cases) EXPECT_EQ(SdlMixerBackend::mixerVolume(c.volume), c.mixer) << c.volume;
  EXPECT_EQ(SdlMixerBackend::mixerVolume(std::nanf("")), 0);
}

TEST_F(AudioEngineTest, MixerPlaysOnTheDummyDriver) {
  // ctest runs with SDL_AUDIODRIVER=dummy; without a device the backend falls back to it anyway.
  AudioEngine& audio = AudioEngine::shared();
  std::string backend = audio.openDefaultBackend();
  ASSERT_EQ(backend, "sdl-mixer");
  audio.playBackgroundMusic("MainBgSound.wav", true);
  // A file that cannot be decoded is reported once, at its preload, and then plays nothing.
  ASSERT_TRUE(test::writeTextFile(dir_.file("broken.wav"), "RIFF....WAVEjunk"));
  test::LogCapture log;
  audio.preloadEffect("broken.wav");
  audio.preloadEffect("hit.wav");
  EXPECT_EQ(audio.playEffect("broken.wav"), 0u);
  EXPECT_EQ(log.count("cannot load sound"), 1);
  unsigned id = audio.playEffect("hit.wav");
  EXPECT_EQ(id, 1u);
  audio.stopEffect(id);
  audio.stopAllEffects();
  audio.reset();  // closes the device
  EXPECT_STREQ(audio.backend().name(), "silent");
}

// Preloads decode in the background: whether a decode is still queued, running or done when its
// effect is played, the play starts it, each file is decoded once, and a file that cannot be
// decoded is reported once and plays nothing. Closing the mixer with decodes queued loses nothing
// that is still held and leaks nothing.
TEST_F(AudioEngineTest, MixerPlaysPreloadedEffectsAtAnyStageOfTheirDecode) {
  AudioEngine& audio = AudioEngine::shared();
  ASSERT_EQ(std::string(audio.openDefaultBackend()), "sdl-mixer");
  ASSERT_TRUE(test::writeTextFile(dir_.file("broken.wav"), "RIFF....WAVEjunk"));
  std::vector<std::string> files;
  for (int i = 0; i < 24; ++i) {
    files.push_back("fx" + std::to_string(i) + ".wav");
    ASSERT_TRUE(test::writeTextFile(dir_.file(files.back()), wavBytes()));
    if (i == 12) files.push_back("broken.wav");
  }
  test::LogCapture log;
  const long long before = audio.effectDecodeCount();
  audio.preloadEffects(files);
  EXPECT_EQ(audio.effectDecodeCount() - before, long(files.size()));
  // Latest first: the last ones are likely still queued, the first ones done.
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    unsigned id = audio.playEffect(*it);
    if (*it == "broken.wav")
      EXPECT_EQ(id, 0u);
    else
      EXPECT_NE(id, 0u) << *it;
  }
  audio.preloadEffects(files);
  for (const std::string& file : files) audio.playEffect(file);
  EXPECT_EQ(audio.effectDecodeCount() - before, long(files.size()));
  EXPECT_EQ(log.count("cannot load sound"), 1);

  // A fresh backend decodes again; closing it at once drops what is still queued.
  audio.reset();
  ASSERT_EQ(std::string(audio.openDefaultBackend()), "sdl-mixer");
  const long long fresh = audio.effectDecodeCount();
  audio.preloadEffects(files);
  EXPECT_EQ(audio.effectDecodeCount() - fresh, long(files.size()));
  audio.reset();
  EXPECT_STREQ(audio.backend().name(), "silent");
}
