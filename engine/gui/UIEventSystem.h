#pragma once
#include <vector>

#include "engine/app/World.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Ref.h"

namespace engine {

class Button;
class Graphic;
class InputSystem;

/// Routes pointer events to the user interface. A finger going down hits the topmost raycast
/// target under it (CanvasSystem::Raycast); the nearest Button on that graphic's object or above
/// it, if interactable, is pressed. The hit swallows the touch either way: nothing under it sees it.
/// Each finger remembers its pressed button: moves report sliding off it (exit), and lifting the
/// finger (or a cancel) always releases that button, wherever the finger is. One per world.
class UIEventSystem final : public WorldService, public PointerSink {
 public:
  static UIEventSystem& Current() { return World::Current().Service<UIEventSystem>(); }

  UIEventSystem();
  ~UIEventSystem() override;

  void OnPointer(const PointerEvent& event) override;
  /// The button a touch at this screen point would press (nullptr: none, or swallowed).
  Button* ButtonAt(Vec2 screenPoint);
  /// Fingers currently holding a button.
  std::size_t activeFingers() const { return fingers_.size(); }

 private:
  struct Finger {
    int pointerId;
    Ref<Button> pressed;
    bool over;
  };
  Finger* Find(int pointerId);
  InputSystem& input_;
  std::vector<Finger> fingers_;
};

}  // namespace engine
