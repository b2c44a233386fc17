/*
 * Turns pointer phases into press, exit and release calls on buttons. Down records a Finger with
 * its button, Move can only clear its over flag, and Up or Cancel removes the record before
 * telling the button. Fingers are matched by pointer id, so several can hold buttons at once.
 */
#include "engine/gui/UIEventSystem.h"

#include <algorithm>

#include "engine/gui/Button.h"
#include "engine/gui/CanvasSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

UIEventSystem::UIEventSystem() : input_(InputSystem::Current()) {
  CanvasSystem::Current();
  input_.AddPointerSink(*this);
}

// The input system came first, so it is still there.
UIEventSystem::~UIEventSystem() { input_.RemovePointerSink(*this); }

Button* UIEventSystem::ButtonAt(Vec2 screenPoint) {
  Graphic* hit = CanvasSystem::Current().Raycast(screenPoint);
  if (hit == nullptr) return nullptr;
  return hit->gameObject().GetComponentInParent<Button>();
}

UIEventSystem::Finger* UIEventSystem::Find(int pointerId) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointerId == pointerId; });
  return it == fingers_.end() ? nullptr : &*it;
}

void UIEventSystem::OnPointer(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Down: {
      if (Find(event.pointerId) != nullptr) return;  // a second down without an up: keep the first press
      Button* button = ButtonAt(event.position);
      // No record is made for a refused press, so later events of this finger find nothing and are
      // ignored.
      if (button == nullptr || !button->interactable() || !button->isActiveAndEnabled()) return;
      fingers_.push_back({event.pointerId, Ref<Button>(button), true});
      button->PointerDown();
      return;
    }
    case PointerPhase::Move: {
      Finger* finger = Find(event.pointerId);
      // Once over is false it stays so: sliding back does not re-press the button, and further
      // moves skip the raycast.
      if (finger == nullptr || !finger->over) return;
      Button* pressed = finger->pressed.Get();
      // The reference can be empty by now, in which case there is no button to notify.
      if (pressed == nullptr) return;
      if (ButtonAt(event.position) != pressed) {
        finger->over = false;
        pressed->PointerExit();
      }
      return;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      Finger* finger = Find(event.pointerId);
      if (finger == nullptr) return;
      // Copied out because the erase below invalidates the finger pointer. Erasing before
      // PointerUp also means that the finger no longer counts as active during that call.
      const Ref<Button> pressed = finger->pressed;
      const bool over = finger->over;
      std::erase_if(fingers_, [&](const Finger& f) { return f.pointerId == event.pointerId; });
      Button* button = pressed.Get();
      if (button == nullptr) return;
      // A click needs a real lift, no earlier move off the button, and a last raycast that still
      // finds it. Cancel releases without a click.
      const bool click = event.phase == PointerPhase::Up && over && ButtonAt(event.position) == button;
      button->PointerUp(click);
      return;
    }
  }
}

}  // namespace engine
