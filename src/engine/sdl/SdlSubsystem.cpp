/*
 * Pairs each successful start of SDL subsystems or SDL_ttf with one quit in the destructor; a
 * failed start is never quit, so the nested counts stay balanced.
 */
#include "engine/sdl/SdlSubsystem.h"

#include "engine/sdl/SdlLibraries.h"

#include "engine/Log.h"

namespace engine::sdl {

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {
  if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
  if (ok_) SDL_QuitSubSystem(flags_);
}

TtfLibrary::TtfLibrary() : ok_(TTF_Init() == 0) {
  if (!ok_) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
  if (ok_) TTF_Quit();
}

}  // namespace engine::sdl
