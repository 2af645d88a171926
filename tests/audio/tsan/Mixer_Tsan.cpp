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

namespace {

// A second of 16-bit mono silence, long enough that decodes overlap the plays.
std::string wavBytes() {
  const uint32_t rate = 22050, samples = 22050;
  std::string d;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    d.push_back(char(v & 0xff));
    d.push_back(char(v >> 8));
  };
  d += "RIFF";
  u32(36 + samples * 2);
  d += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  d += "data";
  u32(samples * 2);
  d.append(samples * 2, '\0');
  return d;
}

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
