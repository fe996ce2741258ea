#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/sdl/AudioDeviceFactory.h"
#include "engine/sdl/MixerAudioDevice.h"
#include "engine/sdl/PcmResampler.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/render/RenderFixture.h"

namespace engine::sdl {
namespace {

TEST(PcmResampler, PitchChangesTheLengthAndKeepsChannelsApart) {
  struct Case {
    float pitch;
    std::vector<int16_t> expected;
  };
  // Two channels: the left one rises by 100 a frame, the right one falls.
  const std::vector<int16_t> input{0, 0, 100, -100, 200, -200, 300, -300};
  for (const Case& c : {Case{1, input}, Case{2, {0, 0, 200, -200}},
                        Case{0.5f, {0, 0, 50, -50, 100, -100, 150, -150, 200, -200, 250, -250, 300, -300, 300, -300}},
                        Case{0, {}}, Case{-1, {}}}) {
    SCOPED_TRACE(c.pitch);
    EXPECT_EQ(ResamplePcm16(input.data(), 4, 2, c.pitch), c.expected);
  }
  EXPECT_TRUE(ResamplePcm16(nullptr, 4, 2, 1).empty());
}

// Sets an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A tenth of a second of a square wave: 16-bit stereo PCM in a WAV file.
std::filesystem::path WriteBeep(const std::filesystem::path& folder) {
  constexpr uint32_t kRate = 44100;
  constexpr uint32_t kFrames = kRate / 10;
  std::vector<int16_t> samples;
  for (uint32_t i = 0; i < kFrames; ++i) {
    const int16_t value = (i / 50) % 2 ? 8000 : -8000;
    samples.push_back(value);
    samples.push_back(value);
  }
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const auto file = folder / "beep.wav";
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  return file;
}

// Whether the captured mix holds sound, waiting for the audio thread to
// write its first buffers (it runs on its own; a bounded wait for output, not
// for game time).
bool CaptureHasSound(const std::filesystem::path& capture) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(capture, std::ios::binary);
    int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
      if (sample != 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(MixerAudioDevice, MusicAndSeveralEffectsPlayTogetherIntoTheMix) {
  const auto folder = testing::TestFolder();
  const auto capture = folder / "mix.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", capture.string());
  auto device = MixerAudioDevice::Open();
  ASSERT_NE(device, nullptr) << "the disk audio driver should open";
  const AudioClip beep("Sound/beep", "beep", WriteBeep(folder));

  // The first looping clip takes the music stream; more loops and one-shots are effects.
  const auto music = device->Play(beep, 0.5f, 1, true);
  const auto effect = device->Play(beep, 1, 1, true);
  const auto pitched = device->Play(beep, 0.8f, 1.5f, true);
  const auto once = device->Play(beep, 1, 1, false);
  for (auto voice : {music, effect, pitched, once}) EXPECT_NE(voice, 0);
  EXPECT_TRUE(device->IsMusic(music));
  EXPECT_FALSE(device->IsMusic(effect));
  EXPECT_TRUE(device->IsPlaying(music));
  EXPECT_TRUE(device->IsPlaying(effect));
  EXPECT_TRUE(device->IsPlaying(pitched));

  device->Pause(effect);
  EXPECT_FALSE(device->IsPlaying(effect));
  EXPECT_TRUE(device->IsPlaying(pitched));
  device->Resume(effect);
  EXPECT_TRUE(device->IsPlaying(effect));
  device->SetVolume(music, 0.1f);

  EXPECT_TRUE(CaptureHasSound(capture));

  device->Stop(music);
  device->Stop(effect);
  EXPECT_FALSE(device->IsPlaying(music));
  EXPECT_FALSE(device->IsPlaying(effect));
  EXPECT_TRUE(device->IsPlaying(pitched));
  // With the stream free again the next loop is music once more.
  EXPECT_TRUE(device->IsMusic(device->Play(beep, 1, 1, true)));
}

TEST(MixerAudioDevice, AClipThatCannotBeDecodedPlaysNothing) {
  const auto folder = testing::TestFolder();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", (folder / "mix.raw").string());
  auto device = MixerAudioDevice::Open();
  ASSERT_NE(device, nullptr);
  std::ofstream(folder / "noise.ogg") << "not a sound";
  const AudioClip broken("Sound/noise", "noise", folder / "noise.ogg");
  LogCapture log;
  EXPECT_EQ(device->Play(broken, 1, 1, false), 0);
  EXPECT_EQ(device->Play(broken, 1, 1, true), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "noise.ogg"));
}

TEST(OpenAudioDevice, FallsBackToTheRecordingDeviceWithoutSoundOrWhenHeadless) {
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    auto device = OpenAudioDevice(false);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
  }
  auto headless = OpenAudioDevice(true);
  EXPECT_NE(dynamic_cast<NullAudioDevice*>(headless.get()), nullptr);
}

// Checked in a process of its own (the other tests here open the mixer):
// a headless run opens none of the SDL libraries.
TEST(OpenAudioDevice, AHeadlessRunOpensNoSdlLibrary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto device = OpenAudioDevice(true);
        std::exit(device && !AnySdlLibraryOpened() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine::sdl
