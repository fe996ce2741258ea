/*
 * Resolves the SDL2_mixer functions by name into one table and publishes it through a file-wide
 * pointer. Open must succeed before Opened is used; the audio device's chunk and music deleters
 * reach the library that way, as they carry no reference of their own.
 */
#include "engine/sdl/MixerLibrary.h"

#include <cassert>

#include "engine/sdl/SharedLibrary.h"

namespace engine::sdl {
namespace {

// The name the SDL2_mixer 2.x runtime package installs.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Null until Open succeeds, and assigned from the result of each Open call.
const MixerLibrary* opened = nullptr;

// All or nothing: the chain ends at the first missing function and leaves the later entries
// unfilled, so a caller given true can use each entry without a null check.
bool Fill(SharedLibrary& library, MixerLibrary& f) {
  return library.Find("Mix_Init", f.Init) && library.Find("Mix_Quit", f.Quit) &&
         library.Find("Mix_OpenAudioDevice", f.OpenAudioDevice) && library.Find("Mix_CloseAudio", f.CloseAudio) &&
         library.Find("Mix_AllocateChannels", f.AllocateChannels) && library.Find("Mix_LoadWAV_RW", f.LoadWAV_RW) &&
         library.Find("Mix_QuickLoad_RAW", f.QuickLoad_RAW) && library.Find("Mix_FreeChunk", f.FreeChunk) &&
         library.Find("Mix_LoadMUS", f.LoadMUS) && library.Find("Mix_FreeMusic", f.FreeMusic) &&
         library.Find("Mix_PlayChannelTimed", f.PlayChannelTimed) && library.Find("Mix_PlayMusic", f.PlayMusic) &&
         library.Find("Mix_HaltChannel", f.HaltChannel) && library.Find("Mix_HaltMusic", f.HaltMusic) &&
         library.Find("Mix_Pause", f.Pause) && library.Find("Mix_Resume", f.Resume) &&
         library.Find("Mix_PauseMusic", f.PauseMusic) && library.Find("Mix_ResumeMusic", f.ResumeMusic) &&
         library.Find("Mix_Volume", f.Volume) && library.Find("Mix_VolumeMusic", f.VolumeMusic) &&
         library.Find("Mix_Playing", f.Playing) && library.Find("Mix_PlayingMusic", f.PlayingMusic);
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string* error) {
  opened = OpenFunctions<MixerLibrary>(kLibraryName, Fill, error);
  return opened;
}

// Has no failure answer, unlike Open: calling it with nothing opened breaks its precondition.
const MixerLibrary& MixerLibrary::Opened() {
  assert(opened);
  return *opened;
}

bool MixerLibrary::IsOpen() { return opened != nullptr; }

}  // namespace engine::sdl
