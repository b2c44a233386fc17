#pragma once
#include <cstdint>
#include <vector>

#include "engine/app/World.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// Sees the window's raw events in arrival order, as the runner polls them between frames. Keep the
/// work small (queue what you need and act on it in your frame phase); never step the world here.
class DisplayEventSink {
 public:
  virtual void OnDisplayEvent(const SDL_Event& event) = 0;
  /// The window is about to close: drop everything made for it (renderers, controllers).
  virtual void OnWindowClosing() {}
  /// The screen size just changed (inside Display::SetSize), so layouts can follow at once.
  virtual void OnDisplayResized() {}

 protected:
  ~DisplayEventSink() = default;
};

/// The screen a world draws to: its size in pixels and, in a windowed run, the native window. A
/// headless world keeps a virtual screen (1280x720 unless set), so layout, cameras and visibility
/// behave the same with and without a window. One per world (a world service).
class Display final : public WorldService {
 public:
  static Display& Current() { return World::Current().Service<Display>(); }

  int width() const { return width_; }
  int height() const { return height_; }
  /// Changes the screen size (the runner on a window resize; tests for other screen shapes). Sizes
  /// below 1 pixel are raised to 1 so no mapping ever divides by zero.
  void SetSize(int width, int height);
  /// Moves on whenever the size changes: cheap to compare each frame.
  std::uint32_t sizeGeneration() const { return sizeGeneration_; }

  /// The native window of a windowed run, or nullptr when headless.
  SDL_Window* window() const { return window_; }
  /// Attaching nullptr first tells every sink the window is closing.
  void AttachWindow(SDL_Window* window);

  /// Frames per second the runner aims for when presenting does not wait for the display.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
  /// Set by the render backend: presenting already paces frames to the display.
  bool presentWaitsForVsync() const { return presentWaitsForVsync_; }
  void SetPresentWaitsForVsync(bool waits) { presentWaitsForVsync_ = waits; }

  void AddEventSink(DisplayEventSink& sink);
  void RemoveEventSink(DisplayEventSink& sink);
  /// Hands one polled event to every sink (called by the runner).
  void Dispatch(const SDL_Event& event);

 private:
  int width_ = 1280;
  int height_ = 720;
  std::uint32_t sizeGeneration_ = 0;
  SDL_Window* window_ = nullptr;
  int targetFrameRate_ = 60;
  bool presentWaitsForVsync_ = false;
  std::vector<DisplayEventSink*> sinks_;
};

/// Screen size in pixels of the current world, for game code.
namespace Screen {
inline int width() { return Display::Current().width(); }
inline int height() { return Display::Current().height(); }
}  // namespace Screen

}  // namespace engine
