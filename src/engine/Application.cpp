/*
 * Forwards each static call to Engine::Current() and keeps no state of its own, so an engine must
 * be current before any of them is used.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace engine {

int Application::TargetFrameRate() { return Engine::Current().TargetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { Engine::Current().SetTargetFrameRate(framesPerSecond); }
void Application::Quit() { Engine::Current().RequestQuit(); }
bool Application::IsQuitting() { return Engine::Current().QuitRequested(); }

int Screen::Width() { return Engine::Current().ScreenWidth(); }
int Screen::Height() { return Engine::Current().ScreenHeight(); }

}  // namespace engine
