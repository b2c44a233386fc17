#pragma once
#include <cstdint>
#include <string>

#include "engine/app/World.h"

struct SDL_Window;

namespace engine {

struct WindowedRunnerOptions {
  int width = 1280;  // pixels; landscape
  int height = 720;
  std::string title = "Quimo Run";
  bool resizable = true;
  /// Stop after this many frames (0 = until the window closes or Stop is called).
  std::uint64_t maxFrames = 0;
};

/// Runs a world in a desktop window: polls the window's events (handing them to the world's Display
/// sinks: input), steps the world with real frame deltas, and paces frames to the display's target
/// frame rate. Losing focus or going to the background raises the world's application-paused
/// event; getting it back raises the resume.
///
/// Open fails, with one log line saying why, when there is no display to open a window on (no
/// DISPLAY or WAYLAND_DISPLAY, or the video system does not start); the caller then runs headless.
/// The window must exist before anything draws, so open it before building the scene.
class WindowedRunner {
 public:
  WindowedRunner() = default;
  ~WindowedRunner();
  WindowedRunner(const WindowedRunner&) = delete;
  WindowedRunner& operator=(const WindowedRunner&) = delete;

  bool Open(World& world, const WindowedRunnerOptions& options = {});
  bool isOpen() const { return window_ != nullptr; }

  /// Runs frames until the window closes, the world quits, Stop is called or maxFrames is reached.
  /// Returns the number of frames run.
  std::uint64_t Run();
  void Stop() { stopRequested_ = true; }

 private:
  void PollEvents();
  void SetPaused(bool paused);

  World* world_ = nullptr;
  SDL_Window* window_ = nullptr;
  WindowedRunnerOptions options_;
  bool stopRequested_ = false;
  bool paused_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine
