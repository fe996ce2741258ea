// Music and sound effects through the recording audio device.
#include <gtest/gtest.h>

#include "AssetsTest.h"
#include "assets/AudioListener.h"
#include "assets/SoundManager.h"
#include "data/GlobalData.h"
#include "engine/NullAudioDevice.h"
#include "engine/Time.h"
#include "platform/SettingsStore.h"

namespace assets::testing {
namespace {

// Each test drives SoundManager and then reads the device's History, which lists the started
// sounds in order with their clip, volume, pitch and loop flag.
class SoundTest : public AssetsTest {
 protected:
  SoundTest() {
    for (const char* clip : {"Sound/BG/bgm_ui_Login", "Sound/BG/bgm_ui_Main", "Sound/UI/ui_Button01",
                             "Sound/UI/ui_Warning", "Music/Skill/sk_fire", "Music/CV/cv_hello"}) {
      WriteFile(ResourceRoot() / (std::string(clip) + ".wav"), "");
    }
    // ui_LevelUp has a row here but no file above, which makes it the known effect with a missing
    // clip. ui_Lock has no row at all and serves as the unknown id.
    DataManager::FillCsvData("SoundConfig", {"Id,Type,Num,resource", "int,int,int,string", "id,type,num,clip", "#",
                                             "1,1,1,bgm_ui_Login", "2,1,1,bgm_ui_Main", "101,2,1,ui_Button01",
                                             "104,2,1,ui_Warning", "105,2,1,ui_LevelUp"});
  }
  // GlobalData holds a plain pointer to the store. This body runs before settings_ is destroyed,
  // so the pointer is withdrawn while the store still exists.
  ~SoundTest() override { GlobalData::InstallStores(nullptr, nullptr); }

  // The assertion on opening returns only from this helper, not from the test that called it, and
  // needs the helper to return void.
  void SaveVolumes(float music, float effects) {
    auto opened = platform::SettingsStore::Open(data_ / "settings.db");
    ASSERT_TRUE(opened) << opened.Error();
    settings_ = std::move(opened.Value());
    GlobalData::InstallStores(settings_.get(), nullptr);
    GlobalData::SetBgmVolume(music);
    GlobalData::SetSoundVolume(effects);
  }
  // The cast is unchecked: it holds only while the fixture's engine runs on a NullAudioDevice.
  [[nodiscard]] engine::NullAudioDevice& Audio() const {
    return static_cast<engine::NullAudioDevice&>(engine_->GetAudio());
  }
  // Every voice ends, as clips that ran out would.
  void EndAllVoices() {
    // Voice ids count up from 1, so this reaches the first 99 voices of a test. A test that starts
    // more needs a higher limit. Ids never given out, or already ended, are stopped as well.
    for (engine::AudioDevice::VoiceId voice = 1; voice < 100; ++voice) Audio().Stop(voice);
  }

  std::unique_ptr<platform::SettingsStore> settings_;
};

TEST_F(SoundTest, WindowMusicAndEffectsPlayAtTheSavedVolumes) {
  SaveVolumes(0.8f, 0.6f);
  SoundManager& sound = *SoundManager::Instance();
  sound.PlayWindowBGM(eBgmType::bgm_ui_Login);
  sound.PlaySE(eSEType::ui_Button01);

  const auto& played = Audio().History();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clipPath, "Sound/BG/bgm_ui_Login");
  // Music is scaled by 0.55 on top of the saved volume: 0.8 * 0.55 = 0.44. Effects take the saved
  // 0.6 unscaled.
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f * 0.55f);
  EXPECT_TRUE(played[0].loop);
  EXPECT_EQ(played[1].clipPath, "Sound/UI/ui_Button01");
  EXPECT_FLOAT_EQ(played[1].volume, 0.6f);
  EXPECT_FALSE(played[1].loop);
  EXPECT_NE(sound.GetComponent<AudioListener>(), nullptr);
  EXPECT_EQ(sound.GetGameObject().Name(), "SoundManager");
}

TEST_F(SoundTest, DefaultMusicVolumeIsScaledAndAppliesAtOnce) {
  SoundManager& sound = *SoundManager::Instance();
  sound.PlayBgm("bgm_ui_Main");
  engine::AudioSource* music = sound.GetBgmPlayer().Source();
  ASSERT_NE(music, nullptr);
  // 0.275 is 0.5 * 0.55, with no volume saved beforehand.
  EXPECT_FLOAT_EQ(music->Volume(), 0.275f);
  sound.GetBgmPlayer().SetVolume(1.0f);
  EXPECT_FLOAT_EQ(music->Volume(), 0.55f);
  // Volume() gives back the scaled value, not the 1.0 that was set, so passing its result to
  // SetVolume would scale it a second time.
  EXPECT_FLOAT_EQ(sound.GetBgmPlayer().Volume(), 0.55f);
}

TEST_F(SoundTest, SameMusicAgainKeepsPlayingWithoutRestart) {
  SoundManager& sound = *SoundManager::Instance();
  sound.PlayWindowBGM(eBgmType::bgm_ui_Main);
  sound.PlayWindowBGM(eBgmType::bgm_ui_Main);
  EXPECT_EQ(Audio().History().size(), 1u);
  sound.PlayWindowBGM(eBgmType::bgm_ui_Login);
  ASSERT_EQ(Audio().History().size(), 2u);
  EXPECT_EQ(Audio().History()[1].clipPath, "Sound/BG/bgm_ui_Login");
}

TEST_F(SoundTest, BusySourcesGrowThePoolAndFinishedOnesAreReusedAfterTheSweep) {
  SoundManager& sound = *SoundManager::Instance();
  // No voice ends between the taps, so each one finds all sources busy and adds another.
  for (int tap = 0; tap < 10; ++tap) sound.PlaySE(eSEType::ui_Button01);
  EXPECT_EQ(sound.GetSePlayer().PoolSize(), 10u);

  EndAllVoices();
  StepFrames(29);  // 0.97 s: no sweep yet
  // The voices have ended, but a source counts as free only after the sweep, so this effect still
  // needs an eleventh source.
  sound.PlaySE(eSEType::ui_Button01);
  EXPECT_EQ(sound.GetSePlayer().PoolSize(), 11u);
  // Ends the eleventh voice too. Two more frames make 31 in all, about 1.03 s, which passes the
  // sweep, and the five effects below then find free sources.
  EndAllVoices();
  StepFrames(2);
  for (int tap = 0; tap < 5; ++tap) sound.PlaySE(eSEType::ui_Warning);
  EXPECT_EQ(sound.GetSePlayer().PoolSize(), 11u);
}

TEST_F(SoundTest, EffectVolumeAndPitchAreTakenWhenAnEffectStarts) {
  SoundManager& sound = *SoundManager::Instance();
  // Started before the time scale and the volume change, so it is recorded with 1.0 for both.
  sound.PlaySE("ui_Warning", true);
  // The time scale becomes the pitch of effects started from now on, hence the 2.0 expected for
  // sk_fire.
  engine::Time::SetTimeScale(2.0f);
  sound.GetSePlayer().Volume = 0.3f;
  sound.PlaySkillSE("sk_fire");
  sound.PlayCV("cv_hello");

  const auto& played = Audio().History();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
  EXPECT_TRUE(played[0].loop);
  EXPECT_EQ(played[1].clipPath, "Music/Skill/sk_fire");
  EXPECT_FLOAT_EQ(played[1].volume, 0.3f);
  EXPECT_FLOAT_EQ(played[1].pitch, 2.0f);
  EXPECT_EQ(played[2].clipPath, "Music/CV/cv_hello");
}

TEST_F(SoundTest, MissingClipsLogOncePerRequestAndUnknownIdsStayQuiet) {
  SoundManager& sound = *SoundManager::Instance();
  sound.PlaySE(eSEType::ui_LevelUp);
  sound.PlaySE(eSEType::ui_LevelUp);
  sound.PlayBgm("bgm_nowhere");
  sound.PlaySE(eSEType::ui_Lock);
  sound.PlaySE("");
  sound.PlayCV("");

  EXPECT_TRUE(Audio().History().empty());
  EXPECT_EQ(CountLog("指定音效资源不存在:ui_LevelUp"), 2u);
  EXPECT_EQ(CountLog("指定音效资不存在:bgm_nowhere"), 1u);
  // Two for ui_LevelUp and one for bgm_nowhere. The total shows that ui_Lock and the two empty
  // names logged no error.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 3u);
}

TEST_F(SoundTest, PausingTheApplicationPausesAndResumesEverySound) {
  SoundManager& sound = *SoundManager::Instance();
  sound.PlayBgm("bgm_ui_Main");
  sound.PlaySE("ui_Warning", true);
  sound.PlaySE("ui_Button01", false);
  // Voices are numbered in the order of starting: the music is 1, the looping warning 2 and the
  // click 3.
  engine::AudioSource* music = sound.GetBgmPlayer().Source();
  // The click runs out; the sweep has not freed its source yet.
  constexpr engine::AudioDevice::VoiceId kClick = 3;
  Audio().Stop(kClick);
  engine_->SetApplicationPaused(true);
  EXPECT_FALSE(music->IsPlaying());
  engine_->SetApplicationPaused(false);
  EXPECT_TRUE(music->IsPlaying());
  // The music and the looping effect go on where they were; the finished
  // click, still holding its clip, plays again.
  const auto& played = Audio().History();
  // Three starts plus the replayed click. Music and loop resume their own voices, so they add no
  // entry.
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[3].clipPath, "Sound/UI/ui_Button01");
}

}  // namespace
}  // namespace assets::testing
