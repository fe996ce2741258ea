#pragma once

// The SDL libraries (video, fonts, images, mixer) are opened the first time
// the client calls into one of them, not when the program starts: a headless
// run without a screenshot never draws, plays or decodes a picture, and
// loading the four libraries with the dozens they pull in cost the start of
// every process about as much as the whole boot. Every SDL function the
// client calls is listed below; its name stands for a pointer looked up once,
// at the first call, in the library its prefix names. Include this header in
// place of the SDL headers, after any of them (it includes all four).
//
// A function missing from the list is linked the usual way and fails the
// client's link, since the client links none of the libraries.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace engine::sdl {

// The address of the named SDL function, its library opened on first need;
// ends the process with a message when the library or the function is
// missing, as a missing library at start-up would. Any thread.
[[nodiscard]] void* ImportSdlSymbol(const char* name) noexcept;

// Whether any SDL function has been looked up yet: a headless run that draws
// nothing never opens one of the libraries.
[[nodiscard]] bool AnySdlLibraryOpened() noexcept;

}  // namespace engine::sdl

// The function's own type is taken from its declaration in the SDL headers
// (unevaluated, so nothing is linked); each place that calls it keeps the
// pointer it looked up.
#define CLIENT_SDL_IMPORT(function)                                                                         \
  (*[]() noexcept {                                                                                         \
    static const auto imported = reinterpret_cast<decltype(&function)>(::engine::sdl::ImportSdlSymbol(#function)); \
    return imported;                                                                                        \
  }())

#define IMG_Load CLIENT_SDL_IMPORT(IMG_Load)
#define IMG_SavePNG CLIENT_SDL_IMPORT(IMG_SavePNG)
#define Mix_AllocateChannels CLIENT_SDL_IMPORT(Mix_AllocateChannels)
#define Mix_CloseAudio CLIENT_SDL_IMPORT(Mix_CloseAudio)
#define Mix_FreeChunk CLIENT_SDL_IMPORT(Mix_FreeChunk)
#define Mix_FreeMusic CLIENT_SDL_IMPORT(Mix_FreeMusic)
#define Mix_HaltChannel CLIENT_SDL_IMPORT(Mix_HaltChannel)
#define Mix_HaltMusic CLIENT_SDL_IMPORT(Mix_HaltMusic)
#define Mix_Init CLIENT_SDL_IMPORT(Mix_Init)
#define Mix_LoadMUS CLIENT_SDL_IMPORT(Mix_LoadMUS)
#define Mix_LoadWAV_RW CLIENT_SDL_IMPORT(Mix_LoadWAV_RW)
#define Mix_OpenAudioDevice CLIENT_SDL_IMPORT(Mix_OpenAudioDevice)
#define Mix_Pause CLIENT_SDL_IMPORT(Mix_Pause)
#define Mix_PauseMusic CLIENT_SDL_IMPORT(Mix_PauseMusic)
#define Mix_PlayChannel CLIENT_SDL_IMPORT(Mix_PlayChannel)
#define Mix_PlayMusic CLIENT_SDL_IMPORT(Mix_PlayMusic)
#define Mix_Playing CLIENT_SDL_IMPORT(Mix_Playing)
#define Mix_PlayingMusic CLIENT_SDL_IMPORT(Mix_PlayingMusic)
#define Mix_QuickLoad_RAW CLIENT_SDL_IMPORT(Mix_QuickLoad_RAW)
#define Mix_Quit CLIENT_SDL_IMPORT(Mix_Quit)
#define Mix_Resume CLIENT_SDL_IMPORT(Mix_Resume)
#define Mix_ResumeMusic CLIENT_SDL_IMPORT(Mix_ResumeMusic)
#define Mix_Volume CLIENT_SDL_IMPORT(Mix_Volume)
#define Mix_VolumeMusic CLIENT_SDL_IMPORT(Mix_VolumeMusic)
#define SDL_ConvertSurfaceFormat CLIENT_SDL_IMPORT(SDL_ConvertSurfaceFormat)
#define SDL_CreateRGBSurfaceWithFormat CLIENT_SDL_IMPORT(SDL_CreateRGBSurfaceWithFormat)
#define SDL_CreateRenderer CLIENT_SDL_IMPORT(SDL_CreateRenderer)
#define SDL_CreateSoftwareRenderer CLIENT_SDL_IMPORT(SDL_CreateSoftwareRenderer)
#define SDL_CreateTexture CLIENT_SDL_IMPORT(SDL_CreateTexture)
#define SDL_CreateTextureFromSurface CLIENT_SDL_IMPORT(SDL_CreateTextureFromSurface)
#define SDL_CreateWindow CLIENT_SDL_IMPORT(SDL_CreateWindow)
#define SDL_DestroyRenderer CLIENT_SDL_IMPORT(SDL_DestroyRenderer)
#define SDL_DestroyTexture CLIENT_SDL_IMPORT(SDL_DestroyTexture)
#define SDL_DestroyWindow CLIENT_SDL_IMPORT(SDL_DestroyWindow)
#define SDL_FreeSurface CLIENT_SDL_IMPORT(SDL_FreeSurface)
#define SDL_GetClipboardText CLIENT_SDL_IMPORT(SDL_GetClipboardText)
#define SDL_GetCurrentVideoDriver CLIENT_SDL_IMPORT(SDL_GetCurrentVideoDriver)
#define SDL_GetDisplayBounds CLIENT_SDL_IMPORT(SDL_GetDisplayBounds)
#define SDL_GetDisplayUsableBounds CLIENT_SDL_IMPORT(SDL_GetDisplayUsableBounds)
#define SDL_GetError CLIENT_SDL_IMPORT(SDL_GetError)
#define SDL_GetHint CLIENT_SDL_IMPORT(SDL_GetHint)
#define SDL_GetRendererInfo CLIENT_SDL_IMPORT(SDL_GetRendererInfo)
#define SDL_GetWindowBordersSize CLIENT_SDL_IMPORT(SDL_GetWindowBordersSize)
#define SDL_GetWindowSize CLIENT_SDL_IMPORT(SDL_GetWindowSize)
#define SDL_GetWindowSizeInPixels CLIENT_SDL_IMPORT(SDL_GetWindowSizeInPixels)
#define SDL_HasClipboardText CLIENT_SDL_IMPORT(SDL_HasClipboardText)
#define SDL_InitSubSystem CLIENT_SDL_IMPORT(SDL_InitSubSystem)
#define SDL_IntersectRect CLIENT_SDL_IMPORT(SDL_IntersectRect)
#define SDL_LockSurface CLIENT_SDL_IMPORT(SDL_LockSurface)
#define SDL_PollEvent CLIENT_SDL_IMPORT(SDL_PollEvent)
#define SDL_QuitSubSystem CLIENT_SDL_IMPORT(SDL_QuitSubSystem)
#define SDL_RWFromFile CLIENT_SDL_IMPORT(SDL_RWFromFile)
#define SDL_RWclose CLIENT_SDL_IMPORT(SDL_RWclose)
#define SDL_RenderClear CLIENT_SDL_IMPORT(SDL_RenderClear)
#define SDL_RenderCopy CLIENT_SDL_IMPORT(SDL_RenderCopy)
#define SDL_RenderCopyEx CLIENT_SDL_IMPORT(SDL_RenderCopyEx)
#define SDL_RenderDrawRect CLIENT_SDL_IMPORT(SDL_RenderDrawRect)
#define SDL_RenderFillRect CLIENT_SDL_IMPORT(SDL_RenderFillRect)
#define SDL_RenderFlush CLIENT_SDL_IMPORT(SDL_RenderFlush)
#define SDL_RenderGeometry CLIENT_SDL_IMPORT(SDL_RenderGeometry)
#define SDL_RenderPresent CLIENT_SDL_IMPORT(SDL_RenderPresent)
#define SDL_RenderReadPixels CLIENT_SDL_IMPORT(SDL_RenderReadPixels)
#define SDL_RenderSetClipRect CLIENT_SDL_IMPORT(SDL_RenderSetClipRect)
#define SDL_SetRenderDrawBlendMode CLIENT_SDL_IMPORT(SDL_SetRenderDrawBlendMode)
#define SDL_SetRenderDrawColor CLIENT_SDL_IMPORT(SDL_SetRenderDrawColor)
#define SDL_SetRenderTarget CLIENT_SDL_IMPORT(SDL_SetRenderTarget)
#define SDL_SetTextInputRect CLIENT_SDL_IMPORT(SDL_SetTextInputRect)
#define SDL_SetTextureAlphaMod CLIENT_SDL_IMPORT(SDL_SetTextureAlphaMod)
#define SDL_SetTextureBlendMode CLIENT_SDL_IMPORT(SDL_SetTextureBlendMode)
#define SDL_SetTextureScaleMode CLIENT_SDL_IMPORT(SDL_SetTextureScaleMode)
#define SDL_SetTextureColorMod CLIENT_SDL_IMPORT(SDL_SetTextureColorMod)
#define SDL_SetWindowPosition CLIENT_SDL_IMPORT(SDL_SetWindowPosition)
#define SDL_SetWindowSize CLIENT_SDL_IMPORT(SDL_SetWindowSize)
#define SDL_StartTextInput CLIENT_SDL_IMPORT(SDL_StartTextInput)
#define SDL_StopTextInput CLIENT_SDL_IMPORT(SDL_StopTextInput)
#define SDL_UnlockSurface CLIENT_SDL_IMPORT(SDL_UnlockSurface)
#define SDL_free CLIENT_SDL_IMPORT(SDL_free)
#define TTF_CloseFont CLIENT_SDL_IMPORT(TTF_CloseFont)
#define TTF_FontLineSkip CLIENT_SDL_IMPORT(TTF_FontLineSkip)
#define TTF_Init CLIENT_SDL_IMPORT(TTF_Init)
#define TTF_OpenFontIndex CLIENT_SDL_IMPORT(TTF_OpenFontIndex)
#define TTF_Quit CLIENT_SDL_IMPORT(TTF_Quit)
#define TTF_RenderUTF8_Blended CLIENT_SDL_IMPORT(TTF_RenderUTF8_Blended)
#define TTF_SizeUTF8 CLIENT_SDL_IMPORT(TTF_SizeUTF8)
