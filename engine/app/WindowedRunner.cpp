/*
 * Opens an SDL window for a world and drives that world's frames from real time. Open starts the
 * video system, creates the window and hands it to the Display. Run then repeats three steps: poll
 * events, step the world by the measured delta, and sleep off the rest of the frame's share.
 */
#include "engine/app/WindowedRunner.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/app/Display.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

bool HasDisplayServer() {
  // An explicit driver (dummy, offscreen, kmsdrm) is the caller's choice: let SDL decide.
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver != '\0') return true;
  // An empty variable counts the same as an unset one.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

WindowedRunner::~WindowedRunner() {
  // The world may already be gone or replaced by another one. If it is still current, its Display
  // is detached before the window is destroyed, so sinks can drop what they made for it.
  if (world_ != nullptr && World::HasCurrent() && &World::Current() == world_) {
    Display::Current().AttachWindow(nullptr);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  // The video system can be running without a window, when SDL_CreateWindow failed, so it has its
  // own flag.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool WindowedRunner::Open(World& world, const WindowedRunnerOptions& options) {
  // A second call keeps the first window and world and ignores the new arguments.
  if (window_ != nullptr) return true;
  if (!HasDisplayServer()) {
    Log::Warning("No display (DISPLAY and WAYLAND_DISPLAY are unset): cannot open a window.");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning(std::string("The video system did not start: ") + SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  // Gamepads are optional: a machine without the subsystem still plays with keys and touches.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Gamepads are unavailable: ") + SDL_GetError());
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (window_ == nullptr) {
    Log::Warning(std::string("The window could not be opened: ") + SDL_GetError());
    return false;
  }
  world_ = &world;
  options_ = options;
  // This looks up the current world's Display, so `world` has to be the current one.
  Display& display = Display::Current();
  int w = options.width;
  int h = options.height;
  // The system may grant a different size from the one requested, so the Display takes the real
  // one.
  SDL_GetWindowSize(window_, &w, &h);
  display.SetSize(w, h);
  display.AttachWindow(window_);
  return true;
}

void WindowedRunner::SetPaused(bool paused) {
  // Minimizing can bring both a focus loss and a minimized event; the world hears only the first.
  if (paused == paused_) return;
  paused_ = paused;
  world_->SetApplicationPaused(paused);
}

void WindowedRunner::PollEvents() {
  Display& display = Display::Current();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        stopRequested_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            display.SetSize(event.window.data1, event.window.data2);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    // Sinks also get the events handled above, after the runner has acted on them: on a resize the
    // Display already has its new size.
    display.Dispatch(event);
  }
}

std::uint64_t WindowedRunner::Run() {
  if (window_ == nullptr || world_ == nullptr) return 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  std::uint64_t frames = 0;
  // Cleared on entry, so only a Stop made while the loop runs ends it.
  stopRequested_ = false;
  while (!stopRequested_ && !world_->quitting()) {
    PollEvents();
    // Leaves before stepping, so a quit event does not run or count one more frame.
    if (stopRequested_) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    // The delta runs from one step's start to the next, so it includes the previous frame's sleep.
    world_->Step(static_cast<double>(now - last) / frequency);
    last = now;
    ++frames;
    if (options_.maxFrames != 0 && frames >= options_.maxFrames) break;

    // Sleep off what is left of this frame's share: without vsync the loop would spin, and a
    // renderer may claim vsync it does not have. With real vsync the frame already took its share.
    const Display& display = Display::Current();
    // At 60 frames per second the budget is about 16.7 ms, or 14.7 ms with vsync, which leaves
    // room for the display's own wait.
    const double budget = 1.0 / display.targetFrameRate() - (display.presentWaitsForVsync() ? 0.002 : 0.0);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    // The cast drops fractions of a millisecond: 5 ms spent out of 16.7 sleeps 11 ms.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  return frames;
}

}  // namespace engine
