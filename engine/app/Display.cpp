/*
 * Holds the screen size and window pointer and passes resizes, window closing and raw events on to
 * the sinks. Sinks are kept as plain pointers, so each must be removed before it is destroyed.
 */
#include "engine/app/Display.h"

#include <algorithm>

namespace engine {

void Display::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++sizeGeneration_;
  for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i]->OnDisplayResized();
}

void Display::AttachWindow(SDL_Window* window) {
  if (window == nullptr && window_ != nullptr) {
    // Sinks are told while window_ still holds the old window, so they can release what depends on
    // it.
    for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i]->OnWindowClosing();
  }
  window_ = window;
}

void Display::AddEventSink(DisplayEventSink& sink) {
  if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) sinks_.push_back(&sink);
}

void Display::RemoveEventSink(DisplayEventSink& sink) { std::erase(sinks_, &sink); }

void Display::Dispatch(const SDL_Event& event) {
  // By index: a sink may add another while handling an event.
  for (std::size_t i = 0; i < sinks_.size(); ++i) sinks_[i]->OnDisplayEvent(event);
}

}  // namespace engine
