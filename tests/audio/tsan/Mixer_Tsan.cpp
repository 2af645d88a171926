// The mixer's background decoding under ThreadSanitizer: preloads handed to the worker, plays of
// effects at every stage of their decode, and closing the mixer with decodes still queued.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SdlMixerBackend.h"
#include "tests/audio/Silent_Wav.h"

namespace {

// A second of 16-bit mono silence, long enough that decodes overlap the plays.
std::string wavBytes() { return mew::test::silentWav(22050); }

class MixerTsan : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mixer_tsan_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const std::string bytes = wavBytes();
    for (int i = 0; i < 40; ++i) {
      files_.push_back(dir_ + "/fx" + std::to_string(i) + ".wav");
      std::ofstream(files_.back(), std::ios::binary) << bytes;
    }
    files_.push_back(dir_ + "/broken.wav");
    std::ofstream(files_.back(), std::ios::binary) << "RIFF....WAVEjunk";
  }
  void TearDown() override {
    for (const std::string& f : files_) unlink(f.c_str());
    rmdir(dir_.c_str());
  }
  std::string dir_;
  std::vector<std::string> files_;
};

}  // namespace

TEST_F(MixerTsan, PlaysMeetDecodesAtEveryStage) {
  auto mixer = mew::SdlMixerBackend::open();
  ASSERT_TRUE(mixer);
  for (const std::string& f : files_) EXPECT_TRUE(mixer->preloadEffect(f)) << f;
  for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
    const bool broken = it->find("broken") != std::string::npos;
    EXPECT_EQ(mixer->playEffect(*it, false, 1) >= 0, !broken) << *it;
  }
  mixer->stopAllVoices();
}

TEST_F(MixerTsan, ClosingWithDecodesQueuedJoinsTheWorker) {
  for (int round = 0; round < 3; ++round) {
    auto mixer = mew::SdlMixerBackend::open();
    ASSERT_TRUE(mixer);
    for (const std::string& f : files_) mixer->preloadEffect(f);
    mixer->playEffect(files_[files_.size() / 2], false, 1);
  }
}
