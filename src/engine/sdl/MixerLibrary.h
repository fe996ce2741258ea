#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

// SDL2_mixer, opened the first time a real audio device is asked for rather
// than linked: a headless run, which plays no sound, then maps neither the
// mixer nor the decoders it pulls in (fluidsynth and its sound fonts, FLAC,
// Opus, MP3, tracker modules: about 2 MB of resident libraries). Each entry
// has the type of the function of the same name in SDL_mixer.h. Main thread.
struct MixerLibrary {
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;

  // The library, opened once and kept for the run; nullptr, with the reason
  // in *error, when it or one of its functions is missing.
  [[nodiscard]] static const MixerLibrary* Open(std::string* error);
  // The library once Open has succeeded.
  [[nodiscard]] static const MixerLibrary& Opened();
  // Whether it has been opened in this process (for tests).
  [[nodiscard]] static bool IsOpen();
};

}  // namespace engine::sdl
